/*
 * Tests that the print buttons of the plan table, the arrival/departure table and the dispatcher
 * window hand the rows they show to the print preview. The ScriptedRunner answers each modal
 * dialog with a queued lambda, which inspects the TPrintPreview while it is still open and then
 * returns a dialog result. After the button's click returns, the test checks what the lambda
 * captured. RunsPlan builds the numbered trains. ReadPages collects the titles and grid rows of
 * every page. Each test ends by checking that every queued answer was used.
 */
#include "ScriptedRunner.h"
#include "StoreFixture.h"
#include "ViewPlans.h"

#include "print/TPrintPreview.h"
#include "print/TablePrint.h"
#include "views/TFFahrdienst.h"
#include "views/TFTabAnAb.h"
#include "views/TFTabPlan.h"
#include "views/TimetableRows.h"

#include <QComboBox>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Train Zi departs station 1 at hour i % 24, minute 0, and arrives at station 2 at minute 30.
// Names are zero-padded, so text order is number order. Z24 gets hour 0 and is the earliest by
// time.
PlanRec RunsPlan(int trains) {
    PlanRec plan = LinePlan(2, 1);
    plan.PlanName = QStringLiteral("Liste");
    for (int i = 1; i <= trains; ++i)
        AddTrain(plan, QStringLiteral("Z%1").arg(i, 2, 10, QChar(u'0')),
                 {{ModusDeparture, 1, 1, i % 24, 0}, {ModusArrival, 2, 1, i % 24, 30}});
    return plan;
}

} // namespace

// The print buttons of the windows hand their rows to the preview; the
// page list is empty again after it closed.
TEST(TablePrintButtons, WindowsPrintWhatTheyShow) {
    StoreFixture f;
    ScriptedRunner runner;
    // 43 trains are one more than the 42 data rows of a page, so the list spills onto a second
    // page.
    const PlanRec plan = RunsPlan(43);
    {
        TFTabPlan w(*f.Dm, plan);
        int pages = 0;
        int gridRows = 0;
        QString mid;
        // The answer runs while the preview is modal, so it stores its findings in locals captured
        // by reference, and they are checked after click() returns.
        runner.Queue([&](QDialog& d) {
            auto* p = dynamic_cast<TPrintPreview*>(&d);
            EXPECT_NE(p, nullptr);
            // EXPECT_NE does not stop the test, so this guard keeps a null p from being
            // dereferenced below.
            if (!p)
                return int(QDialog::Rejected);
            pages = p->Engine.PageCount();
            mid = p->MidBtn->text();
            p->MidBtn->click();
            // After the middle button's click, page 2's grid holds the header row and the 43rd
            // train, hence 2 rows.
            gridRows = p->Engine.PageForm(2)->Find(QStringLiteral("sg1"))->RowCount;
            return int(QDialog::Accepted);
        });
        w.PrnPlanTabBtn->click();
        EXPECT_EQ(pages, 2);
        EXPECT_EQ(mid, QStringLiteral("Seite: 1/2"));
        EXPECT_EQ(gridRows, 2);
        // The preview object outlives the dialog run, but its engine's page list has been emptied.
        ASSERT_NE(ThePrintPreview(), nullptr);
        EXPECT_EQ(ThePrintPreview()->Engine.PageCount(), 0);
    }
    {
        TFTabAnAb w(*f.Dm, plan);
        w.cbTyp->setCurrentIndex(1);
        // The change handler is called explicitly after setting the index; after it, tTabPlan must
        // hold one row per train.
        w.cbTypChange();
        ASSERT_EQ(f.Dm->tTabPlan.RecordCount(), 43);
        QString kind, station;
        int pages = 0;
        runner.Queue([&](QDialog&) {
            TPrintEngine& e = ThePrintPreview()->Engine;
            pages = e.PageCount();
            kind = e.PageForm(1)->Find(QStringLiteral("lAbfahrt"))->Caption;
            station = e.PageForm(1)->Find(QStringLiteral("lBahnhof"))->Caption;
            return int(QDialog::Accepted);
        });
        w.PrnPlanTabBtn->click();
        EXPECT_EQ(kind, QStringLiteral("Abfahrt"));
        EXPECT_EQ(station, QStringLiteral("A"));
        // The page count must equal what StationPageCount computes from the same station entries
        // read back from tTabPlan.
        EXPECT_EQ(pages, StationPageCount(ReadStationEntries(f.Dm->tTabPlan)));
        EXPECT_GE(pages, 2);
    }
    EXPECT_TRUE(runner.AllAnswersUsed());
}

