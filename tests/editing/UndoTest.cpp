#include "PlanFixtures.h"
#include "PlanSupport.h"
#include "ScriptedQuestions.h"
#include "StoreFixture.h"
#include "UndoFixture.h"

#include "diagram/ColorTable.h"
#include "diagram/PlanSettings.h"
#include "editing/StationCommands.h"
#include "editing/TrainCommands.h"
#include "editing/UndoSteps.h"
#include "model/TimeOfDay.h"
#include "platform/Canvas.h"
#include "store/PlanStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int H6 = 6 * 60;

// Five stations from 6 to 10 o'clock at zoom 1: train 1 shuttles between
// the first two (A 06:10 → B 06:40, stop to 06:45, back to A at 07:20),
// train 2 runs from D 06:20 to E 06:50; station C is used by no train.
PlanRec Linie() {
    PlanRec plan = PlanWithStations({2, 3, 2, 2, 2}, 6, 10, 1);
    plan.PlanName = u"Linie"_s;
    plan.PlanDescription = u"Werktags"_s;
    AddTrain(plan, {{1, 1, H6 + 10}, {2, 2, H6 + 40}, {2, 2, H6 + 45}, {1, 1, H6 + 80}});
    AddTrain(plan, {{4, 1, H6 + 20}, {5, 2, H6 + 50}});
    return plan;
}

struct Editor : UndoBench {
    Editor() : UndoBench(Linie()) {}
    // Tables for the station commands, which store the plan.
    std::unique_ptr<StoreFixture> Tables;
    std::uint8_t DocState = DocNew;
    // No other program changes the stored plan here: nothing is asked.
    ScriptedQuestions User;
    Tdm& Dm() {
        if (!Tables)
            Tables = std::make_unique<StoreFixture>();
        return *Tables->Dm;
    }
    QPoint Marker(int train, int point) const {
        const TRect& r = Plan.Trains[train].Points[point].MarkerRect;
        return {r.Left + 3, r.Top + 3};
    }
    QPoint Label(int train, int point) const {
        const TRect& r = Plan.Trains[train].Points[point].LabelRect;
        return {r.Left + 10, r.Top + 3};
    }
    bool DragBy(QPoint from, int dx, int dy) {
        return Drag(from.x(), from.y(), from.x() + dx, from.y() + dy);
    }
};

struct StepCase {
    const char* What;
    QString Step;
    // Brings the editor to where the command is given (may record steps).
    std::function<void(Editor&)> Prepare;
    // The command; the case checks that it is one step.
    std::function<void(Editor&)> Command;
    // Undo gives back the plan before Prepare (the first point of a train
    // takes the new-train button with it).
    bool BeforePrepare = false;
    std::uint8_t ModeAfterUndo = EditTrains;
    std::uint8_t ModeAfterRedo = EditTrains;
};

void NoPrepare(Editor&) {}

void DrawTrain(Editor& e, int points) {
    e.NewTrain();
    const int places[][3] = {{3, 1, H6 + 100}, {4, 2, H6 + 120}, {4, 2, H6 + 125}};
    for (int i = 0; i < points; ++i)
        ASSERT_TRUE(e.Click(places[i][0], places[i][1], places[i][2]))
            << e.State.InsertError.toStdString();
}

