/*
 * Reads the plan that tSavePlan stands on into a PlanRec and refuses any value that does not fit
 * its arrays or the train rules. The helpers throw BadPlan with a German reason. LoadPlan turns
 * that, like a StoreError, into a failed StoreResult naming the plan. The header is read first,
 * then stations with their tracks, then trains with their points. That order is needed because
 * ReadPoint checks station and track indexes against counts read earlier. The digest taken in the
 * same read snapshot is remembered, so a later save can tell whether another program changed the
 * rows.
 */
#include "store/PlanStore.h"

#include "model/TrainRules.h"
#include "store/PlanDigest.h"
#include "store/PlanStoreRows.h"
#include "store/Tdm.h"
#include "tablestore/StoreError.h"
#include "tablestore/Transaction.h"

#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A stored plan that does not fit PlanRec or contradicts itself.
class BadPlan {
public:
    explicit BadPlan(QString text) : Text(std::move(text)) {}
    QString Text;
};

QString Quoted(const QString& text) {
    return u"„"_s + text + u"“"_s;
}

// A whole number in `low` … `high`, or the plan is refused with `what` named.
int ReadNumber(Cursor& t, const QString& field, int low, int high, const QString& what) {
    // Throws BadPlan in every failing case, so callers never see an out-of-range value.
    Field f = t.FieldByName(field);
    const auto outside = [&](const QString& value) {
        return BadPlan(u"%1: %2 = %3 liegt außerhalb von %4 bis %5."_s.arg(what, field, value)
                           .arg(low)
                           .arg(high));
    };
    int value = 0;
    // A field that is not an int is sorted into one of three messages. "30000000000" is a whole
    // number, so it is reported as out of range. "2.5" is not a whole number, and "abc" is not a
    // number at all.
    if (!f.ToInteger(value)) {
        // A whole number too large for the field is out of range, not garbage.
        const QString text = f.AsString().trimmed();
        bool number = false;
        const double d = text.toDouble(&number);
        if (number && std::isfinite(d) && d == std::floor(d))
            throw outside(text);
        if (number && std::isfinite(d))
            throw BadPlan(u"%1: %2 = %3 ist keine ganze Zahl."_s.arg(what, field, text));
        throw BadPlan(u"%1: %2 ist keine Zahl (%3)."_s.arg(what, field, Quoted(f.AsString())));
    }
    // Example: UHRVON = 25 against 0 … 23 is refused with "25 liegt außerhalb von 0 bis 23".
    if (value < low || value > high)
        throw outside(QString::number(value));
    return value;
}

// Fills only the header fields of the copy. Spare is reset to 0 and does not come from the row.
void ReadHeader(Tdm& dm, PlanRec& plan) {
    Cursor& t = dm.tSavePlan;
    const QString what = u"Kopfdaten"_s;
    plan.PlanName = t.FieldByName(u"NAME"_s).AsString();
    plan.PlanDescription = t.FieldByName(u"BESCHREIB"_s).AsString();
    plan.StartHour = ReadNumber(t, u"UHRVON"_s, 0, 23, what);
    plan.EndHour = ReadNumber(t, u"UHRBIS"_s, 1, 24, what);
    plan.GridStyle = ReadNumber(t, u"GRIDLINE"_s, 0, 4, what);
    plan.Zoom = ReadNumber(t, u"ZOOM"_s, 1, 9, what);
    // BACKCOL and TAKTFP are taken as they are, without a range check.
    plan.BackColor = static_cast<TColor>(t.FieldByName(u"BACKCOL"_s).AsInteger());
    plan.Cyclic = t.FieldByName(u"TAKTFP"_s).AsBoolean();
    plan.Spare = 0;
}

// Stations fill slots 1 … count; slot 0 is not used. The track cursor's RecordCount is taken anew
// at each station row and must equal that station's ANZGLS.
void ReadStations(Tdm& dm, PlanRec& plan) {
    Cursor& t = dm.tBhfPlan;
    const int count = t.RecordCount();
    // Checked before any slot is written, so Stations[count] stays inside the array.
    if (count > MaxStations)
        throw BadPlan(
            u"Er hat %1 Bahnhöfe; erlaubt sind höchstens %2."_s.arg(count).arg(MaxStations));
    plan.StationCount = count;
    t.First();
    for (int i = 1; i <= count; ++i) {
        PlanBhf& bhf = plan.Stations[i];
        bhf.InUse = true;
        bhf.Marked = false;
        bhf.Name = t.FieldByName(u"BHFBEZ"_s).AsString();
        bhf.Abbrev = t.FieldByName(u"BHFABK"_s).AsString();
        const QString what = u"Bahnhof %1 (%2)"_s.arg(i).arg(Quoted(bhf.Name));
        bhf.TrackCount = ReadNumber(t, u"ANZGLS"_s, 0, MaxTracks, what);
        Cursor& g = dm.tGlsPlan;
        const int rows = g.RecordCount();
        if (rows > MaxTracks)
            throw BadPlan(
                u"%1 hat %2 Gleiszeilen; erlaubt sind höchstens %3."_s.arg(what).arg(rows).arg(
                    MaxTracks));
        // The two checks differ only in their wording. Example: ANZGLS 3 with 5 stored rows is
        // refused, just as 5 with 3 is.
        if (rows < bhf.TrackCount)
            throw BadPlan(u"%1 nennt %2 Gleise, gespeichert sind nur %3."_s.arg(what)
                              .arg(bhf.TrackCount)
                              .arg(rows));
        // Reading fewer rows than stored would lose the others at the next save.
        if (rows > bhf.TrackCount)
            throw BadPlan(u"%1 nennt %2 Gleise, gespeichert sind %3."_s.arg(what)
                              .arg(bhf.TrackCount)
                              .arg(rows));
        g.First();
        for (int j = 1; j <= bhf.TrackCount; ++j) {
            bhf.Tracks[j].Designation = g.FieldByName(u"GLSBEZ"_s).AsString();
            g.Next();
        }
        t.Next();
    }
}

