#include "PlacementFolder.h"
#include "ScriptedRunner.h"
#include "StoreFixture.h"
#include "app/DataModule.h"
#include "app/MainWindow.h"
#include "app/PlanImage.h"
#include "diagram/DiagramRenderer.h"
#include "editing/TFFahrzeiten.h"
#include "editing/TFZugTakt.h"
#include "model/TimeOfDay.h"
#include "platform/Canvas.h"
#include "store/PlanStore.h"
#include "store/TableSchema.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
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

// "Takt", stored: Adorf (2 tracks), Bestadt (3), Cehausen (2) from 6 to 10
// o'clock; RB 3101 leaves Adorf track 1 at 06:10, stops at Bestadt track 2
// from 06:30 to 06:35 and ends at Cehausen track 1 at 06:50.
std::unique_ptr<PlanRec> TaktPlan() {
    auto plan = std::make_unique<PlanRec>(PlanWithStations({2, 3, 2}, 6, 10, 1));
    plan->PlanName = u"Takt"_s;
    const char16_t* names[] = {u"Adorf", u"Bestadt", u"Cehausen"};
    for (int i = 1; i <= 3; ++i)
        plan->Stations[i].Name = QString::fromUtf16(names[i - 1]);
    AddStopTrain(*plan, 6 * 60 + 10, u"RB 3101"_s);
    return plan;
}

// The stored plan opened through "Öffnen" in a window on the screen.
struct TaktWindow {
    explicit TaktWindow(ProgramTables& tables) : Tables(tables) {
        StoreNew(*tables.Dm, *TaktPlan());
        w.show();
        runner.Queue([](QDialog&) { return int(QDialog::Accepted); });
        w.Open1->trigger();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        w.PageControl1->setCurrentWidget(w.tsZuege);
        Shown();
    }
    QImage Shown() { return w.PlanImage->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QImage FullRender() {
        auto plan = std::make_unique<PlanRec>(w.Plan);
        QImage img(plan->PlanRect.Width(), plan->PlanRect.Height(), QImage::Format_RGB32);
        Canvas c(img);
        PaintPlan(*plan, w.CurrentView(), c);
        return img;
    }
    // A click on the name box of the train's first run marks it.
    void MarkTrain() {
        const TRect r = w.Plan.Trains[1].Points[2].LabelRect;
        const QPoint at(r.Left + 10, r.Top + 3);
        QTest::mouseMove(w.PlanImage, at);
        QTest::mousePress(w.PlanImage, Qt::LeftButton, {}, at);
        QTest::mouseRelease(w.PlanImage, Qt::LeftButton, {}, at);
        ASSERT_TRUE(w.TrainMarked);
    }
    // Train, stop and times of every stored point, in stored order:
    // "RB 3101 06:10:00 06:30:00 06:35:00 06:50:00" per train.
    QStringList StoredTrains() {
        Database& db = Tables.Dm->DBAll;
        Statement st = db.Prepare(
            u"SELECT z.BEZ, c.UHRZEIT FROM %1 z JOIN %2 c ON c.ZCNT = z.LFD ORDER BY z.LFD, c.LFD"_s
                .arg(db.QualifiedName(ZugPlanFile), db.QualifiedName(ZCntPlanFile)));
        QStringList trains;
        QString name;
        while (st.Step()) {
            if (st.Text(0) != name) {
                name = st.Text(0);
                trains << name;
            }
            trains.last() += u' ' + st.Text(1);
        }
        return trains;
    }
    // The press that marks a train marks the plan modified as well; stored,
    // the plan is unmodified with the train still marked.
    void MarkTrainAndSave() {
        MarkTrain();
        w.Save1->trigger();
        ASSERT_FALSE(w.Modified);
        ASSERT_TRUE(w.TrainMarked);
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::ControlModifier) {
        // A dialog just closed: the window takes the keys once it is active
        // again.
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([this] { return w.isActiveWindow(); }));
        QTest::keyClick(&w, key, mods);
    }

