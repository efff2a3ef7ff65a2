/*
 * Implements the two PDF print commands and the helpers they share with other commands. print lays
 * the whole diagram out onto sheets. print-table refills one of the list views, selects its range
 * and lays it out with the matching form. Both fill a TPrintEngine and hand it to PrintToPdf,
 * which writes every page into one file and then clears the engine. Options are taken out of a
 * copy of the arguments before the rest is checked against the expected positional words.
 */
#include "cli/CliCommands.h"
#include "cli/CliPlan.h"

#include "diagram/DiagramView.h"
#include "model/PlanRec.h"
#include "print/PdfTarget.h"
#include "print/PlanPrint.h"
#include "print/PrintEngine.h"
#include "print/TablePrint.h"
#include "store/Tdm.h"
#include "tablestore/StoreError.h"
#include "views/ConflictScan.h"
#include "views/TimetableRows.h"

using namespace Qt::StringLiterals;

// The value after an option (--pdf FILE), taken out of args; empty when the
// option is missing or has no value.
QString TakeOption(QStringList& args, const QString& option) {
    // Accepts only the "--opt VALUE" form and takes its first occurrence. When the option is the
    // last argument it stays in args and an empty value is returned, so the later count of
    // leftover arguments fails.
    const qsizetype at = args.indexOf(option);
    if (at < 0 || at + 1 >= args.size())
        return QString();
    const QString value = args[at + 1];
    args.remove(at, 2);
    return value;
}

int PrintToPdf(TPrintEngine& engine, const QString& file) {
    // An engine without pages is refused before any PDF target is created.
    if (engine.PageCount() == 0) {
        CliErr(u"zentoria-cli: Es gibt keine Seite zu drucken."_s);
        return CliPrintError;
    }
    TPdfTarget pdf(file, engine.DocumentTitle());
    // Prints pages 1 to PageCount. The engine is cleared whether or not printing failed.
    const QString error = PrintToPdf(engine, pdf, 1, 1, engine.PageCount());
    engine.Clear();
    if (!error.isEmpty()) {
        CliErr(u"zentoria-cli: "_s + error);
        return CliPrintError;
    }
    return CliOk;
}

// print PLAN --pdf FILE [--fit] [--bw] [--repeat-headers]: the diagram as
// the print menu prints it, one PDF page per sheet.
int CliPrint(CliContext& context) {
    QStringList args = context.Args;
    // Flags are removed wherever they stand and however often they occur, which leaves PLAN and
    // "--pdf FILE".
    const bool fit = args.removeAll(u"--fit"_s) > 0;
    const bool blackAndWhite = args.removeAll(u"--bw"_s) > 0;
    const bool repeatHeaders = args.removeAll(u"--repeat-headers"_s) > 0;
    const QString file = TakeOption(args, u"--pdf"_s);
    if (args.size() != 1 || file.isEmpty()) {
        CliErr(u"zentoria-cli: print erwartet PLAN und --pdf DATEI (wahlweise --fit, --bw, "
               u"--repeat-headers)."_s);
        return CliUsage;
    }
    int exitCode = CliOk;
    // LoadCliPlan sets exitCode and returns an empty result when the plan cannot be loaded.
    const auto plan = LoadCliPlan(context, args[0], exitCode);
    if (!plan)
        return exitCode;
    DiagramView view;
    view.ColourPrint = !blackAndWhite;
    TPlanPicture picture(*plan, view, repeatHeaders);
    TLayoutForm form = MakePagePlan();
    TPrintEngine engine;
    // Without --fit the last argument is true, which selects the 1:1 layout named in the usage
    // text.
    PreparePlanPrint(engine, form, picture, *plan, !fit);
    return PrintToPdf(engine, file);
}

namespace {

int StoreFailed(const QString& text) {
    CliErr(u"zentoria-cli: "_s + text);
    return CliStoreError;
}

} // namespace

