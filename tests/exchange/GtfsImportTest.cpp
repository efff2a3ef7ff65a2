// From the trips of a route on a day to a plan: stations, trains, what is
// dropped, and the bounds of a plan.
#include "GtfsFeedFiles.h"
#include "GtfsRules.h"
#include "TempDir.h"
#include "diagram/ColorTable.h"
#include "exchange/GtfsFeed.h"
#include "exchange/GtfsImport.h"
#include "exchange/GtfsTable.h"
#include "model/PlanRec.h"
#include "model/TimeOfDay.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The service day for every read in this file; the trips these tests add are all expected to run
// on it, and the expected plans depend on that.
const QDate Tuesday(2024, 3, 12);

// Station keys go to ReadLineDay as well as to ResolveStations, so a key the feed lacks can
// already matter while the day is read.
GtfsRouteDay ReadDay(const GtfsFeedFiles& files, const QStringList& keys = {}) {
    return ReadLineDay(files, Tuesday, keys);
}

// T1 stops at A1, B, C and D, ten minutes apart from 07:00.
void AddStopper(GtfsFeedFiles& files) {
    // Trip id T1, direction 0, no short name; each call gives only its first time, which the first
    // test shows is the arrival.
    files.AddTrip(u"T1"_s, 0, {},
                  {{u"A1"_s, u"07:00:00"_s, {}},
                   {u"B"_s, u"07:10:00"_s, {}},
                   {u"C"_s, u"07:20:00"_s, {}},
                   {u"D"_s, u"07:30:00"_s, {}}});
}

// Reads the day with the given keys, resolves them into choice.Stations (replacing whatever the
// caller put there), builds a plan named "Import", and checks PlanRuleFault on any plan produced,
// so every accepted import here must also pass the plan rules; refusals without a plan skip that
// check.
GtfsImport Build(const GtfsFeedFiles& files, GtfsChoice choice = {},
                 const QStringList& stations = {}) {
    const GtfsRouteDay day = ReadDay(files, stations);
    // With no keys the stations are taken from the trips themselves, e.g. from the longest trip in
    // the ring test.
    choice.Stations = ResolveStations(day, stations);
    GtfsImport import = BuildGtfsPlan(day, choice, u"Import"_s);
    if (import.Plan) {
        EXPECT_EQ(PlanRuleFault(*import.Plan), "");
    }
    return import;
}

QStringList StationNames(const PlanRec& plan) {
    QStringList names;
    // Plan stations are numbered from 1 to StationCount.
    for (int k = 1; k <= plan.StationCount; ++k)
        names << plan.Stations[k].Name;
    return names;
}

// A train's points as "modus station track hh:mm" each.
QStringList Points(const PlanZug& zug) {
    QStringList points;
    for (int p = 1; p <= zug.PointCount; ++p) {
        const PlanCnt& c = zug.Points[p];
        // Only the first five characters of the time text (hh:mm) are compared; in the
        // expectations Modus is 0 at the first point, 1 at an arrival and 2 at a departure.
        points << u"%1 %2 %3 %4"_s.arg(c.Modus).arg(c.BhfIdx).arg(c.GlsIdx).arg(
            TimeToText(c.Time).left(5));
    }
    return points;
}

using Call = GtfsFeedFiles::Call;

} // namespace

