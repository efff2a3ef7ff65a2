/*
 * Checks how a stored plan is loaded: the load refuses rows that break a limit, disagree with a
 * stored count or break a train's rules, and it accepts odd but harmless values. Each refuse case
 * stores a small clean plan, spoils its rows through the data module's cursors or by raw SQL, and
 * then loads into a plan record that is already filled. The test expects the exact German message
 * after a fixed prefix and a record left exactly as it was. The helpers add rows to the plan the
 * SavePlan cursor is on, so a case can change a count and its rows separately.
 */
#include "StoreFixture.h"

#include "model/TimeOfDay.h"
#include "store/PlanStore.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Rows as another program may have written them, added to a stored plan of
// 2 stations × 2 tracks and 1 train of 2 points.
struct RefuseCase {
    // This becomes the test's name through the generator at the end of the suite, so it must be
    // unique and hold only letters, digits or underscores.
    const char* Name;
    // Runs after the clean plan is stored and before the load. It may change rows through the
    // cursors or by SQL.
    void (*Spoil)(Tdm& dm);
    // The message is compared for exact equality, so every character matters, including the German
    // quotes and the trailing full stop.
    const char16_t* Error; // after "Der Fahrplan „Plan 2×1“ kann nicht geöffnet werden. "
};

// Appends n stations to the plan the SavePlan cursor is on. Each gets ANZGLS = tracks and exactly
// that many track rows, so count and rows agree until a case changes one of them. Names stay
// empty, which is why messages about added stations show („“).
void AddStations(Tdm& dm, int n, int tracks) {
    const int refPlan = dm.tSavePlan.FieldByName(u"REFPLAN"_s).AsInteger();
    for (int i = 0; i < n; ++i) {
        dm.tBhfPlan.Insert();
        dm.tBhfPlan.FieldByName(u"REFPLAN"_s).SetInteger(refPlan);
        dm.tBhfPlan.FieldByName(u"ANZGLS"_s).SetInteger(tracks);
        dm.tBhfPlan.Post();
        for (int j = 0; j < tracks; ++j) {
            dm.tGlsPlan.Insert();
            // BHFID is read back from the station row just posted, which links each track row to
            // that station.
            dm.tGlsPlan.FieldByName(u"BHFID"_s)
                .SetInteger(dm.tBhfPlan.FieldByName(u"BHFID"_s).AsInteger());
            dm.tGlsPlan.Post();
        }
    }
}

// Appends n trains with ANZCNT = points and that many point rows. Every point is MODUS 1, an
// arrival, at station 1, track 1, 08:00:00. That breaks the train rules, but the expected messages
// of the cases using these rows show that the count checks are reported first.
void AddTrains(Tdm& dm, int n, int points) {
    const int refPlan = dm.tSavePlan.FieldByName(u"REFPLAN"_s).AsInteger();
    for (int i = 0; i < n; ++i) {
        dm.tZugPlan.Insert();
        dm.tZugPlan.FieldByName(u"REFPLAN"_s).SetInteger(refPlan);
        dm.tZugPlan.FieldByName(u"ANZCNT"_s).SetInteger(points);
        dm.tZugPlan.Post();
        for (int p = 0; p < points; ++p) {
            dm.tZCntPlan.Insert();
            dm.tZCntPlan.FieldByName(u"ZCNT"_s).SetInteger(
                dm.tZugPlan.FieldByName(u"LFD"_s).AsInteger());
            for (const QString& field : {u"MODUS"_s, u"BHFIDX"_s, u"GLSIDX"_s})
                dm.tZCntPlan.FieldByName(field).SetInteger(1);
            dm.tZCntPlan.FieldByName(u"UHRZEIT"_s).SetString(u"08:00:00"_s);
            dm.tZCntPlan.Post();
        }
    }
}

// Moves the cursor to row recNo, counted from 1, and writes one field. A string QVariant is stored
// as text, an empty QVariant() as NULL, and anything else as an integer through toInt. This is how
// cases make a field missing or non-numeric.
void SetField(Cursor& t, int recNo, const QString& field, const QVariant& value) {
    t.SetRecNo(recNo);
    t.Edit();
    if (value.typeId() == QMetaType::QString)
        t.FieldByName(field).SetString(value.toString());
    else if (value.isNull())
        t.FieldByName(field).SetNull();
    else
        t.FieldByName(field).SetInteger(value.toInt());
    t.Post();
}

