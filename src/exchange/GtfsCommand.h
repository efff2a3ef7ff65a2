#pragma once

#include <QString>

#include <functional>

class PlanCommandHost;
class Tdm;

// "Datei" → "GTFS-Fahrplan importieren...": first the question about an
// unsaved open plan, as before "Öffnen"; then `runDialog`, which stores the
// imported plan (tSavePlan then stands on it) and gives its summary, or
// false when the user cancelled; then the new plan opens in the window and
// the summary is shown. Errors of the table store end the command under
// "Fehler".
void ImportGtfsCommand(Tdm& dm, PlanCommandHost& host,
                       const std::function<bool(QString& summary)>& runDialog);
