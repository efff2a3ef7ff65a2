/*
 * Tests ScanPlan against hand-picked edge cases and against ReferenceScan, a plain restatement of
 * the rules. ScanPlan writes its findings into TmpCheck.DAT and returns whether it found any.
 * Points are compared by minute of day, and a finding lists kind, train, clock time, station,
 * track or destination, and the other train. The last test runs 300 random plans from RandomPlan
 * through both and compares the sorted rows. It reuses one store, which relies on each scan
 * emptying the previous scan's table.
 */
#include "StoreFixture.h"
#include "ViewPlans.h"
#include "model/TimeOfDay.h"
#include "views/ConflictScan.h"
#include "views/TimetableRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace Qt::StringLiterals;

namespace {

constexpr int Dep = ModusDeparture;
constexpr int Arr = ModusArrival;
constexpr int StopDep = ModusStopDeparture;

// The rows of TmpCheck.DAT as the error list shows them, "|" between the cells.
QStringList Findings(Tdm& dm) {
    QStringList rows;
    Cursor& t = dm.tTabCheck;
    for (t.First(); !t.Eof(); t.Next())
        rows << ErrorListCells(t).join(u'|');
    return rows;
}

struct ScanCase {
    const char* Name;
    PlanRec Plan;
    QStringList Expected;
};

std::vector<ScanCase> EdgeCases() {
    std::vector<ScanCase> cases;
    {
        // X stops at B on track 1 from 08:00 to 08:10; Y arrives there at 08:10.
        PlanRec p = LinePlan(3, 2);
        AddTrain(
            p, u"X"_s,
            {{Dep, 1, 1, 7, 50}, {Arr, 2, 1, 8, 0}, {StopDep, 2, 1, 8, 10}, {Arr, 3, 1, 8, 20}});
        AddTrain(p, u"Y"_s, {{Dep, 1, 2, 7, 55}, {Arr, 2, 1, 8, 10}});
        // X's departure meets Y's last point; Y's arrival lies in X's stop.
        cases.push_back(
            {"equal minute counts as occupied",
             p,
             {u"Gleis besetzt|X|08:10:00|B|1||Y"_s, u"Gleis besetzt|Y|08:10:00|B|1||X"_s}});
    }
    {
        // The stations and minutes match the first case, but Y keeps to track 2 and runs the other
        // way.
        PlanRec p = LinePlan(3, 2);
        AddTrain(
            p, u"X"_s,
            {{Dep, 1, 1, 7, 50}, {Arr, 2, 1, 8, 0}, {StopDep, 2, 1, 8, 10}, {Arr, 3, 1, 8, 20}});
        AddTrain(
            p, u"Y"_s,
            {{Dep, 3, 2, 7, 50}, {Arr, 2, 2, 8, 0}, {StopDep, 2, 2, 8, 10}, {Arr, 1, 2, 8, 20}});
        cases.push_back({"same time on different tracks", p, {}});
    }
    {
        PlanRec p = LinePlan(2, 2);
        AddTrain(p, u"A"_s, {{Dep, 1, 1, 8, 0}, {Arr, 2, 1, 8, 30}});
        AddTrain(p, u"B"_s, {{Dep, 1, 2, 8, 5}, {Arr, 2, 2, 8, 20}});
        // B leaves five minutes after A and arrives ten minutes sooner. A is reported at its
        // arrival, 08:30, on the stretch A to B, with B as the other train.
        cases.push_back({"overtaking", p, {u"Überholung|A|08:30:00|A||B|B"_s}});
    }
    {
        PlanRec p = LinePlan(2, 2);
        AddTrain(p, u"A"_s, {{Dep, 1, 1, 8, 0}, {Arr, 2, 1, 8, 30}});
        AddTrain(p, u"B"_s, {{Dep, 1, 2, 8, 0}, {Arr, 2, 2, 8, 20}});
        // Leaving in the same minute is not later, so there is no overtaking; the different tracks
        // also keep the endpoint rule out.
        cases.push_back({"leaving at the same minute is no overtaking", p, {}});
    }
    {
        PlanRec p = LinePlan(2, 2);
        AddTrain(p, u"A"_s, {{Dep, 1, 1, 8, 0}, {Arr, 2, 1, 8, 30}});
        AddTrain(p, u"B"_s, {{Dep, 2, 2, 8, 5}, {Arr, 1, 2, 8, 20}});
        // B runs from B to A, so it is on another stretch and way.
        cases.push_back({"opposite directions", p, {}});
    }
    {
        // A ends on B/1 at 08:00 where C's run begins at 08:00.
        PlanRec p = LinePlan(3, 1);
        AddTrain(p, u"A"_s, {{Dep, 1, 1, 7, 30}, {Arr, 2, 1, 8, 0}});
        AddTrain(p, u"C"_s, {{Dep, 2, 1, 8, 0}, {Arr, 3, 1, 8, 30}});
        cases.push_back(
            {"last arrival meets a first departure",
             p,
             {u"Gleis besetzt|A|08:00:00|B|1||C"_s, u"Gleis besetzt|C|08:00:00|B|1||A"_s}});
    }
    {
        PlanRec p = LinePlan(3, 1);
        AddTrain(p, u"A"_s, {{Dep, 1, 1, 7, 30}, {Arr, 2, 1, 8, 0}});
        AddTrain(p, u"C"_s, {{Dep, 2, 1, 8, 1}, {Arr, 3, 1, 8, 30}});
        // 08:00 and 08:01 are different minutes, so there is no clash.
        cases.push_back({"a minute apart", p, {}});
    }
    {
        PlanRec p = LinePlan(3, 1);
        AddTrain(
            p, u"A"_s,
            {{Dep, 1, 1, 8, 0}, {Arr, 2, 1, 8, 30}, {StopDep, 2, 1, 8, 40}, {Arr, 3, 1, 9, 0}});
        cases.push_back({"one train", p, {}});
    }
    return cases;
}

TEST(ScanPlan, EdgeCases) {
    for (ScanCase& c : EdgeCases()) {
        // Each case gets a new store, so findings cannot carry over between cases.
        SCOPED_TRACE(c.Name);
        StoreFixture f;
        const bool found = ScanPlan(*f.Dm, c.Plan);
        EXPECT_EQ(found, !c.Expected.isEmpty());
        EXPECT_EQ(Findings(*f.Dm), c.Expected);
    }
}

TEST(ScanPlan, EmptiesTheTableOfTheLastScan) {
    StoreFixture f;
    PlanRec p = EdgeCases()[0].Plan;
    ASSERT_TRUE(ScanPlan(*f.Dm, p));
    EXPECT_EQ(Findings(*f.Dm).size(), 2);
    // Lowering TrainCount hides Y. The rescan must then find nothing and leave the table empty
    // rather than keep the last rows.
    p.TrainCount = 1;
    EXPECT_FALSE(ScanPlan(*f.Dm, p));
    EXPECT_TRUE(Findings(*f.Dm).isEmpty());
    PlanRec none = LinePlan(2, 1);
    EXPECT_FALSE(ScanPlan(*f.Dm, none));
}

// Minutes are cut, not rounded: 07:59:40 is minute 479 and 08:00:20 minute 480. 08:00:10 and
// 08:00:50 both fall in minute 480 and are reported at 08:00:00.
TEST(ScanPlan, ComparesOnTheMinuteTheDiagramDraws) {
    // Times a hair beside their minute, as arithmetic may leave them: the same minute.
    const double hair = 1e-12;
    PlanRec p = LinePlan(3, 1);
    AddTrain(p, u"A"_s, {{Dep, 1, 1, 7, 30}, {Arr, 2, 1, 8, 0}});
    AddTrain(p, u"C"_s, {{Dep, 2, 1, 8, 0}, {Arr, 3, 1, 8, 30}});
    p.Trains[1].Points[2].Time -= hair;
    p.Trains[2].Points[1].Time += hair;
    StoreFixture f;
    ASSERT_TRUE(ScanPlan(*f.Dm, p));
    EXPECT_EQ(Findings(*f.Dm), (QStringList{u"Gleis besetzt|A|08:00:00|B|1||C"_s,
                                            u"Gleis besetzt|C|08:00:00|B|1||A"_s}));
    // 40 seconds apart, drawn on 07:59 and 08:00: two minutes, no clash.
    p.Trains[1].Points[2].Time = EncodeTime(7, 59, 40);
    p.Trains[2].Points[1].Time = EncodeTime(8, 0, 20);
    EXPECT_FALSE(ScanPlan(*f.Dm, p));
    // Seconds within one drawn minute: the same minute, and its clock time.
    p.Trains[1].Points[2].Time = EncodeTime(8, 0, 10);
    p.Trains[2].Points[1].Time = EncodeTime(8, 0, 50);
    ASSERT_TRUE(ScanPlan(*f.Dm, p));
    EXPECT_EQ(Findings(*f.Dm), (QStringList{u"Gleis besetzt|A|08:00:00|B|1||C"_s,
                                            u"Gleis besetzt|C|08:00:00|B|1||A"_s}));
}

// The checks answer the opposite way from ScanPlan: by the expectations, each returns false when
// it wrote a finding and true when it wrote none. Only CheckOvertaking for train 1 at point 2
// writes, so one row is counted.
TEST(ScanPlan, EachCheckReportsWhetherItWroteARow) {
    StoreFixture f;
    PlanRec p = EdgeCases()[2].Plan; // A overtaken by B
    Cursor& t = f.Dm->tTabCheck;
    EXPECT_TRUE(CheckOvertaking(t, p, 1, 1)); // point 1 has no run before it
    EXPECT_FALSE(CheckOvertaking(t, p, 1, 2));
    EXPECT_TRUE(CheckOvertaking(t, p, 2, 2));
    EXPECT_TRUE(CheckStopOverlap(t, p, 1, 2));
    EXPECT_TRUE(CheckEndpointClash(t, p, 1, 2));
    t.Refresh();
    EXPECT_EQ(t.RecordCount(), 1);
}

// The rules read once more, plainly and on their own: every fact of the plan
// first, then each rule as a filter over those facts.
struct Fact {
    int Train;
    int Point;
    int Modus;
    int Station;
    int Track;
    // Cut to the minute by MinuteOfDay, so facts compare the way the scan's do.
    int Minute;
    int Richtung;
    // First and Last feed the endpoint rule only.
    bool First;
    bool Last;
};

// Builds facts for trains 1 to TrainCount and their points 1 to PointCount. Each fact x is then
// tested against every other train's facts under three rules, giving rows in the scan's format.
// Rows from different rules are all kept, so one pair can appear more than once.
QStringList ReferenceScan(const PlanRec& plan) {
    std::vector<Fact> facts;
    for (int b = 1; b <= plan.TrainCount; ++b) {
        const PlanZug& z = plan.Trains[b];
        for (int p = 1; p <= z.PointCount; ++p) {
            const PlanCnt& c = z.Points[p];
            facts.push_back({b, p, c.Modus, c.BhfIdx, c.GlsIdx, MinuteOfDay(c.Time), c.Richtung,
                             p == 1, p == z.PointCount});
        }
    }
    // Linear lookup that throws if a rule asks for a point the plan lacks.
    auto at = [&](int train, int point) -> const Fact& {
        for (const Fact& f : facts)
            if (f.Train == train && f.Point == point)
                return f;
        throw std::logic_error("no such point");
    };
    auto name = [&](int train) { return plan.Trains[train].Name; };
    auto station = [&](int k) { return plan.Stations[k].Name; };
    auto clock = [](int minute) { return TimeToText(MinutesToTime(minute)); };
    QStringList rows;
    for (const Fact& x : facts) {
        // Overtaking: x ends a run of its train that another train's run on
        // the same stretch and way starts later and ends sooner.
        if (x.Point >= 2) {
            // x need not be an arrival itself. It is compared with every arrival y of another
            // train on the same pair of stations and in the same direction. Start and end must
            // differ strictly, so a start in the same minute gives no row.
            const Fact& xFrom = at(x.Train, x.Point - 1);
            for (const Fact& y : facts) {
                if (y.Train == x.Train || y.Modus != ModusArrival || y.Point < 2)
                    continue;
                const Fact& yFrom = at(y.Train, y.Point - 1);
                if (y.Station == x.Station && yFrom.Station == xFrom.Station &&
                    y.Richtung == x.Richtung && xFrom.Minute < yFrom.Minute && x.Minute > y.Minute)
                    rows << u"Überholung|%1|%2|%3||%4|%5"_s.arg(name(x.Train), clock(x.Minute),
                                                                station(xFrom.Station),
                                                                station(x.Station), name(y.Train));
            }
        }
        const QString occupied = u"Gleis besetzt|%1|%2|%3|%4||%5"_s;
        const QString track = plan.Stations[x.Station].Tracks[x.Track].Designation.Text();
        // Occupied: x lies inside another train's stop on the same track.
        for (const Fact& y : facts) {
            if (y.Train == x.Train || y.Modus != ModusArrival)
                continue;
            // For a train with four points, only an arrival at point 2 qualifies: after point 3,
            // point 4 would be the last.
            if (y.Point + 1 >= plan.Trains[y.Train].PointCount)
                continue; // no departure after it that is not the last point
            const Fact& yLeave = at(y.Train, y.Point + 1);
            // Both ends are inclusive, so a point in the arrival or leaving minute counts, as in
            // the equal-minute edge case.
            if (y.Station == x.Station && y.Track == x.Track && y.Minute <= x.Minute &&
                x.Minute <= yLeave.Minute)
                rows << occupied.arg(name(x.Train), clock(x.Minute), station(x.Station), track,
                                     name(y.Train));
        }
        // Occupied: x meets another train's first or last point to the minute.
        for (const Fact& y : facts) {
            if (y.Train == x.Train || !(y.First || y.Last))
                continue;
            // Exact minute only, because first and last points have no stop span.
            if (y.Station == x.Station && y.Track == x.Track && y.Minute == x.Minute)
                rows << occupied.arg(name(x.Train), clock(x.Minute), station(x.Station), track,
                                     name(y.Train));
        }
    }
    return rows;
}

// Trains wandering on a short line in a busy hour: many meetings, stops,
// overtakings and unfinished trains.
PlanRec RandomPlan(std::mt19937& rng) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int stations = pick(2, 4);
    PlanRec plan = LinePlan(stations, 2);
    const int trains = pick(1, 7);
    for (int b = 1; b <= trains; ++b) {
        // New trains go after those LinePlan holds, counted through TrainCount.
        const int slot = ++plan.TrainCount;
        PlanZug& z = plan.Trains[slot];
        z.InUse = true;
        z.Name = u"Z%1"_s.arg(b);
        // A count of zero gives a train with no points, and an odd count ends on a stop departure.
        const int n = pick(0, 8);
        int k = pick(1, stations);
        int track = pick(1, 2);
        // 480 minutes is 08:00, so trains start between 08:00 and 08:40.
        int minute = 480 + pick(0, 40);
        for (int p = 1; p <= n; ++p) {
            PlanCnt& c = z.Points[p];
            if (p == 1) {
                c.Modus = ModusDeparture;
            } else if (p % 2 == 0) {
                // At the line's ends the step is forced inward. The step also sets the arrival's
                // direction.
                const int step = k == 1 ? 1 : k == stations ? -1 : (pick(0, 1) ? 1 : -1);
                k += step;
                track = pick(1, 2);
                minute += pick(1, 20);
                c.Modus = ModusArrival;
                c.Richtung = step > 0 ? RichtungRight : RichtungLeft;
            } else {
                // A stop departure keeps the arrival's station and track and waits 0 to 8 minutes,
                // so zero-length stops occur.
                minute += pick(0, 8);
                c.Modus = ModusStopDeparture;
                c.Richtung = z.Points[p - 1].Richtung;
            }
            c.BhfIdx = k;
            c.GlsIdx = track;
            c.Time = MinutesToTime(minute);
        }
        z.PointCount = n;
    }
    return plan;
}

TEST(ScanPlan, AgreesWithAPlainReadingOfTheRulesOnGeneratedPlans) {
    StoreFixture f;
    // A fixed seed makes every run see the same 300 plans.
    std::mt19937 rng(20261211);
    int withFindings = 0;
    int overtakings = 0;
    for (int round = 0; round < 300; ++round) {
        PlanRec plan = RandomPlan(rng);
        const bool found = ScanPlan(*f.Dm, plan);
        QStringList got = Findings(*f.Dm);
        QStringList want = ReferenceScan(plan);
        EXPECT_EQ(found, !want.isEmpty()) << "round " << round;
        withFindings += found ? 1 : 0;
        overtakings += int(want.filter(u"Überholung"_s).size());
        // Only content is compared, not order. Sorting keeps duplicates, so each finding must
        // appear as often as the reference has it.
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        ASSERT_EQ(got, want) << "round " << round;
    }
    // The generated plans must actually exercise the rules.
    EXPECT_GT(withFindings, 100);
    EXPECT_GT(overtakings, 20);
}

} // namespace
