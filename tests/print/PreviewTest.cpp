#include "PlanFixtures.h"

#include "RenderTools.h"
#include "ScriptedRunner.h"
#include "TempDir.h"
#include "app/MainWindow.h"
#include "diagram/DiagramRenderer.h"
#include "platform/Canvas.h"
#include "print/PlanPrint.h"
#include "print/TPrintPreview.h"
#include "store/SampleData.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>

namespace {

// A preview with n pages of one frame form, filled with a counter.
struct PreviewFixture {
    explicit PreviewFixture(int pages) {
        for (int i = 0; i < pages; ++i)
            Preview.Engine.AddPages(Form);
        Preview.Engine.PrintKind = pkTrainRun;
        Preview.Engine.FillList = [this](TLayoutForm&, int page, bool progress) {
            Filled.push_back(progress ? page : -page);
        };
    }
    TLayoutForm Form = MakeForm();
    static TLayoutForm MakeForm() {
        TLayoutForm f = MakePageFrame(QStringLiteral("F"), QStringLiteral("Zuglauf"), 99, 1008);
        f.SetText(QStringLiteral("ltitel"), QStringLiteral("Fahrplan: Talbahn"));
        return f;
    }
    TPrintPreview Preview;
    std::vector<int> Filled;
};

} // namespace

TEST(PrintPreview, NoPagesShowNothing) {
    ScriptedRunner runner;
    PreviewFixture f(0);
    EXPECT_EQ(f.Preview.ShowPreview(), 0);
    EXPECT_TRUE(runner.Shown.empty());
}

// Navigation within 1 … PageCount, the page button's caption, the buttons
// enabled at the ends; every page shown is filled with progress; closing
// empties the page list.
TEST(PrintPreview, Navigation) {
    for (int pages : {1, 3}) {
        ScriptedRunner runner;
        PreviewFixture f(pages);
        TPrintPreview& p = f.Preview;
        runner.Queue([&](QDialog&) {
            EXPECT_EQ(p.MidBtn->text(), QStringLiteral("Seite: 1/") + QString::number(pages));
            EXPECT_EQ(p.BtnNext->isEnabled(), pages > 1);
            EXPECT_EQ(p.BtnLast->isEnabled(), pages > 1);
            EXPECT_FALSE(p.BtnPrior->isEnabled());
            EXPECT_FALSE(p.BtnFirst->isEnabled());
            // Back and first exactly after page 1, next and last exactly before the end.
            const auto enabled = [&](bool back, bool forward) {
                EXPECT_EQ(p.BtnFirst->isEnabled(), back) << p.Engine.CurrentPage;
                EXPECT_EQ(p.BtnPrior->isEnabled(), back) << p.Engine.CurrentPage;
                EXPECT_EQ(p.BtnNext->isEnabled(), forward) << p.Engine.CurrentPage;
                EXPECT_EQ(p.BtnLast->isEnabled(), forward) << p.Engine.CurrentPage;
            };
            if (pages > 1) {
                p.MidBtn->click();
                EXPECT_EQ(p.MidBtn->text(), QStringLiteral("Seite: 2/3"));
                enabled(true, true);
                p.BtnLast->click();
                EXPECT_EQ(p.Engine.CurrentPage, 3);
                enabled(true, false);
                p.BtnNext->click(); // at the end: nothing
                EXPECT_EQ(p.Engine.CurrentPage, 3);
                p.BtnPrior->click();
                EXPECT_EQ(p.MidBtn->text(), QStringLiteral("Seite: 2/3"));
                enabled(true, true);
                p.BtnFirst->click();
                EXPECT_EQ(p.Engine.CurrentPage, 1);
                enabled(false, true);
                p.BtnPrior->click(); // at the start: nothing
                EXPECT_EQ(p.Engine.CurrentPage, 1);
            }
            return int(QDialog::Accepted);
        });
        p.ShowPreview();
        EXPECT_TRUE(runner.AllAnswersUsed());
        if (pages > 1)
            EXPECT_EQ(f.Filled, (std::vector<int>{1, 2, 3, 2, 1}));
        else
            EXPECT_EQ(f.Filled, (std::vector<int>{1}));
        EXPECT_FALSE(p.Engine.Previewing);
    }
}