const StepCase Cases[] = {
    {"first point of a train", UndoSteps::LayPoint(), [](Editor& e) { DrawTrain(e, 0); },
     [](Editor& e) { e.Click(3, 1, H6 + 100); }, true, EditTrains, EditInsertTrain},
    {"arrival of a train being drawn", UndoSteps::LayPoint(), [](Editor& e) { DrawTrain(e, 1); },
     [](Editor& e) { e.Click(4, 2, H6 + 120); }, false, EditInsertTrain, EditInsertTrain},
    {"end of a drawing", UndoSteps::EndInsertion(), [](Editor& e) { DrawTrain(e, 3); },
     [](Editor& e) { e.EndDrawing(); }, false, EditInsertTrain, EditTrains},
    {"delete", UndoSteps::DeleteTrain(), [](Editor& e) { e.Select(1); },
     [](Editor& e) {
         QString error;
         e.Record(UndoSteps::DeleteTrain(),
                  [&] { DeleteSelectedTrain(e.Plan, e.State, e.Modified, error); });
     }},
    {"rename", UndoSteps::RenameTrain(), [](Editor& e) { e.Select(2); },
     [](Editor& e) {
         e.Record(UndoSteps::RenameTrain(),
                  [&] { RenameTrain(e.Plan, e.State, e.Modified, u"RE 7"_s); });
     }},
    {"recolour", UndoSteps::RecolourTrain(), [](Editor& e) { e.Select(2); },
     [](Editor& e) {
         bool redraw = false;
         e.Record(UndoSteps::RecolourTrain(),
                  [&] { RecolourTrain(e.Plan, e.State, e.Modified, clGreen, redraw); });
     }},
    // A press without a move selects the train: no step.
    {"point drag", UndoSteps::DragPoint(), [](Editor& e) { e.DragBy(e.Marker(1, 2), 0, 0); },
     [](Editor& e) { e.DragBy(e.Marker(1, 2), 17, 2); }},
    {"run move", UndoSteps::MoveRun(), [](Editor& e) { e.DragBy(e.Marker(2, 2), 0, 0); },
     [](Editor& e) { e.DragBy(e.Label(2, 2), 0, 9); }},
    {"whole-train move", UndoSteps::MoveTrain(),
     [](Editor& e) {
         e.State.MoveKind = MoveTrainKind;
         e.DragBy(e.Marker(1, 2), 0, 0);
     },
     [](Editor& e) { e.DragBy(e.Label(1, 2), 0, -7); }},
    {"station inserted", UndoSteps::InsertStation(), NoPrepare,
     [](Editor& e) {
         const StationChoice neu{u"Neudorf"_s, u"ND"_s, 2, {u"1"_s, u"2"_s}};
         Tdm& dm = e.Dm();
         e.Record(UndoSteps::InsertStation(),
                  [&] { InsertStation(dm, e.Plan, neu, e.DocState, e.Modified, e.User); });
     }},
    {"station removed", UndoSteps::RemoveStation(),
     [](Editor& e) { e.Plan.Stations[3].Marked = true; },
     [](Editor& e) {
         Tdm& dm = e.Dm();
         e.Record(UndoSteps::RemoveStation(),
                  [&] { RemoveMarkedStation(dm, e.Plan, e.DocState, e.Modified, e.User); });
     }},
    {"start hour", UndoSteps::StartHour(), NoPrepare,
     [](Editor& e) {
         e.Record(UndoSteps::StartHour(), [&] { UhrBegBoxChange(e.Plan, e.Modified, 5); });
     }},
    {"end hour", UndoSteps::EndHour(), NoPrepare,
     [](Editor& e) {
         e.Record(UndoSteps::EndHour(), [&] { UhrEndBoxChange(e.Plan, e.Modified, 11); });
     }},
    {"zoom", UndoSteps::Zoom(), NoPrepare,
     [](Editor& e) {
         e.Record(UndoSteps::Zoom(), [&] { PPMinBoxChange(e.Plan, e.Modified, 2); });
     }},
    {"grid", UndoSteps::Grid(), NoPrepare,
     [](Editor& e) {
         e.Record(UndoSteps::Grid(), [&] { GridChoiceBoxChange(e.Plan, e.Modified, 3); });
     }},
    {"background", UndoSteps::Background(), NoPrepare,
     [](Editor& e) {
         e.Record(UndoSteps::Background(), [&] { ColBoxBackChange(e.Plan, e.Modified, 8); });
     }},
    {"Taktfahrplan", UndoSteps::Cyclic(), NoPrepare,
     [](Editor& e) { e.Record(UndoSteps::Cyclic(), [&] { cbTaktFPClick(e.Plan, e.Modified); }); }},
    {"name typed in one session", UndoSteps::PlanName(), NoPrepare,
     [](Editor& e) {
         e.History.Begin(UndoSteps::PlanName(), e.Plan, 0);
         for (const QString& text : {u"Linie 1"_s, u"Linie 12"_s, u"Linie 1"_s})
             EditBezChange(e.Plan, e.Modified, text);
         e.History.End(e.Plan, 0);
     }},
    {"description typed in one session", UndoSteps::PlanDescription(), NoPrepare,
     [](Editor& e) {
         e.History.Begin(UndoSteps::PlanDescription(), e.Plan, 0);
         for (const QString& text : {u"Werktag"_s, u"Werkta"_s, u"Samstags"_s}) {
             auto c = e.Screen.OpenCanvas();
             EditBemChange(e.Plan, e.View, e.Modified, text, *c);
         }
         e.History.End(e.Plan, 0);
     }},
};

} // namespace

