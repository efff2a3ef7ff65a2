// Stores and loads the largest plan (20 stations × 30 tracks, 50 trains ×
// 100 points) and sets the store against a plain SQLite insert of the same
// number of rows in one transaction, measured in the same run.

#include "PlanFixtures.h"
#include "model/PlanRec.h"
#include "model/TimeOfDay.h"
#include "store/PlanDigest.h"
#include "store/PlanStore.h"
#include "store/TableFiles.h"
#include "store/Tdm.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// Rows one stored plan takes: one for the plan, one per station, per station track, per train and
// per train point. With 20, 30, 50 and 100 as the maxima, as the heading gives them, that is 1 +
// 20 + 600 + 50 + 5000 = 5671, and the plain insert writes exactly as many.
constexpr int PlanRows =
    1 + MaxStations + MaxStations * MaxTracks + MaxTrains + MaxTrains * MaxPoints;

// A fresh set of table files in a temporary folder, opened as a Tdm. When writing or opening
// fails, the error goes to stderr and Dm stays null. Dm is declared after Dir, so it is destroyed
// first and the tables close before the folder is removed.
struct Tables {
    Tables() {
        QStringList created;
        QString error;
        if (!WriteTableFiles(Dir.path(), false, false, created, error) ||
            !(Dm = Tdm::Open(Dir.path(), error)))
            std::fprintf(stderr, "%s\n", error.toUtf8().constData());
    }
    QTemporaryDir Dir;
    std::unique_ptr<Tdm> Dm;
};

