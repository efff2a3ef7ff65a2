#include "PaintBoxInput.h"
#include "PlanSupport.h"
#include "ScriptedRunner.h"
#include "app/MainWindow.h"
#include "app/PlanImage.h"
#include "diagram/ColorTable.h"
#include "diagram/DiagramRenderer.h"
#include "model/TimeOfDay.h"
#include "platform/Canvas.h"

#include <QCursor>
#include <QDialog>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The main window on a drawn plan of three stations with one train.
struct EditingWindow : testing::Test {
    void SetUp() override {
        w.Plan = PlanWithStations({2, 1, 2}, 6, 8, 1);
        AddRun(w.Plan, clRed, 1, 1, 6, 10, 2, 1, 6, 40, RichtungRight);
        PlanOpen = true;
        w.DocState = DocNew;
        // as a made or opened plan leaves the window
        w.EnablePlanCommands(true);
        w.PageControl1->setEnabled(true);
        w.show();
        w.ResizePlan();
        Shown();
    }
    QImage Shown() { return w.PlanImage->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QImage FullRender() {
        PlanRec plan = w.Plan;
        DiagramView view = w.View;
        view.TrainMarked = w.TrainMarked;
        view.SelTrain = w.SelTrain;
        QImage img(plan.PlanRect.Width(), plan.PlanRect.Height(), QImage::Format_RGB32);
        Canvas c(img);
        PaintPlan(plan, view, c);
        return img;
    }
    QPoint Marker(int train, int point) {
        const TRect r = w.Plan.Trains[train].Points[point].MarkerRect;
        return {r.Left + 3, r.Top + 3};
    }
    QPoint TrackPoint(int b, int g, int minutes) {
        return {w.Plan.Stations[b].Tracks[g].X, w.View.TimeTop + minutes * w.Plan.Zoom};
    }
    void Release(Qt::MouseButton button, QPoint p) {
        QTest::mouseMove(w.PlanImage, p);
        QTest::mouseRelease(w.PlanImage, button, {}, p);
    }

    ScriptedRunner runner;
    TFMain w;
};

} // namespace

TEST_F(EditingWindow, PressesInModesZeroAndThreeChangeNothing) {
    for (std::uint8_t mode : {EditNone, EditStations}) {
        w.SetEditMode(mode);
        const QImage before = Shown();
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton})
            QTest::mousePress(w.PlanImage, b, {}, Marker(1, 2));
        EXPECT_EQ(w.SelTrain, 0) << int(mode);
        EXPECT_FALSE(w.TrainMarked) << int(mode);
        EXPECT_TRUE(Shown() == before) << int(mode);
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton})
            QTest::mouseRelease(w.PlanImage, b, {}, Marker(1, 2));
    }
}

TEST_F(EditingWindow, RightPressSelectsAndItsReleaseUnmarksInModeTwo) {
    w.SetEditMode(EditTrains);
    const QImage before = Shown();
    QTest::mousePress(w.PlanImage, Qt::RightButton, {}, Marker(1, 2));
    EXPECT_EQ(w.SelTrain, 1);
    EXPECT_EQ(w.SelPoint, 2);
    EXPECT_TRUE(w.TrainMarked);
    EXPECT_TRUE(Shown() == FullRender());
    EXPECT_FALSE(Shown() == before);
    QTest::mouseRelease(w.PlanImage, Qt::RightButton, {}, Marker(1, 2));
    EXPECT_FALSE(w.TrainMarked);
    EXPECT_EQ(w.SelTrain, 1);
    EXPECT_TRUE(Shown() == before);
}