// "100%" sizes the sheet 540 × 742; the same zoom again does nothing, the
// printer setup re-lays it out.
TEST(PrintPreview, Zoom) {
    PreviewFixture f(1);
    TPrintPreview& p = f.Preview;
    EXPECT_EQ(p.Zoomlist->currentText(), QStringLiteral("75%"));
    EXPECT_EQ(p.Engine.PreviewScale, 2.0);
    p.Zoomlist->setCurrentText(QStringLiteral("100%"));
    EXPECT_NEAR(p.Engine.PreviewScale, 1.428571428571429, 1e-12);
    EXPECT_EQ(p.ScrollBox1->size(), QSize(540, 742));
    EXPECT_FALSE(p.ZoomlistChange());
    EXPECT_TRUE(p.ZoomlistChange(true));
    p.Zoomlist->setCurrentText(QStringLiteral("50%"));
    EXPECT_EQ(p.ScrollBox1->width(), static_cast<int>(768 / 2.857142857142857) + 3);
}

// The menu's full-size print shows one page per tile; the fitted print one.
TEST(PrintPreview, PlanPrintFromTheMenu) {
    ScriptedRunner runner;
    TFMain w;
    w.Plan = GeneratedPlan(4, 2, 4, 6, 1);
    w.Plan.PlanName = QStringLiteral("Talbahn");
    w.Plan.Cyclic = true;
    PlanOpen = true;
    w.EnablePlanCommands(true);
    w.ResizePlan();
    const TTileLayout grid = PlanTileGrid(w.Plan.PlanRect.Width(), w.Plan.PlanRect.Height());
    TPrintPreview* p = ThePrintPreview();
    ASSERT_NE(p, nullptr);
    int pages = -1;
    QString title;
    auto look = [&](QDialog& d) {
        EXPECT_EQ(&d, p);
        pages = p->Engine.PageCount();
        title = p->Engine.PageForm(1)->Find(QStringLiteral("ltitel"))->Caption;
        return int(QDialog::Accepted);
    };
    runner.Queue(look);
    w.dxBarButton3->trigger();
    EXPECT_EQ(pages, grid.Pages());
    EXPECT_EQ(title, QStringLiteral("Fahrplan: Talbahn - (Taktfahrplan)"));
    EXPECT_EQ(p->Engine.PageCount(), 0);
    runner.Queue(look);
    w.dxBarButton5->trigger();
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(title, QStringLiteral("Fahrplan: Talbahn"));
    // "Kopf auf jeder Seite" gives the full-size print its repeated strips
    // (and here one row of pages more); the fitted print stays one page.
    const TTileLayout repeated =
        PlanTileLayout(w.Plan.PlanRect.Width(), w.Plan.PlanRect.Height(), true);
    ASSERT_NE(repeated.Pages(), grid.Pages());
    w.dxBarKopf->trigger();
    EXPECT_TRUE(w.dxBarKopf->isChecked());
    runner.Queue(look);
    w.dxBarButton3->trigger();
    EXPECT_EQ(pages, repeated.Pages());
    runner.Queue(look);
    w.dxBarButton5->trigger();
    EXPECT_EQ(pages, 1);
    PlanOpen = false;
}

// Paging through a full-size print with the buttons shows each page's own
// tile: what the window paints is that page, not the first one again.
TEST(PrintPreview, FullSizePagesAfterTheFirstShowTheirOwnTiles) {
    ScriptedRunner runner;
    TFMain w;
    w.Plan = GeneratedPlan(6, 2, 6, 10, 1);
    PlanOpen = true;
    w.EnablePlanCommands(true);
    w.ResizePlan();
    const TTileLayout grid = PlanTileGrid(w.Plan.PlanRect.Width(), w.Plan.PlanRect.Height());
    ASSERT_GE(grid.Columns, 2);
    ASSERT_GE(grid.Rows, 2);
    TPrintPreview* p = ThePrintPreview();
    ASSERT_NE(p, nullptr);
    std::vector<int> checked;
    runner.Queue([&](QDialog&) {
        TPrintEngine& e = p->Engine;
        const auto page = [&](int n) {
            QImage image(400, 560, QImage::Format_RGB32);
            image.fill(Qt::white);
            Canvas c(image, 96);
            e.FillPage(n, false);
            e.RenderPage(c, n, PreviewScales(e.PreviewScale, e.RulerSize), true);
            return image;
        };
        const QImage first = page(1);
        const auto compare = [&] {
            const int n = e.CurrentPage;
            QImage shown(400, 560, QImage::Format_RGB32);
            p->PaintPage(shown, shown.width(), shown.height());
            EXPECT_TRUE(shown == page(n)) << "page " << n;
            EXPECT_FALSE(shown == first) << "page " << n;
            checked.push_back(n);
        };
        for (int i = 1; i < grid.Columns + 1; ++i)
            p->BtnNext->click();
        compare(); // first page of the second row
        p->BtnPrior->click();
        compare(); // last page of the first row
        p->BtnLast->click();
        compare();
        return int(QDialog::Accepted);
    });
    w.dxBarButton3->trigger();
    EXPECT_EQ(checked, (std::vector<int>{grid.Columns + 1, grid.Columns, grid.Pages()}));
    PlanOpen = false;
}

