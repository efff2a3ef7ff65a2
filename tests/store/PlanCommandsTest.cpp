/*
 * Tests the plan commands New, Open, Save, Save As and Delete through a FakeWindow implementing
 * PlanCommandHost. The fake logs every question, notice, chooser and dialog to Log in call order
 * and answers from queued values. The Commands fixture joins the StoreFixture database with one
 * FakeWindow. Its helpers store plans, open them through OpenPlanCommand and list the stored rows.
 * Each test then checks the window's State, Mod, Mode and Open flags, the exact log sequence, and
 * the rows left in SavePlan.DAT.
 */
#include "StationRows.h"
#include "StoreFixture.h"

#include "store/PlanCommands.h"
#include "store/PrjAssiSteps.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The main window as the commands see it, with the user's answers queued.
struct FakeWindow : PlanCommandHost {
    // Dm refers to the fixture's tables, which must outlive the window. Doc owns the plan the
    // commands edit and starts as a default PlanRec.
    explicit FakeWindow(Tdm& tables) : Dm(tables), Doc(std::make_unique<PlanRec>()) {}

    // These accessors return references, so the commands change the fake's fields directly and the
    // tests read them back.
    PlanRec& Plan() override { return *Doc; }
    std::uint8_t& DocState() override { return State; }
    bool& Modified() override { return Mod; }
    std::uint8_t EditMode() const override { return Mode; }

    // The question is logged before it is answered, so Log keeps the order of calls. Answers are
    // consumed front first, one per question. An empty queue fails the test and answers no.
    bool Ask(const QString& question) override {
        Log << u"Frage: "_s + question;
        if (Answers.empty()) {
            ADD_FAILURE() << "unexpected question " << question.toStdString();
            return false;
        }
        const bool yes = Answers.front();
        Answers.pop_front();
        return yes;
    }
    void Notice(const QString& title, const QString& text) override {
        Log << title + u": "_s + text;
    }
    // An unexpected conflict question fails the test and returns -1.
    int AskConflict(const QString& question) override {
        Log << u"Konflikt: "_s + question;
        if (ConflictAnswers.empty()) {
            ADD_FAILURE() << "unexpected question " << question.toStdString();
            return -1;
        }
        const int choice = ConflictAnswers.front();
        ConflictAnswers.pop_front();
        return choice;
    }
    // With no Assistant set, the assistant counts as cancelled.
    bool RunAssistant(NewPlanOptions& options) override {
        Log << u"Assistent"_s;
        if (!Assistant)
            return false;
        return Assistant(options);
    }
    bool RunChooser(const QString& caption) override {
        Log << caption;
        // Records the tSavePlan row the cursor stands on when the chooser opens; tests use it to
        // see which row a command positioned.
        ChooserOpenedOn = Dm.tSavePlan.FieldByName(u"NAME"_s).AsString();
        // An empty ChooseName cancels. Otherwise the loop leaves the cursor on the matching row
        // for the command to read. A missing name fails the test with the cursor at the end.
        if (ChooseName.isEmpty())
            return false;
        for (Dm.tSavePlan.First(); !Dm.tSavePlan.Eof(); Dm.tSavePlan.Next())
            if (Dm.tSavePlan.FieldByName(u"NAME"_s).AsString() == ChooseName)
                return true;
        ADD_FAILURE() << "no stored plan " << ChooseName.toStdString();
        return false;
    }
    // An empty SaveAsName cancels. Otherwise the new name is set and the description becomes
    // "Kopie", which a Save As test later checks as PlanDescription.
    bool RunSaveAs(QString& name, QString& description) override {
        Log << u"Speichern unter: "_s + name;
        if (SaveAsName.isEmpty())
            return false;
        name = SaveAsName;
        description = u"Kopie"_s;
        return true;
    }
    // Models closing the plan: reset contents, no document, unmodified, not shown, edit mode 0.
    void ClearPlanView() override {
        Log << u"ClearPlanView"_s;
        ResetPlan(*Doc);
        State = DocNone;
        Mod = false;
        Open = false;
        Mode = 0;
    }
    void SetEditMode(std::uint8_t mode) override { Mode = mode; }
    void EnableNewTrain() override {}
    // Only mode 1 ends. It logs "Zug beendet" and moves to mode 2, and the log line shows where in
    // a command's sequence the train ended.
    void FinishInsertion() override {
        if (Mode != 1)
            return;
        Log << u"Zug beendet"_s;
        Mode = 2;
    }
    void ClearTrainSelection() override { SelectionCleared = true; }
    void ShowOpenedPlan() override { Open = true; }
    void ShowPlanTexts() override {}
    void ShowToolPages() override { ToolPages = true; }

