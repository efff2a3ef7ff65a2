/*
 * Exercises PlanStore's save, load and delete routines against real SQLite files, one file per
 * table, in StoreFixture's directory. Most tests build a plan with MakePlan, store it with
 * StoreNew or StorePlan, and compare a reload with ExpectSamePlan. Others open the same files
 * through a second sqlite3 connection to change, spoil or delete rows behind the store's back, or
 * to move the AUTOINCREMENT counter up to the 32-bit limit. The checks cover row counts per table,
 * how fields are cut, how times are written, where the header cursor stands after saves and
 * deletes, and that refused calls write nothing and leave docState and modified alone.
 */
#include "StoreFixture.h"

#include "model/TimeOfDay.h"
#include "store/PlanStore.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Loads the plan at the current tSavePlan row into a fresh PlanRec. A failed load counts as a test
// failure, but the record is still returned so the caller's comparison runs.
std::unique_ptr<PlanRec> Load(Tdm& dm) {
    auto plan = std::make_unique<PlanRec>();
    const StoreResult result = LoadPlan(dm, *plan);
    EXPECT_TRUE(result.Ok) << result.Error.toStdString();
    return plan;
}

// Reads the stored time text of the point in the given 1-based row of tZCntPlan, in the cursor's
// row order.
QString PointTime(StoreFixture& f, int row) {
    Cursor& c = f.Dm->tZCntPlan;
    c.SetRecNo(row);
    return c.FieldByName(u"UHRZEIT"_s).AsString();
}

TEST(PlanStore, RoundTripKeepsEveryStoredField) {
    StoreFixture f;
    // Eight points: three runs to the right, the last one back to the left.
    auto plan = MakePlan(4, 3, 5, 8);
    plan->Trains[3].Color = 0x808080;
    ASSERT_EQ(plan->Trains[3].Points[8].Richtung, RichtungLeft);
    StoreNew(*f.Dm, *plan);
    // The row counts follow the plan's shape: one header, 4 stations, 4 × 3 tracks, 5 trains and 5
    // × 8 points.
    EXPECT_EQ(f.Rows(SavePlanFile), 1);
    EXPECT_EQ(f.Rows(BhfPlanFile), 4);
    EXPECT_EQ(f.Rows(GlsPlanFile), 12);
    EXPECT_EQ(f.Rows(ZugPlanFile), 5);
    EXPECT_EQ(f.Rows(ZCntPlanFile), 40);
    Cursor& h = f.Dm->tSavePlan;
    EXPECT_EQ(h.FieldByName(u"ANZBHF"_s).AsInteger(), 4);
    EXPECT_EQ(h.FieldByName(u"ANZZUG"_s).AsInteger(), 5);
    EXPECT_EQ(h.FieldByName(u"BACKCOL"_s).AsInteger(), 0xC0C0C0);
    EXPECT_TRUE(h.FieldByName(u"TAKTFP"_s).AsBoolean());
    auto loaded = Load(*f.Dm);
    ExpectSamePlan(*loaded, *plan);
    // Loaded slots come back in use and unmarked.
    EXPECT_TRUE(loaded->Stations[2].InUse);
    EXPECT_FALSE(loaded->Stations[2].Marked);
    EXPECT_TRUE(loaded->Trains[5].InUse);
}

TEST(PlanStore, LargestAndSmallestLegalPlansComeBackEqual) {
    // 20 stations of 30 tracks, 50 trains of 100 points, every header field
    // at the top of its range, the last second of the day.
    StoreFixture f;
    auto largest = MakePlan(MaxStations, MaxTracks, MaxTrains, MaxPoints);
    largest->StartHour = 23;
    largest->EndHour = 24;
    largest->GridStyle = 4;
    largest->Zoom = 9;
    // The last point of the last train gets the latest second of the day.
    largest->Trains[MaxTrains].Points[MaxPoints].Time = EncodeTime(23, 59, 59);
    // The train stops at the last station on its last track.
    ASSERT_EQ(largest->Trains[1].Points[38].BhfIdx, MaxStations);
    largest->Trains[1].Points[38].GlsIdx = MaxTracks;
    largest->Trains[1].Points[39].GlsIdx = MaxTracks;
    StoreNew(*f.Dm, *largest);
    ExpectSamePlan(*Load(*f.Dm), *largest);
    // And at the bottom: one station without tracks, no trains.
    auto smallest = MakePlan(1, 0, 0, 0);
    smallest->StartHour = 0;
    smallest->EndHour = 1;
    smallest->GridStyle = 0;
    smallest->Zoom = 1;
    StoreNew(*f.Dm, *smallest);
    ExpectSamePlan(*Load(*f.Dm), *smallest);
    // The largest plan was stored first, so it is row one. Storing the smallest plan added a
    // second header without changing it.
    f.Dm->tSavePlan.First();
    ExpectSamePlan(*Load(*f.Dm), *largest);
}

