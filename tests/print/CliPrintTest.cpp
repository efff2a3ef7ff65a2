#include "PlanFixtures.h"

#include "diagram/ColorTable.h"
#include "diagram/DiagramRenderer.h"
#include "platform/Canvas.h"
#include "print/PlanPrint.h"
#include "print/PrintEngine.h"
#include "print/TablePrint.h"
#include "views/TimetableRows.h"
#include "store/PlanStore.h"
#include "store/TableFiles.h"
#include "store/Tdm.h"

#include "CliProcess.h"
#include "RenderTools.h"
#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <iostream>
#include <memory>

#include <signal.h>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

CliRun Cli(const QStringList& args) {
    return RunProgram(QString::fromUtf8(ZENTORIA_CLI), args);
}

QByteArray ReadAll(const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Pages of a PDF: its page objects.
int PdfPages(const QByteArray& pdf) {
    return static_cast<int>(pdf.count("/Type /Page\n")) +
           static_cast<int>(pdf.count("/Type /Page\r")) +
           static_cast<int>(pdf.count("/Type /Page "));
}

class CliPrintTest : public testing::Test {
protected:
    void SetUp() override {
        QStringList created;
        QString error;
        ASSERT_TRUE(WriteTableFiles(Dir.Path(), false, false, created, error));
        auto dm = Tdm::Open(Dir.Path(), error);
        ASSERT_TRUE(dm) << error.toStdString();
        Plan = std::make_unique<PlanRec>(GeneratedPlan(4, 2, 5, 8, 1));
        Plan->PlanName = u"Talbahn"_s;
        std::uint8_t docState = DocNew;
        bool modified = true;
        ASSERT_TRUE(StorePlan(*dm, *Plan, docState, modified).Ok);
    }
    TempDir Dir;
    std::unique_ptr<PlanRec> Plan;
};

} // namespace

// One PDF page per tile at full size, one page fitted.
TEST_F(CliPrintTest, PrintWritesOnePdfPagePerSheet) {
    const TRect canvas = PlanCanvasRect(*Plan);
    const TTileLayout grid = PlanTileGrid(canvas.Width(), canvas.Height());
    ASSERT_GT(grid.Pages(), 1);
    const QString full = Dir.File(u"voll.pdf"_s);
    CliRun run = Cli({u"--dir"_s, Dir.Path(), u"print"_s, u"Talbahn"_s, u"--pdf"_s, full});
    ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
    const QByteArray pdf = ReadAll(full);
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(PdfPages(pdf), grid.Pages());

    const QString fit = Dir.File(u"seite.pdf"_s);
    run = Cli({u"--dir"_s, Dir.Path(), u"print"_s, u"1"_s, u"--pdf"_s, fit, u"--fit"_s, u"--bw"_s});
    ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
    EXPECT_EQ(PdfPages(ReadAll(fit)), 1);
}

// Bad calls say why in German and leave no file; an existing file stays
// as it was when the new one cannot be written.
TEST_F(CliPrintTest, RefusalsLeaveNoFile) {
    const QString file = Dir.File(u"x.pdf"_s);
    CliRun run = Cli({u"--dir"_s, Dir.Path(), u"print"_s, u"Talbahn"_s});
    EXPECT_EQ(run.Exit, 1);
    EXPECT_TRUE(run.Err.contains(u"--pdf"_s));
    run = Cli({u"--dir"_s, Dir.Path(), u"print"_s, u"Bergbahn"_s, u"--pdf"_s, file});
    EXPECT_EQ(run.Exit, 2);
    EXPECT_TRUE(run.Err.contains(u"Bergbahn"_s));
    EXPECT_FALSE(QFile::exists(file));
    run = Cli({u"--dir"_s, Dir.Path(), u"print"_s, u"1"_s, u"--pdf"_s, Dir.File(u"fehlt/x.pdf"_s)});
    EXPECT_EQ(run.Exit, 4);
    EXPECT_TRUE(run.Err.contains(u"nicht geschrieben"_s)) << run.Err.toStdString();
}

