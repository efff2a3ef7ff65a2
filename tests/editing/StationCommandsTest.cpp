/*
 * Checks the station editing commands, both on a plan held in memory and, through StoreFixture,
 * against a store. The commands are marking a station by a click on its header, appending a
 * station, the refusals and renumbering of a removal, and the saves that removal and insertion
 * make. Each test builds a plan from per-station track counts and runs one command. It then
 * compares the plan, the document state and the stored rows with what the command must leave.
 */
#include "EditingFixture.h"
#include "ScriptedQuestions.h"
#include "StoreFixture.h"
#include "editing/StationCommands.h"
#include "model/TimeOfDay.h"
#include "store/PlanStore.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Two pixels in from the header's top-left corner, so the click lands inside the rectangle rather
// than on its border.
TPoint HeaderPoint(const PlanRec& plan, int station) {
    const TRect r = plan.Stations[station].HeaderRect;
    return {r.Left + 2, r.Top + 2};
}

bool Marked(const PlanRec& plan, int station) {
    return plan.Stations[station].Marked;
}

} // namespace

TEST(StationMark, AClickMovesTheMarkAndASecondClickDropsIt) {
    DrawnPlan d({2, 1, 3}, 6, 8, 1);
    TPoint p1 = HeaderPoint(d.Plan, 1);
    TPoint p3 = HeaderPoint(d.Plan, 3);
    // The returned vector lists the stations whose mark changed, so moving the mark from station 1
    // to station 3 reports both the old and the new station.
    EXPECT_EQ(ToggleStationMark(d.Plan, d.State, p1.X, p1.Y), std::vector<int>{1});
    EXPECT_TRUE(Marked(d.Plan, 1));
    EXPECT_EQ(d.State.EditMode, EditStations);
    // The extra parentheses keep the comma of the initializer list from splitting the macro's
    // arguments.
    EXPECT_EQ(ToggleStationMark(d.Plan, d.State, p3.X, p3.Y), (std::vector<int>{1, 3}));
    EXPECT_FALSE(Marked(d.Plan, 1));
    EXPECT_TRUE(Marked(d.Plan, 3));
    EXPECT_EQ(d.State.EditMode, EditStations);
    // unmarking: mode 0 without a train slot, mode 2 with one
    ToggleStationMark(d.Plan, d.State, p3.X, p3.Y);
    EXPECT_FALSE(Marked(d.Plan, 3));
    EXPECT_EQ(d.State.EditMode, EditNone);
    ToggleStationMark(d.Plan, d.State, p3.X, p3.Y);
    // A run from station 1 to station 2 gives the plan a train, so unmarking now falls back to
    // EditTrains instead of EditNone.
    AddRun(d.Plan, 0, 1, 1, 6, 10, 2, 1, 6, 40, RichtungRight);
    ToggleStationMark(d.Plan, d.State, p3.X, p3.Y);
    EXPECT_EQ(d.State.EditMode, EditTrains);
    // between the headers nothing changes
    const TRect h1 = d.Plan.Stations[1].HeaderRect;
    d.State.EditMode = EditNone;
    // Right + 1 is the first column past header 1, outside it: the command returns no stations and
    // leaves the mode as it was just set.
    EXPECT_TRUE(ToggleStationMark(d.Plan, d.State, h1.Right + 1, h1.Top).empty());
    EXPECT_EQ(d.State.EditMode, EditNone);
}

