/*
 * Drives PrjAssiSteps, a three-step assistant, through its pages. On the first page stations move
 * from the available list tBhfU to the chosen list tBhfM, on the second the chosen stations are
 * put in order, and the third sets plan options ending in a plan name. Next returns an AssiNotice,
 * and its Shown() tells whether Next refused to advance. The select, deselect, MoveOrder,
 * SetOrderRow and Back calls change state that the tests read back through Step, Title, Buttons,
 * Order and the Folge field of the chosen rows. A last test checks how HourFieldValue turns text
 * into an hour within a range.
 */
#include "StationRows.h"
#include "StoreFixture.h"

#include "store/PrjAssiSteps.h"
#include "store/TableSchema.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct Assi : testing::Test, StoreFixture {
    // Moves the first available station to the chosen list n times, so n stations are chosen in
    // available-list order.
    void Choose(PrjAssiSteps& steps, int n) {
        for (int i = 0; i < n; ++i) {
            Dm->tBhfU.First();
            steps.SelectOne();
        }
    }
    // Station names in the order the grid shows them.
    QStringList Rows(Cursor& c) {
        QStringList out;
        // Reads the Bahnhof column by 1-based row through ValueAt, so the result follows the
        // cursor's own row order.
        for (int r = 1; r <= c.RecordCount(); ++r)
            out << c.ValueAt(r, c.FieldIndex(u"Bahnhof"_s)).toString();
        return out;
    }
};

// Compares the four enabled flags in the order select one, select all, deselect one, deselect all.
bool Same(const MoveButtons& b, bool one, bool all, bool back, bool backAll) {
    return b.SelectOne == one && b.SelectAll == all && b.DeselectOne == back &&
           b.DeselectAll == backAll;
}

} // namespace

TEST_F(Assi, StartsWithEveryStationAvailableAndMarksOfAnEarlierRunCleared) {
    AddStations(*Dm, 3);
    // Every station carries a mark from an earlier run. Constructing the steps clears them, so all
    // three stations are available and none is chosen.
    for (Dm->tBhf.First(); !Dm->tBhf.Eof(); Dm->tBhf.Next()) {
        Dm->tBhf.Edit();
        Dm->tBhf.FieldByName(u"Mark"_s).SetBoolean(true);
        Dm->tBhf.Post();
    }
    PrjAssiSteps steps(*Dm);
    EXPECT_EQ(steps.Step(), 0);
    EXPECT_EQ(steps.Title(), u"Bahnhofsgruppe auswählen"_s);
    EXPECT_FALSE(steps.BackEnabled());
    EXPECT_TRUE(Same(steps.Buttons(), true, true, false, false));
    EXPECT_EQ(Dm->tBhfU.RecordCount(), 3);
    EXPECT_TRUE(Dm->tBhfM.IsEmpty());
    // The chosen list starts with no index set.
    EXPECT_EQ(Dm->tBhfM.IndexName(), QString());
}

