/*
 * Drives the main window and its plan dialogs against a data module on a scratch directory,
 * checking what the screen shows and what ends up stored. Each test queues answers on a
 * ScriptedRunner before triggering a command. Each answer receives the dialog the command opens,
 * checks its class with As, works its controls as a user would and returns the dialog's result to
 * the command. ProgramTables points dm at the fixture's data module for the test's lifetime.
 * Restart reopens the tables so a second window reads only what the first one stored.
 */
#include "../store/StationRows.h"
#include "StoreFixture.h"
#include "CliProcess.h"
#include "ScriptedRunner.h"
#include "app/DataModule.h"
#include "app/MainWindow.h"
#include "app/PlanImage.h"
#include "editing/TFBhfPlus.h"
#include "model/TimeOfDay.h"
#include "store/DataGrid.h"
#include "store/TFNewPlan.h"
#include "store/TFPlanSaveAs.h"
#include "store/TFPrjAssi.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The running program's data module on a scratch directory.
struct ProgramTables : StoreFixture {
    // The derived destructor runs before the fixture's members are destroyed, so dm is cleared
    // while the module it pointed to still exists.
    ProgramTables() { dm = Dm.get(); }
    ~ProgramTables() { dm = nullptr; }
    // dm is cleared first so nothing reaches the old module while Reopen replaces it, then it is
    // read again from Dm afterwards.
    void Restart() {
        dm = nullptr;
        Reopen();
        dm = Dm.get();
    }
};

// A dialog of the wrong class records a non-fatal failure naming the class actually shown and
// yields null; callers then reject the dialog instead of dereferencing it.
template <typename D> D* As(QDialog& d) {
    auto* dialog = qobject_cast<D*>(&d);
    EXPECT_NE(dialog, nullptr) << "got " << d.metaObject()->className();
    return dialog;
}

// Composes "Abend" from every station: the last one moved to the front,
// 6 to 8 o'clock, dotted grid, zoom 3.
int ComposeAbend(QDialog& d) {
    TFPrjAssi* a = As<TFPrjAssi>(d);
    if (!a)
        return QDialog::Rejected;
    a->BtnBTA->click();
    a->BtnNext->click();
    // With two stations last is 1, so the loop clicks up once and the bottom row becomes the first
    // station of the plan.
    const int last = a->sg1->rowCount() - 1;
    a->sg1->setCurrentCell(last, 0);
    for (int i = 0; i < last; ++i)
        a->ud1Up->click();
    // The second Next goes from the order page to the time page, since the pages are visited
    // Bhfwahl, Reihe, TimeAx (see the assistant test below).
    a->BtnNext->click();
    a->EditSNetzName->setText(u"Abend"_s);
    a->EditBem->setText(u"Zwei Bahnhöfe"_s);
    a->ZeitBeg->setText(u"6"_s);
    a->ZeitEnd->setText(u"8"_s);
    // Index 2 gives the plan GridStyle 2 and the third zoom button gives Zoom 3, as the first test
    // below checks.
    a->GridChoiceBox->setCurrentIndex(2);
    a->rgPPMin[2]->setChecked(true);
    // On the time page Next accepts once a name is filled in, so result() is Accepted and the
    // command goes on to build the plan.
    a->BtnNext->click();
    return a->result();
}

// Chooses the stored plan of that name in the chooser with a double click.
ScriptedRunner::Answer ChoosePlan(const QString& caption, const QString& name) {
    // Caption and name are captured by value because the answer runs later, when the command opens
    // the chooser.
    return [caption, name](QDialog& d) {
        TFNewPlan* c = As<TFNewPlan>(d);
        if (!c)
            return int(QDialog::Rejected);
        // The caption tells the chooser for opening apart from the one for deleting, which share
        // this dialog class.
        EXPECT_EQ(c->windowTitle(), caption);
        QAbstractItemModel* m = c->DBGrid1->model();
        // Column 1 is the "Fahrplanname" column; only the first row with a matching name is
        // chosen.
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 1).data().toString() == name) {
                const QRect cell = c->DBGrid1->visualRect(m->index(r, 1));
                // The plain click makes the row current, then the double click chooses it and
                // closes the dialog, whose result is handed back.
                QTest::mouseClick(c->DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
                QTest::mouseDClick(c->DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
                return c->result();
            }
        // No matching row: the test fails here and the chooser is rejected so the command does
        // nothing.
        ADD_FAILURE() << "not in the chooser: " << name.toStdString();
        return int(QDialog::Rejected);
    };
}

