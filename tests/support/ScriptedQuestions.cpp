/*
 * Answers save questions from queues that a test fills. Each question is recorded in Asked before
 * the front answer is taken.
 */
#include "ScriptedQuestions.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

int ScriptedQuestions::AskConflict(const QString& question) {
    Asked << question;
    if (Choices.empty()) {
        ADD_FAILURE() << "unexpected question: " << question.toStdString();
        return -1;
    }
    const int choice = Choices.front();
    Choices.pop_front();
    return choice;
}

bool ScriptedQuestions::RunSaveAs(QString& name, QString& description) {
    Asked << u"Speichern unter: "_s + name;
    if (Names.empty()) {
        ADD_FAILURE() << "unexpected save-as dialog";
        return false;
    }
    const QString answer = Names.front();
    Names.pop_front();
    // An empty queued name cancels, leaving name and description unchanged.
    if (answer.isEmpty())
        return false;
    name = answer;
    description = u"Kopie"_s;
    return true;
}