// Points 3 and 4 for train 1 (which runs from station 1, track 1 at 00:10
// to station 2, track 2 at 00:13): a stop there and a run back. `spoil`
// changes one of them first.
struct PointRow {
    // The values of one ZCntPlan row, written by ExtendTrain as MODUS, RICHTUNG, BHFIDX, GLSIDX
    // and UHRZEIT.
    int Modus, Richtung, Bhf, Gls;
    const char* Time;
};
// The defaults continue train 1 validly. The stop departs at 00:15 from station 2, track 2, in the
// same direction as the arrival there at 00:13. The back run goes one station left and arrives at
// 00:20. Each case changes one field, so only one rule breaks.
void ExtendTrain(Tdm& dm, void (*spoil)(PointRow& stop, PointRow& back)) {
    PointRow stop{ModusStopDeparture, RichtungRight, 2, 2, "00:15:00"};
    PointRow back{ModusArrival, RichtungLeft, 1, 1, "00:20:00"};
    if (spoil)
        spoil(stop, back);
    // Positions on the first train wherever the cursor was, so the new points attach to train 1's
    // LFD.
    dm.tZugPlan.First();
    const int lfd = dm.tZugPlan.FieldByName(u"LFD"_s).AsInteger();
    for (const PointRow& p : {stop, back}) {
        dm.tZCntPlan.Insert();
        dm.tZCntPlan.FieldByName(u"ZCNT"_s).SetInteger(lfd);
        dm.tZCntPlan.FieldByName(u"MODUS"_s).SetInteger(p.Modus);
        dm.tZCntPlan.FieldByName(u"RICHTUNG"_s).SetInteger(p.Richtung);
        dm.tZCntPlan.FieldByName(u"BHFIDX"_s).SetInteger(p.Bhf);
        dm.tZCntPlan.FieldByName(u"GLSIDX"_s).SetInteger(p.Gls);
        dm.tZCntPlan.FieldByName(u"UHRZEIT"_s).SetString(QString::fromLatin1(p.Time));
        dm.tZCntPlan.Post();
    }
    // The count rises from 2 to 4 only after both rows are posted, so it matches the rows.
    // MorePointRowsThanCounted lowers it afterwards.
    SetField(dm.tZugPlan, 1, u"ANZCNT"_s, 4);
}

// A value no field of the program would write, put in by SQL.
void SetRaw(Tdm& dm, const QString& file, const QString& assignment) {
    // The UPDATE has no WHERE clause, so it changes every row of the table. It bypasses SetField,
    // which goes through toInt and so could not produce 1000000000000 or 2.5.
    dm.DBAll.Execute(u"UPDATE %1 SET %2"_s.arg(dm.DBAll.QualifiedName(file), assignment), {});
}

class PlanRefuse : public ::testing::TestWithParam<RefuseCase> {};

TEST_P(PlanRefuse, SaysWhatIsWrongAndLeavesTheOpenPlan) {
    StoreFixture f;
    StoreNew(*f.Dm, *MakePlan(2, 2, 1, 2));
    GetParam().Spoil(*f.Dm);
    // Built with other sizes than the stored plan. A load that filled in even part of the record
    // before refusing would then fail the ExpectSamePlan check below.
    auto open = MakePlan(3, 3, 3, 3);
    open->PlanName = u"Offen"_s;
    const auto copy = std::make_unique<PlanRec>(*open);
    // LoadPlan reads the plan at the SavePlan cursor's current row, the one the Spoil step
    // changed.
    const StoreResult result = LoadPlan(*f.Dm, *open);
    ASSERT_FALSE(result.Ok);
    EXPECT_EQ(result.Error, u"Der Fahrplan „Plan 2×1“ kann nicht geöffnet werden. "_s +
                                QString::fromUtf16(GetParam().Error));
    ExpectSamePlan(*open, *copy);
}

