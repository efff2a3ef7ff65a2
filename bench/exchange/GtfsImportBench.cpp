// Imports one route from a generated feed the size of a country's: 5 000
// routes of 100 trips over 20 stops, 10 million stop_times rows (set
// ZENTORIA_GTFS_ROWS for another size). The feed is written straight into
// a zip, row by row, so it never sits in memory here either. Measured:
// `zentoria-cli import-gtfs` as a user runs it (wall time and peak memory
// of the process), against one bare pass over stop_times.txt in this
// process. Goal: at most 30 s and 200 MB for 10 million rows.

#include "exchange/GtfsTable.h"
#include "store/TableFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <zip.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

// Passed to posix_spawn, so the child sees this process's environment, ZENTORIA_GTFS_ROWS
// included.
extern char** environ;

using namespace Qt::StringLiterals;

namespace {

constexpr int Routes = 5000;
constexpr int StopsPerTrip = 20;
constexpr int Stations = 10000;
// Trips 0–39 of each route run on weekdays (20 each way), the rest at weekends.
constexpr int WeekdayTrips = 40;
// Route 2 500 of the 5 000; routes.txt writes its id with the same R%05lld pattern.
const char* const ChosenRoute = "R02500";

long long RowCount() {
    const char* rows = std::getenv("ZENTORIA_GTFS_ROWS");
    // Unset gives 10 million; atoll gives 0 for text that is not a number, and WriteFeed still
    // makes one trip per route.
    return rows ? std::atoll(rows) : 10'000'000LL;
}

// A member of the zip whose text is made line by line while libzip reads it.
class LineSource {
public:
    explicit LineSource(std::function<bool(std::string&)> next) : Next(std::move(next)) {}

