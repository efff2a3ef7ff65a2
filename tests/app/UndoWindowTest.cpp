#include "../store/StationRows.h"
#include "PlanFixtures.h"
#include "ScriptedRunner.h"
#include "StoreFixture.h"
#include "app/DataModule.h"
#include "app/MainWindow.h"
#include "app/PlanImage.h"
#include "diagram/DiagramRenderer.h"
#include "editing/TFBhfPlus.h"
#include "model/TimeOfDay.h"
#include "platform/Canvas.h"
#include "store/PlanStore.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

struct ProgramTables : StoreFixture {
    ProgramTables() { dm = Dm.get(); }
    ~ProgramTables() { dm = nullptr; }
};

// "Linie", stored: Adorf (2 tracks), Bestadt (3) and Cehausen (2) from 6 to
// 8 o'clock; RB 1 runs from Adorf 06:10 to Bestadt 06:40.
std::unique_ptr<PlanRec> Linie() {
    auto plan = std::make_unique<PlanRec>(PlanWithStations({2, 3, 2}, 6, 8, 1));
    plan->PlanName = u"Linie"_s;
    const char16_t* names[] = {u"Adorf", u"Bestadt", u"Cehausen"};
    for (int i = 1; i <= 3; ++i) {
        plan->Stations[i].InUse = true;
        plan->Stations[i].Name = QString::fromUtf16(names[i - 1]);
    }
    const int t = AddRun(*plan, 0x0000FF, 1, 1, 6, 10, 2, 2, 6, 40, RichtungRight);
    plan->Trains[t].Number = t;
    plan->Trains[t].Name = u"RB 1"_s;
    return plan;
}

// A window on the screen with the stored plan opened through "Öffnen".
struct OpenWindow {
    explicit OpenWindow(ProgramTables& tables) {
        StoreNew(*tables.Dm, *Linie());
        w.show();
        runner.Queue([](QDialog&) { return int(QDialog::Accepted); });
        w.Open1->trigger();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        Shown();
    }
    QImage Shown() { return w.PlanImage->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QImage FullRender() {
        auto plan = std::make_unique<PlanRec>(w.Plan);
        DiagramView view = w.CurrentView();
        QImage img(plan->PlanRect.Width(), plan->PlanRect.Height(), QImage::Format_RGB32);
        Canvas c(img);
        PaintPlan(*plan, view, c);
        return img;
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::ControlModifier) {
        QTest::keyClick(&w, key, mods);
    }
    QPoint Label(int train, int point) const {
        const TRect r = w.Plan.Trains[train].Points[point].LabelRect;
        return {r.Left + 10, r.Top + 3};
    }
    QPoint Track(int b, int g, int hour, int minute) const {
        const int minutes = (hour - w.Plan.StartHour) * 60 + minute;
        return {w.Plan.Stations[b].Tracks[g].X, w.View.TimeTop + minutes * w.Plan.Zoom};
    }
    void Press(QPoint at) {
        QTest::mouseMove(w.PlanImage, at);
        QTest::mousePress(w.PlanImage, Qt::LeftButton, {}, at);
    }
    void MoveTo(QPoint at) { QTest::mouseMove(w.PlanImage, at); }
    void Release(QPoint at) { QTest::mouseRelease(w.PlanImage, Qt::LeftButton, {}, at); }
    void Click(QPoint at, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mouseMove(w.PlanImage, at);
        QTest::mousePress(w.PlanImage, b, {}, at);
        QTest::mouseRelease(w.PlanImage, b, {}, at);
        Shown();
    }
    // The whole train dragged down by `rows` pixel rows, one row a move.
    void DragTrainDown(int rows) {
        w.rgZugMoveTypItem[1]->setChecked(true);
        const QPoint from = Label(1, 2);
        Press(from);
        for (int r = 1; r <= rows; ++r)
            MoveTo(from + QPoint(0, r));
        Release(from + QPoint(0, rows));
        Shown();
    }

    ScriptedRunner runner;
    TFMain w;
};

} // namespace

