/*
 * End-to-end tests of plan editing in the main window, run against a store fixture whose data
 * module is installed as the global dm for each test. A scripted runner answers every dialog the
 * window shows, and Mouse clicks at points computed from the plan's track x positions, header and
 * marker rectangles and the view's time scale. One test draws two trains, renames one, recolours
 * the other, adds and removes a station, saves and reopens the plan in a fresh window to compare
 * every point; the others cover the rename dialog, saving during an insertion, and commands
 * refused or cancelled while a train is drawn.
 */
#include "../store/StationRows.h"
#include "ScriptedRunner.h"
#include "StoreFixture.h"
#include "app/DataModule.h"
#include "app/MainWindow.h"
#include "app/PlanImage.h"
#include "diagram/ColorTable.h"
#include "editing/TFBhfPlus.h"
#include "editing/TFZugName.h"
#include "model/TimeOfDay.h"
#include "store/DataGrid.h"
#include "store/PlanStore.h"
#include "store/TFNewPlan.h"
#include "store/TFPrjAssi.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Sets the global dm to the fixture's data module for the fixture's lifetime and clears it on
// destruction, so program code works on the test tables and later tests do not reach a destroyed
// module.
struct ProgramTables : StoreFixture {
    ProgramTables() { dm = Dm.get(); }
    ~ProgramTables() { dm = nullptr; }
};

// A dialog of another type is recorded as a non-fatal failure naming the class that came, and null
// is returned so the answer can reject.
template <typename D> D* As(QDialog& d) {
    auto* dialog = qobject_cast<D*>(&d);
    EXPECT_NE(dialog, nullptr) << "got " << d.metaObject()->className();
    return dialog;
}

// Every database station in database order, 6 to 9 o'clock.
int ComposeLinie(QDialog& d) {
    TFPrjAssi* a = As<TFPrjAssi>(d);
    if (!a)
        return QDialog::Rejected;
    // Clicks BtnBTA, steps twice with Next, names the net "Linie" with hours 6 to 9 and steps once
    // more; the assistant's resulting result is returned to Exec.
    a->BtnBTA->click();
    a->BtnNext->click();
    a->BtnNext->click();
    a->EditSNetzName->setText(u"Linie"_s);
    a->ZeitBeg->setText(u"6"_s);
    a->ZeitEnd->setText(u"9"_s);
    a->BtnNext->click();
    return a->result();
}

// The user's hand on the paint box of a window.
struct Mouse {
    TFMain& W;
    QPoint Track(int b, int g, int hour, int minute) const {
        // Minutes since the plan's start hour times Zoom pixels per minute, below TimeTop; e.g.
        // with start hour 6 and Zoom 2, 7:20 gives 80 minutes, 160 pixels below TimeTop.
        const int minutes = (hour - W.Plan.StartHour) * 60 + minute;
        return {W.Plan.Stations[b].Tracks[g].X, W.View.TimeTop + minutes * W.Plan.Zoom};
    }
    QPoint Header(int b) const {
        const TRect r = W.Plan.Stations[b].HeaderRect;
        // Two pixels inside the header's top-left corner, so the point lies within the rectangle
        // rather than on its edge.
        return {r.Left + 2, r.Top + 2};
    }
    QPoint Marker(int train, int point) const {
        const TRect r = W.Plan.Trains[train].Points[point].MarkerRect;
        // A point's marker rectangle starts 3 pixels above and left of the point, so adding 3 aims
        // at the point itself.
        return {r.Left + 3, r.Top + 3};
    }
    // What the user sees is painted before the next click; the paint stores
    // the rectangles the clicks are aimed at.
    void Settle() const { W.PlanImage->grab(); }
    void Click(QPoint p, Qt::MouseButton b = Qt::LeftButton) const {
        // Move, press and release at one spot, so the window sees the pointer where the click
        // happens.
        QTest::mouseMove(W.PlanImage, p);
        QTest::mousePress(W.PlanImage, b, {}, p);
        QTest::mouseRelease(W.PlanImage, b, {}, p);
    }
};

