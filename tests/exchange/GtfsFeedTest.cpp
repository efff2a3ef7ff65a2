// Reading feeds: the tables as libcsv parses them out of the zip, the faults
// a feed can have, and which trips of a route run on a day.
#include "GtfsFeedFiles.h"
#include "TempDir.h"
#include "exchange/GtfsFeed.h"
#include "exchange/GtfsTable.h"

#include <QFile>

#include <gtest/gtest.h>
#include <zip.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// One row as the reader hands it to the callback, with the file line on which the row starts.
struct ReadRow {
    int Line;
    std::vector<std::string> Values;
};

// The rows of one table of a zip holding only `content` as test.txt.
std::vector<ReadRow> ReadTable(const QByteArray& content, const std::vector<const char*>& columns) {
    // The zip lives in a temporary folder that exists only for this call.
    TempDir dir;
    const QString file = dir.File(u"t.zip"_s);
    EXPECT_TRUE(WriteZip(file, {{"test.txt", content}}));
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(file).constData(), ZIP_RDONLY, &error);
    std::vector<ReadRow> rows;
    // If ReadGtfsTable throws, the archive is still discarded before the exception is passed on to
    // TableError. zip_discard closes the archive without writing anything to it.
    try {
        ReadGtfsTable(archive, "test.txt", columns, [&](const GtfsRow& row) {
            rows.push_back({row.Line, row.Values});
        });
    } catch (...) {
        zip_discard(archive);
        throw;
    }
    zip_discard(archive);
    return rows;
}

QString TableError(const QByteArray& content, const std::vector<const char*>& columns) {
    // Returns the FeedError text, or a marker text when reading succeeded, so a case that expected
    // an error fails with a readable comparison.
    try {
        ReadTable(content, columns);
    } catch (const FeedError& e) {
        return e.Text;
    }
    return u"(kein Fehler)"_s;
}

QStringList RunningTrips(const GtfsFeedFiles& files, const QDate& date) {
    QStringList ids;
    // Trip ids in the order ReadLineDay lists them for the date.
    for (const GtfsTrip& t : ReadLineDay(files, date).Trips)
        ids << QString::fromStdString(t.Id);
    return ids;
}

QString FeedOpenError(const QString& file) {
    try {
        // Constructing the feed alone is enough to check the archive.
        GtfsFeed feed(file);
    } catch (const FeedError& e) {
        return e.Text;
    }
    return u"(kein Fehler)"_s;
}

} // namespace

TEST(GtfsTable, QuotesBomCrlfAndLineNumbers) {
    // A byte-order mark, CRLF, a quoted comma, doubled quotes, a quoted line
    // break, a blank line, no line break at the end, a column not asked for.
    const QByteArray content = "\xEF\xBB\xBFstop_id,extra,stop_name\r\n"
                               "S1,x,\"Adorf, Hbf\"\r\n"
                               "S2,x,\"Bhausen \"\"Mitte\"\"\"\r\n"
                               "S3,x,\"Zwei\r\nZeilen\"\r\n"
                               "\r\n"
                               "S4 , x,  Eheim";
    // Columns come back in the order asked for, not the file's order. A leading "?" marks a column
    // that may be missing; it is then given as an empty value.
    const std::vector<ReadRow> rows = ReadTable(content, {"stop_name", "stop_id", "?stop_code"});
    ASSERT_EQ(rows.size(), 4u);
    const std::vector<ReadRow> expected = {{2, {"Adorf, Hbf", "S1", ""}},
                                           {3, {"Bhausen \"Mitte\"", "S2", ""}},
                                           {4, {"Zwei\r\nZeilen", "S3", ""}},
                                           {7, {"Eheim", "S4", ""}}};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].Line, expected[i].Line) << i;
        EXPECT_EQ(rows[i].Values, expected[i].Values) << i;
    }
    // LF alone counts lines the same way.
    const std::vector<ReadRow> lf = ReadTable("a,b\n1,2\n\n3,4\n", {"b"});
    ASSERT_EQ(lf.size(), 2u);
    EXPECT_EQ(lf[1].Line, 4);
}