// The lists through the same layout forms: one PDF page per printed page.
TEST_F(CliPrintTest, PrintTableWritesTheListPages) {
    QString error;
    auto dm = Tdm::Open(Dir.Path(), error);
    ASSERT_TRUE(dm);
    RefillTrainRun(*dm, *Plan);
    SelectTrainRange(dm->tTabSort, std::nullopt);
    const int runPages = ListPageCount(dm->tTabSort.RecordCount());
    RefillStationTimetable(*dm, *Plan);
    SelectStationRange(dm->tTabPlan, Plan->Stations[2].Name, 1);
    const int stationPages = StationPageCount(ReadStationEntries(dm->tTabPlan));
    dm.reset();
    ASSERT_GE(runPages, 1);
    ASSERT_GE(stationPages, 1);

    const QString runs = Dir.File(u"zuglauf.pdf"_s);
    CliRun run = Cli(
        {u"--dir"_s, Dir.Path(), u"print-table"_s, u"zuglauf"_s, u"Talbahn"_s, u"--pdf"_s, runs});
    ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
    EXPECT_EQ(PdfPages(ReadAll(runs)), runPages);

    const QString station = Dir.File(u"bahnhof.pdf"_s);
    run = Cli({u"--dir"_s, Dir.Path(), u"print-table"_s, u"bahnhofsfahrplan"_s, u"Talbahn"_s,
               u"--station"_s, Plan->Stations[2].Name, u"--typ"_s, u"abfahrt"_s, u"--pdf"_s,
               station});
    ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
    EXPECT_EQ(PdfPages(ReadAll(station)), stationPages);

    const QString dispatcher = Dir.File(u"fdl.pdf"_s);
    run = Cli({u"--dir"_s, Dir.Path(), u"print-table"_s, u"fahrdienst"_s, u"Talbahn"_s,
               u"--station"_s, Plan->Stations[1].Name, u"--sort"_s, u"abfahrt"_s, u"--pdf"_s,
               dispatcher});
    ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
    EXPECT_GE(PdfPages(ReadAll(dispatcher)), 1);

    // Refusals: an unknown list, a missing station, a station not in the plan.
    const QString none = Dir.File(u"nichts.pdf"_s);
    for (const QStringList& bad : {QStringList{u"fahrplan"_s, u"Talbahn"_s, u"--pdf"_s, none},
                                   QStringList{u"fahrdienst"_s, u"Talbahn"_s, u"--pdf"_s, none},
                                   QStringList{u"bahnhofsfahrplan"_s, u"Talbahn"_s, u"--station"_s,
                                               u"X"_s, u"--pdf"_s, none}}) {
        run = Cli(QStringList{u"--dir"_s, Dir.Path(), u"print-table"_s} + bad);
        EXPECT_NE(run.Exit, 0) << bad.join(u' ').toStdString();
        EXPECT_FALSE(run.Err.isEmpty());
    }
    EXPECT_FALSE(QFile::exists(none));
}

// At full size and fitted the plan is printed as shapes and text: no
// picture in the file, every train name and station abbreviation found as
// text, the font embedded, the document titled after the plan.
TEST_F(CliPrintTest, PdfHoldsTextAndShapesNotPictures) {
    for (const char* tool : {"pdfimages", "pdftotext", "pdffonts", "pdfinfo"})
        if (FindTool(QString::fromUtf8(tool)).isEmpty())
            GTEST_SKIP() << tool << " (poppler-utils) is not installed";
    for (bool fit : {false, true}) {
        const QString file = Dir.File(fit ? u"seite.pdf"_s : u"voll.pdf"_s);
        QStringList args{u"--dir"_s, Dir.Path(), u"print"_s, u"Talbahn"_s, u"--pdf"_s, file};
        if (fit)
            args << u"--fit"_s;
        const CliRun run = Cli(args);
        ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
        const QByteArray images = RunTool(u"pdfimages"_s, {u"-list"_s, file});
        EXPECT_EQ(images.count('\n'), 2) << images.toStdString();
        const QString text = QString::fromUtf8(RunTool(u"pdftotext"_s, {file, u"-"_s}));
        for (int t = 1; t <= Plan->TrainCount; ++t)
            EXPECT_TRUE(text.contains(Plan->Trains[t].Name)) << t << " " << fit;
        for (int k = 1; k <= Plan->StationCount; ++k)
            EXPECT_TRUE(text.contains(Plan->Stations[k].Abbrev)) << k << " " << fit;
        const QStringList fonts =
            QString::fromUtf8(RunTool(u"pdffonts"_s, {file})).split(u'\n', Qt::SkipEmptyParts);
        ASSERT_GE(fonts.size(), 3);
        for (const QString& line : fonts.mid(2)) {
            // name, type, encoding, then emb sub uni and the object number
            const QStringList cells = line.split(u' ', Qt::SkipEmptyParts);
            EXPECT_TRUE(line.startsWith(u"LiberationSans"_s)) << line.toStdString();
            ASSERT_GE(cells.size(), 6);
            EXPECT_EQ(cells[cells.size() - 5], u"yes"_s) << "embedded: " << line.toStdString();
        }
        EXPECT_TRUE(QString::fromUtf8(RunTool(u"pdfinfo"_s, {file}))
                        .contains(u"Title:           Fahrplan: Talbahn"_s));
    }
}