// No command of the run was refused.
void ExpectNoMessage(const ScriptedRunner& runner) {
    // Only TFMsgOK windows count as refusals; dialogs answered from the queue are of other classes
    // and pass.
    for (const ShownDialog& s : runner.Shown)
        if (s.Kind == u"TFMsgOK"_s)
            ADD_FAILURE() << s.Title.toStdString() << ": " << s.Text.toStdString();
}

struct Laid {
    // Station and track indexes start at 1, and Hour is the clock hour, converted by Mouse::Track.
    int Station, Track, Hour, Minute;
};

// "Linie" made with "Neu" from Adorf (2 tracks), Bestadt (1) and Cehausen (3),
// in a window on the screen.
void NewLinie(Tdm& dm, ScriptedRunner& runner, TFMain& w) {
    // ComposeLinie takes every database station in database order, so Adorf becomes station 1,
    // Bestadt 2 and Cehausen 3.
    AddStation(dm, u"Adorf"_s, u"AD"_s, 2);
    AddStation(dm, u"Bestadt"_s, u"BS"_s, 1);
    AddStation(dm, u"Cehausen"_s, u"CH"_s, 3);
    w.show();
    runner.Queue(ComposeLinie);
    // New1 shows the assistant through the runner, which answers with the queued ComposeLinie.
    w.New1->trigger();
}

} // namespace

