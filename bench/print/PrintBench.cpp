#include "PlanFixtures.h"

#include "platform/Canvas.h"
#include "print/PdfTarget.h"
#include "print/PlanPrint.h"
#include "print/PrintEngine.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

// The largest plan printed to PDF as zentoria-cli print does it, at full
// size (one page per tile) and fitted to one page: time, peak memory and
// file size of each. Each print runs in a process of its own, so that its
// peak memory is its own. `bench_print --full|--fit [FILE]` runs one of them
// and keeps the PDF in FILE, to look at.

namespace {

long StatusKb(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string k = key;
    while (std::getline(in, line))
        if (line.compare(0, k.size(), k) == 0)
            return std::atol(line.c_str() + k.size() + 1);
    return -1;
}

struct Goal {
    double Seconds;
    double PeakMb;
    double FileMb;
};

int PrintOnce(bool fit, const QString& keep) {
    QTemporaryDir dir;
    const QString out = keep.isEmpty() ? dir.filePath(QStringLiteral("Fahrplan.pdf")) : keep;
    const PlanRec plan = LargestPlan();
    DiagramView view;
    const long before = StatusKb("VmHWM:");

    const auto a = std::chrono::steady_clock::now();
    TPlanPicture picture(plan, view);
    TLayoutForm form = MakePagePlan();
    TPrintEngine engine;
    PreparePlanPrint(engine, form, picture, plan, !fit);
    const int pages = engine.PageCount();
    TPdfTarget pdf(out, engine.DocumentTitle());
    const QString error = PrintToPdf(engine, pdf, 1, 1, pages);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", error.toUtf8().constData());
        return 1;
    }
    const long peak = StatusKb("VmHWM:");
    const double fileMb = QFile(out).size() / (1024.0 * 1024.0);
    const Goal goal = fit ? Goal{1.0, 150.0, 2.0} : Goal{3.0, 150.0, 8.0};
    std::printf("%s print of the largest plan (%d x %d px) to PDF, %d page%s\n",
                fit ? "Fitted" : "Full-size", picture.Width(), picture.Height(), pages,
                pages == 1 ? "" : "s");
    std::printf("  time: %.2f s (%.1f ms a page; goal <= %.0f s)\n", seconds,
                1000.0 * seconds / pages, goal.Seconds);
    std::printf("  peak resident memory (VmHWM): %.1f MB (%.1f MB before the print; goal <= %.0f "
                "MB)\n",
                peak / 1024.0, before / 1024.0, goal.PeakMb);
    std::printf("  file: %.2f MB (goal <= %.0f MB)\n", fileMb, goal.FileMb);
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--full" || mode == "--fit") {
        QGuiApplication app(argc, argv);
        InstallFontSubstitutes();
        return PrintOnce(mode == "--fit", argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString());
    }
    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    int rc = 0;
    for (const char* m : {"--full", "--fit"})
        rc |= QProcess::execute(self, {QString::fromLatin1(m)});
    return rc;
}
