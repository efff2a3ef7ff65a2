/*
 * Turns one route's trips on one day into a plan record. BuildGtfsPlan filters the trips by
 * direction and first-departure hour and fills missing times with TimedStops. It then settles the
 * plan's stations, either given or taken by ProposedStations from the longest trip, and maps each
 * trip onto plan positions with PlanIndexes. Trips that fail a check are dropped and counted in
 * DroppedTrips. The rest become trains whose points run station by station with interpolated
 * passes, and the stations get names and unique abbreviations. A refusal leaves Plan empty and
 * RefusalText words it, while ResolveStations turns user keys into station ids beforehand.
 */
#include "exchange/GtfsImport.h"

#include "diagram/ColorTable.h"
#include "exchange/GtfsTable.h"
#include "model/PlanRec.h"
#include "model/TimeOfDay.h"
#include "store/TableSchema.h"
#include "tablestore/FieldValue.h"

#include <algorithm>
#include <map>
#include <set>

using namespace Qt::StringLiterals;

namespace {

constexpr int SecondsPerDay = 24 * 3600;

// The stored size of a field in the plan table definitions, used to cut texts to what the field
// holds; 0 when no table has this file name.
int FieldSize(const QString& file, const QString& field) {
    for (const TableDef& t : DfPlanTables())
        if (t.FileName == file)
            return t.Fields[t.FieldIndex(field)].Size;
    return 0;
}

// Feed texts become names: line breaks and other control characters (quoted
// fields may hold them) as spaces, cut to the field that stores them.
QString FieldText(QString text, int size) {
    // QChar::Other_Control covers tab, CR and LF; the line and paragraph separators U+2028 and
    // U+2029 lie outside that category, so they are matched on their own.
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control || c == QChar(0x2028) || c == QChar(0x2029))
            c = u' ';
    return CutText(text.trimmed(), size);
}

struct TimedStop {
    std::string Station;
    int Arrival = -1;
    int Departure = -1;
};

// The trip's stops with times: a stop with only one of its two times gets
// it for both, one without any the time interpolated between the timed
// stops around it. False when the first or last stop has no time.
bool TimedStops(const GtfsRouteDay& day, const GtfsTrip& trip, std::vector<TimedStop>& stops) {
    stops.clear();
    for (const GtfsStopTime& st : trip.Times) {
        // Times are kept per station, not per stop, so the later steps compare and merge by
        // station.
        TimedStop s{day.StationOf(st.StopId), st.Arrival, st.Departure};
        if (s.Arrival < 0)
            s.Arrival = s.Departure;
        if (s.Departure < 0)
            s.Departure = s.Arrival;
        stops.push_back(std::move(s));
    }
    // A trip without stop times passes here; BuildGtfsPlan later drops it as having fewer than two
    // plan stations.
    if (stops.empty())
        return true;
    // After the fill-in above, a time is negative only where both were empty, so these tests catch
    // end stops without any time.
    if (stops.front().Departure < 0 || stops.back().Arrival < 0)
        return false;
    // `last` is the latest stop with a time, and each untimed run between it and the next timed
    // stop is spread evenly. Example: departure 600 at stop 0, stops 1 and 2 empty, arrival 900 at
    // stop 3 gives a span of 300. Stop 1 then gets 600+300·1/3 = 700 and stop 2 gets 800, each as
    // both arrival and departure.
    size_t last = 0;
    for (size_t i = 1; i < stops.size(); ++i) {
        if (stops[i].Arrival < 0)
            continue;
        const long long from = stops[last].Departure;
        const long long span = stops[i].Arrival - from;
        for (size_t k = last + 1; k < i; ++k)
            stops[k].Arrival = stops[k].Departure = int(
                from + span * static_cast<long long>(k - last) / static_cast<long long>(i - last));
        last = i;
    }
    return true;
}

