/*
 * Drives random editing sessions against the real undo history and checks each plan after every
 * operation. Broken names the first rule a plan or edit state breaks. Timeline keeps its own list
 * of the plans the user left after each kept step, with the same step limit as PlanUndo. Session
 * extends UndoBench: each operation reports through Step whether a step was kept, and Cross moves
 * the history and the timeline together. The test compares the plan with Timeline.Now after every
 * operation, and compares the history's undo count with the timeline position.
 */
#include "PlanSupport.h"
#include "UndoFixture.h"

#include "editing/Pointer.h"
#include "editing/StationCommands.h"
#include "editing/TrainCommands.h"
#include "editing/UndoSteps.h"
#include "model/TimeOfDay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>

namespace {

// What every plan the editor leaves must be: counts in range, every train a
// sequence of runs to another station in their direction and stops on one track, the
// train being drawn a beginning of one, the selection on a train in use.
std::string Broken(const PlanRec& plan, const EditState& s) {
    if (plan.StationCount < 2 || plan.StationCount > MaxStations)
        return "station count";
    if (plan.TrainCount < 0 || plan.TrainCount > MaxTrains)
        return "train count";
    for (int i = 1; i <= plan.StationCount; ++i)
        if (plan.Stations[i].TrackCount < 1 || plan.Stations[i].TrackCount > MaxTracks)
            return "track count of station " + std::to_string(i);
    // The train still being drawn is the only one that may hold an odd or small number of points.
    const int drawn = InsertionOf(s);
    for (int t = 1; t <= plan.TrainCount; ++t) {
        const PlanZug& z = plan.Trains[t];
        const std::string train = "train " + std::to_string(t);
        if (!z.InUse)
            return train + " not in use";
        if (t != drawn && (z.PointCount < 2 || z.PointCount % 2 != 0))
            return train + " is no sequence of runs";
        for (int k = 1; k <= z.PointCount; ++k) {
            const PlanCnt& p = z.Points[k];
            const std::string where = train + " point " + std::to_string(k);
            if (p.BhfIdx < 1 || p.BhfIdx > plan.StationCount)
                return "no such station at " + where;
            if (p.GlsIdx < 1 || p.GlsIdx > plan.Stations[p.BhfIdx].TrackCount)
                return "no such track at " + where;
            // The kinds alternate along a train: points 1 to 4 are departure, arrival, stop
            // departure and arrival.
            const int modus =
                k == 1 ? ModusDeparture : (k % 2 == 0 ? ModusArrival : ModusStopDeparture);
            if (p.Modus != modus)
                return "kind of " + where;
            const PlanCnt* prev = k > 1 ? &z.Points[k - 1] : nullptr;
            // An arrival always has an even k of at least 2, so prev is set here. A run to a lower
            // station index must be marked left.
            if (p.Modus == ModusArrival &&
                (p.BhfIdx == prev->BhfIdx ||
                 p.Richtung != (prev->BhfIdx > p.BhfIdx ? RichtungLeft : RichtungRight)))
                return "run going nowhere or the wrong way at " + where;
            if (p.Modus == ModusStopDeparture &&
                (p.BhfIdx != prev->BhfIdx || p.GlsIdx != prev->GlsIdx))
                return "stop leaves its track at " + where;
        }
    }
    if (drawn != 0 && drawn != plan.TrainCount)
        return "the train drawn is not the last";
    if (s.TrainMarked && !TrainInUse(plan, s.SelTrain))
        return "an empty slot is marked";
    if (s.SelTrain < 0 || s.SelTrain > plan.TrainCount)
        return "selection beyond the trains";
    return {};
}

// The plans the history must give back: one per position, as the user left
// it after each step.
struct Timeline {
    std::deque<PlanRec> Plans;
    int Position = 0;
    void Kept(const PlanRec& plan) {
        // Cuts off the plans ahead of Position, as a new step drops the redo branch. With 5 plans
        // at Position 2, three are kept, the new plan becomes the fourth, and Position becomes 3.
        Plans.resize(static_cast<std::size_t>(Position) + 1);
        Plans.push_back(plan);
        ++Position;
        // Keeps at most MaxSteps + 1 plans, the same bound as the history. The oldest plan is
        // dropped and Position shifts down with it.
        if (Plans.size() > PlanUndo::MaxSteps + 1) {
            Plans.pop_front();
            --Position;
        }
    }
    const PlanRec& Now() const { return Plans[static_cast<std::size_t>(Position)]; }
};

struct Session : UndoBench {
    // Position 0 holds the plan as it was handed in.
    explicit Session(const PlanRec& plan) : UndoBench(plan) { Line.Plans.push_back(Plan); }

