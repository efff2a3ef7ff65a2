/*
 * Runs the editor's station commands: toggling a station's mark from its header, appending and
 * removing stations in memory, and the database work around them. The refusal functions run first
 * and give the user's message. AppendStation and RemoveStation then change a copy of the plan, and
 * StoreAndTake stores that copy and makes it the open plan only when the store succeeds.
 * MarkPlanStations and ChosenStation read the station tables for the choice before InsertStation
 * runs.
 */
#include "editing/StationCommands.h"

#include "model/PlanRec.h"
#include "store/PlanConflict.h"
#include "store/Tdm.h"

#include <memory>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

bool Inside(int x, int y, const TRect& r) {
    return r.Left <= x && x <= r.Right && r.Top <= y && y <= r.Bottom;
}

int Stations(const PlanRec& plan) {
    return std::clamp(plan.StationCount, 0, MaxStations);
}

int Trains(const PlanRec& plan) {
    return std::clamp(plan.TrainCount, 0, MaxTrains);
}

// Scans every train slot up to TrainCount, in use or not, for a point at station k.
bool StationUsed(const PlanRec& plan, int k) {
    for (int t = 1; t <= Trains(plan); ++t) {
        const PlanZug& z = plan.Trains[t];
        const int points = std::clamp(z.PointCount, 0, MaxPoints);
        for (int p = 1; p <= points; ++p)
            if (z.Points[p].BhfIdx == k)
                return true;
    }
    return false;
}

} // namespace

std::vector<int> ToggleStationMark(PlanRec& plan, EditState& s, int x, int y) {
    std::vector<int> changed;
    for (int i = 1; i <= Stations(plan); ++i) {
        if (!Inside(x, y, plan.Stations[i].HeaderRect))
            continue;
        SetEditMode(s, EditStations);
        for (int j = 1; j <= Stations(plan); ++j) {
            if (j != i && plan.Stations[j].Marked) {
                plan.Stations[j].Marked = false;
                changed.push_back(j);
            }
        }
        PlanBhf& b = plan.Stations[i];
        b.Marked = !b.Marked;
        changed.push_back(i);
        if (!b.Marked)
            SetEditMode(s, plan.TrainCount > 0 ? EditTrains : EditNone);
    }
    return changed;
}

EditMessage StationInsertRefusal(const PlanRec& plan) {
    if (plan.StationCount >= MaxStations)
        return {u"Fehler"_s, u"Die max. Anzahl der Bahnhöfe ist überschritten !"_s};
    return {};
}

bool AppendStation(PlanRec& plan, const StationChoice& choice) {
    if (!StationInsertRefusal(plan).IsEmpty())
        return false;
    // The count is clamped before the increment, so a negative count starts over at slot 1.
    plan.StationCount = Stations(plan) + 1;
    PlanBhf& b = plan.Stations[plan.StationCount];
    b = PlanBhf{};
    b.InUse = true;
    b.Name = choice.Name;
    b.Abbrev = choice.Abbrev;
    b.TrackCount = std::clamp(choice.NumGleise, 0, MaxTracks);
    const int rows = std::min<int>(choice.Tracks.size(), MaxTracks);
    // Track rows are 1-based and the list is 0-based, so row r takes entry r - 1.
    for (int r = 1; r <= rows; ++r)
        b.Tracks[r].Designation = choice.Tracks[r - 1];
    return true;
}

int MarkPlanStations(Tdm& dm, const PlanRec& plan) {
    Cursor& t = dm.tBhf;
    // First the Mark of every row is cleared; then FindKey by name sets it only for the plan's
    // stations, and a name not found is skipped.
    t.First();
    while (!t.Eof()) {
        t.Edit();
        t.FieldByName(u"Mark"_s).SetBoolean(false);
        t.Post();
        t.Next();
    }
    for (int i = 1; i <= Stations(plan); ++i) {
        if (t.FindKey({plan.Stations[i].Name})) {
            t.Edit();
            t.FieldByName(u"Mark"_s).SetBoolean(true);
            t.Post();
        }
    }
    dm.tBhfU.Refresh();
    dm.tBhfU.First();
    return dm.tBhfU.RecordCount();
}

