#pragma once

#include "store/PlanStore.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// What a save asks the user when another program changed the stored plan.
class StoreQuestions {
public:
    virtual ~StoreQuestions() = default;
    // Shows `question` with the buttons of ConflictButtons(); the index of
    // the button chosen, -1 when the question was closed.
    virtual int AskConflict(const QString& question) = 0;
    // The save-as dialog, starting with and returning name and description;
    // false when cancelled.
    virtual bool RunSaveAs(QString& name, QString& description) = 0;
};

// "Überschreiben", "Speichern unter..", "Abbruch".
const QStringList& ConflictButtons();
enum ConflictChoice { ConflictOverwrite = 0, ConflictSaveAs = 1 };
QString ConflictQuestion(const QString& planName);

// StorePlan, and when another program changed the stored plan since this
// program read or wrote it, the user decides: overwrite it, store the open
// plan under another name (it then carries that name and becomes a new
// stored plan), or leave it unstored. A result that is not Ok and has no
// Error text means the user cancelled; nothing was stored then.
StoreResult StorePlanAsking(Tdm& dm, PlanRec& plan, std::uint8_t& docState, bool& modified,
                            StoreQuestions& user);
