/*
 * Tests the plan view windows (train run, dispatcher, station timetable) and the plan scan and
 * view commands of the main window. Each test builds a small plan with LinePlan and AddTrain,
 * hands it with the fixture's data module to a window, and inspects grid cells, labels, combo
 * items and the status bar. After each setCurrentIndex the tests call the window's change handler
 * themselves, so the grid is refilled before it is read. Tests that go through TFMain use
 * ProgramTables to set the global dm, and ScriptedRunner to capture the message boxes shown and to
 * answer the dialogs opened.
 */
#include "ScriptedRunner.h"
#include "StoreFixture.h"
#include "ViewPlans.h"
#include "app/DataModule.h"
#include "app/MainWindow.h"
#include "views/StationTimetableLayout.h"
#include "views/TFFahrdienst.h"
#include "views/TFPlanError.h"
#include "views/TFTabAnAb.h"
#include "views/TFTabPlan.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolButton>
#include <QTest>
#include <QScrollArea>
#include <QScrollBar>
#include <QScreen>
#include <QPainter>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Short names for the step kinds, so that a train's steps fit on one line in the plans below.
constexpr int Dep = ModusDeparture;
constexpr int Arr = ModusArrival;
constexpr int StopDep = ModusStopDeparture;

// An empty QString stands in for a row that has no item in that column. Rows then keep their
// positions, so a blank arrival or departure cell still compares by index.
QStringList Column(const QTableWidget* grid, int column) {
    QStringList cells;
    for (int r = 0; r < grid->rowCount(); ++r)
        cells << (grid->item(r, column) ? grid->item(r, column)->text() : QString());
    return cells;
}

// Expects a header item on every column, since each one is dereferenced without a check.
QStringList Headers(const QTableWidget* grid) {
    QStringList h;
    for (int c = 0; c < grid->columnCount(); ++c)
        h << grid->horizontalHeaderItem(c)->text();
    return h;
}

