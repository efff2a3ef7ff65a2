#include "PlanSupport.h"
#include "editing/TrainRepeat.h"
#include "model/TimeOfDay.h"
#include "model/TrainRules.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Three stations from `start` to `end` o'clock and train 1 (AddStopTrain),
// leaving at minute `dep` of the day.
std::unique_ptr<PlanRec> LineWithTrain(int start, int end, int dep,
                                       const QString& name = u"RB 3101"_s) {
    auto plan = std::make_unique<PlanRec>(PlanWithStations({2, 3, 2}, start, end, 1));
    AddStopTrain(*plan, dep, name);
    return plan;
}

// Slots behind the train filled up to `trains` with copies of it.
void FillSlots(PlanRec& plan, int trains) {
    for (int t = plan.TrainCount + 1; t <= trains; ++t) {
        plan.Trains[t] = plan.Trains[1];
        plan.Trains[t].Number = t;
    }
    plan.TrainCount = trains;
}

// Repeats train 1 expecting a refusal with `text`; nothing may change.
void ExpectRefused(PlanRec& plan, const RepeatInput& in, const QString& text) {
    auto before = std::make_unique<PlanRec>(plan);
    bool modified = false;
    QString error;
    EXPECT_FALSE(RepeatTrain(plan, 1, in, modified, error));
    EXPECT_EQ(error, text);
    EXPECT_FALSE(modified);
    ExpectSamePlan(plan, *before);
}

void ExpectAdded(PlanRec& plan, const RepeatInput& in) {
    const int trains = plan.TrainCount;
    bool modified = false;
    QString error;
    EXPECT_TRUE(RepeatTrain(plan, 1, in, modified, error)) << error.toStdString();
    EXPECT_TRUE(modified);
    EXPECT_EQ(plan.TrainCount, trains + in.Anzahl);
}

// Added when `refusal` is empty, else refused with it.
void ExpectOutcome(PlanRec& plan, const RepeatInput& in, const char16_t* refusal) {
    const QString text = QString::fromUtf16(refusal);
    if (text.isEmpty())
        ExpectAdded(plan, in);
    else
        ExpectRefused(plan, in, text);
}

} // namespace