// The generator names each instance by its Name, so a failure reports, for example,
// StoredPlans/PlanRefuse.SaysWhatIsWrongAndLeavesTheOpenPlan/ZoomHuge.
INSTANTIATE_TEST_SUITE_P(
    StoredPlans, PlanRefuse,
    ::testing::Values(
        RefuseCase{"TooManyStations", [](Tdm& dm) { AddStations(dm, 19, 1); },
                   u"Er hat 21 Bahnhöfe; erlaubt sind höchstens 20."},
        RefuseCase{"TooManyTrains", [](Tdm& dm) { AddTrains(dm, 50, 0); },
                   u"Er hat 51 Züge; erlaubt sind höchstens 50."},
        RefuseCase{"TooManyTrackRows",
                   [](Tdm& dm) {
                       // Station 3 gets 31 track rows and ANZGLS 31. Lowering ANZGLS to 30 puts
                       // the count in range, so the loader reports the 31 rows themselves rather
                       // than the count, unlike TrackCountOverLimit.
                       AddStations(dm, 1, 31);
                       SetField(dm.tBhfPlan, 3, u"ANZGLS"_s, 30);
                   },
                   u"Bahnhof 3 („“) hat 31 Gleiszeilen; erlaubt sind höchstens 30."},
        RefuseCase{"TrackCountOverLimit",
                   [](Tdm& dm) { SetField(dm.tBhfPlan, 2, u"ANZGLS"_s, 31); },
                   u"Bahnhof 2 („Bahnhof 2“): ANZGLS = 31 liegt außerhalb von 0 bis 30."},
        RefuseCase{"FewerTrackRows", [](Tdm& dm) { SetField(dm.tBhfPlan, 1, u"ANZGLS"_s, 3); },
                   u"Bahnhof 1 („Bahnhof 1“) nennt 3 Gleise, gespeichert sind nur 2."},
        RefuseCase{"MoreTrackRowsThanCounted",
                   [](Tdm& dm) { SetField(dm.tBhfPlan, 1, u"ANZGLS"_s, 1); },
                   u"Bahnhof 1 („Bahnhof 1“) nennt 1 Gleise, gespeichert sind 2."},
        RefuseCase{"TrackCountGarbage",
                   [](Tdm& dm) { SetField(dm.tBhfPlan, 1, u"ANZGLS"_s, QVariant()); },
                   u"Bahnhof 1 („Bahnhof 1“): ANZGLS ist keine Zahl („“)."},
        RefuseCase{"TooManyPointRows", [](Tdm& dm) { AddTrains(dm, 1, 101); },
                   u"Zug 2 („“): ANZCNT = 101 liegt außerhalb von 0 bis 100."},
        RefuseCase{"PointRowsOverLimit",
                   [](Tdm& dm) {
                       // Train 2 gets 101 point rows, then ANZCNT 1. The count is in range, but
                       // the rows exceed 100, and that limit is reported instead of the mismatch
                       // of 1 against 101.
                       AddTrains(dm, 1, 101);
                       SetField(dm.tZugPlan, 2, u"ANZCNT"_s, 1);
                   },
                   u"Zug 2 („“) hat 101 Punkte; erlaubt sind höchstens 100."},
        RefuseCase{"FewerPointRows", [](Tdm& dm) { SetField(dm.tZugPlan, 1, u"ANZCNT"_s, 4); },
                   u"Zug 1 („Zug #1“) nennt 4 Punkte, gespeichert sind 2."},
        RefuseCase{"ModusOutside", [](Tdm& dm) { SetField(dm.tZCntPlan, 2, u"MODUS"_s, 3); },
                   u"Zug 1 („Zug #1“), Punkt 2: MODUS = 3 liegt außerhalb von 0 bis 2."},
        RefuseCase{"BhfIdxOutside", [](Tdm& dm) { SetField(dm.tZCntPlan, 1, u"BHFIDX"_s, 3); },
                   u"Zug 1 („Zug #1“), Punkt 1: BHFIDX = 3 liegt außerhalb von 1 bis 2."},
        RefuseCase{"BhfIdxZero", [](Tdm& dm) { SetField(dm.tZCntPlan, 2, u"BHFIDX"_s, 0); },
                   u"Zug 1 („Zug #1“), Punkt 2: BHFIDX = 0 liegt außerhalb von 1 bis 2."},
        RefuseCase{"GlsIdxOutside", [](Tdm& dm) { SetField(dm.tZCntPlan, 2, u"GLSIDX"_s, 3); },
                   u"Zug 1 („Zug #1“), Punkt 2: GLSIDX = 3 liegt außerhalb von 1 bis 2."},
        RefuseCase{"TimeText", [](Tdm& dm) { SetField(dm.tZCntPlan, 1, u"UHRZEIT"_s, u"7 Uhr"_s); },
                   u"Zug 1 („Zug #1“), Punkt 1: UHRZEIT „7 Uhr“ ist keine Uhrzeit."},
        RefuseCase{"ZoomOutside", [](Tdm& dm) { SetField(dm.tSavePlan, 1, u"ZOOM"_s, 0); },
                   u"Kopfdaten: ZOOM = 0 liegt außerhalb von 1 bis 9."},
        RefuseCase{"ZoomAbove", [](Tdm& dm) { SetField(dm.tSavePlan, 1, u"ZOOM"_s, 10); },
                   u"Kopfdaten: ZOOM = 10 liegt außerhalb von 1 bis 9."},
        RefuseCase{"StartHourAbove", [](Tdm& dm) { SetField(dm.tSavePlan, 1, u"UHRVON"_s, 24); },
                   u"Kopfdaten: UHRVON = 24 liegt außerhalb von 0 bis 23."},
        RefuseCase{"StartHourBelow", [](Tdm& dm) { SetField(dm.tSavePlan, 1, u"UHRVON"_s, -1); },
                   u"Kopfdaten: UHRVON = -1 liegt außerhalb von 0 bis 23."},
        RefuseCase{"EndHourBelow", [](Tdm& dm) { SetField(dm.tSavePlan, 1, u"UHRBIS"_s, 0); },
                   u"Kopfdaten: UHRBIS = 0 liegt außerhalb von 1 bis 24."},
        RefuseCase{"EndHourAbove", [](Tdm& dm) { SetField(dm.tSavePlan, 1, u"UHRBIS"_s, 25); },
                   u"Kopfdaten: UHRBIS = 25 liegt außerhalb von 1 bis 24."},
        RefuseCase{"GridAbove", [](Tdm& dm) { SetField(dm.tSavePlan, 1, u"GRIDLINE"_s, 5); },
                   u"Kopfdaten: GRIDLINE = 5 liegt außerhalb von 0 bis 4."},
        RefuseCase{"GridBelow", [](Tdm& dm) { SetField(dm.tSavePlan, 1, u"GRIDLINE"_s, -1); },
                   u"Kopfdaten: GRIDLINE = -1 liegt außerhalb von 0 bis 4."},
        RefuseCase{"SecondSixty",
                   [](Tdm& dm) { SetField(dm.tZCntPlan, 2, u"UHRZEIT"_s, u"12:00:60"_s); },
                   u"Zug 1 („Zug #1“), Punkt 2: UHRZEIT „12:00:60“ ist keine Uhrzeit."},
        RefuseCase{"MinuteSixty",
                   [](Tdm& dm) { SetField(dm.tZCntPlan, 2, u"UHRZEIT"_s, u"12:60:00"_s); },
                   u"Zug 1 („Zug #1“), Punkt 2: UHRZEIT „12:60:00“ ist keine Uhrzeit."},
        RefuseCase{"HourTwentyFour",
                   [](Tdm& dm) { SetField(dm.tZCntPlan, 2, u"UHRZEIT"_s, u"24:00:00"_s); },
                   u"Zug 1 („Zug #1“), Punkt 2: UHRZEIT „24:00:00“ ist keine Uhrzeit."},
        RefuseCase{"EndHourMissing",
                   [](Tdm& dm) { SetField(dm.tSavePlan, 1, u"UHRBIS"_s, QVariant()); },
                   u"Kopfdaten: UHRBIS ist keine Zahl („“)."},
        RefuseCase{"ZoomHuge",
                   [](Tdm& dm) { SetRaw(dm, SavePlanFile, u"ZOOM = 1000000000000"_s); },
                   u"Kopfdaten: ZOOM = 1000000000000 liegt außerhalb von 1 bis 9."},
        RefuseCase{"ZoomNotWhole", [](Tdm& dm) { SetRaw(dm, SavePlanFile, u"ZOOM = 2.5"_s); },
                   u"Kopfdaten: ZOOM = 2.5 ist keine ganze Zahl."},
        // The rules of a train, one broken per row.
        RefuseCase{"FirstPointAnArrival",
                   [](Tdm& dm) { SetField(dm.tZCntPlan, 1, u"MODUS"_s, ModusArrival); },
                   u"Zug 1 („Zug #1“), Punkt 1: MODUS = 1: der erste Punkt eines Zuges muss "
                   u"eine Abfahrt (MODUS 0) sein."},
        RefuseCase{"DepartureAfterDeparture",
                   [](Tdm& dm) { SetField(dm.tZCntPlan, 2, u"MODUS"_s, ModusStopDeparture); },
                   u"Zug 1 („Zug #1“), Punkt 2: MODUS = 2: auf eine Abfahrt muss eine Ankunft "
                   u"(MODUS 1) folgen."},
        RefuseCase{"ArrivalAfterArrival",
                   [](Tdm& dm) {
                       // Point 3 becomes a second arrival straight after the arrival at point 2.
                       ExtendTrain(dm, [](PointRow& stop, PointRow&) { stop.Modus = ModusArrival; });
                   },
                   u"Zug 1 („Zug #1“), Punkt 3: MODUS = 1: auf eine Ankunft muss eine Abfahrt "
                   u"nach dem Halt (MODUS 2) folgen."},
        RefuseCase{"StopLeavesFromAnotherStation",
                   [](Tdm& dm) {
                       // The stop would depart from station 1, track 2, while the arrival before
                       // it was at station 2, track 2.
                       ExtendTrain(dm, [](PointRow& stop, PointRow&) { stop.Bhf = 1; });
                   },
                   u"Zug 1 („Zug #1“), Punkt 3: Die Abfahrt nach dem Halt liegt an Bahnhof 1, "
                   u"Gleis 2, die Ankunft davor an Bahnhof 2, Gleis 2."},
        RefuseCase{"StopLeavesFromAnotherTrack",
                   [](Tdm& dm) {
                       // Same station, but track 1 instead of the arrival's track 2.
                       ExtendTrain(dm, [](PointRow& stop, PointRow&) { stop.Gls = 1; });
                   },
                   u"Zug 1 („Zug #1“), Punkt 3: Die Abfahrt nach dem Halt liegt an Bahnhof 2, "
                   u"Gleis 1, die Ankunft davor an Bahnhof 2, Gleis 2."},
        RefuseCase{"StopLeavesBeforeItArrives",
                   [](Tdm& dm) {
                       // The stop departs at 00:12:59, one second before point 2 arrives at
                       // 00:13:00.
                       ExtendTrain(dm,
                                   [](PointRow& stop, PointRow&) { stop.Time = "00:12:59"; });
                   },
                   u"Zug 1 („Zug #1“), Punkt 3: Die Abfahrt um 00:12:59 liegt vor der Ankunft "
                   u"um 00:13:00."},
        RefuseCase{"StopTurnsItsDirection",
                   [](Tdm& dm) {
                       // The arrival before runs right (0). The stop leaving left (1) breaks the
                       // rule that a stop keeps its direction.
                       ExtendTrain(dm,
                                   [](PointRow& stop, PointRow&) { stop.Richtung = RichtungLeft; });
                   },
                   u"Zug 1 („Zug #1“), Punkt 3: RICHTUNG = 1 weicht von der Ankunft davor (0) "
                   u"ab."},
        RefuseCase{"RunSkipsAStation",
                   [](Tdm& dm) {
                       // A third station with 2 tracks makes BHFIDX 3 valid (range 1 to 3). The
                       // run from station 1 to 3 then fails only because it skips station 2.
                       AddStations(dm, 1, 2);
                       SetField(dm.tZCntPlan, 2, u"BHFIDX"_s, 3);
                   },
                   u"Zug 1 („Zug #1“), Punkt 2: Die Fahrt von Bahnhof 1 nach Bahnhof 3 "
                   u"überspringt einen Bahnhof."},
        RefuseCase{"RunEndsWhereItStarts",
                   [](Tdm& dm) { SetField(dm.tZCntPlan, 2, u"BHFIDX"_s, 1); },
                   u"Zug 1 („Zug #1“), Punkt 2: Die Fahrt endet an Bahnhof 1, an dem sie "
                   u"beginnt."},
        RefuseCase{"ArrivalBeforeDeparture",
                   [](Tdm& dm) { SetField(dm.tZCntPlan, 2, u"UHRZEIT"_s, u"00:09:59"_s); },
                   u"Zug 1 („Zug #1“), Punkt 2: Die Ankunft um 00:09:59 liegt vor der Abfahrt "
                   u"um 00:10:00."},
        RefuseCase{"BackArrivesBeforeItLeaves",
                   [](Tdm& dm) {
                       // The back run arrives at 00:14:00, before the stop departs at 00:15:00.
                       ExtendTrain(dm, [](PointRow&, PointRow& back) { back.Time = "00:14:00"; });
                   },
                   u"Zug 1 („Zug #1“), Punkt 4: Die Ankunft um 00:14:00 liegt vor der Abfahrt "
                   u"um 00:15:00."},
        RefuseCase{"DirectionNine", [](Tdm& dm) { SetField(dm.tZCntPlan, 2, u"RICHTUNG"_s, 9); },
                   u"Zug 1 („Zug #1“), Punkt 2: RICHTUNG = 9 ist keine Fahrtrichtung (0 nach "
                   u"rechts, 1 nach links)."},
        RefuseCase{"DirectionAgainstTheRun",
                   [](Tdm& dm) {
                       // The back run goes from station 2 to station 1, which is left (1), but it
                       // is marked right (0).
                       ExtendTrain(dm,
                                   [](PointRow&, PointRow& back) { back.Richtung = RichtungRight; });
                   },
                   u"Zug 1 („Zug #1“), Punkt 4: RICHTUNG = 0, die Fahrt geht aber nach links "
                   u"(1)."},
        RefuseCase{"MorePointRowsThanCounted",
                   [](Tdm& dm) {
                       // ExtendTrain leaves 4 point rows with ANZCNT 4. Lowering the count to 3
                       // leaves one row more than counted.
                       ExtendTrain(dm, nullptr);
                       SetField(dm.tZugPlan, 1, u"ANZCNT"_s, 3);
                   },
                   u"Zug 1 („Zug #1“) nennt 3 Punkte, gespeichert sind 4."}),
    [](const auto& tested) { return std::string(tested.param.Name); });

