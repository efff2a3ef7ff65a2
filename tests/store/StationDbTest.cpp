/*
 * Exercises the station store calls on a StoreFixture database: posting new and edited stations
 * through the tBhf cursor, the track rows each post keeps in BahnhofGleisFile, parsing of the
 * typed track count, refusal of duplicate names, undoing a failed write, and deletion. The plain
 * fixture starts without stations, while StoreFixture(true) holds sample stations such as Lindenau
 * and Mühlbach. Results are read both through the cursors and by counting or querying the tables
 * directly, so a cursor showing stale data cannot hide a missing or extra row.
 */
#include "StoreFixture.h"

#include "store/StationDb.h"
#include "store/TableSchema.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using Tracks = std::vector<std::pair<int, QString>>;

// GlsNum and Bez of the current station's track rows, read from the table.
Tracks TracksOf(StoreFixture& f, const QString& station) {
    Tracks tracks;
    // Reads the tables directly rather than through tGleis, so the result does not depend on which
    // station the cursor is on; the join matches tracks to the station by name, and ordering by
    // GlsNum makes the list comparable with a sorted literal.
    Statement st = f.Dm->DBAll.Prepare(
        u"SELECT g.GlsNum, g.Bez FROM %1 g JOIN %2 b ON g.BhfID = b.BhfID "_s
        u"WHERE b.Bahnhof = ? ORDER BY g.GlsNum"_s.arg(f.Dm->DBAll.QualifiedName(BahnhofGleisFile),
                                                       f.Dm->DBAll.QualifiedName(BahnhofFile)));
    st.BindText(1, station);
    while (st.Step())
        tracks.emplace_back(int(st.Int(0)), st.Text(1));
    return tracks;
}

StationPostResult NewStation(Tdm& dm, const StationInput& input) {
    // Insert puts tBhf into insert state before the input fills its fields; PostNewStation then
    // writes the station together with its track rows.
    dm.tBhf.Insert();
    PutStationInput(dm.tBhf, input);
    return PostNewStation(dm);
}

StationPostResult EditStation(Tdm& dm, const QString& name, const StationInput& input) {
    // FindKey positions tBhf on the named station so the edit goes to that row; a failed lookup is
    // only recorded, and the edit then applies to whatever row is current.
    EXPECT_TRUE(dm.tBhf.FindKey({name}));
    dm.tBhf.Edit();
    PutStationInput(dm.tBhf, input);
    return PostEditedStation(dm);
}

void SetBez(Tdm& dm, int track, const QString& bez) {
    // SetRecNo picks the track by its position in tGleis, and position 1 is GlsNum 1 here; posting
    // at once stores the designation before any later station edit reads it.
    dm.tGleis.SetRecNo(track);
    dm.tGleis.Edit();
    dm.tGleis.FieldByName(u"Bez"_s).SetString(bez);
    dm.tGleis.Post();
}

} // namespace

// Traces a count change: 3 tracks get numbers 1 to 3 as designations; after 1 and 2 become A and
// B, raising to 5 keeps A, B and 3 and adds 4 and 5, and lowering to 2 drops 3 to 5 from the end.
TEST(StationDb, ThreeToFiveToTwoTracksKeepsTheFirstDesignationsAndNumbersNewOnes) {
    StoreFixture f;
    Tdm& dm = *f.Dm;
    ASSERT_TRUE(NewStation(dm, {u"Adorf"_s, u"AD"_s, u"3"_s}));
    EXPECT_EQ(TracksOf(f, u"Adorf"_s), (Tracks{{1, u"1"_s}, {2, u"2"_s}, {3, u"3"_s}}));
    EXPECT_EQ(dm.tBhf.FieldByName(u"BhfID"_s).AsInteger(),
              dm.tBhf.FieldByName(u"LfdNr"_s).AsInteger());
    EXPECT_FALSE(dm.tBhf.FieldByName(u"Mark"_s).AsBoolean());

    SetBez(dm, 1, u"A"_s);
    SetBez(dm, 2, u"B"_s);
    ASSERT_TRUE(EditStation(dm, u"Adorf"_s, {u"Adorf"_s, u"AD"_s, u"5"_s}));
    EXPECT_EQ(TracksOf(f, u"Adorf"_s),
              (Tracks{{1, u"A"_s}, {2, u"B"_s}, {3, u"3"_s}, {4, u"4"_s}, {5, u"5"_s}}));
    ASSERT_TRUE(EditStation(dm, u"Adorf"_s, {u"Adorf"_s, u"AD"_s, u"2"_s}));
    EXPECT_EQ(TracksOf(f, u"Adorf"_s), (Tracks{{1, u"A"_s}, {2, u"B"_s}}));
    EXPECT_EQ(dm.tGleis.RecordCount(), 2);
    // The same count again changes nothing.
    ASSERT_TRUE(EditStation(dm, u"Adorf"_s, {u"Adorf"_s, u"ADF"_s, u"2"_s}));
    EXPECT_EQ(TracksOf(f, u"Adorf"_s), (Tracks{{1, u"A"_s}, {2, u"B"_s}}));
    EXPECT_EQ(f.Rows(BahnhofGleisFile), 2);
}