TEST(RepeatTrain, NamesGrowInTheirLastGroupOfDigits) {
    const struct {
        const char16_t* Name;
        int Copy;
        int Step;
        const char16_t* Expected;
    } cases[] = {
        {u"RB 3101", 1, 2, u"RB 3103"},
        {u"RB 3101", 2, 2, u"RB 3105"},
        {u"S1-12", 1, 1, u"S1-13"},
        {u"IC 12a", 3, 1, u"IC 15a"},
        {u"RB 99", 1, 1, u"RB 100"},
        {u"RB 007", 1, 2, u"RB 009"},
        {u"RB 0099", 1, 1, u"RB 0100"},
        {u"9", 49, 9999, u"489960"},
        {u"RE 5", 4, 0, u"RE 5"},
        {u"Zug #12", 2, 10, u"Zug #32"},
        {u"Güterzug", 1, 2, u"Güterzug 2"},
        {u"Güterzug", 2, 0, u"Güterzug 3"},
        {u"", 1, 2, u" 2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RepeatedTrainName(QString::fromUtf16(c.Name), c.Copy, c.Step),
                  QString::fromUtf16(c.Expected))
            << QString::fromUtf16(c.Name).toStdString() << " copy " << c.Copy;
}

// Copy k keeps stations, tracks, kinds, directions and colour, runs k × Takt
// later, takes the slot behind the last and keeps every rule of a train.
TEST(RepeatTrain, CopiesAreShiftedByTheCycle) {
    auto plan = LineWithTrain(6, 10, 6 * 60 + 10);
    ExpectAdded(*plan, RepeatInput{30, 5, 2});
    ASSERT_EQ(plan->TrainCount, 6);
    const PlanZug& original = plan->Trains[1];
    const char16_t* names[] = {u"RB 3101", u"RB 3103", u"RB 3105",
                               u"RB 3107", u"RB 3109", u"RB 3111"};
    for (int t = 1; t <= 6; ++t) {
        const PlanZug& z = plan->Trains[t];
        EXPECT_TRUE(z.InUse);
        EXPECT_EQ(z.Number, t);
        EXPECT_EQ(z.Name, QString::fromUtf16(names[t - 1]));
        EXPECT_EQ(z.Color, original.Color);
        ASSERT_EQ(z.PointCount, 4);
        for (int p = 1; p <= 4; ++p) {
            const PlanCnt& a = original.Points[p];
            const PlanCnt& b = z.Points[p];
            EXPECT_EQ(b.Modus, a.Modus);
            EXPECT_EQ(b.Richtung, a.Richtung);
            EXPECT_EQ(b.BhfIdx, a.BhfIdx);
            EXPECT_EQ(b.GlsIdx, a.GlsIdx);
            EXPECT_EQ(TimeToText(b.Time),
                      TimeToText(MinutesToTime(MinuteOfDay(a.Time) + (t - 1) * 30)));
        }
        EXPECT_TRUE(CheckTrainRules(*plan, z).IsEmpty()) << t;
    }
    EXPECT_EQ(TimeToText(plan->Trains[6].Points[4].Time), u"09:20:00"_s);
}

// 50 trains at most: filling the last slot works, one copy more is refused.
TEST(RepeatTrain, TrainSlotBound) {
    const RepeatInput in{1, 49, 1};
    auto plan = LineWithTrain(0, 24, 60);
    ExpectAdded(*plan, in);
    EXPECT_EQ(plan->TrainCount, 50);
    EXPECT_EQ(plan->Trains[50].Name, u"RB 3150"_s);

    plan = LineWithTrain(0, 24, 60);
    FillSlots(*plan, 2);
    ExpectRefused(*plan, in, u"Nur noch 48 Züge passen in den Fahrplan (höchstens 50 Züge)."_s);
    FillSlots(*plan, 49);
    ExpectRefused(*plan, RepeatInput{1, 2, 1},
                  u"Nur noch 1 Zug passt in den Fahrplan (höchstens 50 Züge)."_s);
    ExpectAdded(*plan, RepeatInput{1, 1, 1});
}

// The last copy may end at the end of the time axis (the end hour, 23:59 on
// an axis up to 24), not a minute later; a cycle that leaves no copy room
// says so.
TEST(RepeatTrain, TimeAxisBound) {
    const struct {
        int EndHour;
        int Departure; // the train ends 40 minutes later
        RepeatInput In;
        const char16_t* Refusal; // empty: added
    } cases[] = {
        {8, 6 * 60 + 0, {20, 4, 2}, u""}, // last copy ends 08:00
        {8, 6 * 60 + 1, {20, 4, 2}, u"Nur 3 Wiederholungen passen in die Zeitachse."},
        {8, 6 * 60 + 0, {20, 5, 2}, u"Nur 4 Wiederholungen passen in die Zeitachse."},
        {8, 6 * 60 + 40, {40, 1, 2}, u""},
        {8, 6 * 60 + 41, {40, 1, 2}, u"Keine Wiederholung passt in die Zeitachse."},
        {8, 6 * 60 + 0, {60, 2, 2}, u"Nur 1 Wiederholung passt in die Zeitachse."},
        {24, 22 * 60 + 49, {30, 1, 2}, u""}, // ends 23:59
        {24, 22 * 60 + 50, {30, 1, 2}, u"Keine Wiederholung passt in die Zeitachse."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Departure);
        auto plan = LineWithTrain(6, c.EndHour, c.Departure);
        ExpectOutcome(*plan, c.In, c.Refusal);
        if (QString::fromUtf16(c.Refusal).isEmpty()) {
            EXPECT_EQ(MinuteOfDay(plan->Trains[plan->TrainCount].Points[4].Time),
                      c.EndHour == 24 ? 23 * 60 + 59 : c.EndHour * 60);
        }
    }
    // a train drawn before the start hour was moved later leaves no room
    auto plan = LineWithTrain(6, 10, 5 * 60);
    ExpectRefused(*plan, RepeatInput{30, 1, 2}, u"Keine Wiederholung passt in die Zeitachse."_s);
    ExpectAdded(*plan, RepeatInput{60, 1, 2});
}

// A copy's name may fill the 10 characters of the name field, not more.
TEST(RepeatTrain, NameFieldBound) {
    const struct {
        const char16_t* Name;
        int Anzahl;
        int Step;
        const char16_t* Refusal;
    } cases[] = {
        {u"RB 999999", 1, 1, u""}, // "RB 1000000"
        {u"RB 9999999", 1, 1, u"Der Zugname „RB 10000000“ ist länger als 10 Zeichen."},
        {u"Regional", 8, 2, u""}, // up to "Regional 9"
        {u"Regional", 9, 2, u"Der Zugname „Regional 10“ ist länger als 10 Zeichen."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.Name).toStdString());
        auto plan = LineWithTrain(0, 24, 60, QString::fromUtf16(c.Name));
        ExpectOutcome(*plan, RepeatInput{10, c.Anzahl, c.Step}, c.Refusal);
    }
}

// The dialog's ranges hold in the core too: each bound works, the next
// value is refused.
TEST(RepeatTrain, InputRanges) {
    const struct {
        RepeatInput In;
        const char16_t* Refusal;
    } cases[] = {
        {{1, 1, 2}, u""},
        {{0, 1, 2}, u"Der Takt (Minuten) muss zwischen 1 und 1439 liegen."},
        {{1439, 1, 2}, u""},
        {{1440, 1, 2}, u"Der Takt (Minuten) muss zwischen 1 und 1439 liegen."},
        {{1, 0, 2}, u"Die Anzahl muss zwischen 1 und 49 liegen."},
        {{1, 49, 2}, u""},
        {{1, 50, 2}, u"Die Anzahl muss zwischen 1 und 49 liegen."},
        {{1, 1, 0}, u""},
        {{1, 1, -1}, u"Der Nummernschritt muss zwischen 0 und 9999 liegen."},
        {{1, 1, 9999}, u""},
        {{1, 1, 10000}, u"Der Nummernschritt muss zwischen 0 und 9999 liegen."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.In.Takt * 100000 + c.In.Anzahl * 100 + c.In.Nummernschritt);
        // a zero-minute train at midnight leaves the whole day for the copies
        auto plan = LineWithTrain(0, 24, 0, u"Z 1"_s);
        for (int p = 1; p <= 4; ++p)
            plan->Trains[1].Points[p].Time = 0.0;
        ExpectOutcome(*plan, c.In, c.Refusal);
    }
}

TEST(RepeatTrain, NoTrainNoCopies) {
    auto plan = LineWithTrain(6, 10, 6 * 60);
    bool modified = false;
    QString error;
    for (int train : {0, 2, 51, -1}) {
        EXPECT_FALSE(RepeatTrain(*plan, train, RepeatInput{}, modified, error));
        EXPECT_EQ(error, u"Kein Zug markiert"_s);
    }
    EXPECT_EQ(plan->TrainCount, 1);
    EXPECT_FALSE(modified);
}
