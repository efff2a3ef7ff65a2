#pragma once

#include "MovingFixture.h"

#include "editing/PlanUndo.h"

#include <QString>

#include <functional>

// A drawn plan with its editing state and history, worked as the main window
// works them: each command recorded as one step, the canvas drawn anew after
// Undo and Redo.
struct UndoBench : MovingBench {
    explicit UndoBench(const PlanRec& plan) : MovingBench(plan) {}

    // The command as one step; true when a step was kept.
    bool Record(const QString& name, const std::function<void()>& change);
    bool Undo();
    bool Redo();
    // Sized and drawn anew, as after a command that changes stations.
    void Redraw();

    // The new-train button (not a step of its own).
    void NewTrain();
    // A left release on track g of station b at `minute` of the day while a
    // train is drawn: one step when the point is laid.
    bool Click(int b, int g, int minute);
    // The right release that ends the drawing, one step when it laid points.
    void EndDrawing();
    // A press at `from`, pointer moves down to `to`, the release: one step
    // when it moved something.
    bool Drag(int fromX, int fromY, int toX, int toY);
    // The train is selected and drawn marked, as a press on it leaves it.
    void Select(int train);

    PlanUndo History;
};