    void Step(bool kept) {
        if (kept)
            Line.Kept(Plan);
    }
    // A train of up to four clicks at random places, some of them refused;
    // the drawing is ended or left going on.
    void DrawSome(Rng& rng) {
        if (State.EditMode != EditInsertTrain) {
            // The slots are full, so no new train can be started.
            if (Plan.TrainCount >= MaxTrains)
                return;
            NewTrain();
        }
        const int clicks = Uniform(rng, 1, 4);
        for (int i = 0; i < clicks; ++i) {
            const PlanZug& z = Plan.Trains[State.InsertTrain];
            // Before any point is laid, Points[1] is read only for its station and track
            // fallbacks. The time comes from StartHour instead.
            const PlanCnt& last = z.Points[std::max(1, z.PointCount)];
            int b = Uniform(rng, 1, Plan.StationCount);
            if (z.PointCount > 0 && Uniform(rng, 0, 3) > 0) {
                // mostly a click that goes ahead: a neighbour, or the same station to stop
                b = State.InsertStep == StepArrival
                        ? std::clamp(last.BhfIdx + (Uniform(rng, 0, 1) ? 1 : -1), 1,
                                     Plan.StationCount)
                        : last.BhfIdx;
            }
            // A stop departure at the arrival station must stay on the arrival track, or Broken
            // reports that the stop leaves its track.
            const int g = State.InsertStep == StepStopDeparture && b == last.BhfIdx
                              ? last.GlsIdx
                              : Uniform(rng, 1, Plan.Stations[b].TrackCount);
            const int from = z.PointCount > 0 ? RoundedMinute(last.Time) : Plan.StartHour * 60;
            // Keeps clicks below the axis end. Together with the max on the next line, the minute
            // stays within StartHour*60 to EndHour*60 − 1. Offsets down to −2 still produce some
            // refused clicks that go back in time.
            const int minute = std::min(from + Uniform(rng, -2, 30), Plan.EndHour * 60 - 1);
            if (Click(b, g, std::max(minute, Plan.StartHour * 60)))
                Step(true);
        }
        if (Uniform(rng, 0, 2) > 0)
            EndDrawingStep();
    }
    void EndDrawingStep() {
        const int before = History.UndoCount();
        EndDrawing();
        // EndDrawing keeps a step only when the train has points, so the change in undo count
        // decides this.
        Step(History.UndoCount() != before);
    }
    void DragSome(Rng& rng) {
        EndDrawingStep();
        if (Plan.TrainCount == 0)
            return;
        State.EditMode = EditTrains;
        State.MoveKind = Uniform(rng, 0, 1) ? MoveTrainKind : MoveRunKind;
        const int t = Uniform(rng, 1, Plan.TrainCount);
        const PlanZug& z = Plan.Trains[t];
        const int k = Uniform(rng, 1, z.PointCount);
        // Only arrival points are picked by their label rectangle. Every other kind is picked by
        // its marker.
        const TRect& r = Uniform(rng, 0, 1) && z.Points[k].Modus == ModusArrival
                             ? z.Points[k].LabelRect
                             : z.Points[k].MarkerRect;
        const int x = r.Left + 2;
        const int y = r.Top + 2;
        // This press and release only select the train, and no step is recorded. The Drag that
        // follows opens its own step.
        Press(*this, x, y); // selects
        Release();
        Step(Drag(x, y, x + Uniform(rng, -20, 20), y + Uniform(rng, -15, 15)));
    }
    void DeleteSome(Rng& rng) {
        // An open drawing is ended first, so the train being drawn never gets deleted or dragged.
        EndDrawingStep();
        if (Plan.TrainCount == 0)
            return;
        Select(Uniform(rng, 1, Plan.TrainCount));
        QString error;
        Step(Record(UndoSteps::DeleteTrain(),
                    [&] { DeleteSelectedTrain(Plan, State, Modified, error); }));
    }
    void StationSome(Rng& rng) {
        EndDrawingStep();
        if (Uniform(rng, 0, 1) && Plan.StationCount < MaxStations) {
            const StationChoice c{QStringLiteral("Neu"),
                                  QStringLiteral("N"),
                                  Uniform(rng, 1, 4),
                                  {QStringLiteral("1"), QStringLiteral("2")}};
            Step(Record(UndoSteps::InsertStation(), [&] { AppendStation(Plan, c); }));
        } else if (Plan.StationCount > 2) {
            const int k = Uniform(rng, 1, Plan.StationCount);
            Step(Record(UndoSteps::RemoveStation(), [&] { RemoveStation(Plan, k); }));
        }
        // Station changes move every track's x, so the coordinates used for later clicks and drags
        // need a fresh layout.
        Redraw();
    }
    // Undo (back) or Redo: the history's place moves with the timeline's.
    void Cross(bool back) {
        const bool had = back ? History.CanUndo() : History.CanRedo();
        // Undo or Redo must report success exactly when CanUndo or CanRedo said a step existed.
        // The timeline moves only in that case.
        ASSERT_EQ(back ? Undo() : Redo(), had);
        if (had)
            Line.Position += back ? -1 : 1;
    }

