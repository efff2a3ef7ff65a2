/*
 * Builds test plans and drives the train-editing code the way the main window would, without a
 * window. AddTrainFrom fills the next train slot from a list of stops, and RandomPlan uses it to
 * make random lines for property tests. MovingBench keeps a plan, its view, a screen image and the
 * edit state together and hands them to the editing calls as a MovingContext. Press reads the
 * pointer, selects and starts a gesture; Move then continues it; Release or EndGesture ends it.
 * Repaint copies the selection into the view before the full redraw, so the drawing shows the
 * current highlight.
 */
#include "MovingFixture.h"

#include "diagram/DiagramRenderer.h"
#include "PlanFixtures.h"
#include "editing/Pointer.h"
#include "editing/TrainMoving.h"
#include "model/TimeOfDay.h"
#include "platform/Canvas.h"

#include <algorithm>
#include <vector>

// Slots and points are 1-based: the train takes slot TrainCount+1 and its points fill 1..count.
// Odd positions after the first become stop departures and even ones arrivals, so four places give
// departure, arrival, stop departure, arrival. A count of 0 still claims a slot, with PointCount
// 0.
int AddTrainFrom(PlanRec& plan, const Stop* places, int count) {
    const int slot = ++plan.TrainCount;
    PlanZug& z = plan.Trains[slot];
    z.InUse = true;
    z.Number = slot;
    z.Name = QStringLiteral("Zug #%1").arg(slot);
    z.Color = 0x0000FF;
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const Stop& s = places[i];
        PlanCnt& p = z.Points[++n];
        p.BhfIdx = s.Station;
        p.GlsIdx = s.Track;
        p.Time = MinutesToTime(s.Minute);
        if (n == 1) {
            p.Modus = ModusDeparture;
            p.Richtung = RichtungRight;
        } else if (n % 2 == 0) {
            p.Modus = ModusArrival;
            // An arrival heads right when its station number is higher than the one before: 1 then
            // 2 is right, 3 then 2 is left, and an equal number counts as left.
            p.Richtung = s.Station > z.Points[n - 1].BhfIdx ? RichtungRight : RichtungLeft;
        } else {
            p.Modus = ModusStopDeparture;
            p.Richtung = z.Points[n - 1].Richtung;
        }
    }
    z.PointCount = n;
    return slot;
}

int AddTrain(PlanRec& plan, std::initializer_list<Stop> places) {
    const std::vector<Stop> v(places);
    return AddTrainFrom(plan, v.data(), static_cast<int>(v.size()));
}

// Rows are counted from TimeTop, and Zoom is rows per minute, so the division rounds down. With
// StartHour 6, zoom 3 and y = TimeTop+181: 60 minutes, hour 7, minute 420. On false, minute keeps
// what the caller passed.
bool HoverMinuteAt(const PlanRec& plan, const DiagramView& view, int y, int& minute) {
    if (y < view.TimeTop)
        return false;
    const int minutes = (y - view.TimeTop) / plan.Zoom;
    const int hour = plan.StartHour + minutes / 60;
    if (hour >= plan.EndHour)
        return false;
    minute = hour * 60 + minutes % 60;
    return true;
}

// ResizePlan lays the plan out before the viewport takes PlanRect. EditTrains makes presses start
// gestures.
MovingBench::MovingBench(const PlanRec& p) : Plan(p) {
    ResizePlan(Plan);
    Screen.SetViewport(Plan.PlanRect);
    State.EditMode = EditTrains;
    Repaint();
}

void MovingBench::Repaint() {
    Screen.InvalidateAll();
    View.SelTrain = State.SelTrain;
    View.TrainMarked = State.TrainMarked;
    Screen.Validate(Plan, View, true);
}

// Rows above the axis or past the end hour leave HoverTime as it was.
void MovingBench::HoverAt(int y) {
    int minute = 0;
    if (HoverMinuteAt(Plan, View, y, minute))
        State.HoverTime = MinutesToTime(minute);
}

void MovingBench::Release() {
    EndGesture(State);
}

int Uniform(Rng& rng, int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng);
}

