/*
 * Tests TFMain: its starting state, menus, switching plan state on and off, size limits, close
 * handling, status hints, accessibility labels and the about box. SaveProbe overrides
 * StoreOpenPlan to count saves and to succeed or fail on request, which lets the close tests steer
 * the save-or-keep-open path. PlanOpen and dm are globals read by the window, so a test that sets
 * them clears them again. Dialogs and message boxes go through a ScriptedRunner that records what
 * was shown.
 */
#include "ScriptedRunner.h"
#include "StoreFixture.h"
#include "app/DataModule.h"
#include "app/AboutBox.h"
#include "app/MainWindow.h"
#include "app/PlanImage.h"
#include "platform/Cursors.h"
#include "platform/ScreenFit.h"

#include <QAccessible>
#include <QAction>
#include <QCloseEvent>
#include <QRadioButton>
#include <QScreen>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A main window whose save succeeds or fails on request and counts calls.
class SaveProbe : public TFMain {
public:
    bool SaveSucceeds = true;
    int SaveCalls = 0;
    // On success it clears Modified as a real save would. On failure it runs the base save, which
    // in these tests fails and shows an error.
    bool StoreOpenPlan() override {
        ++SaveCalls;
        if (!SaveSucceeds)
            return TFMain::StoreOpenPlan();
        Modified = false;
        return true;
    }
};

// Collects the captions of visible tabs in index order. A disabled page control still counts its
// visible tabs.
std::vector<QString> VisibleTabs(const TFMain& w) {
    std::vector<QString> tabs;
    for (int i = 0; i < w.PageControl1->count(); ++i)
        if (w.PageControl1->isTabVisible(i))
            tabs.push_back(w.PageControl1->tabText(i));
    return tabs;
}

} // namespace

TEST(MainWindowStart, OnlyFahrplanVisibleAndPlanCommandsDisabled) {
    TFMain w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Zentoria"));
    EXPECT_EQ(VisibleTabs(w), std::vector<QString>{QStringLiteral("Fahrplan")});
    EXPECT_FALSE(w.PageControl1->isEnabled());
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsFahrplan);
    // the controls of the visible tab are inert while the page control is off
    EXPECT_FALSE(w.EditBez->isEnabled());
    EXPECT_FALSE(w.FahrdienstBtn->isEnabled());
    for (QAction* a : {w.Save1, w.SaveAs1, w.Delete1, w.bbPlanScannen, w.bbZug, w.bbBhf, w.bbMann})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    // Submenus are enabled and disabled through their menu actions.
    EXPECT_FALSE(w.bbPrint->menuAction()->isEnabled());
    EXPECT_FALSE(w.bbplan->menuAction()->isEnabled());
    for (QAction* a : {w.New1, w.Open1, w.BhfDBBtn, w.dxBarButton1, w.TREVALONHomepage1, w.Info1,
                       w.Programmbeenden1})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    EXPECT_TRUE(w.dxBarFarbdruck->isChecked());
    EXPECT_TRUE(w.ColourPrint);
    EXPECT_TRUE(w.dxBarKopf->isCheckable());
    EXPECT_FALSE(w.dxBarKopf->isChecked());
    EXPECT_EQ(w.DocState, DocNone);
    EXPECT_FALSE(w.Modified);
    EXPECT_FALSE(PlanOpen);
    EXPECT_EQ(w.EditMode, EditNone);
    EXPECT_TRUE(w.ModusLabel->text().isEmpty());
    EXPECT_TRUE(w.BhfLabel->text().isEmpty());
    EXPECT_TRUE(w.GlsLabel->text().isEmpty());
    // With no plan yet the title has no placeholder, unlike the title after ClearPlanView.
    EXPECT_EQ(w.TitelPanel->text(), QStringLiteral("  Fahrplan:"));
    EXPECT_EQ(w.Plan.EndHour, 24);
    EXPECT_EQ(w.PlanImage->pos(), QPoint(8, 8));
    // The three custom cursors are registered while the window is built.
    for (int id : {CursorDeparture, CursorArrival, CursorStop})
        EXPECT_TRUE(CursorRegistered(id)) << id;
}