    ProgramTables& Tables;
    ScriptedRunner runner;
    TFMain w;
};

template <typename D> D* Showing(QDialog& d) {
    auto* dialog = qobject_cast<D*>(&d);
    EXPECT_NE(dialog, nullptr) << "got " << d.metaObject()->className();
    if (dialog) {
        d.show();
        d.activateWindow();
        // the offscreen platform activates a dialog over its window a
        // little later than it reports
        EXPECT_TRUE(QTest::qWaitFor([&d] { return d.isActiveWindow(); }));
    }
    return dialog;
}

// Types into a field as the user does: everything in it replaced.
void TypeInto(QWidget* field, const QString& text) {
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

} // namespace

// Both buttons sit on the tab "Züge" beside the other train commands and
// act on the marked train only.
TEST(TrainTablesWindow, ButtonsFollowTheMarkedTrain) {
    ProgramTables tables;
    TaktWindow o(tables);
    const struct {
        QToolButton* Button;
        const char16_t* Caption;
        const char16_t* Hint;
    } buttons[] = {
        {o.w.ZugTaktBtn, u"Zug wiederholen...", u"Markierten Zug im Takt wiederholen"},
        {o.w.FahrzeitenBtn, u"Fahrzeiten...", u"Fahrzeiten des markierten Zuges bearbeiten"},
    };
    for (const auto& b : buttons) {
        EXPECT_EQ(b.Button->parentWidget(), o.w.tsZuege);
        EXPECT_EQ(b.Button->text(), QString::fromUtf16(b.Caption));
        EXPECT_EQ(b.Button->statusTip(), QString::fromUtf16(b.Hint));
        EXPECT_EQ(b.Button->toolTip(), QString::fromUtf16(b.Hint));
        EXPECT_EQ(b.Button->accessibleDescription(), QString::fromUtf16(b.Hint));
        EXPECT_FALSE(b.Button->isEnabled()) << "nothing marked after opening";
    }
    o.MarkTrain();
    EXPECT_TRUE(o.w.ZugTaktBtn->isEnabled());
    EXPECT_TRUE(o.w.FahrzeitenBtn->isEnabled());
    // the right button's release unmarks it
    const QPoint at(o.w.Plan.Trains[1].Points[2].LabelRect.Left + 10,
                    o.w.Plan.Trains[1].Points[2].LabelRect.Top + 3);
    QTest::mouseClick(o.w.PlanImage, Qt::RightButton, {}, at);
    EXPECT_FALSE(o.w.TrainMarked);
    EXPECT_FALSE(o.w.ZugTaktBtn->isEnabled());
    EXPECT_FALSE(o.w.FahrzeitenBtn->isEnabled());
    // a command reaching it all the same says why it does nothing
    o.w.ZugTaktBtnClick();
    ASSERT_EQ(o.runner.Shown.size(), 2u);
    EXPECT_EQ(o.runner.Shown[1].Text, u"Kein Zug markiert"_s);
    o.MarkTrain();
    o.w.ZugDelBtn->click();
    EXPECT_FALSE(o.w.ZugTaktBtn->isEnabled()) << "the deleted train was marked";
    o.Key(Qt::Key_Z);
    EXPECT_EQ(o.w.Plan.TrainCount, 1);
    EXPECT_FALSE(o.w.FahrzeitenBtn->isEnabled());
}