TEST(GtfsImport, TripsBothWaysOverParentStations) {
    GtfsFeedFiles files;
    // Platforms A1 and A2 are one station, Adorf; seconds are cut.
    files.AddTrip(u"T1"_s, 0, u"RE 501"_s,
                  {{u"A1"_s, {}, u"08:00:59"_s},
                   {u"B"_s, u"08:10:30"_s, u"08:12:00"_s},
                   {u"C"_s, u"08:30:00"_s, u"08:30:00"_s}});
    // Direction 1 and no short name, so its name falls back to the trip id (see the check on
    // Trains[2]).
    files.AddTrip(u"T2"_s, 1, {},
                  {{u"C"_s, u"09:00:00"_s, {}},
                   {u"B"_s, u"09:20:00"_s, u"09:21:00"_s},
                   {u"A2"_s, u"09:40:00"_s, {}}});
    const GtfsImport import = Build(files);
    ASSERT_EQ(import.Refusal, GtfsRefusal::None);
    const PlanRec& plan = *import.Plan;
    EXPECT_EQ(plan.PlanName, u"Import"_s);
    // Platforms A1 and A2 collapse into their parent station, and the plan uses the parent's name.
    EXPECT_EQ(StationNames(plan), (QStringList{u"Adorf"_s, u"Bhausen"_s, u"Cstadt"_s}));
    // The two directions give Adorf two tracks, the second designated "2".
    EXPECT_EQ(plan.Stations[1].TrackCount, 2);
    EXPECT_EQ(plan.Stations[1].Tracks[2].Designation.Text(), u"2"_s);
    ASSERT_EQ(plan.TrainCount, 2);
    EXPECT_EQ(plan.Trains[1].Name, u"RE 501"_s);
    EXPECT_EQ(plan.Trains[2].Name, u"T2"_s); // no trip_short_name
    EXPECT_EQ(plan.Trains[1].Color, clRed);  // E00000
    // Trace: 08:00:59 is cut to 08:00, not rounded; B gets an arrival at 08:10 and a departure at
    // 08:12; at C arrival and departure are equal, so only one point (Modus 1) is made.
    EXPECT_EQ(Points(plan.Trains[1]), (QStringList{u"0 1 1 08:00"_s, u"1 2 1 08:10"_s,
                                                   u"2 2 1 08:12"_s, u"1 3 1 08:30"_s}));
    // direction_id 1: track 2, leftwards.
    EXPECT_EQ(Points(plan.Trains[2]), (QStringList{u"0 3 2 09:00"_s, u"1 2 2 09:20"_s,
                                                   u"2 2 2 09:21"_s, u"1 1 2 09:40"_s}));
    EXPECT_EQ(plan.Trains[2].Points[2].Richtung, RichtungLeft);
    // StartHour is the hour of the first departure, 08:00 → 8; EndHour is the hour after the last
    // time, 09:40 → 10.
    EXPECT_EQ(plan.StartHour, 8);
    EXPECT_EQ(plan.EndHour, 10);
    // The fixed grid style and zoom that an import gives every plan.
    EXPECT_EQ(plan.GridStyle, 1);
    EXPECT_EQ(plan.Zoom, 1);
    EXPECT_EQ(import.Dropped.Total(), 0);
}

TEST(GtfsImport, ExpressPassesAndUntimedStops) {
    GtfsFeedFiles files;
    AddStopper(files);
    // Stops at A and D only: B and C are passed at a third and two thirds.
    files.AddTrip(u"T2"_s, 0, u"IC"_s, {{u"A1"_s, u"08:00:00"_s, {}}, {u"D"_s, u"08:31:00"_s, {}}});
    // Times at B and C left empty: taken between A and D.
    files.AddTrip(u"T3"_s, 1, u"RB"_s,
                  {{u"D"_s, u"09:00:00"_s, {}},
                   {u"C"_s, {}, {}},
                   {u"B"_s, {}, {}},
                   {u"A1"_s, u"09:30:00"_s, {}}});
    const GtfsImport import = Build(files);
    ASSERT_EQ(import.Refusal, GtfsRefusal::None);
    const PlanRec& plan = *import.Plan;
    ASSERT_EQ(plan.TrainCount, 3);
    // The express gets points at B and C as well: 31 minutes times one third is 10:20 and times
    // two thirds is 20:40, which show as 08:10 and 08:20, so minutes are cut, not rounded. Arrival
    // and departure at a passed station are equal.
    EXPECT_EQ(Points(plan.Trains[2]),
              (QStringList{u"0 1 1 08:00"_s, u"1 2 1 08:10"_s, u"2 2 1 08:10"_s, u"1 3 1 08:20"_s,
                           u"2 3 1 08:20"_s, u"1 4 1 08:31"_s}));
    // Untimed stops are filled from the two timed ends: 09:00 to 09:30 over three steps gives
    // 09:10 and 09:20, on track 2 because direction_id is 1.
    EXPECT_EQ(Points(plan.Trains[3]),
              (QStringList{u"0 4 2 09:00"_s, u"1 3 2 09:10"_s, u"2 3 2 09:10"_s, u"1 2 2 09:20"_s,
                           u"2 2 2 09:20"_s, u"1 1 2 09:30"_s}));
}