TEST_F(EditingWindow, LeftReleasesInModeOneLayAndDrawTheTrain) {
    w.NewTrainBtnClick();
    ASSERT_EQ(w.EditMode, EditInsertTrain);
    EXPECT_FALSE(w.NewTrainBtn->isEnabled());
    Release(Qt::LeftButton, TrackPoint(2, 1, 50));
    ASSERT_EQ(w.Plan.Trains[2].PointCount, 1) << w.InsertError.toStdString();
    EXPECT_EQ(w.TimeLabel->text(), QStringLiteral("  06:50:00 Uhr"));
    EXPECT_EQ(w.BhfLabel->text(), QStringLiteral("  Bahnhof: Station 2"));
    const QPoint dep = Marker(2, 1);
    EXPECT_EQ(FromQRgb(Shown().pixel(dep)), clBlue);
    Release(Qt::LeftButton, TrackPoint(3, 2, 70));
    ASSERT_EQ(w.Plan.Trains[2].PointCount, 2);
    // the run drawn at once looks as the full drawing draws it
    // The run drawn at once looks as the full drawing draws it, but for
    // its name box, which insertion only outlines: the grid shows through.
    {
        const QImage shown = Shown();
        const QImage full = FullRender();
        ASSERT_EQ(shown.size(), full.size());
        const TRect box = w.Plan.Trains[2].Points[2].LabelRect;
        int grid = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const TColor a = FromQRgb(shown.pixel(x, y));
                const TColor b = FromQRgb(full.pixel(x, y));
                if (a == b)
                    continue;
                const bool inside = box.Left < x && x < box.Right && box.Top < y && y < box.Bottom;
                ASSERT_TRUE(inside && b == w.Plan.BackColor) << x << "," << y;
                ++grid;
            }
        EXPECT_GT(grid, 0);
    }
    // the header strip answers while inserting, and the insertion goes on
    const TRect h = w.Plan.Stations[1].HeaderRect;
    Release(Qt::LeftButton, {h.Left + 2, h.Top + 2});
    ASSERT_EQ(runner.Shown.size(), 1u);
    EXPECT_EQ(runner.Shown[0].Text, QStringLiteral("Zug einfügen ist noch nicht beendet"));
    EXPECT_EQ(w.EditMode, EditInsertTrain);
    EXPECT_FALSE(w.Plan.Stations[1].Marked);
    // a trailing departure is dropped by the right release
    Release(Qt::LeftButton, TrackPoint(3, 2, 75));
    Release(Qt::RightButton, TrackPoint(3, 2, 80));
    EXPECT_EQ(w.EditMode, EditTrains);
    EXPECT_TRUE(w.NewTrainBtn->isEnabled());
    EXPECT_EQ(w.Plan.Trains[2].PointCount, 2);
    EXPECT_EQ(w.SelTrain, 2);
    EXPECT_TRUE(w.TrainMarked);
    EXPECT_TRUE(w.Modified);
    // what the paint box shows is the plan drawn anew with the train marked
    EXPECT_TRUE(Shown() == FullRender());
}

TEST_F(EditingWindow, AHeaderClickMarksTheStationRed) {
    const TRect h = w.Plan.Stations[2].HeaderRect;
    Release(Qt::LeftButton, {h.Left + 1, h.Top + 1});
    EXPECT_TRUE(w.Plan.Stations[2].Marked);
    EXPECT_EQ(w.EditMode, EditStations);
    EXPECT_EQ(FromQRgb(Shown().pixel(h.Left + 1, h.Top + 1)), clRed);
    Release(Qt::LeftButton, {h.Left + 1, h.Top + 1});
    EXPECT_FALSE(w.Plan.Stations[2].Marked);
    EXPECT_EQ(w.EditMode, EditTrains);
    EXPECT_EQ(FromQRgb(Shown().pixel(h.Left + 1, h.Top + 1)), clBlue);
}

namespace {

// A plan larger than the scroll box both ways: six stations, 6 to 12 o'clock.
struct ScrollingWindow : EditingWindow {
    void SetUp() override {
        EditingWindow::SetUp();
        w.Plan = PlanWithStations({2, 1, 2, 2, 2, 2}, 6, 12, 1);
        w.ResizePlan();
        Shown();
    }
    QPoint Wheel(QPoint at, int notches) { return TurnWheel(w, at, notches); }
    // A click where the pointer stands, without a move before it.
    void ClickHere(QPoint p) {
        QTest::mousePress(w.PlanImage, Qt::LeftButton, {}, p);
        QTest::mouseRelease(w.PlanImage, Qt::LeftButton, {}, p);
    }
};

} // namespace

// The wheel turns between the last move and the click: the point is laid
// where the click is, at the minute under it.
TEST_F(ScrollingWindow, AClickAfterTheWheelLaysThePointWhereItIsDrawn) {
    w.NewTrainBtnClick();
    const QPoint at = TrackPoint(2, 1, 60);
    QTest::mouseMove(w.PlanImage, at);
    ASSERT_EQ(w.TimeLabel->text(), QStringLiteral("  07:00:00 Uhr"));
    const QPoint now = Wheel(at, 3);
    ASSERT_GT(now.y(), at.y()) << "the paint box must scroll";
    ASSERT_EQ(now.x(), at.x());
    ClickHere(now);
    ASSERT_EQ(w.Plan.Trains[1].PointCount, 1) << w.InsertError.toStdString();
    const PlanCnt& p = w.Plan.Trains[1].Points[1];
    const int minute = 6 * 60 + (now.y() - w.View.TimeTop) / w.Plan.Zoom;
    EXPECT_EQ(TimeToText(p.Time), TimeToText(EncodeTime(minute / 60, minute % 60)));
    EXPECT_EQ(p.MarkerRect.Top, now.y() - 3);
    EXPECT_EQ(w.TimeLabel->text(),
              QStringLiteral("  ") + TimeToText(p.Time) + QStringLiteral(" Uhr"));
}

