/*
 * Measures undo and redo of one recorded whole-train move on the largest plan, each followed by
 * the redraw the window would make, and the memory a full undo history holds. UndoRedoBench keeps
 * plan, view, screen, edit state and history together; its constructor draws, records the move and
 * draws again, so the history has one step to undo. Undo and Redo are called in pairs, so the plan
 * is back in its moved state after each pair. PrintFigures times the steps over 101 rounds, then
 * fills a separate history to PlanUndo::MaxSteps.
 */
#include "BenchMain.h"
#include "PlanFixtures.h"

#include "diagram/DiagramRenderer.h"
#include "diagram/ScreenImage.h"
#include "editing/EditState.h"
#include "editing/PlanUndo.h"
#include "editing/UndoSteps.h"
#include "model/TimeOfDay.h"
#include "platform/Canvas.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>
#include <vector>

// Undo and redo of a whole-train move (train 1: 100 points) on the largest
// plan, each with what the window does after it: the canvas sized from the
// plan put back and the 1280 × 1024 viewport drawn anew. And the memory that
// a full history of 100 steps holds.

namespace {

constexpr int ViewW = 1280;
constexpr int ViewH = 1024;

struct UndoRedoBench {
    UndoRedoBench() : Plan(std::make_unique<PlanRec>(LargestPlan())) {
        Draw();
        State.EditMode = EditTrains;
        State.SelTrain = 1;
        State.TrainMarked = true;
        // Record is given the change as a lambda; here it shifts every point of train 1, points 1
        // to PointCount, five minutes later.
        History.Record(UndoSteps::MoveTrain(), *Plan, State, [this] {
            PlanZug& z = Plan->Trains[1];
            for (int k = 1; k <= z.PointCount; ++k)
                z.Points[k].Time += 5 * OneMinute;
        });
        Draw();
    }
    // Sizes the canvas from the plan, invalidates the whole viewport so Validate draws all of it
    // again, and copies the selection from the edit state, which undo and redo may change.
    void Draw() {
        ResizePlan(*Plan);
        Screen.SetViewport({0, 0, ViewW, ViewH});
        Screen.InvalidateAll();
        View.SelTrain = State.SelTrain;
        View.TrainMarked = State.TrainMarked;
        Screen.Validate(*Plan, View, true);
    }
    void Undo() {
        UndoPlanStep(History, *Plan, State);
        Draw();
    }
    void Redo() {
        RedoPlanStep(History, *Plan, State);
        Draw();
    }

    std::unique_ptr<PlanRec> Plan;
    DiagramView View;
    ScreenImage Screen;
    EditState State;
    PlanUndo History;
};

double Ms(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

double Median(std::vector<double> t) {
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// Resident memory of the process in bytes.
long Resident() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    // The second field of statm is the resident page count, times the page size in bytes; an
    // unreadable file or a short line gives 0.
    return fields.size() > 1 ? fields[1].toLong() * sysconf(_SC_PAGESIZE) : 0;
}

// Arg 0: the undo is timed, the redo that sets the plan back is not; arg 1
// the other way round.
void BM_UndoRedoWholeTrainMove(benchmark::State& state) {
    static UndoRedoBench b;
    // Pausing around the untimed half makes each iteration count one undo or one redo while the
    // plan still ends each iteration in its moved state.
    const bool timeRedo = state.range(0) == 1;
    for (auto _ : state) {
        if (timeRedo)
            state.PauseTiming();
        b.Undo();
        if (timeRedo)
            state.ResumeTiming();
        else
            state.PauseTiming();
        b.Redo();
        if (!timeRedo)
            state.ResumeTiming();
    }
}

void BM_DrawViewportOnly(benchmark::State& state) {
    static UndoRedoBench b;
    for (auto _ : state)
        b.Draw();
}

void PrintFigures() {
    UndoRedoBench b;
    std::vector<double> undo;
    std::vector<double> redo;
    std::vector<double> drawOnly;
    // Undo, redo and a bare redraw are timed back to back in each round, so the redraw alone can
    // be compared with the other two.
    for (int i = 0; i < 101; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        b.Undo();
        const auto t1 = std::chrono::steady_clock::now();
        b.Redo();
        const auto t2 = std::chrono::steady_clock::now();
        b.Draw();
        const auto t3 = std::chrono::steady_clock::now();
        undo.push_back(Ms(t0, t1));
        redo.push_back(Ms(t1, t2));
        drawOnly.push_back(Ms(t2, t3));
    }
    std::printf("Undo/redo of a whole-train move (%d points) on the largest plan, with the "
                "redraw of a %d x %d viewport\n",
                b.Plan->Trains[1].PointCount, ViewW, ViewH);
    std::printf("  undo + redraw: median %.3f ms (goal <= 5 ms)\n", Median(undo));
    std::printf("  redo + redraw: median %.3f ms (goal <= 5 ms)\n", Median(redo));
    std::printf("  the redraw alone: median %.3f ms\n", Median(drawOnly));

    // A full history: 100 steps, each keeping a whole plan.
    const long residentBefore = Resident();
    PlanUndo full;
    EditState s;
    auto plan = std::make_unique<PlanRec>(LargestPlan());
    const auto f0 = std::chrono::steady_clock::now();
    // k % 50 cycles through trains 1 to 50: k = 0 and k = 50 both change train 1, each step moving
    // its first point one minute later.
    for (int k = 0; k < PlanUndo::MaxSteps; ++k)
        full.Record(UndoSteps::MoveTrain(), *plan, s,
                    [&] { plan->Trains[1 + k % 50].Points[1].Time += OneMinute; });
    const auto f1 = std::chrono::steady_clock::now();
    const long residentAfter = Resident();
    std::printf("  sizeof(PlanRec): %zu bytes\n", sizeof(PlanRec));
    // HeldBytes is what the history counts for itself; the resident growth is what the process
    // took from the system, both divided by 1048576 to give MB.
    std::printf("  100 steps hold %.1f MB (%zu bytes counted); resident memory grew by %.1f MB\n",
                full.HeldBytes() / 1048576.0, full.HeldBytes(),
                (residentAfter - residentBefore) / 1048576.0);
    std::printf("  recording a step (snapshot and compare): mean %.3f ms\n",
                Ms(f0, f1) / PlanUndo::MaxSteps);
    double load[3] = {0, 0, 0};
    // getloadavg returns how many averages it filled; the line is printed only when it filled all
    // three.
    if (getloadavg(load, 3) == 3)
        std::printf("  load average while measuring: %.2f %.2f %.2f\n", load[0], load[1], load[2]);
}

} // namespace

BENCHMARK(BM_UndoRedoWholeTrainMove)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawViewportOnly)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunDrawingBenchmarks(argc, argv, PrintFigures);
}
