#include "ScriptedQuestions.h"
#include "StationRows.h"
#include "StoreFixture.h"

#include "editing/StationCommands.h"
#include "model/TimeOfDay.h"
#include "store/PlanConflict.h"
#include "store/PlanDigest.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Two programs on one folder: A (the fixture's data module) and B, each with
// the stored plan "Linie" open.
struct TwoPrograms : StoreFixture {
    TwoPrograms() {
        auto plan = MakePlan(3, 2, 2, 4);
        plan->PlanName = u"Linie"_s;
        StoreNew(*Dm, *MakePlan(2, 1, 1, 2)); // a neighbour nobody changes
        StoreNew(*Dm, *plan);
        QString error;
        B = Tdm::Open(Dir.Path(), error);
        EXPECT_TRUE(B) << error.toStdString();
        OpenIn(*Dm, a);
        OpenIn(*B, b);
    }
    void OpenIn(Tdm& dm, std::unique_ptr<PlanRec>& plan) {
        Cursor& t = dm.tSavePlan;
        t.Refresh();
        for (t.First(); !t.Eof(); t.Next())
            if (t.FieldByName(u"NAME"_s).AsString() == u"Linie"_s)
                break;
        ASSERT_FALSE(t.Eof());
        plan = std::make_unique<PlanRec>();
        ASSERT_TRUE(LoadPlan(dm, *plan).Ok);
    }
    // What a third program finds stored.
    std::unique_ptr<PlanRec> Stored(const QString& name) {
        return StoredPlanNamed(Dir.Path(), name);
    }

    std::unique_ptr<Tdm> B;
    std::unique_ptr<PlanRec> a, b;
    std::uint8_t stateA = DocStored, stateB = DocStored;
    bool modifiedA = false, modifiedB = false;
};

// Runs SQL on one table file as another program would.
void OtherProgram(const QString& path, const char* sql) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &other), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(other, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(other);
}

TEST(PlanConflict, TheSecondSaveOfOnePlanIsNotWrittenUnaskedAndTheUserDecides) {
    TwoPrograms f;
    f.a->PlanDescription = u"Von A"_s;
    ASSERT_TRUE(StorePlan(*f.Dm, *f.a, f.stateA, f.modifiedA).Ok);
    f.b->PlanName = u"Umbenannt"_s;
    f.modifiedB = true;

    // Without a question nothing of B's is written.
    const StoreResult refused = StorePlan(*f.B, *f.b, f.stateB, f.modifiedB);
    EXPECT_FALSE(refused.Ok);
    EXPECT_TRUE(refused.Conflict);
    EXPECT_EQ(refused.Error, u"Der Fahrplan „Umbenannt“ wurde seit dem Öffnen oder letzten "
                             u"Speichern von einem anderen Programm geändert."_s);
    EXPECT_EQ(f.stateB, DocStored);
    EXPECT_TRUE(f.modifiedB);
    ExpectSamePlan(*f.Stored(u"Linie"_s), *f.a);
    EXPECT_EQ(f.B->DBAll.TransactionDepth, 0);

    // Asked and cancelled: still nothing.
    ScriptedQuestions user;
    user.Choices = {-1};
    StoreResult result = StorePlanAsking(*f.B, *f.b, f.stateB, f.modifiedB, user);
    EXPECT_FALSE(result.Ok);
    EXPECT_TRUE(result.Error.isEmpty());
    EXPECT_EQ(user.Asked, QStringList{ConflictQuestion(u"Umbenannt"_s)});
    EXPECT_TRUE(f.modifiedB);
    ExpectSamePlan(*f.Stored(u"Linie"_s), *f.a);

    // Overwritten on purpose: B's plan is stored, A's description is gone.
    user.Choices = {ConflictOverwrite};
    result = StorePlanAsking(*f.B, *f.b, f.stateB, f.modifiedB, user);
    ASSERT_TRUE(result.Ok) << result.Error.toStdString();
    EXPECT_FALSE(f.modifiedB);
    ExpectSamePlan(*f.Stored(u"Umbenannt"_s), *f.b);
    EXPECT_EQ(f.Rows(SavePlanFile), 2);

    // Now A is the one behind: its save with nothing changed asks too.
    EXPECT_TRUE(StorePlan(*f.Dm, *f.a, f.stateA, f.modifiedA).Conflict);
    // And B, having written last, saves again without a question.
    EXPECT_TRUE(StorePlan(*f.B, *f.b, f.stateB, f.modifiedB).Ok);
}

