#include "MovingFixture.h"
#include "PaintBoxInput.h"
#include "PlanFixtures.h"

#include "app/MainWindow.h"
#include "app/PlanImage.h"
#include "diagram/DiagramRenderer.h"
#include "editing/TrainMove.h"
#include "model/TimeOfDay.h"
#include "platform/Canvas.h"

#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr int H6 = 6 * 60;

// A→B 06:10–06:40 (B track 2 at x 288), stop to 06:45, B→C until 07:20;
// 6 to 8 o'clock at zoom 1, so minute m after six is row 120 + m. A taller
// axis (end hour, zoom) makes the paint box scroll.
struct Window {
    explicit Window(int endHour = 8, int zoom = 1) {
        PlanRec plan = PlanWithStations({2, 3, 2}, 6, endHour, zoom);
        AddTrain(plan, {{1, 1, H6 + 10}, {2, 2, H6 + 40}, {2, 2, H6 + 45}, {3, 1, H6 + 80}});
        w.Plan = plan;
        PlanOpen = true;
        w.show();
        w.ResizePlan();
        w.SetEditMode(EditTrains);
        w.Modified = false;
        Shown();
    }
    ~Window() { PlanOpen = false; }

    QImage Shown() { return w.PlanImage->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QImage FullRender() {
        PlanRec plan = w.Plan;
        DiagramView view = w.CurrentView();
        QImage img(plan.PlanRect.Width(), plan.PlanRect.Height(), QImage::Format_RGB32);
        Canvas c(img);
        PaintPlan(plan, view, c);
        return img;
    }
    // Press at from, pointer moves along path, release at its end.
    void Drag(QPoint from, std::initializer_list<QPoint> path) {
        QTest::mouseMove(w.PlanImage, from);
        QTest::mousePress(w.PlanImage, Qt::LeftButton, {}, from);
        QPoint last = from;
        for (QPoint p : path) {
            QTest::mouseMove(w.PlanImage, p);
            last = p;
        }
        DuringDrag = Shown();
        QTest::mouseRelease(w.PlanImage, Qt::LeftButton, {}, last);
    }
    int Minute(int point) const { return RoundedMinute(w.Plan.Trains[1].Points[point].Time); }
    QPoint Wheel(QPoint at, int notches) { return TurnWheel(w, at, notches); }

    TFMain w;
    QImage DuringDrag;
};

QPoint Inside(const TRect& r) {
    return {r.Left + 10, r.Top + 3};
}

} // namespace

TEST(MovingWindow, PointDragMovesTheArrivalAndItsStop) {
    Window t;
    t.Drag({288, 160}, {{296, 161}, {305, 163}});
    EXPECT_EQ(t.w.Plan.Trains[1].Points[2].GlsIdx, 3);
    EXPECT_EQ(t.Minute(2), H6 + 43);
    EXPECT_EQ(t.w.Plan.Trains[1].Points[3].GlsIdx, 3);
    EXPECT_EQ(t.Minute(3), H6 + 45);
    EXPECT_EQ(t.w.Plan.Trains[1].Points[2].BhfIdx, 2);
    EXPECT_TRUE(t.w.Modified);
    EXPECT_FALSE(t.w.PointDragActive);
    const QImage full = t.FullRender();
    // The drag showed a preview, not the plan drawn anew; the release did.
    EXPECT_FALSE(t.DuringDrag == full);
    EXPECT_TRUE(t.Shown() == full);
}

TEST(MovingWindow, RunMoveKeepsItsRunningTime) {
    Window t;
    const TRect label = t.w.Plan.Trains[1].Points[4].LabelRect;
    const QPoint from = Inside(label);
    t.Drag(from, {from + QPoint(0, 4), from + QPoint(2, 10)});
    EXPECT_EQ(t.Minute(3), H6 + 55);
    EXPECT_EQ(t.Minute(4), H6 + 90);
    EXPECT_EQ(t.Minute(1), H6 + 10);
    EXPECT_EQ(t.Minute(2), H6 + 40);
    EXPECT_TRUE(t.w.Modified);
    EXPECT_FALSE(t.w.MoveArmed);
    const QImage full = t.FullRender();
    EXPECT_FALSE(t.DuringDrag == full);
    EXPECT_TRUE(t.Shown() == full);
}

TEST(MovingWindow, TrainMoveShiftsEveryPoint) {
    Window t;
    t.w.rgZugMoveTypItem[1]->setChecked(true);
    ASSERT_EQ(t.w.MoveKind, MoveTrainKind);
    const QPoint from = Inside(t.w.Plan.Trains[1].Points[2].LabelRect);
    t.Drag(from, {from - QPoint(0, 3), from - QPoint(0, 5)});
    EXPECT_EQ(t.Minute(1), H6 + 5);
    EXPECT_EQ(t.Minute(2), H6 + 35);
    EXPECT_EQ(t.Minute(3), H6 + 40);
    EXPECT_EQ(t.Minute(4), H6 + 75);
    EXPECT_TRUE(t.w.Modified);
    const QImage full = t.FullRender();
    EXPECT_FALSE(t.DuringDrag == full);
    EXPECT_TRUE(t.Shown() == full);
}

