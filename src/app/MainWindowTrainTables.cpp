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

// Asks with a Dialog about the marked train and, on OK, runs
// change(dialog, train, error) as the step `step`, drawing the plan anew.
template <typename Dialog, typename Change>
void EditMarkedTrain(TFMain& w, const QString& step, Change change) {
    if (!PlanOpen)
        return;
    const int train = MarkedTrain(w);
    if (train == 0)
        return;
    Dialog dialog(w.Plan, train, &w);
    FitFormToScreen(dialog, true);
    if (ExecDialog(dialog) != QDialog::Accepted)
        return;
    QString error;
    bool done = false;
    w.RecordStep(step, [&] { done = change(dialog, train, error); });
    if (!done) {
        ShowMessageBox(u"Fehler"_s, error);
        return;
    }
    w.PaintPlan();
}

} // namespace

void TFMain::UpdateTrainButtons() {
    const bool marked = PlanOpen && TrainMarked && TrainInUse(Plan, SelTrain);
    ZugTaktBtn->setEnabled(marked);
    FahrzeitenBtn->setEnabled(marked);
}

void TFMain::ZugTaktBtnClick() {
    EditMarkedTrain<TFZugTakt>(*this, UndoSteps::RepeatTrain(),
                               [this](TFZugTakt& d, int train, QString& error) {
                                   return RepeatTrain(Plan, train, d.Input(), Modified, error);
                               });
}

void TFMain::FahrzeitenBtnClick() {
    EditMarkedTrain<TFFahrzeiten>(*this, UndoSteps::TrainTimes(),
                                  [this](TFFahrzeiten& d, int train, QString& error) {
                                      return ApplyTimesRows(Plan, train, d.Rows(), Modified, error);
                                  });
}
