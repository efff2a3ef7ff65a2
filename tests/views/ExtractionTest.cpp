/*
 * Builds small line plans with the ViewPlans helpers, refills the view tables from them, and
 * compares the rows read back, cells joined by "|", with expected text. Train runs and the
 * dispatcher view share tTabSort, while the station timetable uses tTabPlan, so each Views method
 * refills its table before selecting a range on it. The tests also show that a refill lifts a
 * range another view left on the same table. Points are given as kind, station, track, hour and
 * minute, as the expected rows bear out.
 */
#include "StoreFixture.h"
#include "ViewPlans.h"
#include "model/TimeOfDay.h"
#include "views/StationTimetableLayout.h"
#include "views/TimetableRows.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int Dep = ModusDeparture;
constexpr int Arr = ModusArrival;
constexpr int StopDep = ModusStopDeparture;

// Walks only the rows the cursor's current range and index let through, so the result depends on
// the Select call made just before.
template <typename Cells> QStringList Rows(Cursor& t, Cells cells) {
    QStringList rows;
    for (t.First(); !t.Eof(); t.Next())
        rows << cells(t).join(u'|');
    return rows;
}

// Pairs a fresh store with one plan. Each call refills before it selects, so the calls may come in
// any order.
struct Views {
    StoreFixture F;
    PlanRec Plan;
    explicit Views(PlanRec plan) : Plan(std::move(plan)) {}

    QStringList TrainRuns(const std::optional<QString>& train = std::nullopt) {
        RefillTrainRun(*F.Dm, Plan);
        SelectTrainRange(F.Dm->tTabSort, train);
        return Rows(F.Dm->tTabSort, TrainRunCells);
    }
    QStringList Dispatcher(const QString& station, int sort = 0) {
        RefillDispatcher(*F.Dm, Plan);
        SelectDispatcherRange(F.Dm->tTabSort, station, sort);
        return Rows(F.Dm->tTabSort, DispatcherCells);
    }
    QStringList Station(const QString& station, int type) {
        RefillStationTimetable(*F.Dm, Plan);
        SelectStationRange(F.Dm->tTabPlan, station, type);
        return Rows(F.Dm->tTabPlan, StationRowCells);
    }
};

// Empty cells mark what a row lacks: the start at A has no arrival, and the end at B has no
// departure. Type 1 lists departures and type 0 arrivals, so A has no arrival rows and B no
// departure rows.
TEST(Extraction, OneRunFromAToB) {
    PlanRec p = LinePlan(2, 2);
    AddTrain(p, u"Z1"_s, {{Dep, 1, 1, 8, 0}, {Arr, 2, 2, 8, 30}});
    Views v(p);
    EXPECT_EQ(v.TrainRuns(), QStringList{u"Z1|08:00:00|A|1|08:30:00|B|2"_s});
    EXPECT_EQ(v.Dispatcher(u"A"_s), QStringList{u"Z1|||1|08:00:00|B"_s});
    EXPECT_EQ(v.Dispatcher(u"B"_s), QStringList{u"Z1|A|08:30:00|2||"_s});
    EXPECT_EQ(v.Station(u"A"_s, 1), QStringList{u"08:00|1|Z1|||B|08:30"_s});
    EXPECT_EQ(v.Station(u"B"_s, 0), QStringList{u"08:30|2|Z1|||A|08:00"_s});
    EXPECT_TRUE(v.Station(u"A"_s, 0).isEmpty());
    EXPECT_TRUE(v.Station(u"B"_s, 1).isEmpty());
}

// A stop splits the train into two runs. A station row names the neighbouring stop and then the
// journey's end. For a departure that is the next stop with its arrival time; for an arrival it is
// the previous stop with its departure time. So C's arrival names B, left at 08:25, then A at
// 08:00.
TEST(Extraction, TwoRunsWithAStop) {
    PlanRec p = LinePlan(3, 1);
    AddTrain(p, u"Z"_s,
             {{Dep, 1, 1, 8, 0}, {Arr, 2, 1, 8, 20}, {StopDep, 2, 1, 8, 25}, {Arr, 3, 1, 8, 50}});
    Views v(p);
    EXPECT_EQ(v.TrainRuns(),
              (QStringList{u"Z|08:00:00|A|1|08:20:00|B|1"_s, u"Z|08:25:00|B|1|08:50:00|C|1"_s}));
    EXPECT_EQ(v.Dispatcher(u"A"_s), QStringList{u"Z|||1|08:00:00|B"_s});
    EXPECT_EQ(v.Dispatcher(u"B"_s), QStringList{u"Z|A|08:20:00|1|08:25:00|C"_s});
    EXPECT_EQ(v.Dispatcher(u"C"_s), QStringList{u"Z|B|08:50:00|1||"_s});
    EXPECT_EQ(v.Station(u"B"_s, 0), QStringList{u"08:20|1|Z|||A|08:00"_s});
    EXPECT_EQ(v.Station(u"B"_s, 1), QStringList{u"08:25|1|Z|||C|08:50"_s});
    EXPECT_EQ(v.Station(u"C"_s, 0), QStringList{u"08:50|1|Z|B|08:25|A|08:00"_s});
    EXPECT_EQ(v.Station(u"A"_s, 1), QStringList{u"08:00|1|Z|B|08:20|C|08:50"_s});
}