// The plan's stations that the stops of the longest trip stand for (ties:
// the first trip_id), a station once where the trip stays at it.
std::vector<std::string> ProposedStations(const std::vector<std::vector<TimedStop>>& trips) {
    // Strict > keeps the first of equally long trips; the trips arrive in trip_id order, which
    // gives the tie rule.
    const std::vector<TimedStop>* longest = nullptr;
    for (const auto& stops : trips)
        if (!longest || stops.size() > longest->size())
            longest = &stops;
    std::vector<std::string> stations;
    if (longest)
        for (const TimedStop& s : *longest)
            if (stations.empty() || stations.back() != s.Station)
                stations.push_back(s.Station);
    return stations;
}

// The plan stations of a trip's stops, one after the other along the plan in
// one direction. A station may stand in the plan twice (a line that returns
// to where it began); rightwards is tried first. Empty when the trip does
// not move steadily.
std::vector<int> PlanIndexes(const std::vector<TimedStop>& stops,
                             const std::map<std::string, std::vector<int>>& at, int count) {
    // `at` lists each station's 1-based plan positions in ascending order. Going right, each stop
    // takes the smallest position above the previous one (upper_bound from 0). Going left, it
    // takes the largest below it (lower_bound from count+1, then one back). Example: plan A,B,C,A
    // with A at {1,4}; trip C,B,A fails rightwards at B, since nothing lies above 3, and leftwards
    // gives 3,2,1.
    for (const bool right : {true, false}) {
        std::vector<int> result;
        int previous = right ? 0 : count + 1;
        for (const TimedStop& s : stops) {
            // at.at cannot miss here: BuildGtfsPlan passes only stops whose station is in the
            // plan.
            const std::vector<int>& places = at.at(s.Station);
            int next = -1;
            if (right) {
                const auto it = std::upper_bound(places.begin(), places.end(), previous);
                if (it != places.end())
                    next = *it;
            } else {
                const auto it = std::lower_bound(places.begin(), places.end(), previous);
                if (it != places.begin())
                    next = *std::prev(it);
            }
            // A stop with no position left in this direction ends the attempt; the shorter result
            // then fails the size test below.
            if (next < 0)
                break;
            result.push_back(next);
            previous = next;
        }
        if (result.size() == stops.size())
            return result;
    }
    return {};
}

} // namespace

// Defined here, where PlanRec is complete, since unique_ptr<PlanRec> needs the full type to
// destroy the plan.
GtfsImport::GtfsImport() = default;
GtfsImport::GtfsImport(GtfsImport&&) noexcept = default;
GtfsImport& GtfsImport::operator=(GtfsImport&&) noexcept = default;
GtfsImport::~GtfsImport() = default;

QString DroppedTrips::Reasons() const {
    // Reasons appear in a fixed order and only with a nonzero count.
    QStringList parts;
    if (FewStations > 0)
        parts << u"%1 mit weniger als zwei Bahnhöfen des Fahrplans"_s.arg(FewStations);
    if (NotSteady > 0)
        parts << u"%1 nicht stetig in einer Richtung"_s.arg(NotSteady);
    if (PastMidnight > 0)
        parts << u"%1 mit einer Zeit ab 24:00 Uhr"_s.arg(PastMidnight);
    if (Backwards > 0)
        parts << u"%1 mit rückwärts laufenden Zeiten"_s.arg(Backwards);
    if (NoTimes > 0)
        parts << u"%1 ohne Zeit am ersten oder letzten Halt"_s.arg(NoTimes);
    return parts.join(u", "_s);
}