    Tdm& Dm;
    std::unique_ptr<PlanRec> Doc;
    std::uint8_t State = DocNone;
    bool Mod = false;
    std::uint8_t Mode = 0;
    bool Open = false;
    bool ToolPages = false;
    bool SelectionCleared = false;
    std::deque<bool> Answers;
    std::deque<int> ConflictAnswers;
    std::function<bool(NewPlanOptions&)> Assistant;
    QString ChooseName;
    QString ChooserOpenedOn;
    QString SaveAsName;
    QStringList Log;
};

// Base classes are built before members, so StoreFixture's Dm already exists when W is constructed
// from it.
struct Commands : testing::Test, StoreFixture {
    Commands() : W(*Dm) {}

    // A stored plan named `name` with 2 stations and `trains` trains.
    void StorePlanNamed(const QString& name, int trains = 1) {
        auto plan = MakePlan(2, 2, trains, 2);
        plan->PlanName = name;
        StoreNew(*Dm, *plan);
    }
    // Opening must leave a stored document. The log is cleared so later exact log checks start
    // empty.
    void OpenStored(const QString& name) {
        W.ChooseName = name;
        OpenPlanCommand(*Dm, W);
        ASSERT_EQ(W.State, DocStored);
        W.Log.clear();
    }
    // Reads through its own Cursor rather than tSavePlan, so listing names never moves the cursor
    // position the tests check.
    QStringList StoredNames() {
        QStringList out;
        Cursor c(Dm->DBAll, u"SavePlan.DAT"_s);
        c.Open();
        for (c.First(); !c.Eof(); c.Next())
            out << c.FieldByName(u"NAME"_s).AsString();
        return out;
    }
    // Leaves tSavePlan on the named row, since LoadPlan reads the plan from there.
    PlanRec Stored(const QString& name) {
        PlanRec p;
        for (Dm->tSavePlan.First(); !Dm->tSavePlan.Eof(); Dm->tSavePlan.Next())
            if (Dm->tSavePlan.FieldByName(u"NAME"_s).AsString() == name) {
                EXPECT_TRUE(LoadPlan(*Dm, p));
                return p;
            }
        ADD_FAILURE() << "not stored: " << name.toStdString();
        return p;
    }

    FakeWindow W;
};

// The assistant as a user would finish it: the stations in this order.
std::function<bool(NewPlanOptions&)> Compose(Tdm& dm, QStringList order, NewPlanOptions o) {
    // dm is captured by reference and must outlive the lambda; order and o are copied. The first
    // Next follows SelectAll; the two after the reordering finish the assistant, and finished
    // becomes the result.
    return [&dm, order, o](NewPlanOptions& options) {
        PrjAssiSteps steps(dm);
        steps.SelectAll();
        bool finished = false;
        steps.Next(o.Name, finished);
        // Bring the wanted station to each row from the top down.
        for (int target = 0; target < order.size(); ++target) {
            // Moves the wanted station up one row per MoveOrder(true) until it reaches target. For
            // example, a station at row 2 with target 1 takes one move. A station not found gives
            // -1, and nothing moves.
            int at = int(steps.Order().indexOf(order[target]));
            while (at > target) {
                steps.SetOrderRow(at);
                steps.MoveOrder(true);
                --at;
            }
        }
        steps.Next(o.Name, finished);
        steps.Next(o.Name, finished);
        // The caller's options are overwritten with o, so name, hours and flags come from the
        // test, not from the steps.
        options = o;
        return finished;
    };
}

} // namespace

