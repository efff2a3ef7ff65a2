/*
 * Checks that random presses and drags never leave a train in an invalid shape. Each round builds
 * a random plan on a MovingBench. It then runs gestures: a press on a marker, a name box or
 * anywhere; a series of moves; and a release inside or outside the diagram area. After every move,
 * Broken compares the plan with the plan as first laid out, and Changed counts the moves that
 * altered a time or track. That count must pass 50 at the end.
 */
#include "MovingFixture.h"
#include "PlanFixtures.h"

#include "diagram/DiagramRenderer.h"
#include "editing/Pointer.h"
#include "editing/TrainMove.h"
#include "model/TimeOfDay.h"
#include "platform/Canvas.h"
#include "platform/CanvasFunctions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// What no gesture may ever do to a train.
std::string Broken(const PlanRec& plan, const PlanRec& original) {
    // Train by train, the first rule broken is returned as text, and an empty string means none.
    // Each point must keep its station and use a track that exists there. Its time must be a whole
    // minute and no earlier than the point before. A stop departure must stay on its arrival's
    // track.
    for (int t = 1; t <= plan.TrainCount; ++t) {
        const PlanZug& z = plan.Trains[t];
        const PlanZug& o = original.Trains[t];
        if (z.PointCount != o.PointCount)
            return "point count of train " + std::to_string(t);
        for (int k = 1; k <= z.PointCount; ++k) {
            const PlanCnt& p = z.Points[k];
            const std::string where = " train " + std::to_string(t) + " point " + std::to_string(k);
            if (p.BhfIdx != o.Points[k].BhfIdx)
                return "station changed" + where;
            if (p.GlsIdx < 1 || p.GlsIdx > plan.Stations[p.BhfIdx].TrackCount)
                return "no such track" + where;
            // Rounding to a minute and back changes the time only if it held seconds.
            if (p.Time != MinutesToTime(RoundedMinute(p.Time)))
                return "not a whole minute" + where;
            if (k > 1 && RoundedMinute(p.Time) < RoundedMinute(z.Points[k - 1].Time))
                return "time goes backwards" + where;
            if (p.Modus == ModusStopDeparture && p.GlsIdx != z.Points[k - 1].GlsIdx)
                return "stop changes track" + where;
        }
    }
    return {};
}

// Only times and tracks are compared, over the trains and points of a. Broken has already checked
// that the point counts match.
bool Changed(const PlanRec& a, const PlanRec& b) {
    for (int t = 1; t <= a.TrainCount; ++t)
        for (int k = 1; k <= a.Trains[t].PointCount; ++k)
            if (a.Trains[t].Points[k].Time != b.Trains[t].Points[k].Time ||
                a.Trains[t].Points[k].GlsIdx != b.Trains[t].Points[k].GlsIdx)
                return true;
    return false;
}

} // namespace

TEST(MovingProperty, RandomGesturesKeepEveryTrainSound) {
    // A fixed seed makes every failure repeat with the same round, gesture and move numbers.
    Rng rng(20261211);
    int followed = 0;
    for (int round = 0; round < 40; ++round) {
        const PlanRec built = RandomPlan(rng);
        // With no trains, Uniform(rng, 1, 0) below would have no valid range.
        if (built.TrainCount == 0)
            continue;
        MovingBench b(built);
        // Taken after the bench's constructor laid the plan out, so marker and name boxes are
        // filled in.
        const PlanRec original = b.Plan;
        for (int g = 0; g < 25; ++g) {
            b.State.MoveKind = Uniform(rng, 0, 1) ? MoveTrainKind : MoveRunKind;
            const int t = Uniform(rng, 1, b.Plan.TrainCount);
            const PlanZug& z = b.Plan.Trains[t];
            const PlanCnt& p = z.Points[Uniform(rng, 1, z.PointCount)];
            int x, y;
            // Six picks in ten press a marker box. Three press a name box, but only for arrivals,
            // since departures have an all-zero name box. The rest, and arrivals' fallthrough,
            // press anywhere in the plan.
            const int pick = Uniform(rng, 0, 9);
            if (pick < 6) {
                x = Uniform(rng, p.MarkerRect.Left, p.MarkerRect.Right);
                y = Uniform(rng, p.MarkerRect.Top, p.MarkerRect.Bottom);
            } else if (pick < 9 && p.Modus == ModusArrival) {
                x = Uniform(rng, p.LabelRect.Left, p.LabelRect.Right);
                y = Uniform(rng, p.LabelRect.Top, p.LabelRect.Bottom);
            } else {
                x = Uniform(rng, 0, b.Plan.PlanRect.Right);
                y = Uniform(rng, 0, b.Plan.PlanRect.Bottom);
            }
            Press(b, x, y);
            const int moves = Uniform(rng, 1, 15);
            for (int i = 0; i < moves; ++i) {
                // One move in five jumps up to 400 rows or columns, enough to leave the axis.
                const int reach = Uniform(rng, 0, 4) == 0 ? 400 : 30;
                x = std::clamp(x + Uniform(rng, -reach, reach), 0, b.Plan.PlanRect.Right);
                y = std::clamp(y + Uniform(rng, -reach, reach), 0, b.Plan.PlanRect.Bottom);
                const PlanRec before = b.Plan;
                Move(b, x, y);
                const std::string fault = Broken(b.Plan, original);
                ASSERT_TRUE(fault.empty())
                    << fault << " (round " << round << ", gesture " << g << ", move " << i << ")";
                followed += Changed(b.Plan, before);
            }
            // A release outside the diagram leaves the drawing as it was.
            const bool inside = Uniform(rng, 0, 4) > 0;
            const TRect& area = b.Plan.DiagramArea;
            const ReleaseResult r =
                PointerRelease(b.Plan, b.State, Qt::LeftButton, Qt::NoButton,
                               inside ? area.Left + 1 : 0, inside ? area.Top + 1 : 0);
            // EndGesture reports a needed redraw only when something was dragged, so the repaint
            // follows real moves only.
            if (r.EndsGesture && EndGesture(b.State))
                b.Repaint();
        }
    }
    // The gestures did move things.
    EXPECT_GT(followed, 50);
}
