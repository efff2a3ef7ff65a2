/*
 * Asks the user what to do when a save finds the stored plan changed by another program.
 * StorePlanAsking first saves as usual; only a result flagged Conflict leads to ConflictQuestion,
 * whose answer either overwrites, stores the open plan under a new name, or cancels. The button
 * order must match ConflictChoice: index 0 overwrites, 1 saves under a new name.
 */
#include "store/PlanConflict.h"

#include "model/PlanRec.h"

using namespace Qt::StringLiterals;

const QStringList& ConflictButtons() {
    static const QStringList buttons{u"Überschreiben"_s, u"Speichern unter.."_s, u"Abbruch"_s};
    return buttons;
}

QString ConflictQuestion(const QString& planName) {
    return ChangedElsewhereText(planName) +
           u"\n\n„Überschreiben“ ersetzt diese Änderungen durch den geöffneten Fahrplan, "
           u"„Speichern unter..“ speichert den geöffneten Fahrplan unter einem anderen Namen."_s;
}

StoreResult StorePlanAsking(Tdm& dm, PlanRec& plan, std::uint8_t& docState, bool& modified,
                            StoreQuestions& user) {
    const StoreResult result = StorePlan(dm, plan, docState, modified);
    if (!result.Conflict)
        return result;
    // Not Ok and with empty texts: by StorePlanAsking's contract this means a cancel, not a
    // failure.
    const StoreResult cancelled{false, QString(), QString()};
    switch (user.AskConflict(ConflictQuestion(plan.PlanName))) {
    case ConflictOverwrite:
        return StorePlan(dm, plan, docState, modified, Overwrite::Always);
    case ConflictSaveAs: {
        QString name = plan.PlanName;
        QString description = plan.PlanDescription;
        if (!user.RunSaveAs(name, description))
            return cancelled;
        const QString oldName = plan.PlanName;
        const QString oldDescription = plan.PlanDescription;
        plan.PlanName = name;
        plan.PlanDescription = description;
        // DocNew makes StorePlan insert a fresh header row instead of editing the old one. The
        // caller's docState changes only if that insert succeeds.
        std::uint8_t state = DocNew;
        StoreResult stored = StorePlan(dm, plan, state, modified);
        if (stored) {
            docState = state;
        } else {
            // Nothing was stored: the plan keeps its name and its own row.
            plan.PlanName = oldName;
            plan.PlanDescription = oldDescription;
        }
        return stored;
    }
    // "Abbruch" (index 2) and a closed question (-1) both end here, and nothing is stored.
    default:
        return cancelled;
    }
}