// Stations are indexed from 1 in the order composed. A designation is the station's prefix
// followed by the track number, as with "b3" and "a1".
TEST_F(Commands, NewBuildsThePlanFromTheChosenStationsInTheirOrder) {
    AddStation(*Dm, u"Adorf"_s, u"AD"_s, 2, u"a"_s);
    AddStation(*Dm, u"Bestadt"_s, u"BS"_s, 3, u"b"_s);
    AddStation(*Dm, u"Cehausen"_s, u"CH"_s, 0);
    NewPlanOptions o;
    o.Name = u"Abend"_s;
    o.Description = u"Nur ein Versuch"_s;
    // The assistant does not compare the hours.
    o.StartHour = 20;
    o.EndHour = 5;
    o.GridStyle = 4;
    o.Zoom = 9;
    o.Cyclic = true;
    W.Assistant = Compose(*Dm, {u"Bestadt"_s, u"Cehausen"_s, u"Adorf"_s}, o);
    NewPlanCommand(*Dm, W);

    const PlanRec& p = W.Plan();
    EXPECT_EQ(W.State, DocNew);
    EXPECT_TRUE(W.Mod);
    EXPECT_TRUE(W.Open);
    EXPECT_TRUE(W.ToolPages);
    EXPECT_EQ(p.PlanName, u"Abend"_s);
    EXPECT_EQ(p.PlanDescription, u"Nur ein Versuch"_s);
    EXPECT_EQ(p.StartHour, 20);
    EXPECT_EQ(p.EndHour, 5);
    EXPECT_EQ(p.GridStyle, 4);
    EXPECT_EQ(p.Zoom, 9);
    EXPECT_TRUE(p.Cyclic);
    EXPECT_EQ(p.TrainCount, 0);
    ASSERT_EQ(p.StationCount, 3);
    EXPECT_EQ(p.Stations[1].Name, u"Bestadt"_s);
    EXPECT_EQ(p.Stations[1].Abbrev, u"BS"_s);
    EXPECT_EQ(p.Stations[1].TrackCount, 3);
    EXPECT_EQ(p.Stations[1].Tracks[3].Designation.Text(), u"b3"_s);
    EXPECT_EQ(p.Stations[2].Name, u"Cehausen"_s);
    EXPECT_EQ(p.Stations[2].TrackCount, 0);
    EXPECT_EQ(p.Stations[3].Name, u"Adorf"_s);
    EXPECT_EQ(p.Stations[3].Tracks[1].Designation.Text(), u"a1"_s);
    EXPECT_EQ(p.Stations[3].Tracks[2].Designation.Text(), u"a2"_s);
    // A new plan is only built in the window; it reaches SavePlan.DAT only when saved.
    EXPECT_EQ(Rows(u"SavePlan.DAT"_s), 0) << "not stored until saved";

    // The new plan counts as modified: another "Neu" asks first.
    W.Answers = {false};
    W.Assistant = nullptr;
    // The answer no is consumed by the single unsaved-changes question; the missing assistant then
    // cancels.
    NewPlanCommand(*Dm, W);
    EXPECT_EQ(W.Log.filter(u"Frage"_s).size(), 1);
}

// With no stations in the database, New stops after the notice: no unsaved question is asked
// despite Mod, and the tool pages stay hidden.
TEST_F(Commands, NewWithoutStationsOnlySaysSo) {
    W.Mod = true;
    NewPlanCommand(*Dm, W);
    EXPECT_EQ(W.Log, QStringList{u"Hinweis: Bahnhofsdatenbank enthält keine Einträge !"_s});
    EXPECT_FALSE(W.ToolPages);
}

// No to saving keeps the edited plan unsaved. The assistant then runs and is cancelled, leaving
// edit mode 0 but the tool pages shown.
TEST_F(Commands, NewAnsweredNoThenCancelledKeepsTheOldPlanModifiedWithoutEditMode) {
    AddStations(*Dm, 2);
    StorePlanNamed(u"Alt"_s);
    OpenStored(u"Alt"_s);
    EXPECT_EQ(W.Mode, 2);
    W.Plan().PlanName = u"Alt geändert"_s;
    W.Mod = true;
    W.Answers = {false};
    NewPlanCommand(*Dm, W);
    EXPECT_EQ(W.Log, (QStringList{u"Frage: "_s + UnsavedQuestionText(), u"Assistent"_s}));
    EXPECT_EQ(W.State, DocStored);
    EXPECT_TRUE(W.Mod);
    EXPECT_EQ(W.Mode, 0);
    EXPECT_EQ(W.Plan().PlanName, u"Alt geändert"_s);
    EXPECT_EQ(StoredNames(), QStringList{u"Alt"_s});
    EXPECT_TRUE(W.ToolPages);
}