QStringList Items(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// Three stations A, B, C. Y starts at B at 07:30, the first Z ends at B at 08:10, and the second Z
// stops at B from 09:10 to 09:15. The two trains named Z let the tests check that the name choice
// lists a name once but shows every leg of both trains.
PlanRec BusyPlan() {
    PlanRec p = LinePlan(3, 2);
    AddTrain(p, u"Z"_s, {{Dep, 1, 1, 8, 0}, {Arr, 2, 1, 8, 10}});
    AddTrain(p, u"Y"_s, {{Dep, 2, 2, 7, 30}, {Arr, 3, 2, 7, 50}});
    AddTrain(p, u"Z"_s,
             {{Dep, 1, 2, 9, 0}, {Arr, 2, 2, 9, 10}, {StopDep, 2, 2, 9, 15}, {Arr, 3, 2, 9, 30}});
    return p;
}

// The choice at index 2 is "Z". Its three departures (08:00, 09:00 and the 09:15 stop at B) are
// shown, and tTabSort keeps the same three records for printing.
TEST(TrainRunWindow, ChoiceRestrictsAndAllTrainsShowsAllAgain) {
    StoreFixture f;
    const PlanRec plan = BusyPlan();
    TFTabPlan w(*f.Dm, plan);
    EXPECT_EQ(w.windowTitle(), u"Zuglauf"_s);
    EXPECT_EQ(w.size(), QSize(567, 400));
    EXPECT_EQ(Headers(w.sg1), (QStringList{u"Zugname"_s, u"Abfahrt"_s, u"Bahnhof"_s, u"Gleis"_s,
                                           u"Ankunft"_s, u"Bahnhof"_s, u"Gleis"_s}));
    EXPECT_EQ(w.sg1->columnWidth(2), 119);
    EXPECT_EQ(Items(w.cbsort), (QStringList{u"Alle Züge"_s, u"Y"_s, u"Z"_s}));
    EXPECT_EQ(w.cbsort->currentIndex(), 0);
    EXPECT_EQ(Column(w.sg1, 0), (QStringList{u"Y"_s, u"Z"_s, u"Z"_s, u"Z"_s}));
    w.cbsort->setCurrentIndex(2);
    w.cbsortChange();
    EXPECT_EQ(Column(w.sg1, 1), (QStringList{u"08:00:00"_s, u"09:00:00"_s, u"09:15:00"_s}));
    EXPECT_EQ(f.Dm->tTabSort.RecordCount(), 3); // the range stays for the print
    w.cbsort->setCurrentIndex(0);
    w.cbsortChange();
    EXPECT_EQ(w.sg1->rowCount(), 4);
    EXPECT_EQ(w.PrnPlanTabBtn->accessibleName(), u"Tabelle ausdrucken"_s);
    // The status bar tells the hint of the control under the pointer.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(w.PrnPlanTabBtn, &enter);
    EXPECT_EQ(w.sb1->currentMessage(), u"Tabelle ausdrucken"_s);
    QCoreApplication::sendEvent(w.OKBtn, &enter);
    EXPECT_EQ(w.sb1->currentMessage(), u"Zurück"_s);
    QCoreApplication::sendEvent(w.sg1, &enter);
    EXPECT_TRUE(w.sb1->currentMessage().isEmpty());
}

// A train with an empty name gets its own empty entry. It sorts before "Y", at index 1, and
// choosing it shows only that train's 09:00 leg.
TEST(TrainRunWindow, TheEmptyEntryListsTheTrainsWithoutANameOnly) {
    StoreFixture f;
    PlanRec plan = LinePlan(2, 1);
    AddTrain(plan, u"Y"_s, {{ModusDeparture, 1, 1, 8, 0}, {ModusArrival, 2, 1, 8, 10}});
    AddTrain(plan, QString(), {{ModusDeparture, 2, 1, 9, 0}, {ModusArrival, 1, 1, 9, 20}});
    TFTabPlan w(*f.Dm, plan);
    EXPECT_EQ(Items(w.cbsort), (QStringList{u"Alle Züge"_s, QString(), u"Y"_s}));
    EXPECT_EQ(w.sg1->rowCount(), 2);
    w.cbsort->setCurrentIndex(1);
    w.cbsortChange();
    EXPECT_EQ(Column(w.sg1, 1), QStringList{u"09:00:00"_s});
    EXPECT_EQ(Column(w.sg1, 0), QStringList{QString()});
    w.cbsort->setCurrentIndex(0);
    w.cbsortChange();
    EXPECT_EQ(w.sg1->rowCount(), 2);
}

TEST(TrainRunWindow, PlanWithoutTrains) {
    StoreFixture f;
    const PlanRec plan = LinePlan(2, 1);
    TFTabPlan w(*f.Dm, plan);
    EXPECT_EQ(Items(w.cbsort), QStringList{u"Alle Züge"_s});
    EXPECT_EQ(w.sg1->rowCount(), 0);
}

// The station choice starts at A, where only the two Z trains depart. The sort choice starts at
// "Zugnamen".
TEST(DispatcherWindow, StationAndSortChoices) {
    StoreFixture f;
    const PlanRec plan = BusyPlan();
    TFFahrdienst w(*f.Dm, plan);
    EXPECT_EQ(w.windowTitle(), u"Fahrdienstleiter"_s);
    EXPECT_EQ(Headers(w.sg1), (QStringList{u"Zugname"_s, u"Bahnhof(Von)"_s, u"Ankunft"_s,
                                           u"Gleis"_s, u"Abfahrt"_s, u"Bahnhof (Nach)"_s}));
    EXPECT_EQ(Items(w.cbsort), (QStringList{u"A"_s, u"B"_s, u"C"_s}));
    EXPECT_EQ(Items(w.ComboBox1), (QStringList{u"Zugnamen"_s, u"Ankunft"_s, u"Abfahrt"_s}));
    EXPECT_EQ(Column(w.sg1, 0), (QStringList{u"Z"_s, u"Z"_s}));
    w.cbsort->setCurrentIndex(1);
    w.cbsortChange();
    // B: Y starts, the first Z ends, the second Z stops.
    EXPECT_EQ(Column(w.sg1, 0), (QStringList{u"Y"_s, u"Z"_s, u"Z"_s}));
    EXPECT_EQ(Column(w.sg1, 2), (QStringList{QString(), u"08:10:00"_s, u"09:10:00"_s}));
    EXPECT_EQ(Column(w.sg1, 4), (QStringList{u"07:30:00"_s, QString(), u"09:15:00"_s}));
    // Index 2 sorts by departure. The Z that ends at B has no departure, so it comes first with
    // empty departure and destination cells.
    w.ComboBox1->setCurrentIndex(2);
    w.ComboBox1Change();
    EXPECT_EQ(Column(w.sg1, 4), (QStringList{QString(), u"07:30:00"_s, u"09:15:00"_s}));
    EXPECT_EQ(Column(w.sg1, 5), (QStringList{QString(), u"C"_s, u"C"_s}));
    // Another station and back: the sort chosen stays.
    w.cbsort->setCurrentIndex(0);
    w.cbsortChange();
    w.cbsort->setCurrentIndex(1);
    w.cbsortChange();
    EXPECT_EQ(w.ComboBox1->currentIndex(), 2);
    EXPECT_EQ(Column(w.sg1, 4), (QStringList{QString(), u"07:30:00"_s, u"09:15:00"_s}));
}

// pbPlan's height is the computed poster height, so with no arrivals at A it is 0.
TEST(StationTimetableWindow, TitleStripAndPaintBoxFollowTheChoice) {
    StoreFixture f;
    const PlanRec plan = BusyPlan();
    TFTabAnAb w(*f.Dm, plan);
    EXPECT_EQ(w.windowTitle(), u"Fahrplan"_s);
    EXPECT_EQ(w.size(), QSize(612, 443));
    EXPECT_EQ(w.lAnAb->text(), u"Ankunft"_s);
    EXPECT_EQ(w.lWahlBhf->text(), u"A"_s);
    EXPECT_EQ(w.pbPlan->height(), 0); // no arrivals at A
    w.cbTyp->setCurrentIndex(1);
    w.cbTypChange();
    EXPECT_EQ(w.lAnAb->text(), u"Abfahrt"_s);
    EXPECT_EQ(f.Dm->tTabPlan.RecordCount(), 2);
    // Two departures, 08:00 and 09:00: h = 1 → (0 + 2)·19 + 2·36 + 60.
    EXPECT_EQ(w.pbPlan->height(), 170);
    // The window must be shown before grabbing. Row 22 lies inside the hour bands that start at y
    // 20, so both columns' bands add silver pixels across the width.
    w.show();
    const QImage shot = w.pbPlan->grab().toImage();
    int silver = 0;
    for (int x = 0; x < shot.width(); ++x)
        silver += shot.pixel(x, 22) == qRgb(0xC0, 0xC0, 0xC0) ? 1 : 0;
    EXPECT_GT(silver, 200); // the hour bands of both columns
    w.cbsort->setCurrentIndex(2);
    w.cbsortChange();
    EXPECT_EQ(w.lWahlBhf->text(), u"C"_s);
    EXPECT_EQ(f.Dm->tTabPlan.RecordCount(), 0);
}

// Train i departs A at hour 6 + i/6 and minute (i % 6)·10 on track 1 or 2. For example, i = 13
// departs at 08:10 on track 2. That gives six departures in each of five hours.
TEST(StationTimetableWindow, ThePosterScrolledToEqualsTheWholeDrawing) {
    StoreFixture f;
    // Thirty departures at A over five hours: a poster taller than the window.
    PlanRec plan = LinePlan(2, 2);
    for (int i = 0; i < 30; ++i)
        AddTrain(plan, u"RB %1"_s.arg(i + 1),
                 {{Dep, 1, 1 + i % 2, 6 + i / 6, (i % 6) * 10},
                  {Arr, 2, 1, 6 + i / 6, (i % 6) * 10 + 7}});
    TFTabAnAb w(*f.Dm, plan);
    w.cbTyp->setCurrentIndex(1);
    w.cbTypChange();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QWidget* view = w.sbPlan->viewport();
    // The extra 200 pixels make sure the poster has room to scroll well past the top.
    ASSERT_GT(w.pbPlan->height(), view->height() + 200);
    // The whole poster drawn at once.
    QImage whole(w.pbPlan->size(), QImage::Format_RGB32);
    {
        QPainter painter(&whole);
        // Painting the whole rect at once into an image gives the reference that each scrolled
        // view must match.
        w.pbPlanPaint(painter, whole.rect());
    }
    // Scrolled in odd steps, as the bar moves it: what the window shows then
    // is the part of the whole drawing under the view.
    QScrollBar* bar = w.sbPlan->verticalScrollBar();
    for (int to : {37, 211, 90, bar->maximum()}) {
        SCOPED_TRACE(to);
        bar->setValue(to);
        QCoreApplication::processEvents();
        // The viewport's origin is mapped into window coordinates, so the screen grab covers
        // exactly the viewport. Both images are converted to RGB32 so that == compares pixels, not
        // formats.
        const QPoint at = view->mapTo(&w, QPoint(0, 0));
        const QImage shown =
            w.screen()
                ->grabWindow(w.winId(), at.x(), at.y(), view->width(), view->height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        const QImage expected =
            whole.copy(0, to, view->width(), view->height()).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), expected.size());
        EXPECT_TRUE(shown == expected);
    }
}

