// Storing an imported plan: through the plan save and the station database,
// all or nothing, and read back by the program's own loader.
#include "../store/StationRows.h"
#include "GtfsFeedFiles.h"
#include "GtfsRules.h"
#include "PlanSupport.h"
#include "StoreFixture.h"
#include "exchange/GtfsFeed.h"
#include "exchange/GtfsImport.h"
#include "exchange/GtfsStore.h"
#include "model/PlanRec.h"
#include "store/PlanStore.h"
#include "store/TableSchema.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

GtfsImport ImportAbc(const QString& name) {
    const GtfsRouteDay day =
        ReadLineDay(GtfsFeedFiles::ThreeTrains(u"D"_s, u"RE 2"_s), QDate(2024, 3, 12));
    return BuildGtfsPlan(day, {}, name);
}

// The tracks of a station of the database as "GlsNum:Bez" in order.
QStringList DatabaseTracks(StoreFixture& store, const QString& station) {
    Cursor& b = store.Dm->tBhf;
    b.Refresh();
    QStringList tracks;
    if (!b.FindKey({station}))
        return {u"(kein Bahnhof)"_s};
    Cursor& g = store.Dm->tGleis;
    for (g.First(); !g.Eof(); g.Next())
        tracks << g.FieldByName(u"GlsNum"_s).AsString() + u':' + g.FieldByName(u"Bez"_s).AsString();
    return tracks;
}

} // namespace

TEST(GtfsStore, PlanStoredAndStationsAdded) {
    StoreFixture store;
    AddStation(*store.Dm, u"Bhausen"_s, u"BX"_s, 3);
    const GtfsImport import = ImportAbc(u"Linie 5"_s);
    ASSERT_EQ(import.Refusal, GtfsRefusal::None);
    const GtfsStored stored = StoreGtfsPlan(*store.Dm, *import.Plan);
    ASSERT_TRUE(stored.Ok) << stored.Error.toStdString();
    EXPECT_EQ(stored.NewStations, (QStringList{u"Adorf"_s, u"Cstadt"_s, u"Dorf"_s}));
    EXPECT_EQ(DatabaseTracks(store, u"Adorf"_s), (QStringList{u"1:1"_s, u"2:2"_s}));
    EXPECT_EQ(store.Dm->tBhf.FieldByName(u"Abk"_s).AsString(), import.Plan->Stations[1].Abbrev);
    EXPECT_EQ(DatabaseTracks(store, u"Bhausen"_s), (QStringList{u"1:1"_s, u"2:2"_s, u"3:3"_s}));
    EXPECT_EQ(store.Rows(BahnhofFile), 4);

    // tSavePlan stands on the new plan; the loader takes it as it is.
    EXPECT_EQ(store.Dm->tSavePlan.FieldByName(u"NAME"_s).AsString(), u"Linie 5"_s);
    auto loaded = std::make_unique<PlanRec>();
    const StoreResult result = LoadPlan(*store.Dm, *loaded);
    ASSERT_TRUE(result.Ok) << result.Error.toStdString();
    ExpectSamePlan(*import.Plan, *loaded);
    EXPECT_EQ(PlanRuleFault(*loaded), "");

    EXPECT_EQ(GtfsSummary(import, stored.NewStations),
              u"Fahrplan „Linie 5“ gespeichert: 4 Bahnhöfe, 3 Züge.\n"
              u"Neu in der Bahnhofsdatenbank: „Adorf“, „Cstadt“, „Dorf“."_s);
}

TEST(GtfsStore, RefusedOrFailedImportsChangeNothing) {
    StoreFixture store;
    const QString long30 = QString(30, u'X');
    ASSERT_TRUE(StoreGtfsPlan(*store.Dm, *ImportAbc(long30 + u"a"_s).Plan).Ok);
    ASSERT_TRUE(StoreGtfsPlan(*store.Dm, *ImportAbc(u"Zweiter"_s).Plan).Ok);
    store.Dm->tSavePlan.First();
    const int stations = store.Rows(BahnhofFile);
    const int plans = store.Rows(SavePlanFile);

    // The same name once cut to the field; the cursor stays where it was.
    const GtfsStored taken = StoreGtfsPlan(*store.Dm, *ImportAbc(long30 + u"b"_s).Plan);
    EXPECT_FALSE(taken.Ok);
    EXPECT_EQ(taken.Error, u"Ein Fahrplan „%1“ ist schon gespeichert; bitte einen anderen Namen "
                           u"wählen."_s.arg(long30));
    EXPECT_EQ(store.Dm->tSavePlan.RecNo(), 1);
    EXPECT_EQ(PlanNameError(*store.Dm, u"  "_s), u"Bitte einen Namen für den Fahrplan angeben."_s);
    EXPECT_TRUE(PlanNameError(*store.Dm, u"Dritter"_s).isEmpty());

    // A plan the save refuses takes its new stations back with it.
    StoreFixture empty;
    GtfsImport broken = ImportAbc(u"Kaputt"_s);
    broken.Plan->TrainCount = MaxTrains + 1;
    const GtfsStored failed = StoreGtfsPlan(*empty.Dm, *broken.Plan);
    EXPECT_FALSE(failed.Ok);
    EXPECT_FALSE(failed.Error.isEmpty());
    EXPECT_EQ(empty.Rows(BahnhofFile), 0);
    EXPECT_EQ(empty.Rows(BahnhofGleisFile), 0);
    EXPECT_EQ(empty.Rows(SavePlanFile), 0);

    EXPECT_EQ(store.Rows(BahnhofFile), stations);
    EXPECT_EQ(store.Rows(SavePlanFile), plans);
    EXPECT_EQ(store.Orphans(), 0);
}