// At the opening zoom the preview draws the page at its own scale: every
// track line of the sample plan shows on every page it crosses, although
// the preview has half the pixels of the paper.
TEST(PrintPreview, EveryTrackLineShowsAtTheOpeningZoom) {
    auto plan = std::make_unique<PlanRec>();
    MakeSamplePlan(*plan);
    DiagramView view;
    TPlanPicture picture(*plan, view);
    TLayoutForm form = MakePagePlan();
    TPrintPreview p;
    ASSERT_EQ(p.Engine.PreviewScale, 2.0);
    PreparePlanPrint(p.Engine, form, picture, *plan, true);
    ASSERT_GE(p.Engine.PageCount(), 2);
    // The track positions and the time axis of the drawing.
    auto drawn = std::make_unique<PlanRec>(*plan);
    DiagramView drawnView = view;
    RenderOutput(*drawn, drawnView);

    const TPrintScales scales = PreviewScales(2.0, 0);
    const TRect box = MapRect({60, 144, 60 + PlanTileWidth, 144 + PlanTileHeight}, 0, 0, scales);
    const double sx = static_cast<double>(box.Width()) / PlanTileWidth;
    const double sy = static_cast<double>(box.Height()) / PlanTileHeight;
    p.Engine.Previewing = true;
    int linesLookedAt = 0;
    for (int page = 1; page <= p.Engine.PageCount(); ++page) {
        p.Engine.CurrentPage = page;
        p.Engine.FillPage(page, false);
        QImage shown(400, 560, QImage::Format_RGB32);
        p.PaintPage(shown, shown.width(), shown.height());
        const TRect src =
            PlanTileParts(page, picture.Tiles(), picture.Width(), picture.Height()).front().Src;
        for (int k = 1; k <= drawn->StationCount; ++k)
            for (int j = 1; j <= drawn->Stations[k].TrackCount; ++j) {
                const int x = drawn->Stations[k].Tracks[j].X;
                if (x < src.Left || x >= src.Right)
                    continue;
                const int px = static_cast<int>(box.Left + (x + 0.5 - src.Left) * sx);
                int rows = 0;
                int dark = 0;
                for (int y = std::max(src.Top, drawnView.TimeTop);
                     y < std::min(src.Bottom, drawnView.TimeBottom); y += 5) {
                    const int py = static_cast<int>(box.Top + (y + 0.5 - src.Top) * sy);
                    int darkest = 255;
                    for (int dx = -1; dx <= 1; ++dx)
                        darkest = std::min(darkest, qGray(shown.pixel(px + dx, py)));
                    ++rows;
                    dark += darkest < 170;
                }
                if (rows == 0)
                    continue;
                ++linesLookedAt;
                EXPECT_GE(dark, rows * 95 / 100)
                    << "page " << page << ", station " << k << ", track " << j;
            }
    }
    EXPECT_GT(linesLookedAt, 15);
    p.Engine.Previewing = false;
}