// An empty count is stored as a null NumGleise rather than zero; neither an empty count nor 0
// creates track rows, yet both stations are created.
TEST(StationDb, EmptyOrZeroCountGivesNoTrackRows) {
    StoreFixture f;
    ASSERT_TRUE(NewStation(*f.Dm, {u"Leer"_s, QString(), QString()}));
    ASSERT_TRUE(NewStation(*f.Dm, {u"Null"_s, QString(), u"0"_s}));
    EXPECT_TRUE(f.Dm->tBhf.FindKey({u"Leer"_s}));
    EXPECT_TRUE(f.Dm->tBhf.FieldByName(u"NumGleise"_s).IsNull());
    EXPECT_EQ(f.Rows(BahnhofFile), 2);
    EXPECT_EQ(f.Rows(BahnhofGleisFile), 0);
}

TEST(StationDb, TrackCountTakesWholeNumbersFromZeroToThirty) {
    struct Case {
        const char16_t* Typed;
        int Tracks;              // when taken
        const char16_t* Refusal; // start of the message, null when taken
    };
    // Blanks around the digits and a leading plus are taken; a 20-digit number too big for an int
    // is refused by its sign, as too many or as negative, not as bad text; an inner minus, a lone
    // minus or a decimal comma is bad text.
    const Case cases[] = {
        {u"30", 30, nullptr},
        {u"31", 0, u"Ein Bahnhof kann höchstens 30 Gleise haben."},
        {u"0", 0, nullptr},
        {u"-1", 0, u"Die Gleisanzahl darf nicht negativ sein."},
        {u"", 0, nullptr},
        {u" 7 ", 7, nullptr},
        {u"+5", 5, nullptr},
        {u"99999999999999999999", 0, u"Ein Bahnhof kann höchstens 30 Gleise haben."},
        {u"-99999999999999999999", 0, u"Die Gleisanzahl darf nicht negativ sein."},
        {u"1-2", 0, u"'1-2' ist keine gültige Gleisanzahl."},
        {u"-", 0, u"'-' ist keine gültige Gleisanzahl."},
        {u"2,5", 0, u"'2,5' ist keine gültige Gleisanzahl."},
    };
    for (const Case& c : cases) {
        const QString typed = QString::fromUtf16(c.Typed);
        // No case expects -7, so a taken count that failed to write tracks would show in the
        // comparison.
        int tracks = -7;
        const QString error = TrackCountError(typed, tracks);
        if (c.Refusal) {
            EXPECT_TRUE(error.startsWith(QString::fromUtf16(c.Refusal))) << error.toStdString();
        } else {
            EXPECT_TRUE(error.isEmpty()) << typed.toStdString() << ": " << error.toStdString();
            EXPECT_EQ(tracks, c.Tracks) << typed.toStdString();
        }
    }
    int tracks = 0;
    // StationInputError checks the name as well: with the same count, a name of one blank is
    // refused while X is taken.
    EXPECT_FALSE(StationInputError({u" "_s, QString(), u"3"_s}, tracks).isEmpty());
    EXPECT_TRUE(StationInputError({u"X"_s, QString(), u"3"_s}, tracks).isEmpty());
}

TEST(StationDb, DuplicateNameIsRefusedAndLeavesNothingPending) {
    StoreFixture f(true);
    Tdm& dm = *f.Dm;
    const int stations = f.Rows(BahnhofFile);
    const int tracks = f.Rows(BahnhofGleisFile);

    const StationPostResult added = NewStation(dm, {u"Lindenau"_s, u"LX"_s, u"4"_s});
    EXPECT_FALSE(added);
    EXPECT_TRUE(added.DuplicateName);
    EXPECT_EQ(added.Error, u"Ein Bahnhof mit diesem Namen existiert bereits !"_s);
    // After the refusal tBhf is back in Browse instead of left inserting, and neither table gained
    // a row.
    EXPECT_EQ(dm.tBhf.GetState(), Cursor::State::Browse);
    EXPECT_EQ(f.Rows(BahnhofFile), stations);
    EXPECT_EQ(f.Rows(BahnhofGleisFile), tracks);

    // Renaming onto another station is refused; the edited row stays as it was.
    const StationPostResult renamed =
        EditStation(dm, u"Mühlbach"_s, {u"Lindenau"_s, u"M"_s, u"9"_s});
    EXPECT_TRUE(renamed.DuplicateName);
    EXPECT_EQ(dm.tBhf.GetState(), Cursor::State::Browse);
    EXPECT_EQ(dm.tBhf.FieldByName(u"Bahnhof"_s).AsString(), u"Mühlbach"_s);
    // The refused rename also left the count of 9 unapplied: Mühlbach keeps its single track.
    EXPECT_EQ(TracksOf(f, u"Mühlbach"_s), (Tracks{{1, u"1"_s}}));
    // A station keeps its own name without being taken for a duplicate.
    EXPECT_TRUE(EditStation(dm, u"Mühlbach"_s, {u"Mühlbach"_s, u"MUE"_s, u"1"_s}));
    EXPECT_EQ(f.Rows(BahnhofFile), stations);
}