TEST(MainWindowStart, MenusHaveTheirItemsInOrder) {
    TFMain w;
    // Separators are listed as "-" so their positions are checked along with the captions.
    auto captions = [](QMenu* m) {
        QStringList list;
        for (QAction* a : m->actions())
            list << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return list;
    };
    EXPECT_EQ(
        captions(w.Datei1),
        QStringList({QStringLiteral("Neu"), QStringLiteral("Öffnen"), QStringLiteral("Speichern"),
                     QStringLiteral("Speichern unter.."), QStringLiteral("Löschen"),
                     QStringLiteral("-"), QStringLiteral("GTFS-Fahrplan importieren..."),
                     QStringLiteral("-"), QStringLiteral("Drucken"), QStringLiteral("-"),
                     QStringLiteral("Programm beenden")}));
    EXPECT_EQ(captions(w.bbPrint),
              QStringList({QStringLiteral("Fahrplan 1:1"),
                           QStringLiteral("Fahrplan (Seite angepaßt)"), QStringLiteral("-"),
                           QStringLiteral("Farbdruck"), QStringLiteral("Kopf auf jeder Seite")}));
    EXPECT_EQ(captions(w.bbplan),
              QStringList({QStringLiteral("Fahrdienstleiter"), QStringLiteral("Bahnhofsfahrplan"),
                           QStringLiteral("Zuglauf")}));
    EXPECT_EQ(captions(w.Hilfe1),
              QStringList({QStringLiteral("Zentoria-Hilfe Inhalt"), QStringLiteral("-"),
                           QStringLiteral("Trevalon Homepage"), QStringLiteral("-"),
                           QStringLiteral("Info...")}));
    EXPECT_EQ(w.dxBarButton1->shortcut(), QKeySequence(Qt::Key_F1));
}

TEST(MainWindowState, EnablePlanCommandsShowsAllTabsAndClearPlanViewHidesThem) {
    TFMain w;
    w.EnablePlanCommands(true);
    w.PageControl1->setEnabled(true);
    EXPECT_EQ(VisibleTabs(w).size(), 5u);
    EXPECT_TRUE(w.Save1->isEnabled());
    EXPECT_TRUE(w.bbPrint->menuAction()->isEnabled());

    w.Plan.PlanName = QStringLiteral("Alt");
    w.Modified = true;
    w.DocState = DocStored;
    PlanOpen = true;
    w.SelTrain = 3;
    w.TrainMarked = true;
    w.SetEditMode(EditTrains);
    w.MoveArmed = true;
    w.NewTrainBtn->setEnabled(false);
    w.PageControl1->setCurrentWidget(w.tsZuege);

    // Resets every field set above. The checks that follow list what the reset has to cover.
    w.ClearPlanView();
    EXPECT_TRUE(VisibleTabs(w).empty());
    // No page of the closed plan can be used until a plan is made or opened.
    EXPECT_FALSE(w.PageControl1->isEnabled());
    EXPECT_EQ(w.PageControl1->currentIndex(), w.PageControl1->indexOf(w.tsFahrplan));
    EXPECT_FALSE(w.Save1->isEnabled());
    EXPECT_EQ(w.TitelPanel->text(), QStringLiteral("  Fahrplan: <unbenannt>"));
    EXPECT_TRUE(w.Plan.PlanName.isEmpty());
    EXPECT_FALSE(PlanOpen);
    EXPECT_FALSE(w.Modified);
    EXPECT_EQ(w.DocState, DocNone);
    EXPECT_EQ(w.SelTrain, 0);
    EXPECT_FALSE(w.TrainMarked);
    EXPECT_FALSE(w.MoveArmed);
    EXPECT_EQ(w.EditMode, EditNone);
    EXPECT_TRUE(w.ModusLabel->text().isEmpty());
    // isEnabledTo checks the button's own state while ignoring the disabled page control, so it
    // shows the reset re-enabled the button.
    EXPECT_TRUE(w.NewTrainBtn->isEnabledTo(w.PageControl1));
    EXPECT_EQ(w.PrevHoverTime, w.HoverTime);
}

TEST(MainWindowState, SetEditModeShowsItsText) {
    TFMain w;
    // The index of each text is its mode; mode 0 shows an empty label.
    const char* texts[] = {"", "Zug hinzufügen", "Zug editieren", "Bahnhof bearbeiten"};
    for (std::uint8_t mode = 0; mode < 4; ++mode) {
        w.MoveArmed = true;
        // Every mode change clears MoveArmed, which is set again before each call.
        w.SetEditMode(mode);
        EXPECT_EQ(w.EditMode, mode);
        EXPECT_EQ(w.ModusLabel->text(), QString::fromUtf8(texts[mode]));
        EXPECT_FALSE(w.MoveArmed);
    }
}

TEST(MainWindowState, TitleShowsNameOrUnnamed) {
    TFMain w;
    w.ShowTitle(QString());
    EXPECT_EQ(w.TitelPanel->text(), QStringLiteral("  Fahrplan: <unbenannt>"));
    w.ShowTitle(QStringLiteral("Nord"));
    EXPECT_EQ(w.TitelPanel->text(), QStringLiteral("  Fahrplan: Nord"));
}