TEST(StationInsert, AppendsACleanSlotUpToTwentyStations) {
    PlanRec plan = PlanWithStations({2, 2}, 6, 8, 1);
    // a stale slot behind the last station
    plan.Stations[3].Marked = true;
    plan.Stations[3].TrackCount = 7;
    plan.Stations[3].Tracks[5].Designation = u"X"_s;
    StationChoice c{u"Neustadt"_s, u"NST"_s, 2, {u"1"_s, u"2a"_s}};
    // AppendStation must reset slot 3 before filling it, or the mark and the designation on track
    // 5 left there would survive, as the checks on Marked and track 5 show.
    ASSERT_TRUE(AppendStation(plan, c));
    const PlanBhf& b = plan.Stations[3];
    EXPECT_EQ(plan.StationCount, 3);
    EXPECT_EQ(b.Name, u"Neustadt"_s);
    EXPECT_EQ(b.Abbrev, u"NST"_s);
    EXPECT_EQ(b.TrackCount, 2);
    EXPECT_FALSE(b.Marked);
    // Track designations are indexed from 1, so the second entry of the choice lands on Tracks[2].
    EXPECT_EQ(b.Tracks[2].Designation.Text(), u"2a"_s);
    EXPECT_EQ(b.Tracks[5].Designation.Text(), QString());

    // 30 tracks are the most: further rows are ignored
    StationChoice wide{u"Weit"_s, u"W"_s, 31, {}};
    for (int r = 1; r <= 31; ++r)
        wide.Tracks.push_back(QString::number(r));
    // 31 rows are offered; the count is cut to 30 and the thirtieth row still arrives, so only the
    // row past the limit is dropped.
    ASSERT_TRUE(AppendStation(plan, wide));
    EXPECT_EQ(plan.Stations[4].TrackCount, 30);
    EXPECT_EQ(plan.Stations[4].Tracks[30].Designation.Text(), u"30"_s);

    // One below the limit the refusal is still empty; the append that reaches MaxStations
    // succeeds, and only then does the refusal appear and further appends fail without changing
    // the count.
    while (plan.StationCount < MaxStations - 1)
        ASSERT_TRUE(AppendStation(plan, c));
    EXPECT_TRUE(StationInsertRefusal(plan).IsEmpty());
    ASSERT_TRUE(AppendStation(plan, c));
    EXPECT_EQ(plan.StationCount, MaxStations);
    EXPECT_EQ(StationInsertRefusal(plan).Text,
              u"Die max. Anzahl der Bahnhöfe ist überschritten !"_s);
    EXPECT_FALSE(AppendStation(plan, c));
    EXPECT_EQ(plan.StationCount, MaxStations);
}

TEST(StationRemove, RefusalsInOrder) {
    struct Case {
        std::vector<int> Tracks;
        int Marked;
        bool TrainAtMarked;
        const char* Title;
        const char* Text;
    } cases[] = {
        {{1, 1, 1}, 0, false, "Fehler", "Kein Bahnhof markiert !"},
        {{1, 1},
         2,
         false,
         "Hinweis",
         "Es werden mindestens 2 Bahnhöfe für einen Fahrplan gebraucht"},
        {{1, 1, 1}, 2, true, "Fehler", "Bahnhof kann nicht gelöscht werden -> Zugfahrten !"},
        {{1, 1, 1}, 2, false, "", ""},
    };
    // Each case fails only the check it expects and passes the ones before it, so the cases fix
    // the order: no mark first, then a plan of only two stations, then trains at the marked
    // station.
    for (const Case& c : cases) {
        PlanRec plan = PlanWithStations({}, 6, 8, 1);
        // PlanWithStations was given no stations, so the count and the names come from the case.
        plan.StationCount = int(c.Tracks.size());
        for (int i = 1; i <= plan.StationCount; ++i) {
            plan.Stations[i].Name = u"S%1"_s.arg(i);
            plan.Stations[i].TrackCount = c.Tracks[i - 1];
        }
        if (c.Marked)
            plan.Stations[c.Marked].Marked = true;
        // a train passing the middle station, or one between 1 and 3 elsewhere
        if (c.TrainAtMarked)
            AddRun(plan, 0, 1, 1, 6, 10, 2, 1, 6, 20, RichtungRight);
        const EditMessage m = StationRemovalRefusal(plan);
        EXPECT_EQ(m.Title, QString::fromUtf8(c.Title)) << c.Text;
        EXPECT_EQ(m.Text, QString::fromUtf8(c.Text));
    }
}