// Runs after every station is read. GLSIDX is bounded by the track count of the station BHFIDX
// names, so BHFIDX must be checked first. With StationCount 0 the range is 1 … 0, which refuses
// every point. RICHTUNG is not checked.
void ReadPoint(Cursor& c, const PlanRec& plan, PlanCnt& cnt, const QString& what) {
    cnt.Modus = ReadNumber(c, u"MODUS"_s, ModusDeparture, ModusStopDeparture, what);
    cnt.Richtung = c.FieldByName(u"RICHTUNG"_s).AsInteger();
    cnt.BhfIdx = ReadNumber(c, u"BHFIDX"_s, 1, plan.StationCount, what);
    cnt.GlsIdx = ReadNumber(c, u"GLSIDX"_s, 1, plan.Stations[cnt.BhfIdx].TrackCount, what);
    Field time = c.FieldByName(u"UHRZEIT"_s);
    if (!time.ToDateTime(cnt.Time))
        throw BadPlan(u"%1: UHRZEIT %2 ist keine Uhrzeit."_s.arg(what, Quoted(time.AsString())));
}

// Every train read counts as in use. Its stored point rows must match ANZCNT exactly.
void ReadTrains(Tdm& dm, PlanRec& plan) {
    Cursor& t = dm.tZugPlan;
    const int count = t.RecordCount();
    if (count > MaxTrains)
        throw BadPlan(u"Er hat %1 Züge; erlaubt sind höchstens %2."_s.arg(count).arg(MaxTrains));
    plan.TrainCount = count;
    t.First();
    for (int b = 1; b <= count; ++b) {
        PlanZug& zug = plan.Trains[b];
        zug.InUse = true;
        zug.Name = t.FieldByName(u"BEZ"_s).AsString();
        zug.Number = t.FieldByName(u"NUM"_s).AsInteger();
        zug.Color = static_cast<TColor>(t.FieldByName(u"COL"_s).AsInteger());
        const QString what = u"Zug %1 (%2)"_s.arg(b).arg(Quoted(zug.Name));
        zug.PointCount = ReadNumber(t, u"ANZCNT"_s, 0, MaxPoints, what);
        Cursor& c = dm.tZCntPlan;
        const int rows = c.RecordCount();
        if (rows > MaxPoints)
            throw BadPlan(u"%1 hat %2 Punkte; erlaubt sind höchstens %3."_s.arg(what).arg(rows).arg(
                MaxPoints));
        // Reading fewer rows than stored would lose the others at the next save.
        if (rows != zug.PointCount)
            throw BadPlan(u"%1 nennt %2 Punkte, gespeichert sind %3."_s.arg(what)
                              .arg(zug.PointCount)
                              .arg(rows));
        c.First();
        for (int p = 1; p <= zug.PointCount; ++p) {
            ReadPoint(c, plan, zug.Points[p], u"%1, Punkt %2"_s.arg(what).arg(p));
            c.Next();
        }
        // The rules are checked once all points of the train are in place. The message names the
        // point and rule that CheckTrainRules reports.
        const RuleBreak broken = CheckTrainRules(plan, zug);
        if (!broken.IsEmpty())
            throw BadPlan(u"%1, Punkt %2: %3"_s.arg(what).arg(broken.Point).arg(broken.Rule));
        t.Next();
    }
}

} // namespace

// The copy is made on the heap, and the open plan is replaced only by the move at the very end.
StoreResult LoadPlan(Tdm& dm, PlanRec& plan) {
    // Read into a copy, so a refused plan leaves the open one as it was; slots
    // beyond the counts keep their contents as a load always did.
    auto loaded = std::make_unique<PlanRec>(plan);
    QString name;
    qint64 refPlan = 0;
    KnownPlan stored;
    try {
        // The rows and their digest must come from one moment.
        ReadSnapshot snapshot(dm.DBAll);
        PlanRows::RequireCurrentPlan(dm);
        // The name is read before anything can throw BadPlan, so the messages can name the plan.
        // If RequireCurrentPlan throws, name is still empty.
        name = dm.tSavePlan.FieldByName(u"NAME"_s).AsString();
        // Another program may have changed the header since it was read, or
        // deleted it; a refresh would then move on to another plan.
        if (!dm.tSavePlan.CurrentRowStored())
            throw BadPlan(u"Er wurde inzwischen von einem anderen Programm gelöscht."_s);
        // Refresh comes only after the check above, so it cannot move to another plan.
        dm.tSavePlan.Refresh();
        PlanRows::RefreshDetails(dm);
        ReadHeader(dm, *loaded);
        ReadStations(dm, *loaded);
        ReadTrains(dm, *loaded);
        refPlan = dm.tSavePlan.FieldByName(u"REFPLAN"_s).AsKey();
        // Taken inside the snapshot, so the digest matches the rows just read.
        stored = CurrentPlanState(dm, refPlan);
    } catch (const BadPlan& bad) {
        return StoreResult::Failed(
            u"Der Fahrplan %1 kann nicht geöffnet werden. %2"_s.arg(Quoted(name), bad.Text));
    } catch (const StoreError& e) {
        return StoreResult::Failed(
            u"Der Fahrplan %1 kann nicht geöffnet werden: %2"_s.arg(Quoted(name), e.Text()));
    }
    // Remembered only after a load that succeeded. A refused plan leaves the previously remembered
    // state unchanged.
    RememberStoredPlan(dm, refPlan, stored);
    plan = std::move(*loaded);
    return StoreResult{};
}
