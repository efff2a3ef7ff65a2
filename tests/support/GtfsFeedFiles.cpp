/*
 * Builds GTFS feeds for tests as text tables in memory and writes them into a zip archive. The
 * constructor fills the agency, route, calendar and stop tables. It leaves trips and stop times
 * with their header lines only. AddTrip then appends one trips row and one stop_times row per
 * call, both through AddLine, which adds to the byte array of the named table. Write hands the
 * whole map to WriteZip, and ReadLineDay writes the archive into a temporary directory and reads
 * route R1 back through GtfsFeed. ThreeTrains, Shuttles and LongTrip each start from a fresh
 * constructor feed.
 */
#include "GtfsFeedFiles.h"

#include "TempDir.h"
#include "model/TimeOfDay.h"

#include <QFile>

#include <gtest/gtest.h>

#include <zip.h>

#include <cstdlib>
#include <cstring>

using namespace Qt::StringLiterals;

GtfsFeedFiles::GtfsFeedFiles() {
    // Each table starts with its header line, so the rows that AddLine appends later follow these
    // columns in order.
    Files["agency.txt"] = "agency_id,agency_name,agency_url,agency_timezone\n"
                          "DB,Testbahn,https://example.org,Europe/Berlin\n";
    Files["routes.txt"] = "route_id,agency_id,route_short_name,route_long_name,route_type,"
                          "route_color\n"
                          "R1,DB,RE 5,Adorf - Eheim,2,E00000\n";
    Files["calendar.txt"] = "service_id,monday,tuesday,wednesday,thursday,friday,saturday,sunday,"
                            "start_date,end_date\n"
                            "WD,1,1,1,1,1,0,0,20240101,20241231\n";
    // The stops.txt columns follow the argument order of AddStop: id, name, parent station, code,
    // location type.
    Files["stops.txt"] = "stop_id,stop_name,parent_station,stop_code,location_type\n";
    Files["trips.txt"] = "route_id,service_id,trip_id,trip_short_name,direction_id\n";
    Files["stop_times.txt"] = "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n";
    // A is the parent station (location type 1) of the platforms A1 and A2, which name it in
    // parent_station.
    AddStop(u"A"_s, u"Adorf"_s, QString(), QString(), u"1"_s);
    AddStop(u"A1"_s, u"Adorf"_s, u"A"_s);
    AddStop(u"A2"_s, u"Adorf Gleis 2"_s, u"A"_s);
    AddStop(u"B"_s, u"Bhausen"_s);
    AddStop(u"C"_s, u"Cstadt"_s);
    AddStop(u"D"_s, u"Dorf"_s);
    AddStop(u"E"_s, u"Eheim"_s);
}

void GtfsFeedFiles::AddLine(const std::string& file, const QString& row) {
    // operator[] makes an empty table for a name not yet in the map, so a row sent to a new file
    // name starts a member with no header line. Each row gets its trailing line break here.
    Files[file] += row.toUtf8() + '\n';
}

void GtfsFeedFiles::AddStop(const QString& id, const QString& name, const QString& parent,
                            const QString& code, const QString& type) {
    // Empty QStrings join to empty fields: AddStop("B", "Bhausen") gives the row "B,Bhausen,,,".
    AddLine("stops.txt", QStringList{id, name, parent, code, type}.join(u','));
}

void GtfsFeedFiles::AddTrip(const QString& id, int direction, const QString& shortName,
                            const std::vector<Call>& calls, const QString& service,
                            const QString& route) {
    // The field order follows the trips.txt header: route, service, trip, short name, direction. A
    // negative direction leaves the last field empty.
    AddLine("trips.txt", QStringList{route, service, id, shortName,
                                     direction < 0 ? QString() : QString::number(direction)}
                             .join(u','));
    // stop_sequence runs 10, 20, 30, … in call order, so the values rise strictly with gaps
    // between them.
    int sequence = 0;
    for (const Call& c : calls) {
        sequence += 10;
        // An empty departure repeats the arrival. T1's third call {C, 08:30:00, {}} becomes
        // "T1,08:30:00,08:30:00,C,30".
        AddLine("stop_times.txt",
                QStringList{id, c.Arrival, c.Departure.isEmpty() ? c.Arrival : c.Departure, c.Stop,
                            QString::number(sequence)}
                    .join(u','));
    }
}