TEST(PlanConflict, StoringUnderAnotherNameKeepsTheOtherProgramsPlan) {
    TwoPrograms f;
    f.a->PlanDescription = u"Von A"_s;
    ASSERT_TRUE(StorePlan(*f.Dm, *f.a, f.stateA, f.modifiedA).Ok);
    f.b->Trains[1].Name = u"IC 5"_s;
    f.modifiedB = true;

    // The save-as dialog cancelled is the whole save cancelled.
    ScriptedQuestions user;
    user.Choices = {ConflictSaveAs};
    user.Names = {QString()};
    StoreResult result = StorePlanAsking(*f.B, *f.b, f.stateB, f.modifiedB, user);
    EXPECT_FALSE(result.Ok);
    EXPECT_TRUE(result.Error.isEmpty());
    EXPECT_EQ(f.b->PlanName, u"Linie"_s);
    EXPECT_EQ(f.Rows(SavePlanFile), 2);

    user.Choices = {ConflictSaveAs};
    user.Names = {u"Linie B"_s};
    result = StorePlanAsking(*f.B, *f.b, f.stateB, f.modifiedB, user);
    ASSERT_TRUE(result.Ok) << result.Error.toStdString();
    EXPECT_EQ(user.Asked.back(), u"Speichern unter: Linie"_s);
    EXPECT_EQ(f.b->PlanName, u"Linie B"_s);
    EXPECT_EQ(f.b->PlanDescription, u"Kopie"_s);
    EXPECT_EQ(f.stateB, DocStored);
    EXPECT_FALSE(f.modifiedB);
    EXPECT_EQ(f.Rows(SavePlanFile), 3);
    ExpectSamePlan(*f.Stored(u"Linie"_s), *f.a);
    ExpectSamePlan(*f.Stored(u"Linie B"_s), *f.b);
    // B now works on its own copy: its next save replaces that copy unasked.
    EXPECT_EQ(f.B->tSavePlan.FieldByName(u"NAME"_s).AsString(), u"Linie B"_s);
    f.b->Trains[2].Name = u"IC 6"_s;
    ASSERT_TRUE(StorePlan(*f.B, *f.b, f.stateB, f.modifiedB).Ok);
    ExpectSamePlan(*f.Stored(u"Linie B"_s), *f.b);
    ExpectSamePlan(*f.Stored(u"Linie"_s), *f.a);
}

TEST(PlanConflict, StationInsertionAndRemovalAskToo) {
    TwoPrograms f;
    AddStation(*f.B, u"Zell"_s, u"ZL"_s, 2);
    // B inserts a station, which is stored at once.
    ScriptedQuestions userB;
    const EditMessage inserted = InsertStation(*f.B, *f.b, StationChoice{u"Zell"_s, u"ZL"_s, 2, {}},
                                               f.stateB, f.modifiedB, userB);
    ASSERT_TRUE(inserted.IsEmpty() && !inserted.Cancelled) << inserted.Text.toStdString();
    ASSERT_EQ(f.Stored(u"Linie"_s)->StationCount, 4);

    // A saves with nothing changed: asked, and cancelling keeps B's station.
    ScriptedQuestions userA;
    userA.Choices = {-1};
    StoreResult saved = StorePlanAsking(*f.Dm, *f.a, f.stateA, f.modifiedA, userA);
    EXPECT_FALSE(saved.Ok);
    EXPECT_EQ(userA.Asked, QStringList{ConflictQuestion(u"Linie"_s)});
    EXPECT_EQ(f.Stored(u"Linie"_s)->StationCount, 4);

    // A removes its third station: asked as well; cancelled, nothing changes.
    f.a->Stations[3].Marked = true;
    f.a->Trains[1].PointCount = 2; // station 3 unused
    f.a->Trains[2].PointCount = 2;
    userA.Choices = {-1};
    const auto before = std::make_unique<PlanRec>(*f.a);
    const EditMessage removed = RemoveMarkedStation(*f.Dm, *f.a, f.stateA, f.modifiedA, userA);
    EXPECT_TRUE(removed.Cancelled);
    EXPECT_TRUE(removed.IsEmpty());
    ExpectSamePlan(*f.a, *before);
    EXPECT_EQ(f.Stored(u"Linie"_s)->StationCount, 4);

    // Overwriting is what the user chose: then B's station goes.
    userA.Choices = {ConflictOverwrite};
    const EditMessage again = RemoveMarkedStation(*f.Dm, *f.a, f.stateA, f.modifiedA, userA);
    ASSERT_TRUE(again.IsEmpty() && !again.Cancelled) << again.Text.toStdString();
    EXPECT_EQ(f.a->StationCount, 2);
    ExpectSamePlan(*f.Stored(u"Linie"_s), *f.a);
}

