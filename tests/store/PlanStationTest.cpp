/*
 * Tests DeletePlanStation on a stored plan that sits next to a second plan that is never touched.
 * Deleting a free station removes its station and track rows and moves later stations down, and
 * every point keeps pointing at its own station. Each refused delete leaves every row as it was.
 */
#include "StoreFixture.h"

#include "store/PlanStore.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct StationFixture : StoreFixture {
    StationFixture() {
        plan = MakePlan(4, 2, 2, 2);
        // Train 1 runs 1 → 2, train 2 only leaves station 4; station 3 is free.
        plan->Trains[2].PointCount = 1;
        plan->Trains[2].Points[1].BhfIdx = 4;
        // The other plan is stored first, so tSavePlan.First() reaches it later. The plan under
        // test is stored last and stays the current header.
        StoreNew(*Dm, *MakePlan(3, 1, 1, 2)); // another plan, never touched
        StoreNew(*Dm, *plan);
    }
    std::unique_ptr<PlanRec> plan;
};

TEST(PlanStation, RemovesTheRowsAndKeepsPointsAtTheirStations) {
    StationFixture f;
    const StoreResult result = DeletePlanStation(*f.Dm, 3, DocStored);
    ASSERT_TRUE(result.Ok) << result.Error.toStdString();
    // The station rows are the three left in this plan plus the three of the other plan. The track
    // rows are 3 × 2 here plus 3 × 1 there.
    EXPECT_EQ(f.Rows(BhfPlanFile), 3 + 3);
    EXPECT_EQ(f.Rows(GlsPlanFile), 3 + 3 * 2);
    EXPECT_EQ(f.Orphans(), 0);
    auto loaded = std::make_unique<PlanRec>();
    ASSERT_TRUE(LoadPlan(*f.Dm, *loaded).Ok);
    ASSERT_EQ(loaded->StationCount, 3);
    EXPECT_EQ(loaded->Stations[3].Name, u"Bahnhof 4"_s);
    // Train 1's second point was at station 2, which is below the deleted station, so its index
    // does not change.
    EXPECT_EQ(loaded->Trains[1].Points[2].BhfIdx, 2);
    EXPECT_EQ(loaded->Trains[2].Points[1].BhfIdx, 3); // still at "Bahnhof 4"
    // The other plan is as it was.
    f.Dm->tSavePlan.First();
    ASSERT_TRUE(LoadPlan(*f.Dm, *loaded).Ok);
    ExpectSamePlan(*loaded, *MakePlan(3, 1, 1, 2));
}

TEST(PlanStation, RefusesAUsedStationAPlanNeverStoredAndAStationNotThere) {
    StationFixture f;
    struct Case {
        int Station;
        std::uint8_t DocState;
        const char16_t* Error;
    };
    // Each case is refused with its own message: station 4 is used by train 2's point, DocNew has
    // no stored header to change, and station 5 lies past the four stored stations.
    for (const Case& c : {
             Case{4, DocStored, u"Bahnhof kann nicht gelöscht werden -> Zugfahrten !"},
             Case{3, DocNew,
                  u"Der Bahnhof wurde nicht gelöscht: Der Fahrplan ist noch nicht "
                  u"gespeichert."},
             Case{5, DocStored,
                  u"Der Bahnhof wurde nicht gelöscht: Der gespeicherte Fahrplan "
                  u"hat keinen Bahnhof 5."},
         }) {
        const StoreResult result = DeletePlanStation(*f.Dm, c.Station, c.DocState);
        EXPECT_FALSE(result.Ok);
        EXPECT_EQ(result.Error, QString::fromUtf16(c.Error));
    }
    // Four stations of this plan plus three of the other, so no refused case deleted anything.
    EXPECT_EQ(f.Rows(BhfPlanFile), 7);
    auto loaded = std::make_unique<PlanRec>();
    ASSERT_TRUE(LoadPlan(*f.Dm, *loaded).Ok);
    ExpectSamePlan(*loaded, *f.plan);
}

} // namespace