std::vector<std::string> ResolveStations(const GtfsRouteDay& day, const QStringList& keys) {
    std::vector<std::string> stations;
    for (const QString& rawKey : keys) {
        // A key is tried first as a stop_id; only when no such stop is among the day's stops is it
        // matched against stop names.
        const QString key = rawKey.trimmed();
        const std::string id = key.toStdString();
        if (day.Stops.count(id) > 0) {
            stations.push_back(day.StationOf(id));
            continue;
        }
        // A set, so several stops of one station sharing the name count as one match; the error
        // lists the station ids in byte order.
        std::set<std::string> found;
        for (const auto& [stopId, stop] : day.Stops)
            if (stop.Name == key)
                found.insert(day.StationOf(stopId));
        if (found.empty())
            throw FeedError(u"Eine Haltestelle „%1“ gibt es im Feed nicht (weder als stop_id noch "
                            u"als Name)."_s.arg(key));
        if (found.size() > 1) {
            QStringList ids;
            for (const std::string& s : found)
                ids << Utf8(s);
            throw FeedError(u"Der Name „%1“ passt auf %2 Bahnhöfe; bitte die stop_id angeben: "
                            u"%3"_s.arg(key)
                                .arg(found.size())
                                .arg(ids.join(u", "_s)));
        }
        stations.push_back(*found.begin());
    }
    return stations;
}

QString Counted(int count, const QString& one, const QString& many) {
    // Only exactly 1 takes the singular; 0 takes the plural.
    return QString::number(count) + u' ' + (count == 1 ? one : many);
}

TColor TrainColorOfRoute(const QString& routeColor) {
    bool ok = false;
    // Both the length test and the hex parse must pass: short forms fail the length, and toUInt
    // fails on any non-hex character.
    const uint rgb = routeColor.trimmed().toUInt(&ok, 16);
    if (routeColor.trimmed().size() != 6 || !ok)
        return clBlack;
    // Example: "FF8000" gives r 255, g 128, b 0.
    const int r = int(rgb >> 16) & 0xFF;
    const int g = int(rgb >> 8) & 0xFF;
    const int b = int(rgb) & 0xFF;
    TColor best = clBlack;
    long long bestDistance = -1;
    for (int i = 0; i < TrainColorItems; ++i) {
        // Table entries hold red in the low byte and blue in the third, the reverse of
        // route_color's order, hence the shifts below.
        const TColor c = ColorTableEntry(i);
        const long long dr = r - int(c & 0xFF);
        const long long dg = g - int((c >> 8) & 0xFF);
        const long long db = b - int((c >> 16) & 0xFF);
        const long long d = dr * dr + dg * dg + db * db;
        // Squared RGB distance; strict < keeps the first of equally near entries.
        if (bestDistance < 0 || d < bestDistance) {
            best = c;
            bestDistance = d;
        }
    }
    return best;
}

QString AbbrevOfName(const QString& name, int size) {
    QStringList words;
    QString word;
    // The appended space ends the last word so the loop flushes it like the others; any character
    // that is neither letter nor digit separates words.
    for (const QChar c : name + u' ') {
        if (c.isLetterOrNumber()) {
            word += c;
        } else if (!word.isEmpty()) {
            words << word;
            word.clear();
        }
    }
    // A name without letters or digits keeps its own start.
    if (words.isEmpty())
        return name.trimmed().left(size);
    QString initials;
    // Initials come from the second word on and stop at size - 1, so for size 1 or more the first
    // word keeps at least one character. Example: "Frankfurt Flughafen Fernbahnhof" with size 5
    // gives initials "FF", and "Fra" + "FF" = "FraFF".
    for (int i = 1; i < words.size() && initials.size() < size - 1; ++i)
        initials += words[i].front().toUpper();
    return words.front().left(size - int(initials.size())) + initials;
}