// The page label of the last of 320 pages shows in full, and so does it
// for 9999 pages.
TEST(PrintPreview, LastPageLabelFits) {
    for (int pages : {320, 9999}) {
        ScriptedRunner runner;
        PreviewFixture f(pages);
        TPrintPreview& p = f.Preview;
        runner.Queue([&](QDialog&) {
            p.BtnLast->click();
            const QString label = QStringLiteral("Seite: %1/%1").arg(pages);
            EXPECT_EQ(p.MidBtn->text(), label);
            p.layout()->activate();
            EXPECT_GE(p.MidBtn->width(), p.MidBtn->fontMetrics().horizontalAdvance(label) + 8);
            return int(QDialog::Accepted);
        });
        p.ShowPreview();
    }
}

namespace {

// Prints the fixture's pages from the preview into a PDF file chosen in
// the print dialog; the messages shown afterwards.
std::vector<ShownDialog> PrintToFile(PreviewFixture& f, const QString& file) {
    ScriptedRunner runner;
    TPrintPreview& p = f.Preview;
    runner.Queue([&](QDialog&) {
        runner.Queue([&](QDialog& d) {
            auto* dialog = qobject_cast<QPrintDialog*>(&d);
            EXPECT_NE(dialog, nullptr);
            if (!dialog)
                return int(QDialog::Rejected);
            dialog->printer()->setOutputFileName(file);
            return int(QDialog::Accepted);
        });
        p.BtnPrint->click();
        return int(QDialog::Accepted);
    });
    p.ShowPreview();
    std::vector<ShownDialog> messages;
    for (const ShownDialog& d : runner.Shown)
        if (d.Kind == QStringLiteral("TFMsgOK"))
            messages.push_back(d);
    return messages;
}

int PdfPages(const QByteArray& pdf) {
    return static_cast<int>(pdf.count("/Type /Page\n")) +
           static_cast<int>(pdf.count("/Type /Page ")) +
           static_cast<int>(pdf.count("/Type /Page\r"));
}

} // namespace

// A PDF chosen in the print dialog is written like the command line writes
// it: complete, with the page's title, or not at all and said so.
TEST(PrintPreview, PdfFromTheDialogIsWrittenWholeOrNotAtAll) {
    TempDir dir;
    {
        PreviewFixture f(4);
        const QString file = dir.File(QStringLiteral("Fahrplan.pdf"));
        EXPECT_TRUE(PrintToFile(f, file).empty());
        QFile pdf(file);
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        EXPECT_EQ(PdfPages(bytes), 4);
        if (!FindTool(QStringLiteral("pdfinfo")).isEmpty()) {
            EXPECT_TRUE(QString::fromUtf8(RunTool(QStringLiteral("pdfinfo"), {file}))
                            .contains(QStringLiteral("Title:           Fahrplan: Talbahn")));
        }
    }
    // A folder that does not exist, a full device: told, naming the file,
    // and no page is said to have failed; nothing is left behind.
    QStringList targets{dir.File(QStringLiteral("fehlt/Fahrplan.pdf"))};
    if (QFile::exists(QStringLiteral("/dev/full")))
        targets << QStringLiteral("/dev/full");
    for (const QString& target : targets) {
        PreviewFixture f(4);
        const std::vector<ShownDialog> shown = PrintToFile(f, target);
        ASSERT_EQ(shown.size(), 1u) << target.toStdString();
        EXPECT_EQ(shown[0].Title, QStringLiteral("Fehler"));
        const QString name = QFileInfo(target).fileName();
        EXPECT_TRUE(shown[0].Text.startsWith(
            QStringLiteral("Die Datei %1 konnte nicht geschrieben werden").arg(name)))
            << shown[0].Text.toStdString();
        EXPECT_FALSE(shown[0].Text.contains(QStringLiteral("Seite")));
    }
    EXPECT_FALSE(QFile::exists(dir.File(QStringLiteral("fehlt/Fahrplan.pdf"))));
    // A page that cannot be drawn is named, alone, and the file is not made.
    {
        PreviewFixture f(4);
        f.Preview.Engine.FillList = [](TLayoutForm&, int page, bool progress) {
            if (!progress && page == 2)
                throw std::runtime_error("Tabelle gesperrt");
        };
        const QString file = dir.File(QStringLiteral("Teil.pdf"));
        const std::vector<ShownDialog> shown = PrintToFile(f, file);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].Text,
                  QStringLiteral("Seite 2 konnte nicht gedruckt werden. Tabelle gesperrt"));
        EXPECT_FALSE(QFile::exists(file));
    }
}
