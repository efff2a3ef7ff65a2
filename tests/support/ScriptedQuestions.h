#pragma once

#include "store/PlanConflict.h"

#include <QStringList>

#include <deque>

// The user's answers to the questions of a save, queued by a test. A
// question with no answer queued fails the test and is cancelled.
struct ScriptedQuestions final : StoreQuestions {
    int AskConflict(const QString& question) override;
    bool RunSaveAs(QString& name, QString& description) override;

    std::deque<int> Choices;   // ConflictOverwrite, ConflictSaveAs or -1
    std::deque<QString> Names; // for the save-as dialog; empty: cancelled
    QStringList Asked;         // every question and dialog, in order
};
