// The plan's name, description, time axis, grid, background and cyclic flag
// on the tool tabs "Fahrplan", "Zeitachse" and "Sonstiges". The decisions
// are the diagram's; here they meet the widgets.
#include "app/MainWindow.h"

#include "diagram/PlanSettings.h"
#include "editing/UndoSteps.h"
#include "platform/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {
// Blocks the box's signals for the call, so the change handler does not run. No step is recorded
// and Modified is not set when the code, rather than the user, moves the index.
void SetIndexQuietly(QComboBox* box, int index) {
    const QSignalBlocker block(box);
    box->setCurrentIndex(index);
}
} // namespace

// Without an open plan the controls are there but change nothing: no plan
// field and no Modified flag for a plan that does not exist.
void TFMain::ConnectSettingsHandlers() {
    connect(EditBez, &QLineEdit::textChanged, this, [this] { EditBezChange(); });
    connect(EditBem, &QLineEdit::textChanged, this, [this] { EditBemChange(); });
    connect(UhrBegBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { UhrBegBoxChange(); });
    connect(UhrEndBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { UhrEndBoxChange(); });
    connect(PPMinBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { PPMinBoxChange(); });
    connect(GridChoiceBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { GridChoiceBoxChange(); });
    connect(ColBoxBack, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { ColBoxBackChange(); });
    connect(cbTaktFP, &QCheckBox::clicked, this, [this] { cbTaktFPClick(); });
}

// setText is not blocked here, so textChanged runs EditBezChange and EditBemChange. While a plan
// is open, they open text steps and may set Modified.
void TFMain::ShowPlanTexts() {
    EditBez->setText(Plan.PlanName);
    EditBem->setText(Plan.PlanDescription);
}

// The core derives every index from the plan, given the background box's current index. Each box
// is set quietly, so showing the settings is not itself a change.
void TFMain::ShowPlanSettings() {
    const PlanSettingIndexes shown = ::ShowPlanSettings(Plan, ColBoxBack->currentIndex());
    SetIndexQuietly(UhrBegBox, shown.UhrBeg);
    SetIndexQuietly(UhrEndBox, shown.UhrEnd);
    SetIndexQuietly(GridChoiceBox, shown.GridChoice);
    SetIndexQuietly(PPMinBox, shown.PPMin);
    SetIndexQuietly(ColBoxBack, shown.ColBoxBack);
    const QSignalBlocker block(cbTaktFP);
    cbTaktFP->setChecked(shown.TaktFP);
}

// The error is shown first. A BoxIndex of -1 leaves the box alone. Otherwise the box is moved
// quietly to the index the core settled on, so the correction fires no second change. Resize takes
// precedence because ResizePlan also paints the plan.
void TFMain::ApplySettingChange(QComboBox* box, const SettingChange& change) {
    if (!change.Error.isEmpty())
        ShowMessageBox(QStringLiteral("Fehler"), change.Error);
    if (change.BoxIndex >= 0 && box->currentIndex() != change.BoxIndex)
        SetIndexQuietly(box, change.BoxIndex);
    if (change.Resize)
        ResizePlan();
    else if (change.Repaint)
        PaintPlan();
}

void TFMain::EditBezChange() {
    if (!PlanOpen)
        return;
    // Consecutive keystrokes share one step while its name matches. Typing "abc" fires three
    // changes; the step is begun on the first, and the next two continue it.
    ContinueTextStep(UndoSteps::PlanName());
    ::EditBezChange(Plan, Modified, EditBez->text());
    ShowTitle(Plan.PlanName);
}

void TFMain::EditBemChange() {
    if (!PlanOpen)
        return;
    ContinueTextStep(UndoSteps::PlanDescription());
    // The core change is made inside DrawDescriptionOnScreen, which also draws the new text on the
    // screen image.
    DrawDescriptionOnScreen(EditBem->text());
}

void TFMain::UhrBegBoxChange() {
    if (!PlanOpen)
        return;
    // The change runs inside RecordStep, so the history records it as one named step and the undo
    // actions are updated afterwards.
    RecordStep(UndoSteps::StartHour(), [this] {
        ApplySettingChange(UhrBegBox, ::UhrBegBoxChange(Plan, Modified, UhrBegBox->currentIndex()));
    });
}

void TFMain::UhrEndBoxChange() {
    if (!PlanOpen)
        return;
    RecordStep(UndoSteps::EndHour(), [this] {
        ApplySettingChange(UhrEndBox, ::UhrEndBoxChange(Plan, Modified, UhrEndBox->currentIndex()));
    });
}

void TFMain::PPMinBoxChange() {
    if (!PlanOpen)
        return;
    RecordStep(UndoSteps::Zoom(), [this] {
        ApplySettingChange(PPMinBox, ::PPMinBoxChange(Plan, Modified, PPMinBox->currentIndex()));
    });
}

void TFMain::GridChoiceBoxChange() {
    if (!PlanOpen)
        return;
    RecordStep(UndoSteps::Grid(), [this] {
        ApplySettingChange(GridChoiceBox,
                           ::GridChoiceBoxChange(Plan, Modified, GridChoiceBox->currentIndex()));
    });
}

void TFMain::ColBoxBackChange() {
    if (!PlanOpen)
        return;
    RecordStep(UndoSteps::Background(), [this] {
        ApplySettingChange(ColBoxBack,
                           ::ColBoxBackChange(Plan, Modified, ColBoxBack->currentIndex()));
    });
}

// clicked arrives after the box has already toggled, so without a plan it is flipped back. With a
// plan, the core's answer sets the box quietly. shown starts as false, so the box shows unchecked
// unless the change reports true.
void TFMain::cbTaktFPClick() {
    if (!PlanOpen) {
        // No plan: the box shows what it showed before the click.
        const QSignalBlocker block(cbTaktFP);
        cbTaktFP->setChecked(!cbTaktFP->isChecked());
        return;
    }
    bool shown = false;
    RecordStep(UndoSteps::Cyclic(), [this, &shown] { shown = ::cbTaktFPClick(Plan, Modified); });
    const QSignalBlocker block(cbTaktFP);
    cbTaktFP->setChecked(shown);
}