PlanRec RandomPlan(Rng& rng) {
    const int stations = Uniform(rng, 2, 5);
    const int start = Uniform(rng, 0, 12);
    const int end = std::min(24, start + Uniform(rng, 2, 12));
    // Keep the drawing small enough to redraw on every release.
    const int zoom = std::clamp(Uniform(rng, 1, 9), 1, std::max(1, 2400 / ((end - start) * 60)));
    PlanRec plan = PlanWithStations({}, start, end, zoom);
    plan.StationCount = stations;
    for (int k = 1; k <= stations; ++k) {
        PlanBhf& st = plan.Stations[k];
        st.InUse = true;
        st.Abbrev = QString(QChar(u'A' + k - 1));
        st.TrackCount = Uniform(rng, 1, 5);
        for (int j = 1; j <= st.TrackCount; ++j)
            st.Tracks[j].Designation = QString::number(j);
    }
    const int trains = Uniform(rng, 1, 4);
    for (int t = 0; t < trains; ++t) {
        std::vector<Stop> places;
        // The first departure falls in the first half of the hour span.
        int station = Uniform(rng, 1, stations);
        int minute = start * 60 + Uniform(rng, 0, (end - start) * 30);
        places.push_back({station, Uniform(rng, 1, plan.Stations[station].TrackCount), minute});
        const int runs = Uniform(rng, 1, 5);
        for (int r = 0; r < runs; ++r) {
            // Draw from stations-1 values and skip the current station, so the next one always
            // differs. With 4 stations at station 2: 1 stays 1, 2 becomes 3, 3 becomes 4.
            int next = Uniform(rng, 1, stations - 1);
            if (next >= station)
                ++next;
            const int arrive = minute + Uniform(rng, 0, 40);
            const int leave = arrive + Uniform(rng, 0, 15);
            if (leave > end * 60 - 1)
                break;
            const int track = Uniform(rng, 1, plan.Stations[next].TrackCount);
            places.push_back({next, track, arrive});
            // A stop departure is added only when another run follows and has 40 minutes of room.
            // Otherwise the train ends on this arrival.
            if (r + 1 < runs && leave + 40 <= end * 60 - 1)
                places.push_back({next, track, leave});
            else
                break;
            station = next;
            minute = leave;
        }
        // An odd count ends on a departure (the lone first one, or a stop departure before the
        // break above). Dropping it leaves an arrival last. A train of zero places is skipped, so
        // a plan may hold no trains.
        if (places.size() % 2 == 1)
            places.pop_back();
        if (places.size() >= 2)
            AddTrainFrom(plan, places.data(), static_cast<int>(places.size()));
    }
    return plan;
}

// PrevHoverTime is set to the press reading, so the first Move is measured from the press point
// rather than from an earlier hover.
void Press(MovingBench& b, int x, int y) {
    ReadPointer(b.Plan, b.View, b.State, x, y);
    b.State.PrevHoverTime = b.State.HoverTime;
    SelectTrainAt(b.Plan, b.State, x, y, [&](bool marked) {
        b.View.SelTrain = b.State.SelTrain;
        if (auto c = b.Screen.OpenCanvas())
            HighlightTrain(b.Plan, b.View, *c, marked);
        b.State.TrainMarked = marked;
    });
    MovingContext m = b.Context();
    // Any result other than PointDrag or TrainMove, including no gesture, falls back on the move
    // kind chosen in the radio group.
    switch (GestureOfPress(b.Plan, b.State, x, y)) {
    case PressGesture::PointDrag:
        BeginPointDrag(m, x, y);
        break;
    case PressGesture::TrainMove:
        BeginTrainMove(m, x, y);
        break;
    default:
        if (b.State.MoveKind == MoveRunKind)
            BeginRunMove(m, x, y);
        else
            BeginTrainMove(m, x, y);
    }
}

void Move(MovingBench& b, int x, int y) {
    ReadPointer(b.Plan, b.View, b.State, x, y);
    MovingContext m = b.Context();
    if (b.State.PointDragActive)
        DragPoint(m, x, y);
    else if (b.State.MoveKind == MoveRunKind)
        MoveRun(m);
    else
        MoveTrain(m);
    // Saved after the move, so the next Move sees this reading as the previous one.
    b.State.PrevHoverTime = b.State.HoverTime;
}
