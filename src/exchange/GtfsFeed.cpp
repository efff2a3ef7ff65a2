/*
 * Reads a GTFS feed straight from its ZIP archive with libzip. GtfsFeed opens the archive and
 * checks that the needed tables are present. ReadRoutes lists the routes, FindRoute picks one by
 * id or name, and ReadRouteDay collects that route's trips running on one date with their stop
 * times and the stops they use. Each table is passed row by row to a callback through
 * ReadGtfsTable. A bad value throws RowError with file and line, while problems of the whole feed
 * throw FeedError.
 */
#include "exchange/GtfsFeed.h"

#include "exchange/GtfsTable.h"

#include <QFile>

#include <zip.h>

#include <algorithm>
#include <set>
#include <string_view>
#include <unordered_set>

using namespace Qt::StringLiterals;

namespace {

const char* const RoutesFile = "routes.txt";
const char* const TripsFile = "trips.txt";
const char* const StopTimesFile = "stop_times.txt";
const char* const StopsFile = "stops.txt";
const char* const CalendarFile = "calendar.txt";
const char* const CalendarDatesFile = "calendar_dates.txt";

bool Has(zip* archive, const char* file) {
    // zip_name_locate gives the entry's index, or -1 when the name is absent.
    return zip_name_locate(archive, file, 0) >= 0;
}

QString Quoted(std::string_view text) {
    return u"„"_s + Utf8(text) + u"“"_s;
}

// A whole number or the row is refused, naming the column.
int Number(const GtfsRow& row, int column, const char* name) {
    int value = 0;
    // Negative values are refused too, so callers always get 0 or more.
    if (!ParseGtfsInt(row[column], value) || value < 0)
        throw RowError(
            row.File, row.Line,
            u"%1 %2 ist keine Zahl."_s.arg(QString::fromUtf8(name), Quoted(row[column])));
    return value;
}

int Time(const GtfsRow& row, int column, const char* name) {
    int seconds = -1;
    if (!ParseGtfsTime(row[column], seconds))
        throw RowError(row.File, row.Line,
                       u"%1 %2 ist keine Uhrzeit (H:MM:SS)."_s.arg(QString::fromUtf8(name),
                                                                   Quoted(row[column])));
    return seconds;
}

// A flag column of calendar.txt: exactly 0 or 1.
bool Flag(const GtfsRow& row, int column, const char* name) {
    // Only the exact texts count; " 1" or "true" are refused.
    if (row[column] == "1")
        return true;
    if (row[column] == "0")
        return false;
    throw RowError(
        row.File, row.Line,
        u"%1 %2 ist weder 0 noch 1."_s.arg(QString::fromUtf8(name), Quoted(row[column])));
}

// A date of the form YYYYMMDD as that number, so dates compare as numbers.
int Date(const GtfsRow& row, int column, const char* name) {
    const std::string_view text = row[column];
    const QDate date = QDate::fromString(Utf8(text), u"yyyyMMdd"_s);
    // The value must be eight characters and a real calendar date; Number then reads the same
    // digits as an int, which sorts in calendar order.
    if (text.size() != 8 || !date.isValid())
        throw RowError(
            row.File, row.Line,
            u"%1 %2 ist kein Datum (JJJJMMTT)."_s.arg(QString::fromUtf8(name), Quoted(text)));
    return Number(row, column, name);
}

int DateNumber(const QDate& date) {
    // Uses the same year*10000 + month*100 + day form as Date, so the two compare directly.
    return date.year() * 10000 + date.month() * 100 + date.day();
}

// Which services run on the date: calendar.txt by weekday and period, then
// calendar_dates.txt adding (1) and removing (2) single dates.
void ServicesOn(zip* archive, const QDate& date, std::unordered_map<std::string, bool>& runs) {
    const int day = DateNumber(date);
    if (Has(archive, CalendarFile)) {
        static const char* const weekdays[] = {"monday", "tuesday",  "wednesday", "thursday",
                                               "friday", "saturday", "sunday"};
        // dayOfWeek is 1 for Monday, so weekday indexes the array, and its column in the row is 1
        // + weekday.
        const int weekday = date.dayOfWeek() - 1;
        ReadGtfsTable(archive, CalendarFile,
                      {"service_id", weekdays[0], weekdays[1], weekdays[2], weekdays[3],
                       weekdays[4], weekdays[5], weekdays[6], "start_date", "end_date"},
                      [&](const GtfsRow& row) {
                          // Services the route's trips do not use are skipped, so their rows are
                          // never checked.
                          const auto it = runs.find(std::string(row[0]));
                          if (it == runs.end())
                              return;
                          const bool onWeekday = Flag(row, 1 + weekday, weekdays[weekday]);
                          const int from = Date(row, 8, "start_date");
                          const int to = Date(row, 9, "end_date");
                          // A later row for the same service overwrites an earlier one.
                          it->second = onWeekday && from <= day && day <= to;
                      });
    }
    // Read after calendar.txt so that exceptions override the weekday result; a service listed
    // only here stays false unless a type 1 row adds it.
    if (Has(archive, CalendarDatesFile)) {
        ReadGtfsTable(archive, CalendarDatesFile, {"service_id", "date", "exception_type"},
                      [&](const GtfsRow& row) {
                          const auto it = runs.find(std::string(row[0]));
                          // Date is checked before the comparison, so a bad date in a used
                          // service's row throws even on another day.
                          if (it == runs.end() || Date(row, 1, "date") != day)
                              return;
                          const int type = Number(row, 2, "exception_type");
                          if (type != 1 && type != 2)
                              throw RowError(
                                  row.File, row.Line,
                                  u"exception_type %1 ist weder 1 noch 2."_s.arg(Quoted(row[2])));
                          it->second = type == 1;
                      });
    }
}

} // namespace