// print-table zuglauf|fahrdienst|bahnhofsfahrplan|fehlerliste PLAN --pdf FILE
// with the options of the views: the list as its print button prints it.
int CliPrintTable(CliContext& context) {
    QStringList args = context.Args;
    const QString usage =
        u"zentoria-cli: print-table erwartet zuglauf|fahrdienst|bahnhofsfahrplan|fehlerliste, "
        u"PLAN und --pdf DATEI (dazu --train NAME, --station NAME, --sort "
        u"zugnamen|ankunft|abfahrt, --typ ankunft|abfahrt)."_s;
    const QString file = TakeOption(args, u"--pdf"_s);
    // An empty name chooses the trains without a name; no option, all trains.
    const bool oneTrain = args.contains(u"--train"_s);
    // When --train is the last argument, TakeOption returns empty but leaves it in args, so the
    // argument-count check below gives the usage error.
    const QString train = TakeOption(args, u"--train"_s);
    const QString station = TakeOption(args, u"--station"_s);
    const QString sortText = TakeOption(args, u"--sort"_s);
    const QString typeText = TakeOption(args, u"--typ"_s);
    static const QStringList lists = {u"zuglauf"_s, u"fahrdienst"_s, u"bahnhofsfahrplan"_s,
                                      u"fehlerliste"_s};
    static const QStringList sorts = {u"zugnamen"_s, u"ankunft"_s, u"abfahrt"_s};
    static const QStringList types = {u"ankunft"_s, u"abfahrt"_s};
    // Index into lists: 0 zuglauf, 1 fahrdienst, 2 bahnhofsfahrplan, 3 fehlerliste. It is -1 for
    // an unknown word or when no argument is left.
    const int list = args.isEmpty() ? -1 : int(lists.indexOf(args[0]));
    const int sort = sortText.isEmpty() ? 0 : int(sorts.indexOf(sortText));
    // Without --typ this is -1, which matters only for bahnhofsfahrplan (list 2).
    const int type = int(types.indexOf(typeText));
    const bool needsStation = list == 1 || list == 2;
    // args must hold exactly the list word and PLAN. --station is needed for lists 1 and 2, and
    // --typ only for list 2.
    if (args.size() != 2 || list < 0 || file.isEmpty() || sort < 0 ||
        (needsStation && station.isEmpty()) || (list == 2 && type < 0) ||
        args[1].startsWith(u"--"_s)) {
        CliErr(usage);
        return CliUsage;
    }
    int exitCode = CliOk;
    const auto plan = LoadCliPlan(context, args[1], exitCode);
    if (!plan)
        return exitCode;
    Tdm& dm = *context.Tables();
    TPrintEngine engine;
    TLayoutForm form;
    try {
        if (needsStation && !FillStationChoice(*plan).contains(station))
            return StoreFailed(u"Einen Bahnhof „%1“ gibt es im Fahrplan „%2“ nicht."_s.arg(
                station, plan->PlanName));
        // Each case refills its view's cursor, selects the range as the window does and lays the
        // result out with its own form. The error list is scanned first and printed from
        // tTabCheck.
        switch (list) {
        case 0:
            RefillTrainRun(dm, *plan);
            if (oneTrain && !TrainChoice(dm.tTabSort).mid(1).contains(train))
                return StoreFailed(
                    u"Einen Zug „%1“ gibt es im Fahrplan „%2“ nicht."_s.arg(train, plan->PlanName));
            // Without --train the optional is empty and every train is printed.
            SelectTrainRange(dm.tTabSort, oneTrain ? std::optional<QString>(train) : std::nullopt);
            form = MakePrnPlanTab();
            PrepareListPrint(engine, form, dm.tTabSort, pkTrainRun, plan->PlanName,
                             plan->PlanDescription);
            break;
        case 1:
            RefillDispatcher(dm, *plan);
            SelectDispatcherRange(dm.tTabSort, station, sort);
            form = MakePrnPlanTab1();
            PrepareListPrint(engine, form, dm.tTabSort, pkDispatcher, plan->PlanName, station);
            break;
        case 2:
            RefillStationTimetable(dm, *plan);
            SelectStationRange(dm.tTabPlan, station, type);
            form = MakePrnFahr();
            // StationTypeItems.value(type) is the entry for the checked type, 0 or 1.
            PrepareStationPrint(engine, form, dm.tTabPlan, plan->PlanName,
                                StationTypeItems.value(type), station);
            break;
        default:
            ScanPlan(dm, *plan);
            form = MakePrnError();
            PrepareListPrint(engine, form, dm.tTabCheck, pkErrorList, plan->PlanName, QString());
            break;
        }
        // An empty list is reported here with its own message. PrintToPdf would also refuse it,
        // but with a different text.
        if (engine.PageCount() == 0) {
            CliErr(u"zentoria-cli: Die Liste ist leer; es wurde nichts gedruckt."_s);
            return CliPrintError;
        }
        return PrintToPdf(engine, file);
    } catch (const StoreError& e) {
        return StoreFailed(e.Text());
    }
}