// The loader tolerates these values: a NULL name loads as empty, a NULL colour as 0, an unpadded
// time as a padded one, and a train with no points as PointCount 0.
TEST(PlanLoad, ReadsOddButHarmlessValuesWithoutComplaint) {
    StoreFixture f;
    auto plan = MakePlan(2, 2, 1, 2);
    StoreNew(*f.Dm, *plan);
    SetField(f.Dm->tSavePlan, 1, u"NAME"_s, QVariant());
    SetField(f.Dm->tZugPlan, 1, u"COL"_s, QVariant());
    // Single-digit hour and minute are accepted. The last check shows the value comes back as
    // 00:05:30.
    SetField(f.Dm->tZCntPlan, 1, u"UHRZEIT"_s, u"0:5:30"_s);
    // Seconds within the minute of the departure: drawn at the same minute.
    SetField(f.Dm->tZCntPlan, 2, u"UHRZEIT"_s, u"00:05:59"_s);
    // ANZCNT 0 with no point rows, so count and rows agree. TrainCount rises from 1 to 2.
    AddTrains(*f.Dm, 1, 0); // a train without points
    auto loaded = std::make_unique<PlanRec>();
    const StoreResult result = LoadPlan(*f.Dm, *loaded);
    ASSERT_TRUE(result.Ok) << result.Error.toStdString();
    EXPECT_EQ(loaded->TrainCount, 2);
    // Trains and Points are indexed from 1, so Trains[2] is the train just added.
    EXPECT_EQ(loaded->Trains[2].PointCount, 0);
    EXPECT_TRUE(loaded->PlanName.isEmpty());
    EXPECT_EQ(loaded->Trains[1].Color, 0u);
    EXPECT_EQ(TimeToText(loaded->Trains[1].Points[1].Time), u"00:05:30"_s);
}

} // namespace