TEST_F(Commands, BuildRefusesAStationThatDoesNotFitAPlanStation) {
    AddStation(*Dm, u"Adorf"_s, u"AD"_s, 30);
    AddStation(*Dm, u"Riesig"_s, u"RI"_s, 31);
    for (Dm->tBhf.First(); !Dm->tBhf.Eof(); Dm->tBhf.Next()) {
        Dm->tBhf.Edit();
        Dm->tBhf.FieldByName(u"Mark"_s).SetBoolean(true);
        Dm->tBhf.Post();
    }
    // tBhfM is refreshed so it sees the marks written through tBhf.
    Dm->tBhfM.Refresh();
    auto plan = std::make_unique<PlanRec>();
    plan->PlanName = u"unberührt"_s;
    const StoreResult result = BuildNewPlan(*Dm, NewPlanOptions{}, *plan);
    // 31 tracks are refused, the error names the station, and the target plan is left untouched.
    EXPECT_FALSE(result);
    EXPECT_TRUE(result.Error.contains(u"'Riesig'"_s)) << result.Error.toStdString();
    EXPECT_EQ(plan->PlanName, u"unberührt"_s);

    // 30 tracks fit; hours out of range never reach the plan.
    Dm->tBhfM.FindKey({u"Riesig"_s});
    Dm->tBhfM.Edit();
    Dm->tBhfM.FieldByName(u"Mark"_s).SetBoolean(false);
    Dm->tBhfM.Post();
    NewPlanOptions o;
    o.StartHour = 24;
    o.EndHour = 0;
    // Without a prefix, the designation is the bare number. Start hour 24 is expected as 23 and
    // end hour 0 as 1.
    ASSERT_TRUE(BuildNewPlan(*Dm, o, *plan));
    EXPECT_EQ(plan->Stations[1].TrackCount, 30);
    EXPECT_EQ(plan->Stations[1].Tracks[30].Designation.Text(), u"30"_s);
    EXPECT_EQ(plan->StartHour, 23);
    EXPECT_EQ(plan->EndHour, 1);
}

// Yes stores the never-stored plan as a third row. The chooser then opens with the cursor on that
// row, and cancelling leaves it there.
TEST_F(Commands, OpenAfterYesForANeverStoredPlanStoresItAndTheChooserOpensOnIt) {
    StorePlanNamed(u"Früh"_s);
    StorePlanNamed(u"Mittag"_s);
    Dm->tSavePlan.First();
    W.Plan() = *MakePlan(3, 2, 0, 0);
    W.Plan().PlanName = u"Neu entworfen"_s;
    W.State = DocNew;
    W.Mod = true;
    W.Open = true;
    W.Answers = {true};
    W.ChooseName = QString(); // then cancelled
    OpenPlanCommand(*Dm, W);
    EXPECT_EQ(StoredNames(), (QStringList{u"Früh"_s, u"Mittag"_s, u"Neu entworfen"_s}));
    EXPECT_EQ(W.ChooserOpenedOn, u"Neu entworfen"_s);
    EXPECT_EQ(W.State, DocStored);
    EXPECT_FALSE(W.Mod);
    // Cancelled: the cursor is back on the open plan's row.
    EXPECT_EQ(Dm->tSavePlan.FieldByName(u"NAME"_s).AsString(), u"Neu entworfen"_s);
}