QString GtfsRoute::Title() const {
    QStringList parts;
    if (!ShortName.isEmpty())
        parts << ShortName;
    if (!LongName.isEmpty())
        parts << LongName;
    const QString id = Utf8(Id);
    // Example: short name "RE1", long name "Ring" and id "r7" give "RE1 – Ring (r7)"; with neither
    // name the title is just "r7".
    return parts.isEmpty() ? id : parts.join(u" – "_s) + u" ("_s + id + u')';
}

const std::string& GtfsRouteDay::StationOf(const std::string& stopId) const {
    const auto stop = Stops.find(stopId);
    // The stop itself is used when it has no parent or its parent is not in Stops.
    if (stop != Stops.end() && !stop->second.Parent.empty() && Stops.count(stop->second.Parent) > 0)
        return stop->second.Parent;
    return stopId;
}

QString GtfsRouteDay::NameOf(const std::string& stationId) const {
    const auto stop = Stops.find(stationId);
    // An unknown id or a blank name falls back to the id.
    if (stop == Stops.end() || stop->second.Name.trimmed().isEmpty())
        return Utf8(stationId);
    return stop->second.Name;
}

GtfsFeed::GtfsFeed(const QString& fileName) {
    int error = ZIP_ER_OK;
    // QFile::encodeName turns the path into the form the file system expects for the C library.
    Archive = zip_open(QFile::encodeName(fileName).constData(), ZIP_RDONLY, &error);
    if (!Archive) {
        // Files that are not ZIP archives get their own message; any other error uses libzip's
        // text.
        if (error == ZIP_ER_NOZIP || error == ZIP_ER_INCONS)
            throw FeedError(
                u"„%1“ ist keine ZIP-Datei; ein GTFS-Feed ist ein ZIP-Archiv."_s.arg(fileName));
        zip_error_t reason;
        zip_error_init_with_code(&reason, error);
        const QString text = QString::fromUtf8(zip_error_strerror(&reason));
        zip_error_fini(&reason);
        throw FeedError(u"„%1“ kann nicht geöffnet werden: %2"_s.arg(fileName, text));
    }
    QStringList missing;
    for (const char* file : {RoutesFile, TripsFile, StopTimesFile, StopsFile})
        if (!Has(Archive, file))
            missing << QString::fromUtf8(file);
    // One of the two calendar files is enough.
    if (!Has(Archive, CalendarFile) && !Has(Archive, CalendarDatesFile))
        missing << u"calendar.txt oder calendar_dates.txt"_s;
    if (!missing.isEmpty()) {
        // A throwing constructor gets no destructor call, so the archive is discarded here.
        zip_discard(Archive);
        Archive = nullptr;
        throw FeedError(u"Dem GTFS-Feed „%1“ fehlt %2."_s.arg(fileName, missing.join(u", "_s)));
    }
}

