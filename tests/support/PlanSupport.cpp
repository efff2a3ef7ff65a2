/*
 * Builds large plans in memory, stores them through the store layer and compares plans field by
 * field. MakePlan fills every station and train slot with a back-and-forth pattern. StoreNew saves
 * a plan as new through StorePlan and asserts the resulting document state. StoredPlanNamed opens
 * its own Tdm on a directory, finds the row by NAME in tSavePlan and loads it. ExpectSamePlan
 * checks the stored fields of two plans. A test typically stores with StoreNew, reads back with
 * StoredPlanNamed and compares with ExpectSamePlan.
 */
#include "PlanSupport.h"

#include "model/TimeOfDay.h"
#include "store/PlanStore.h"
#include "store/Tdm.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

std::unique_ptr<PlanRec> MakePlan(int stations, int tracks, int trains, int points) {
    auto plan = std::make_unique<PlanRec>();
    plan->PlanName = u"Plan %1×%2"_s.arg(stations).arg(trains);
    plan->PlanDescription = u"Prüfplan"_s;
    plan->StartHour = 0;
    plan->EndHour = 24;
    plan->GridStyle = 3;
    plan->Zoom = 9;
    plan->BackColor = 0xC0C0C0;
    plan->Cyclic = true;
    plan->StationCount = stations;
    for (int i = 1; i <= stations; ++i) {
        PlanBhf& bhf = plan->Stations[i];
        bhf.InUse = true;
        bhf.Name = u"Bahnhof %1"_s.arg(i);
        bhf.Abbrev = u"B%1"_s.arg(i);
        bhf.TrackCount = tracks;
        for (int j = 1; j <= tracks; ++j)
            bhf.Tracks[j].Designation = QString::number(j);
    }
    plan->TrainCount = trains;
    for (int b = 1; b <= trains; ++b) {
        PlanZug& zug = plan->Trains[b];
        zug.InUse = true;
        zug.Number = b;
        zug.Name = u"Zug #%1"_s.arg(b);
        zug.Color = 0x0000FF;
        zug.PointCount = points;
        // From station 1 to the right, turning at the last station, every run
        // to the neighbour and every stop on the track of its arrival.
        int station = 1;
        int step = 1;
        for (int p = 1; p <= points; ++p) {
            PlanCnt& cnt = zug.Points[p];
            // Times are (b × 7 + p × 3) mod 1440 minutes, so they wrap past midnight. Train 200
            // goes from 23:23 at point 1 to 00:02 at point 14.
            cnt.Time = MinutesToTime((b * 7 + p * 3) % 1440);
            if (p == 1) {
                // The first point leaves station 1 to the right on track 1 + (b + 1) mod tracks,
                // so train 1 with 3 tracks starts on track 3. max(1, tracks) keeps the modulus
                // nonzero when tracks is 0.
                cnt = PlanCnt{ModusDeparture,
                              RichtungRight,
                              1,
                              1 + (b + p) % std::max(1, tracks),
                              cnt.Time,
                              {},
                              {}};
            } else if (p % 2 == 0) {
                // The direction flips at the ends of the line before the step. With one station
                // both neighbours are out of range even after the flip, and clamp keeps the train
                // at station 1.
                if (station + step < 1 || station + step > stations)
                    step = -step;
                station = std::clamp(station + step, 1, std::max(1, stations));
                cnt = PlanCnt{ModusArrival,
                              step > 0 ? RichtungRight : RichtungLeft,
                              station,
                              1 + (b + p) % std::max(1, tracks),
                              cnt.Time,
                              {},
                              {}};
            } else {
                // A stop departure copies the station, track and direction of the arrival before
                // it; only the time differs.
                const PlanCnt& arrival = zug.Points[p - 1];
                cnt = PlanCnt{ModusStopDeparture,
                              arrival.Richtung,
                              arrival.BhfIdx,
                              arrival.GlsIdx,
                              cnt.Time,
                              {},
                              {}};
            }
        }
    }
    return plan;
}