// Every command is one step: undone, the plan is the plan before it field for
// field; redone, the plan after it. ExpectSamePlan compares what the user
// edits, not the rectangles the drawing caches: those belong to the last
// drawing, and the plan put back is drawn anew before anything reads them.
TEST(PlanUndo, EveryCommandIsOneStepBackAndForth) {
    for (const StepCase& c : Cases) {
        SCOPED_TRACE(c.What);
        Editor e;
        const PlanRec start = e.Plan;
        c.Prepare(e);
        const PlanRec before = e.Plan;
        const int steps = e.History.UndoCount();
        c.Command(e);
        const PlanRec after = e.Plan;
        ASSERT_FALSE(SamePlanData(before, after)) << "the command changed nothing";
        ASSERT_EQ(e.History.UndoCount(), steps + 1);
        EXPECT_EQ(UndoMenuText(e.History), u"Rückgängig: "_s + c.Step);
        EXPECT_EQ(RedoMenuText(e.History), u"Wiederholen"_s);

        ASSERT_TRUE(e.Undo());
        const PlanRec& expected = c.BeforePrepare ? start : before;
        ExpectSamePlan(e.Plan, expected);
        EXPECT_TRUE(SamePlanData(e.Plan, expected));
        EXPECT_EQ(e.State.EditMode, c.ModeAfterUndo);
        EXPECT_EQ(RedoMenuText(e.History), u"Wiederholen: "_s + c.Step);

        ASSERT_TRUE(e.Redo());
        ExpectSamePlan(e.Plan, after);
        EXPECT_TRUE(SamePlanData(e.Plan, after));
        EXPECT_EQ(e.State.EditMode, c.ModeAfterRedo);
        if (e.State.EditMode == EditInsertTrain) {
            EXPECT_EQ(e.State.InsertPoints, e.Plan.Trains[e.State.InsertTrain].PointCount);
        }
        EXPECT_FALSE(e.History.CanRedo());
    }
}

namespace {

// Steps that rename the plan to "1", "2", … `count`.
void Renames(UndoBench& e, int from, int count) {
    for (int k = from; k < from + count; ++k)
        ASSERT_TRUE(e.Record(UndoSteps::PlanName(), [&] { e.Plan.PlanName = QString::number(k); }));
}

} // namespace

TEST(PlanUndo, KeepsTheLastHundredSteps) {
    // 100 steps are all kept: undoing them all gives back the first plan.
    UndoBench full(Linie());
    Renames(full, 1, PlanUndo::MaxSteps);
    EXPECT_EQ(full.History.UndoCount(), 100);
    for (int k = 0; k < 100; ++k)
        ASSERT_TRUE(full.Undo());
    EXPECT_EQ(full.Plan.PlanName, u"Linie"_s);
    EXPECT_FALSE(full.History.CanUndo());
    EXPECT_EQ(full.History.RedoCount(), 100);
    while (full.Redo()) {
    }
    EXPECT_EQ(full.Plan.PlanName, u"100"_s);

    // The 101st drops the oldest: the first plan cannot come back.
    UndoBench over(Linie());
    Renames(over, 1, PlanUndo::MaxSteps + 1);
    EXPECT_EQ(over.History.UndoCount(), 100);
    while (over.Undo()) {
    }
    EXPECT_EQ(over.Plan.PlanName, u"1"_s);
    EXPECT_EQ(over.History.RedoCount(), 100);
}