TEST(MainWindowState, MoveKindFollowsRadioGroup) {
    TFMain w;
    w.rgZugMoveTypItem[1]->setChecked(true);
    EXPECT_EQ(w.MoveKind, 1);
    w.rgZugMoveTypItem[0]->setChecked(true);
    EXPECT_EQ(w.MoveKind, 0);
    // A reset of the view shows the move kind it resets to.
    w.rgZugMoveTypItem[1]->setChecked(true);
    // The reset sets MoveKind back to 0 and checks the matching radio button, so the two stay in
    // step. The later check shows the radio group still drives MoveKind after the reset.
    w.ClearPlanView();
    EXPECT_EQ(w.MoveKind, 0);
    EXPECT_TRUE(w.rgZugMoveTypItem[0]->isChecked());
    EXPECT_FALSE(w.rgZugMoveTypItem[1]->isChecked());
    w.rgZugMoveTypItem[1]->setChecked(true);
    EXPECT_EQ(w.MoveKind, 1);
}

TEST(MainWindowState, FarbdruckMirrorsIntoColourPrint) {
    TFMain w;
    // The checkable action toggles on each trigger, and ColourPrint follows its checked state.
    w.dxBarFarbdruck->trigger();
    EXPECT_FALSE(w.ColourPrint);
    w.dxBarFarbdruck->trigger();
    EXPECT_TRUE(w.ColourPrint);
}

TEST(MainWindowSize, StaysBetween640x480And1280x1024) {
    TFMain w;
    w.show();
    EXPECT_EQ(w.minimumSize(), QSize(640, 480));
    EXPECT_LE(w.maximumWidth(), 1280);
    EXPECT_LE(w.maximumHeight(), 1024);
    w.resize(300, 200);
    // Asking for a size below the minimum is clamped to 640x480, and LastWidth and LastHeight
    // record the clamped size.
    EXPECT_EQ(w.size(), QSize(640, 480));
    EXPECT_EQ(w.LastWidth, 640);
    EXPECT_EQ(w.LastHeight, 480);
    // The test screen is smaller than the cap, so the cap is checked on its
    // own, on both sides of it and of the smallest size.
    struct Screen {
        int Width, Height;
        QSize Largest;
    };
    // LargestFormSize caps each side at 1280x1024 separately but never goes below 640x480. For
    // example, 1920x900 gives 1280x900 and 639x479 gives 640x480.
    for (const Screen& s : {Screen{1600, 1200, {1280, 1024}}, Screen{1281, 1025, {1280, 1024}},
                            Screen{1280, 1024, {1280, 1024}}, Screen{1279, 1023, {1279, 1023}},
                            Screen{1920, 900, {1280, 900}}, Screen{641, 481, {641, 481}},
                            Screen{639, 479, {640, 480}}})
        EXPECT_EQ(LargestFormSize(s.Width, s.Height), s.Largest) << s.Width << "x" << s.Height;
    // The window's maximum is the one worked out for the screen it is on.
    EXPECT_EQ(w.maximumSize(),
              LargestFormSize(w.screen()->size().width(), w.screen()->size().height()));
}

TEST(MainWindowSize, ResizeWithoutPlanSizesResetCanvas) {
    TFMain w;
    w.show();
    w.resize(900, 700);
    // Without a plan, a resize resets the plan rectangle to this fixed size, and the canvas
    // follows it.
    EXPECT_EQ(w.Plan.PlanRect, (TRect{0, 0, 235, 1640}));
    EXPECT_EQ(w.PlanImage->size(), QSize(235, 1640));
}

TEST(MainWindowClose, UnmodifiedPlanClosesWithoutQuestion) {
    ScriptedRunner runner;
    SaveProbe w;
    EXPECT_TRUE(w.close());
    EXPECT_TRUE(runner.Shown.empty());
    EXPECT_EQ(w.SaveCalls, 0);
}

TEST(MainWindowClose, ModifiedPlanAsksOnceAndBothAnswersClose) {
    for (bool yes : {true, false}) {
        // The runner and the window are made anew for each answer, so Shown starts empty each
        // time.
        ScriptedRunner runner;
        SaveProbe w;
        w.Modified = true;
        if (yes)
            runner.QueueYes();
        else
            runner.QueueNo();
        EXPECT_TRUE(w.close()) << yes;
        ASSERT_EQ(runner.Shown.size(), 1u);
        EXPECT_EQ(runner.Shown[0].Title, QStringLiteral("Frage"));
        EXPECT_EQ(runner.Shown[0].Text,
                  QStringLiteral("Akt. Fahrplan ist noch nicht gespeichert ! - Speichern ?"));
        // Yes saves exactly once; No closes without saving.
        EXPECT_EQ(w.SaveCalls, yes ? 1 : 0);
    }
}