TEST(StationRemove, PointsBehindTheStationFollowIt) {
    PlanRec plan = PlanWithStations({1, 2, 1, 3}, 6, 8, 1);
    AddRun(plan, 0, 3, 1, 6, 10, 4, 2, 6, 40, RichtungRight);
    AddRun(plan, 0, 1, 1, 6, 10, 2, 2, 6, 40, RichtungRight);
    // RemoveStation takes the index itself and does not depend on the mark.
    plan.Stations[3].Marked = false;
    ASSERT_FALSE(RemoveStation(plan, 3)); // used by train 1
    // Moving train 1's departure from station 3 to station 2 frees station 3; its arrival at
    // station 4 stays.
    plan.Trains[1].Points[1].BhfIdx = 2;
    ASSERT_TRUE(RemoveStation(plan, 3));
    EXPECT_EQ(plan.StationCount, 3);
    // Station 4 with its 3 tracks slides down into slot 3 and slot 4 is emptied; train 1's arrival
    // index goes from 4 to 3, while indices below 3 stay as they were.
    EXPECT_EQ(plan.Stations[3].Name, u"Station 4"_s);
    EXPECT_EQ(plan.Stations[3].TrackCount, 3);
    EXPECT_EQ(plan.Stations[4].Name, QString());
    EXPECT_EQ(plan.Trains[1].Points[2].BhfIdx, 3);
    EXPECT_EQ(plan.Trains[1].Points[1].BhfIdx, 2);
    EXPECT_EQ(plan.Trains[2].Points[1].BhfIdx, 1);
    EXPECT_EQ(plan.Trains[2].Points[2].BhfIdx, 2);
}

TEST(StationRemove, UnsavedEditsSurviveAndTheStoredPlanEqualsTheOpenOne) {
    StoreFixture f;
    PlanRec plan = PlanWithStations({1, 2, 1, 3}, 6, 8, 1);
    AddRun(plan, 0x0000FF, 1, 1, 6, 10, 2, 2, 6, 40, RichtungRight);
    // The plan is stored once here; DocStored below says the open document is this stored plan.
    StoreNew(*f.Dm, plan);
    // edits after the save, then the removal of station 3
    plan.Trains[1].Name = u"Neu"_s;
    AddRun(plan, 0x00FF00, 4, 1, 7, 0, 2, 1, 7, 30, RichtungLeft);
    plan.Trains[2].Points[2].Richtung = RichtungLeft;
    plan.Stations[3].Marked = true;
    std::uint8_t docState = DocStored;
    bool modified = true;
    ScriptedQuestions user;
    // the second train is made by hand from station 4 to 2: it uses neither
    // station 3 nor keeps its index if the removal forgets to renumber
    const EditMessage m = RemoveMarkedStation(*f.Dm, plan, docState, modified, user);
    ASSERT_TRUE(m.IsEmpty()) << m.Text.toStdString();
    // The removal saves the plan again: modified is cleared, and the single SavePlanFile row shows
    // the stored plan was replaced rather than added.
    EXPECT_EQ(docState, DocStored);
    EXPECT_FALSE(modified);
    EXPECT_EQ(plan.StationCount, 3);
    EXPECT_EQ(plan.Trains[1].Name, u"Neu"_s);
    EXPECT_EQ(plan.TrainCount, 2);
    // Train 2 started at station 4, which is index 3 after the removal.
    EXPECT_EQ(plan.Trains[2].Points[1].BhfIdx, 3);
    EXPECT_FALSE(plan.Stations[1].Marked || plan.Stations[2].Marked || plan.Stations[3].Marked);
    EXPECT_EQ(f.Rows(SavePlanFile), 1);
    PlanRec stored;
    ASSERT_TRUE(LoadPlan(*f.Dm, stored).Ok);
    ExpectSamePlan(plan, stored);
}