// Points the global dm at this fixture's data module for the test's lifetime. It is cleared again
// on destruction so that it does not refer to a destroyed module.
struct ProgramTables : StoreFixture {
    ProgramTables() { dm = Dm.get(); }
    ~ProgramTables() { dm = nullptr; }
};

TEST(PlanScanCommand, NoFindingsSaysSoAndHidesTheList) {
    ProgramTables tables;
    ScriptedRunner runner;
    TFMain w;
    w.Plan = LinePlan(2, 1);
    AddTrain(w.Plan, u"Z"_s, {{Dep, 1, 1, 8, 0}, {Arr, 2, 1, 8, 10}});
    // PlanOpen, the enabled commands and the enabled page control together give the state the scan
    // button expects.
    PlanOpen = true;
    w.EnablePlanCommands(true);
    w.PageControl1->setEnabled(true); // as after "Neu" or "Öffnen"
    w.FPlanError->show();
    w.PlanScannenBtn->click();
    ASSERT_EQ(runner.Shown.size(), 1u);
    EXPECT_EQ(runner.Shown[0].Title, u"Fahrplan scannen"_s);
    EXPECT_EQ(runner.Shown[0].Text, u"Keine Fehler festgestellt !"_s);
    EXPECT_FALSE(w.FPlanError->isVisible());
}

