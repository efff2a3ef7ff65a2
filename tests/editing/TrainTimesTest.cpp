#include "PlanSupport.h"
#include "editing/TrainTimes.h"
#include "model/TimeOfDay.h"
#include "model/TrainRules.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Adorf (2 tracks), Bestadt (3), Cehausen (2) from 6 to 8 o'clock; train 1
// leaves Adorf track 1 at 06:10, stops at Bestadt track 2 from 06:30 to
// 06:35 and ends at Cehausen track 1 at 06:50.
struct ThreeRows {
    ThreeRows() {
        const char16_t* names[] = {u"Adorf", u"Bestadt", u"Cehausen"};
        for (int i = 1; i <= 3; ++i)
            Plan->Stations[i].Name = QString::fromUtf16(names[i - 1]);
        AddStopTrain(*Plan, 6 * 60 + 10, u"RB 1"_s);
        Rows = TimesRowsOf(*Plan, 1);
    }
    QString& Cell(int row, TimesField f) {
        return f == TimesField::Arrival ? Rows[row].ArrivalText : Rows[row].DepartureText;
    }
    // Applies the rows; the refusal text, empty when applied.
    QString Apply() {
        QString error;
        const bool ok = ApplyTimesRows(*Plan, 1, Rows, Modified, error);
        EXPECT_EQ(ok, error.isEmpty());
        return error;
    }

    std::unique_ptr<PlanRec> Plan = std::make_unique<PlanRec>(PlanWithStations({2, 3, 2}, 6, 8, 1));
    std::vector<TimesRow> Rows;
    bool Modified = false;
};

} // namespace

// First departure, one row per stop, last arrival; the stop's track once.
TEST(TrainTimes, RowsOfATrain) {
    ThreeRows t;
    ASSERT_EQ(t.Rows.size(), 3u);
    const struct {
        int Bhf, Gls, Arrival, Departure;
        const char16_t* ArrivalText;
        const char16_t* DepartureText;
    } expected[] = {
        {1, 1, 0, 1, u"", u"06:10"}, {2, 2, 2, 3, u"06:30", u"06:35"}, {3, 1, 4, 0, u"06:50", u""}};
    for (int r = 0; r < 3; ++r) {
        const TimesRow& row = t.Rows[r];
        EXPECT_EQ(row.Bhf, expected[r].Bhf);
        EXPECT_EQ(row.Gls, expected[r].Gls);
        EXPECT_EQ(row.Arrival, expected[r].Arrival);
        EXPECT_EQ(row.Departure, expected[r].Departure);
        EXPECT_EQ(row.ArrivalText, QString::fromUtf16(expected[r].ArrivalText));
        EXPECT_EQ(row.DepartureText, QString::fromUtf16(expected[r].DepartureText));
    }
    EXPECT_TRUE(TimesRowsOf(*t.Plan, 2).empty());
}

TEST(TrainTimes, ClockTexts) {
    const struct {
        const char16_t* Text;
        int Minute; // -1: refused
    } cases[] = {
        {u"06:05", 6 * 60 + 5}, {u"6:05", 6 * 60 + 5}, {u" 07:59 ", 7 * 60 + 59},
        {u"0:00", 0},           {u"23:59", 1439},      {u"24:00", -1},
        {u"07:60", -1},         {u"7:5", -1},          {u"0705", -1},
        {u"07:05:00", -1},      {u"07.05", -1},        {u"", -1},
        {u"123:00", -1},        {u"-1:00", -1},        {u"٠٧:٠٥", -1},
    };
    for (const auto& c : cases) {
        int minute = -1;
        EXPECT_EQ(ParseClock(QString::fromUtf16(c.Text), minute), c.Minute >= 0)
            << QString::fromUtf16(c.Text).toStdString();
        if (c.Minute >= 0) {
            EXPECT_EQ(minute, c.Minute);
        }
    }
    EXPECT_EQ(ClockText(EncodeTime(6, 5, 30)), u"06:05"_s);
}

