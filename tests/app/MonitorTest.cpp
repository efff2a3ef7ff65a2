// Windows on a desktop of three monitors: the primary in the middle, one
// left of it (negative x) and a larger one right of it. This program runs on
// the offscreen platform configured with those screens.
#include "PlacementFolder.h"
#include "ScriptedRunner.h"
#include "StoreFixture.h"

#include "app/DataModule.h"
#include "app/MainWindow.h"
#include "platform/Messages.h"
#include "platform/ScreenFit.h"

#include <QAction>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

using namespace Qt::StringLiterals;

namespace {

// Set before the program's main starts the application, which would
// otherwise take the single offscreen screen.
const bool OnThreeMonitors = [] {
    setenv("QT_QPA_PLATFORM", "offscreen:configfile=" ZENTORIA_MONITORS, 1);
    return true;
}();

const QRect Primary(0, 0, 1280, 1024);
const QRect Left(-1024, 0, 1024, 768);
const QRect Right(1280, 0, 1920, 1080);

struct ProgramTables : StoreFixture {
    ProgramTables() { dm = Dm.get(); }
    ~ProgramTables() { dm = nullptr; }
};

void StorePlace(const PlacementFolder& folder, const QString& section, QPoint p) {
    QSettings ini(folder.Ini(), QSettings::IniFormat);
    ini.setValue(section + u"/Left"_s, p.x());
    ini.setValue(section + u"/Top"_s, p.y());
}

// Every dialog the program shows, by class, where it was when shown; each is
// cancelled.
struct Places {
    explicit Places(ScriptedRunner& runner) : Runner(runner) {}
    void Expect(int count) {
        for (int i = 0; i < count; ++i)
            Runner.Queue([this](QDialog& d) {
                At[QString::fromLatin1(d.metaObject()->className())] = d.pos();
                d.reject();
                return int(QDialog::Rejected);
            });
    }
    ScriptedRunner& Runner;
    std::map<QString, QPoint> At;
};

} // namespace

TEST(Monitors, TheDesktopHasThreeMonitors) {
    ASSERT_TRUE(OnThreeMonitors);
    EXPECT_EQ(QGuiApplication::primaryScreen()->geometry(), Primary);
    EXPECT_EQ(MonitorRects(), (QList<QRect>{Primary, Left, Right}));
}

// Windows stored on the monitors beside the primary open there: the main
// window, the station database, the plan chooser and the three table views
// all pass through the same fitting.
TEST(Monitors, WindowsOpenOnTheMonitorTheyWereLeftOn) {
    PlacementFolder folder;
    ProgramTables tables;
    auto plan = MakePlan(2, 2, 1, 2);
    plan->PlanName = u"Linie"_s;
    StoreNew(*tables.Dm, *plan);
    const std::map<QString, QPoint> stored{
        {u"FMain"_s, {1400, 50}},      {u"FBhfDB"_s, {-900, 100}}, {u"FNewPlan"_s, {2600, 600}},
        {u"FTabPlan"_s, {-1000, 300}}, {u"Form1"_s, {1300, 640}},  {u"FTabAnAb"_s, {2500, 20}},
    };
    for (const auto& [section, p] : stored)
        StorePlace(folder, section, p);

    ScriptedRunner runner;
    TFMain w;
    EXPECT_EQ(w.pos(), stored.at(u"FMain"_s));
    Places places(runner);
    places.Expect(2);
    w.BhfDBBtn->trigger();
    w.Open1->trigger();
    // The chooser was cancelled; now open the plan for the views.
    runner.Queue([](QDialog& d) {
        d.accept();
        return int(QDialog::Accepted);
    });
    w.Open1->trigger();
    ASSERT_TRUE(PlanOpen);
    places.Expect(3);
    w.TabelleBtnClick();
    w.FahrdienstBtnClick();
    w.FahrplanBtnClick();
    EXPECT_TRUE(runner.AllAnswersUsed());
    EXPECT_EQ(places.At[u"TFBhfDB"_s], stored.at(u"FBhfDB"_s));
    EXPECT_EQ(places.At[u"TFNewPlan"_s], stored.at(u"FNewPlan"_s));
    EXPECT_EQ(places.At[u"TFTabPlan"_s], stored.at(u"FTabPlan"_s));
    EXPECT_EQ(places.At[u"TFFahrdienst"_s], stored.at(u"Form1"_s));
    EXPECT_EQ(places.At[u"TFTabAnAb"_s], stored.at(u"FTabAnAb"_s));
}

// The main window left on the monitor left of the primary, at a negative x.
TEST(Monitors, TheMainWindowStaysOnTheLeftMonitor) {
    PlacementFolder folder;
    StorePlace(folder, u"FMain"_s, {-950, 100});
    TFMain w;
    EXPECT_EQ(w.pos(), QPoint(-950, 100));
}

// A window that sticks out of the monitor it is on is brought back onto that
// monitor (centred, as the program asks), not onto the primary; one beside
// every monitor goes onto the nearest.
TEST(Monitors, AWindowStickingOutIsFittedToItsOwnMonitor) {
    QWidget w;
    w.resize(400, 300);
    struct Case {
        const char* Name;
        QPoint At;
        bool Centre;
        QPoint Placed;
    } const cases[] = {
        {"fits on the right monitor", {2000, 500}, true, {2000, 500}},
        {"below the right monitor", {2000, 900}, false, {2000, 780}},
        {"below the right monitor, centred", {2000, 900}, true, {1280 + 960 - 200, 540 - 150}},
        {"mostly on the right monitor, across the primary's edge",
         {1100, 100},
         true,
         {1280 + 960 - 200, 540 - 150}},
        {"mostly on the primary", {1000, 100}, false, {880, 100}},
        {"left of the left monitor", {-1300, 100}, false, {-400, 100}},
        {"below the left monitor", {-600, 600}, true, {-1024 + 512 - 200, 384 - 150}},
        {"beyond the right monitor", {3500, 100}, false, {2800, 100}},
    };
    for (const Case& c : cases) {
        w.move(c.At);
        FitFormToScreen(w, c.Centre);
        EXPECT_EQ(w.pos(), c.Placed) << c.Name;
    }
}