namespace {

// What the preview holds while it is open: per page its titles and grid rows.
struct PrintedPages {
    QStringList Titles;            // ltitel and PlanBez of page 1
    std::vector<QStringList> Rows; // data rows of every page, "|"-joined cells
    int Pages = 0;
};

// The returned answer captures out by reference, so out must outlive the button click. It reaches
// every page after the first by clicking BtnNext before reading that page's form.
ScriptedRunner::Answer ReadPages(PrintedPages& out) {
    return [&out](QDialog& d) {
        auto* p = dynamic_cast<TPrintPreview*>(&d);
        if (!p)
            return int(QDialog::Rejected);
        TPrintEngine& e = p->Engine;
        out.Pages = e.PageCount();
        TLayoutForm* form = e.PageForm(1);
        out.Titles << form->Find(QStringLiteral("ltitel"))->Caption;
        // PlanBez is optional; without it, Titles holds only the main title.
        if (const TControl* bez = form->Find(QStringLiteral("PlanBez")))
            out.Titles << bez->Caption;
        for (int page = 1; page <= out.Pages; ++page) {
            if (page > 1)
                p->BtnNext->click();
            const TControl* grid = e.PageForm(page)->Find(QStringLiteral("sg1"));
            QStringList rows;
            // Row 0 of each grid is the header, so data rows start at r = 1.
            for (int r = 1; r < grid->RowCount; ++r)
                rows << grid->Cells[size_t(r)].join(u'|');
            out.Rows.push_back(rows);
        }
        return int(QDialog::Accepted);
    };
}

} // namespace

// Each print button prints the rows its window shows, in its order, under the
// window's titles; the second page goes on where the first ended.
TEST(TablePrintButtons, PagesHoldTheRowsAndTitlesOfTheWindow) {
    StoreFixture f;
    ScriptedRunner runner;
    PlanRec plan = RunsPlan(43);
    // The description is printed as the second title.
    plan.PlanDescription = QStringLiteral("Werktags");
    {
        TFTabPlan w(*f.Dm, plan);
        PrintedPages all;
        runner.Queue(ReadPages(all));
        w.PrnPlanTabBtn->click();
        ASSERT_EQ(all.Pages, 2);
        EXPECT_EQ(all.Titles,
                  (QStringList{QStringLiteral("Fahrplan: Liste"), QStringLiteral("Werktags")}));
        ASSERT_EQ(all.Rows[0].size(), 42);
        EXPECT_EQ(all.Rows[0][0], QStringLiteral("Z01|01:00:00|A|1|01:30:00|B|1"));
        // Z42 departs at 42 % 24 = 18, so its times are 18:00 and 18:30. Z43 is left for page 2.
        EXPECT_EQ(all.Rows[0][41], QStringLiteral("Z42|18:00:00|A|1|18:30:00|B|1"));
        EXPECT_EQ(all.Rows[1], QStringList{QStringLiteral("Z43|19:00:00|A|1|19:30:00|B|1")});
        // One train chosen: its run only.
        w.cbsort->setCurrentIndex(7);
        w.cbsortChange();
        PrintedPages one;
        runner.Queue(ReadPages(one));
        w.PrnPlanTabBtn->click();
        ASSERT_EQ(one.Pages, 1);
        EXPECT_EQ(one.Rows[0], QStringList{QStringLiteral("Z07|07:00:00|A|1|07:30:00|B|1")});
    }
    {
        TFFahrdienst w(*f.Dm, plan);
        w.cbsort->setCurrentIndex(1); // B: every train arrives
        w.cbsortChange();
        w.ComboBox1->setCurrentIndex(1); // by arrival
        w.ComboBox1Change();
        PrintedPages pages;
        runner.Queue(ReadPages(pages));
        w.PrnPlanTabBtn->click();
        ASSERT_EQ(pages.Pages, 2);
        EXPECT_EQ(pages.Titles,
                  (QStringList{QStringLiteral("Fahrplan: Liste"), QStringLiteral("B")}));
        // Z24 arrives at 00:30, first by arrival; the empty departure stays empty.
        EXPECT_EQ(pages.Rows[0][0], QStringLiteral("Z24|A|00:30:00|1||"));
        // Z23 arrives at 23:30, the last by arrival, and stands alone on page 2.
        EXPECT_EQ(pages.Rows[1], QStringList{QStringLiteral("Z23|A|23:30:00|1||")});
    }
    EXPECT_TRUE(runner.AllAnswersUsed());
}