// A plan with trains opens in edit mode 2 with the train selection cleared. The log holds only the
// chooser caption and ClearPlanView.
TEST_F(Commands, OpenReadsTheChosenPlanAndEditsItsTrains) {
    StorePlanNamed(u"Früh"_s, 2);
    StorePlanNamed(u"Leer"_s, 0);
    W.ChooseName = u"Früh"_s;
    OpenPlanCommand(*Dm, W);
    EXPECT_EQ(W.State, DocStored);
    EXPECT_FALSE(W.Mod);
    EXPECT_TRUE(W.Open);
    EXPECT_EQ(W.Plan().TrainCount, 2);
    EXPECT_EQ(W.Mode, 2);
    EXPECT_TRUE(W.SelectionCleared);
    EXPECT_EQ(W.Log, (QStringList{OpenCaption(), u"ClearPlanView"_s}));

    W.SelectionCleared = false;
    W.ChooseName = u"Leer"_s;
    OpenPlanCommand(*Dm, W);
    EXPECT_EQ(W.Plan().PlanName, u"Leer"_s);
    EXPECT_EQ(W.Mode, 0) << "no trains: no train to edit";
    EXPECT_FALSE(W.SelectionCleared);
}

TEST_F(Commands, OpenOfARefusedStoredPlanKeepsTheOpenPlan) {
    StorePlanNamed(u"Kaputt"_s);
    StorePlanNamed(u"Gut"_s);
    OpenStored(u"Gut"_s);
    W.Plan().PlanName = u"Gut geändert"_s;
    W.Mod = true;
    // Another program wrote a track count a plan station cannot hold.
    Dm->DBAll
        .Prepare(u"UPDATE %1 SET ANZGLS = 99 WHERE REFPLAN = 1"_s.arg(
            Dm->DBAll.QualifiedName(u"BhfPlan.DAT"_s)))
        .Run();
    W.Answers = {false};
    W.ChooseName = u"Kaputt"_s;
    OpenPlanCommand(*Dm, W);
    // The log holds the unsaved question, the chooser caption and the error. The open plan, its
    // state and the cursor on "Gut" are unchanged.
    ASSERT_EQ(W.Log.size(), 3);
    EXPECT_TRUE(W.Log[2].startsWith(u"Fehler: Der Fahrplan „Kaputt“ kann nicht geöffnet werden."_s))
        << W.Log[2].toStdString();
    EXPECT_EQ(W.State, DocStored);
    EXPECT_TRUE(W.Mod);
    EXPECT_EQ(W.Plan().PlanName, u"Gut geändert"_s);
    EXPECT_EQ(W.Plan().StationCount, 2);
    EXPECT_EQ(Dm->tSavePlan.FieldByName(u"NAME"_s).AsString(), u"Gut"_s);

    // A save still goes to the open plan's own row.
    ASSERT_TRUE(SavePlanCommand(*Dm, W));
    EXPECT_EQ(StoredNames(), (QStringList{u"Kaputt"_s, u"Gut geändert"_s}));
}

// With no stored plans, Open and Delete each give only the notice, even though Mod is set; no save
// question is asked.
TEST_F(Commands, OpenAndDeleteWithoutStoredPlansOnlySaySo) {
    W.Mod = true;
    OpenPlanCommand(*Dm, W);
    DeletePlanCommand(*Dm, W);
    EXPECT_EQ(W.Log, (QStringList{u"Hinweis: Kein Fahrplan gespeichert"_s,
                                  u"Hinweis: Kein Fahrplan gespeichert"_s}));
    EXPECT_FALSE(W.ToolPages);
}

