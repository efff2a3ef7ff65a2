// zentoria-cli import-gtfs, and the view commands' --csv read back by
// Python's csv module.
#include "CliProcess.h"
#include "GtfsFeedFiles.h"
#include "TempDir.h"
#include "store/TableFiles.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A table directory and a feed beside it: the line A – B – C with quotes in
// names; RE 1 and RB 3 stand on track 1 of Bhausen at the same minute.
struct GtfsCli {
    // Builds the fixture in order: table files in a fresh temp directory, then a feed whose train
    // and stop names carry quotes and semicolons, written as feed.zip beside them.
    GtfsCli() {
        QStringList created;
        QString error;
        EXPECT_TRUE(WriteTableFiles(Dir.Path(), false, false, created, error));
        // The name is written as a CSV field with doubled quotes. Once imported it reads IC "2";B,
        // as the second import's expected rows show.
        Files = GtfsFeedFiles::ThreeTrains(u"N"_s, u"\"IC \"\"2\"\";B\""_s);
        Files.AddStop(u"N"_s, u"\"Nord; \"\"Kreuz\"\"\""_s);
        Feed = Dir.File(u"feed.zip"_s);
        EXPECT_TRUE(Files.Write(Feed));
    }
    // Every command is pointed at this fixture's table directory by putting --dir and its path in
    // front. args is a copy, so the caller's list stays as it was.
    CliRun Run(QStringList args) const {
        args.prepend(Dir.Path());
        args.prepend(u"--dir"_s);
        return RunProgram(QString::fromUtf8(ZENTORIA_CLI), args);
    }
    // Imports route RE 5 for 12 March 2024 as plan Linie 5, with any extra options after the fixed
    // ones. Importing a second time under this name exits 2, as the refusals test expects.
    CliRun Import(const QStringList& more = {}) const {
        return Run(QStringList{u"import-gtfs"_s, Feed, u"--route"_s, u"RE 5"_s, u"--date"_s,
                               u"20240312"_s, u"--name"_s, u"Linie 5"_s} +
                   more);
    }
    TempDir Dir;
    GtfsFeedFiles Files;
    QString Feed;
};

// Splits stdout the way the tab-separated views print it. Empty lines are dropped, so the trailing
// newline yields no row, while empty cells inside a line stay as empty strings.
std::vector<QStringList> TabRows(const QByteArray& out) {
    std::vector<QStringList> rows;
    for (const QString& line : QString::fromUtf8(out).split(u'\n', Qt::SkipEmptyParts))
        rows.push_back(line.split(u'\t'));
    return rows;
}

// The rows of a CSV file as Python's csv module reads them (';', UTF-8 with
// a byte-order mark).
std::vector<QStringList> PythonRows(const QString& file) {
    // utf-8-sig drops the byte-order mark before the first cell. newline='' lets the csv reader
    // itself handle the CRLF endings and any line breaks inside quoted cells.
    const QString script = u"import csv, json, sys\n"
                           u"with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:\n"
                           u"    print(json.dumps(list(csv.reader(f, delimiter=';'))))\n"_s;
    // A failing run is only reported. Its output then parses to no array, so the function returns
    // no rows and the caller's comparison fails too.
    const CliRun run = RunProgram(u"python3"_s, {u"-c"_s, script, file});
    EXPECT_EQ(run.Exit, 0) << run.Err.toStdString();
    std::vector<QStringList> rows;
    for (const QJsonValue& row : QJsonDocument::fromJson(run.Out).array()) {
        QStringList cells;
        for (const QJsonValue& cell : row.toArray())
            cells << cell.toString();
        rows.push_back(cells);
    }
    return rows;
}

} // namespace