namespace {

// Page 1 as a printer at 96 dpi draws it into a bitmap.
QImage BitmapPage(const PlanRec& plan) {
    DiagramView view;
    TPlanPicture picture(plan, view);
    TLayoutForm form = MakePagePlan();
    TPrintEngine e;
    PreparePlanPrint(e, form, picture, plan, true);
    QImage sheet(794, 1123, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    Canvas c(sheet);
    e.FillPage(1, false);
    e.RenderPage(c, 1, PrinterScales(96, 96), false);
    return sheet;
}

} // namespace

// The printed page rendered at 96 dpi shows the picture area as the
// bitmap printing shows it, but for smoothed edges of slanted lines and text.
TEST_F(CliPrintTest, PdfPageAgreesWithTheBitmapPage) {
    if (FindTool(u"pdftoppm"_s).isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    const QString file = Dir.File(u"voll.pdf"_s);
    const CliRun run = Cli({u"--dir"_s, Dir.Path(), u"print"_s, u"Talbahn"_s, u"--pdf"_s, file});
    ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
    const QImage page = RenderPdfPage(file, 1, 96);
    ASSERT_FALSE(page.isNull());
    const QRect area(60, 144, PlanTileWidth, PlanTileHeight);
    const double share = EqualShare(page, BitmapPage(*Plan), area);
    std::cout << "page 1 at 96 dpi: " << 100 * share << " % of the picture area's pixels equal\n";
    EXPECT_GE(share, 0.95);
}

// "Kopf auf jeder Seite" from the command line: the layout with the
// repeated strips, here one row of pages more.
TEST_F(CliPrintTest, RepeatHeadersOption) {
    const TRect canvas = PlanCanvasRect(*Plan);
    const TTileLayout repeated = PlanTileLayout(canvas.Width(), canvas.Height(), true);
    ASSERT_NE(repeated.Pages(), PlanTileGrid(canvas.Width(), canvas.Height()).Pages());
    const QString file = Dir.File(u"kopf.pdf"_s);
    const CliRun run = Cli({u"--dir"_s, Dir.Path(), u"print"_s, u"Talbahn"_s, u"--pdf"_s, file,
                            u"--repeat-headers"_s});
    ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
    EXPECT_EQ(PdfPages(ReadAll(file)), repeated.Pages());
}

namespace {

// The command with the file size limited to a few kilobytes, as a full
// disk limits it: killed by the limit's signal, or told by the failed
// write when the signal is ignored.
CliRun CliOnFullDisk(const QStringList& args, bool ignoreSignal) {
    QProcess process;
    process.setChildProcessModifier([ignoreSignal] {
        rlimit limit{8192, 8192};
        setrlimit(RLIMIT_FSIZE, &limit);
        if (ignoreSignal)
            signal(SIGXFSZ, SIG_IGN);
    });
    process.start(QString::fromUtf8(ZENTORIA_CLI), args);
    process.waitForFinished(60000);
    return CliRun{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                  process.readAllStandardOutput(),
                  QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

// A print that cannot be written to the end leaves no file: not when the
// disk runs full, not when the run is killed half-way.
TEST_F(CliPrintTest, FailedWriteLeavesNoFile) {
    const QString file = Dir.File(u"voll.pdf"_s);
    const QStringList args{u"--dir"_s, Dir.Path(), u"print"_s, u"Talbahn"_s, u"--pdf"_s, file};
    CliRun run = CliOnFullDisk(args, true);
    EXPECT_EQ(run.Exit, 4);
    EXPECT_TRUE(run.Err.contains(u"Die Datei voll.pdf konnte nicht geschrieben werden"_s))
        << run.Err.toStdString();
    EXPECT_FALSE(run.Err.contains(u"Seite"_s));
    EXPECT_FALSE(QFile::exists(file));
    run = CliOnFullDisk(args, false);
    EXPECT_NE(run.Exit, 0);
    EXPECT_FALSE(QFile::exists(file));
}