TEST_F(Commands, SaveStoresANewPlanOnceAndThenReplacesItsRow) {
    W.Plan() = *MakePlan(2, 2, 1, 2);
    W.Plan().PlanName = u"Abend"_s;
    W.State = DocNew;
    W.Mod = true;
    // The first save stores the new plan; the second replaces that same row, so only one name
    // remains.
    ASSERT_TRUE(SavePlanCommand(*Dm, W));
    EXPECT_EQ(W.State, DocStored);
    EXPECT_FALSE(W.Mod);
    W.Plan().PlanName = u"Abend 2"_s;
    W.Mod = true;
    ASSERT_TRUE(SavePlanCommand(*Dm, W));
    EXPECT_EQ(StoredNames(), QStringList{u"Abend 2"_s});

    // Another program deletes the row: the save stores the plan anew and says so.
    Dm->DBAll.Execute(u"DELETE FROM "_s + Dm->DBAll.QualifiedName(SavePlanFile), {});
    W.Log.clear();
    W.Mod = true;
    ASSERT_TRUE(SavePlanCommand(*Dm, W));
    EXPECT_EQ(W.Log,
              QStringList{u"Hinweis: Der gespeicherte Fahrplan „Abend 2“ wurde inzwischen "
                          u"von einem anderen Programm gelöscht; er wurde neu gespeichert."_s});
    EXPECT_EQ(StoredNames(), QStringList{u"Abend 2"_s});
    EXPECT_FALSE(W.Mod);

    // Nothing open: nothing to store.
    W.State = DocNone;
    // With DocNone, Save returns false and writes nothing; the row count stays 1.
    EXPECT_FALSE(SavePlanCommand(*Dm, W));
    EXPECT_EQ(Rows(u"SavePlan.DAT"_s), 1);
}

TEST_F(Commands, SaveAsMakesASecondRowAndLaterSavesChangeOnlyTheCopy) {
    StorePlanNamed(u"Original"_s);
    OpenStored(u"Original"_s);
    W.SaveAsName = u"Kopie"_s;
    SaveAsPlanCommand(*Dm, W);
    // The copy becomes a second row and the window now refers to it.
    EXPECT_EQ(StoredNames(), (QStringList{u"Original"_s, u"Kopie"_s}));
    EXPECT_EQ(W.State, DocStored);
    EXPECT_FALSE(W.Mod);
    EXPECT_EQ(W.Plan().PlanDescription, u"Kopie"_s);

    W.Plan().StartHour = 3;
    W.Mod = true;
    ASSERT_TRUE(SavePlanCommand(*Dm, W));
    // Original keeps its StartHour of 0; only the copy gets 3.
    EXPECT_EQ(Stored(u"Original"_s).StartHour, 0);
    EXPECT_EQ(Stored(u"Kopie"_s).StartHour, 3);

    // Cancelled: nothing changes.
    W.SaveAsName = QString();
    SaveAsPlanCommand(*Dm, W);
    // A cancelled Save As leaves both rows as they were.
    EXPECT_EQ(Rows(u"SavePlan.DAT"_s), 2);
}

TEST_F(Commands, SaveAsThatFailsKeepsNameAndRow) {
    StorePlanNamed(u"Original"_s);
    OpenStored(u"Original"_s);
    W.Mod = true;
    W.SaveAsName = u"Kopie"_s;
    // A write is set to fail during Save As; FailNthWrite(0) afterwards turns that off for the
    // rest of the test.
    Dm->DBAll.FailNthWrite(2);
    SaveAsPlanCommand(*Dm, W);
    Dm->DBAll.FailNthWrite(0);
    // The log holds the Save As prompt and the error. Name, state, Mod and the original row stay,
    // and a later save still goes to "Original".
    ASSERT_EQ(W.Log.size(), 2);
    EXPECT_TRUE(W.Log[1].startsWith(u"Fehler: "_s));
    EXPECT_EQ(W.State, DocStored);
    EXPECT_TRUE(W.Mod);
    EXPECT_EQ(W.Plan().PlanName, u"Original"_s);
    EXPECT_EQ(StoredNames(), QStringList{u"Original"_s});
    ASSERT_TRUE(SavePlanCommand(*Dm, W));
    EXPECT_EQ(StoredNames(), QStringList{u"Original"_s});
}

