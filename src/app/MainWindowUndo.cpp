// "Rückgängig" and "Wiederholen" of the menu "Bearbeiten". The history is
// the core's; here it meets the menu, the controls and the canvas.
#include "app/MainWindow.h"

#include "app/PlanImage.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolButton>

void TFMain::ConnectUndo() {
    connect(Undo1, &QAction::triggered, this, [this] { Undo1Click(); });
    connect(Redo1, &QAction::triggered, this, [this] { Redo1Click(); });
    // A typing session ends when its edit loses the focus or takes Return.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget*) {
        if (old == EditBez || old == EditBem)
            EndStep();
    });
    for (QLineEdit* edit : {EditBez, EditBem})
        connect(edit, &QLineEdit::editingFinished, this, [this] { EndStep(); });
    // The menu names the typing session going on as a step of its own.
    connect(dxBarSubItem2, &QMenu::aboutToShow, this, [this] {
        if (!GestureUnderWay())
            EndStep();
    });
    UpdateUndoActions();
}

bool TFMain::RecordStep(const QString& name, const std::function<void()>& change) {
    const bool kept = History.Record(name, Plan, *this, change);
    UpdateUndoActions();
    return kept;
}

void TFMain::BeginStep(const QString& name) {
    History.Begin(name, Plan, InsertionOf(*this));
    UpdateUndoActions();
}

void TFMain::EndStep() {
    if (History.IsOpen() && History.End(Plan, InsertionOf(*this)))
        UpdateUndoActions();
}

void TFMain::ContinueTextStep(const QString& name) {
    if (!History.IsOpen() || History.OpenName() != name)
        BeginStep(name);
}

void TFMain::UpdateUndoActions() {
    Undo1->setText(UndoMenuText(History));
    Undo1->setEnabled(PlanOpen && History.CanUndo());
    Redo1->setText(RedoMenuText(History));
    Redo1->setEnabled(PlanOpen && History.CanRedo());
}

void TFMain::SyncCleanPoint() {
    EndStep();
    if (DocState != DocStored)
        History.ForgetClean();
    else if (!Modified)
        History.MarkClean();
    UpdateUndoActions();
}

bool TFMain::GestureUnderWay() const {
    return PointDragActive || MoveArmed;
}

void TFMain::Undo1Click() {
    StepThroughHistory(true);
}

void TFMain::Redo1Click() {
    StepThroughHistory(false);
}

void TFMain::StepThroughHistory(bool back) {
    // Nothing happens under a dialog or while the mouse moves a train.
    if (!PlanOpen || GestureUnderWay() || QApplication::activeModalWidget())
        return;
    EndStep();
    if (back ? !History.CanUndo() : !History.CanRedo())
        return;
    if (back)
        UndoPlanStep(History, Plan, *this);
    else
        RedoPlanStep(History, Plan, *this);
    ShowRestoredPlan();
}

void TFMain::ShowRestoredPlan() {
    SetEditMode(EditMode);
    NewTrainBtn->setEnabled(EditMode != EditInsertTrain);
    Modified = !History.IsClean();
    ShowPlanSettings();
    {
        // The edits show the plan's texts; that is no typing of the user.
        const QSignalBlocker bez(EditBez);
        const QSignalBlocker bem(EditBem);
        EditBez->setText(Plan.PlanName);
        EditBem->setText(Plan.PlanDescription);
    }
    // Stations may have come or gone: the canvas is sized anew, and drawn
    // at once so the hit rectangles belong to the plan put back.
    ResizePlan();
    Screen.SetViewport(VisiblePlanRect());
    Screen.Validate(Plan, CurrentView(), PlanOpen);
    UpdateUndoActions();
}
