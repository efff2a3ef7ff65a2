// The timetable commands: the conflict scan and the three views as
// tab-separated text (or, with --csv, a CSV file), through the same refill,
// index and range as the windows.
#include "cli/CliCommands.h"
#include "cli/CliPlan.h"

#include "exchange/CsvFile.h"

#include "model/PlanRec.h"
#include "store/PlanStore.h"
#include "store/Tdm.h"
#include "tablestore/StoreError.h"
#include "views/ConflictScan.h"
#include "views/TimetableRows.h"

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Takes "--name VALUE" (or "--name=VALUE") out of args.
std::optional<QString> TakeOption(QStringList& args, const QString& name, bool& missingValue) {
    // Only the first occurrence is taken. For "--csv out.csv" both entries are removed.
    // "--csv=out.csv" is a single entry whose value starts after name.size()+1 characters, so
    // "--csv=" yields an empty value. A bare name as the last argument sets missingValue, which is
    // only ever set and never cleared, so one flag can collect the outcome of several calls.
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == name) {
            if (i + 1 >= args.size()) {
                missingValue = true;
                return std::nullopt;
            }
            const QString value = args[i + 1];
            args.remove(i, 2);
            return value;
        }
        if (args[i].startsWith(name + u'=')) {
            const QString value = args[i].mid(name.size() + 1);
            args.removeAt(i);
            return value;
        }
    }
    return std::nullopt;
}

void PrintRow(const QStringList& cells) {
    CliOut(cells.join(u'\t'));
}

// The window's table: printed, or written to the --csv file.
int Emit(const CsvTable& table, const std::optional<QString>& csvFile) {
    // With a file, the table goes only there and nothing is printed. A non-empty text from
    // WriteCsvFile means the write failed.
    if (csvFile) {
        const QString error = WriteCsvFile(*csvFile, table);
        if (error.isEmpty())
            return CliOk;
        CliErr(u"zentoria-cli: "_s + error);
        return CliExportError;
    }
    // The header comes first, then each row, with cells joined by tabs.
    PrintRow(table.Headers);
    for (const QStringList& row : table.Rows)
        PrintRow(row);
    return CliOk;
}

// The stored plan named by PLAN in memory; an exit code other than CliOk
// after printing why not.
int LoadNamed(CliContext& context, const QString& name, Tdm*& dm, PlanRec& plan) {
    // Tables() has already printed its error when it returns nullptr.
    dm = context.Tables();
    if (!dm)
        return CliStoreError;
    QString error;
    // The plan is chosen by name first; LoadPlan gets no name and runs only after that choice
    // succeeded.
    if (!SelectPlan(*dm, name, error)) {
        CliErr(u"zentoria-cli: "_s + error);
        return CliStoreError;
    }
    const StoreResult loaded = LoadPlan(*dm, plan);
    if (!loaded) {
        CliErr(u"zentoria-cli: "_s + loaded.Error);
        return CliStoreError;
    }
    return CliOk;
}

int StoreFailure(const StoreError& e) {
    CliErr(u"zentoria-cli: "_s + e.Text());
    return CliStoreError;
}

int UnknownStation(const QString& station, const PlanRec& plan) {
    CliErr(u"zentoria-cli: Einen Bahnhof „%1“ gibt es im Fahrplan „%2“ nicht."_s.arg(
        station, plan.PlanName));
    return CliStoreError;
}

// Rest of the arguments after the options: exactly PLAN; `valid` says
// whether the options were complete and known.
bool OnlyPlanLeft(const QStringList& args, const char* command, const QString& expected,
                  bool valid = true) {
    // Fails when an option was incomplete or invalid (valid false), when anything but one argument
    // is left, or when the one left still looks like an option, such as an unrecognised --foo.
    if (valid && args.size() == 1 && !args[0].startsWith(u"--"_s))
        return true;
    CliErr(u"zentoria-cli: %1 erwartet %2."_s.arg(QString::fromLatin1(command), expected));
    return false;
}

} // namespace

int CliScan(CliContext& context) {
    QStringList args = context.Args;
    bool missing = false;
    const std::optional<QString> csv = TakeOption(args, u"--csv"_s, missing);
    if (!OnlyPlanLeft(args, "scan", u"PLAN (und wahlweise --csv DATEI)"_s, !missing))
        return CliUsage;
    Tdm* dm = nullptr;
    auto plan = std::make_unique<PlanRec>();
    try {
        if (const int code = LoadNamed(context, args[0], dm, *plan); code != CliOk)
            return code;
        // ScanPlan returning false means no conflicts were found. The message is printed even when
        // --csv is given.
        if (!ScanPlan(*dm, *plan)) {
            CliOut(u"Keine Fehler festgestellt !"_s);
            // The file still gets the column titles, as the empty list shows them.
            return csv ? Emit(ErrorListTable(dm->tTabCheck), csv) : CliOk;
        }
        return Emit(ErrorListTable(dm->tTabCheck), csv);
    } catch (const StoreError& e) {
        return StoreFailure(e);
    }
    return CliOk;
}

