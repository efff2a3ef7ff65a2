/*
 * Lays a new train point by point with the mouse. NewTrain claims the next slot and sets the step
 * to departure. Each InsertClick first runs CheckInsertClick on the hovered station, track and
 * time, then stores the next 1-based point and advances the step cycle: departure, arrival, stop
 * departure, arrival and so on. DrawInsertedPoint draws just that point with its run or stop line.
 * EndInsertion calls FinishInsertedTrain, which trims the points so they end on an arrival and
 * frees the slot if no run remains.
 */
#include "editing/TrainInsert.h"

#include "diagram/DiagramGeometry.h"
#include "editing/Pointer.h"
#include "model/PlanRec.h"
#include "model/TimeOfDay.h"
#include "platform/Canvas.h"
#include "platform/CanvasFunctions.h"
#include "diagram/DiagramRenderer.h"

#include <algorithm>
#include <cstdlib>

QString TooManyTrainsText() {
    return QStringLiteral("Die max. Anzahl der Züge (%1) ist erreicht !").arg(MaxTrains);
}

QString TooManyPointsText() {
    return QStringLiteral("Die max. Anzahl der Zugpunkte (%1) ist erreicht !").arg(MaxPoints);
}

bool NewTrain(PlanRec& plan, EditState& s, TColor color, QString& error) {
    if (plan.TrainCount >= MaxTrains) {
        error = TooManyTrainsText();
        return false;
    }
    SetEditMode(s, EditInsertTrain);
    s.InsertStep = StepDeparture;
    // A negative count is treated as zero, so the first train takes slot 1; the new train's Number
    // equals its slot index.
    plan.TrainCount = std::max(plan.TrainCount, 0) + 1;
    s.InsertTrain = plan.TrainCount;
    s.InsertPoints = 0;
    PlanZug& z = plan.Trains[plan.TrainCount];
    z = PlanZug{};
    z.Number = plan.TrainCount;
    z.Name = QStringLiteral("Zug #%1").arg(plan.TrainCount);
    z.Color = color;
    z.PointCount = 0;
    z.InUse = true;
    return true;
}

namespace {

// Always returns true, so a check can return it to mean refused.
bool Refuse(EditState& s, const char* text) {
    s.InsertError = QString::fromUtf8(text);
    return true;
}

// The train's point array is full.
bool FullTrain(EditState& s) {
    // Points are 1-based, so InsertPoints equal to MaxPoints means the array is full.
    if (s.InsertPoints < MaxPoints)
        return false;
    s.InsertError = TooManyPointsText();
    return true;
}

} // namespace

bool CheckInsertClick(const PlanRec& plan, EditState& s) {
    // The checks run in a fixed order, and the first failure sets the message: station, track,
    // time, train, then the step rules.
    if (s.HoverStation == 0)
        return Refuse(s, "Kein Bahnhof ausgewählt !");
    if (s.HoverTrack == 0)
        return Refuse(s, "Kein Gleis ausgewählt !");
    if (!s.HoverTimeValid)
        return Refuse(s, "Keine gültige Uhrzeit ausgewählt !");
    if (!TrainInUse(plan, s.InsertTrain)) {
        s.InsertError = QStringLiteral("Kein Zug zum Einfügen angelegt !");
        return true;
    }
    // Steps 1 and 2 follow a laid point; without one the click starts anew.
    if (s.InsertStep == StepDeparture || !PointOfTrain(plan, s.InsertTrain, s.InsertPoints))
        return FullTrain(s);
    const PlanCnt& last = plan.Trains[s.InsertTrain].Points[s.InsertPoints];
    const int lastMinute = MinuteOfDay(last.Time);
    const int hoverMinute = MinuteOfDay(s.HoverTime);
    // An arrival must not come before the last point, must be at another station and at most one
    // station index away; from station 3, only 2 or 4 are accepted.
    if (s.InsertStep == StepArrival) {
        if (lastMinute > hoverMinute)
            return Refuse(s, "Ankunftszeit liegt vor der Abfahrtszeit !");
        if (last.BhfIdx == s.HoverStation)
            return Refuse(s, "Zug kann nicht am gleichen Bahnhof ankommen !");
        if (std::abs(last.BhfIdx - s.HoverStation) > 1)
            return Refuse(s, "Zielbahnhof übersprungen !");
    } else if (s.InsertStep == StepStopDeparture) {
        if (last.BhfIdx != s.HoverStation)
            return Refuse(s, "Erst die Abfahtzeit festlegen !");
        if (last.GlsIdx != s.HoverTrack)
            return Refuse(s, "Zug kann nur vom gleichen Gleis abfahren !");
        if (lastMinute > hoverMinute)
            return Refuse(s, "Ankunftszeit liegt vor der Abfahrtszeit !");
    }
    return FullTrain(s);
}