GtfsFeed::~GtfsFeed() {
    if (Archive)
        zip_discard(Archive);
}

std::vector<GtfsRoute> GtfsFeed::ReadRoutes() const {
    std::vector<GtfsRoute> routes;
    ReadGtfsTable(Archive, RoutesFile,
                  {"route_id", "?route_short_name", "?route_long_name", "?route_color"},
                  [&](const GtfsRow& row) {
                      // Routes keep their order in routes.txt.
                      routes.push_back(
                          GtfsRoute{std::string(row[0]), Utf8(row[1]), Utf8(row[2]), Utf8(row[3])});
                  });
    return routes;
}

GtfsRoute FindRoute(const std::vector<GtfsRoute>& routes, const QString& key) {
    const std::string id = key.toStdString();
    std::vector<const GtfsRoute*> found;
    for (const GtfsRoute& r : routes)
        if (r.Id == id || r.ShortName == key || r.LongName == key)
            found.push_back(&r);
    if (found.empty())
        throw FeedError(u"Eine Linie „%1“ gibt es im Feed nicht (weder als route_id noch als "
                        u"Kurz- oder Langname)."_s.arg(key));
    // An ambiguous key lists every matching title so the user can pick by route_id.
    if (found.size() > 1) {
        QStringList titles;
        for (const GtfsRoute* r : found)
            titles << r->Title();
        throw FeedError(u"„%1“ passt auf %2 Linien; bitte die route_id angeben:\n  %3"_s.arg(key)
                            .arg(found.size())
                            .arg(titles.join(u"\n  "_s)));
    }
    return *found.front();
}