TEST(GtfsCli, ImportStoresThePlanAndSaysWhat) {
    GtfsCli f;
    const CliRun run = f.Import();
    EXPECT_EQ(run.Exit, 0) << run.Err.toStdString();
    // Four stations: Adorf, Bhausen and Cstadt, plus the stop N added to the feed. Each is listed
    // as new to the station database.
    EXPECT_EQ(
        QString::fromUtf8(run.Out),
        u"Fahrplan „Linie 5“ gespeichert: 4 Bahnhöfe, 3 Züge.\n"
        u"Neu in der Bahnhofsdatenbank: „Adorf“, „Bhausen“, „Cstadt“, „Nord; \"Kreuz\"“.\n"_s);
    // list prints one line per stored plan: its number, a tab and its name.
    EXPECT_EQ(f.Run({u"list"_s}).Out, QByteArray("1\tLinie 5\n"));
    // --train narrows the run view to one train. RB 3 arrives on track 1 of Bhausen, where the
    // fixture also places RE 1 at the same minute.
    const CliRun runs = f.Run({u"zuglauf"_s, u"Linie 5"_s, u"--train"_s, u"RB 3"_s});
    EXPECT_EQ(QString::fromUtf8(runs.Out),
              u"Zugname\tAbfahrt\tBahnhof\tGleis\tAnkunft\tBahnhof\tGleis\n"
              u"RB 3\t07:55:00\tAdorf\t1\t08:10:00\tBhausen\t1\n"_s);

    // The options: direction 1 between 9 and 10 o'clock, three stations by
    // name and id; the stations are in the database already.
    const CliRun second =
        f.Run({u"import-gtfs"_s, f.Feed, u"--route"_s, u"R1"_s, u"--date"_s, u"20240312"_s,
               u"--name"_s, u"Zurück"_s, u"--direction"_s, u"1"_s, u"--from"_s, u"9"_s, u"--to"_s,
               u"10"_s, u"--stations"_s, u"N,Bhausen,A2"_s});
    // R1 names the same route by its route_id; the last refusal below shows RE 5 as R1. The
    // --stations list mixes stop ids and a name, and the rows below run in that list's order.
    EXPECT_EQ(second.Exit, 0) << second.Err.toStdString();
    // Only one trip of direction 1 has its first departure in the hour from 9, so there is one
    // train. No line about new stations follows, since the first import stored them.
    EXPECT_EQ(QString::fromUtf8(second.Out),
              u"Fahrplan „Zurück“ gespeichert: 3 Bahnhöfe, 1 Zug.\n"_s);
    // N and A2 come out as the names Nord; "Kreuz" and Adorf, so ids are resolved to names before
    // the plan is stored.
    EXPECT_EQ(QString::fromUtf8(f.Run({u"zuglauf"_s, u"Zurück"_s}).Out),
              u"Zugname\tAbfahrt\tBahnhof\tGleis\tAnkunft\tBahnhof\tGleis\n"
              u"IC \"2\";B\t09:00:00\tNord; \"Kreuz\"\t2\t09:20:00\tBhausen\t2\n"
              u"IC \"2\";B\t09:20:00\tBhausen\t2\t09:40:00\tAdorf\t2\n"_s);
}

TEST(GtfsCli, RefusalsAndErrors) {
    GtfsCli f;
    // Linie 5 is stored first, so the duplicate-name case can fail and the final list can show
    // that no refusal stored anything.
    ASSERT_EQ(f.Import().Exit, 0);
    // A file with a .zip name but plain-text content, for the not-a-ZIP error.
    QFile text(f.Dir.File(u"text.zip"_s));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("route_id\n");
    text.close();
    GtfsFeedFiles broken = f.Files;
    // Six fields against a header of five. The error names the line number within stop_times.txt.
    broken.AddLine("stop_times.txt", u"T1,08:50:00,08:50:00,E,50,zuviel"_s);
    const QString brokenFeed = f.Dir.File(u"kaputt.zip"_s);
    ASSERT_TRUE(broken.Write(brokenFeed));
    // base ends at --name without a value, so each case appends the name and the option it breaks.
    const QStringList base{u"import-gtfs"_s, f.Feed,        u"--route"_s, u"RE 5"_s,
                           u"--date"_s,      u"20240312"_s, u"--name"_s};
    struct Case {
        QStringList Args;
        int Exit;
        QString Err;
    };
    // Bad arguments exit 1 with this usage prefix, while problems in the feed or the store exit 2
    // with their own message. Only the prefix is compared, since the check below uses startsWith.
    const QString usage = u"zentoria-cli: import-gtfs erwartet FEED.zip"_s;
    for (const Case& c : {
             // The exit-1 cases, in order: --date without a value, no --date, 30 February,
             // direction 2, an empty hour window, --to 25, and an empty station in the list.
             Case{base + QStringList{u"Neu"_s, u"--date"_s}, 1, usage},
             Case{{u"import-gtfs"_s, f.Feed, u"--route"_s, u"RE 5"_s, u"--name"_s, u"N"_s},
                  1,
                  usage},
             Case{{u"import-gtfs"_s, f.Feed, u"--route"_s, u"RE 5"_s, u"--date"_s, u"20240230"_s,
                   u"--name"_s, u"N"_s},
                  1,
                  usage},
             Case{base + QStringList{u"Neu"_s, u"--direction"_s, u"2"_s}, 1, usage},
             Case{base + QStringList{u"Neu"_s, u"--from"_s, u"9"_s, u"--to"_s, u"9"_s}, 1, usage},
             Case{base + QStringList{u"Neu"_s, u"--to"_s, u"25"_s}, 1, usage},
             Case{base + QStringList{u"Neu"_s, u"--stations"_s, u"A,,B"_s}, 1, usage},
             Case{base + QStringList{u"Linie 5"_s}, 2,
                  u"zentoria-cli: Ein Fahrplan „Linie 5“ ist schon gespeichert; bitte einen "
                  u"anderen Namen wählen.\n"_s},
             Case{{u"import-gtfs"_s, text.fileName(), u"--route"_s, u"RE 5"_s, u"--date"_s,
                   u"20240312"_s, u"--name"_s, u"Neu"_s},
                  2,
                  u"zentoria-cli: „%1“ ist keine ZIP-Datei; ein GTFS-Feed ist ein ZIP-Archiv.\n"_s
                      .arg(text.fileName())},
             Case{{u"import-gtfs"_s, brokenFeed, u"--route"_s, u"RE 5"_s, u"--date"_s,
                   u"20240312"_s, u"--name"_s, u"Neu"_s},
                  2,
                  u"zentoria-cli: „stop_times.txt“, Zeile 10: 6 Felder statt 5 wie in der "
                  u"Kopfzeile.\n"_s},
             Case{{u"import-gtfs"_s, f.Feed, u"--route"_s, u"S 9"_s, u"--date"_s, u"20240312"_s,
                   u"--name"_s, u"Neu"_s},
                  2,
                  u"zentoria-cli: Eine Linie „S 9“ gibt es im Feed nicht (weder als route_id noch "
                  u"als Kurz- oder Langname).\n"_s},
             Case{base + QStringList{u"Neu"_s, u"--stations"_s, u"A,Xdorf"_s}, 2,
                  u"zentoria-cli: Eine Haltestelle „Xdorf“ gibt es im Feed nicht (weder als "
                  u"stop_id noch als Name).\n"_s},
             Case{base + QStringList{u"Neu"_s, u"--from"_s, u"12"_s}, 2,
                  u"zentoria-cli: Am 12.03.2024 fährt keine Fahrt der Linie RE 5 – Adorf - Eheim "
                  u"(R1) mit der ersten Abfahrt von 12 bis vor 24 Uhr.\n"_s},
         }) {
        const CliRun run = f.Run(c.Args);
        EXPECT_EQ(run.Exit, c.Exit) << c.Args.join(u' ').toStdString();
        EXPECT_TRUE(run.Err.startsWith(c.Err)) << run.Err.toStdString();
        // No refused call prints anything on stdout.
        EXPECT_TRUE(run.Out.isEmpty()) << run.Out.toStdString();
    }
    // There is still only plan 1: none of the refused imports stored a plan, the duplicate name
    // included.
    EXPECT_EQ(f.Run({u"list"_s}).Out, QByteArray("1\tLinie 5\n"));
}