bool InsertClick(PlanRec& plan, EditState& s, bool& modified, int x, int y) {
    (void)x;
    // The plan counts as modified even when the click is refused.
    modified = true;
    if (CheckInsertClick(plan, s))
        return false;
    PlanZug& z = plan.Trains[s.InsertTrain];
    const int n = s.InsertPoints + 1;
    s.InsertPoints = n;
    z.PointCount = n;
    // The point is reset first, so no field from an earlier train in this slot remains.
    PlanCnt& p = z.Points[n];
    p = PlanCnt{};
    p.BhfIdx = s.HoverStation;
    p.GlsIdx = s.HoverTrack;
    p.Time = s.HoverTime;
    // The marker is centred on the track's x and the release row y. Right and bottom lie one past,
    // giving a box 2 * MarkerHalf + 1 wide and high.
    const int trackX = plan.Stations[s.HoverStation].Tracks[s.HoverTrack].X;
    p.MarkerRect = {trackX - MarkerHalf, y - MarkerHalf, trackX + MarkerHalf + 1,
                    y + MarkerHalf + 1};
    // An arrival or stop departure needs a previous point, so a first point becomes a departure
    // whatever the step says.
    const bool follows = n >= 2;
    if (s.InsertStep == StepArrival && follows) {
        const PlanCnt& from = z.Points[n - 1];
        p.Modus = ModusArrival;
        // Moving to a lower or equal station index runs left.
        p.Richtung = from.BhfIdx >= p.BhfIdx ? RichtungLeft : RichtungRight;
        const TRect& dep = from.MarkerRect;
        const TRect& header = plan.Stations[from.BhfIdx].HeaderRect;
        // The name box sits halfway between the departure marker's bottom and the arrival marker's
        // top, beside the departure station's header: right of it when running right, left of it
        // when running left.
        const int mid = dep.Bottom + (p.MarkerRect.Top - dep.Bottom) / 2;
        const int left = p.Richtung == RichtungRight ? header.Right + LabelGap
                                                     : header.Left - LabelGap - LabelWidth;
        p.LabelRect = {left, mid - 7, left + LabelWidth, mid - 7 + LabelHeight};
        s.InsertStep = StepStopDeparture;
    } else if (s.InsertStep == StepStopDeparture && follows) {
        p.Modus = ModusStopDeparture;
        // A departure after a stop keeps the direction of the arrival before it.
        p.Richtung = z.Points[n - 1].Richtung;
        s.InsertStep = StepArrival;
    } else {
        p.Modus = ModusDeparture;
        p.Richtung = RichtungRight;
        s.InsertStep = StepArrival;
    }
    return true;
}

void DrawInsertedPoint(const PlanRec& plan, int train, int point, Canvas& c) {
    if (!PointOfTrain(plan, train, point))
        return;
    const PlanZug& z = plan.Trains[train];
    const PlanCnt& p = z.Points[point];
    const TColor colour = z.Color;
    // The run is drawn as two lines: from the departure marker's side to the middle of the name
    // box, then from the box's other side to the arrival marker, with the sides chosen by
    // direction.
    if (p.Modus == ModusArrival && point >= 2) {
        const TRect& dep = z.Points[point - 1].MarkerRect;
        const TRect& arr = p.MarkerRect;
        const TRect& box = p.LabelRect;
        const int boxMid = box.Top + 7;
        if (p.Richtung == RichtungRight) {
            LineColor(colour, c, dep.Right, dep.Top + MarkerHalf, box.Left, boxMid);
            LineColor(colour, c, box.Right, boxMid, arr.Left, arr.Top + MarkerHalf);
        } else {
            LineColor(colour, c, dep.Left, dep.Top + MarkerHalf, box.Right, boxMid);
            LineColor(colour, c, box.Left, boxMid, arr.Right, arr.Top + MarkerHalf);
        }
        FrameRectColor(colour, box, c);
        DrawArrow(box, p.Richtung, c, colour);
        const int centre = p.Richtung == RichtungRight ? box.Left + 43 : box.Left + 37;
        TextAt(colour, plan.BackColor, c, AlignCentreAt, z.Name, {centre, box.Top + 1});
    } else if (p.Modus == ModusStopDeparture && point >= 2) {
        // A stop is drawn as a vertical line through the marker centres, from the arrival's bottom
        // to this marker's top.
        const TRect& prev = z.Points[point - 1].MarkerRect;
        LineColor(colour, c, prev.Left + MarkerHalf, prev.Bottom, p.MarkerRect.Left + MarkerHalf,
                  p.MarkerRect.Top);
    }
    // The marker is filled last so it covers the line ends.
    FillRectColor(colour, p.MarkerRect, c);
}

void FinishInsertedTrain(PlanRec& plan, EditState& s) {
    if (!TrainInUse(plan, s.InsertTrain))
        return;
    PlanZug& z = plan.Trains[s.InsertTrain];
    z.PointCount = std::clamp(z.PointCount, 0, MaxPoints);
    // Example: departure, arrival, stop departure keeps the first two points, while a lone
    // departure is dropped entirely.
    while (z.PointCount > 0 && z.Points[z.PointCount].Modus != ModusArrival) {
        z.Points[z.PointCount] = PlanCnt{};
        --z.PointCount;
    }
    // One arrival alone is no run: a train needs its first departure.
    if (z.PointCount >= 2)
        return;
    z = PlanZug{};
    // The slot is free again at once, so an abandoned train never counts
    // against the plan's 50 trains; the next new train takes it.
    if (s.InsertTrain == plan.TrainCount)
        --plan.TrainCount;
}

bool EndInsertion(PlanRec& plan, EditState& s) {
    SetEditMode(s, EditTrains);
    // Finishing acts on the last slot, the one NewTrain claimed. If that slot is freed, TrainCount
    // drops and SelTrain no longer names a train in use.
    s.InsertTrain = plan.TrainCount;
    s.SelTrain = plan.TrainCount;
    FinishInsertedTrain(plan, s);
    if (TrainInUse(plan, s.SelTrain)) {
        s.SelPoint = 0;
        return true;
    }
    // Nothing is left to select: no command may act on the empty slot.
    s.TrainMarked = false;
    s.SelTrain = 0;
    s.SelPoint = 0;
    s.InsertTrain = 0;
    return false;
}