// RB 3101 five times every 30 minutes: drawn at once, stored with the
// shifted minutes and names, taken back with Ctrl+Z.
TEST(TrainTablesWindow, RepeatFiveTimesSavedAndUndone) {
    PlacementFolder placement;
    ProgramTables tables;
    TaktWindow o(tables);
    o.MarkTrain();
    o.runner.Queue([](QDialog& d) {
        TFZugTakt* t = Showing<TFZugTakt>(d);
        if (!t)
            return int(QDialog::Rejected);
        EXPECT_EQ(t->windowTitle(), u"Zug wiederholen"_s);
        EXPECT_EQ(t->ZugLabel->text(), u"Zug: RB 3101"_s);
        EXPECT_EQ(t->SchrittEdit->value(), 2);
        EXPECT_EQ(t->focusWidget(), t->TaktEdit);
        TypeInto(t->TaktEdit, u"30"_s);
        QTest::keyClick(t->TaktEdit, Qt::Key_Tab);
        EXPECT_EQ(t->focusWidget(), t->AnzahlEdit);
        QTest::keyClicks(t->AnzahlEdit, u"5"_s);
        t->move(40, 50);
        QTest::keyClick(t->AnzahlEdit, Qt::Key_Return);
        return t->result();
    });
    o.w.ZugTaktBtn->click();
    ASSERT_TRUE(o.runner.AllAnswersUsed());
    ASSERT_EQ(o.w.Plan.TrainCount, 6);
    EXPECT_TRUE(o.w.Modified);
    EXPECT_TRUE(o.w.TrainMarked) << "the train repeated stays marked";
    EXPECT_EQ(o.w.Undo1->text(), u"Rückgängig: Zug wiederholen"_s);
    EXPECT_EQ(o.w.History.UndoCount(), 1);
    EXPECT_TRUE(o.Shown() == o.FullRender()) << "the copies are drawn at once";
    QSettings ini(placement.Ini(), QSettings::IniFormat);
    EXPECT_EQ(ini.value(u"FZugTakt/Left"_s).toInt(), 40);

    o.w.Save1->trigger();
    EXPECT_FALSE(o.w.Modified);
    EXPECT_EQ(o.StoredTrains(), (QStringList{u"RB 3101 06:10:00 06:30:00 06:35:00 06:50:00"_s,
                                             u"RB 3103 06:40:00 07:00:00 07:05:00 07:20:00"_s,
                                             u"RB 3105 07:10:00 07:30:00 07:35:00 07:50:00"_s,
                                             u"RB 3107 07:40:00 08:00:00 08:05:00 08:20:00"_s,
                                             u"RB 3109 08:10:00 08:30:00 08:35:00 08:50:00"_s,
                                             u"RB 3111 08:40:00 09:00:00 09:05:00 09:20:00"_s}));
    // the stored copies pass the checks every opening runs
    EXPECT_EQ(StoredPlanNamed(tables.Dir.Path(), u"Takt"_s)->TrainCount, 6);

    o.Key(Qt::Key_Z);
    EXPECT_EQ(o.w.Plan.TrainCount, 1);
    EXPECT_TRUE(o.w.Modified) << "the stored plan has the copies";
    EXPECT_TRUE(o.Shown() == o.FullRender());
    o.w.Save1->trigger();
    EXPECT_EQ(o.StoredTrains(), QStringList{u"RB 3101 06:10:00 06:30:00 06:35:00 06:50:00"_s});
}

