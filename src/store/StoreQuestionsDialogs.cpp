/*
 * Puts a save's questions to the user through dialogs: a conflict goes to AskChoice with
 * ConflictButtons, and RunSaveAs fills the save-as dialog and copies its two fields back only when
 * it is accepted.
 */
#include "store/StoreQuestionsDialogs.h"

#include "platform/DialogRunner.h"
#include "platform/Messages.h"
#include "store/TFPlanSaveAs.h"

#include <QLineEdit>

int DialogStoreQuestions::AskConflict(const QString& question) {
    return AskChoice(question, ConflictButtons());
}

bool DialogStoreQuestions::RunSaveAs(QString& name, QString& description) {
    TFPlanSaveAs dialog(Parent);
    dialog.ENewNam->setText(name);
    dialog.ENewBem->setText(description);
    if (ExecDialog(dialog) != QDialog::Accepted)
        return false;
    name = dialog.ENewNam->text();
    description = dialog.ENewBem->text();
    return true;
}