TEST(MainWindowClose, FailedSaveShowsErrorAndKeepsWindowOpen) {
    ScriptedRunner runner;
    SaveProbe w;
    w.SaveSucceeds = false;
    w.Modified = true;
    w.show();
    runner.QueueYes();
    // A failed save cancels the close: the window stays visible and the plan stays modified.
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.Modified);
    ASSERT_EQ(runner.Shown.size(), 2u);
    EXPECT_EQ(runner.Shown[1].Title, QStringLiteral("Fehler"));
    EXPECT_FALSE(runner.Shown[1].Text.isEmpty());
    // Answering "Nein" then lets it close.
    runner.QueueNo();
    EXPECT_TRUE(w.close());
}

TEST(MainWindowStatus, HintOfControlShowsInStatusBar) {
    TFMain w;
    w.EnablePlanCommands(true);
    w.PageControl1->setEnabled(true);
    w.show();
    EXPECT_EQ(w.SpeedButton1->toolTip(), QStringLiteral("Fahrplan als Bitmap exportieren"));
    EXPECT_EQ(w.EditBem->statusTip(), QStringLiteral("Kurzbeschreibung eingeben "));
    // Sending the status tip event mimics hovering over the button, and the main window shows the
    // tip in its status bar.
    QStatusTipEvent tip(w.NewTrainBtn->statusTip());
    QCoreApplication::sendEvent(w.NewTrainBtn, &tip);
    EXPECT_EQ(w.statusBar()->currentMessage(), QStringLiteral("Neuen Zug hinzufügen"));
}

// Screen readers and UI automation find the fields of the tool panel by
// the captions beside them: each field is labelled by its caption, and an
// edit is named after it.
TEST(MainWindowStatus, FieldsAreLabelledByTheirCaptions) {
    TFMain w;
    w.EnablePlanCommands(true);
    w.show();
    const std::pair<QWidget*, const char*> fields[] = {
        {w.EditBez, "Bezeichnung:"},
        {w.EditBem, "Kurzbeschreibung:"},
        {w.ColBox, "Zugfarbe:"},
        {w.UhrBegBox, "Startzeit:"},
        {w.UhrEndBox, "Endzeit:"},
        {w.PPMinBox, "Auflösung:"},
        {w.GridChoiceBox, "Gitterlinien:"},
        {w.ColBoxBack, "Hintergrund:"},
    };
    for (const auto& [field, caption] : fields) {
        // The caption appears in any failure message, to tell the fields apart.
        SCOPED_TRACE(caption);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(field);
        ASSERT_NE(a, nullptr);
        QStringList labels;
        // Each field must have exactly one label relation, and its name must be the caption beside
        // the field.
        for (const auto& [label, relation] : a->relations(QAccessible::Label))
            labels << label->text(QAccessible::Name);
        EXPECT_EQ(labels, QStringList{QString::fromUtf8(caption)});
    }
    for (QLineEdit* edit : {w.EditBez, w.EditBem})
        EXPECT_EQ(QAccessible::queryAccessibleInterface(edit)->text(QAccessible::Name),
                  edit == w.EditBez ? QStringLiteral("Bezeichnung:")
                                    : QStringLiteral("Kurzbeschreibung:"));
}

TEST(MainWindowAbout, InfoShowsAboutBoxThatClosesOnClickAndEsc) {
    ScriptedRunner runner;
    TFMain w;
    runner.Queue([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Über..."));
        EXPECT_TRUE(d.findChild<QLabel*>(QStringLiteral("Version")));
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("Version"))->text(),
                  QStringLiteral("Version 1.1"));
        return int(QDialog::Accepted);
    });
    // The first half goes through the menu command and the runner; the second half shows a real
    // box and uses real input.
    w.Info1->trigger();
    ASSERT_EQ(runner.Shown.size(), 1u);

    Tinfo box;
    box.show();
    // A click inside the box accepts it and hides it.
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(box.result(), QDialog::Accepted);
    EXPECT_FALSE(box.isVisible());
    // The result is reset before Escape is pressed, so the close checked next comes from the key.
    box.setResult(0);
    box.show();
    QTest::keyClick(&box, Qt::Key_Escape);
    EXPECT_FALSE(box.isVisible());
}

TEST(MainWindowAbout, ShowsTheFolderOfTheTablesInUse) {
    {
        // Without tables (only in tests) there is no folder to tell.
        Tinfo box;
        EXPECT_FALSE(box.findChild<QLabel*>(QStringLiteral("TableFolder")));
    }
    StoreFixture tables;
    // With the fixture's data module set as the global, the box shows where the fixture's tables
    // are.
    dm = tables.Dm.get();
    Tinfo box;
    const QLabel* folder = box.findChild<QLabel*>(QStringLiteral("TableFolder"));
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->text(), QStringLiteral("Tabellen: ") + tables.Dir.Path());
    // The whole path fits: the box is as wide as its text.
    EXPECT_GE(box.width(), folder->fontMetrics().horizontalAdvance(folder->text()));
    // The global is cleared before the fixture is destroyed.
    dm = nullptr;
}