TEST(GtfsCli, CsvReadBackEqualsTheCommandLinesRows) {
    // Without python3 the read-back cannot run, so the test is skipped instead of failing.
    if (QStandardPaths::findExecutable(u"python3"_s).isEmpty())
        GTEST_SKIP() << "python3 fehlt";
    GtfsCli f;
    ASSERT_EQ(f.Import().Exit, 0);
    // Four views. One of them passes a station name holding quotes and a semicolon as its
    // --station value.
    const std::vector<QStringList> commands = {
        {u"zuglauf"_s, u"Linie 5"_s},
        {u"fahrdienst"_s, u"Linie 5"_s, u"--station"_s, u"Bhausen"_s, u"--sort"_s, u"ankunft"_s},
        {u"bahnhofsfahrplan"_s, u"Linie 5"_s, u"--station"_s, u"Nord; \"Kreuz\""_s, u"--typ"_s,
         u"ankunft"_s},
        {u"scan"_s, u"Linie 5"_s},
    };
    for (const QStringList& command : commands) {
        const CliRun shown = f.Run(command);
        ASSERT_EQ(shown.Exit, 0) << shown.Err.toStdString();
        // The tab output, header row included, is what the CSV must read back as. Requiring at
        // least two rows makes sure a data row is compared, not just the header.
        const std::vector<QStringList> expected = TabRows(shown.Out);
        ASSERT_GE(expected.size(), 2u) << command.join(u' ').toStdString();
        // The file is named after the command, so zuglauf.csv can be opened again after the loop.
        const QString file = f.Dir.File(command[0] + u".csv"_s);
        // With --csv the view goes only to the file, and stdout stays empty.
        const CliRun written = f.Run(command + QStringList{u"--csv"_s, file});
        EXPECT_EQ(written.Exit, 0) << written.Err.toStdString();
        EXPECT_TRUE(written.Out.isEmpty());
        EXPECT_EQ(PythonRows(file), expected) << command.join(u' ').toStdString();

        QFile csv(file);
        ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
        const QByteArray bytes = csv.readAll();
        // These are the UTF-8 byte-order mark bytes EF BB BF.
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
        // Equal counts mean no line ends in a bare LF.
        EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n')) << "every line ends in CRLF";
    }
    // The rows with quotes and ';' are quoted in the file.
    QFile runs(f.Dir.File(u"zuglauf.csv"_s));
    ASSERT_TRUE(runs.open(QIODevice::ReadOnly));
    // Cells holding a quote or ';' are wrapped in quotes, with inner quotes doubled. Python's
    // reader turned this form back into the plain names compared above.
    EXPECT_TRUE(runs.readAll().contains(
        QString(u"\"IC \"\"2\"\";B\";09:00:00;\"Nord; \"\"Kreuz\"\"\";2;"_s).toUtf8()));

    const CliRun nowhere =
        f.Run({u"zuglauf"_s, u"Linie 5"_s, u"--csv"_s, f.Dir.File(u"fehlt/z.csv"_s)});
    // The directory fehlt is never created, so writing the file fails. That gives exit 3, a code
    // apart from the 1 and 2 of the import refusals.
    EXPECT_EQ(nowhere.Exit, 3);
    EXPECT_TRUE(nowhere.Err.startsWith(u"zentoria-cli: Die Datei"_s)) << nowhere.Err.toStdString();
}