TEST(GtfsImport, DroppedTrips) {
    GtfsFeedFiles files;
    AddStopper(files);
    // Touches one plan station only.
    files.AddTrip(u"Few"_s, 0, {}, {{u"D"_s, u"08:00:00"_s, {}}, {u"E"_s, u"08:10:00"_s, {}}});
    // Turns back at C.
    files.AddTrip(
        u"Loop"_s, 0, {},
        {{u"B"_s, u"09:00:00"_s, {}}, {u"C"_s, u"09:10:00"_s, {}}, {u"B"_s, u"09:20:00"_s, {}}});
    // Arrives at D after midnight.
    files.AddTrip(u"Late"_s, 0, {}, {{u"A1"_s, u"23:40:00"_s, {}}, {u"D"_s, u"24:05:00"_s, {}}});
    // Past midnight only beyond the plan's stations: kept.
    files.AddTrip(
        u"LateE"_s, 0, {},
        {{u"C"_s, u"23:40:00"_s, {}}, {u"D"_s, u"23:59:00"_s, {}}, {u"E"_s, u"24:05:00"_s, {}}});
    // Leaves before it arrives.
    files.AddTrip(u"Back"_s, 0, {},
                  {{u"A1"_s, u"10:00:00"_s, {}},
                   {u"B"_s, u"10:10:00"_s, u"10:05:00"_s},
                   {u"C"_s, u"10:20:00"_s, {}}});
    // No time at its last stop.
    files.AddTrip(u"Open"_s, 0, {}, {{u"A1"_s, u"11:00:00"_s, {}}, {u"B"_s, {}, {}}});
    // Starts after midnight of the service day: not a trip of 0 to 24 o'clock.
    files.AddTrip(u"Night"_s, 0, {}, {{u"A1"_s, u"24:30:00"_s, {}}, {u"B"_s, u"24:40:00"_s, {}}});
    // Eight trips go in: two are kept and five are counted as dropped, so Night, starting after
    // 24:00, appears in none of the Dropped counters.
    const GtfsImport import = Build(files);
    ASSERT_EQ(import.Refusal, GtfsRefusal::None);
    // E is not among the plan's stations, so Few touches only Dorf.
    EXPECT_EQ(StationNames(*import.Plan),
              (QStringList{u"Adorf"_s, u"Bhausen"_s, u"Cstadt"_s, u"Dorf"_s}));
    // import.Trains counts the kept trains, not the trips read.
    EXPECT_EQ(import.Trains, 2); // T1 and LateE
    EXPECT_EQ(import.Plan->Trains[2].Name, u"LateE"_s);
    // LateE's last time at a plan station is 23:59 at Dorf, which gives EndHour 24; its 24:05 at E
    // is outside the plan and is not counted as past midnight.
    EXPECT_EQ(import.Plan->EndHour, 24);
    EXPECT_EQ(import.Dropped.FewStations, 1);
    EXPECT_EQ(import.Dropped.NotSteady, 1);
    EXPECT_EQ(import.Dropped.PastMidnight, 1);
    EXPECT_EQ(import.Dropped.Backwards, 1);
    EXPECT_EQ(import.Dropped.NoTimes, 1);
    // Reasons lists each count with its reason in a fixed order, separated by commas.
    EXPECT_EQ(import.Dropped.Reasons(),
              u"1 mit weniger als zwei Bahnhöfen des Fahrplans, 1 nicht stetig in einer Richtung, "
              u"1 mit einer Zeit ab 24:00 Uhr, 1 mit rückwärts laufenden Zeiten, 1 ohne Zeit am "
              u"ersten oder letzten Halt"_s);
}

