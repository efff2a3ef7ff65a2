#pragma once

#include "store/PlanConflict.h"

class QWidget;

// The questions of a save put to the user: the conflict as a "Frage" box,
// the other name through the save-as dialog.
class DialogStoreQuestions final : public StoreQuestions {
public:
    explicit DialogStoreQuestions(QWidget* parent) : Parent(parent) {}
    int AskConflict(const QString& question) override;
    bool RunSaveAs(QString& name, QString& description) override;

private:
    QWidget* Parent;
};