bool GtfsFeedFiles::Write(const QString& fileName) const {
    return WriteZip(fileName, Files);
}

GtfsFeedFiles GtfsFeedFiles::ThreeTrains(const QString& last, const QString& backName) {
    GtfsFeedFiles files;
    files.AddTrip(u"T1"_s, 0, u"RE 1"_s,
                  {{u"A1"_s, u"08:00:00"_s, {}},
                   {u"B"_s, u"08:10:00"_s, u"08:12:00"_s},
                   {u"C"_s, u"08:30:00"_s, {}},
                   {last, u"08:40:00"_s, {}}});
    files.AddTrip(u"T2"_s, 1, backName, {{last, u"09:00:00"_s, {}}, {u"A2"_s, u"09:40:00"_s, {}}});
    files.AddTrip(u"T3"_s, 0, u"RB 3"_s,
                  {{u"A1"_s, u"07:55:00"_s, {}}, {u"B"_s, u"08:10:00"_s, {}}});
    return files;
}

GtfsFeedFiles GtfsFeedFiles::Shuttles(int count) {
    GtfsFeedFiles files;
    for (int t = 0; t < count; ++t) {
        // Trips 0 to 49 start at 05:00 plus 15 minutes each, so trip 49 starts at 17:15. Every
        // later trip starts at 20:00, so trips past the 51st share that time.
        const int m = t < 50 ? 5 * 60 + 15 * t : 20 * 60;
        // Ids are zero-padded to two digits (Z00, Z07, Z49). t % 2 alternates direction 0 and 1,
        // and the empty short name leaves trip_short_name blank.
        files.AddTrip(u"Z%1"_s.arg(t, 2, 10, QChar(u'0')), t % 2, {},
                      {{u"A1"_s, TimeToText(MinutesToTime(m)), {}},
                       {u"B"_s, TimeToText(MinutesToTime(m + 10)), {}}});
    }
    return files;
}

GtfsFeedFiles GtfsFeedFiles::LongTrip(int stops) {
    GtfsFeedFiles files;
    std::vector<Call> calls;
    // Stops are numbered from 1, and stop k is reached at minute 480 + k: S3 at 08:03.
    for (int k = 1; k <= stops; ++k) {
        files.AddStop(u"S%1"_s.arg(k), u"Halt %1"_s.arg(k));
        calls.push_back({u"S%1"_s.arg(k), TimeToText(MinutesToTime(8 * 60 + k)), {}});
    }
    files.AddTrip(u"T"_s, 0, {}, calls);
    return files;
}

GtfsRouteDay ReadLineDay(const GtfsFeedFiles& files, const QDate& date,
                         const QStringList& stopKeys) {
    TempDir dir;
    const QString file = dir.File(u"feed.zip"_s);
    // A failed write only records a test failure; the read below still runs.
    EXPECT_TRUE(files.Write(file));
    const GtfsFeed feed(file);
    // R1 is the route the constructor writes; the route day is read for it alone.
    return feed.ReadRouteDay(FindRoute(feed.ReadRoutes(), u"R1"_s), date, stopKeys);
}

bool WriteZip(const QString& fileName, const std::map<std::string, QByteArray>& members) {
    int error = 0;
    // ZIP_TRUNCATE makes an existing archive start empty. error receives libzip's code but is not
    // passed on.
    zip_t* archive =
        zip_open(QFile::encodeName(fileName).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    // The map yields its names in sorted order, so members are added alphabetically.
    for (const auto& [name, data] : members) {
        // libzip reads the buffer only when the archive is closed, and frees
        // it then; an empty member has none.
        void* copy = nullptr;
        if (!data.isEmpty()) {
            copy = std::malloc(size_t(data.size()));
            std::memcpy(copy, data.constData(), size_t(data.size()));
        }
        // The last argument 1 passes ownership of copy to the source from here on. An empty member
        // goes in as a null buffer of size 0.
        zip_source_t* source = zip_source_buffer(archive, copy, zip_uint64_t(data.size()), 1);
        // On failure the archive is discarded, so no partly built file is written.
        if (!source || zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
    }
    // The archive reaches the disk only in zip_close, so a failure there also gives false.
    return zip_close(archive) == 0;
}