TEST(GtfsImport, ALineThatReturnsToItsStart) {
    GtfsFeedFiles files;
    // A circle: the longest trip gives A B C A, Adorf twice with one abbreviation.
    files.AddTrip(u"Ring"_s, 0, {},
                  {{u"A1"_s, u"06:00:00"_s, {}},
                   {u"B"_s, u"06:10:00"_s, {}},
                   {u"C"_s, u"06:20:00"_s, {}},
                   {u"A2"_s, u"06:30:00"_s, {}}});
    // Part ends at A1, a platform of Adorf, which in this plan is both the first and the last
    // station.
    files.AddTrip(u"Part"_s, 0, {}, {{u"C"_s, u"07:20:00"_s, {}}, {u"A1"_s, u"07:30:00"_s, {}}});
    files.AddTrip(u"Zurueck"_s, 1, {},
                  {{u"A1"_s, u"08:00:00"_s, {}},
                   {u"C"_s, u"08:10:00"_s, {}},
                   {u"B"_s, u"08:20:00"_s, {}},
                   {u"A1"_s, u"08:30:00"_s, {}}});
    const GtfsImport import = Build(files);
    ASSERT_EQ(import.Refusal, GtfsRefusal::None);
    const PlanRec& plan = *import.Plan;
    // The longest trip, Ring with four stops, sets the stations, so Adorf is both station 1 and
    // station 4.
    EXPECT_EQ(StationNames(plan), (QStringList{u"Adorf"_s, u"Bhausen"_s, u"Cstadt"_s, u"Adorf"_s}));
    // The repeated Adorf gets the same abbreviation, not a numbered one.
    EXPECT_EQ(plan.Stations[4].Abbrev, plan.Stations[1].Abbrev);
    ASSERT_EQ(plan.TrainCount, 3);
    EXPECT_EQ(Points(plan.Trains[1]).last(), u"1 4 1 06:30"_s);
    // C to A runs on to the right, to the second Adorf.
    EXPECT_EQ(Points(plan.Trains[2]), (QStringList{u"0 3 1 07:20"_s, u"1 4 1 07:30"_s}));
    // The ring the other way round: from the right end to the left.
    EXPECT_EQ(Points(plan.Trains[3]).first(), u"0 4 2 08:00"_s);
    // Zurueck starts at the right end (index 4), since it runs in direction 1, and ends at index
    // 1.
    EXPECT_EQ(Points(plan.Trains[3]).last(), u"1 1 2 08:30"_s);

    // With the stations given as A, B, C the ring revisits Adorf: dropped.
    const GtfsImport given = Build(files, {}, {u"A"_s, u"B"_s, u"C"_s});
    ASSERT_EQ(given.Refusal, GtfsRefusal::None);
    EXPECT_EQ(given.Trains, 1);
    // Ring and Zurueck each visit Adorf twice and are dropped as not steady; only Part is kept.
    EXPECT_EQ(given.Dropped.NotSteady, 2);
}

TEST(GtfsImport, StationsByIdOrName) {
    GtfsFeedFiles files;
    files.AddStop(u"X1"_s, u"Zweimal"_s);
    files.AddStop(u"X2"_s, u"Zweimal"_s);
    AddStopper(files);
    // A platform id, a station name, and E, which the trips do not serve.
    const GtfsImport import = Build(files, {}, {u"A2"_s, u"Cstadt"_s, u" E"_s});
    ASSERT_EQ(import.Refusal, GtfsRefusal::None);
    EXPECT_EQ(StationNames(*import.Plan), (QStringList{u"Adorf"_s, u"Cstadt"_s, u"Eheim"_s}));
    // T1 keeps only its plan stations: it departs Adorf at 07:00 and ends on arriving at Cstadt at
    // 07:20.
    EXPECT_EQ(Points(import.Plan->Trains[1]), (QStringList{u"0 1 1 07:00"_s, u"1 2 1 07:20"_s}));

    // Reading the day with these keys succeeds; only ResolveStations throws.
    const GtfsRouteDay day = ReadDay(files, {u"Zweimal"_s, u"Nirgendwo"_s});
    try {
        ResolveStations(day, {u"Zweimal"_s});
        ADD_FAILURE() << "ambiguous name accepted";
    } catch (const FeedError& e) {
        // The message for an ambiguous name lists all matching stop ids.
        EXPECT_EQ(e.Text,
                  u"Der Name „Zweimal“ passt auf 2 Bahnhöfe; bitte die stop_id angeben: X1, X2"_s);
    }
    try {
        ResolveStations(day, {u"Nirgendwo"_s});
        ADD_FAILURE() << "unknown stop accepted";
    } catch (const FeedError& e) {
        EXPECT_EQ(e.Text, u"Eine Haltestelle „Nirgendwo“ gibt es im Feed nicht (weder als stop_id "
                          u"noch als Name)."_s);
    }
}