// The yardstick: as many rows as a plan, into one indexed table, inside one BEGIN/COMMIT. Emptying
// the table runs with the clock paused, so each timed round inserts into an empty table.
void PlainInsert(benchmark::State& state) {
    QTemporaryDir dir;
    sqlite3* db = nullptr;
    sqlite3_open(dir.filePath(u"Plain.DAT"_s).toUtf8().constData(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE Plain (LFD INTEGER PRIMARY KEY AUTOINCREMENT, ZCNT INTEGER, MODUS "
                 "SMALLINT, RICHTUNG SMALLINT, BHFIDX SMALLINT, GLSIDX SMALLINT, UHRZEIT "
                 "VARCHAR(15)); CREATE INDEX IDX_ZCNT ON Plain (ZCNT)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO Plain (ZCNT, MODUS, RICHTUNG, BHFIDX, GLSIDX, UHRZEIT) "
                       "VALUES (?, ?, ?, ?, ?, ?)",
                       -1, &insert, nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3_exec(db, "DELETE FROM Plain", nullptr, nullptr, nullptr);
        state.ResumeTiming();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 0; i < PlanRows; ++i) {
            // The values vary only so the rows differ like real ones: i = 250 gives ZCNT 2, MODUS
            // 1, BHFIDX 11 and GLSIDX 11.
            sqlite3_bind_int(insert, 1, i / 100);
            sqlite3_bind_int(insert, 2, i % 3);
            sqlite3_bind_int(insert, 3, 0);
            sqlite3_bind_int(insert, 4, 1 + i % 20);
            sqlite3_bind_int(insert, 5, 1 + i % 30);
            // SQLITE_STATIC fits because the literal lives for the whole program, so SQLite need
            // not copy it.
            sqlite3_bind_text(insert, 6, "07:05:00", -1, SQLITE_STATIC);
            sqlite3_step(insert);
            // The reset makes the statement runnable again; the bindings stay until the next row
            // rebinds all six.
            sqlite3_reset(insert);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
    state.counters["rows"] = PlanRows;
}

// Each round first removes a plan an earlier round stored and starts again from DocNew with the
// modified flag set, all with the clock paused, so every timed store writes a new plan.
void StoreNewPlan(benchmark::State& state) {
    Tables t;
    const PlanRec plan = LargestPlan();
    for (auto _ : state) {
        state.PauseTiming();
        if (!t.Dm->tSavePlan.IsEmpty())
            DeleteStoredPlan(*t.Dm);
        std::uint8_t docState = DocNew;
        bool modified = true;
        state.ResumeTiming();
        const StoreResult result = StorePlan(*t.Dm, plan, docState, modified);
        if (!result.Ok)
            state.SkipWithError(result.Error.toUtf8().constData());
    }
}

// One store runs before the loop; every timed round then stores the same plan again over the one
// already in the tables.
void StoreOverStoredPlan(benchmark::State& state) {
    Tables t;
    const PlanRec plan = LargestPlan();
    std::uint8_t docState = DocNew;
    bool modified = true;
    StorePlan(*t.Dm, plan, docState, modified);
    for (auto _ : state) {
        const StoreResult result = StorePlan(*t.Dm, plan, docState, modified);
        if (!result.Ok)
            state.SkipWithError(result.Error.toUtf8().constData());
    }
}

// The plan is stored once, untimed; each round loads it into the same heap-held PlanRec.
void LoadLargestPlan(benchmark::State& state) {
    Tables t;
    std::uint8_t docState = DocNew;
    bool modified = true;
    StorePlan(*t.Dm, LargestPlan(), docState, modified);
    auto plan = std::make_unique<PlanRec>();
    for (auto _ : state) {
        const StoreResult result = LoadPlan(*t.Dm, *plan);
        if (!result.Ok)
            state.SkipWithError(result.Error.toUtf8().constData());
    }
}

// The fingerprint a save compares before it replaces a stored plan (and a
// load and a save take afterwards).
void DigestOfLargestPlan(benchmark::State& state) {
    Tables t;
    std::uint8_t docState = DocNew;
    bool modified = true;
    StorePlan(*t.Dm, LargestPlan(), docState, modified);
    // The key of the plan just stored, read from tSavePlan, names the plan whose digest each round
    // takes.
    const qint64 refPlan = t.Dm->tSavePlan.FieldByName(u"REFPLAN"_s).AsKey();
    // DoNotOptimize keeps the digest from being dropped as an unused result.
    for (auto _ : state)
        benchmark::DoNotOptimize(StoredPlanDigest(*t.Dm, refPlan));
}

// All five report milliseconds of wall-clock time, so waiting on the disk counts as well as CPU
// time.
BENCHMARK(PlainInsert)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(StoreNewPlan)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(StoreOverStoredPlan)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LoadLargestPlan)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DigestOfLargestPlan)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps the mean real and CPU time of each benchmark for the ratios printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Times {
        double Real = 0;
        double Cpu = 0;
    };
    // Passes every run on to the console first, then keeps one time per benchmark: the mean
    // aggregate when repetitions produce one, otherwise the plain iteration run. The name#mean
    // entry marks that a mean came in, so no later iteration run of that name replaces it. Runs
    // with no iterations are not kept.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool mean = run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean";
            const std::string name = run.run_name.function_name;
            if ((mean || (run.run_type == Run::RT_Iteration && !Ms.count(name + "#mean"))) &&
                run.iterations > 0) {
                Ms[name] = Times{run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
                if (mean)
                    Ms[name + "#mean"] = Ms[name];
            }
        }
    }
    std::map<std::string, Times> Ms;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Initialize takes the benchmark library's own flags out of argc and argv before the runs
    // start.
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // operator[] yields zero times for a benchmark that did not run, such as one filtered out; the
    // ratios below then print 0 instead of dividing by zero.
    const auto plain = reporter.Ms["PlainInsert"];
    std::printf("\n%d rows. Plain insert in one transaction: %.2f ms (CPU %.2f ms)\n", PlanRows,
                plain.Real, plain.Cpu);
    for (const char* name :
         {"StoreNewPlan", "StoreOverStoredPlan", "LoadLargestPlan", "DigestOfLargestPlan"}) {
        const auto t = reporter.Ms[name];
        std::printf("%-20s %8.2f ms  %5.2f × plain insert   (CPU %7.2f ms  %5.2f ×)\n", name,
                    t.Real, plain.Real > 0 ? t.Real / plain.Real : 0.0, t.Cpu,
                    plain.Cpu > 0 ? t.Cpu / plain.Cpu : 0.0);
    }
    std::printf("Targets: store ≤ 3 × plain insert, load ≤ 50 ms\n");
    return 0;
}