TEST(PlanConflict, AnyChangeByAnotherProgramIsNoticedAndNoChangeIsNot) {
    struct Change {
        const char* Name;
        const char16_t* File;
        const char* Sql;
        bool Noticed;
        // A second table the same change writes, where one alone would
        // leave a plan the load refuses.
        const char16_t* File2 = nullptr;
        const char* Sql2 = nullptr;
    };
    // The plan "Linie" is the second stored plan (REFPLAN 2).
    const Change changes[] = {
        {"header", u"SavePlan.DAT", "UPDATE SavePlan SET UHRBIS = 23 WHERE REFPLAN = 2", true},
        {"station", u"BhfPlan.DAT",
         "UPDATE BhfPlan SET BHFABK = 'X' WHERE BHFID = (SELECT max(BHFID) FROM BhfPlan)", true},
        {"track added", u"GlsPlan.DAT",
         "INSERT INTO GlsPlan (BHFID, GLSBEZ) SELECT max(BHFID), '9' FROM GlsPlan", true,
         u"BhfPlan.DAT",
         "UPDATE BhfPlan SET ANZGLS = ANZGLS + 1 WHERE BHFID = (SELECT max(BHFID) FROM BhfPlan)"},
        {"track", u"GlsPlan.DAT",
         "UPDATE GlsPlan SET GLSBEZ = 'Z' WHERE LFD = (SELECT max(LFD) FROM GlsPlan)", true},
        {"train", u"ZugPlan.DAT", "UPDATE ZugPlan SET COL = 65280 WHERE REFPLAN = 2", true},
        {"point", u"ZCntPlan.DAT",
         "UPDATE ZCntPlan SET UHRZEIT = '23:59:00' WHERE LFD = (SELECT max(LFD) FROM ZCntPlan)",
         true},
        {"same value written", u"ZugPlan.DAT", "UPDATE ZugPlan SET COL = COL", false},
        {"another plan", u"SavePlan.DAT", "UPDATE SavePlan SET NAME = 'Andere' WHERE REFPLAN = 1",
         false},
    };
    TwoPrograms f;
    for (const Change& c : changes) {
        SCOPED_TRACE(c.Name);
        OtherProgram(f.Dir.File(QString::fromUtf16(c.File)), c.Sql);
        if (c.File2)
            OtherProgram(f.Dir.File(QString::fromUtf16(c.File2)), c.Sql2);
        EXPECT_EQ(ChangedByOthers(*f.Dm, 2), c.Noticed);
        const StoreResult result = StorePlan(*f.Dm, *f.a, f.stateA, f.modifiedA);
        EXPECT_EQ(result.Conflict, c.Noticed);
        EXPECT_EQ(result.Ok, !c.Noticed);
        // A takes the change in, so the next row starts from the stored plan.
        f.OpenIn(*f.Dm, f.a);
        EXPECT_FALSE(ChangedByOthers(*f.Dm, 2));
    }
    // The same plan stored again by another program (new row numbers for
    // every detail row) is no change.
    f.OpenIn(*f.B, f.b);
    ASSERT_TRUE(StorePlan(*f.B, *f.b, f.stateB, f.modifiedB).Ok);
    EXPECT_FALSE(ChangedByOthers(*f.Dm, 2));
    EXPECT_TRUE(StorePlan(*f.Dm, *f.a, f.stateA, f.modifiedA).Ok);
    // Removing a point row is noticed as well.
    OtherProgram(f.Dir.File(ZCntPlanFile),
                 "DELETE FROM ZCntPlan WHERE LFD = (SELECT max(LFD) FROM ZCntPlan)");
    EXPECT_TRUE(StorePlan(*f.Dm, *f.a, f.stateA, f.modifiedA).Conflict);
}

} // namespace