TEST(GtfsImport, DirectionAndHours) {
    GtfsFeedFiles files;
    // Two trips for each hour from 05 to 09 (Hin in direction 0, Her in direction 1), ten in all.
    for (int h = 5; h <= 9; ++h) {
        const QString hh = u"%1"_s.arg(h, 2, 10, QChar(u'0'));
        files.AddTrip(u"Hin%1"_s.arg(h), 0, {},
                      {{u"A1"_s, hh + u":00:00"_s, {}}, {u"B"_s, hh + u":20:00"_s, {}}});
        files.AddTrip(u"Her%1"_s.arg(h), 1, {},
                      {{u"B"_s, hh + u":30:00"_s, {}}, {u"A1"_s, hh + u":50:00"_s, {}}});
    }
    // Direction -1 is included when no direction is chosen (11 trains) but not when direction 1 is
    // chosen (5 trains).
    files.AddTrip(u"Ohne"_s, -1, {}, {{u"A1"_s, u"12:00:00"_s, {}}, {u"B"_s, u"12:20:00"_s, {}}});
    EXPECT_EQ(Build(files).Trains, 11);
    GtfsChoice choice;
    choice.Direction = 1;
    EXPECT_EQ(Build(files, choice).Trains, 5);
    choice.Direction = 0;
    choice.FromHour = 6;
    // Trips are selected by the hour of their first departure, from FromHour up to but not
    // including ToHour: Hin06, Hin07 and Hin08. The plan's hours are set to the chosen 6 and 9.
    choice.ToHour = 9; // 6, 7 and 8 o'clock
    const GtfsImport morning = Build(files, choice);
    EXPECT_EQ(morning.Trains, 3);
    EXPECT_EQ(morning.Plan->StartHour, 6);
    EXPECT_EQ(morning.Plan->EndHour, 9);
    choice.FromHour = 20;
    choice.ToHour = 24;
    const GtfsImport none = Build(files, choice);
    EXPECT_EQ(none.Refusal, GtfsRefusal::NoTrips);
    // With true, the refusal names the date, the route, the direction and the hour range.
    EXPECT_EQ(RefusalText(none, ReadDay(files), true),
              u"Am 12.03.2024 fährt keine Fahrt der Linie RE 5 – Adorf - Eheim (R1) in Richtung 0 "
              u"mit der ersten Abfahrt von 20 bis vor 24 Uhr."_s);
}

TEST(GtfsImport, TwentyStationsAndFiftyTrains) {
    const auto stations = [](int n) { return GtfsFeedFiles::LongTrip(n); };
    const GtfsImport twenty = Build(stations(20));
    ASSERT_EQ(twenty.Refusal, GtfsRefusal::None);
    EXPECT_EQ(twenty.Plan->StationCount, 20);
    // One trip over 20 stations has 38 points: a start, 18 intermediate stations with an arrival
    // and a departure each, and an end.
    EXPECT_EQ(twenty.Plan->Trains[1].PointCount, 38);
    const GtfsRouteDay day21 = ReadDay(stations(21));
    // Called directly, so the stations are those of the trips: 21 of them, over the limit of 20.
    // The refusal still reports every station.
    const GtfsImport many = BuildGtfsPlan(day21, {}, u"x"_s);
    EXPECT_EQ(many.Refusal, GtfsRefusal::TooManyStations);
    EXPECT_EQ(many.Stations.size(), 21u);
    EXPECT_EQ(RefusalText(many, day21, true),
              u"Die Auswahl hat 21 Bahnhöfe; ein Fahrplan fasst höchstens 20. Bitte mit --stations "
              u"höchstens 20 Bahnhöfe wählen."_s);
    QStringList keys;
    // S2 to S21 are 20 keys, which is accepted; adding S1 makes 21, and S1 alone is fewer than
    // two.
    for (int k = 2; k <= 21; ++k)
        keys << u"S%1"_s.arg(k);
    EXPECT_EQ(Build(stations(21), {}, keys).Plan->StationCount, 20);
    keys << u"S1"_s;
    EXPECT_EQ(Build(stations(21), {}, keys).Refusal, GtfsRefusal::TooManyStations);
    EXPECT_EQ(Build(stations(21), {}, {u"S1"_s}).Refusal, GtfsRefusal::TooFewStations);

    const auto trains = [](int n) { return GtfsFeedFiles::Shuttles(n); };
    const GtfsImport fifty = Build(trains(50));
    ASSERT_EQ(fifty.Refusal, GtfsRefusal::None);
    EXPECT_EQ(fifty.Plan->TrainCount, 50);
    // Shuttle names count from Z0, so the fiftieth train is Z49.
    EXPECT_EQ(fifty.Plan->Trains[50].Name, u"Z49"_s);
    const GtfsRouteDay day51 = ReadDay(trains(51));
    const GtfsImport crowded = BuildGtfsPlan(day51, {}, u"x"_s);
    EXPECT_EQ(crowded.Refusal, GtfsRefusal::TooManyTrains);
    // A refused import still reports how many trains the choice gave.
    EXPECT_EQ(crowded.Trains, 51);
    EXPECT_EQ(RefusalText(crowded, day51, true),
              u"Die Auswahl ergibt 51 Züge; ein Fahrplan fasst höchstens 50. Bitte mit --direction "
              u"oder --from/--to weniger Fahrten wählen."_s);
    // With false the advice speaks of direction and hours, not of the command-line options.
    EXPECT_EQ(RefusalText(crowded, day51, false),
              u"Die Auswahl ergibt 51 Züge; ein Fahrplan fasst höchstens 50. Bitte Richtung oder "
              u"Stunden einschränken."_s);
    GtfsChoice one;
    one.Direction = 1;
    // Direction 1 keeps 25 of the 51 shuttles.
    EXPECT_EQ(BuildGtfsPlan(day51, one, u"x"_s).Trains, 25);
}