TEST(GtfsTable, MalformedRowsNameFileAndLine) {
    struct Case {
        QByteArray Content;
        QString Expected;
    };
    const std::vector<Case> cases = {
        {"id,name\nS1,\"Adorf\nS2,B\n", u"„test.txt“, Zeile 2: Anführungszeichen stehen falsch."_s},
        {"id,name\nS1,Ad\"orf\n", u"„test.txt“, Zeile 2: Anführungszeichen stehen falsch."_s},
        {"id,name\nS1,\"A\"x\n", u"„test.txt“, Zeile 2: Anführungszeichen stehen falsch."_s},
        {"id,name\r\nS1,A\r\nS2,B,C\r\n",
         u"„test.txt“, Zeile 3: 3 Felder statt 2 wie in der Kopfzeile."_s},
        {"id,name\nS1,A\n\nS2\n", u"„test.txt“, Zeile 4: 1 Felder statt 2 wie in der Kopfzeile."_s},
        {"id\nS1\n", u"In „test.txt“ fehlt die Spalte „name“."_s},
        {"", u"„test.txt“ ist leer."_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TableError(c.Content, {"id", "name"}), c.Expected) << c.Content.toStdString();
}

TEST(GtfsTable, FieldReaders) {
    struct Case {
        const char* Text;
        bool Ok;
        int Seconds;
    };
    for (const Case& c :
         {Case{"08:05:09", true, 8 * 3600 + 5 * 60 + 9}, Case{"8:05:09", true, 29109},
          Case{"25:10:00", true, 25 * 3600 + 600}, Case{"", true, -1}, Case{"08:60:00", false, -1},
          Case{"08:05", false, -1}, Case{"08:05:0x", false, -1}, Case{"-1:00:00", false, -1},
          Case{"1234:00:00", false, -1}}) {
        // -2 is neither a time nor the -1 of an empty field, so a matching value shows that the
        // parser wrote it.
        int seconds = -2;
        EXPECT_EQ(ParseGtfsTime(c.Text, seconds), c.Ok) << c.Text;
        if (c.Ok) {
            EXPECT_EQ(seconds, c.Seconds) << c.Text;
        }
    }
}

TEST(GtfsFeed, RefusesWhatIsNoFeed) {
    TempDir dir;
    const QString text = dir.File(u"feed.zip"_s);
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("stop_id,stop_name\n");
    f.close();
    // A text file with a .zip name is refused as no ZIP archive; a missing file cannot be opened.
    EXPECT_EQ(FeedOpenError(text),
              u"„%1“ ist keine ZIP-Datei; ein GTFS-Feed ist ein ZIP-Archiv."_s.arg(text));
    EXPECT_TRUE(FeedOpenError(dir.File(u"fehlt.zip"_s)).contains(u"kann nicht geöffnet werden"_s));

    GtfsFeedFiles files;
    // Without stop_times.txt and calendar.txt the feed is refused. The message names
    // calendar_dates.txt as the alternative to calendar.txt.
    files.Files.erase("stop_times.txt");
    files.Files.erase("calendar.txt");
    const QString partial = dir.File(u"teil.zip"_s);
    ASSERT_TRUE(files.Write(partial));
    EXPECT_EQ(
        FeedOpenError(partial),
        u"Dem GTFS-Feed „%1“ fehlt stop_times.txt, calendar.txt oder calendar_dates.txt."_s.arg(
            partial));
}

TEST(GtfsFeed, RoutesByIdShortOrLongName) {
    GtfsFeedFiles files;
    // Together with the fixture's own R1, this gives three routes, two of them with the short name
    // RB 7.
    files.AddLine("routes.txt", u"R2,DB,RB 7,Bhausen - Dorf,2,"_s);
    files.AddLine("routes.txt", u"R3,DB,RB 7,Cstadt - Eheim,2,"_s);
    TempDir dir;
    const QString file = dir.File(u"feed.zip"_s);
    ASSERT_TRUE(files.Write(file));
    const GtfsFeed feed(file);
    const std::vector<GtfsRoute> routes = feed.ReadRoutes();
    ASSERT_EQ(routes.size(), 3u);
    // A route is found by its id, its short name or its long name. The match is exact: "re 5"
    // throws below.
    EXPECT_EQ(FindRoute(routes, u"R1"_s).Id, "R1");
    EXPECT_EQ(FindRoute(routes, u"RE 5"_s).Id, "R1");
    EXPECT_EQ(FindRoute(routes, u"Bhausen - Dorf"_s).Id, "R2");
    EXPECT_EQ(FindRoute(routes, u"R1"_s).Title(), u"RE 5 – Adorf - Eheim (R1)"_s);
    try {
        // A name that fits two routes throws, listing each candidate's title with its id.
        FindRoute(routes, u"RB 7"_s);
        ADD_FAILURE() << "two routes named RB 7";
    } catch (const FeedError& e) {
        EXPECT_EQ(e.Text, u"„RB 7“ passt auf 2 Linien; bitte die route_id angeben:\n"
                          u"  RB 7 – Bhausen - Dorf (R2)\n  RB 7 – Cstadt - Eheim (R3)"_s);
    }
    EXPECT_THROW(FindRoute(routes, u"re 5"_s), FeedError);
}

TEST(GtfsFeed, ServicesOfADay) {
    GtfsFeedFiles files;
    files.AddTrip(u"T-WD"_s, 0, {}, {{u"A1"_s, u"08:00:00"_s, {}}, {u"B"_s, u"08:10:00"_s, {}}});
    // T-SA uses service SA, which has no calendar row and runs only on the dates added in
    // calendar_dates.txt.
    files.AddTrip(u"T-SA"_s, 0, {}, {{u"A1"_s, u"09:00:00"_s, {}}, {u"B"_s, u"09:10:00"_s, {}}},
                  u"SA"_s);
    // SA runs by calendar_dates alone; WD is taken out on Monday 11.03.
    files.Files["calendar_dates.txt"] = "service_id,date,exception_type\n"
                                        "SA,20240316,1\n"
                                        "WD,20240311,2\n"
                                        "WD,20240316,2\n";
    // On the 11th the exception removes WD. On the 16th SA is added and WD removed. The 17th has
    // no service, and 2025 lies outside the range. 1 January and 31 December 2024 show that the
    // calendar range includes both of its ends.
    EXPECT_EQ(RunningTrips(files, QDate(2024, 3, 11)), QStringList());
    EXPECT_EQ(RunningTrips(files, QDate(2024, 3, 12)), QStringList{u"T-WD"_s});
    EXPECT_EQ(RunningTrips(files, QDate(2024, 3, 16)), QStringList{u"T-SA"_s});
    EXPECT_EQ(RunningTrips(files, QDate(2024, 3, 17)), QStringList());
    EXPECT_EQ(RunningTrips(files, QDate(2025, 3, 11)), QStringList());
    EXPECT_EQ(RunningTrips(files, QDate(2024, 1, 1)), QStringList{u"T-WD"_s});
    EXPECT_EQ(RunningTrips(files, QDate(2024, 12, 31)), QStringList{u"T-WD"_s});

    // A feed with calendar_dates.txt only.
    files.Files.erase("calendar.txt");
    // With calendar_dates.txt alone, a service runs only on its added dates.
    files.Files["calendar_dates.txt"] = "service_id,date,exception_type\nWD,20240311,1\n";
    EXPECT_EQ(RunningTrips(files, QDate(2024, 3, 11)), QStringList{u"T-WD"_s});
    EXPECT_EQ(RunningTrips(files, QDate(2024, 3, 12)), QStringList());
}

TEST(GtfsFeed, FaultsOfTheRowsThatAreUsed) {
    struct Case {
        std::string File;
        QString Row;
        QString Expected;
    };
    const std::vector<Case> cases = {
        {"stop_times.txt", u"T1,8:0,08:00:00,B,30"_s,
         u"„stop_times.txt“, Zeile 4: arrival_time „8:0“ ist keine Uhrzeit (H:MM:SS)."_s},
        {"stop_times.txt", u"T1,08:20:00,08:20:00,B,x"_s,
         u"„stop_times.txt“, Zeile 4: stop_sequence „x“ ist keine Zahl."_s},
        {"stop_times.txt", u"T1,08:20:00,08:20:00,Q,30"_s,
         u"Die Haltestelle „Q“ aus stop_times.txt fehlt in stops.txt."_s},
        {"trips.txt", u"R1,WD,T2,,2"_s,
         u"„trips.txt“, Zeile 3: direction_id „2“ ist weder 0 noch 1."_s},
        {"trips.txt", u"R1,WD,T1,,0"_s,
         u"„trips.txt“, Zeile 3: trip_id „T1“ steht zweimal im Feed."_s},
        {"calendar.txt", u"WD,1,1,1,1,1,0,0,20241301,20241231"_s,
         u"„calendar.txt“, Zeile 3: start_date „20241301“ ist kein Datum (JJJJMMTT)."_s},
        {"calendar.txt", u"WD,1,ja,1,1,1,0,0,20240101,20241231"_s,
         u"„calendar.txt“, Zeile 3: tuesday „ja“ ist weder 0 noch 1."_s},
    };
    for (const Case& c : cases) {
        // Each case gets a new feed, so one bad row does not reach the next case.
        GtfsFeedFiles files;
        files.AddTrip(u"T1"_s, 0, {}, {{u"A1"_s, u"08:00:00"_s, {}}, {u"C"_s, u"08:10:00"_s, {}}});
        files.AddLine(c.File, c.Row);
        TempDir dir;
        const QString file = dir.File(u"feed.zip"_s);
        ASSERT_TRUE(files.Write(file));
        try {
            const GtfsFeed feed(file);
            // The faults surface once route R1's day is read; the case only requires the throw to
            // come from opening or from reading.
            feed.ReadRouteDay(FindRoute(feed.ReadRoutes(), u"R1"_s), QDate(2024, 3, 12));
            ADD_FAILURE() << "accepted: " << c.Row.toStdString();
        } catch (const FeedError& e) {
            EXPECT_EQ(e.Text, c.Expected);
        }
    }
}

TEST(GtfsFeed, RowsOfOtherRoutesAreNotKept) {
    // A bad time in a trip of another route does not stop the import, and
    // none of that route's rows are kept.
    GtfsFeedFiles files;
    files.AddLine("routes.txt", u"R2,DB,RB 7,,2,"_s);
    files.AddTrip(u"T1"_s, 0, {}, {{u"A1"_s, u"08:00:00"_s, {}}, {u"B"_s, u"08:10:00"_s, {}}});
    // U1 belongs to R2 and has the time "kaputt". Reading R1's day does not fail on it, and the
    // result keeps no stop of U1.
    files.AddTrip(u"U1"_s, 0, {}, {{u"D"_s, u"kaputt"_s, {}}, {u"E"_s, u"08:10:00"_s, {}}}, u"WD"_s,
                  u"R2"_s);
    TempDir dir;
    const QString file = dir.File(u"feed.zip"_s);
    ASSERT_TRUE(files.Write(file));
    const GtfsFeed feed(file);
    const GtfsRouteDay day =
        feed.ReadRouteDay(FindRoute(feed.ReadRoutes(), u"R1"_s), QDate(2024, 3, 12));
    ASSERT_EQ(day.Trips.size(), 1u);
    EXPECT_EQ(day.Trips[0].Times.size(), 2u);
    EXPECT_EQ(day.Stops.count("D"), 0u);
    // A1 is mapped to its parent station A. B has no parent, so it is its own station.
    EXPECT_EQ(day.Stops.count("A"), 1u); // the parent of A1
    EXPECT_EQ(day.StationOf("A1"), "A");
    EXPECT_EQ(day.StationOf("B"), "B");
}
