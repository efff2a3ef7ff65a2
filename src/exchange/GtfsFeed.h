#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <string>
#include <unordered_map>
#include <vector>

struct zip;

// A route of routes.txt.
struct GtfsRoute {
    std::string Id;
    QString ShortName;
    QString LongName;
    QString Color; // route_color as written, RRGGBB or empty
    // "S1 – Flughafen – Hauptbahnhof (id)" for lists and messages.
    QString Title() const;
};

// A row of stops.txt, as far as the import needs it.
struct GtfsStop {
    QString Name;
    QString Code;
    std::string Parent;
};

// A row of stop_times.txt of a kept trip. Times are seconds since midnight
// of the service day, -1 when the feed leaves them empty.
struct GtfsStopTime {
    int Sequence = 0;
    int Arrival = -1;
    int Departure = -1;
    std::string StopId;
};

struct GtfsTrip {
    std::string Id;
    QString ShortName;
    int Direction = -1;              // direction_id 0 or 1, -1 without one
    std::vector<GtfsStopTime> Times; // in stop_sequence order
};

// Everything the import needs of one route on one day.
struct GtfsRouteDay {
    GtfsRoute Route;
    QDate Date;
    // The route's trips that run on the date, in trip_id byte order.
    std::vector<GtfsTrip> Trips;
    // The stops these trips serve, the stations above them, and the stops
    // asked for by id or name.
    std::unordered_map<std::string, GtfsStop> Stops;

    // The station a stop stands for: its parent station when the feed has
    // one, else the stop itself.
    const std::string& StationOf(const std::string& stopId) const;
    // The name of a station, or its id when the feed gives none.
    QString NameOf(const std::string& stationId) const;
};

// An open feed: a zip of GTFS tables, read straight from the archive. All
// readers throw FeedError with a German text.
class GtfsFeed {
public:
    // Refuses a file that is not a zip or lacks a table the import reads.
    explicit GtfsFeed(const QString& fileName);
    ~GtfsFeed();
    GtfsFeed(const GtfsFeed&) = delete;
    GtfsFeed& operator=(const GtfsFeed&) = delete;

    std::vector<GtfsRoute> ReadRoutes() const;
    // One pass over trips, calendar, calendar_dates, stop_times and stops,
    // keeping only what belongs to the route's trips on the date; `stopKeys`
    // are stop_ids or stop names whose rows are kept as well.
    GtfsRouteDay ReadRouteDay(const GtfsRoute& route, const QDate& date,
                              const QStringList& stopKeys = {}) const;

private:
    zip* Archive = nullptr;
};

// The route whose route_id, route_short_name or route_long_name is exactly
// `key`; FeedError when there is none, or several (naming them).
GtfsRoute FindRoute(const std::vector<GtfsRoute>& routes, const QString& key);
