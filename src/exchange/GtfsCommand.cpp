/*
 * Runs the GTFS import as one command. It offers to store the open plan, runs the dialog, opens
 * the stored plan and shows its summary. A StoreError anywhere ends the command with a "Fehler"
 * notice.
 */
#include "exchange/GtfsCommand.h"

#include "store/PlanCommands.h"
#include "tablestore/StoreError.h"

using namespace Qt::StringLiterals;

void ImportGtfsCommand(Tdm& dm, PlanCommandHost& host,
                       const std::function<bool(QString& summary)>& runDialog) {
    try {
        if (!OfferToStore(dm, host))
            return;
        QString summary;
        if (!runDialog(summary))
            return;
        // Opening can fail without throwing; that failure is reported and the tool pages stay as
        // they were.
        const StoreResult opened = ShowCurrentPlan(dm, host);
        if (!opened) {
            host.Notice(u"Fehler"_s, opened.Error);
            return;
        }
        host.ShowToolPages();
        host.Notice(u"Hinweis"_s, summary);
    } catch (const StoreError& e) {
        host.Notice(u"Fehler"_s, e.Text());
    }
}