StationChoice ChosenStation(Tdm& dm) {
    StationChoice c;
    Cursor& u = dm.tBhfU;
    c.Name = u.FieldByName(u"Bahnhof"_s).AsString();
    c.Abbrev = u.FieldByName(u"Abk"_s).AsString();
    c.NumGleise = u.FieldByName(u"NumGleise"_s).AsInteger();
    Cursor& g = dm.tGleisU;
    g.Refresh();
    for (g.First(); !g.Eof(); g.Next())
        c.Tracks.push_back(g.FieldByName(u"Bez"_s).AsString());
    return c;
}

int MarkedStation(const PlanRec& plan) {
    for (int i = 1; i <= Stations(plan); ++i)
        if (plan.Stations[i].Marked)
            return i;
    return 0;
}

EditMessage StationRemovalRefusal(const PlanRec& plan) {
    const int k = MarkedStation(plan);
    // The checks run in this order: no mark; then fewer than three stations, since removing one
    // would leave fewer than two; then a station still used by a point.
    if (k == 0)
        return {u"Fehler"_s, u"Kein Bahnhof markiert !"_s};
    if (plan.StationCount < 3)
        return {u"Hinweis"_s, u"Es werden mindestens 2 Bahnhöfe für einen Fahrplan gebraucht"_s};
    if (StationUsed(plan, k))
        return {u"Fehler"_s, u"Bahnhof kann nicht gelöscht werden -> Zugfahrten !"_s};
    return {};
}

bool RemoveStation(PlanRec& plan, int k) {
    const int count = Stations(plan);
    if (k < 1 || k > count || StationUsed(plan, k))
        return false;
    // Example: with 5 stations, removing 3 moves 4 and 5 to slots 3 and 4 and clears slot 5, and
    // points at 4 or 5 get BhfIdx 3 or 4.
    for (int i = k; i < count; ++i)
        plan.Stations[i] = plan.Stations[i + 1];
    plan.Stations[count] = PlanBhf{};
    plan.StationCount = count - 1;
    for (int i = 1; i <= plan.StationCount; ++i)
        plan.Stations[i].Marked = false;
    for (int t = 1; t <= Trains(plan); ++t) {
        PlanZug& z = plan.Trains[t];
        const int points = std::clamp(z.PointCount, 0, MaxPoints);
        for (int p = 1; p <= points; ++p)
            if (z.Points[p].BhfIdx > k)
                --z.Points[p].BhfIdx;
    }
    return true;
}

namespace {

// Stores `next` and makes it the open plan; the open plan stays as it was
// when the store fails or the user cancels it.
EditMessage StoreAndTake(Tdm& dm, PlanRec& plan, std::unique_ptr<PlanRec> next,
                         std::uint8_t& docState, bool& modified, StoreQuestions& user) {
    // docState and changed are worked on as copies, so the caller's values change only together
    // with the plan, on success.
    std::uint8_t state = docState;
    bool changed = true;
    const StoreResult result = StorePlanAsking(dm, *next, state, changed, user);
    // A failed store without an error text returns Cancelled, with nothing changed.
    if (!result && result.Error.isEmpty())
        return {QString(), QString(), true};
    if (!result)
        return {u"Fehler"_s, result.Error};
    plan = *next;
    docState = state;
    modified = changed;
    return {};
}

} // namespace

EditMessage InsertStation(Tdm& dm, PlanRec& plan, const StationChoice& choice,
                          std::uint8_t& docState, bool& modified, StoreQuestions& user) {
    EditMessage refusal = StationInsertRefusal(plan);
    if (!refusal.IsEmpty())
        return refusal;
    auto next = std::make_unique<PlanRec>(plan);
    // Its result is not checked: the refusal above already held for the same station count.
    AppendStation(*next, choice);
    return StoreAndTake(dm, plan, std::move(next), docState, modified, user);
}

EditMessage RemoveMarkedStation(Tdm& dm, PlanRec& plan, std::uint8_t& docState, bool& modified,
                                StoreQuestions& user) {
    EditMessage refusal = StationRemovalRefusal(plan);
    if (!refusal.IsEmpty())
        return refusal;
    auto next = std::make_unique<PlanRec>(plan);
    // The same checks have just passed, so the removal on the copy goes through.
    RemoveStation(*next, MarkedStation(plan));
    return StoreAndTake(dm, plan, std::move(next), docState, modified, user);
}
