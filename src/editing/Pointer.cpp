/*
 * Turns pointer positions on the diagram into status-panel texts, hit tests and gesture decisions,
 * working only from the rectangles the last drawing left in the plan and from EditState.
 * ReadPointer updates the hover fields and the remembered place that PointerMovedTo compares
 * against. A press goes through PointerPress and, in mode 2, SelectTrainAt and GestureOfPress.
 * PointerRelease then decides whether the release ends the gesture and which click action it
 * carries, and EndGesture clears the drag state.
 */
#include "editing/Pointer.h"

#include "diagram/DiagramView.h"
#include "model/PlanRec.h"
#include "model/TimeOfDay.h"

#include <algorithm>

namespace {

bool Inside(int x, int y, const TRect& r) {
    return r.Left <= x && x <= r.Right && r.Top <= y && y <= r.Bottom;
}

// An all-zero rectangle marks a box that is not drawn; without this test, Inside would hit it at
// (0, 0).
bool IsZero(const TRect& r) {
    return r == TRect{};
}

int Stations(const PlanRec& plan) {
    return std::clamp(plan.StationCount, 0, MaxStations);
}

int Trains(const PlanRec& plan) {
    return std::clamp(plan.TrainCount, 0, MaxTrains);
}

} // namespace

PointerReadout ReadPointer(const PlanRec& plan, const DiagramView& view, EditState& s, int x,
                           int y) {
    PointerReadout out;
    s.PointerX = x;
    s.PointerY = y;
    s.HoverTimeValid = false;
    // A zoom below 1 counts as 1, so the division below never divides by zero or flips sign.
    const int zoom = std::max(plan.Zoom, 1);
    if (y >= view.TimeTop) {
        // One minute takes zoom pixels. Example: TimeTop 40, zoom 2, y 160 and StartHour 6 give 60
        // minutes, hour 7, time 7:00.
        const int minutes = (y - view.TimeTop) / zoom;
        const int hour = plan.StartHour + minutes / 60;
        if (hour < plan.EndHour) {
            s.HoverTime = EncodeTime(hour, minutes % 60);
            s.HoverTimeValid = true;
            out.Time = QStringLiteral("  ") + TimeToText(s.HoverTime) + QStringLiteral(" Uhr");
        }
    }
    s.HoverStation = 0;
    s.HoverTrack = 0;
    // Every column is checked, so where columns overlap the last one holding the point wins; the
    // same holds for the tracks inside it.
    for (int i = 1; i <= Stations(plan); ++i) {
        const PlanBhf& b = plan.Stations[i];
        if (!Inside(x, y, b.ColumnRect))
            continue;
        s.HoverStation = i;
        out.Station = QStringLiteral("  Bahnhof: ") + b.Name;
        const int tracks = std::clamp(b.TrackCount, 0, MaxTracks);
        for (int j = 1; j <= tracks; ++j) {
            if (Inside(x, y, b.Tracks[j].TrackRect)) {
                s.HoverTrack = j;
                out.Track = QStringLiteral("  Gleis: ") + b.Tracks[j].Designation.Text();
            }
        }
    }
    if (s.HoverStation == 0)
        out.Station = QStringLiteral("  Bahnhof:");
    if (s.HoverTrack == 0)
        out.Track = QStringLiteral("  Gleis");
    return out;
}

int PointerShapeId(const EditState& s) {
    if (s.EditMode != EditInsertTrain)
        return 0;
    return s.InsertStep <= StepStopDeparture ? s.InsertStep + 1 : 0;
}

bool TrainInUse(const PlanRec& plan, int train) {
    return train >= 1 && train <= Trains(plan) && plan.Trains[train].InUse;
}

bool PointOfTrain(const PlanRec& plan, int train, int point) {
    return TrainInUse(plan, train) && point >= 1 &&
           point <= std::min(plan.Trains[train].PointCount, MaxPoints);
}

bool FindTrainAt(const PlanRec& plan, int x, int y, int& train, int& point) {
    for (int i = 1; i <= Trains(plan); ++i) {
        const PlanZug& z = plan.Trains[i];
        if (!z.InUse)
            continue;
        const int points = std::clamp(z.PointCount, 0, MaxPoints);
        for (int j = 1; j <= points; ++j) {
            const PlanCnt& p = z.Points[j];
            const bool onLabel = !IsZero(p.LabelRect) && Inside(x, y, p.LabelRect);
            const bool onMarker = !IsZero(p.MarkerRect) && Inside(x, y, p.MarkerRect);
            // The first hit in slot order, then point order, wins, even where boxes of several
            // trains overlap.
            if (onLabel || onMarker) {
                train = i;
                point = j;
                return true;
            }
        }
    }
    return false;
}

