/*
 * Checks the German messages StorePlan and LoadPlan return when a stored plan's table folder has
 * lost its write rights or its ZCntPlan file was emptied or overwritten while the program ran.
 * Each case stores a fresh plan with StoreNew, spoils the folder or file, then expects Ok to be
 * false with a message naming the plan and the folder or file. The write guard relies on POSIX
 * calls.
 */
#include "StoreFixture.h"

#include "store/PlanStore.h"
#include "store/TableSchema.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The folder's write rights taken away for the test's lifetime. Root may
// write anywhere, so a root run acts as "nobody" meanwhile.
class WriteProtected {
public:
    // The mode is changed while still privileged and restored after privileges return; the group
    // is dropped before the user and restored after it, because once the effective user is no
    // longer root the group ids can no longer be changed.
    explicit WriteProtected(const QString& dir) : Dir(dir.toLocal8Bit()) {
        chmod(Dir.constData(), 0555);
        if (geteuid() == 0) {
            AsNobody = true;
            EXPECT_EQ(setegid(65534), 0);
            EXPECT_EQ(seteuid(65534), 0);
        }
    }
    ~WriteProtected() {
        if (AsNobody) {
            EXPECT_EQ(seteuid(0), 0);
            EXPECT_EQ(setegid(0), 0);
        }
        chmod(Dir.constData(), 0700);
    }

private:
    QByteArray Dir;
    bool AsNobody = false;
};

// The folder as the message names it: absolute, with native separators.
QString Native(const QString& path) {
    return QDir::toNativeSeparators(QDir(path).absolutePath());
}

TEST(StoreMessages, ASaveIntoAWriteProtectedFolderSaysSoAndNamesIt) {
    StoreFixture f;
    auto plan = MakePlan(2, 2, 1, 2);
    StoreNew(*f.Dm, *plan);
    plan->PlanDescription = u"Geändert"_s;
    std::uint8_t docState = DocStored;
    bool modified = true;
    StoreResult result;
    {
        // The guard's scope ends before the next save, so the rights are back for it.
        WriteProtected guard(f.Dir.Path());
        result = StorePlan(*f.Dm, *plan, docState, modified);
    }
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Error, u"Der Fahrplan „Plan 2×1“ wurde nicht gespeichert: Das Verzeichnis "
                            u"„%1“ ist schreibgeschützt; die Tabellen darin können nicht geändert "
                            u"werden."_s.arg(Native(f.Dir.Path())));
    // The failed save leaves the document state and modified flag as they were, so the plan still
    // counts as unsaved.
    EXPECT_EQ(docState, DocStored);
    EXPECT_TRUE(modified);
    // With the rights back the same save goes through.
    EXPECT_TRUE(StorePlan(*f.Dm, *plan, docState, modified).Ok);
}

TEST(StoreMessages, ATableEmptiedOrReplacedWhileTheProgramRunsIsNamedInGerman) {
    struct Case {
        const char* Name;
        void (*Spoil)(const QString& file);
    };
    const Case cases[] = {
        {"emptied", [](const QString& file) { QFile(file).resize(0); }},
        {"replaced",
         [](const QString& file) {
             // Another table file written over this one.
             QFile other(QFileInfo(file).dir().filePath(TmpCheckFile));
             ASSERT_TRUE(other.open(QIODevice::ReadOnly));
             const QByteArray bytes = other.readAll();
             QFile target(file);
             ASSERT_TRUE(target.open(QIODevice::WriteOnly | QIODevice::Truncate));
             target.write(bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh fixture per case keeps the first case's damage out of the second; SCOPED_TRACE
        // names the case in any failure.
        StoreFixture f;
        auto plan = MakePlan(2, 2, 1, 2);
        StoreNew(*f.Dm, *plan);
        c.Spoil(f.Dir.File(ZCntPlanFile));
        std::uint8_t docState = DocStored;
        bool modified = true;
        const StoreResult result = StorePlan(*f.Dm, *plan, docState, modified);
        EXPECT_FALSE(result.Ok);
        EXPECT_EQ(result.Error, u"Der Fahrplan „Plan 2×1“ wurde nicht gespeichert: Die Datei "
                                u"„ZCntPlan.DAT“ enthält die Tabelle „ZCntPlan“ nicht mehr; ein "
                                u"anderes Programm hat sie geleert oder ersetzt."_s);
        auto loaded = std::make_unique<PlanRec>();
        // Loading into a new PlanRec reports the same cause, worded for opening.
        const StoreResult load = LoadPlan(*f.Dm, *loaded);
        EXPECT_FALSE(load.Ok);
        EXPECT_EQ(load.Error, u"Der Fahrplan „Plan 2×1“ kann nicht geöffnet werden: Die Datei "
                              u"„ZCntPlan.DAT“ enthält die Tabelle „ZCntPlan“ nicht mehr; ein "
                              u"anderes Programm hat sie geleert oder ersetzt."_s);
    }
}

} // namespace
