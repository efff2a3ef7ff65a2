/*
 * Drives one plan, its edit state and its undo history the way the main window does. Each command
 * runs inside History.Record, so it is kept as one undo step. Undo and Redo always resize and
 * repaint the canvas afterwards, because a restored step may have changed stations. A drag is
 * framed by History.Begin after the press and History.End after the release. NewTrain closes any
 * open step before it starts a train.
 */
#include "UndoFixture.h"

#include "diagram/ColorTable.h"
#include "diagram/DiagramRenderer.h"
#include "editing/Pointer.h"
#include "editing/TrainInsert.h"
#include "editing/UndoSteps.h"

bool UndoBench::Record(const QString& name, const std::function<void()>& change) {
    return History.Record(name, Plan, State, change);
}

bool UndoBench::Undo() {
    // Redraw runs even when nothing was undone, so the canvas always matches Plan.
    const bool done = UndoPlanStep(History, Plan, State);
    Redraw();
    return done;
}

bool UndoBench::Redo() {
    const bool done = RedoPlanStep(History, Plan, State);
    Redraw();
    return done;
}

void UndoBench::Redraw() {
    ResizePlan(Plan);
    Screen.SetViewport(Plan.PlanRect);
    Repaint();
}

void UndoBench::NewTrain() {
    // Closes a step still open before the new train begins, so the new train never joins an
    // earlier step.
    History.End(Plan, InsertionOf(State));
    State.TrainMarked = false;
    QString error;
    ::NewTrain(Plan, State, clBlue, error);
}

bool UndoBench::Click(int b, int g, int minute) {
    const int x = Plan.Stations[b].Tracks[g].X;
    // Turns a minute of the day into a canvas row. With StartHour 6 and minute 390 (06:30), y is
    // 30 × Zoom below TimeTop.
    const int y = View.TimeTop + (minute - Plan.StartHour * 60) * Plan.Zoom;
    // The pointer is read outside the recorded change, so only the laid point belongs to the step.
    ReadPointer(Plan, View, State, x, y);
    bool laid = false;
    Record(UndoSteps::LayPoint(), [&] { laid = InsertClick(Plan, State, Modified, x, y); });
    if (laid)
        Repaint();
    return laid;
}

void UndoBench::EndDrawing() {
    if (State.EditMode != EditInsertTrain)
        return;
    const auto end = [this] { EndInsertion(Plan, State); };
    // A drawing with no first point is ended without a step, so undo never meets an empty entry.
    if (PointOfTrain(Plan, State.InsertTrain, 1))
        Record(UndoSteps::EndInsertion(), end);
    else
        end();
    Repaint();
}

bool UndoBench::Drag(int fromX, int fromY, int toX, int toY) {
    Press(*this, fromX, fromY);
    // Opened after the press, so the gesture kind reflects whether the press started a point drag.
    History.Begin(
        UndoSteps::Gesture(State.PointDragActive ? PressGesture::PointDrag : PressGesture::None,
                           State.MoveKind),
        Plan, InsertionOf(State));
    const int steps = 4;
    // Four moves, each a quarter of the way: from x 100 to x 140 gives 110, 120, 130 and 140.
    for (int i = 1; i <= steps; ++i)
        Move(*this, fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
    Release();
    const bool kept = History.End(Plan, InsertionOf(State));
    Repaint();
    return kept;
}

void UndoBench::Select(int train) {
    State.SelTrain = train;
    State.InsertTrain = train;
    State.SelPoint = 0;
    State.TrainMarked = true;
}