TEST(GtfsImport, NamesAbbreviationsAndColours) {
    GtfsFeedFiles files;
    files.Files["routes.txt"] = "route_id,route_short_name,route_long_name,route_color\n"
                                "R1,RE 5,,FFFFF0\n";
    // The quoted comma and the quoted line break are part of the stop names.
    files.Files["stops.txt"] = "stop_id,stop_name,stop_code\n"
                               "N1,Neustadt Nord,\n"
                               "N2,Neustadt Nordost,\n"
                               "N3,\"Sehr langer Bahnhofsname, Süd\",\n"
                               "N4,\"Ober\nhausen\",OH\n"
                               "N5,Unten,OH\n";
    files.AddTrip(u"T1"_s, 0, u"ICE 1234567890"_s,
                  {{u"N1"_s, u"07:00:00"_s, {}},
                   {u"N2"_s, u"07:10:00"_s, {}},
                   {u"N3"_s, u"07:20:00"_s, {}},
                   {u"N4"_s, u"07:30:00"_s, {}},
                   {u"N5"_s, u"07:40:00"_s, {}}});
    const GtfsImport import = Build(files);
    ASSERT_EQ(import.Refusal, GtfsRefusal::None);
    const PlanRec& plan = *import.Plan;
    EXPECT_EQ(StationNames(plan),
              (QStringList{u"Neustadt Nord"_s, u"Neustadt Nordost"_s, u"Sehr langer Bahnhofs"_s,
                           u"Ober hausen"_s, u"Unten"_s}));
    QStringList abbrevs;
    for (int k = 1; k <= plan.StationCount; ++k)
        abbrevs << plan.Stations[k].Abbrev;
    // The stop_code OH is used as it stands; a Neustadt name and OH that would repeat an earlier
    // abbreviation get the digit 2.
    EXPECT_EQ(abbrevs, (QStringList{u"NeusN"_s, u"Neus2"_s, u"SehLB"_s, u"OH"_s, u"OH2"_s}));
    // Train names are cut to 10 characters.
    EXPECT_EQ(plan.Trains[1].Name, u"ICE 123456"_s);
    // Almost white: the nearest colour a train can have, silver.
    EXPECT_EQ(plan.Trains[1].Color, clSilver);

    struct Case {
        QString Route;
        TColor Colour;
    };
    for (const Case& c :
         {Case{u""_s, clBlack}, Case{u"00FF00"_s, clLime}, Case{u"0000F0"_s, clBlue},
          Case{u"7F0000"_s, clMaroon}, Case{u"zz0000"_s, clBlack}, Case{u"FFF"_s, clBlack}})
        EXPECT_EQ(TrainColorOfRoute(c.Route), c.Colour) << c.Route.toStdString();
    EXPECT_EQ(AbbrevOfName(u"Hauptbahnhof"_s, 5), u"Haupt"_s);
    EXPECT_EQ(AbbrevOfName(u"Frankfurt (Main) Hbf"_s, 5), u"FraMH"_s);
    // A single word keeps its first five letters, and several words give the start of the first
    // word plus the initials of the others: A to G gives one letter each, up to five.
    EXPECT_EQ(AbbrevOfName(u"A B C D E F G"_s, 5), u"ABCDE"_s);
}