TEST(EditingEndToEnd, DrawRenameRecolourAddRemoveSaveReopen) {
    ProgramTables tables;
    ScriptedRunner runner;
    TFMain w;
    NewLinie(*tables.Dm, runner, w);
    ASSERT_TRUE(PlanOpen);
    ASSERT_EQ(w.Plan.StationCount, 3);
    const Mouse m{w};
    // Paints once so the rectangles and positions the clicks aim at exist.
    m.Settle();

    // The stop at station 2 gets an arrival at 6:30 and a departure at 6:35; the second train runs
    // from station 3 back to station 2, the run whose last point is checked for RichtungLeft after
    // reopening.
    const std::vector<Laid> first{{1, 1, 6, 10}, {2, 1, 6, 30}, {2, 1, 6, 35}, {3, 2, 6, 50}};
    const std::vector<Laid> second{{3, 3, 7, 0}, {2, 1, 7, 20}};
    for (const auto* train : {&first, &second}) {
        w.NewTrainBtn->click();
        for (const Laid& p : *train)
            m.Click(m.Track(p.Station, p.Track, p.Hour, p.Minute));
        // The right click ends the train without laying a point: the counts checked below stay 4
        // and 2, not 5 and 3.
        m.Click(m.Track(1, 1, 8, 0), Qt::RightButton);
    }
    ASSERT_EQ(w.Plan.TrainCount, 2);
    // On a failed count the insertion's last error text is printed.
    ASSERT_EQ(w.Plan.Trains[1].PointCount, 4) << w.InsertError.toStdString();
    ASSERT_EQ(w.Plan.Trains[2].PointCount, 2);
    ExpectNoMessage(runner);

    // rename the first train
    m.Click(m.Marker(1, 2));
    ASSERT_EQ(w.SelTrain, 1);
    runner.Queue([](QDialog& d) {
        TFZugName* z = As<TFZugName>(d);
        if (!z)
            return int(QDialog::Rejected);
        // The dialog opens with the train's current name.
        EXPECT_EQ(z->Edit1->text(), u"Zug #1"_s);
        z->Edit1->setText(u"RE 7"_s);
        z->OKBtn->click();
        return z->result();
    });
    w.NewNameBtn->click();
    EXPECT_EQ(w.Plan.Trains[1].Name, u"RE 7"_s);
    // recolour the second
    m.Click(m.Marker(2, 1));
    ASSERT_EQ(w.SelTrain, 2);
    ASSERT_TRUE(w.TrainMarked);
    // Index 9 of the colour box is the one the check below expects as clRed; only the marked train
    // 2 changes, and train 1 keeps blue.
    w.ColBox->setCurrentIndex(9);
    EXPECT_EQ(w.Plan.Trains[2].Color, clRed);
    EXPECT_EQ(w.Plan.Trains[1].Color, clBlue);

    // add a station, then remove it again
    AddStation(*tables.Dm, u"Dewald"_s, u"DW"_s, 2);
    runner.Queue([](QDialog& d) {
        TFBhfPlus* p = As<TFBhfPlus>(d);
        if (!p)
            return int(QDialog::Rejected);
        EXPECT_EQ(p->windowTitle(), u"Verfügbare Bahnhöfe"_s);
        EXPECT_EQ(p->DBGrid2->rowCount(), 1);
        EXPECT_EQ(p->DBGrid2->item(0, 0)->text(), u"Dewald"_s);
        p->OKBtn->click();
        return p->result();
    });
    w.sbBhfPlus->click();
    ASSERT_EQ(w.Plan.StationCount, 4);
    // Repaints so the new station's header rectangle exists before it is clicked.
    m.Settle();
    EXPECT_EQ(w.DocState, DocStored);
    EXPECT_EQ(w.EditMode, EditTrains);
    // A header click marks station 4, the one sbBhfMinus then removes.
    m.Click(m.Header(4));
    ASSERT_TRUE(w.Plan.Stations[4].Marked);
    w.sbBhfMinus->click();
    ASSERT_EQ(w.Plan.StationCount, 3);
    EXPECT_EQ(w.EditMode, EditTrains);
    ExpectNoMessage(runner);
    // Saving clears Modified, so reopening reads back what was stored.
    w.Save1->trigger();
    EXPECT_FALSE(w.Modified);

    // open it in a fresh window: every point where it was drawn
    TFMain again;
    again.show();
    // The chooser is answered with a click, then a double click, on the row whose second column
    // reads "Linie".
    runner.Queue([](QDialog& d) {
        TFNewPlan* c = As<TFNewPlan>(d);
        if (!c)
            return int(QDialog::Rejected);
        QAbstractItemModel* model = c->DBGrid1->model();
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->index(r, 1).data().toString() == u"Linie"_s) {
                const QRect cell = c->DBGrid1->visualRect(model->index(r, 1));
                QTest::mouseClick(c->DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
                QTest::mouseDClick(c->DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
                return c->result();
            }
        ADD_FAILURE() << "Linie is not in the chooser";
        return int(QDialog::Rejected);
    });
    again.Open1->trigger();
    ASSERT_TRUE(runner.AllAnswersUsed());
    const PlanRec& p = again.Plan;
    ASSERT_EQ(p.StationCount, 3);
    ASSERT_EQ(p.TrainCount, 2);
    EXPECT_EQ(p.Trains[1].Name, u"RE 7"_s);
    EXPECT_EQ(p.Trains[2].Color, clRed);
    // Points count from 1, so laid[i] is compared with Points[i + 1]; times are compared as text,
    // to the second, rather than as doubles.
    for (int t = 1; t <= 2; ++t) {
        const std::vector<Laid>& laid = t == 1 ? first : second;
        ASSERT_EQ(p.Trains[t].PointCount, int(laid.size()));
        for (int i = 0; i < int(laid.size()); ++i) {
            const PlanCnt& c = p.Trains[t].Points[i + 1];
            EXPECT_EQ(c.BhfIdx, laid[i].Station) << t << "/" << i;
            EXPECT_EQ(c.GlsIdx, laid[i].Track) << t << "/" << i;
            EXPECT_EQ(TimeToText(c.Time), TimeToText(EncodeTime(laid[i].Hour, laid[i].Minute)));
        }
    }
    EXPECT_EQ(p.Trains[2].Points[2].Richtung, RichtungLeft);
    EXPECT_EQ(again.EditMode, EditTrains);
}

TEST(EditingDialogs, RenameDialogTakesTenCharactersAndCancelKeepsTheName) {
    TFZugName d(u"Zug #1"_s);
    EXPECT_EQ(d.windowTitle(), u"Zugbezeichnung ändern"_s);
    EXPECT_EQ(d.focusWidget(), d.Edit1);
    EXPECT_EQ(d.CancelBtn->text(), u"Abbruch"_s);
    EXPECT_EQ(d.OKBtn->statusTip(), u"Zugbezeichnung abspeichern"_s);
    EXPECT_EQ(d.CancelBtn->statusTip(), u"Funktion abbrechen"_s);
    d.Edit1->clear();
    // Eleven characters are typed; the field keeps ten, so the final "Y" is dropped.
    QTest::keyClicks(d.Edit1, u"ICE 1234 XY"_s);
    EXPECT_EQ(d.Edit1->text(), u"ICE 1234 X"_s);
    // the status bar shows the hint of the control under the pointer
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // A move over CancelBtn shows its status tip; a move over the button panel, which has no hint,
    // empties the status bar.
    QCoreApplication::sendEvent(d.CancelBtn, &move);
    EXPECT_EQ(d.sb1->currentMessage(), u"Funktion abbrechen"_s);
    QCoreApplication::sendEvent(d.ButtonPanel, &move);
    EXPECT_EQ(d.sb1->currentMessage(), QString());

    ScriptedRunner runner;
    TFMain w;
    // A minimal plan with one used two-point train and nothing marked, so the first
    // NewNameBtnClick is refused with "Kein Zug markiert".
    w.Plan.StationCount = 2;
    w.Plan.TrainCount = 1;
    w.Plan.Trains[1].InUse = true;
    w.Plan.Trains[1].PointCount = 2;
    w.Plan.Trains[1].Name = u"Zug #1"_s;
    w.NewNameBtnClick();
    ASSERT_EQ(runner.Shown.size(), 1u);
    EXPECT_EQ(runner.Shown[0].Text, u"Kein Zug markiert"_s);
    w.SelTrain = 1;
    w.TrainMarked = true;
    // The text is changed, then the dialog is rejected: the name must stay "Zug #1" and the plan
    // unmodified.
    runner.Queue([](QDialog& dialog) {
        TFZugName* z = As<TFZugName>(dialog);
        if (z)
            z->Edit1->setText(u"Anders"_s);
        return int(QDialog::Rejected);
    });
    w.NewNameBtnClick();
    EXPECT_EQ(w.Plan.Trains[1].Name, u"Zug #1"_s);
    EXPECT_FALSE(w.Modified);
}

TEST(EditingEndToEnd, SavingEndsARunningInsertionAndStoresNoHalfTrain) {
    ProgramTables tables;
    AddStation(*tables.Dm, u"Adorf"_s, u"AD"_s, 2);
    AddStation(*tables.Dm, u"Bestadt"_s, u"BS"_s, 1);
    ScriptedRunner runner;
    TFMain w;
    w.show();
    runner.Queue(ComposeLinie);
    w.New1->trigger();
    ASSERT_TRUE(PlanOpen);
    const Mouse m{w};
    m.Settle();
    // one whole train, then a second with only its first departure
    w.NewTrainBtn->click();
    m.Click(m.Track(1, 1, 6, 10));
    m.Click(m.Track(2, 1, 6, 30));
    m.Click(m.Track(1, 1, 8, 0), Qt::RightButton);
    w.NewTrainBtn->click();
    // The second train gets only its first departure, so saving happens while insertion is still
    // running.
    m.Click(m.Track(1, 2, 7, 0));
    ASSERT_EQ(w.EditMode, EditInsertTrain);
    ASSERT_EQ(w.Plan.Trains[2].PointCount, 1);
    // Saving ends the insertion: the one-point train is taken out of use, and only train 1 reaches
    // the store.
    w.Save1->trigger();
    ExpectNoMessage(runner);
    EXPECT_EQ(w.EditMode, EditTrains);
    EXPECT_TRUE(w.NewTrainBtn->isEnabled());
    EXPECT_FALSE(w.Plan.Trains[2].InUse);
    EXPECT_EQ(w.DocState, DocStored);
    PlanRec stored;
    // Reads the stored plan straight from the tables, independent of the window's copy.
    ASSERT_TRUE(LoadPlan(*tables.Dm, stored).Ok);
    ASSERT_EQ(stored.TrainCount, 1);
    EXPECT_EQ(stored.Trains[1].PointCount, 2);
}

// A train being drawn goes on through every command that is refused or
// cancelled: all its points stay, the trailing departure too, and the next
// click lays the arrival.
TEST(EditingEndToEnd, RefusedOrCancelledCommandsLeaveTheTrainBeingDrawn) {
    ProgramTables tables;
    ScriptedRunner runner;
    TFMain w;
    NewLinie(*tables.Dm, runner, w);
    ASSERT_TRUE(PlanOpen);
    // Stored, so "Öffnen" has a plan to offer; then one more station to offer.
    w.Save1->trigger();
    AddStation(*tables.Dm, u"Dewald"_s, u"DW"_s, 2);
    const Mouse m{w};
    m.Settle();
    // A train drawn up to the departure after its first stop.
    const auto drawing = [&] {
        // Draws only when insertion has ended, so after a command that leaves it running the same
        // train simply continues.
        if (w.EditMode == EditInsertTrain)
            return;
        w.NewTrainBtn->click();
        m.Click(m.Track(1, 1, 6, 10));
        m.Click(m.Track(2, 1, 6, 30));
        m.Click(m.Track(2, 1, 6, 35));
    };
    drawing();
    ASSERT_EQ(w.Plan.Trains[1].PointCount, 3);
    ASSERT_TRUE(w.Modified);
    ExpectNoMessage(runner);

    // Rejects whatever dialog it receives, standing for the user's "Abbruch".
    const auto cancel = [](QDialog& d) {
        d.reject();
        return int(QDialog::Rejected);
    };
    // Each command queues the answers its dialogs need; AllAnswersUsed afterwards confirms that
    // every queued dialog actually came up.
    struct Command {
        const char* Name;
        std::function<void()> Run;
    } const commands[] = {
        {"Bahnhof löschen, refused", [&] { w.sbBhfMinus->click(); }},
        {"Öffnen, Nein then Abbruch",
         [&] {
             // The first dialog the command shows is answered "Nein", the next is rejected.
             runner.QueueNo();
             runner.Queue(cancel);
             w.Open1->trigger();
         }},
        {"Neu, Nein then Abbruch",
         [&] {
             runner.QueueNo();
             runner.Queue(cancel);
             w.New1->trigger();
         }},
        {"Bahnhof einfügen, Abbruch",
         [&] {
             runner.Queue(cancel);
             w.sbBhfPlus->click();
         }},
        {"Speichern unter.., Abbruch",
         [&] {
             runner.Queue(cancel);
             w.SaveAs1->trigger();
         }},
        {"GTFS-Import, Nein then Abbruch",
         [&] {
             runner.QueueNo();
             runner.Queue(cancel);
             w.GtfsImport1->trigger();
         }},
    };
    for (const Command& c : commands) {
        drawing();
        c.Run();
        EXPECT_TRUE(runner.AllAnswersUsed()) << c.Name;
        EXPECT_EQ(w.EditMode, EditInsertTrain) << c.Name;
        EXPECT_EQ(w.ModusLabel->text(), u"Zug hinzufügen"_s) << c.Name;
        EXPECT_FALSE(w.NewTrainBtn->isEnabled()) << c.Name;
        // No command may add or drop a train: the count stays 1 and the train being drawn keeps
        // its three points, waiting for an arrival.
        EXPECT_EQ(w.Plan.TrainCount, 1) << c.Name;
        EXPECT_EQ(w.Plan.Trains[w.InsertTrain].PointCount, 3) << c.Name;
        EXPECT_EQ(w.InsertStep, StepArrival) << c.Name;
        EXPECT_TRUE(w.Modified) << c.Name;
    }
    const auto said = [&](const QString& text) {
        return std::any_of(runner.Shown.begin(), runner.Shown.end(),
                           [&](const ShownDialog& d) { return d.Text == text; });
    };
    // The only refusal among the commands: removing a station while none is marked.
    EXPECT_TRUE(said(u"Kein Bahnhof markiert !"_s));

    // The next left click lays the arrival at station 3, track 2, at 6:50, and the right click
    // ends the train with four points.
    m.Click(m.Track(3, 2, 6, 50));
    m.Click(m.Track(1, 1, 8, 0), Qt::RightButton);
    EXPECT_EQ(w.EditMode, EditTrains);
    ASSERT_EQ(w.Plan.Trains[1].PointCount, 4) << w.InsertError.toStdString();
    EXPECT_EQ(w.Plan.Trains[1].Points[4].BhfIdx, 3);
}
