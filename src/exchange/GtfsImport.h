#pragma once

#include "exchange/GtfsFeed.h"
#include "model/Geometry.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

struct PlanRec;

// What the user chose besides route and date.
struct GtfsChoice {
    int Direction = -1; // direction_id 0 or 1; -1 both
    int FromHour = 0;   // first departures in [FromHour, ToHour) o'clock
    int ToHour = 24;
    // The plan's stations as station ids (ResolveStations), in plan order;
    // empty: the stops of the longest trip.
    std::vector<std::string> Stations;
};

// Trips of the choice that do not become trains, by reason.
struct DroppedTrips {
    int FewStations = 0;  // fewer than two of the plan's stations
    int NotSteady = 0;    // not steadily in one direction along the stations
    int PastMidnight = 0; // a time of 24:00:00 or later at a plan station
    int Backwards = 0;    // times that run backwards
    int NoTimes = 0;      // no time at the first or last stop
    int Total() const { return FewStations + NotSteady + PastMidnight + Backwards + NoTimes; }
    // "3 mit weniger als zwei Bahnhöfen des Fahrplans, 1 …"; empty when none.
    QString Reasons() const;
};

enum class GtfsRefusal {
    None,
    NoTrips,         // no trip of the route runs in the chosen direction and hours
    TooFewStations,  // fewer than two stations
    TooManyStations, // more than a plan holds
    NoTrains,        // every trip was dropped
    TooManyTrains,   // more than a plan holds
};

// The plan one choice gives, or why it gives none.
struct GtfsImport {
    GtfsChoice Choice;
    GtfsRefusal Refusal = GtfsRefusal::None;
    int Trips = 0;                     // trips of the choice (route, date, direction, hours)
    std::vector<std::string> Stations; // the plan's stations, in plan order
    int Trains = 0;
    DroppedTrips Dropped;
    std::unique_ptr<PlanRec> Plan; // without a refusal: the plan, named, not yet stored

    GtfsImport();
    GtfsImport(GtfsImport&&) noexcept;
    GtfsImport& operator=(GtfsImport&&) noexcept;
    ~GtfsImport();
};

// Stop ids or stop names, each standing for its station; FeedError for a
// stop that is unknown or a name that fits several stations.
std::vector<std::string> ResolveStations(const GtfsRouteDay& day, const QStringList& keys);

// Turns the trips of the choice into a plan named `name`: one train per
// trip (first departure, arrivals and departures after a stop, express
// passes interpolated), two tracks per station (direction 1 on track 2).
GtfsImport BuildGtfsPlan(const GtfsRouteDay& day, const GtfsChoice& choice, const QString& name);

// The reason for a refusal in German; the command line names its options,
// the dialog its controls.
QString RefusalText(const GtfsImport& import, const GtfsRouteDay& day, bool commandLine);

// "1 Zug", "3 Züge".
QString Counted(int count, const QString& one, const QString& many);

// The colour table's entry nearest to route_color (RRGGBB); black without
// one. White is left out: a white train would not show on the white sheet.
TColor TrainColorOfRoute(const QString& routeColor);

// An abbreviation of at most `size` characters from the letters of a name:
// the start of its first word and the initials of the others, in capitals.
QString AbbrevOfName(const QString& name, int size);