int CliZuglauf(CliContext& context) {
    QStringList args = context.Args;
    bool missing = false;
    // Both options share missing, so an incomplete --train or an incomplete --csv leads to the
    // same usage error.
    const std::optional<QString> train = TakeOption(args, u"--train"_s, missing);
    const std::optional<QString> csv = TakeOption(args, u"--csv"_s, missing);
    if (!OnlyPlanLeft(args, "zuglauf", u"PLAN (und wahlweise --train NAME, --csv DATEI)"_s,
                      !missing))
        return CliUsage;
    Tdm* dm = nullptr;
    auto plan = std::make_unique<PlanRec>();
    try {
        if (const int code = LoadNamed(context, args[0], dm, *plan); code != CliOk)
            return code;
        RefillTrainRun(*dm, *plan);
        Cursor& t = dm->tTabSort;
        if (train) {
            const QStringList choice = TrainChoice(t);
            // The first entry of the train choice is left out, so only the train names of the
            // refilled table are accepted.
            if (!choice.mid(1).contains(*train)) {
                CliErr(u"zentoria-cli: Einen Zug „%1“ gibt es im Fahrplan „%2“ nicht."_s.arg(
                    *train, plan->PlanName));
                return CliStoreError;
            }
        }
        // Without --train the optional is empty and the range covers every train.
        SelectTrainRange(t, train);
        return Emit(TrainRunTable(t), csv);
    } catch (const StoreError& e) {
        return StoreFailure(e);
    }
    return CliOk;
}

int CliFahrdienst(CliContext& context) {
    QStringList args = context.Args;
    bool missing = false;
    const std::optional<QString> station = TakeOption(args, u"--station"_s, missing);
    const std::optional<QString> sortText = TakeOption(args, u"--sort"_s, missing);
    const std::optional<QString> csv = TakeOption(args, u"--csv"_s, missing);
    static const QStringList sorts = {u"zugnamen"_s, u"ankunft"_s, u"abfahrt"_s};
    // No --sort gives 0 (zugnamen). "--sort abfahrt" gives 2, and an unknown word gives -1, which
    // OnlyPlanLeft turns into the usage error.
    const int sort = sortText ? int(sorts.indexOf(*sortText)) : 0;
    if (!OnlyPlanLeft(args, "fahrdienst",
                      u"PLAN --station NAME (und wahlweise --sort zugnamen|ankunft|abfahrt, "
                      u"--csv DATEI)"_s,
                      !missing && station && sort >= 0))
        return CliUsage;
    Tdm* dm = nullptr;
    auto plan = std::make_unique<PlanRec>();
    try {
        if (const int code = LoadNamed(context, args[0], dm, *plan); code != CliOk)
            return code;
        // The station is checked against the plan's station list before the refill, so an unknown
        // name ends with CliStoreError before any table work.
        if (!FillStationChoice(*plan).contains(*station))
            return UnknownStation(*station, *plan);
        RefillDispatcher(*dm, *plan);
        // The dispatcher view reads tTabSort, the same cursor the train run uses, while the
        // station timetable below reads tTabPlan.
        Cursor& t = dm->tTabSort;
        SelectDispatcherRange(t, *station, sort);
        return Emit(DispatcherTable(t), csv);
    } catch (const StoreError& e) {
        return StoreFailure(e);
    }
    return CliOk;
}

int CliBahnhofsfahrplan(CliContext& context) {
    QStringList args = context.Args;
    bool missing = false;
    const std::optional<QString> station = TakeOption(args, u"--station"_s, missing);
    const std::optional<QString> typeText = TakeOption(args, u"--typ"_s, missing);
    const std::optional<QString> csv = TakeOption(args, u"--csv"_s, missing);
    static const QStringList types = {u"ankunft"_s, u"abfahrt"_s};
    // --typ is required: when it is absent the result is -1, the same as for an unknown word. So
    // ankunft (0) or abfahrt (1) must be given.
    const int type = typeText ? int(types.indexOf(*typeText)) : -1;
    if (!OnlyPlanLeft(args, "bahnhofsfahrplan",
                      u"PLAN --station NAME --typ ankunft|abfahrt (und wahlweise --csv DATEI)"_s,
                      !missing && station && type >= 0))
        return CliUsage;
    Tdm* dm = nullptr;
    auto plan = std::make_unique<PlanRec>();
    try {
        if (const int code = LoadNamed(context, args[0], dm, *plan); code != CliOk)
            return code;
        if (!FillStationChoice(*plan).contains(*station))
            return UnknownStation(*station, *plan);
        RefillStationTimetable(*dm, *plan);
        Cursor& t = dm->tTabPlan;
        // type is 0 or 1 here, as checked above.
        SelectStationRange(t, *station, type);
        return Emit(StationTimetableTable(t), csv);
    } catch (const StoreError& e) {
        return StoreFailure(e);
    }
    return CliOk;
}