TEST_F(Commands, DeleteOfAnotherPlanKeepsTheOpenOneAndItsRow) {
    StorePlanNamed(u"Erster"_s);
    StorePlanNamed(u"Offen"_s);
    StorePlanNamed(u"Dritter"_s);
    OpenStored(u"Offen"_s);
    for (const QString& other : {u"Erster"_s, u"Dritter"_s}) {
        W.ChooseName = other;
        W.Answers = {true};
        // Deleting another plan asks with the chosen row's name. Afterwards tSavePlan is back on
        // the open plan's row.
        DeletePlanCommand(*Dm, W);
        EXPECT_EQ(W.Log.last(),
                  u"Frage: Soll der Fahrplan '%1' wirklich gelöscht werden ?"_s.arg(other));
        EXPECT_EQ(W.State, DocStored);
        EXPECT_EQ(Dm->tSavePlan.FieldByName(u"NAME"_s).AsString(), u"Offen"_s);
    }
    EXPECT_EQ(StoredNames(), QStringList{u"Offen"_s});
    W.Plan().PlanName = u"Offen 2"_s;
    // The save replaces the open plan's own row, not a deleted one's.
    ASSERT_TRUE(SavePlanCommand(*Dm, W));
    EXPECT_EQ(StoredNames(), QStringList{u"Offen 2"_s});
    EXPECT_EQ(Orphans(), 0);
}

TEST_F(Commands, DeleteOfTheOpenPlanAsksWithItsNameAndClosesIt) {
    StorePlanNamed(u"Erster"_s);
    StorePlanNamed(u"Offen"_s);
    OpenStored(u"Offen"_s);
    W.Plan().PlanName = u"Offen (im Fenster)"_s;
    W.ChooseName = u"Offen"_s;
    W.Answers = {false};
    // The question uses the name shown in the window, not the stored name. No keeps both rows.
    DeletePlanCommand(*Dm, W);
    EXPECT_EQ(W.Log.last(),
              u"Frage: Soll der Fahrplan 'Offen (im Fenster)' wirklich gelöscht werden ?"_s);
    EXPECT_EQ(W.State, DocStored);
    EXPECT_EQ(StoredNames(), (QStringList{u"Erster"_s, u"Offen"_s}));

    W.Answers = {true};
    // Yes deletes the row and closes the plan; ClearPlanView is the last log entry.
    DeletePlanCommand(*Dm, W);
    EXPECT_EQ(W.State, DocNone);
    EXPECT_FALSE(W.Mod);
    EXPECT_EQ(W.Log.last(), u"ClearPlanView"_s);
    EXPECT_EQ(StoredNames(), QStringList{u"Erster"_s});
    EXPECT_EQ(Orphans(), 0);
}

TEST_F(Commands, CancelledChooserPutsThePlanTableBack) {
    StorePlanNamed(u"Erster"_s);
    StorePlanNamed(u"Offen"_s);
    StorePlanNamed(u"Dritter"_s);
    OpenStored(u"Offen"_s);
    // The chooser moved the cursor before it was cancelled.
    struct Moving final : FakeWindow {
        using FakeWindow::FakeWindow;
        // This chooser moves the cursor to the last row and then cancels.
        bool RunChooser(const QString&) override {
            Dm.tSavePlan.Last();
            return false;
        }
    } w(*Dm);
    w.State = DocStored;
    w.Plan() = W.Plan();
    // After a cancelled Delete and a cancelled Open, the cursor must be back on "Offen", and no
    // row is removed.
    DeletePlanCommand(*Dm, w);
    EXPECT_EQ(Dm->tSavePlan.FieldByName(u"NAME"_s).AsString(), u"Offen"_s);
    OpenPlanCommand(*Dm, w);
    EXPECT_EQ(Dm->tSavePlan.FieldByName(u"NAME"_s).AsString(), u"Offen"_s);
    EXPECT_EQ(Rows(u"SavePlan.DAT"_s), 3);
}