// Only the stop next to the station is named: A's departure names B, not C. At C only the end D
// follows, so the middle cells stay empty.
TEST(Extraction, ThreeRunsNameTheIntermediateStopsOnly) {
    PlanRec p = LinePlan(4, 1);
    AddTrain(p, u"Z"_s,
             {{Dep, 1, 1, 8, 0},
              {Arr, 2, 1, 8, 10},
              {StopDep, 2, 1, 8, 12},
              {Arr, 3, 1, 8, 20},
              {StopDep, 3, 1, 8, 22},
              {Arr, 4, 1, 8, 30}});
    Views v(p);
    EXPECT_EQ(v.Station(u"A"_s, 1), QStringList{u"08:00|1|Z|B|08:10|D|08:30"_s});
    EXPECT_EQ(v.Station(u"D"_s, 0), QStringList{u"08:30|1|Z|C|08:22|A|08:00"_s});
    EXPECT_EQ(v.Station(u"B"_s, 1), QStringList{u"08:12|1|Z|C|08:20|D|08:30"_s});
    EXPECT_EQ(v.Station(u"C"_s, 1), QStringList{u"08:22|1|Z|||D|08:30"_s});
    EXPECT_EQ(v.Station(u"B"_s, 0), QStringList{u"08:10|1|Z|||A|08:00"_s});
    EXPECT_EQ(v.Station(u"C"_s, 0), QStringList{u"08:20|1|Z|B|08:12|A|08:00"_s});
    EXPECT_EQ(v.TrainRuns().size(), 3);
}

// A train with one point makes no run. Its station row ends where it starts, at A at 08:00.
TEST(Extraction, SinglePointTrain) {
    PlanRec p = LinePlan(2, 1);
    AddTrain(p, u"S"_s, {{Dep, 1, 1, 8, 0}});
    Views v(p);
    EXPECT_TRUE(v.TrainRuns().isEmpty());
    EXPECT_EQ(v.Dispatcher(u"A"_s), QStringList{u"S|||1|08:00:00|"_s});
    EXPECT_EQ(v.Station(u"A"_s, 1), QStringList{u"08:00|1|S|||A|08:00"_s});
}

TEST(Extraction, PlanWithoutTrainsLeavesTheTablesEmpty) {
    Views v(LinePlan(2, 1));
    EXPECT_TRUE(v.TrainRuns().isEmpty());
    // Alle Züge stands first even when there is no train.
    EXPECT_EQ(TrainChoice(v.F.Dm->tTabSort), QStringList{u"Alle Züge"_s});
    EXPECT_TRUE(v.Dispatcher(u"A"_s).isEmpty());
    EXPECT_TRUE(v.Station(u"A"_s, 0).isEmpty());
}

// The names A, B, B, A become the choice A, B, A. The range for B covers both stations of that
// name, one row from each.
TEST(Extraction, StationChoiceDropsAdjacentDuplicatesAndTheRangeShowsBoth) {
    PlanRec p = LinePlan(4, 1);
    p.Stations[3].Name = u"B"_s; // B, B side by side
    p.Stations[4].Name = u"A"_s; // A again further on
    EXPECT_EQ(FillStationChoice(p), (QStringList{u"A"_s, u"B"_s, u"A"_s}));
    AddTrain(p, u"Z"_s,
             {{Dep, 1, 1, 8, 0}, {Arr, 2, 1, 8, 10}, {StopDep, 2, 1, 8, 12}, {Arr, 3, 1, 8, 20}});
    Views v(p);
    EXPECT_EQ(v.Dispatcher(u"B"_s),
              (QStringList{u"Z|A|08:10:00|1|08:12:00|B"_s, u"Z|B|08:20:00|1||"_s}));
    EXPECT_EQ(v.Station(u"B"_s, 0),
              (QStringList{u"08:10|1|Z|||A|08:00"_s, u"08:20|1|Z|B|08:12|A|08:00"_s}));
    EXPECT_TRUE(FillStationChoice(LinePlan(0, 1)).isEmpty());
}