GtfsImport BuildGtfsPlan(const GtfsRouteDay& day, const GtfsChoice& choice, const QString& name) {
    GtfsImport result;
    result.Choice = choice;

    // The trips of the choice: direction, and first departure within the hours.
    std::vector<const GtfsTrip*> trips;
    std::vector<std::vector<TimedStop>> timed;
    std::vector<TimedStop> stops;
    // day.Trips is in trip_id order, and `trips` and `timed` grow side by side with the same
    // index.
    for (const GtfsTrip& trip : day.Trips) {
        if (choice.Direction >= 0 && trip.Direction != choice.Direction)
            continue;
        // NoTimes is counted before the hour test, so it includes trips of the direction whatever
        // their hours.
        if (!TimedStops(day, trip, stops)) {
            ++result.Dropped.NoTimes;
            continue;
        }
        const int first = stops.empty() ? -1 : stops.front().Departure;
        // The window is half-open: FromHour 6 and ToHour 9 keep first departures from 21600 up to
        // 32399 seconds.
        if (!stops.empty() && (first < choice.FromHour * 3600 || first >= choice.ToHour * 3600))
            continue;
        trips.push_back(&trip);
        // A copy, because `stops` is reused for the next trip.
        timed.push_back(stops);
    }
    result.Trips = int(trips.size());
    if (trips.empty()) {
        result.Refusal = GtfsRefusal::NoTrips;
        return result;
    }

    result.Stations = choice.Stations.empty() ? ProposedStations(timed) : choice.Stations;
    const int stationCount = int(result.Stations.size());
    if (stationCount < 2) {
        result.Refusal = GtfsRefusal::TooFewStations;
        return result;
    }
    if (stationCount > MaxStations) {
        result.Refusal = GtfsRefusal::TooManyStations;
        return result;
    }
    // Positions are pushed in increasing k, so each list is sorted as PlanIndexes' binary searches
    // need; a station given twice gets two positions.
    std::map<std::string, std::vector<int>> at;
    for (int k = 1; k <= stationCount; ++k)
        at[result.Stations[size_t(k - 1)]].push_back(k);

    struct Train {
        const GtfsTrip* Trip;
        std::vector<PlanCnt> Points;
    };
    std::vector<Train> trains;
    for (size_t t = 0; t < trips.size(); ++t) {
        // The stops at plan stations; staying at one station is one stop.
        std::vector<TimedStop> kept;
        for (const TimedStop& s : timed[t]) {
            if (at.count(s.Station) == 0)
                continue;
            // Stops outside the plan are skipped before this test, so A, X, A with X off the plan
            // also merges into one stop at A, keeping the first arrival and the last departure.
            if (!kept.empty() && kept.back().Station == s.Station)
                kept.back().Departure = s.Departure;
            else
                kept.push_back(s);
        }
        if (kept.size() < 2) {
            ++result.Dropped.FewStations;
            continue;
        }
        const std::vector<int> index = PlanIndexes(kept, at, stationCount);
        if (index.empty()) {
            ++result.Dropped.NotSteady;
            continue;
        }
        // Checked only after merging and mapping, so times past midnight at stops off the plan do
        // not drop a trip.
        if (std::any_of(kept.begin(), kept.end(), [](const TimedStop& s) {
                return s.Arrival >= SecondsPerDay || s.Departure >= SecondsPerDay;
            })) {
            ++result.Dropped.PastMidnight;
            continue;
        }
        bool backwards = false;
        // A stop whose departure precedes its arrival, or an arrival before the previous stop's
        // departure, marks the trip.
        for (size_t j = 0; j < kept.size(); ++j)
            backwards = backwards || kept[j].Departure < kept[j].Arrival ||
                        (j > 0 && kept[j].Arrival < kept[j - 1].Departure);
        if (backwards) {
            ++result.Dropped.Backwards;
            continue;
        }

        // Direction 0 and trips without direction_id both use track 1.
        const int track = trips[t]->Direction == 1 ? 2 : 1;
        Train train{trips[t], {}};
        const auto add = [&](int modus, int richtung, int station, int seconds) {
            PlanCnt p;
            p.Modus = modus;
            p.Richtung = richtung;
            p.BhfIdx = station;
            p.GlsIdx = track;
            // Seconds are cut to whole minutes.
            p.Time = MinutesToTime(seconds / 60);
            train.Points.push_back(p);
        };
        add(ModusDeparture, RichtungRight, index[0], kept[0].Departure);
        for (size_t j = 1; j < kept.size(); ++j) {
            const int from = index[j - 1];
            const int to = index[j];
            const int step = to > from ? 1 : -1;
            const int richtung = to > from ? RichtungRight : RichtungLeft;
            // An express passes the stations between its stops at the
            // minutes between, so each run reaches the next station.
            const long long leave = kept[j - 1].Departure;
            const long long span = kept[j].Arrival - leave;
            // Example: from 2 to 5, leaving at 600 and arriving at 900: station 3 is passed at 700
            // and station 4 at 800, each as an arrival plus a departure at the same time.
            for (int k = from + step; k != to; k += step) {
                const int pass = int(leave + span * std::abs(k - from) / std::abs(to - from));
                add(ModusArrival, richtung, k, pass);
                add(ModusStopDeparture, richtung, k, pass);
            }
            add(ModusArrival, richtung, to, kept[j].Arrival);
            // The last stop gets an arrival only.
            if (j + 1 < kept.size())
                add(ModusStopDeparture, richtung, to, kept[j].Departure);
        }
        trains.push_back(std::move(train));
    }
    result.Trains = int(trains.size());
    if (trains.empty()) {
        result.Refusal = GtfsRefusal::NoTrains;
        return result;
    }
    if (result.Trains > MaxTrains) {
        result.Refusal = GtfsRefusal::TooManyTrains;
        return result;
    }
    // Trains in the order they leave; the trips are in trip_id order already.
    std::stable_sort(trains.begin(), trains.end(), [](const Train& a, const Train& b) {
        return MinuteOfDay(a.Points.front().Time) < MinuteOfDay(b.Points.front().Time);
    });

    auto plan = std::make_unique<PlanRec>();
    ResetPlan(*plan);
    plan->PlanName = FieldText(name, FieldSize(SavePlanFile, u"NAME"_s));
    const int nameSize = FieldSize(BahnhofFile, u"Bahnhof"_s);
    const int abbrevSize = FieldSize(BahnhofFile, u"Abk"_s);
    std::map<std::string, QString> abbrevs;
    QStringList used;
    // Plan arrays are 1-based: Stations[k], Trains[b] and Points[p] start at 1.
    for (int k = 1; k <= stationCount; ++k) {
        const std::string& id = result.Stations[size_t(k - 1)];
        PlanBhf& bhf = plan->Stations[k];
        bhf.InUse = true;
        bhf.Name = FieldText(day.NameOf(id), nameSize);
        // A station the feed gives no usable name falls back to its id.
        if (bhf.Name.isEmpty())
            bhf.Name = FieldText(Utf8(id), nameSize);
        // One station keeps one abbreviation wherever it stands in the plan.
        QString& abbrev = abbrevs[id];
        // `abbrev` refers into the map entry, so assigning it stores the abbreviation for any
        // later position of the same id.
        if (abbrev.isEmpty()) {
            const auto stop = day.Stops.find(id);
            const QString code =
                stop == day.Stops.end() ? QString() : FieldText(stop->second.Code, abbrevSize);
            const QString base = code.isEmpty() ? AbbrevOfName(bhf.Name, abbrevSize) : code;
            abbrev = base;
            // Clashes get a number that replaces the end of the base: with size 3 a second "HBF"
            // becomes "HB2", then "HB3".
            for (int n = 2; used.contains(abbrev); ++n) {
                const QString number = QString::number(n);
                abbrev = base.left(abbrevSize - int(number.size())) + number;
            }
            used << abbrev;
        }
        bhf.Abbrev = abbrev;
        bhf.TrackCount = 2;
        // The two designations match the track numbers 1 and 2 that the trains' points use.
        bhf.Tracks[1].Designation = u"1"_s;
        bhf.Tracks[2].Designation = u"2"_s;
    }
    plan->StationCount = stationCount;

    const int trainNameSize = FieldSize(ZugPlanFile, u"BEZ"_s);
    // One colour, from route_color, for every train of the route.
    const TColor colour = TrainColorOfRoute(day.Route.Color);
    // Starting at 24·60 and 0, so the first train moves both bounds.
    int earliest = 24 * 60;
    int latest = 0;
    for (size_t b = 1; b <= trains.size(); ++b) {
        const Train& train = trains[b - 1];
        PlanZug& zug = plan->Trains[int(b)];
        zug.InUse = true;
        zug.Number = int(b);
        const QString shortName = FieldText(train.Trip->ShortName, trainNameSize);
        zug.Name = shortName.isEmpty() ? FieldText(Utf8(train.Trip->Id), trainNameSize) : shortName;
        zug.Color = colour;
        zug.PointCount = int(train.Points.size());
        for (int p = 1; p <= zug.PointCount; ++p)
            zug.Points[p] = train.Points[size_t(p - 1)];
        // Points hold minutes, so earliest and latest are minutes of the day across all trains.
        earliest = std::min(earliest, MinuteOfDay(zug.Points[1].Time));
        latest = std::max(latest, MinuteOfDay(zug.Points[zug.PointCount].Time));
    }
    plan->TrainCount = int(trains.size());
    plan->StartHour = earliest / 60;
    // Example: a last arrival at 22:30 is minute 1350, giving EndHour 23; 24 is the cap.
    plan->EndHour = std::min(24, latest / 60 + 1);
    result.Plan = std::move(plan);
    return result;
}