// Every refusal on both sides of its bound, each naming the row; a refused
// table changes nothing.
TEST(TrainTimes, RefusalsOnBothSidesOfTheirBound) {
    const struct {
        int Row;
        TimesField Field;
        const char16_t* Typed;   // into the field, or the track number for Track
        const char16_t* Refusal; // empty: passes
    } cases[] = {
        // hh:mm
        {2, TimesField::Arrival, u"07:59", u""},
        {2, TimesField::Arrival, u"07:60",
         u"Zeile 3 (Cehausen): Ankunft „07:60“ ist keine Uhrzeit (hh:mm)."},
        {2, TimesField::Arrival, u"6:5",
         u"Zeile 3 (Cehausen): Ankunft „6:5“ ist keine Uhrzeit (hh:mm)."},
        {0, TimesField::Departure, u" ", u"Zeile 1 (Adorf): Abfahrt fehlt (hh:mm)."},
        // the time axis: 06:00 to 08:00
        {0, TimesField::Departure, u"06:00", u""},
        {0, TimesField::Departure, u"05:59",
         u"Zeile 1 (Adorf): Abfahrt 05:59 liegt außerhalb der Zeitachse (06:00 bis 08:00)."},
        {2, TimesField::Arrival, u"08:00", u""},
        {2, TimesField::Arrival, u"08:01",
         u"Zeile 3 (Cehausen): Ankunft 08:01 liegt außerhalb der Zeitachse (06:00 bis 08:00)."},
        // along the train
        {1, TimesField::Arrival, u"06:10", u""},
        {1, TimesField::Arrival, u"06:09",
         u"Zeile 2 (Bestadt): Ankunft 06:09 liegt vor der Abfahrt 06:10 in Zeile 1."},
        {1, TimesField::Departure, u"06:30", u""},
        {1, TimesField::Departure, u"06:29",
         u"Zeile 2 (Bestadt): Abfahrt 06:29 liegt vor der Ankunft 06:30."},
        {2, TimesField::Arrival, u"06:35", u""},
        {2, TimesField::Arrival, u"06:34",
         u"Zeile 3 (Cehausen): Ankunft 06:34 liegt vor der Abfahrt 06:35 in Zeile 2."},
        {0, TimesField::Departure, u"06:30", u""},
        {0, TimesField::Departure, u"06:31",
         u"Zeile 2 (Bestadt): Ankunft 06:30 liegt vor der Abfahrt 06:31 in Zeile 1."},
        // a track of the row's station
        {1, TimesField::Track, u"3", u""},
        {1, TimesField::Track, u"4", u"Zeile 2 (Bestadt): kein Gleis gewählt."},
        {0, TimesField::Track, u"1", u""},
        {0, TimesField::Track, u"0", u"Zeile 1 (Adorf): kein Gleis gewählt."},
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf16(c.Typed);
        SCOPED_TRACE(typed.toStdString());
        ThreeRows t;
        auto before = std::make_unique<PlanRec>(*t.Plan);
        if (c.Field == TimesField::Track)
            t.Rows[c.Row].Gls = typed.toInt();
        else
            t.Cell(c.Row, c.Field) = typed;
        const QString refusal = QString::fromUtf16(c.Refusal);
        const TimesRefusal r = CheckTimesRows(*t.Plan, 1, t.Rows);
        EXPECT_EQ(r.Text, refusal);
        EXPECT_EQ(t.Apply(), refusal);
        if (refusal.isEmpty()) {
            EXPECT_TRUE(CheckTrainRules(*t.Plan, t.Plan->Trains[1]).IsEmpty());
            continue;
        }
        EXPECT_FALSE(t.Modified);
        ExpectSamePlan(*t.Plan, *before);
        // the cursor goes to the cell at fault
        if (c.Row == 0 && c.Field == TimesField::Departure && typed == u"06:31"_s) {
            EXPECT_EQ(r.Row, 1);
            EXPECT_EQ(r.Field, TimesField::Arrival);
        } else {
            EXPECT_EQ(r.Row, c.Row);
            EXPECT_EQ(r.Field, c.Field);
        }
    }
}

// A new track moves both points of a stop; typed times are stored as typed.
TEST(TrainTimes, ChangesAreWrittenAsTyped) {
    ThreeRows t;
    t.Rows[1].Gls = 3;
    t.Rows[1].ArrivalText = u"6:31"_s;
    t.Rows[2].ArrivalText = u"07:05"_s;
    EXPECT_EQ(t.Apply(), QString());
    EXPECT_TRUE(t.Modified);
    const PlanZug& z = t.Plan->Trains[1];
    EXPECT_EQ(z.Points[2].GlsIdx, 3);
    EXPECT_EQ(z.Points[3].GlsIdx, 3);
    EXPECT_EQ(TimeToText(z.Points[1].Time), u"06:10:00"_s);
    EXPECT_EQ(TimeToText(z.Points[2].Time), u"06:31:00"_s);
    EXPECT_EQ(TimeToText(z.Points[3].Time), u"06:35:00"_s);
    EXPECT_EQ(TimeToText(z.Points[4].Time), u"07:05:00"_s);
    EXPECT_EQ(z.Points[4].Time, MinutesToTime(7 * 60 + 5));
    EXPECT_TRUE(CheckTrainRules(*t.Plan, z).IsEmpty());
}

// OK on a table left as it was changes nothing and leaves Modified as it
// was, even where a time lies outside an axis shortened after it was drawn
// or carries seconds the table does not show.
TEST(TrainTimes, UnchangedTableChangesNothing) {
    for (const bool modifiedBefore : {false, true}) {
        ThreeRows t;
        t.Plan->EndHour = 6; // the axis ends before the train
        t.Plan->Trains[1].Points[4].Time = EncodeTime(6, 50, 20);
        t.Rows = TimesRowsOf(*t.Plan, 1);
        auto before = std::make_unique<PlanRec>(*t.Plan);
        t.Modified = modifiedBefore;
        t.Rows[1].ArrivalText = u" 06:30"_s;
        EXPECT_EQ(t.Apply(), QString());
        EXPECT_EQ(t.Modified, modifiedBefore);
        ExpectSamePlan(*t.Plan, *before);
        EXPECT_EQ(t.Plan->Trains[1].Points[4].Time, EncodeTime(6, 50, 20));
        // but a time changed must lie inside it
        t.Rows[1].ArrivalText = u"06:31"_s;
        EXPECT_EQ(
            t.Apply(),
            u"Zeile 2 (Bestadt): Ankunft 06:31 liegt außerhalb der Zeitachse (06:00 bis 06:00)."_s);
    }
}

// An axis up to 24 ends at 23:59; rows of another train are refused whole.
TEST(TrainTimes, AxisToMidnightAndForeignRows) {
    ThreeRows t;
    t.Plan->EndHour = 24;
    t.Rows[2].ArrivalText = u"23:59"_s;
    EXPECT_EQ(t.Apply(), QString());
    EXPECT_EQ(MinuteOfDay(t.Plan->Trains[1].Points[4].Time), 23 * 60 + 59);

    ThreeRows u;
    u.Rows.pop_back();
    EXPECT_EQ(u.Apply(), u"Die Tabelle passt nicht mehr zum Zug."_s);
    EXPECT_FALSE(u.Modified);
}