TEST(StationRemove, ANeverStoredPlanTouchesNoOtherStoredPlan) {
    StoreFixture f;
    const auto other = MakePlan(4, 2, 3, 6);
    StoreNew(*f.Dm, *other);
    PlanRec plan = PlanWithStations({1, 1, 1}, 6, 8, 1);
    plan.PlanName = u"Ungespeichert"_s;
    plan.Stations[2].Marked = true;
    // DocNew means this plan has no stored row yet, so the save after the removal adds one beside
    // the other plan instead of overwriting it, leaving two rows.
    std::uint8_t docState = DocNew;
    bool modified = true;
    ScriptedQuestions user;
    const EditMessage m = RemoveMarkedStation(*f.Dm, plan, docState, modified, user);
    ASSERT_TRUE(m.IsEmpty()) << m.Text.toStdString();
    EXPECT_EQ(plan.StationCount, 2);
    EXPECT_EQ(docState, DocStored);
    EXPECT_EQ(f.Rows(SavePlanFile), 2);
    PlanRec stored;
    ASSERT_TRUE(LoadPlan(*f.Dm, stored).Ok);
    ExpectSamePlan(plan, stored);
    // the other plan is as it was
    Cursor& saved = f.Dm->tSavePlan;
    for (saved.First(); !saved.Eof(); saved.Next())
        if (saved.FieldByName(u"NAME"_s).AsString() == other->PlanName)
            break;
    ASSERT_FALSE(saved.Eof());
    PlanRec first;
    ASSERT_TRUE(LoadPlan(*f.Dm, first).Ok);
    ExpectSamePlan(*other, first);
}

TEST(StationInsert, DatabaseOffersTheStationsNotInThePlan) {
    StoreFixture f(true);
    // Take every database station but the last into the plan.
    PlanRec plan = PlanWithStations({}, 6, 8, 1);
    Cursor& t = f.Dm->tBhf;
    const int all = t.RecordCount();
    ASSERT_GE(all, 3);
    QString left;
    for (t.First(); !t.Eof(); t.Next()) {
        // The check comes before the append, so once the plan holds all but one station the
        // current record is the last one, whose name is kept as the station the database should
        // offer.
        if (plan.StationCount == all - 1) {
            left = t.FieldByName(u"Bahnhof"_s).AsString();
            break;
        }
        PlanBhf& b = plan.Stations[++plan.StationCount];
        b.Name = t.FieldByName(u"Bahnhof"_s).AsString();
        b.TrackCount = 1;
    }
    // a plan station the database does not know stays in the plan
    plan.Stations[++plan.StationCount].Name = u"Unbekannt"_s;
    plan.Stations[plan.StationCount].TrackCount = 1;
    // Only the station left out counts: Unbekannt has no database record and does not raise the
    // result.
    ASSERT_EQ(MarkPlanStations(*f.Dm, plan), 1);
    const StationChoice c = ChosenStation(*f.Dm);
    EXPECT_EQ(c.Name, left);
    // The choice carries one designation per track, the first being 1.
    EXPECT_EQ(c.Tracks.size(), c.NumGleise);
    EXPECT_EQ(c.Tracks.value(0), u"1"_s);

    std::uint8_t docState = DocNew;
    bool modified = true;
    ScriptedQuestions user;
    const int before = plan.StationCount;
    // The insertion appends the chosen station at the end and saves the plan, leaving it stored
    // and unmodified.
    const EditMessage m = InsertStation(*f.Dm, plan, c, docState, modified, user);
    ASSERT_TRUE(m.IsEmpty()) << m.Text.toStdString();
    EXPECT_EQ(plan.StationCount, before + 1);
    EXPECT_EQ(plan.Stations[before + 1].Name, left);
    EXPECT_EQ(docState, DocStored);
    EXPECT_FALSE(modified);
    PlanRec stored;
    ASSERT_TRUE(LoadPlan(*f.Dm, stored).Ok);
    ExpectSamePlan(plan, stored);
    // With the last database station now in the plan, none is left to offer.
    EXPECT_EQ(MarkPlanStations(*f.Dm, plan), 0);
}
