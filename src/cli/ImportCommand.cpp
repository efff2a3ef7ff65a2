// import-gtfs: one route of a GTFS feed on one day as a new stored plan.
#include "cli/CliCommands.h"

#include "exchange/GtfsFeed.h"
#include "exchange/GtfsImport.h"
#include "exchange/GtfsStore.h"
#include "exchange/GtfsTable.h"
#include "model/PlanRec.h"
#include "tablestore/StoreError.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// A whole number in [low, high] from an option's text; `fallback` when the
// option is absent.
bool HourOption(const QString& text, int low, int high, int fallback, int& hour) {
    // An absent option takes the fallback without a range check. "--from 5 --to 5" passes here but
    // fails the FromHour < ToHour test below.
    if (text.isEmpty()) {
        hour = fallback;
        return true;
    }
    bool ok = false;
    hour = text.toInt(&ok);
    return ok && hour >= low && hour <= high;
}

int Failed(const QString& text) {
    CliErr(u"zentoria-cli: "_s + text);
    return CliStoreError;
}

} // namespace

int CliImportGtfs(CliContext& context) {
    QStringList args = context.Args;
    const QString route = TakeOption(args, u"--route"_s);
    const QString dateText = TakeOption(args, u"--date"_s);
    const QString name = TakeOption(args, u"--name"_s);
    const QString directionText = TakeOption(args, u"--direction"_s);
    const QString fromText = TakeOption(args, u"--from"_s);
    const QString toText = TakeOption(args, u"--to"_s);
    const QString stationsText = TakeOption(args, u"--stations"_s);
    // Text that does not parse as yyyyMMdd gives an invalid date. The length test below also
    // demands exactly eight characters.
    const QDate date = QDate::fromString(dateText, u"yyyyMMdd"_s);
    GtfsChoice choice;
    const bool directionOk =
        directionText.isEmpty() || directionText == u"0"_s || directionText == u"1"_s;
    // -1 stands for no --direction. Otherwise only "0" and "1" are accepted, as directionOk
    // checks.
    choice.Direction = directionText.isEmpty() ? -1 : directionText.toInt();
    const bool hoursOk = HourOption(fromText, 0, 23, 0, choice.FromHour) &&
                         HourOption(toText, 1, 24, 24, choice.ToHour) &&
                         choice.FromHour < choice.ToHour;
    // A --stations list with an empty or blank item, as in A,,B, is rejected. No option gives an
    // empty list, which passes.
    const QStringList stationKeys =
        stationsText.isEmpty() ? QStringList() : stationsText.split(u',');
    const bool stationsOk = std::none_of(stationKeys.begin(), stationKeys.end(),
                                         [](const QString& k) { return k.trimmed().isEmpty(); });
    if (args.size() != 1 || args[0].startsWith(u"--"_s) || route.isEmpty() ||
        dateText.size() != 8 || !date.isValid() || name.trimmed().isEmpty() || !directionOk ||
        !hoursOk || !stationsOk) {
        CliErr(u"zentoria-cli: import-gtfs erwartet FEED.zip --route LINIE --date JJJJMMTT --name "
               u"NAME (wahlweise --direction 0|1, --from HH und --to HH mit 0 ≤ von < bis ≤ 24, "
               u"--stations HALT,HALT,...)."_s);
        return CliUsage;
    }
    Tdm* dm = context.Tables();
    if (!dm)
        return CliStoreError;
    try {
        // The name is checked before the feed is opened, so a taken name fails without reading the
        // zip.
        if (const QString taken = PlanNameError(*dm, name); !taken.isEmpty())
            return Failed(taken);
        // The feed is read and the stations resolved before the plan is built, and the plan is
        // stored only when BuildGtfsPlan reports no refusal. A FeedError or StoreError from any of
        // these steps ends with CliStoreError.
        const GtfsFeed feed(args[0]);
        const GtfsRoute chosen = FindRoute(feed.ReadRoutes(), route);
        const GtfsRouteDay day = feed.ReadRouteDay(chosen, date, stationKeys);
        choice.Stations = ResolveStations(day, stationKeys);
        const GtfsImport import = BuildGtfsPlan(day, choice, name);
        if (import.Refusal != GtfsRefusal::None)
            return Failed(RefusalText(import, day, true));
        const GtfsStored stored = StoreGtfsPlan(*dm, *import.Plan);
        if (!stored)
            return Failed(stored.Error);
        CliOut(GtfsSummary(import, stored.NewStations));
    } catch (const FeedError& e) {
        return Failed(e.Text);
    } catch (const StoreError& e) {
        return Failed(e.Text());
    }
    return CliOk;
}