GtfsRouteDay GtfsFeed::ReadRouteDay(const GtfsRoute& route, const QDate& date,
                                    const QStringList& stopKeys) const {
    GtfsRouteDay day;
    day.Route = route;
    day.Date = date;

    // The route's trips and the services they run on.
    struct TripRow {
        GtfsTrip Trip;
        std::string Service;
    };
    std::vector<TripRow> trips;
    std::unordered_map<std::string, bool> runs;
    std::unordered_set<std::string> tripIds;
    ReadGtfsTable(
        Archive, TripsFile,
        {"route_id", "service_id", "trip_id", "?trip_short_name", "?direction_id"},
        [&](const GtfsRow& row) {
            // Only the chosen route's trips are kept.
            if (row[0] != route.Id)
                return;
            TripRow t;
            t.Trip.Id = std::string(row[2]);
            t.Trip.ShortName = Utf8(row[3]);
            // An empty direction_id leaves the trip's default direction.
            if (!row[4].empty()) {
                t.Trip.Direction = Number(row, 4, "direction_id");
                if (t.Trip.Direction > 1)
                    throw RowError(row.File, row.Line,
                                   u"direction_id %1 ist weder 0 noch 1."_s.arg(Quoted(row[4])));
            }
            // Duplicates are found only among this route's trips.
            if (!tripIds.insert(t.Trip.Id).second)
                throw RowError(row.File, row.Line,
                               u"trip_id %1 steht zweimal im Feed."_s.arg(Quoted(t.Trip.Id)));
            t.Service = std::string(row[1]);
            // emplace never overwrites, so each service starts at false until ServicesOn decides.
            runs.emplace(t.Service, false);
            trips.push_back(std::move(t));
        });
    ServicesOn(Archive, date, runs);

    // The trips that run on the date, found by id while stop_times passes by.
    std::unordered_map<std::string_view, size_t> index;
    // Every service was put into runs beforehand, so this lookup adds no entry.
    for (TripRow& t : trips)
        if (runs[t.Service])
            day.Trips.push_back(std::move(t.Trip));
    std::sort(day.Trips.begin(), day.Trips.end(),
              [](const GtfsTrip& a, const GtfsTrip& b) { return a.Id < b.Id; });
    // The index keys are string_views into the ids in day.Trips. They are built after the sort,
    // and day.Trips does not grow afterwards, so the keys stay valid.
    for (size_t i = 0; i < day.Trips.size(); ++i)
        index.emplace(day.Trips[i].Id, i);
    // When no trip runs that day, stop_times.txt is not read at all.
    if (!index.empty())
        ReadGtfsTable(Archive, StopTimesFile,
                      {"trip_id", "arrival_time", "departure_time", "stop_id", "stop_sequence"},
                      [&](const GtfsRow& row) {
                          const auto trip = index.find(row[0]);
                          if (trip == index.end())
                              return;
                          GtfsStopTime st;
                          st.Arrival = Time(row, 1, "arrival_time");
                          st.Departure = Time(row, 2, "departure_time");
                          st.StopId = std::string(row[3]);
                          st.Sequence = Number(row, 4, "stop_sequence");
                          day.Trips[trip->second].Times.push_back(std::move(st));
                      });
    std::set<std::string> needed;
    for (GtfsTrip& trip : day.Trips) {
        // A stable sort keeps equal stop_sequence values in file order.
        std::stable_sort(
            trip.Times.begin(), trip.Times.end(),
            [](const GtfsStopTime& a, const GtfsStopTime& b) { return a.Sequence < b.Sequence; });
        for (const GtfsStopTime& st : trip.Times)
            needed.insert(st.StopId);
    }

    // The stops: those served, the stations (any of them may be a parent)
    // and those asked for; stations nobody needs are dropped afterwards.
    std::unordered_set<std::string> keys;
    for (const QString& k : stopKeys)
        keys.insert(k.trimmed().toStdString());
    ReadGtfsTable(
        Archive, StopsFile,
        {"stop_id", "?stop_name", "?stop_code", "?parent_station", "?location_type"},
        [&](const GtfsRow& row) {
            const std::string id(row[0]);
            // Keeps stations (location_type 1), stops the trips serve, and stops asked for by id
            // or by name.
            if (row[4] != "1" && needed.count(id) == 0 && keys.count(id) == 0 &&
                keys.count(std::string(row[1])) == 0)
                return;
            day.Stops.emplace(id, GtfsStop{Utf8(row[1]), Utf8(row[2]), std::string(row[3])});
        });
    // A stop the trips serve but that is missing from stops.txt ends the import.
    for (const std::string& id : needed)
        if (day.Stops.count(id) == 0)
            throw FeedError(
                u"Die Haltestelle %1 aus stop_times.txt fehlt in stops.txt."_s.arg(Quoted(id)));
    std::unordered_set<std::string> keep;
    for (const auto& [id, stop] : day.Stops)
        if (needed.count(id) > 0 || keys.count(id) > 0 || keys.count(stop.Name.toStdString()) > 0) {
            keep.insert(id);
            keep.insert(stop.Parent);
        }
    for (auto it = day.Stops.begin(); it != day.Stops.end();)
        it = keep.count(it->first) > 0 ? std::next(it) : day.Stops.erase(it);
    return day;
}