TEST(Extraction, TrainChoiceNamesEachTrainOnceAndItsRangeHoldsAllOfThem) {
    PlanRec p = LinePlan(2, 1);
    AddTrain(p, u"Z"_s, {{Dep, 1, 1, 8, 0}, {Arr, 2, 1, 8, 10}});
    AddTrain(p, u"Y"_s, {{Dep, 1, 1, 9, 0}, {Arr, 2, 1, 9, 10}});
    AddTrain(p, u"Z"_s,
             {{Dep, 2, 1, 7, 0}, {Arr, 1, 1, 7, 10}, {StopDep, 1, 1, 7, 20}, {Arr, 2, 1, 7, 30}});
    AddTrain(p, QString(), {{Dep, 2, 1, 6, 0}, {Arr, 1, 1, 6, 10}}); // renamed to nothing
    Views v(p);
    const QStringList all = v.TrainRuns();
    // Rows sort by name, the empty name first. Within Z they keep the order in which the trains
    // were added, so the 08:00 run precedes the 07:00 ones.
    EXPECT_EQ(all, (QStringList{u"|06:00:00|B|1|06:10:00|A|1"_s, u"Y|09:00:00|A|1|09:10:00|B|1"_s,
                                u"Z|08:00:00|A|1|08:10:00|B|1"_s, u"Z|07:00:00|B|1|07:10:00|A|1"_s,
                                u"Z|07:20:00|A|1|07:30:00|B|1"_s}));
    // The choice holds each name once, the empty one included, after Alle Züge.
    EXPECT_EQ(TrainChoice(v.F.Dm->tTabSort),
              (QStringList{u"Alle Züge"_s, QString(), u"Y"_s, u"Z"_s}));
    Cursor& t = v.F.Dm->tTabSort;
    SelectTrainRange(t, u"Z"_s);
    EXPECT_EQ(Rows(t, TrainRunCells), all.mid(2));
    SelectTrainRange(t, u"Y"_s);
    EXPECT_EQ(Rows(t, TrainRunCells), all.mid(1, 1));
    // The empty name is a name like any other: only the train called so.
    SelectTrainRange(t, QString());
    EXPECT_EQ(Rows(t, TrainRunCells), all.mid(0, 1));
    SelectTrainRange(t, std::nullopt); // "Alle Züge" again
    EXPECT_EQ(Rows(t, TrainRunCells), all);
}

// At B, Ende only arrives, Anfang only departs and Halt does both. Sort 0 follows the names. Sort
// 1 orders as by arrival, with Anfang, which has none, first. Sort 2 orders as by departure, with
// Ende first.
TEST(Extraction, DispatcherSortsPutStartersOrEndersFirst) {
    PlanRec p = LinePlan(3, 2);
    AddTrain(p, u"Ende"_s, {{Dep, 1, 1, 8, 40}, {Arr, 2, 1, 9, 0}});
    AddTrain(p, u"Anfang"_s, {{Dep, 2, 2, 8, 30}, {Arr, 3, 2, 8, 50}});
    AddTrain(p, u"Halt"_s,
             {{Dep, 1, 2, 8, 0}, {Arr, 2, 2, 8, 10}, {StopDep, 2, 2, 8, 15}, {Arr, 3, 2, 8, 40}});
    Views v(p);
    auto names = [](const QStringList& rows) {
        QStringList n;
        for (const QString& r : rows)
            n << r.section(u'|', 0, 0);
        return n;
    };
    EXPECT_EQ(names(v.Dispatcher(u"B"_s, 0)), (QStringList{u"Anfang"_s, u"Ende"_s, u"Halt"_s}));
    EXPECT_EQ(names(v.Dispatcher(u"B"_s, 1)), (QStringList{u"Anfang"_s, u"Halt"_s, u"Ende"_s}));
    EXPECT_EQ(names(v.Dispatcher(u"B"_s, 2)), (QStringList{u"Ende"_s, u"Halt"_s, u"Anfang"_s}));
    EXPECT_EQ(v.Dispatcher(u"B"_s, 1).constFirst(), u"Anfang|||2|08:30:00|C"_s);
    // A station no train touches.
    PlanRec quiet = LinePlan(4, 1);
    AddTrain(quiet, u"Z"_s, {{Dep, 1, 1, 8, 0}, {Arr, 2, 1, 8, 10}});
    Views w(quiet);
    EXPECT_TRUE(w.Dispatcher(u"D"_s).isEmpty());
}

// Sort 2 selects IDX_BHF_AB; 3 and -1 are no sort and leave that index in place.
TEST(Extraction, SortOutsideTheItemsKeepsTheIndex) {
    PlanRec p = LinePlan(2, 1);
    Views v(p);
    RefillDispatcher(*v.F.Dm, p);
    SelectDispatcherRange(v.F.Dm->tTabSort, u"A"_s, 2);
    SelectDispatcherRange(v.F.Dm->tTabSort, u"A"_s, 3);
    EXPECT_EQ(v.F.Dm->tTabSort.IndexName(), u"IDX_BHF_AB"_s);
    SelectDispatcherRange(v.F.Dm->tTabSort, u"A"_s, -1);
    EXPECT_EQ(v.F.Dm->tTabSort.IndexName(), u"IDX_BHF_AB"_s);
}