TEST_F(Assi, StationListsReadAsADictionaryAndTheFileStaysPlainSqlite) {
    for (const QString& name : {u"Zell"_s, u"aachen"_s, u"Ölberg"_s, u"Übach"_s, u"Oberhof"_s,
                                u"Aue"_s, u"Uelzen"_s, u"zella"_s})
        AddStation(*Dm, name, name.left(2), 1);
    // Dictionary order ignores case and sorts an umlaut as its plain letter. So Oberhof precedes
    // Ölberg (b before l) and Übach precedes Uelzen (b before e).
    const QStringList dictionary{u"aachen"_s, u"Aue"_s,    u"Oberhof"_s, u"Ölberg"_s,
                                 u"Übach"_s,  u"Uelzen"_s, u"Zell"_s,    u"zella"_s};
    // The station database editor's list, as posted and as read afresh.
    EXPECT_EQ(Rows(Dm->tBhf), dictionary);
    // The same order appears after rereading from the file, not only in freshly posted rows.
    Dm->tBhf.Refresh();
    EXPECT_EQ(Rows(Dm->tBhf), dictionary);
    // The assistant's lists (the available ones are also the insertion's chooser).
    PrjAssiSteps steps(*Dm);
    EXPECT_EQ(Rows(Dm->tBhfU), dictionary);
    // Choosing stations in another order still gives a chosen list in dictionary order and takes
    // both out of the available list.
    Dm->tBhfU.SetRecNo(4); // Ölberg
    steps.SelectOne();
    Dm->tBhfU.First(); // aachen
    steps.SelectOne();
    EXPECT_EQ(Rows(Dm->tBhfM), (QStringList{u"aachen"_s, u"Ölberg"_s}));
    EXPECT_EQ(Rows(Dm->tBhfU), (QStringList{u"Aue"_s, u"Oberhof"_s, u"Übach"_s, u"Uelzen"_s,
                                            u"Zell"_s, u"zella"_s}));
    // Another program opens the file and its index without the program's order.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(Dir.File(BahnhofFile).toUtf8().constData(), &other), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // No table or index definition names a collation, so a plain sqlite3 connection can read and
    // check the file without the program's own collation.
    ASSERT_EQ(sqlite3_prepare_v2(other,
                                 "SELECT count(*) FROM sqlite_master WHERE sql LIKE '%COLLATE%'",
                                 -1, &st, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 0);
    sqlite3_finalize(st);
    ASSERT_EQ(sqlite3_prepare_v2(other, "PRAGMA integrity_check", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok");
    sqlite3_finalize(st);
    sqlite3_close(other);
}

TEST_F(Assi, FirstStepTakesTwoToTwentyStations) {
    struct Case {
        int Chosen;
        const char16_t* Title;
        const char16_t* Text;
    };
    // Fewer than 2 stations give a warning and more than 20 an error. An empty title and text mean
    // no notice, and the step then advances to the order page.
    const Case cases[] = {
        {1, u"Achtung", u"Bitte wählen Sie mindestens 2 Bahnhöfe aus !"},
        {2, u"", u""},
        {20, u"", u""},
        {21, u"Fehler", u"Die max. Anzahl der Bahnhöfe ist überschritten !"},
    };
    AddStations(*Dm, 21);
    for (const Case& c : cases) {
        PrjAssiSteps steps(*Dm);
        Choose(steps, c.Chosen);
        // Set true beforehand to show that Next clears it on the first page.
        bool finished = true;
        const AssiNotice notice = steps.Next(u"x"_s, finished);
        EXPECT_FALSE(finished);
        EXPECT_EQ(notice.Title, QString::fromUtf16(c.Title)) << c.Chosen;
        EXPECT_EQ(notice.Text, QString::fromUtf16(c.Text)) << c.Chosen;
        EXPECT_EQ(steps.Step(), notice.Shown() ? 0 : 1) << c.Chosen;
        if (!notice.Shown()) {
            EXPECT_EQ(steps.Order().size(), c.Chosen);
            EXPECT_EQ(steps.Title(), u"Reihenfolge bestimmen"_s);
            EXPECT_TRUE(steps.BackEnabled());
        }
    }
}

TEST_F(Assi, StationWithMoreTracksThanAPlanStationIsRefusedByName) {
    AddStation(*Dm, u"Adorf"_s, u"AD"_s, 30);
    AddStation(*Dm, u"Bestadt"_s, u"BS"_s, 31);
    AddStation(*Dm, u"Cehausen"_s, u"CH"_s, 2);
    {
        PrjAssiSteps steps(*Dm);
        steps.SelectAll();
        bool finished = false;
        const AssiNotice notice = steps.Next(QString(), finished);
        // All three stations are chosen. Bestadt's 31 tracks are one too many, so the error names
        // it in quotes and the step stays 0.
        EXPECT_EQ(notice.Title, u"Fehler"_s);
        EXPECT_TRUE(notice.Text.contains(u"'Bestadt'"_s)) << notice.Text.toStdString();
        EXPECT_EQ(steps.Step(), 0);
    }
    // 30 tracks are a plan station's most.
    PrjAssiSteps steps(*Dm);
    Dm->tBhfU.FindKey({u"Adorf"_s});
    steps.SelectOne();
    Dm->tBhfU.FindKey({u"Cehausen"_s});
    steps.SelectOne();
    bool finished = false;
    EXPECT_FALSE(steps.Next(QString(), finished).Shown());
    EXPECT_EQ(steps.Step(), 1);
}

TEST_F(Assi, MoveButtonsFollowWhatIsLeftInTheLists) {
    AddStations(*Dm, 3);
    PrjAssiSteps steps(*Dm);
    steps.SelectAll();
    // With every station chosen, only the deselect buttons are enabled.
    EXPECT_TRUE(Same(steps.Buttons(), false, false, true, true));
    EXPECT_EQ(Dm->tBhfM.RecordCount(), 3);
    EXPECT_TRUE(Dm->tBhfU.IsEmpty());

    steps.DeselectOne();
    steps.DeselectOne();
    // Two stations are back in the available list and one is still chosen, so every button is
    // enabled.
    EXPECT_TRUE(Same(steps.Buttons(), true, true, true, true));
    steps.DeselectOne();
    EXPECT_TRUE(Same(steps.Buttons(), true, true, false, false));
    EXPECT_EQ(Dm->tBhfU.RecordCount(), 3);

    // ">" of the last available station.
    Choose(steps, 2);
    EXPECT_TRUE(Same(steps.Buttons(), true, true, true, true));
    // Choosing the last available station disables both select buttons.
    Choose(steps, 1);
    EXPECT_TRUE(Same(steps.Buttons(), false, false, true, true));
    steps.DeselectAll();
    EXPECT_TRUE(Same(steps.Buttons(), true, true, false, false));
    EXPECT_TRUE(Dm->tBhfM.IsEmpty());
}

TEST_F(Assi, OrderStartsInNameOrderAndFollowsTheUpDownControl) {
    for (const QString& name : {u"Cehausen"_s, u"Adorf"_s, u"Bestadt"_s, u"Dewald"_s})
        AddStation(*Dm, name, name.left(2), 1);
    PrjAssiSteps steps(*Dm);
    Dm->tBhfU.FindKey({u"Dewald"_s});
    steps.SelectOne();
    Dm->tBhfU.FindKey({u"Bestadt"_s});
    steps.SelectOne();
    Dm->tBhfU.FindKey({u"Adorf"_s});
    steps.SelectOne();
    bool finished = false;
    // The stations were chosen as Dewald, Bestadt, Adorf, yet the order page starts in name order
    // with Folge 1 to 3.
    steps.Next(QString(), finished);
    EXPECT_EQ(steps.Order(), (QStringList{u"Adorf"_s, u"Bestadt"_s, u"Dewald"_s}));
    EXPECT_EQ(ChosenByFolge(*Dm), (QStringList{u"Adorf=1"_s, u"Bestadt=2"_s, u"Dewald=3"_s}));

    // Down from row 0 swaps Adorf with Bestadt, and the selected row follows to 1. Up from row 2
    // then moves Dewald above Adorf.
    steps.MoveOrder(false);
    EXPECT_EQ(steps.OrderRow(), 1);
    steps.SetOrderRow(2);
    steps.MoveOrder(true);
    EXPECT_EQ(steps.Order(), (QStringList{u"Bestadt"_s, u"Dewald"_s, u"Adorf"_s}));
    EXPECT_EQ(ChosenByFolge(*Dm), (QStringList{u"Bestadt=1"_s, u"Dewald=2"_s, u"Adorf=3"_s}));

    // The options page keeps the order; the station page and on resets it.
    steps.Next(QString(), finished);
    EXPECT_EQ(steps.Step(), 2);
    steps.Back();
    EXPECT_EQ(steps.Step(), 1);
    EXPECT_EQ(steps.Order(), (QStringList{u"Bestadt"_s, u"Dewald"_s, u"Adorf"_s}));
    // Back to the first page, whose title now differs from the one at the start. Back on that page
    // stays on step 0.
    steps.Back();
    EXPECT_EQ(steps.Step(), 0);
    EXPECT_EQ(steps.Title(), u"Streckennetz zusammenstellen"_s);
    EXPECT_FALSE(steps.BackEnabled());
    steps.Back();
    EXPECT_EQ(steps.Step(), 0);
    // Passing the first page again rebuilds the order in name order.
    steps.Next(QString(), finished);
    EXPECT_EQ(steps.Order(), (QStringList{u"Adorf"_s, u"Bestadt"_s, u"Dewald"_s}));
    EXPECT_EQ(ChosenByFolge(*Dm), (QStringList{u"Adorf=1"_s, u"Bestadt=2"_s, u"Dewald=3"_s}));
}

TEST_F(Assi, MovingPastEitherEndChangesNothingButRewritesEveryFolge) {
    AddStations(*Dm, 3);
    PrjAssiSteps steps(*Dm);
    steps.SelectAll();
    bool finished = false;
    steps.Next(QString(), finished);
    const QStringList order = steps.Order();
    for (bool up : {true, false}) {
        // Spoil the stored order behind the grid's back.
        for (Dm->tBhfM.First(); !Dm->tBhfM.Eof(); Dm->tBhfM.Next()) {
            Dm->tBhfM.Edit();
            Dm->tBhfM.FieldByName(u"Folge"_s).SetInteger(7);
            Dm->tBhfM.Post();
        }
        // Row 0 has no neighbour above and row 2 none below, so the order and the selected row
        // stay. Every Folge is still rewritten from the grid as 1, 2, 3.
        steps.SetOrderRow(up ? 0 : 2);
        steps.MoveOrder(up);
        EXPECT_EQ(steps.Order(), order);
        EXPECT_EQ(steps.OrderRow(), up ? 0 : 2);
        EXPECT_EQ(ChosenByFolge(*Dm), (QStringList{u"B01=1"_s, u"B02=2"_s, u"B03=3"_s}));
    }
}

TEST_F(Assi, FinishNeedsANameAndLeavesTheChosenStationsInPlanOrder) {
    AddStations(*Dm, 3);
    PrjAssiSteps steps(*Dm);
    steps.SelectAll();
    bool finished = false;
    steps.Next(QString(), finished);
    // Starting from B01, B02, B03: row 2 up gives B01, B03, B02, then row 1 up gives B03, B01,
    // B02.
    steps.SetOrderRow(2);
    steps.MoveOrder(true);
    steps.SetOrderRow(1);
    steps.MoveOrder(true);
    steps.Next(QString(), finished);
    EXPECT_EQ(steps.Title(), u"Fahrplan-Optionen"_s);

    // An empty name is refused and the assistant stays on step 2.
    AssiNotice notice = steps.Next(QString(), finished);
    EXPECT_FALSE(finished);
    EXPECT_EQ(notice.Title, u"Fehler"_s);
    EXPECT_EQ(notice.Text, u"Geben Sie bitte einen Fahrplannamen ein !"_s);
    EXPECT_EQ(steps.Step(), 2);

    // A name of three spaces passes. Finishing leaves tBhfM indexed by IDX_FOLGE, so its rows read
    // in the chosen order.
    notice = steps.Next(u"   "_s, finished);
    EXPECT_FALSE(notice.Shown());
    EXPECT_TRUE(finished);
    EXPECT_EQ(Dm->tBhfM.IndexName(), u"IDX_FOLGE"_s);
    EXPECT_EQ(Rows(Dm->tBhfM), (QStringList{u"B03"_s, u"B01"_s, u"B02"_s}));
}

TEST(HourField, RangesApplyAndTextThatIsNoNumberReadsAsTheMinimum) {
    struct Case {
        const char* Text;
        int Start; // 0–23
        int End;   // 1–24
    };
    // Text above the range reads as the maximum, and text below it or that is no number reads as
    // the minimum. '24' gives 23 as a start hour, '0' gives 1 as an end hour, and ' 7' with a
    // leading space reads as 7.
    const Case cases[] = {{"0", 0, 1},    {"1", 1, 1},   {"23", 23, 23}, {"24", 23, 24},
                          {"25", 23, 24}, {"-1", 0, 1},  {"", 0, 1},     {"x", 0, 1},
                          {" 7", 7, 7},   {"99", 23, 24}};
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.Text);
        EXPECT_EQ(HourFieldValue(text, StartHourMin, StartHourMax), c.Start) << c.Text;
        EXPECT_EQ(HourFieldValue(text, EndHourMin, EndHourMax), c.End) << c.Text;
    }
}
