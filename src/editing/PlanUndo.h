#pragma once

#include "editing/EditState.h"

#include <QString>

#include <cstddef>
#include <deque>
#include <memory>

struct PlanRec;

// The train being drawn, for the history: InsertTrain in mode 1, else 0.
int InsertionOf(const EditState& s);

// Undo and redo of the open plan. The plan is a fixed-size value, so a step
// keeps a whole copy of the plan on its other side: before the step while it
// can be undone, after it while it can be redone. Undo and redo swap that
// copy with the open plan. Beside the plan a step keeps the train that was
// being drawn before and after it, so taking back a point of a running
// insertion lets the drawing go on.
//
// A step is opened before a command changes the plan and closed after it;
// it is kept only when the plan's data changed (SamePlanData) or a drawing
// began or ended. Opening a step closes the one still open: a drag gesture
// or a typing session in the name edit stays open until it ends or the next
// step begins.
class PlanUndo {
public:
    // The oldest step is dropped when a 101st is kept.
    static constexpr int MaxSteps = 100;

    // Opens a step named `name` on the plan as it is now; `insertion` is the
    // train being drawn (InsertionOf), 0 when none. A step still open is
    // closed first.
    void Begin(const QString& name, const PlanRec& plan, int insertion);
    // Closes the open step on the plan as it is now. True when it was kept.
    bool End(const PlanRec& plan, int insertion);
    bool IsOpen() const { return Open; }
    const QString& OpenName() const { return OpenStepName; }

    // One call around a change of the plan: opens a step, runs `change`,
    // closes the step. True when a step was kept.
    template <typename Change>
    bool Record(const QString& name, PlanRec& plan, const EditState& s, Change&& change) {
        Begin(name, plan, InsertionOf(s));
        change();
        return End(plan, InsertionOf(s));
    }

    bool CanUndo() const { return !Done.empty(); }
    bool CanRedo() const { return !Undone.empty(); }
    // Name of the step that Undo or Redo would take back or repeat; empty
    // when there is none.
    QString UndoName() const;
    QString RedoName() const;

    // The plan goes back to before the last step (Undo) or forward to after
    // the last step undone (Redo). `insertion` comes in as the train being
    // drawn now (it closes an open step first) and becomes the train that was
    // being drawn then. False, with nothing changed, when there is nothing
    // to undo or redo.
    bool Undo(PlanRec& plan, int& insertion);
    bool Redo(PlanRec& plan, int& insertion);

    // The plan as it is now is the stored plan (after a save, after opening).
    void MarkClean();
    // No state in the history is stored (a new plan never saved).
    void ForgetClean();
    // The plan is at the stored state: what the closing question asks about.
    bool IsClean() const;

    // Empties both directions and drops the open step; the plan as it is now
    // counts as stored.
    void Clear();

    int UndoCount() const { return static_cast<int>(Done.size()); }
    int RedoCount() const { return static_cast<int>(Undone.size()); }
    // Memory the kept steps and the open step hold.
    std::size_t HeldBytes() const;

private:
    struct Step {
        QString Name;
        // The plan on the other side of the step.
        std::unique_ptr<PlanRec> Other;
        int InsertionBefore = 0;
        int InsertionAfter = 0;
    };

    // The plan crosses the last step of `from` (backwards for Undo) and the
    // step goes over to `to`.
    bool Cross(std::deque<Step>& from, std::deque<Step>& to, PlanRec& plan, int& insertion,
               bool back);

    std::deque<Step> Done;
    std::deque<Step> Undone;
    // Number of steps in Done at the stored state; -1 when no state is.
    int Clean = 0;
    bool Open = false;
    QString OpenStepName;
    std::unique_ptr<PlanRec> OpenBefore;
    int OpenInsertion = 0;
};

// The editing state after Undo or Redo put back `plan`: a drawing that was
// going on with `insertion` goes on (mode 1, the next click lays the point
// after the last one); one without a point yet is ended and its slot freed,
// so taking back the first point of a train leaves no trace of it. Without
// a drawing the mode is 2 ("Zug editieren"). Station marks, gestures and a
// selection of a train or point that no longer exists are cleared. True
// when a drawing goes on.
bool RestoreEditState(PlanRec& plan, EditState& s, int insertion);

// A drawing begun without a point yet is ended and its slot freed, so that
// Undo and Redo act on the steps themselves (an empty drawing is no step).
// True when one was ended.
bool DropEmptyInsertion(PlanRec& plan, EditState& s);

// Undo and Redo as the editor runs them: an empty drawing ends first, then
// the plan is put back and the editing state follows (RestoreEditState).
// False when there was nothing to do.
bool UndoPlanStep(PlanUndo& history, PlanRec& plan, EditState& s);
bool RedoPlanStep(PlanUndo& history, PlanRec& plan, EditState& s);

// The menu texts: "Rückgängig: <step>" and "Wiederholen: <step>", or the
// plain verbs when there is nothing to take back or repeat.
QString UndoMenuText(const PlanUndo& history);
QString RedoMenuText(const PlanUndo& history);
