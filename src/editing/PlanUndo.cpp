/*
 * Keeps the plan's undo history as two stacks of steps and ties it to the editing state. Begin
 * copies the plan into a buffer. End either drops the step and keeps the buffer for reuse, or
 * moves the buffer onto Done and empties Undone. Undo and Redo pop a step, swap its copy with the
 * open plan and push it onto the other stack. UndoPlanStep and RedoPlanStep close an open step,
 * end an empty drawing, cross one step and rebuild the editing state with RestoreEditState.
 */
#include "editing/PlanUndo.h"

#include "editing/Pointer.h"
#include "editing/TrainCommands.h"
#include "editing/TrainInsert.h"
#include "model/PlanRec.h"

#include <algorithm>
#include <utility>

void PlanUndo::Begin(const QString& name, const PlanRec& plan, int insertion) {
    if (Open)
        End(plan, insertion);
    // The buffer of a step that was not kept serves the next one.
    if (OpenBefore)
        *OpenBefore = plan;
    else
        OpenBefore = std::make_unique<PlanRec>(plan);
    Open = true;
    OpenStepName = name;
    OpenInsertion = insertion;
}

bool PlanUndo::End(const PlanRec& plan, int insertion) {
    if (!Open)
        return false;
    Open = false;
    // When the plan is unchanged and the same train is being drawn, no step is kept, and
    // OpenBefore stays filled for the next Begin to overwrite.
    if (insertion == OpenInsertion && SamePlanData(*OpenBefore, plan))
        return false;
    // A new step ends every way forward; a stored state among them is gone.
    Undone.clear();
    // A Clean above the Done count means the stored state lay among the redo steps just cleared,
    // so no state counts as stored any more.
    if (Clean > UndoCount())
        Clean = -1;
    Done.push_back({OpenStepName, std::move(OpenBefore), OpenInsertion, insertion});
    if (UndoCount() > MaxSteps) {
        Done.pop_front();
        // Dropping the oldest step shifts the stored state one down. At 0 the stored state was the
        // dropped one itself, so it is lost. Example: Clean 5 becomes 4, and Clean 0 becomes -1.
        Clean = Clean > 0 ? Clean - 1 : -1;
    }
    return true;
}

QString PlanUndo::UndoName() const {
    return Done.empty() ? QString() : Done.back().Name;
}

QString PlanUndo::RedoName() const {
    return Undone.empty() ? QString() : Undone.back().Name;
}

bool PlanUndo::Undo(PlanRec& plan, int& insertion) {
    return Cross(Done, Undone, plan, insertion, true);
}

bool PlanUndo::Redo(PlanRec& plan, int& insertion) {
    return Cross(Undone, Done, plan, insertion, false);
}

bool PlanUndo::Cross(std::deque<Step>& from, std::deque<Step>& to, PlanRec& plan, int& insertion,
                     bool back) {
    if (Open)
        End(plan, insertion);
    if (from.empty())
        return false;
    Step step = std::move(from.back());
    from.pop_back();
    // After the swap the step holds the plan from the side just left, so the opposite crossing
    // swaps it back.
    std::swap(plan, *step.Other);
    insertion = back ? step.InsertionBefore : step.InsertionAfter;
    to.push_back(std::move(step));
    return true;
}

void PlanUndo::MarkClean() {
    Clean = UndoCount();
}

void PlanUndo::ForgetClean() {
    Clean = -1;
}

bool PlanUndo::IsClean() const {
    return Clean == UndoCount();
}

void PlanUndo::Clear() {
    Done.clear();
    Undone.clear();
    Open = false;
    OpenStepName.clear();
    // OpenBefore stays allocated, so HeldBytes still counts it and the next Begin copies into it.
    Clean = 0;
}

std::size_t PlanUndo::HeldBytes() const {
    const std::size_t plans = Done.size() + Undone.size() + (OpenBefore ? 1 : 0);
    return plans * sizeof(PlanRec) + (Done.size() + Undone.size()) * sizeof(Step);
}