// The dialog takes each bound of its fields and refuses the value beyond
// it: typed past the top it does not take the last digit, below the bottom
// OK says why and the dialog stays open. Refusals of the plan (the time
// axis, the train slots) keep it open as well; "Abbrechen" adds nothing.
TEST(TrainTablesWindow, RepeatDialogBounds) {
    ProgramTables tables;
    TaktWindow o(tables);
    o.MarkTrainAndSave();
    o.runner.Queue([&o](QDialog& d) {
        TFZugTakt* t = Showing<TFZugTakt>(d);
        if (!t)
            return int(QDialog::Rejected);
        const struct {
            QSpinBox* Field;
            const char16_t* Typed;
            int Read; // what the dialog gives, -1: refused
        } cases[] = {
            {t->TaktEdit, u"1", 1},          {t->TaktEdit, u"1439", 1439},
            {t->TaktEdit, u"1440", 144},     {t->TaktEdit, u"0", -1},
            {t->AnzahlEdit, u"49", 49},      {t->AnzahlEdit, u"50", 5},
            {t->AnzahlEdit, u"0", -1},       {t->SchrittEdit, u"0", 0},
            {t->SchrittEdit, u"9999", 9999}, {t->SchrittEdit, u"10000", 1000},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(QString::fromUtf16(c.Typed).toStdString());
            TypeInto(c.Field, QString::fromUtf16(c.Typed));
            const RepeatInput in = t->Input();
            const int read = c.Field == t->TaktEdit     ? in.Takt
                             : c.Field == t->AnzahlEdit ? in.Anzahl
                                                        : in.Nummernschritt;
            if (c.Read >= 0) {
                EXPECT_EQ(read, c.Read);
                continue;
            }
            const std::size_t shown = o.runner.Shown.size();
            t->OKBtn->click();
            EXPECT_TRUE(t->isVisible());
            EXPECT_EQ(o.runner.Shown.size(), shown + 1);
            EXPECT_EQ(o.runner.Shown.back().Title, u"Fehler"_s);
            EXPECT_TRUE(o.runner.Shown.back().Text.contains(u"muss zwischen"_s));
            EXPECT_EQ(t->focusWidget(), c.Field);
            TypeInto(c.Field, u"1"_s);
        }
        // 06:50 + 4 × 47 = 09:58 fits, a fifth copy does not
        TypeInto(t->TaktEdit, u"47"_s);
        TypeInto(t->AnzahlEdit, u"5"_s);
        t->OKBtn->click();
        EXPECT_TRUE(t->isVisible());
        EXPECT_EQ(o.runner.Shown.back().Text, u"Nur 4 Wiederholungen passen in die Zeitachse."_s);
        TypeInto(t->AnzahlEdit, u"4"_s);
        t->CancelBtn->click();
        return t->result();
    });
    o.w.ZugTaktBtn->click();
    EXPECT_EQ(o.w.Plan.TrainCount, 1);
    EXPECT_FALSE(o.w.Modified);
    EXPECT_FALSE(o.w.History.CanUndo());
}