// The two items stand at the top of "Bearbeiten", plain and disabled while
// there is nothing to take back or repeat.
TEST(UndoWindow, MenuItemsNameTheirStep) {
    ProgramTables tables;
    OpenWindow o(tables);
    const QList<QAction*> items = o.w.dxBarSubItem2->actions();
    ASSERT_GE(items.size(), 4);
    EXPECT_EQ(items[0], o.w.Undo1);
    EXPECT_EQ(items[1], o.w.Redo1);
    EXPECT_EQ(items[3], o.w.BhfDBBtn);
    EXPECT_EQ(o.w.Undo1->shortcut(), QKeySequence(u"Ctrl+Z"_s));
    EXPECT_EQ(o.w.Redo1->shortcuts(),
              (QList<QKeySequence>{QKeySequence(u"Ctrl+Y"_s), QKeySequence(u"Ctrl+Shift+Z"_s)}));
    EXPECT_EQ(o.w.Undo1->text(), u"Rückgängig"_s);
    EXPECT_FALSE(o.w.Undo1->isEnabled());
    EXPECT_EQ(o.w.Redo1->text(), u"Wiederholen"_s);
    EXPECT_FALSE(o.w.Redo1->isEnabled());

    o.DragTrainDown(5);
    EXPECT_EQ(o.w.Undo1->text(), u"Rückgängig: Zug verschieben"_s);
    EXPECT_TRUE(o.w.Undo1->isEnabled());
    o.Key(Qt::Key_Z);
    EXPECT_EQ(o.w.Undo1->text(), u"Rückgängig"_s);
    EXPECT_FALSE(o.w.Undo1->isEnabled());
    EXPECT_EQ(o.w.Redo1->text(), u"Wiederholen: Zug verschieben"_s);
    o.Key(Qt::Key_Y);
    EXPECT_EQ(RoundedMinute(o.w.Plan.Trains[1].Points[1].Time), 6 * 60 + 15);
    o.Key(Qt::Key_Z);
    o.Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(RoundedMinute(o.w.Plan.Trains[1].Points[1].Time), 6 * 60 + 15);
    EXPECT_EQ(o.w.Undo1->text(), u"Rückgängig: Zug verschieben"_s);
}

// A whole-train drag taken back with Ctrl+Z: the canvas shows the plan as a
// full drawing shows it, the plan is the stored one again, and "Speichern"
// writes the rows it had before the drag.
TEST(UndoWindow, TrainDragUndoneThenSaved) {
    ProgramTables tables;
    OpenWindow o(tables);
    auto before = std::make_unique<PlanRec>(o.w.Plan);
    const int pointRows = tables.Rows(u"ZCntPlan.DAT"_s);
    o.DragTrainDown(5);
    ASSERT_EQ(RoundedMinute(o.w.Plan.Trains[1].Points[2].Time), 6 * 60 + 45);
    EXPECT_TRUE(o.w.Modified);

    o.Key(Qt::Key_Z);
    ExpectSamePlan(o.w.Plan, *before);
    EXPECT_FALSE(o.w.Modified) << "back at the stored plan";
    EXPECT_EQ(o.w.ModusLabel->text(), u"Zug editieren"_s);
    EXPECT_TRUE(o.Shown() == o.FullRender());

    o.w.Save1->trigger();
    auto stored = std::make_unique<PlanRec>();
    ASSERT_TRUE(LoadPlan(*tables.Dm, *stored).Ok);
    ExpectSamePlan(*stored, *before);
    EXPECT_EQ(tables.Rows(u"ZCntPlan.DAT"_s), pointRows);
    EXPECT_EQ(tables.Rows(u"SavePlan.DAT"_s), 1);
}

// Undo and Redo wait while the mouse drags a train or a dialog is open.
TEST(UndoWindow, NothingHappensDuringADragOrUnderADialog) {
    ProgramTables tables;
    OpenWindow o(tables);
    o.DragTrainDown(3);
    const QPoint from = o.Label(1, 2);
    o.Press(from);
    o.MoveTo(from + QPoint(0, 4));
    o.Key(Qt::Key_Z);
    o.w.Undo1->trigger();
    EXPECT_EQ(RoundedMinute(o.w.Plan.Trains[1].Points[1].Time), 6 * 60 + 17);
    o.Release(from + QPoint(0, 4));
    // the drag is one step of its own
    EXPECT_EQ(o.w.History.UndoCount(), 2);

    QDialog modal(&o.w);
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    o.w.Undo1->trigger();
    o.w.Redo1->trigger();
    EXPECT_EQ(RoundedMinute(o.w.Plan.Trains[1].Points[1].Time), 6 * 60 + 17);
    modal.hide();
    o.w.Undo1->trigger();
    EXPECT_EQ(RoundedMinute(o.w.Plan.Trains[1].Points[1].Time), 6 * 60 + 13);
}

// The settings controls and the edits show what Undo put back, and showing
// it is no step of its own; typing in an edit is one step per session.
TEST(UndoWindow, ControlsFollowTheRestoredPlan) {
    ProgramTables tables;
    OpenWindow o(tables);
    const int height = o.w.PlanImage->height();
    o.w.PPMinBox->setCurrentIndex(2);
    ASSERT_EQ(o.w.Plan.Zoom, 3);
    o.w.EditBez->setFocus();
    QTest::keyClicks(o.w.EditBez, u" Nord"_s);
    o.w.EditBem->setFocus();
    QTest::keyClicks(o.w.EditBem, u"Sa"_s);
    o.w.EditBez->setFocus();
    QTest::keyClick(o.w.EditBez, Qt::Key_Backspace);
    o.w.UhrBegBox->setFocus();
    ASSERT_EQ(o.w.Plan.PlanName, u"Linie Nor"_s);
    EXPECT_EQ(o.w.History.UndoCount(), 4);
    EXPECT_EQ(o.w.Undo1->text(), u"Rückgängig: Bezeichnung ändern"_s);

    o.w.Undo1->trigger();
    EXPECT_EQ(o.w.EditBez->text(), u"Linie Nord"_s);
    EXPECT_EQ(o.w.TitelPanel->text(), u"  Fahrplan: Linie Nord"_s);
    o.w.Undo1->trigger();
    EXPECT_EQ(o.w.EditBem->text(), QString());
    o.w.Undo1->trigger();
    EXPECT_EQ(o.w.EditBez->text(), u"Linie"_s);
    o.w.Undo1->trigger();
    EXPECT_EQ(o.w.Plan.Zoom, 1);
    EXPECT_EQ(o.w.PPMinBox->currentIndex(), 0);
    EXPECT_EQ(o.w.PlanImage->height(), height);
    EXPECT_FALSE(o.w.Modified);
    EXPECT_EQ(o.w.History.UndoCount(), 0);
    EXPECT_EQ(o.w.History.RedoCount(), 4);
    EXPECT_TRUE(o.Shown() == o.FullRender());
    // nothing to ask on closing: the plan is the stored one
    EXPECT_TRUE(o.w.close());
    EXPECT_TRUE(o.runner.Shown.size() == 1) << "only the chooser";
}