// The wheel turned between the last move and the press: the move is measured
// from where the press found the pointer, not from where it last moved.
TEST(MovingWindow, APressAfterAScrollStartsWhereThePointerIsNow) {
    enum Gesture { Point, Run, WholeTrain };
    struct Case {
        const char* Name;
        Gesture What;
    } const cases[] = {{"point", Point}, {"run", Run}, {"whole train", WholeTrain}};
    for (const Case& c : cases) {
        // 6 to 12 o'clock at zoom 3: minute m after six is row 120 + 3m.
        Window t(12, 3);
        t.w.rgZugMoveTypItem[c.What == WholeTrain ? 1 : 0]->setChecked(true);
        const PlanCnt& arrival = t.w.Plan.Trains[1].Points[2];
        const QPoint over = c.What == Point
                                ? QPoint(arrival.MarkerRect.Left + 3, arrival.MarkerRect.Top + 3)
                                : Inside(arrival.LabelRect);
        // How far one notch scrolls.
        QScrollBar* bar = t.w.PlanBox->verticalScrollBar();
        const int notch = t.Wheel(over, 1).y() - over.y();
        ASSERT_GT(notch, 0) << "the paint box must scroll";
        bar->setValue(0);
        // The pointer stops one notch above the name box; the wheel brings
        // the box under it, and the button goes down without a move.
        QTest::mouseMove(t.w.PlanImage, over - QPoint(0, notch));
        ASSERT_EQ(t.Wheel(over - QPoint(0, notch), 1), over) << c.Name;
        QTest::mousePress(t.w.PlanImage, Qt::LeftButton, {}, over);
        // Nine rows down: three minutes.
        QTest::mouseMove(t.w.PlanImage, over + QPoint(0, 9));
        QTest::mouseRelease(t.w.PlanImage, Qt::LeftButton, {}, over + QPoint(0, 9));
        EXPECT_EQ(t.Minute(1), c.What == Point ? H6 + 10 : H6 + 13) << c.Name;
        EXPECT_EQ(t.Minute(2), H6 + 43) << c.Name;
        EXPECT_EQ(t.Minute(3), c.What == WholeTrain ? H6 + 48 : H6 + 45) << c.Name;
        EXPECT_TRUE(t.Shown() == t.FullRender()) << c.Name;
    }
}

// Every end of a gesture takes its preview away at once: the release of the
// button that began it, whichever button that is, and a second button coming
// down during the drag. The presses come without a move before them.
TEST(MovingWindow, EveryEndOfADragShowsThePlanAsItIsNow) {
    enum Gesture { PointDrag, RunMove, TrainMove };
    struct Case {
        const char* Name;
        Gesture What;
        Qt::MouseButton Button;
        Qt::MouseButton Second; // Qt::NoButton: the drag ends with its own release
    } const cases[] = {
        {"point drag, right button", PointDrag, Qt::RightButton, Qt::NoButton},
        {"run move, middle button", RunMove, Qt::MiddleButton, Qt::NoButton},
        {"train move, right button", TrainMove, Qt::RightButton, Qt::NoButton},
        {"point drag, right pressed during it", PointDrag, Qt::LeftButton, Qt::RightButton},
        {"run move, right pressed during it", RunMove, Qt::LeftButton, Qt::RightButton},
        {"train move, middle pressed during it", TrainMove, Qt::LeftButton, Qt::MiddleButton},
    };
    for (const Case& c : cases) {
        Window t;
        t.w.rgZugMoveTypItem[c.What == TrainMove ? 1 : 0]->setChecked(true);
        QPoint from;
        std::vector<QPoint> path;
        if (c.What == PointDrag) {
            from = {288, 160};
            path = {{296, 161}, {305, 163}};
        } else if (c.What == RunMove) {
            from = Inside(t.w.Plan.Trains[1].Points[4].LabelRect);
            path = {from + QPoint(0, 4), from + QPoint(2, 10)};
        } else {
            from = Inside(t.w.Plan.Trains[1].Points[2].LabelRect);
            path = {from - QPoint(0, 3), from - QPoint(0, 5)};
        }
        QTest::mousePress(t.w.PlanImage, c.Button, {}, from);
        for (QPoint p : path)
            QTest::mouseMove(t.w.PlanImage, p);
        ASSERT_FALSE(t.Shown() == t.FullRender()) << c.Name << ": a preview while dragging";
        const QPoint last = path.back();
        QPoint end = last;
        if (c.Second != Qt::NoButton) {
            QTest::mousePress(t.w.PlanImage, c.Second, {}, last);
            EXPECT_FALSE(t.w.PointDragActive || t.w.MoveArmed) << c.Name;
            EXPECT_TRUE(t.Shown() == t.FullRender()) << c.Name << ": at the second press";
            // The drag is over: moving on changes nothing.
            const PlanRec before = t.w.Plan;
            QTest::mouseMove(t.w.PlanImage, last + QPoint(0, 12));
            for (int k = 1; k <= 4; ++k)
                EXPECT_EQ(t.w.Plan.Trains[1].Points[k].Time, before.Trains[1].Points[k].Time);
            end = last + QPoint(0, 12);
            QTest::mouseRelease(t.w.PlanImage, c.Second, {}, end);
        }
        QTest::mouseRelease(t.w.PlanImage, c.Button, {}, end);
        EXPECT_FALSE(t.w.PointDragActive || t.w.MoveArmed) << c.Name;
        EXPECT_TRUE(t.Shown() == t.FullRender()) << c.Name << ": after the releases";
        if (c.What == PointDrag) {
            EXPECT_EQ(t.w.Plan.Trains[1].Points[2].GlsIdx, 3) << c.Name;
            EXPECT_EQ(t.Minute(2), H6 + 43) << c.Name;
        } else if (c.What == RunMove) {
            EXPECT_EQ(t.Minute(3), H6 + 55) << c.Name;
            EXPECT_EQ(t.Minute(4), H6 + 90) << c.Name;
        } else {
            EXPECT_EQ(t.Minute(1), H6 + 5) << c.Name;
            EXPECT_EQ(t.Minute(4), H6 + 75) << c.Name;
        }
        EXPECT_TRUE(t.w.Modified) << c.Name;
    }
}