    // libzip hands back the LineSource given to zip_source_function as self; each command returns
    // a byte count, 0, or -1 when it is not handled.
    static zip_int64_t Callback(void* self, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
        auto* s = static_cast<LineSource*>(self);
        switch (cmd) {
        case ZIP_SOURCE_OPEN:
        case ZIP_SOURCE_CLOSE:
            return 0;
        case ZIP_SOURCE_READ:
            return s->Read(static_cast<char*>(data), len);
        // A freshly initialised stat marks no field valid, so libzip learns no size in advance and
        // reads until Read returns 0.
        case ZIP_SOURCE_STAT: {
            zip_stat_init(static_cast<zip_stat_t*>(data));
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return 2 * sizeof(int);
        case ZIP_SOURCE_FREE:
            return 0; // the sources belong to WriteFeed
        case ZIP_SOURCE_SUPPORTS:
            // Lists the handled commands, so libzip treats the source as readable but not
            // seekable.
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ,
                                                  ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            return -1;
        }
    }

    // Counts the uncompressed text handed to libzip; main prints this for stop_times.txt as MB of
    // text.
    long long Bytes = 0;

private:
    // Fills out with up to len bytes, taking lines from Next one at a time; a line longer than len
    // is handed out over several calls through At. It returns less than len only when Next has no
    // more lines, and 0 on later calls.
    zip_int64_t Read(char* out, zip_uint64_t len) {
        zip_uint64_t done = 0;
        while (done < len) {
            if (At == Pending.size()) {
                Pending.clear();
                At = 0;
                if (!Next(Pending))
                    break;
            }
            const size_t n = std::min<size_t>(Pending.size() - At, len - done);
            std::memcpy(out + done, Pending.data() + At, n);
            At += n;
            done += n;
        }
        Bytes += static_cast<long long>(done);
        return zip_int64_t(done);
    }

    std::function<bool(std::string&)> Next;
    std::string Pending;
    size_t At = 0;
};

// Rows numbered 0 … count − 1 after a header line.
std::function<bool(std::string&)> Rows(std::string header, long long count,
                                       std::function<void(long long, std::string&)> row) {
    // The lambda is not mutable, so its counter sits behind a shared pointer its const call can
    // still advance; -1 marks the header still to come.
    auto i = std::make_shared<long long>(-1);
    return [header, count, row, i](std::string& out) {
        // For count 2 the calls give the header, rows 0 and 1, then false: count + 1 lines in all.
        if (*i >= count)
            return false;
        if (*i < 0)
            out = header;
        else
            row(*i, out);
        out += '\n';
        ++*i;
        return true;
    };
}

std::string Clock(int minutes) {
    char text[16];
    // Minutes past midnight as HH:MM:00, e.g. 305 gives 05:05:00; 1440 and more give hours past
    // 23, as GTFS times after midnight allow.
    std::snprintf(text, sizeof text, "%02d:%02d:00", minutes / 60, minutes % 60);
    return text;
}

bool WriteFeed(const QString& fileName, long long rows, long long& textBytes) {
    // 10 000 000 / (5 000 × 20) = 100 trips per route, rounded down and never below one, so the
    // feed holds a multiple of 100 000 stop_times rows.
    const long long tripsPerRoute = std::max(1LL, rows / (Routes * StopsPerTrip));
    int error = 0;
    zip_t* archive =
        zip_open(QFile::encodeName(fileName).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    // The LineSources must live until zip_close, where libzip reads every member through them.
    std::vector<std::unique_ptr<LineSource>> sources;
    const auto add = [&](const char* name, std::function<bool(std::string&)> next) {
        sources.push_back(std::make_unique<LineSource>(std::move(next)));
        zip_source_t* source =
            zip_source_function(archive, LineSource::Callback, sources.back().get());
        const zip_int64_t index = zip_file_add(archive, name, source, ZIP_FL_OVERWRITE);
        // Real feeds are deflated; the fastest level keeps the generation short.
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 1);
    };
    add("agency.txt",
        Rows("agency_id,agency_name,agency_url,agency_timezone", 1, [](long long, std::string& o) {
            o = "A,Landesbahn,https://example.org,Europe/Berlin";
        }));
    add("routes.txt",
        Rows("route_id,agency_id,route_short_name,route_long_name,route_type,route_color", Routes,
             [](long long r, std::string& o) {
                 char line[96];
                 std::snprintf(line, sizeof line, "R%05lld,A,L %lld,Linie %lld,2,%06llX", r, r, r,
                               (r * 2654435761LL) & 0xFFFFFF);
                 o = line;
             }));
    add("stops.txt",
        Rows("stop_id,stop_name,parent_station,location_type", Stations * 3LL,
             [](long long i, std::string& o) {
                 // Three rows per station: the station itself (location_type 1, a quoted name
                 // holding a comma), then platforms _1 and _2 with it as parent_station.
                 const long long station = i / 3;
                 char line[96];
                 if (i % 3 == 0)
                     std::snprintf(line, sizeof line, "P%05lld,\"Ort %lld, Bahnhof\",,1", station,
                                   station);
                 else
                     std::snprintf(line, sizeof line, "P%05lld_%lld,Ort %lld Gleis %lld,P%05lld,0",
                                   station, i % 3, station, i % 3, station);
                 o = line;
             }));
    add("calendar.txt",
        Rows("service_id,monday,tuesday,wednesday,thursday,friday,saturday,sunday,start_date,"
             "end_date",
             2, [](long long i, std::string& o) {
                 o = i == 0 ? "WD,1,1,1,1,1,0,0,20240101,20241231"
                            : "WE,0,0,0,0,0,1,1,20240101,20241231";
             }));
    add("calendar_dates.txt",
        Rows("service_id,date,exception_type", 50000, [](long long i, std::string& o) {
            char line[64];
            // Exceptions for service ids X00000 to X04999, which no trip uses; month i % 12 + 1
            // and day i % 28 + 1 keep every date valid.
            std::snprintf(line, sizeof line, "X%05lld,2024%02lld%02lld,%lld", i / 10, i % 12 + 1,
                          i % 28 + 1, i % 2 + 1);
            o = line;
        }));
    add("trips.txt", Rows("route_id,service_id,trip_id,trip_short_name,direction_id",
                          Routes * tripsPerRoute, [tripsPerRoute](long long t, std::string& o) {
                              // With 100 trips per route, t = 250040 is trip k = 40 of route 2500:
                              // a weekend trip, direction 0.
                              const long long r = t / tripsPerRoute;
                              const long long k = t % tripsPerRoute;
                              char line[96];
                              std::snprintf(line, sizeof line, "R%05lld,%s,T%08lld,%lld,%lld", r,
                                            k < WeekdayTrips ? "WD" : "WE", t, 10000 + t % 90000,
                                            k % 2);
                              o = line;
                          }));
    add("stop_times.txt",
        Rows("trip_id,arrival_time,departure_time,stop_id,stop_sequence",
             Routes * tripsPerRoute * StopsPerTrip, [tripsPerRoute](long long i, std::string& o) {
                 // Row i is stop s of trip i / 20, so each trip's rows are consecutive with
                 // stop_sequence 1 to 20.
                 const long long t = i / StopsPerTrip;
                 const int s = int(i % StopsPerTrip);
                 const long long r = t / tripsPerRoute;
                 const long long k = t % tripsPerRoute;
                 const bool back = k % 2 == 1;
                 // Route r serves stations 2r to 2r + 19 modulo 10 000, reversed on return trips;
                 // route 2500 uses 5000 to 5019.
                 const long long station = (r * 2 + (back ? StopsPerTrip - 1 - s : s)) % Stations;
                 // Trips leave every 15 minutes from 05:00, wrapping after 18 hours: k = 72 gives
                 // 300 + 1080 % 1080 = 05:00 again.
                 const int start = 5 * 60 + int(k) * 15 % (18 * 60);
                 // Four minutes between stops and one minute of dwell except at the first stop;
                 // outbound trips use platform _1, return trips _2.
                 const int arrival = start + 4 * s;
                 char line[96];
                 std::snprintf(
                     line, sizeof line, "T%08lld,%s,%s,P%05lld_%d,%d", t, Clock(arrival).c_str(),
                     Clock(s == 0 ? arrival : arrival + 1).c_str(), station, back ? 2 : 1, s + 1);
                 o = line;
             }));
    // libzip pulls every member through its LineSource and deflates it here, so all rows are
    // generated during this call; the last source is stop_times.txt.
    const bool ok = zip_close(archive) == 0;
    textBytes = sources.back()->Bytes;
    // After a failed close the archive stays open, and zip_discard frees it without writing.
    if (!ok)
        zip_discard(archive);
    return ok;
}

struct Feed {
    QTemporaryDir Dir;
    QString File;
    long long StopTimesBytes = 0;
    double Seconds = 0;
};

Feed* TheFeed = nullptr;

struct ChildRun {
    int Status = -1;
    double Seconds = 0;
    double CpuSeconds = 0;
    long PeakKb = 0;
};

// Runs args[0] as a path, waits for it, and reports wall time, raw wait status, CPU time and peak
// memory; if the spawn fails, Status stays -1 and the times stay 0.
ChildRun Spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ChildRun run;
    const auto start = std::chrono::steady_clock::now();
    // The summary the command prints is not what is measured.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0)
        return run;
    rusage usage{};
    int status = 0;
    wait4(pid, &status, 0, &usage);
    run.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.Status = status;
    run.PeakKb = usage.ru_maxrss;
    // Seconds and microseconds are summed separately: 1 s 600000 µs user plus 0 s 700000 µs system
    // gives 1 + 1.3 = 2.3.
    run.CpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return run;
}

void ImportOneRoute(benchmark::State& state) {
    for (auto _ : state) {
        QTemporaryDir tables;
        QStringList created;
        QString error;
        WriteTableFiles(tables.path(), false, false, created, error);
        const ChildRun run = Spawn({ZENTORIA_CLI, "--dir", tables.path().toStdString(),
                                    "import-gtfs", TheFeed->File.toStdString(), "--route",
                                    ChosenRoute, "--date", "20240312", "--name", "Bench"});
        // Status is 0 only for a normal exit with code 0; a failed spawn leaves -1 and is reported
        // as a failure too.
        if (run.Status != 0)
            state.SkipWithError("import-gtfs failed");
        // With UseManualTime the reported time is the child's wall time, without the table files
        // written before it.
        state.SetIterationTime(run.Seconds);
        state.counters["peak_MB"] = double(run.PeakKb) / 1024.0;
        // On a busy machine the wall time says more about the others.
        state.counters["process_cpu_s"] = run.CpuSeconds;
    }
}

void ReadStopTimesOnce(benchmark::State& state) {
    for (auto _ : state) {
        int error = 0;
        zip_t* archive = zip_open(QFile::encodeName(TheFeed->File).constData(), ZIP_RDONLY, &error);
        long long rows = 0;
        // Asks for trip_id only and counts each row the reader hands back: a bare pass to compare
        // the import against.
        ReadGtfsTable(archive, "stop_times.txt", {"trip_id"}, [&rows](const GtfsRow&) { ++rows; });
        zip_discard(archive);
        state.counters["rows"] = double(rows);
    }
}

// One iteration each: a single run over the full feed is long enough to time alone.
BENCHMARK(ImportOneRoute)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);
BENCHMARK(ReadStopTimesOnce)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

std::string LoadAverage() {
    QFile f(u"/proc/loadavg"_s);
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toStdString() : std::string("?");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Feed feed;
    feed.File = feed.Dir.filePath(u"feed.zip"_s);
    const long long rows = RowCount();
    std::printf("Load before: %s\n", LoadAverage().c_str());
    const auto start = std::chrono::steady_clock::now();
    // The feed is written once, before any benchmark, and its time is reported apart from the
    // import.
    if (!WriteFeed(feed.File, rows, feed.StopTimesBytes)) {
        std::fprintf(stderr, "the feed could not be written\n");
        return 1;
    }
    feed.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("Feed: %lld stop_times rows (%.0f MB of text), zip %.0f MB, made in %.1f s\n", rows,
                double(feed.StopTimesBytes) / 1e6, double(QFileInfo(feed.File).size()) / 1e6,
                feed.Seconds);
    TheFeed = &feed;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("Load after: %s\nGoal for 10 million rows: import at most 30 s and 200 MB.\n",
                LoadAverage().c_str());
    return 0;
}