void StoreNew(Tdm& dm, const PlanRec& plan) {
    // StorePlan gets the state of a new, modified document and must leave it stored and
    // unmodified.
    std::uint8_t docState = DocNew;
    bool modified = true;
    const StoreResult result = StorePlan(dm, plan, docState, modified);
    // A failed ASSERT returns only from this helper; the calling test goes on unless it checks
    // HasFatalFailure.
    ASSERT_TRUE(result.Ok) << result.Error.toStdString();
    ASSERT_EQ(docState, DocStored);
    ASSERT_FALSE(modified);
}

std::unique_ptr<PlanRec> StoredPlanNamed(const QString& dir, const QString& name) {
    QString error;
    auto reader = Tdm::Open(dir, error);
    auto plan = std::make_unique<PlanRec>();
    // Even on failure a plan is returned, so callers can compare without a null check.
    if (!reader) {
        ADD_FAILURE() << error.toStdString();
        return plan;
    }
    Cursor& t = reader->tSavePlan;
    // The scan runs from the first row and returns at the first row whose NAME equals name
    // exactly.
    for (t.First(); !t.Eof(); t.Next())
        if (t.FieldByName(u"NAME"_s).AsString() == name) {
            EXPECT_TRUE(LoadPlan(*reader, *plan).Ok);
            return plan;
        }
    ADD_FAILURE() << "not stored: " << name.toStdString();
    return plan;
}

void ExpectSamePlan(const PlanRec& a, const PlanRec& b) {
    EXPECT_EQ(a.PlanName, b.PlanName);
    EXPECT_EQ(a.PlanDescription, b.PlanDescription);
    EXPECT_EQ(a.StartHour, b.StartHour);
    EXPECT_EQ(a.EndHour, b.EndHour);
    EXPECT_EQ(a.GridStyle, b.GridStyle);
    EXPECT_EQ(a.Zoom, b.Zoom);
    EXPECT_EQ(a.BackColor, b.BackColor);
    EXPECT_EQ(a.Cyclic, b.Cyclic);
    // Counts are asserted, so a mismatch stops the comparison before the loops read past the end
    // of the shorter plan.
    ASSERT_EQ(a.StationCount, b.StationCount);
    for (int i = 1; i <= a.StationCount; ++i) {
        const PlanBhf& x = a.Stations[i];
        const PlanBhf& y = b.Stations[i];
        EXPECT_EQ(x.Name, y.Name) << "station " << i;
        EXPECT_EQ(x.Abbrev, y.Abbrev) << "station " << i;
        ASSERT_EQ(x.TrackCount, y.TrackCount) << "station " << i;
        for (int j = 1; j <= x.TrackCount; ++j)
            EXPECT_EQ(x.Tracks[j].Designation.Text(), y.Tracks[j].Designation.Text());
    }
    ASSERT_EQ(a.TrainCount, b.TrainCount);
    for (int t = 1; t <= a.TrainCount; ++t) {
        const PlanZug& x = a.Trains[t];
        const PlanZug& y = b.Trains[t];
        // Every slot up to TrainCount is compared, unused ones included, and InUse is compared
        // too.
        EXPECT_EQ(x.InUse, y.InUse) << "train " << t;
        EXPECT_EQ(x.Number, y.Number) << "train " << t;
        EXPECT_EQ(x.Name, y.Name) << "train " << t;
        EXPECT_EQ(x.Color, y.Color) << "train " << t;
        ASSERT_EQ(x.PointCount, y.PointCount) << "train " << t;
        for (int p = 1; p <= x.PointCount; ++p) {
            const PlanCnt& c = x.Points[p];
            const PlanCnt& d = y.Points[p];
            EXPECT_EQ(c.Modus, d.Modus) << "train " << t << " point " << p;
            EXPECT_EQ(c.Richtung, d.Richtung) << "train " << t << " point " << p;
            EXPECT_EQ(c.BhfIdx, d.BhfIdx) << "train " << t << " point " << p;
            EXPECT_EQ(c.GlsIdx, d.GlsIdx) << "train " << t << " point " << p;
            // Times are compared as text, so two times that print alike count as equal.
            EXPECT_EQ(TimeToText(c.Time), TimeToText(d.Time)) << "train " << t << " point " << p;
        }
    }
}