TEST(StationDb, BlanksAroundANameAreDroppedAndMakeNoNewName) {
    StoreFixture f(true);
    Tdm& dm = *f.Dm;
    const int stations = f.Rows(BahnhofFile);
    ASSERT_TRUE(NewStation(dm, {u"  Zell am See "_s, u" ZS "_s, u"1"_s}));
    EXPECT_EQ(dm.tBhf.FieldByName(u"Bahnhof"_s).AsString(), u"Zell am See"_s);
    EXPECT_EQ(dm.tBhf.FieldByName(u"Abk"_s).AsString(), u"ZS"_s);
    // "Lindenau " is "Lindenau", which is taken.
    EXPECT_TRUE(NewStation(dm, {u"Lindenau "_s, u"L"_s, u"1"_s}).DuplicateName);
    EXPECT_TRUE(EditStation(dm, u"Zell am See"_s, {u" Lindenau"_s, u"L"_s, u"1"_s}).DuplicateName);
    // A name an older build stored with a blank is taken as well.
    dm.DBAll.Execute(u"UPDATE %1 SET Bahnhof = 'Mühlbach ' WHERE Bahnhof = 'Mühlbach'"_s.arg(
                         dm.DBAll.QualifiedName(BahnhofFile)),
                     {});
    dm.tBhf.Refresh();
    EXPECT_TRUE(NewStation(dm, {u"Mühlbach"_s, u"M"_s, u"1"_s}).DuplicateName);
    EXPECT_EQ(f.Rows(BahnhofFile), stations + 1);
}

TEST(StationDb, FailedWriteLeavesNeitherStationNorTracks) {
    StoreFixture f;
    Tdm& dm = *f.Dm;
    // The station row, its BhfID, then the second of its tracks fails.
    dm.DBAll.FailNthWrite(4);
    const StationPostResult r = NewStation(dm, {u"Adorf"_s, u"AD"_s, u"3"_s});
    EXPECT_FALSE(r);
    EXPECT_FALSE(r.DuplicateName);
    EXPECT_FALSE(r.Error.isEmpty());
    EXPECT_EQ(dm.tBhf.GetState(), Cursor::State::Browse);
    EXPECT_EQ(f.Rows(BahnhofFile), 0);
    EXPECT_EQ(f.Rows(BahnhofGleisFile), 0);
    // The next try goes through.
    EXPECT_TRUE(NewStation(dm, {u"Adorf"_s, u"AD"_s, u"3"_s}));
    EXPECT_EQ(f.Rows(BahnhofGleisFile), 3);
}

TEST(StationDb, DeleteRemovesTheStationWithItsTracksAndKeepsStoredPlans) {
    StoreFixture f(true);
    Tdm& dm = *f.Dm;
    const qint64 planRows = f.Rows(BhfPlanFile) + f.Rows(GlsPlanFile);
    const int tracks = f.Rows(BahnhofGleisFile);
    ASSERT_TRUE(dm.tBhf.FindKey({u"Oberweiler Hbf"_s}));
    // DeleteStation acts on the current tBhf row chosen by FindKey; an empty text means success.
    // The station's six track rows go, while plan rows, which name the station in BHFBEZ, stay.
    EXPECT_TRUE(DeleteStation(dm).isEmpty());
    EXPECT_FALSE(dm.tBhf.FindKey({u"Oberweiler Hbf"_s}));
    EXPECT_EQ(f.Rows(BahnhofGleisFile), tracks - 6);
    EXPECT_TRUE(TracksOf(f, u"Oberweiler Hbf"_s).empty());
    EXPECT_EQ(f.Rows(BhfPlanFile) + f.Rows(GlsPlanFile), planRows);
    EXPECT_EQ(f.Query(u"SELECT count(*) FROM %1 WHERE BHFBEZ = 'Oberweiler Hbf'"_s, {BhfPlanFile}),
              1);
}

TEST(StationDb, DeleteOnAnEmptyDatabaseDoesNothing) {
    StoreFixture f;
    EXPECT_TRUE(DeleteStation(*f.Dm).isEmpty());
    EXPECT_EQ(f.Rows(BahnhofFile), 0);
}