void SelectTrainAt(const PlanRec& plan, EditState& s, int x, int y,
                   const std::function<void(bool)>& highlight) {
    if (s.MoveArmed)
        return;
    s.DragMoved = false;
    // The old train is drawn unmarked while SelTrain still names it. highlight(true) below runs
    // only after SelTrain names the new one.
    if (s.SelTrain > 0)
        highlight(false);
    s.TrainMarked = false;
    int train = 0;
    int point = 0;
    if (!FindTrainAt(plan, x, y, train, point))
        return;
    s.InsertTrain = train;
    s.SelTrain = train;
    s.SelPoint = point;
    s.InsertPoints = point;
    highlight(true);
}

PressGesture GestureOfPress(const PlanRec& plan, const EditState& s, int x, int y) {
    if (!PointOfTrain(plan, s.SelTrain, s.SelPoint))
        return PressGesture::None;
    const PlanCnt& p = plan.Trains[s.SelTrain].Points[s.SelPoint];
    // Only the marker rectangle starts a point drag; a press anywhere else arms the move kind the
    // radio group picks.
    if (Inside(x, y, p.MarkerRect))
        return PressGesture::PointDrag;
    return s.MoveKind == MoveTrainKind ? PressGesture::TrainMove : PressGesture::RunMove;
}

bool PointerMovedTo(const EditState& s, int x, int y) {
    // PointerX is INT_MIN before the first read, so the first call reports a move.
    return x != s.PointerX || y != s.PointerY;
}

PressAction PointerPress(EditState& s, Qt::MouseButton button, Qt::MouseButtons held) {
    // The owning button is up already (its release went elsewhere): that
    // gesture is over.
    if (s.GestureButton != Qt::NoButton && !(held & s.GestureButton)) {
        s.GestureButton = Qt::NoButton;
        s.GestureCut = false;
    }
    // During a gesture only the first extra press cuts it, and later presses return None. Example:
    // left starts a gesture, right cuts it, and middle then does nothing.
    if (s.GestureButton != Qt::NoButton) {
        if (s.GestureCut)
            return PressAction::None;
        s.GestureCut = true;
        return PressAction::CutGesture;
    }
    if (s.EditMode != EditTrains)
        return PressAction::None;
    s.GestureButton = button;
    s.GestureCut = false;
    return PressAction::StartGesture;
}

ReleaseResult PointerRelease(const PlanRec& plan, EditState& s, Qt::MouseButton button,
                             Qt::MouseButtons held, int x, int y) {
    ReleaseResult r;
    if (s.GestureButton != Qt::NoButton) {
        // A cut gesture has no owner left, so even the first button's release falls into the
        // branch below.
        const bool owner = button == s.GestureButton && !s.GestureCut;
        if (!owner) {
            // The state resets only once every button is up, so the next press can start a new
            // gesture.
            if (held == Qt::NoButton) {
                s.GestureButton = Qt::NoButton;
                s.GestureCut = false;
            }
            return r;
        }
        s.GestureButton = Qt::NoButton;
    }
    // A release with no gesture under way, as after a press outside mode 2, also reports
    // EndsGesture.
    r.EndsGesture = true;
    const bool dragged = s.EditMode == EditTrains && s.DragMoved;
    if (button == Qt::LeftButton) {
        if (dragged)
            return r;
        if (Inside(x, y, plan.HeaderArea))
            r.Action = s.EditMode == EditInsertTrain ? ReleaseAction::InsertionNotFinished
                                                     : ReleaseAction::ToggleStation;
        else if (Inside(x, y, plan.DiagramArea) && s.EditMode == EditInsertTrain)
            r.Action = ReleaseAction::InsertPoint;
    } else if (button == Qt::RightButton) {
        if (s.EditMode == EditTrains)
            r.Action = ReleaseAction::UnmarkTrain;
        else if (s.EditMode == EditInsertTrain)
            r.Action = ReleaseAction::FinishInsertion;
    }
    return r;
}

bool EndGesture(EditState& s) {
    s.PointDragActive = false;
    s.MoveArmed = false;
    s.DragVariant = 0;
    // DragMoved is left set here; the next SelectTrainAt clears it.
    return s.EditMode == EditTrains && s.DragMoved;
}