// One arrival typed in "Fahrzeiten", with the keyboard only: stored as
// typed and taken back with Ctrl+Z.
TEST(TrainTablesWindow, ArrivalTypedStoredAndUndone) {
    PlacementFolder placement;
    ProgramTables tables;
    TaktWindow o(tables);
    o.MarkTrain();
    o.runner.Queue([&o](QDialog& d) {
        TFFahrzeiten* f = Showing<TFFahrzeiten>(d);
        if (!f)
            return int(QDialog::Rejected);
        EXPECT_EQ(f->windowTitle(), u"Fahrzeiten"_s);
        EXPECT_EQ(f->GleisBoxes.size(), 3u);
        EXPECT_EQ(f->ArrivalEdits[0], nullptr) << "the first departure has no arrival";
        EXPECT_EQ(f->DepartureEdits[2], nullptr) << "the last arrival has no departure";
        EXPECT_EQ(f->ArrivalEdits[1]->text(), u"06:30"_s);
        EXPECT_EQ(f->DepartureEdits[1]->text(), u"06:35"_s);
        EXPECT_EQ(f->GleisBoxes[1]->currentText(), u"2"_s);
        // Tab goes through the cells row by row, starting at the first track
        const QList<QWidget*> order{f->GleisBoxes[0],   f->DepartureEdits[0], f->GleisBoxes[1],
                                    f->ArrivalEdits[1], f->DepartureEdits[1], f->GleisBoxes[2],
                                    f->ArrivalEdits[2]};
        EXPECT_EQ(f->focusWidget(), order[0]);
        for (int i = 1; i < order.size(); ++i) {
            QTest::keyClick(f->focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(f->focusWidget(), order[i]) << i;
        }
        // a time out of order is refused naming its row; the cursor goes back
        QTest::keyClicks(f->ArrivalEdits[2], u"06:34"_s);

        QTest::keyClick(f->ArrivalEdits[2], Qt::Key_Return);
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(o.runner.Shown.back().Text,
                  u"Zeile 3 (Cehausen): Ankunft 06:34 liegt vor der Abfahrt 06:35 in Zeile 2."_s);
        EXPECT_EQ(f->focusWidget(), f->ArrivalEdits[2]);
        QTest::keyClicks(f->ArrivalEdits[2], u"6:57"_s);
        // the stop at Bestadt goes to track 3, arrival and departure alike
        f->GleisBoxes[1]->setFocus();
        QTest::keyClick(f->GleisBoxes[1], Qt::Key_3);
        f->move(70, 80);
        QTest::keyClick(f->GleisBoxes[1], Qt::Key_Return);
        return f->result();
    });
    o.w.FahrzeitenBtn->click();
    ASSERT_TRUE(o.runner.AllAnswersUsed());
    QSettings ini(placement.Ini(), QSettings::IniFormat);
    EXPECT_EQ(ini.value(u"FFahrzeiten/Top"_s).toInt(), 80);
    const PlanZug& z = o.w.Plan.Trains[1];
    EXPECT_EQ(TimeToText(z.Points[4].Time), u"06:57:00"_s);
    EXPECT_EQ(z.Points[2].GlsIdx, 3);
    EXPECT_EQ(z.Points[3].GlsIdx, 3);
    EXPECT_TRUE(o.w.Modified);
    EXPECT_EQ(o.w.Undo1->text(), u"Rückgängig: Fahrzeiten ändern"_s);
    EXPECT_TRUE(o.Shown() == o.FullRender());

    o.w.Save1->trigger();
    EXPECT_EQ(o.StoredTrains(), QStringList{u"RB 3101 06:10:00 06:30:00 06:35:00 06:57:00"_s});
    EXPECT_EQ(StoredPlanNamed(tables.Dir.Path(), u"Takt"_s)->Trains[1].Points[2].GlsIdx, 3);
    o.Key(Qt::Key_Z);
    EXPECT_EQ(TimeToText(o.w.Plan.Trains[1].Points[4].Time), u"06:50:00"_s);
    EXPECT_EQ(o.w.Plan.Trains[1].Points[2].GlsIdx, 2);
    EXPECT_EQ(o.w.Plan.Trains[1].Points[3].GlsIdx, 2);
    EXPECT_TRUE(o.Shown() == o.FullRender());
}

// OK on the table as it came changes nothing: no step, Modified as it was;
// "Abbrechen" drops what was typed.
TEST(TrainTablesWindow, UnchangedOkAndCancelChangeNothing) {
    ProgramTables tables;
    TaktWindow o(tables);
    o.MarkTrainAndSave();
    auto before = std::make_unique<PlanRec>(o.w.Plan);
    o.runner.Queue([](QDialog& d) {
        TFFahrzeiten* f = Showing<TFFahrzeiten>(d);
        if (f)
            f->OKBtn->click();
        return d.result();
    });
    o.runner.Queue([](QDialog& d) {
        TFFahrzeiten* f = Showing<TFFahrzeiten>(d);
        if (!f)
            return int(QDialog::Rejected);
        TypeInto(f->DepartureEdits[0], u"06:00"_s);
        f->GleisBoxes[0]->setCurrentIndex(1);
        QTest::keyClick(f->DepartureEdits[0], Qt::Key_Escape);
        return f->result();
    });
    o.w.FahrzeitenBtn->click();
    o.w.FahrzeitenBtn->click();
    EXPECT_TRUE(o.runner.AllAnswersUsed());
    EXPECT_FALSE(o.w.Modified);
    EXPECT_FALSE(o.w.History.CanUndo());
    EXPECT_FALSE(o.w.Undo1->isEnabled());
    ExpectSamePlan(o.w.Plan, *before);
}
