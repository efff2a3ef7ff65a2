/*
 * Checks an imported plan's name against the stored plans, then stores the plan in one transaction
 * after adding each of its stations the station database lacks. StoreGtfsPlan turns every failure,
 * whether a returned error or a thrown StoreError, into a GtfsStored with Ok false and a German
 * text. GtfsSummary words a successful result.
 */
#include "exchange/GtfsStore.h"

#include "exchange/GtfsImport.h"
#include "model/PlanRec.h"
#include "store/PlanStore.h"
#include "store/StationDb.h"
#include "store/Tdm.h"
#include "tablestore/FieldValue.h"
#include "tablestore/StoreError.h"
#include "tablestore/Transaction.h"

using namespace Qt::StringLiterals;

bool PlanNameTaken(Tdm& dm, const QString& name) {
    Cursor& plans = dm.tSavePlan;
    plans.Refresh();
    const int column = plans.FieldIndex(u"NAME"_s);
    // Cut as the field would store it, so a longer name whose stored form equals an existing one
    // counts as taken.
    const QString stored = CutText(name, plans.Def().Fields[column].Size);
    for (int row = 1; row <= plans.RecordCount(); ++row)
        if (plans.ValueAt(row, column).toString() == stored)
            return true;
    return false;
}

QString PlanNameError(Tdm& dm, const QString& name) {
    // A name of spaces only counts as empty.
    if (name.trimmed().isEmpty())
        return u"Bitte einen Namen für den Fahrplan angeben."_s;
    if (PlanNameTaken(dm, name))
        return u"Ein Fahrplan „%1“ ist schon gespeichert; bitte einen anderen Namen wählen."_s.arg(
            name);
    return QString();
}

GtfsStored StoreGtfsPlan(Tdm& dm, const PlanRec& plan) {
    GtfsStored result;
    try {
        result.Error = PlanNameError(dm, plan.PlanName);
        if (!result.Error.isEmpty()) {
            result.Ok = false;
            return result;
        }
        // Commit is reached only after every station and the plan were stored; each return before
        // it leaves the transaction uncommitted.
        Transaction transaction(dm.DBAll);
        for (int k = 1; k <= plan.StationCount; ++k) {
            const PlanBhf& bhf = plan.Stations[k];
            // NewStations skips a station that the plan holds twice, once it has been added here.
            if (result.NewStations.contains(bhf.Name) || StationNameTaken(dm, bhf.Name))
                continue;
            dm.tBhf.Insert();
            PutStationInput(dm.tBhf, StationInput{bhf.Name, bhf.Abbrev, u"2"_s});
            const StationPostResult posted = PostNewStation(dm);
            // A name that differs only in letter case may count as taken.
            if (!posted && !posted.DuplicateName)
                return GtfsStored{false, posted.Error, {}};
            if (posted)
                result.NewStations << bhf.Name;
        }
        // The plan goes to StorePlan as a new, modified document.
        std::uint8_t docState = DocNew;
        bool modified = true;
        const StoreResult stored = StorePlan(dm, plan, docState, modified);
        if (!stored)
            return GtfsStored{false, stored.Error, {}};
        transaction.Commit();
    } catch (const StoreError& e) {
        return GtfsStored{false, e.Text(), {}};
    }
    return result;
}

QString GtfsSummary(const GtfsImport& import, const QStringList& newStations) {
    // Needs a plan, so it applies only to an import without refusal.
    const PlanRec& plan = *import.Plan;
    QString text = u"Fahrplan „%1“ gespeichert: %2, %3."_s.arg(
        plan.PlanName, Counted(plan.StationCount, u"Bahnhof"_s, u"Bahnhöfe"_s),
        Counted(plan.TrainCount, u"Zug"_s, u"Züge"_s));
    if (import.Dropped.Total() > 0)
        text += u"\nNicht übernommen: %1 (%2)."_s.arg(
            Counted(import.Dropped.Total(), u"Fahrt"_s, u"Fahrten"_s), import.Dropped.Reasons());
    if (!newStations.isEmpty())
        text += u"\nNeu in der Bahnhofsdatenbank: „%1“."_s.arg(newStations.join(u"“, „"_s));
    return text;
}
