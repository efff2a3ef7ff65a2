#pragma once

#include "editing/EditState.h"

#include <QString>

#include <functional>

struct DiagramView;
struct PlanRec;

// Texts of the three status panels for the point under the pointer.
struct PointerReadout {
    QString Station; // "  Bahnhof: …" or "  Bahnhof:"
    QString Track;   // "  Gleis: …" or "  Gleis"
    QString Time;    // "  hh:mm:ss Uhr" or empty
};

// Read-out of the pointer at (x, y), wherever an event finds it (a move, a
// press, a release): sets HoverTime (only when the time is valid),
// HoverTimeValid, HoverStation and HoverTrack from the rectangles and time
// axis of the last drawing, remembers the place, and returns the panel texts.
PointerReadout ReadPointer(const PlanRec& plan, const DiagramView& view, EditState& s, int x,
                           int y);

// Pointer shape id for the state: 1, 2, 3 for the insertion steps in mode 1,
// 0 (the default pointer) otherwise.
int PointerShapeId(const EditState& s);

// A train point whose name box or marker box holds (x, y): the first train
// in use in slot order, then point order. An all-zero name box (departures,
// cleared trains) is never hit. False when nothing is hit.
bool FindTrainAt(const PlanRec& plan, int x, int y, int& train, int& point);

// Selection by a press. highlight(marked) draws train SelTrain in that look
// and sets TrainMarked. Nothing happens while a move is armed; a miss leaves
// SelTrain and SelPoint as they are, unmarked.
void SelectTrainAt(const PlanRec& plan, EditState& s, int x, int y,
                   const std::function<void(bool)>& highlight);

// The slot names a train in use, and point a point it has.
bool TrainInUse(const PlanRec& plan, int train);
bool PointOfTrain(const PlanRec& plan, int train, int point);

// What a press does (only in mode 2, after the selection): drag the pressed
// point when the press lies on the selected point's marker, else arm a run
// or train move (which arm only on the selected point's name box).
enum class PressGesture { None, PointDrag, RunMove, TrainMove };
PressGesture GestureOfPress(const PlanRec& plan, const EditState& s, int x, int y);

// Whether (x, y) is another place than the one the pointer was last read at:
// no move came before, or the canvas moved under a still pointer (a scroll).
bool PointerMovedTo(const EditState& s, int x, int y);

// The gestures of the paint box. A press in mode 2 starts one, owned by the
// pressed button; it follows the pointer until that button comes up. Any
// end of a gesture (EndGesture) takes its preview away.

// What a press does. `held` are the buttons down after the press.
enum class PressAction {
    None,         // outside mode 2, or the tail of a gesture cut short
    StartGesture, // mode 2: select the train under the pointer and start a gesture
    CutGesture,   // another button came down during a gesture: it ends here
};
PressAction PointerPress(EditState& s, Qt::MouseButton button, Qt::MouseButtons held);

// What a release does besides ending the gesture.
enum class ReleaseAction {
    None,
    InsertionNotFinished, // left, header strip while inserting
    ToggleStation,        // left, header strip otherwise
    InsertPoint,          // left, diagram in mode 1
    UnmarkTrain,          // right, mode 2
    FinishInsertion,      // right, mode 1
};
struct ReleaseResult {
    // The release ends the gesture: false only for the releases that follow
    // a gesture cut short by another button.
    bool EndsGesture = false;
    ReleaseAction Action = ReleaseAction::None;
};
// `held` are the buttons still down after the release. A left release that
// ends a drag is no click: the diagram is drawn anew wherever the button
// comes up (the header strip, beyond the paint box), and nothing else.
ReleaseResult PointerRelease(const PlanRec& plan, EditState& s, Qt::MouseButton button,
                             Qt::MouseButtons held, int x, int y);

// Ends the gesture: no drag and no move armed. True when it dragged
// something, so its preview is on the screen and the diagram must be drawn
// anew from the plan.
bool EndGesture(EditState& s);