QString RefusalText(const GtfsImport& import, const GtfsRouteDay& day, bool commandLine) {
    switch (import.Refusal) {
    case GtfsRefusal::None:
        return QString();
    case GtfsRefusal::NoTrips: {
        QString which;
        if (import.Choice.Direction >= 0)
            which += u" in Richtung %1"_s.arg(import.Choice.Direction);
        // Hours are named only when they narrow the whole day.
        if (import.Choice.FromHour > 0 || import.Choice.ToHour < 24)
            which += u" mit der ersten Abfahrt von %1 bis vor %2 Uhr"_s.arg(import.Choice.FromHour)
                         .arg(import.Choice.ToHour);
        return u"Am %1 fährt keine Fahrt der Linie %2%3."_s.arg(day.Date.toString(u"dd.MM.yyyy"_s),
                                                                day.Route.Title(), which);
    }
    case GtfsRefusal::TooFewStations:
        return u"Ein Fahrplan braucht mindestens zwei Bahnhöfe; gewählt sind %1."_s.arg(
            import.Stations.size());
    case GtfsRefusal::TooManyStations:
        return u"Die Auswahl hat %1 Bahnhöfe; ein Fahrplan fasst höchstens %2. %3"_s
            .arg(import.Stations.size())
            .arg(MaxStations)
            .arg(commandLine
                     ? u"Bitte mit --stations höchstens %1 Bahnhöfe wählen."_s.arg(MaxStations)
                     : u"Bitte Bahnhöfe abwählen."_s);
    case GtfsRefusal::NoTrains:
        return import.Trips == 1
                   ? u"Die Fahrt lässt sich nicht übernehmen (%1)."_s.arg(import.Dropped.Reasons())
                   : u"Keine der %1 Fahrten lässt sich übernehmen (%2)."_s.arg(import.Trips)
                         .arg(import.Dropped.Reasons());
    case GtfsRefusal::TooManyTrains:
        return u"Die Auswahl ergibt %1 Züge; ein Fahrplan fasst höchstens %2. %3"_s
            .arg(import.Trains)
            .arg(MaxTrains)
            .arg(commandLine ? u"Bitte mit --direction oder --from/--to weniger Fahrten wählen."_s
                             : u"Bitte Richtung oder Stunden einschränken."_s);
    }
    // Reached only by a value outside the listed refusals.
    return QString();
}