TEST(PlanUndo, TheStoredStateFollowsSavesAndSteps) {
    UndoBench e(Linie());
    // an opened plan is the stored plan
    EXPECT_TRUE(e.History.IsClean());
    Renames(e, 1, 2);
    EXPECT_FALSE(e.History.IsClean());
    e.History.MarkClean(); // saved after "2"
    EXPECT_TRUE(e.History.IsClean());
    e.Undo();
    EXPECT_FALSE(e.History.IsClean()) << "stepping away from the save";
    e.Redo();
    EXPECT_TRUE(e.History.IsClean()) << "back at the save";
    Renames(e, 3, 1);
    e.Undo();
    EXPECT_TRUE(e.History.IsClean());

    // A new step after undoing behind the save ends the way to it.
    e.Undo();
    ASSERT_EQ(e.Plan.PlanName, u"1"_s);
    Renames(e, 10, 1);
    EXPECT_FALSE(e.History.IsClean());
    while (e.Undo())
        EXPECT_FALSE(e.History.IsClean());

    // A save beyond the oldest step kept is gone with it.
    UndoBench far(Linie());
    far.History.MarkClean();
    Renames(far, 1, PlanUndo::MaxSteps);
    while (far.Undo()) {
    }
    EXPECT_TRUE(far.History.IsClean());
    while (far.Redo()) {
    }
    Renames(far, 200, 1);
    while (far.Undo())
        EXPECT_FALSE(far.History.IsClean());

    // A new plan never saved has no stored state; Clear (another plan
    // opened) empties both ways, and that plan is the stored one.
    e.History.ForgetClean();
    EXPECT_FALSE(e.History.IsClean());
    e.History.Clear();
    EXPECT_TRUE(e.History.IsClean());
    EXPECT_FALSE(e.History.CanUndo());
    EXPECT_FALSE(e.History.CanRedo());
    EXPECT_EQ(UndoMenuText(e.History), u"Rückgängig"_s);
    EXPECT_EQ(RedoMenuText(e.History), u"Wiederholen"_s);
}

// A command or gesture that changed nothing leaves no step behind, also when
// it marks the plan modified.
TEST(PlanUndo, NothingChangedIsNoStep) {
    Editor e;
    const QPoint label = e.Label(1, 2);
    // a press on a name box and a release without a move
    e.DragBy(label, 0, 0);
    // a run dragged down and back up again before the release
    e.History.Begin(UndoSteps::MoveRun(), e.Plan, 0);
    Press(e, label.x(), label.y());
    Move(e, label.x(), label.y() + 3);
    EXPECT_NE(e.Plan.Trains[1].Points[2].Time, Linie().Trains[1].Points[2].Time);
    Move(e, label.x(), label.y());
    e.Release();
    EXPECT_FALSE(e.History.End(e.Plan, 0));
    // a drag the bounds do not follow (past the following departure)
    e.DragBy(label, 0, 40);
    const int steps = e.History.UndoCount();
    EXPECT_EQ(steps, 0);
    // the same grid style again; a refused start hour
    e.Record(UndoSteps::Grid(), [&] { GridChoiceBoxChange(e.Plan, e.Modified, e.Plan.GridStyle); });
    e.Record(UndoSteps::StartHour(), [&] { UhrBegBoxChange(e.Plan, e.Modified, 7); });
    // a refused insertion click marks the plan modified, and is no step
    e.NewTrain();
    e.Modified = false;
    EXPECT_FALSE(e.Click(1, 1, 9 * 60 + 59) && e.Click(1, 2, 9 * 60));
    EXPECT_TRUE(e.Modified);
    EXPECT_EQ(e.History.UndoCount(), steps + 1) << "only the first point of the drawing";
    EXPECT_EQ(e.History.UndoName(), UndoSteps::LayPoint());
}