// A leaves track 1 at 08:00 and arrives at 08:30; B leaves track 2 at 08:05 and arrives at 08:20.
// B is therefore ahead of A at the arrival, which gives one overtaking finding stamped 08:30.
TEST(PlanScanCommand, FindingsShowTheListUntilTheNextPlan) {
    ProgramTables tables;
    ScriptedRunner runner;
    TFMain w;
    w.Plan = LinePlan(2, 2);
    AddTrain(w.Plan, u"A"_s, {{Dep, 1, 1, 8, 0}, {Arr, 2, 1, 8, 30}});
    AddTrain(w.Plan, u"B"_s, {{Dep, 1, 2, 8, 5}, {Arr, 2, 2, 8, 20}});
    PlanOpen = true;
    w.bbPlanScannen->setEnabled(true);
    w.bbPlanScannen->trigger();
    EXPECT_TRUE(runner.Shown.empty());
    TFPlanError& list = *w.FPlanError;
    ASSERT_TRUE(list.isVisible());
    EXPECT_FALSE(list.isModal());
    EXPECT_TRUE(list.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(list.windowTitle(), u"Fehlerliste"_s);
    EXPECT_EQ(Headers(list.DBGrid1),
              (QStringList{u"Fehlertyp"_s, u"Zugname"_s, u"Uhrzeit"_s, u"Bahnhof"_s, u"Gleis"_s,
                           u"Bahnhof"_s, u"Zugname"_s}));
    ASSERT_EQ(list.DBGrid1->rowCount(), 1);
    EXPECT_EQ(list.DBGrid1->item(0, 0)->text(), u"Überholung"_s);
    EXPECT_EQ(list.DBGrid1->item(0, 2)->text(), u"08:30:00"_s);
    // The list is gone with the plan it describes.
    w.ClearPlanView();
    EXPECT_FALSE(list.isVisible());
    // OK hides it as well.
    w.Plan = LinePlan(2, 2);
    AddTrain(w.Plan, u"A"_s, {{Dep, 1, 1, 8, 0}, {Arr, 2, 1, 8, 30}});
    AddTrain(w.Plan, u"B"_s, {{Dep, 1, 2, 8, 5}, {Arr, 2, 2, 8, 20}});
    PlanOpen = true;
    w.PlanScannenBtnClick();
    ASSERT_TRUE(list.isVisible());
    list.OKBtnClick();
    EXPECT_FALSE(list.isVisible());
}

// A arrives at station 2 on track 1 at 08:00, the same minute C departs there on track 1. The
// first scan therefore finds something and shows the list.
TEST(PlanScanCommand, AStoreErrorIsShownAndLeavesNoHalfList) {
    ProgramTables tables;
    ScriptedRunner runner;
    TFMain w;
    w.Plan = LinePlan(3, 1);
    AddTrain(w.Plan, u"A"_s, {{Dep, 1, 1, 7, 30}, {Arr, 2, 1, 8, 0}});
    AddTrain(w.Plan, u"C"_s, {{Dep, 2, 1, 8, 0}, {Arr, 3, 1, 8, 30}});
    PlanOpen = true;
    w.PlanScannenBtnClick();
    ASSERT_TRUE(w.FPlanError->isVisible());
    // With the third write failing, the second scan breaks off after its first finding. The error
    // is shown, the list stays hidden, and TmpCheck.DAT is left with no rows rather than a partial
    // list.
    tables.Dm->DBAll.FailNthWrite(3); // the emptying, the first finding, then the second
    w.PlanScannenBtnClick();
    tables.Dm->DBAll.FailNthWrite(0);
    ASSERT_EQ(runner.Shown.size(), 1u);
    EXPECT_EQ(runner.Shown[0].Title, u"Fehler"_s);
    EXPECT_FALSE(w.FPlanError->isVisible());
    EXPECT_EQ(tables.Rows(u"TmpCheck.DAT"_s), 0);
    // A view whose refill fails says so and opens nothing.
    tables.Dm->DBAll.FailNthWrite(2);
    w.TabelleBtnClick();
    tables.Dm->DBAll.FailNthWrite(0);
    ASSERT_EQ(runner.Shown.size(), 2u);
    EXPECT_EQ(runner.Shown[1].Title, u"Fehler"_s);
    EXPECT_EQ(tables.Rows(u"Tabsort.DAT"_s), 0);
}

TEST(ViewCommands, ButtonsAndMenuOpenTheirWindows) {
    ProgramTables tables;
    ScriptedRunner runner;
    TFMain w;
    w.Plan = BusyPlan();
    PlanOpen = true;
    w.EnablePlanCommands(true);
    w.PageControl1->setEnabled(true);
    QStringList opened;
    // Six queued answers, one per command below. Each answer records the title of the dialog it
    // answers and accepts it.
    for (int i = 0; i < 6; ++i)
        runner.Queue([&opened](QDialog& d) {
            opened << d.windowTitle();
            return int(QDialog::Accepted);
        });
    w.TabelleBtn->click();
    w.FahrdienstBtn->click();
    w.FahrplanBtn->click();
    w.bbZug->trigger();
    w.bbMann->trigger();
    w.bbBhf->trigger();
    EXPECT_EQ(opened, (QStringList{u"Zuglauf"_s, u"Fahrdienstleiter"_s, u"Fahrplan"_s, u"Zuglauf"_s,
                                   u"Fahrdienstleiter"_s, u"Fahrplan"_s}));
    // Every answer was used, so each of the six clicks or triggers opened exactly one dialog.
    EXPECT_TRUE(runner.AllAnswersUsed());
}

} // namespace