    Timeline Line;
};

} // namespace

// Random sequences of drawing, dragging, deleting, station commands, undos
// and redos: the plan stays sound, every undo and redo gives the plan of its
// place in the history, and undoing everything gives back the start.
TEST(PlanUndoProperty, RandomEditingUndoAndRedo) {
    // A fixed seed makes every failure reproducible with the round and op printed.
    Rng rng(20261213);
    int undone = 0;
    for (int round = 0; round < 16; ++round) {
        Session e(RandomPlan(rng));
        e.Redraw();
        const PlanRec start = e.Plan;
        for (int op = 0; op < 30; ++op) {
            switch (Uniform(rng, 0, 7)) {
            case 0:
            case 1:
                e.DrawSome(rng);
                break;
            case 2:
                e.DragSome(rng);
                break;
            case 3:
                e.DeleteSome(rng);
                break;
            case 4:
                e.StationSome(rng);
                break;
            case 5:
            case 6:
                for (int n = Uniform(rng, 1, 4); n > 0; --n)
                    e.Cross(true);
                // Counts the undo operations that left something to redo. The final check requires
                // more than 15 of them, so redo paths get real coverage.
                undone += e.History.RedoCount() > 0;
                break;
            default:
                for (int n = Uniform(rng, 1, 3); n > 0; --n)
                    e.Cross(false);
            }
            const std::string where =
                " (round " + std::to_string(round) + ", op " + std::to_string(op) + ")";
            const std::string fault = Broken(e.Plan, e.State);
            ASSERT_TRUE(fault.empty()) << fault << where;
            // Only a drawing begun without a point is no step of the history.
            const bool justBegun = e.State.EditMode == EditInsertTrain &&
                                   e.Plan.Trains[e.State.InsertTrain].PointCount == 0;
            // Starting a train records no step, so an empty drawing has no plan of its own in the
            // timeline.
            if (!justBegun) {
                ASSERT_TRUE(SamePlanData(e.Plan, e.Line.Now())) << where;
            }
            ASSERT_EQ(e.History.UndoCount(), e.Line.Position) << where;
        }
        while (e.History.CanUndo())
            e.Cross(true);
        ASSERT_EQ(e.Line.Position, 0);
        // Once MaxSteps + 1 plans are held, the oldest may have been dropped, and the start can no
        // longer be reached by undoing.
        if (e.Line.Plans.size() <= PlanUndo::MaxSteps) {
            ExpectSamePlan(e.Plan, start);
            ASSERT_TRUE(SamePlanData(e.Plan, start)) << "round " << round;
        }
        while (e.History.CanRedo())
            e.Cross(false);
        // Redoing everything must lead back to the newest plan of the timeline.
        ASSERT_TRUE(SamePlanData(e.Plan, e.Line.Plans.back())) << "round " << round;
    }
    EXPECT_GT(undone, 15);
}