QImage PaintBox(TFMain& w) {
    // Both this grab and the exported file are converted to RGB32, so operator== compares pixels
    // and not storage formats.
    return w.PlanImage->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST(PlanCommandsWindow, ComposedPlanIsStoredAndOpensAgainAsExportedByTheCommandLine) {
    ProgramTables tables;
    // The track-name prefix and count give designations such as "b3" for Bestadt's third track.
    AddStation(*tables.Dm, u"Bestadt"_s, u"BS"_s, 3, u"b"_s);
    AddStation(*tables.Dm, u"Adorf"_s, u"AD"_s, 2, u"a"_s);
    // Kept outside the block so the plan as saved outlives the first window and can be compared
    // after the restart.
    auto composed = std::make_unique<PlanRec>();
    {
        ScriptedRunner runner;
        TFMain w;
        w.show();
        runner.Queue(ComposeAbend);
        w.New1->trigger();
        ASSERT_TRUE(runner.AllAnswersUsed());
        EXPECT_EQ(w.DocState, DocNew);
        EXPECT_TRUE(w.Modified);
        EXPECT_TRUE(PlanOpen);
        EXPECT_TRUE(w.Save1->isEnabled());
        EXPECT_TRUE(w.PageControl1->isEnabled());
        EXPECT_EQ(w.EditBez->text(), u"Abend"_s);
        ASSERT_EQ(w.Plan.StationCount, 2);
        EXPECT_EQ(w.Plan.Stations[1].Name, u"Bestadt"_s);
        EXPECT_EQ(w.Plan.Stations[1].Tracks[3].Designation.Text(), u"b3"_s);
        EXPECT_EQ(w.Plan.Stations[2].Name, u"Adorf"_s);
        EXPECT_EQ(w.Plan.StartHour, 6);
        EXPECT_EQ(w.Plan.EndHour, 8);
        EXPECT_EQ(w.Plan.GridStyle, 2);
        EXPECT_EQ(w.Plan.Zoom, 3);

        // A train as the mouse would lay it, so the picture has one.
        PlanZug& z = w.Plan.Trains[1];
        // Trains and points are indexed from 1; this one runs from 06:12 to an arrival at 06:47 on
        // track 2 of the second station.
        w.Plan.TrainCount = 1;
        z.InUse = true;
        z.Name = u"RB 1"_s;
        z.Color = 0x0000FF;
        z.PointCount = 2;
        z.Points[1].Time = MinutesToTime(6 * 60 + 12);
        z.Points[2].Modus = ModusArrival;
        z.Points[2].BhfIdx = 2;
        z.Points[2].GlsIdx = 2;
        z.Points[2].Time = MinutesToTime(6 * 60 + 47);
        w.Modified = true;
        w.ResizePlan();

        // Saving moves the document from DocNew to DocStored and clears Modified.
        w.Save1->trigger();
        EXPECT_EQ(w.DocState, DocStored);
        EXPECT_FALSE(w.Modified);
        *composed = w.Plan;
        EXPECT_TRUE(w.close());
        // The only dialog shown is the assistant, so closing a stored, unmodified plan asks
        // nothing.
        EXPECT_TRUE(runner.Shown.size() == 1) << "no question on closing a stored plan";
    }

    // The first window is gone; the reopened tables hold only what Save1 wrote.
    tables.Restart();
    ScriptedRunner runner;
    TFMain w;
    w.show();
    runner.Queue(ChoosePlan(u"Fahrplan öffnen"_s, u"Abend"_s));
    w.Open1->trigger();
    ASSERT_TRUE(runner.AllAnswersUsed());
    EXPECT_EQ(w.DocState, DocStored);
    EXPECT_FALSE(w.Modified);
    EXPECT_EQ(w.EditMode, EditTrains);
    EXPECT_EQ(w.SelTrain, 0);
    ExpectSamePlan(w.Plan, *composed);

    // The command-line program exports the same stored plan into the scratch directory; a non-zero
    // exit prints its error output.
    const QString file = tables.Dir.File(u"abend.bmp"_s);
    const CliRun run = RunProgram(QString::fromUtf8(ZENTORIA_CLI),
                                  {u"--dir"_s, tables.Dir.Path(), u"export"_s, u"Abend"_s, file});
    ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
    QImage exported = QImage(file).convertToFormat(QImage::Format_RGB32);
    QImage shown = PaintBox(w);
    ASSERT_EQ(shown.size(), exported.size());
    // The picture leaves out the description line at the top left, which
    // only the screen shows; everything else is the same pixel for pixel.
    const QRect description(10, 10, 300, 24);
    // Checked before blanking, so the comparison below cannot pass merely because both regions
    // were already equal.
    EXPECT_NE(shown.copy(description), exported.copy(description));
    for (QImage* image : {&shown, &exported})
        for (int y = description.top(); y <= description.bottom(); ++y)
            for (int x = description.left(); x <= description.right(); ++x)
                image->setPixel(x, y, 0);
    EXPECT_TRUE(shown == exported);
    w.Modified = false;
}

// Without an open plan the tool tab's controls change nothing.
TEST(PlanCommandsWindow, WithoutAPlanTheSettingsSetNothing) {
    ProgramTables tables;
    AddStations(*tables.Dm, 2);
    ScriptedRunner runner;
    TFMain w;
    // The assistant is rejected, so no plan is made; any other dialog also gets 0, which is the
    // value of Rejected.
    runner.Queue([](QDialog& d) { return As<TFPrjAssi>(d) ? int(QDialog::Rejected) : 0; });
    w.New1->trigger();
    // The settings page is enabled even without a plan, which is why each control below must be
    // shown to do nothing.
    EXPECT_TRUE(w.PageControl1->isEnabled());
    const PlanRec before = w.Plan;
    w.EditBez->setText(u"Gibt es nicht"_s);
    w.EditBem->setText(u"Auch nicht"_s);
    w.GridChoiceBox->setCurrentIndex(3);
    w.PPMinBox->setCurrentIndex(4);
    w.UhrBegBox->setCurrentIndex(5);
    w.ColBoxBack->setCurrentIndex(2);
    // The click on the checkbox is undone, so it stays unchecked.
    w.cbTaktFP->click();
    EXPECT_FALSE(w.Modified);
    EXPECT_FALSE(w.cbTaktFP->isChecked());
    ExpectSamePlan(w.Plan, before);
    EXPECT_EQ(w.DocState, DocNone);
    EXPECT_TRUE(w.close()) << "nothing to ask";
}

TEST(PrjAssiWindow, PagesTitlesAndHourFieldsAsThePlanWillTakeThem) {
    ProgramTables tables;
    AddStations(*tables.Dm, 3);
    ScriptedRunner runner;
    TFPrjAssi a(*tables.Dm);
    EXPECT_EQ(a.windowTitle(), u"Projekt-Assistent"_s);
    EXPECT_EQ(a.size(), QSize(617, 359));
    EXPECT_EQ(a.AssiBook->indexOf(a.Bhfwahl), 0);
    EXPECT_EQ(a.AssiBook->indexOf(a.TimeAx), 1);
    EXPECT_EQ(a.AssiBook->indexOf(a.Reihe), 2);
    EXPECT_EQ(a.AssiBook->currentWidget(), a.Bhfwahl);
    EXPECT_EQ(a.AssiTitel->text(), u"Bahnhofsgruppe auswählen"_s);
    EXPECT_FALSE(a.BtnBack->isEnabled());
    EXPECT_TRUE(a.BtnBTS->isEnabled());
    EXPECT_FALSE(a.BtnTBS->isEnabled());
    EXPECT_EQ(a.GridChoiceBox->currentIndex(), 1);
    EXPECT_EQ(a.GridChoiceBox->count(), 5);
    EXPECT_TRUE(a.rgPPMin[0]->isChecked());
    EXPECT_EQ(a.GridBhfU->model()->rowCount(), 3);

    // One station is not enough; the notice comes and the page stays.
    a.BtnBTS->click();
    EXPECT_EQ(a.GridBhfM->model()->rowCount(), 1);
    EXPECT_TRUE(a.BtnTBS->isEnabled());
    // Next with one chosen station shows the "Achtung" notice and leaves the page unchanged.
    a.BtnNext->click();
    ASSERT_EQ(runner.Shown.size(), 1u);
    EXPECT_EQ(runner.Shown[0].Title, u"Achtung"_s);
    EXPECT_EQ(a.AssiBook->currentWidget(), a.Bhfwahl);

    // With every station chosen there is nothing left to add, so BtnBTA turns off.
    a.BtnBTA->click();
    EXPECT_FALSE(a.BtnBTA->isEnabled());
    // Next goes to Reihe at index 2, so page order differs from index order.
    a.BtnNext->click();
    EXPECT_EQ(a.AssiBook->currentWidget(), a.Reihe);
    EXPECT_EQ(a.sg1->rowCount(), 3);
    // "B01" is the first name AddStations gives.
    EXPECT_EQ(a.sg1->item(0, 0)->text(), u"B01"_s);
    a.BtnNext->click();
    EXPECT_EQ(a.AssiBook->currentWidget(), a.TimeAx);
    EXPECT_EQ(a.AssiTitel->text(), u"Fahrplan-Optionen"_s);

    // No name: refused, focus in the name edit.
    a.show();
    a.activateWindow();
    a.BtnNext->click();
    ASSERT_EQ(runner.Shown.size(), 2u);
    EXPECT_EQ(runner.Shown[1].Text, u"Geben Sie bitte einen Fahrplannamen ein !"_s);
    // Without a name the dialog is not accepted and its result stays 0.
    EXPECT_EQ(a.result(), 0);

    // Typed last and finished without leaving the field: still in range.
    a.EditSNetzName->setText(u"Nacht"_s);
    // Out-of-range and non-numeric hours are corrected on accept: 30 becomes 23 and "x" becomes 1.
    // The end hour 1 before the start hour 23 is still accepted.
    a.ZeitBeg->setText(u"30"_s);
    a.ZeitEnd->setText(u"x"_s);
    a.BtnNext->click();
    EXPECT_EQ(a.result(), int(QDialog::Accepted));
    EXPECT_EQ(a.ZeitBeg->text(), u"23"_s);
    EXPECT_EQ(a.ZeitEnd->text(), u"1"_s);
    const NewPlanOptions o = a.Options();
    EXPECT_EQ(o.StartHour, 23);
    EXPECT_EQ(o.EndHour, 1);
    EXPECT_EQ(o.Name, u"Nacht"_s);
}

TEST(PrjAssiWindow, HourFieldTakesItsRangeWhenTheFocusLeaves) {
    ProgramTables tables;
    AddStations(*tables.Dm, 2);
    TFPrjAssi a(*tables.Dm);
    a.show();
    a.AssiBook->setCurrentWidget(a.TimeAx);
    a.activateWindow();
    // Leaving the field only corrects it once the window is active and focus really moves.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&a));
    a.ZeitEnd->setFocus();
    a.ZeitEnd->setText(u"25"_s);
    // Focus leaving ZeitEnd clamps 25 to 24, so the end hour's range reaches 24 while the start
    // hour's stops at 23.
    a.EditBem->setFocus();
    EXPECT_EQ(a.ZeitEnd->text(), u"24"_s);
    EXPECT_EQ(a.ZeitEnd->maxLength(), 2);
}

TEST(PlanChooserWindow, EscapeCancelsAndTheDescriptionFollowsTheRow) {
    ProgramTables tables;
    for (const char16_t* name : {u"Früh", u"Spät"}) {
        auto plan = MakePlan(2, 1, 0, 0);
        plan->PlanName = QString::fromUtf16(name);
        plan->PlanDescription = u"Beschreibung "_s + plan->PlanName;
        StoreNew(*tables.Dm, *plan);
    }
    TFNewPlan c(*tables.Dm);
    EXPECT_EQ(c.size(), QSize(315, 356));
    EXPECT_EQ(c.DBGrid1->model()->headerData(0, Qt::Horizontal).toString(), u"Lfd."_s);
    EXPECT_EQ(c.DBGrid1->model()->headerData(1, Qt::Horizontal).toString(), u"Fahrplanname"_s);
    EXPECT_EQ(c.DBGrid1->columnWidth(0), 55);
    EXPECT_EQ(c.DBGrid1->columnWidth(1), 200);
    // The chooser opens on the last stored plan, "Spät", and shows its description.
    EXPECT_EQ(c.LabelBeschreib->text(), u"Beschreibung Spät"_s);
    c.NavFirst->click();
    EXPECT_EQ(c.LabelBeschreib->text(), u"Beschreibung Früh"_s);
    // The table's record number counts from 1 while the grid row counts from 0.
    EXPECT_EQ(tables.Dm->tSavePlan.RecNo(), 1);
    EXPECT_EQ(c.DBGrid1->currentIndex().row(), 0);
    c.show();
    // Escape rejects the chooser.
    QTest::keyClick(&c, Qt::Key_Escape);
    EXPECT_EQ(c.result(), int(QDialog::Rejected));
}

TEST(PlanCommandsWindow, SaveAsDialogStartsWithTheNameAndCopiesThePlan) {
    ProgramTables tables;
    auto plan = MakePlan(2, 1, 0, 0);
    plan->PlanName = u"Original"_s;
    plan->PlanDescription = u"Werktags"_s;
    StoreNew(*tables.Dm, *plan);
    ScriptedRunner runner;
    TFMain w;
    runner.Queue(ChoosePlan(u"Fahrplan öffnen"_s, u"Original"_s));
    w.Open1->trigger();
    runner.Queue([](QDialog& d) {
        TFPlanSaveAs* s = As<TFPlanSaveAs>(d);
        if (!s)
            return int(QDialog::Rejected);
        EXPECT_EQ(s->windowTitle(), u"Fahrplan speichern unter..."_s);
        EXPECT_EQ(s->ENewNam->text(), u"Original"_s);
        EXPECT_EQ(s->ENewBem->text(), u"Werktags"_s);
        s->ENewNam->setText(u"Kopie"_s);
        s->BtnOK->click();
        return s->result();
    });
    w.SaveAs1->trigger();
    EXPECT_EQ(w.EditBez->text(), u"Kopie"_s);
    EXPECT_EQ(w.DocState, DocStored);
    EXPECT_FALSE(w.Modified);
    // Save As adds a second stored plan and keeps "Original".
    EXPECT_EQ(tables.Rows(u"SavePlan.DAT"_s), 2);
}

TEST(PlanCommandsWindow, TheStationChosenInTheListIsTheOneInserted) {
    ProgramTables tables;
    AddStation(*tables.Dm, u"Dehausen"_s, u"DH"_s, 2, u"d"_s);
    AddStation(*tables.Dm, u"Cedorf"_s, u"CD"_s, 3, u"c"_s);
    AddStation(*tables.Dm, u"Eberg"_s, u"EB"_s, 1, u"e"_s);
    // The new station is added after the two stations of this plan.
    auto plan = MakePlan(2, 1, 0, 0); // "Bahnhof 1", "Bahnhof 2"
    StoreNew(*tables.Dm, *plan);
    ScriptedRunner runner;
    TFMain w;
    w.show();
    runner.Queue(ChoosePlan(u"Fahrplan öffnen"_s, plan->PlanName));
    w.Open1->trigger();
    runner.Queue([](QDialog& d) {
        TFBhfPlus* p = As<TFBhfPlus>(d);
        if (!p)
            return int(QDialog::Rejected);
        // All three stored stations are offered; the stations of the plan are not among them.
        EXPECT_EQ(p->DBGrid2->rowCount(), 3);
        EXPECT_EQ(p->DBGrid2->item(1, 0)->text(), u"Dehausen"_s);
        p->DBGrid2->setCurrentCell(1, 0);
        p->OKBtn->click();
        return p->result();
    });
    w.sbBhfPlus->click();
    ASSERT_TRUE(runner.AllAnswersUsed());
    // Row 1 was chosen, so Dehausen with its two tracks becomes station 3.
    ASSERT_EQ(w.Plan.StationCount, 3);
    const PlanBhf& added = w.Plan.Stations[3];
    EXPECT_EQ(added.Name, u"Dehausen"_s);
    EXPECT_EQ(added.Abbrev, u"DH"_s);
    ASSERT_EQ(added.TrackCount, 2);
    EXPECT_EQ(added.Tracks[2].Designation.Text(), u"d2"_s);
}

// After the open plan is deleted nothing of it stays on the screen or can be
// acted on: no diagram, no texts, no usable page, and the scan has nothing
// to answer.
TEST(PlanCommandsWindow, DeletingTheOpenPlanLeavesTheWindowWithoutAPlan) {
    ProgramTables tables;
    for (const char16_t* name : {u"Erster", u"Offen"}) {
        // Each plan gets two trains, so the diagram of "Offen" has something drawn before
        // deletion.
        auto plan = MakePlan(3, 2, 2, 4);
        plan->PlanName = QString::fromUtf16(name);
        plan->PlanDescription = u"Beschreibung"_s;
        StoreNew(*tables.Dm, *plan);
    }
    ScriptedRunner runner;
    TFMain w;
    w.show();
    runner.Queue(ChoosePlan(u"Fahrplan öffnen"_s, u"Offen"_s));
    w.Open1->trigger();
    ASSERT_TRUE(PlanOpen);
    ASSERT_EQ(w.Plan.TrainCount, 2);
    ASSERT_EQ(w.EditBem->text(), u"Beschreibung"_s);
    const QImage before = w.PlanBox->viewport()->grab().toImage();
    // Two answers in order: the delete chooser picks "Offen", then Yes confirms the question.
    runner.Queue(ChoosePlan(u"Fahrplan löschen"_s, u"Offen"_s));
    runner.QueueYes();
    w.Delete1->trigger();
    EXPECT_EQ(runner.Shown.back().Text, u"Soll der Fahrplan 'Offen' wirklich gelöscht werden ?"_s);
    EXPECT_FALSE(PlanOpen);
    EXPECT_EQ(w.DocState, DocNone);
    EXPECT_FALSE(w.Save1->isEnabled());
    EXPECT_FALSE(w.Delete1->isEnabled());
    // Only "Erster" is left in the stored plans.
    EXPECT_EQ(tables.Rows(u"SavePlan.DAT"_s), 1);

    // The scroll box shows white where the diagram was.
    const QImage after =
        w.PlanBox->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(after.size(), before.size());
    // Counts every pixel that is not pure white; any remnant of the diagram makes it non-zero.
    int marked = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            marked += after.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_EQ(marked, 0);
    EXPECT_TRUE(w.EditBez->text().isEmpty());
    EXPECT_TRUE(w.EditBem->text().isEmpty());
    EXPECT_EQ(w.TitelPanel->text(), u"  Fahrplan: <unbenannt>"_s);
    EXPECT_FALSE(w.PageControl1->isEnabled());
    EXPECT_FALSE(w.PlanScannenBtn->isEnabled());
    // Neither the scan nor the table command may show a message without a plan; the failure prints
    // the last one shown.
    const std::size_t shown = runner.Shown.size();
    w.PlanScannenBtnClick();
    w.TabelleBtnClick();
    EXPECT_EQ(runner.Shown.size(), shown) << runner.Shown.back().Text.toStdString();

    // Opening a plan brings the pages back.
    runner.Queue(ChoosePlan(u"Fahrplan öffnen"_s, u"Erster"_s));
    // Opening another plan re-enables the page and the scan button.
    w.Open1->trigger();
    EXPECT_TRUE(PlanOpen);
    EXPECT_TRUE(w.PageControl1->isEnabled());
    EXPECT_TRUE(w.PlanScannenBtn->isEnabled());
}