TEST(PlanStore, LoadReadsRowsChangedByAnotherProgram) {
    StoreFixture f;
    auto plan = MakePlan(2, 2, 2, 2);
    StoreNew(*f.Dm, *plan);
    ExpectSamePlan(*Load(*f.Dm), *plan);
    // One table at a time, each load after the change of one table only: the
    // details must be read afresh even when their plan's header stayed.
    struct Change {
        const char* File;
        const char* Sql;
        void (*Expect)(PlanRec& plan);
    };
    // Each change touches one table only. Expect applies the same edit to the expected plan, so
    // the edits add up and each load must show every change so far.
    const Change changes[] = {
        {"BhfPlan.DAT",
         "UPDATE BhfPlan SET BHFBEZ = 'Neustadt' WHERE BHFID = (SELECT min(BHFID) FROM BhfPlan)",
         [](PlanRec& p) { p.Stations[1].Name = u"Neustadt"_s; }},
        {"GlsPlan.DAT",
         "UPDATE GlsPlan SET GLSBEZ = '7a' WHERE LFD = (SELECT max(LFD) FROM GlsPlan)",
         [](PlanRec& p) { p.Stations[2].Tracks[2].Designation = u"7a"_s; }},
        {"ZugPlan.DAT",
         "UPDATE ZugPlan SET BEZ = 'IC 7' WHERE LFD = (SELECT max(LFD) FROM ZugPlan)",
         [](PlanRec& p) { p.Trains[2].Name = u"IC 7"_s; }},
        {"ZCntPlan.DAT",
         "UPDATE ZCntPlan SET UHRZEIT = '00:11:00' WHERE LFD = (SELECT min(LFD) FROM ZCntPlan)",
         [](PlanRec& p) { p.Trains[1].Points[1].Time = EncodeTime(0, 11); }},
        {"SavePlan.DAT", "UPDATE SavePlan SET NAME = 'Umbenannt', ZOOM = 3",
         [](PlanRec& p) {
             p.PlanName = u"Umbenannt"_s;
             p.Zoom = 3;
         }},
    };
    sqlite3* other = nullptr;
    for (const Change& c : changes) {
        SCOPED_TRACE(c.File);
        // Each table is its own .DAT file, so the change goes through a separate connection to
        // that file while the store keeps its own connection open.
        ASSERT_EQ(
            sqlite3_open((f.Dir.Path() + u'/' + QString::fromUtf8(c.File)).toUtf8().constData(),
                         &other),
            SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(other, c.Sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
        c.Expect(*plan);
        ExpectSamePlan(*Load(*f.Dm), *plan);
    }
    // A header deleted elsewhere is said so, and the open plan stays.
    ASSERT_EQ(sqlite3_open((f.Dir.Path() + u"/SavePlan.DAT"_s).toUtf8().constData(), &other),
              SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(other, "DELETE FROM SavePlan", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // A different plan in memory, compared with a copy taken beforehand, shows that a failed load
    // leaves its target untouched.
    auto open = MakePlan(3, 1, 0, 0);
    const auto copy = std::make_unique<PlanRec>(*open);
    const StoreResult result = LoadPlan(*f.Dm, *open);
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Error, u"Der Fahrplan „Umbenannt“ kann nicht geöffnet werden. Er wurde "
                            u"inzwischen von einem anderen Programm gelöscht."_s);
    ExpectSamePlan(*open, *copy);
}

TEST(PlanStore, LoadCutsTextsToTheirFieldsAndShowsControlCharactersAsSpaces) {
    StoreFixture f;
    auto plan = MakePlan(2, 2, 1, 2);
    StoreNew(*f.Dm, *plan);
    // Written by another program: 10 000 characters, a NUL, line breaks, a tab.
    const char* longText = "replace(hex(zeroblob(5000)), '0', 'x')";
    struct Spoil {
        const char* File;
        QByteArray Sql;
    };
    // The UPDATEs have no WHERE, so every row of a table gets the same text.
    const Spoil spoils[] = {
        {"SavePlan.DAT", QByteArray("UPDATE SavePlan SET NAME = 'Lin' || char(0) || 'ie' || "
                                    "char(13, 10) || ") +
                             longText + ", BESCHREIB = 'Zwei' || char(10) || 'Zeilen' || " +
                             longText},
        {"BhfPlan.DAT", QByteArray("UPDATE BhfPlan SET BHFBEZ = 'Nord' || char(9) || ") + longText +
                            ", BHFABK = 'AB' || char(10) || 'CDEFG'"},
        {"GlsPlan.DAT", "UPDATE GlsPlan SET GLSBEZ = char(10) || '123'"},
        {"ZugPlan.DAT", QByteArray("UPDATE ZugPlan SET BEZ = 'IC' || char(8232) || ") + longText},
    };
    for (const Spoil& spoil : spoils) {
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(
                      (f.Dir.Path() + u'/' + QString::fromLatin1(spoil.File)).toUtf8().constData(),
                      &other),
                  SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(other, spoil.Sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK)
            << spoil.Sql.constData();
        sqlite3_close(other);
    }
    auto loaded = Load(*f.Dm);
    // NAME keeps 30 characters: 'Lin', the NUL as a space, 'ie', CR and LF as two spaces, then 22
    // of the x's.
    EXPECT_EQ(loaded->PlanName, u"Lin ie  "_s + QString(22, u'x'));
    // BESCHREIB keeps 80 characters: the 11 of 'Zwei Zeilen', with the LF shown as a space, then
    // 69 x's.
    EXPECT_EQ(loaded->PlanDescription, u"Zwei Zeilen"_s + QString(69, u'x'));
    // Station names keep 30 characters: 'Nord', the tab as a space, then 25 x's.
    EXPECT_EQ(loaded->Stations[1].Name, u"Nord "_s + QString(25, u'x'));
    // Abbreviations keep five characters, with the LF shown as a space.
    EXPECT_EQ(loaded->Stations[2].Abbrev, u"AB CD"_s);
    // Track designations keep two characters, so LF followed by '123' gives a space and '1'.
    EXPECT_EQ(loaded->Stations[2].Tracks[2].Designation.Text(), u" 1"_s);
    // Train names keep ten characters. U+2028, a line separator outside ASCII, is also shown as a
    // space.
    EXPECT_EQ(loaded->Trains[1].Name, u"IC "_s + QString(7, u'x'));
}

TEST(PlanStore, TextsAreCutTimesWrittenAsTextAndDesignationsToTwo) {
    StoreFixture f;
    auto plan = MakePlan(2, 2, 1, 4);
    plan->PlanName = QString(31, u'N');
    plan->Stations[1].Tracks[1].Designation = u"12a"_s;
    plan->Trains[1].Name = u"Eilzug 1234"_s; // eleven characters
    // 30.4 seconds. The stored text has no fraction.
    plan->Trains[1].Points[1].Time = EncodeTime(0, 0, 30, 400);
    // 1.0 is a whole day. It is written as midnight and reads back as 0.0.
    plan->Trains[1].Points[2].Time = 1.0;
    plan->Trains[1].Points[3].Time = EncodeTime(7, 5);
    // One millisecond before midnight, the fraction is dropped and not rounded up, so the text
    // stays 23:59:59.
    plan->Trains[1].Points[4].Time = EncodeTime(23, 59, 59, 999);
    StoreNew(*f.Dm, *plan);
    EXPECT_EQ(f.Dm->tSavePlan.FieldByName(u"NAME"_s).AsString(), QString(30, u'N'));
    EXPECT_EQ(PointTime(f, 1), u"00:00:30"_s);
    EXPECT_EQ(PointTime(f, 2), u"00:00:00"_s);
    EXPECT_EQ(PointTime(f, 3), u"07:05:00"_s);
    EXPECT_EQ(PointTime(f, 4), u"23:59:59"_s);
    auto loaded = Load(*f.Dm);
    // On store, the name is cut to 30 characters, the designation to two and the train name to
    // ten.
    EXPECT_EQ(loaded->PlanName, QString(30, u'N'));
    EXPECT_EQ(loaded->Stations[1].Tracks[1].Designation.Text(), u"12"_s);
    EXPECT_EQ(loaded->Trains[1].Name, u"Eilzug 123"_s);
    EXPECT_DOUBLE_EQ(loaded->Trains[1].Points[1].Time, EncodeTime(0, 0, 30));
    EXPECT_DOUBLE_EQ(loaded->Trains[1].Points[2].Time, 0.0);
    EXPECT_DOUBLE_EQ(loaded->Trains[1].Points[3].Time, EncodeTime(7, 5));
}

TEST(PlanStore, SlotsNotInUseAreSkippedAndRenumberedAndEmptyTrainsKept) {
    StoreFixture f;
    auto plan = MakePlan(3, 2, 5, 4);
    plan->Trains[2].InUse = false;
    plan->Trains[4].InUse = false;
    plan->Trains[5].PointCount = 0;
    StoreNew(*f.Dm, *plan);
    // Trains 2 and 4 are not in use and get no rows. Trains 1 and 3 give four points each and
    // train 5 none, so there are 8 point rows.
    EXPECT_EQ(f.Rows(ZugPlanFile), 3);
    EXPECT_EQ(f.Rows(ZCntPlanFile), 8);
    auto loaded = Load(*f.Dm);
    ASSERT_EQ(loaded->TrainCount, 3);
    // Loaded slots are packed as 1 to 3, while each train's Number keeps its original 1, 3 or 5.
    EXPECT_EQ(loaded->Trains[1].Number, 1);
    EXPECT_EQ(loaded->Trains[2].Number, 3);
    EXPECT_EQ(loaded->Trains[3].Number, 5);
    EXPECT_EQ(loaded->Trains[2].Name, u"Zug #3"_s);
    // A train without points still gets its ZugPlan row and comes back in use.
    EXPECT_EQ(loaded->Trains[3].PointCount, 0);
    EXPECT_TRUE(loaded->Trains[3].InUse);
}

TEST(PlanStore, SavingTwiceKeepsTheHeaderAndGivesNewDetailRows) {
    StoreFixture f;
    auto plan = MakePlan(2, 2, 2, 2);
    StoreNew(*f.Dm, *plan);
    // The header's REFPLAN and the lowest detail keys before the second save.
    const int refPlan = f.Dm->tSavePlan.FieldByName(u"REFPLAN"_s).AsInteger();
    const qint64 firstBhf = f.Query(u"SELECT min(BHFID) FROM %1"_s, {BhfPlanFile});
    const qint64 firstCnt = f.Query(u"SELECT min(LFD) FROM %1"_s, {ZCntPlanFile});
    auto before = Load(*f.Dm);
    std::uint8_t docState = DocStored;
    bool modified = true;
    // Saving a stored plan edits the same header and replaces its details. docState stays
    // DocStored and modified is cleared.
    ASSERT_TRUE(StorePlan(*f.Dm, *plan, docState, modified).Ok);
    EXPECT_EQ(docState, DocStored);
    EXPECT_FALSE(modified);
    EXPECT_EQ(f.Rows(SavePlanFile), 1);
    EXPECT_EQ(f.Dm->tSavePlan.FieldByName(u"REFPLAN"_s).AsInteger(), refPlan);
    // Station keys firstBhf and firstBhf + 1 are gone, as are point keys firstCnt to firstCnt + 3
    // (2 trains × 2 points). The new rows got new keys.
    EXPECT_GT(f.Query(u"SELECT min(BHFID) FROM %1"_s, {BhfPlanFile}), firstBhf + 1);
    EXPECT_GT(f.Query(u"SELECT min(LFD) FROM %1"_s, {ZCntPlanFile}), firstCnt + 3);
    // Still only 2 × 2 track rows, so the old rows were removed and not kept beside the new ones.
    EXPECT_EQ(f.Rows(GlsPlanFile), 4);
    EXPECT_EQ(f.Orphans(), 0);
    ExpectSamePlan(*Load(*f.Dm), *before);
}

TEST(PlanStore, SaveAsInsertsANewHeaderAndLeavesTheOldPlan) {
    StoreFixture f;
    auto first = MakePlan(2, 1, 1, 2);
    StoreNew(*f.Dm, *first);
    auto second = MakePlan(3, 2, 2, 4);
    second->PlanName = u"Kopie"_s;
    StoreNew(*f.Dm, *second);
    // After StoreNew the header cursor stands on the header just inserted, which is the second
    // row.
    EXPECT_EQ(f.Dm->tSavePlan.RecNo(), 2);
    ExpectSamePlan(*Load(*f.Dm), *second);
    f.Dm->tSavePlan.First();
    ExpectSamePlan(*Load(*f.Dm), *first);
}

TEST(PlanStore, LoadUsesTheRowsNotTheHeaderCountsAndLeavesSlotsBeyond) {
    StoreFixture f;
    StoreNew(*f.Dm, *MakePlan(3, 2, 0, 0));
    Cursor& h = f.Dm->tSavePlan;
    h.Edit();
    // The header counts are set to 7 stations and 9 trains, while the rows still hold 3 and 0.
    h.FieldByName(u"ANZBHF"_s).SetInteger(7);
    h.FieldByName(u"ANZZUG"_s).SetInteger(9);
    h.Post();
    // The target starts with five stations, so slot 4 shows what happens beyond the loaded count.
    // Spare starts nonzero to show that the load resets it.
    auto plan = MakePlan(5, 4, 2, 2);
    plan->Spare = 5;
    ASSERT_TRUE(LoadPlan(*f.Dm, *plan).Ok);
    EXPECT_EQ(plan->StationCount, 3);
    EXPECT_EQ(plan->TrainCount, 0); // a plan without trains
    EXPECT_EQ(plan->Spare, 0);
    EXPECT_EQ(plan->Stations[4].Name, u"Bahnhof 4"_s); // beyond the count, as it was
}

TEST(PlanStore, PreconditionsAreRefusedWithoutWriting) {
    StoreFixture f;
    auto plan = MakePlan(2, 2, 1, 2);
    std::uint8_t docState = DocStored; // but no stored plan
    bool modified = true;
    // DocStored on an empty SavePlan has no header to edit, so it is refused with the plan's name
    // in the message.
    StoreResult result = StorePlan(*f.Dm, *plan, docState, modified);
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Error, u"Der Fahrplan „Plan 2×1“ wurde nicht gespeichert: Es ist kein "
                            u"gespeicherter Fahrplan gewählt."_s);
    // DocNone is refused too, and docState and modified stay as they were.
    docState = DocNone;
    EXPECT_FALSE(StorePlan(*f.Dm, *plan, docState, modified).Ok);
    EXPECT_EQ(docState, DocNone);
    EXPECT_TRUE(modified);
    // 31 tracks are one above the limit, refused even for a new plan.
    plan->Stations[2].TrackCount = 31;
    docState = DocNew;
    EXPECT_FALSE(StorePlan(*f.Dm, *plan, docState, modified).Ok);
    // With no header row, load and delete also fail, and no table got a row.
    EXPECT_FALSE(LoadPlan(*f.Dm, *plan).Ok);
    EXPECT_FALSE(DeleteStoredPlan(*f.Dm).Ok);
    EXPECT_EQ(f.Rows(SavePlanFile) + f.Rows(BhfPlanFile) + f.Rows(GlsPlanFile), 0);
}

TEST(PlanStore, DeleteRoutinesRemoveExactlyTheirRows) {
    StoreFixture f;
    for (int i = 1; i <= 3; ++i)
        StoreNew(*f.Dm, *MakePlan(2, 2, 2, 2));
    // Three plans, each with 2 stations, 2 × 2 tracks, 2 trains and 2 × 2 points. The cursor goes
    // to the middle plan.
    f.Dm->tSavePlan.SetRecNo(2);
    // Only plan 2's details go: station rows drop from 6 to 4 and point rows from 12 to 8. Its
    // header stays, and the detail cursor shows no rows.
    ASSERT_TRUE(DeletePlanDetails(*f.Dm).Ok);
    EXPECT_EQ(f.Rows(SavePlanFile), 3);
    EXPECT_EQ(f.Rows(BhfPlanFile), 4);
    EXPECT_EQ(f.Rows(ZCntPlanFile), 8);
    EXPECT_EQ(f.Dm->tBhfPlan.RecordCount(), 0);
    // Deleting a header moves the cursor to the following plan.
    ASSERT_TRUE(DeleteStoredPlan(*f.Dm).Ok);
    EXPECT_EQ(f.Dm->tSavePlan.FieldByName(u"REFPLAN"_s).AsInteger(), 3); // the following plan
    ASSERT_TRUE(DeleteStoredPlan(*f.Dm).Ok);
    EXPECT_EQ(f.Dm->tSavePlan.FieldByName(u"REFPLAN"_s).AsInteger(), 1); // the last went: preceding
    // Only plan 1 remains, with its 4 tracks and 4 points.
    EXPECT_EQ(f.Rows(SavePlanFile), 1);
    EXPECT_EQ(f.Rows(GlsPlanFile), 4);
    EXPECT_EQ(f.Rows(ZCntPlanFile), 4);
    EXPECT_EQ(f.Orphans(), 0);
    ASSERT_TRUE(DeleteStoredPlan(*f.Dm).Ok);
    EXPECT_EQ(f.Rows(SavePlanFile) + f.Rows(BhfPlanFile) + f.Rows(ZugPlanFile), 0);
}

TEST(PlanStore, StationNamesOfTheDatabaseAreCutToTwenty) {
    StoreFixture f;
    Cursor& t = f.Dm->tBhf;
    t.Insert();
    // 21 characters, cut to 20 when posted.
    t.FieldByName(u"Bahnhof"_s).SetString(u"Oberweiler Hauptbhf."_s + u'X'); // 21
    t.Post();
    EXPECT_EQ(t.FieldByName(u"Bahnhof"_s).AsString(), u"Oberweiler Hauptbhf."_s);
    // After reopening, the cut name is the key that is found, so the text was stored cut and not
    // only shown cut.
    f.Reopen();
    EXPECT_TRUE(f.Dm->tBhf.FindKey({u"Oberweiler Hauptbhf."_s}));
}

} // namespace

TEST(PlanStore, AHeaderDeletedElsewhereIsStoredAnewWithANotice) {
    StoreFixture f;
    StoreNew(*f.Dm, *MakePlan(1, 1, 0, 0)); // a neighbour that stays
    auto plan = MakePlan(3, 2, 2, 4);
    plan->PlanName = u"Talbahn"_s;
    StoreNew(*f.Dm, *plan);
    // The key of the header that the other program deletes.
    const int oldRef = f.Dm->tSavePlan.FieldByName(u"REFPLAN"_s).AsInteger();
    // Another program deletes the header row while the plan is open.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((f.Dir.Path() + u"/SavePlan.DAT"_s).toUtf8().constData(), &other),
              SQLITE_OK);
    const QByteArray sql = "DELETE FROM SavePlan WHERE REFPLAN = " + QByteArray::number(oldRef);
    EXPECT_EQ(sqlite3_exec(other, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    std::uint8_t docState = DocStored;
    bool modified = true;
    // The header behind DocStored is gone. StorePlan inserts a new header instead of failing and
    // reports this as a Notice, not an Error.
    const StoreResult result = StorePlan(*f.Dm, *plan, docState, modified);
    ASSERT_TRUE(result.Ok) << result.Error.toStdString();
    EXPECT_EQ(result.Notice, u"Der gespeicherte Fahrplan „Talbahn“ wurde inzwischen von einem "
                             u"anderen Programm gelöscht; er wurde neu gespeichert."_s);
    EXPECT_EQ(docState, DocStored);
    EXPECT_FALSE(modified);
    // The neighbour's header plus the new one. The station rows are the neighbour's 1 and the
    // plan's 3.
    EXPECT_EQ(f.Rows(SavePlanFile), 2);
    EXPECT_EQ(f.Orphans(), 0);
    EXPECT_EQ(f.Rows(BhfPlanFile), 4);
    EXPECT_EQ(f.Dm->tSavePlan.FieldByName(u"NAME"_s).AsString(), u"Talbahn"_s);
    // AUTOINCREMENT gives the new header a key above the deleted one.
    EXPECT_GT(f.Dm->tSavePlan.FieldByName(u"REFPLAN"_s).AsInteger(), oldRef);
    ExpectSamePlan(*Load(*f.Dm), *plan);
    // A plain save after that edits the new header again, without a notice.
    const StoreResult again = StorePlan(*f.Dm, *plan, docState, modified);
    EXPECT_TRUE(again.Ok);
    EXPECT_TRUE(again.Notice.isEmpty());
    EXPECT_EQ(f.Rows(SavePlanFile), 2);
}

// The store's next auto-increment number for `table`, as another program
// (or years of use) may have left it.
void SetNextNumber(StoreFixture& f, const QString& file, const QString& table, qint64 next) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((f.Dir.Path() + u'/' + file).toUtf8().constData(), &other), SQLITE_OK);
    // sqlite_sequence holds the last key handed out, and AUTOINCREMENT uses the larger of that
    // value and the table's largest key, plus one. Writing next − 1 therefore makes next the
    // following key of an empty table.
    const QByteArray sql = "DELETE FROM sqlite_sequence WHERE name = '" + table.toUtf8() +
                           "'; INSERT INTO sqlite_sequence (name, seq) VALUES ('" + table.toUtf8() +
                           "', " + QByteArray::number(next - 1) + ")";
    EXPECT_EQ(sqlite3_exec(other, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
}

TEST(PlanStore, KeysBeyond32BitsAreRefusedBeforeAnythingIsWritten) {
    struct KeyCase {
        const char16_t* File;
        const char16_t* Table;
        const char16_t* Key;
    };
    const KeyCase cases[] = {{u"SavePlan.DAT", u"SavePlan", u"REFPLAN"},
                             {u"BhfPlan.DAT", u"BhfPlan", u"BHFID"},
                             {u"ZugPlan.DAT", u"ZugPlan", u"LFD"},
                             {u"ZCntPlan.DAT", u"ZCntPlan", u"LFD"}};
    // 2^31 − 1, the largest signed 32-bit integer.
    const qint64 largest = 2147483647;
    for (const KeyCase& c : cases) {
        const QString file = QString::fromUtf16(c.File);
        SCOPED_TRACE(file.toStdString());
        // One row of each table, so the largest number goes to that row.
        auto plan = MakePlan(1, 1, 1, 1);
        // A fresh fixture for each value, so the store starts empty both times. It is reopened
        // after the outside change to the counter.
        for (const qint64 next : {largest, largest + 1}) {
            StoreFixture f;
            SetNextNumber(f, file, QString::fromUtf16(c.Table), next);
            f.Reopen();
            std::uint8_t docState = DocNew;
            bool modified = true;
            const StoreResult result = StorePlan(*f.Dm, *plan, docState, modified);
            // 2147483647 still fits: the save succeeds and the one row of this table carries
            // exactly that key.
            if (next == largest) {
                ASSERT_TRUE(result.Ok) << result.Error.toStdString();
                EXPECT_EQ(
                    f.Query(u"SELECT max("_s + QString::fromUtf16(c.Key) + u") FROM %1"_s, {file}),
                    largest);
                EXPECT_EQ(f.Orphans(), 0);
                ExpectSamePlan(*Load(*f.Dm), *plan);
                continue;
            }
            // One more is refused: the message names the file, docState and modified stay as they
            // were, and none of the five tables holds a row.
            EXPECT_FALSE(result.Ok);
            EXPECT_TRUE(
                result.Error.contains(u"„%1“ hat keine freien Satznummern mehr"_s.arg(file)))
                << result.Error.toStdString();
            EXPECT_EQ(docState, DocNew);
            EXPECT_TRUE(modified);
            for (const QString& table :
                 {SavePlanFile, BhfPlanFile, GlsPlanFile, ZugPlanFile, ZCntPlanFile})
                EXPECT_EQ(f.Rows(table), 0) << table.toStdString();
        }
    }
}

TEST(PlanStore, AStoredPlanNumberBeyond32BitsIsRefused) {
    StoreFixture f;
    // The next header key becomes 2^31, so the row that the other program inserts below gets
    // REFPLAN 2147483648.
    SetNextNumber(f, SavePlanFile, u"SavePlan"_s, 2147483648LL);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((f.Dir.Path() + u"/SavePlan.DAT"_s).toUtf8().constData(), &other),
              SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(other, "INSERT INTO SavePlan (NAME) VALUES ('Fremd')", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    f.Reopen();
    // StorePlan refuses that header's key and writes no detail rows.
    std::uint8_t docState = DocStored;
    bool modified = true;
    const StoreResult result = StorePlan(*f.Dm, *MakePlan(2, 1, 1, 2), docState, modified);
    EXPECT_FALSE(result.Ok);
    EXPECT_TRUE(result.Error.endsWith(u"Das Schlüsselfeld „REFPLAN“ der Tabelle „SavePlan.DAT“ hat "
                                      u"den Wert „2147483648“; erlaubt sind ganze Zahlen bis "
                                      u"2147483647."_s))
        << result.Error.toStdString();
    EXPECT_TRUE(modified);
    EXPECT_EQ(f.Rows(BhfPlanFile), 0);
    EXPECT_EQ(f.Rows(ZugPlanFile), 0);
}