// The dispatcher range on B must not limit the train-run refill, so both runs come back under
// IDX_ZUGS. Likewise the station range on A must not hide points: refilling tTabPlan gives all
// four, two per train.
TEST(Extraction, RefillLiftsTheRangeAnotherViewLeft) {
    PlanRec p = LinePlan(2, 1);
    AddTrain(p, u"Z"_s, {{Dep, 1, 1, 8, 0}, {Arr, 2, 1, 8, 10}});
    AddTrain(p, u"Y"_s, {{Dep, 2, 1, 9, 0}, {Arr, 1, 1, 9, 10}});
    Views v(p);
    EXPECT_EQ(v.Dispatcher(u"B"_s).size(), 2);
    RefillTrainRun(*v.F.Dm, p);
    EXPECT_EQ(v.F.Dm->tTabSort.RecordCount(), 2);
    EXPECT_EQ(v.F.Dm->tTabSort.IndexName(), u"IDX_ZUGS"_s);
    EXPECT_EQ(v.Station(u"A"_s, 1).size(), 1);
    RefillStationTimetable(*v.F.Dm, p);
    EXPECT_EQ(v.F.Dm->tTabPlan.RecordCount(), 4);
}

// The kind-7 point makes no run and no station row, yet at B its time fills the departure cell
// with no destination.
TEST(Extraction, PointsOfAnUnknownKindGiveNoRow) {
    PlanRec p = LinePlan(2, 1);
    AddTrain(p, u"Z"_s, {{Dep, 1, 1, 8, 0}, {Arr, 2, 1, 8, 10}, {7, 2, 1, 8, 20}});
    Views v(p);
    EXPECT_EQ(v.TrainRuns().size(), 1);
    EXPECT_EQ(v.Dispatcher(u"B"_s), QStringList{u"Z|A|08:10:00|1|08:20:00|"_s});
    RefillStationTimetable(*v.F.Dm, p);
    EXPECT_EQ(v.F.Dm->tTabPlan.RecordCount(), 2);
}

// Times are cut to the minute after a hair of rounding error is absorbed. 09:00 minus 1e-12 shows
// as 09:00 in hour 9, while 08:59:31 shows as 08:59 in hour 8.
TEST(Extraction, TimesLandOnTheMinuteTheDiagramDraws) {
    struct Case {
        double Departure, Arrival;
        const char16_t* Run;
        const char16_t* Poster;
        int Hour;
    };
    const double noise = 1e-12; // what arithmetic leaves beside a minute
    for (const Case& c : {
             Case{EncodeTime(8, 0) - noise, EncodeTime(9, 0) - noise,
                  u"Z|08:00:00|A|1|09:00:00|B|1", u"09:00|1|Z|||A|08:00", 9},
             // Seconds from an imported table: the diagram cuts them.
             Case{EncodeTime(8, 0, 59), EncodeTime(8, 59, 31), u"Z|08:00:00|A|1|08:59:00|B|1",
                  u"08:59|1|Z|||A|08:00", 8},
         }) {
        PlanRec p = LinePlan(2, 1);
        AddTrain(p, u"Z"_s, {{Dep, 1, 1, 8, 0}, {Arr, 2, 1, 9, 0}});
        p.Trains[1].Points[1].Time = c.Departure;
        p.Trains[1].Points[2].Time = c.Arrival;
        // Checks the case data itself: the hour the diagram takes from the arrival.
        ASSERT_EQ(MinuteOfDay(c.Arrival) / 60, c.Hour); // the row the diagram draws it on
        Views v(p);
        EXPECT_EQ(v.TrainRuns(), QStringList{QString::fromUtf16(c.Run)});
        EXPECT_EQ(v.Station(u"B"_s, 0), QStringList{QString::fromUtf16(c.Poster)});
        const std::vector<StationEntry> rows = ReadStationEntries(v.F.Dm->tTabPlan);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].Hour(), c.Hour);
    }
}

// Station names are stored cut to 30 characters and train names to 15.
TEST(Extraction, LongTextsAreStoredCut) {
    PlanRec p = LinePlan(2, 1);
    p.Stations[1].Name = QString(40, u'S');
    AddTrain(p, QString(20, u'Z'), {{Dep, 1, 1, 8, 0}, {Arr, 2, 1, 8, 10}});
    Views v(p);
    EXPECT_EQ(v.TrainRuns(), QStringList{QString(15, u'Z') + u"|08:00:00|"_s + QString(30, u'S') +
                                         u"|1|08:10:00|B|1"_s});
    // The full name from the station choice still finds the cut rows.
    EXPECT_EQ(v.Dispatcher(FillStationChoice(p).constFirst()).size(), 1);
}

} // namespace