// Taking back points of a train being drawn lets the drawing go on; taking
// back its first point ends it and frees its slot; Redo draws on.
TEST(PlanUndo, PointsOfATrainBeingDrawn) {
    Editor e;
    e.NewTrain();
    ASSERT_EQ(e.State.InsertTrain, 3);
    ASSERT_TRUE(e.Click(3, 1, H6 + 100));
    ASSERT_TRUE(e.Click(4, 2, H6 + 120));
    ASSERT_TRUE(e.Click(4, 2, H6 + 125));
    e.Undo();
    EXPECT_EQ(e.State.EditMode, EditInsertTrain);
    EXPECT_EQ(e.Plan.Trains[3].PointCount, 2);
    EXPECT_EQ(e.State.InsertStep, StepStopDeparture);
    // the drawing goes on from the arrival
    EXPECT_FALSE(e.Click(4, 1, H6 + 130)) << "a wrong track";
    EXPECT_EQ(e.State.InsertError, u"Zug kann nur vom gleichen Gleis abfahren !"_s);
    ASSERT_TRUE(e.Click(4, 2, H6 + 130));
    EXPECT_FALSE(e.History.CanRedo());
    e.Undo();
    e.Undo();
    EXPECT_EQ(e.State.InsertStep, StepArrival);
    e.Undo();
    EXPECT_EQ(e.State.EditMode, EditTrains);
    EXPECT_EQ(e.Plan.TrainCount, 2) << "the slot is free again";
    EXPECT_FALSE(e.History.CanUndo());
    e.Redo();
    EXPECT_EQ(e.State.EditMode, EditInsertTrain);
    EXPECT_EQ(e.State.InsertTrain, 3);
    EXPECT_EQ(e.State.InsertStep, StepArrival);
    EXPECT_FALSE(e.State.TrainMarked);

    // A drawing just begun, without a point, ends before a step is undone.
    e.EndDrawing(); // a lone departure is dropped: slot freed
    EXPECT_EQ(e.Plan.TrainCount, 2);
    EXPECT_EQ(e.History.UndoName(), UndoSteps::EndInsertion());
    e.NewTrain();
    EXPECT_EQ(e.Plan.TrainCount, 3);
    e.Undo(); // the end of the drawing
    EXPECT_EQ(e.State.EditMode, EditInsertTrain);
    EXPECT_EQ(e.Plan.TrainCount, 3);
    EXPECT_EQ(e.Plan.Trains[3].PointCount, 1);
    EXPECT_EQ(e.Plan.Trains[3].Name, u"Zug #3"_s);
}

// After Undo nothing selected, marked or armed that no longer exists.
TEST(PlanUndo, VanishedSelectionsAreCleared) {
    Editor e;
    DrawTrain(e, 2);
    e.EndDrawing();
    ASSERT_EQ(e.State.SelTrain, 3);
    e.Select(3);
    e.State.SelPoint = 2;
    e.Plan.Stations[2].Marked = true;
    e.Undo(); // the end of the drawing: train 3 is drawn again
    EXPECT_FALSE(e.State.TrainMarked);
    EXPECT_FALSE(e.Plan.Stations[2].Marked);
    e.Undo();
    e.Undo();
    EXPECT_EQ(e.Plan.TrainCount, 2);
    EXPECT_EQ(e.State.SelTrain, 0);
    EXPECT_EQ(e.State.SelPoint, 0);
    EXPECT_EQ(e.State.InsertTrain, 0);
    EXPECT_FALSE(e.State.TrainMarked);
    // a selection that still exists stays
    e.Select(1);
    e.State.SelPoint = 4;
    Renames(e, 1, 1);
    e.Undo();
    EXPECT_EQ(e.State.SelTrain, 1);
    EXPECT_EQ(e.State.SelPoint, 4);
    EXPECT_TRUE(e.State.TrainMarked);
    EXPECT_EQ(e.State.EditMode, EditTrains);
}

// The station commands store the plan at once; their Undo puts back the plan
// in memory only.
TEST(PlanUndo, UndoOfAStationCommandWritesNothing) {
    Editor e;
    const StationChoice neu{u"Neudorf"_s, u"ND"_s, 2, {u"1"_s, u"2"_s}};
    Tdm& dm = e.Dm();
    e.Record(UndoSteps::InsertStation(),
             [&] { InsertStation(dm, e.Plan, neu, e.DocState, e.Modified, e.User); });
    ASSERT_EQ(e.Tables->Rows(u"BhfPlan.DAT"_s), 6);
    ASSERT_FALSE(e.Modified);
    e.History.MarkClean();
    e.Undo();
    EXPECT_EQ(e.Plan.StationCount, 5);
    EXPECT_FALSE(e.History.IsClean());
    EXPECT_EQ(e.Tables->Rows(u"BhfPlan.DAT"_s), 6);
    e.Redo();
    EXPECT_TRUE(e.History.IsClean());
    EXPECT_EQ(e.Plan.Stations[6].Name, u"Neudorf"_s);
}