int InsertionOf(const EditState& s) {
    return s.EditMode == EditInsertTrain ? s.InsertTrain : 0;
}

namespace {

// What the next click lays after the train's last point.
std::uint8_t StepAfter(const PlanZug& z) {
    if (z.PointCount <= 0)
        return StepDeparture;
    // Points are 1-based, so Points[PointCount] is the last one. After an arrival the next click
    // lays the stop's departure; after anything else it lays an arrival.
    return z.Points[z.PointCount].Modus == ModusArrival ? StepStopDeparture : StepArrival;
}

} // namespace

bool RestoreEditState(PlanRec& plan, EditState& s, int insertion) {
    s.PointDragActive = false;
    s.MoveArmed = false;
    s.DragMoved = false;
    s.DragVariant = 0;
    for (int i = 1; i <= std::clamp(plan.StationCount, 0, MaxStations); ++i)
        plan.Stations[i].Marked = false;
    if (TrainInUse(plan, insertion) && plan.Trains[insertion].PointCount == 0) {
        // The first point was taken back: the drawing ends without a trace.
        s.InsertTrain = insertion;
        // FinishInsertedTrain takes no slot argument, so InsertTrain is pointed at the slot first.
        // Setting insertion to 0 then sends the code on to mode 2.
        FinishInsertedTrain(plan, s);
        insertion = 0;
    }
    DropEmptySelection(plan, s);
    if (TrainInUse(plan, insertion)) {
        SetEditMode(s, EditInsertTrain);
        const PlanZug& z = plan.Trains[insertion];
        s.InsertTrain = insertion;
        s.InsertPoints = std::clamp(z.PointCount, 0, MaxPoints);
        s.InsertStep = StepAfter(z);
        // A train being drawn is never marked: the colour box recolours it.
        s.TrainMarked = false;
        return true;
    }
    SetEditMode(s, EditTrains);
    // The colour box recolours the selected train again.
    s.InsertTrain = s.SelTrain;
    return false;
}

bool DropEmptyInsertion(PlanRec& plan, EditState& s) {
    if (s.EditMode != EditInsertTrain || !TrainInUse(plan, s.InsertTrain) ||
        plan.Trains[s.InsertTrain].PointCount > 0)
        return false;
    FinishInsertedTrain(plan, s);
    SetEditMode(s, EditTrains);
    s.InsertTrain = 0;
    DropEmptySelection(plan, s);
    return true;
}

namespace {

bool StepThrough(PlanUndo& history, PlanRec& plan, EditState& s, bool back) {
    // A step still open ends on the plan as it is, before the empty drawing
    // goes: that is no part of it.
    history.End(plan, InsertionOf(s));
    DropEmptyInsertion(plan, s);
    // Read again because DropEmptyInsertion may have switched to mode 2, which makes the insertion
    // 0.
    int insertion = InsertionOf(s);
    if (!(back ? history.Undo(plan, insertion) : history.Redo(plan, insertion)))
        return false;
    RestoreEditState(plan, s, insertion);
    return true;
}

} // namespace

bool UndoPlanStep(PlanUndo& history, PlanRec& plan, EditState& s) {
    return StepThrough(history, plan, s, true);
}

bool RedoPlanStep(PlanUndo& history, PlanRec& plan, EditState& s) {
    return StepThrough(history, plan, s, false);
}

QString UndoMenuText(const PlanUndo& history) {
    const QString verb = QStringLiteral("Rückgängig");
    return history.CanUndo() ? verb + QStringLiteral(": ") + history.UndoName() : verb;
}

QString RedoMenuText(const PlanUndo& history) {
    const QString verb = QStringLiteral("Wiederholen");
    return history.CanRedo() ? verb + QStringLiteral(": ") + history.RedoName() : verb;
}