// Points of a train being drawn are taken back one by one while the drawing
// goes on; the first one ends it.
TEST(UndoWindow, PointsOfATrainBeingDrawn) {
    ProgramTables tables;
    OpenWindow o(tables);
    o.w.NewTrainBtn->click();
    o.Click(o.Track(2, 1, 7, 0));
    o.Click(o.Track(3, 2, 7, 20));
    ASSERT_EQ(o.w.Plan.Trains[2].PointCount, 2);
    o.Key(Qt::Key_Z);
    EXPECT_EQ(o.w.Plan.Trains[2].PointCount, 1);
    EXPECT_EQ(o.w.ModusLabel->text(), u"Zug hinzufügen"_s);
    EXPECT_FALSE(o.w.NewTrainBtn->isEnabled());
    o.Click(o.Track(3, 1, 7, 25));
    EXPECT_EQ(o.w.Plan.Trains[2].Points[2].GlsIdx, 1);
    o.Key(Qt::Key_Z);
    o.Key(Qt::Key_Z);
    EXPECT_EQ(o.w.Plan.TrainCount, 1);
    EXPECT_EQ(o.w.ModusLabel->text(), u"Zug editieren"_s);
    EXPECT_TRUE(o.w.NewTrainBtn->isEnabled());
    EXPECT_FALSE(o.w.Modified);
    EXPECT_TRUE(o.Shown() == o.FullRender());
}

// A station inserted is stored at once; its Undo puts back the plan in memory
// only and marks it modified. A plan opened, made or deleted starts a new
// history.
TEST(UndoWindow, StationUndoWritesNothingAndPlanCommandsEmptyTheHistory) {
    ProgramTables tables;
    AddStation(*tables.Dm, u"Dewald"_s, u"DW"_s, 2);
    OpenWindow o(tables);
    const int width = o.w.PlanImage->width();
    o.runner.Queue([](QDialog& d) {
        auto* p = qobject_cast<TFBhfPlus*>(&d);
        if (!p)
            return int(QDialog::Rejected);
        p->OKBtn->click();
        return p->result();
    });
    o.w.sbBhfPlus->click();
    ASSERT_EQ(o.w.Plan.StationCount, 4);
    EXPECT_FALSE(o.w.Modified);
    EXPECT_EQ(o.w.Undo1->text(), u"Rückgängig: Bahnhof einfügen"_s);
    const int stationRows = tables.Rows(u"BhfPlan.DAT"_s);
    o.Key(Qt::Key_Z);
    EXPECT_EQ(o.w.Plan.StationCount, 3);
    EXPECT_TRUE(o.w.Modified);
    EXPECT_EQ(o.w.PlanImage->width(), width);
    EXPECT_EQ(tables.Rows(u"BhfPlan.DAT"_s), stationRows);
    EXPECT_TRUE(o.Shown() == o.FullRender());
    o.Key(Qt::Key_Y);
    EXPECT_FALSE(o.w.Modified);
    o.Key(Qt::Key_Z);

    // "Öffnen" (answering no to storing), then "Löschen" of the open plan
    o.DragTrainDown(2);
    o.runner.QueueNo();
    o.runner.Queue([](QDialog&) { return int(QDialog::Accepted); });
    o.w.Open1->trigger();
    EXPECT_FALSE(o.w.History.CanUndo());
    EXPECT_FALSE(o.w.History.CanRedo());
    EXPECT_FALSE(o.w.Undo1->isEnabled());
    o.DragTrainDown(2);
    o.runner.Queue([](QDialog&) { return int(QDialog::Accepted); });
    o.runner.QueueYes();
    o.w.Delete1->trigger();
    ASSERT_FALSE(PlanOpen);
    EXPECT_FALSE(o.w.History.CanUndo());
    EXPECT_FALSE(o.w.Undo1->isEnabled());
    EXPECT_EQ(o.w.Undo1->text(), u"Rückgängig"_s);
}