// The scroll bar moves the diagram sideways under a still pointer, here while
// the button is down: the track is no longer under the pointer where the
// button comes up, and the click says so.
TEST_F(ScrollingWindow, AClickAfterTheScrollBarChecksWhatIsUnderThePointerNow) {
    w.NewTrainBtnClick();
    Release(Qt::LeftButton, TrackPoint(1, 1, 10));
    ASSERT_EQ(w.Plan.Trains[1].PointCount, 1);
    // Station 2 has one track; 12 pixels right of it lies its column.
    const QPoint at = TrackPoint(2, 1, 30);
    QTest::mouseMove(w.PlanImage, at);
    ASSERT_EQ(w.GlsLabel->text(), QStringLiteral("  Gleis: 1"));
    QScrollBar* bar = w.PlanBox->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 12) << "the paint box must scroll sideways";
    const QPoint global = w.PlanImage->mapToGlobal(at);
    QTest::mousePress(w.PlanImage, Qt::LeftButton, {}, at);
    bar->setValue(bar->value() + 12);
    const QPoint now = w.PlanImage->mapFromGlobal(global);
    ASSERT_EQ(now, at + QPoint(12, 0));
    QTest::mouseRelease(w.PlanImage, Qt::LeftButton, {}, now);
    ASSERT_FALSE(runner.Shown.empty());
    EXPECT_EQ(runner.Shown.back().Text, QStringLiteral("Kein Gleis ausgewählt !"));
    EXPECT_EQ(w.Plan.Trains[1].PointCount, 1);
    EXPECT_EQ(w.GlsLabel->text(), QStringLiteral("  Gleis"));
    EXPECT_EQ(w.EditMode, EditInsertTrain);
}

// "Neuer Zug" and at once a right click in a plan of 49 trains: the slot is
// free again, and the next new train is the 50th.
TEST_F(EditingWindow, AnAbandonedNewTrainFreesItsSlot) {
    while (w.Plan.TrainCount < MaxTrains - 1)
        AddRun(w.Plan, clRed, 1, 1, 6, w.Plan.TrainCount, 2, 1, 7, 0, RichtungRight);
    w.ResizePlan();
    w.NewTrainBtnClick();
    Release(Qt::RightButton, TrackPoint(2, 1, 50));
    EXPECT_EQ(w.Plan.TrainCount, MaxTrains - 1);
    EXPECT_EQ(w.EditMode, EditTrains);
    EXPECT_FALSE(w.TrainMarked);
    w.NewTrainBtnClick();
    EXPECT_TRUE(runner.Shown.empty()) << runner.Shown.front().Text.toStdString();
    EXPECT_EQ(w.Plan.TrainCount, MaxTrains);
    EXPECT_EQ(w.EditMode, EditInsertTrain);
}

// The pointer moved on while a refusal was on the screen: when the message
// closes, the status panels tell where it stands now.
TEST_F(EditingWindow, AfterAMessageThePointerIsReadWhereItStands) {
    w.NewTrainBtnClick();
    const QPoint elsewhere = TrackPoint(3, 2, 75);
    runner.Queue([&](QDialog& d) {
        // While the box is up, the pointer is moved to where the box would
        // have covered the canvas; no move reaches the paint box.
        w.PlanImage->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        QCursor::setPos(w.PlanImage->mapToGlobal(elsewhere));
        QCoreApplication::processEvents();
        w.PlanImage->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        d.accept();
        return int(QDialog::Accepted);
    });
    // Right of the single track of station 2: refused.
    Release(Qt::LeftButton, TrackPoint(2, 1, 20) + QPoint(12, 0));
    ASSERT_EQ(runner.Shown.size(), 1u);
    EXPECT_EQ(runner.Shown[0].Text, QStringLiteral("Kein Gleis ausgewählt !"));
    EXPECT_EQ(w.TimeLabel->text(), QStringLiteral("  07:15:00 Uhr"));
    EXPECT_EQ(w.BhfLabel->text(), QStringLiteral("  Bahnhof: Station 3"));
    EXPECT_EQ(w.GlsLabel->text(), QStringLiteral("  Gleis: 2"));
}
