#include "PlanFixtures.h"

#include "ScriptedRunner.h"
#include "app/MainWindow.h"
#include "platform/Canvas.h"
#include "print/PlanPrint.h"
#include "print/TPrintPreview.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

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
    TLayoutForm Form = MakePageFrame(QStringLiteral("F"), QStringLiteral("Zuglauf"), 99, 1008);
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
    const TTileGrid grid = PlanTileGrid(w.Plan.PlanRect.Width(), w.Plan.PlanRect.Height());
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
    PlanOpen = false;
}

// Paging through a full-size print shows each page's own tile: the preview
// (at one screen pixel per design pixel) shows what the printer prints there.
TEST(PrintPreview, FullSizePagesAfterTheFirstShowTheirOwnTiles) {
    ScriptedRunner runner;
    TFMain w;
    w.Plan = GeneratedPlan(6, 2, 6, 10, 1);
    PlanOpen = true;
    w.EnablePlanCommands(true);
    w.ResizePlan();
    const int width = w.Plan.PlanRect.Width();
    const int height = w.Plan.PlanRect.Height();
    const TTileGrid grid = PlanTileGrid(width, height);
    ASSERT_GE(grid.Columns, 2);
    ASSERT_GE(grid.Rows, 2);
    TPrintPreview* p = ThePrintPreview();
    ASSERT_NE(p, nullptr);
    std::vector<int> checked;
    runner.Queue([&](QDialog&) {
        TPrintEngine& e = p->Engine;
        e.PreviewScale = 1.0;
        const auto compare = [&] {
            const int page = e.CurrentPage;
            QImage shown(737, 1046, QImage::Format_RGB32);
            p->PaintPage(shown, shown.width(), shown.height());
            QImage printed(737, 1046, QImage::Format_RGB32);
            printed.fill(Qt::white);
            {
                Canvas c(printed);
                e.PrintingPage = page;
                e.FillPage(page, false);
                e.RenderPage(c, page, PrinterScales(96, 96), false);
            }
            const TRect src = PlanTileSource(page, grid.Columns, 645, 836, width, height);
            int wrong = 0;
            for (int y = 0; y < src.Height(); y += 2)
                for (int x = 0; x < src.Width(); x += 2)
                    wrong += shown.pixel(60 + x, 144 + y) != printed.pixel(60 + x, 144 + y);
            EXPECT_EQ(wrong, 0) << "page " << page;
            checked.push_back(page);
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