// "Ja" to the question, and the store fails: the command stops there, so the
// open plan is neither replaced nor lost.
TEST_F(Commands, AFailedStoreAfterYesStopsNewAndOpen) {
    AddStations(*Dm, 2);
    StorePlanNamed(u"Anderer"_s);
    for (const bool open : {false, true}) {
        W.Plan() = *MakePlan(2, 2, 1, 2);
        W.Plan().PlanName = u"Ungespeichert"_s;
        W.State = DocNew;
        W.Mod = true;
        W.Open = true;
        W.Log.clear();
        W.Answers = {true};
        W.ChooseName = u"Anderer"_s;
        W.Assistant = [](NewPlanOptions&) { return true; };
        // The store after Yes is made to fail. The loop runs New first, then Open.
        Dm->DBAll.FailNthWrite(1);
        if (open)
            OpenPlanCommand(*Dm, W);
        else
            NewPlanCommand(*Dm, W);
        Dm->DBAll.FailNthWrite(0);
        // Only the question and the error are logged: neither the assistant nor the chooser runs,
        // and the plan, state and Mod stay as they were.
        ASSERT_EQ(W.Log.size(), 2) << W.Log.join(u" | "_s).toStdString();
        EXPECT_EQ(W.Log[0], u"Frage: "_s + UnsavedQuestionText());
        EXPECT_TRUE(W.Log[1].startsWith(u"Fehler: "_s)) << W.Log[1].toStdString();
        EXPECT_EQ(W.Plan().PlanName, u"Ungespeichert"_s) << open;
        EXPECT_EQ(W.State, DocNew) << open;
        EXPECT_TRUE(W.Mod) << open;
        EXPECT_FALSE(W.ToolPages) << open;
        EXPECT_EQ(StoredNames(), QStringList{u"Anderer"_s}) << open;
    }
}

// A never-stored plan is open while tSavePlan stands on a stored row: choosing
// that row deletes the stored plan, asked with its own name, and the open
// plan stays.
TEST_F(Commands, DeleteWhileANewPlanIsOpenDeletesOnlyTheChosenRow) {
    StorePlanNamed(u"Erster"_s);
    StorePlanNamed(u"Gespeichert"_s);
    // After StoreNew, tSavePlan stands on the row just stored.
    ASSERT_EQ(Dm->tSavePlan.FieldByName(u"NAME"_s).AsString(), u"Gespeichert"_s);
    W.Plan() = *MakePlan(3, 2, 0, 0);
    W.Plan().PlanName = u"Entwurf"_s;
    W.State = DocNew;
    W.Mod = true;
    W.Open = true;
    W.ChooseName = u"Gespeichert"_s;
    W.Answers = {true};
    DeletePlanCommand(*Dm, W);
    // Delete logs its chooser caption, then asks with the stored row's name, not the open plan's
    // "Entwurf".
    EXPECT_EQ(W.Log, (QStringList{DeleteCaption(),
                                  u"Frage: Soll der Fahrplan 'Gespeichert' wirklich gelöscht "
                                  u"werden ?"_s}));
    EXPECT_EQ(StoredNames(), QStringList{u"Erster"_s});
    EXPECT_EQ(W.State, DocNew);
    EXPECT_TRUE(W.Open);
    EXPECT_TRUE(W.Mod);
    EXPECT_EQ(W.Plan().PlanName, u"Entwurf"_s);
    EXPECT_EQ(W.Plan().StationCount, 3);
}

// A train being drawn (mode 1) ends only when the command goes ahead: not for
// a cancelled "Neu", "Öffnen" or "Speichern unter..", but before any store.
TEST_F(Commands, ATrainBeingDrawnEndsOnlyWhenTheCommandGoesAhead) {
    AddStations(*Dm, 2);
    StorePlanNamed(u"Offen"_s);
    OpenStored(u"Offen"_s);
    W.Mode = 1;
    W.Mod = true;
    W.ChooseName = QString();
    // New and Open each consume one no and are then cancelled. Save As asks nothing and is
    // cancelled, so mode 1 survives all three.
    W.Answers = {false, false};
    NewPlanCommand(*Dm, W);
    OpenPlanCommand(*Dm, W);
    W.SaveAsName = QString();
    SaveAsPlanCommand(*Dm, W);
    EXPECT_EQ(W.Mode, 1);
    EXPECT_FALSE(W.Log.contains(u"Zug beendet"_s)) << W.Log.join(u" | "_s).toStdString();

    // "Ja": the plan is stored, so the train ends before it.
    W.Log.clear();
    W.Answers = {true};
    OpenPlanCommand(*Dm, W);
    ASSERT_GE(W.Log.size(), 2);
    // After Yes, the train ends right after the question and before the store, so the plan is
    // saved unmodified in mode 2.
    EXPECT_EQ(W.Log[1], u"Zug beendet"_s);
    EXPECT_FALSE(W.Mod);
    EXPECT_EQ(W.Mode, 2);
}
