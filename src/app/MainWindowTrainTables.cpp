// The two commands of the tab "Züge" that edit the marked train through a
// dialog: "Zug wiederholen..." and "Fahrzeiten...". The dialogs collect the
// input and check it with the core; the change is one step of the history.
#include "app/MainWindow.h"

#include "editing/Pointer.h"
#include "editing/TFFahrzeiten.h"
#include "editing/TFZugTakt.h"
#include "editing/TrainCommands.h"
#include "editing/TrainRepeat.h"
#include "editing/TrainTimes.h"
#include "editing/UndoSteps.h"
#include "platform/DialogRunner.h"
#include "platform/Messages.h"

#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// The marked train a command acts on, 0 (after saying why) when none is.
int MarkedTrain(TFMain& w) {
    DropEmptySelection(w.Plan, w);
    const QString refusal = MarkedTrainRefusal(w.Plan, w);
    if (!refusal.isEmpty()) {
        ShowMessageBox(u"Fehler"_s, refusal);
        w.UpdateTrainButtons();
        return 0;
    }
    return w.SelTrain;
}

} // namespace

void TFMain::UpdateTrainButtons() {
    const bool marked = PlanOpen && TrainMarked && TrainInUse(Plan, SelTrain);
    ZugTaktBtn->setEnabled(marked);
    FahrzeitenBtn->setEnabled(marked);
}

void TFMain::ZugTaktBtnClick() {
    if (!PlanOpen)
        return;
    const int train = MarkedTrain(*this);
    if (train == 0)
        return;
    TFZugTakt dialog(Plan, train, this);
    FitFormToScreen(dialog, true);
    if (ExecDialog(dialog) != QDialog::Accepted)
        return;
    QString error;
    bool added = false;
    RecordStep(UndoSteps::RepeatTrain(),
               [&] { added = RepeatTrain(Plan, train, dialog.Input(), Modified, error); });
    if (!added) {
        ShowMessageBox(u"Fehler"_s, error);
        return;
    }
    PaintPlan();
}

void TFMain::FahrzeitenBtnClick() {
    if (!PlanOpen)
        return;
    const int train = MarkedTrain(*this);
    if (train == 0)
        return;
    TFFahrzeiten dialog(Plan, train, this);
    FitFormToScreen(dialog, true);
    if (ExecDialog(dialog) != QDialog::Accepted)
        return;
    QString error;
    bool applied = false;
    RecordStep(UndoSteps::TrainTimes(),
               [&] { applied = ApplyTimesRows(Plan, train, dialog.Rows(), Modified, error); });
    if (!applied) {
        ShowMessageBox(u"Fehler"_s, error);
        return;
    }
    PaintPlan();
}
