// The menu "Datei": new, open, save, save as and delete. The steps are the
// store's plan commands; here they meet the window and its dialogs.
#include "app/MainWindow.h"

#include "app/DataModule.h"
#include "diagram/ColorTable.h"
#include "exchange/GtfsCommand.h"
#include "exchange/TFGtfsImport.h"
#include "platform/DialogRunner.h"
#include "platform/Messages.h"
#include "store/PlanCommands.h"
#include "store/TFNewPlan.h"
#include "store/TFPrjAssi.h"
#include "store/StoreQuestionsDialogs.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Adapts the main window to the store's plan commands, which reach the window's plan, its state
// flags, its dialogs and its controls only through these overrides. It holds references, so each
// click handler builds it on the stack for a single command, and it must not outlive the window or
// the tables.
class MainWindowHost final : public PlanCommandHost {
public:
    MainWindowHost(TFMain& window, Tdm& tables) : W(window), Dm(tables) {}

    // These return references to the window's own fields, so a command that writes them changes
    // the window directly.
    PlanRec& Plan() override { return W.Plan; }
    std::uint8_t& DocState() override { return W.DocState; }
    bool& Modified() override { return W.Modified; }
    std::uint8_t EditMode() const override { return W.EditMode; }

    bool Ask(const QString& question) override { return AskYesNo(question); }
    void Notice(const QString& title, const QString& text) override { ShowMessageBox(title, text); }

    // Returns false when the assistant is not accepted, and leaves options as they were; only on
    // OK are the assistant's options copied out.
    bool RunAssistant(NewPlanOptions& options) override {
        TFPrjAssi assi(Dm, &W);
        if (ExecDialog(assi) != QDialog::Accepted)
            return false;
        options = assi.Options();
        return true;
    }
    // Only acceptance is reported; the chooser itself passes nothing back.
    bool RunChooser(const QString& caption) override {
        TFNewPlan chooser(Dm, &W);
        FitFormToScreen(chooser, true);
        chooser.setWindowTitle(caption);
        return ExecDialog(chooser) == QDialog::Accepted;
    }
    // Each question builds a new dialog object on the window, so no state is kept between calls.
    bool RunSaveAs(QString& name, QString& description) override {
        return DialogStoreQuestions(&W).RunSaveAs(name, description);
    }
    int AskConflict(const QString& question) override {
        return DialogStoreQuestions(&W).AskConflict(question);
    }

    void ClearPlanView() override { W.ClearPlanView(); }
    void SetEditMode(std::uint8_t mode) override { W.SetEditMode(mode); }
    void EnableNewTrain() override { W.NewTrainBtn->setEnabled(true); }
    void FinishInsertion() override { W.EndRunningInsertion(); }
    // The insert, the selected train and the selected point are set to 0 together.
    void ClearTrainSelection() override {
        W.InsertTrain = 0;
        W.SelTrain = 0;
        W.SelPoint = 0;
    }
    // The texts and settings are filled while the global PlanOpen is still false. EditBezChange
    // and EditBemChange return at once without a plan, so filling the edits records no step and
    // does not set Modified. ResizePlan comes last: it sizes the paint box and draws the plan
    // under its new title.
    void ShowOpenedPlan() override {
        W.EnablePlanCommands(true);
        W.ShowPlanTexts();
        W.ShowPlanSettings();
        W.ColBox->setCurrentIndex(
            SelectColorItem(W.ColBox->currentIndex(), clBlue, TrainColorItems));
        PlanOpen = true;
        W.ShowTitle(W.Plan.PlanName);
        W.ResizePlan();
    }
    void ShowPlanTexts() override { W.ShowPlanTexts(); }
    void ShowToolPages() override {
        W.PageControl1->setEnabled(true);
        W.PageControl1->setCurrentWidget(W.tsFahrplan);
    }

private:
    TFMain& W;
    Tdm& Dm;
};

// The commands need the tables; without them they say so and do nothing.
Tdm* Tables() {
    if (!dm)
        ShowMessageBox(QStringLiteral("Fehler"),
                       QStringLiteral("Die Tabellen sind nicht geöffnet."));
    return dm;
}

} // namespace

void TFMain::ConnectPlanCommands() {
    connect(New1, &QAction::triggered, this, [this] { NewBtnClick(); });
    connect(Open1, &QAction::triggered, this, [this] { OpenBtnClick(); });
    connect(Save1, &QAction::triggered, this, [this] { SaveBtnClick(); });
    connect(SaveAs1, &QAction::triggered, this, [this] { SaveAs1Click(); });
    connect(Delete1, &QAction::triggered, this, [this] { Delete1Click(); });
    connect(GtfsImport1, &QAction::triggered, this, [this] { GtfsImport1Click(); });
    for (QAction* a : {New1, Open1, Save1, SaveAs1, Delete1, GtfsImport1})
        a->setStatusTip(a->text());
}

// Each file command runs in the same order. EndStep closes any open typing step first, so the
// command is not folded into it. SyncCleanPoint afterwards aligns the history with the result. For
// example, after a save DocState is DocStored and Modified is false, so the history marks this
// point clean, and undoing back to it later clears Modified.
void TFMain::NewBtnClick() {
    if (Tdm* tables = Tables()) {
        MainWindowHost host(*this, *tables);
        EndStep();
        NewPlanCommand(*tables, host);
        SyncCleanPoint();
    }
}

void TFMain::OpenBtnClick() {
    if (Tdm* tables = Tables()) {
        MainWindowHost host(*this, *tables);
        EndStep();
        OpenPlanCommand(*tables, host);
        SyncCleanPoint();
    }
}

void TFMain::SaveBtnClick() {
    if (Tdm* tables = Tables()) {
        MainWindowHost host(*this, *tables);
        EndStep();
        SavePlanCommand(*tables, host);
        SyncCleanPoint();
    }
}

void TFMain::SaveAs1Click() {
    if (Tdm* tables = Tables()) {
        MainWindowHost host(*this, *tables);
        EndStep();
        SaveAsPlanCommand(*tables, host);
        SyncCleanPoint();
    }
}

void TFMain::Delete1Click() {
    if (Tdm* tables = Tables()) {
        MainWindowHost host(*this, *tables);
        EndStep();
        DeletePlanCommand(*tables, host);
        SyncCleanPoint();
    }
}

void TFMain::GtfsImport1Click() {
    if (Tdm* tables = Tables()) {
        MainWindowHost host(*this, *tables);
        EndStep();
        // The import gets its dialog as a callback; the summary is filled only when the dialog is
        // accepted.
        ImportGtfsCommand(*tables, host, [this, tables](QString& summary) {
            TFGtfsImport dialog(*tables, this);
            if (ExecDialog(dialog) != QDialog::Accepted)
                return false;
            summary = dialog.Summary();
            return true;
        });
        SyncCleanPoint();
    }
}

void TFMain::ShowStoredPlanTexts() {
    // A save may have stored the plan under another name; showing it is no change.
    if (EditBez->text() == Plan.PlanName && EditBem->text() == Plan.PlanDescription)
        return;
    // ShowPlanTexts fires textChanged, and EditBezChange can set Modified; the saved flag is put
    // back afterwards.
    const bool modified = Modified;
    ShowPlanTexts();
    Modified = modified;
}
