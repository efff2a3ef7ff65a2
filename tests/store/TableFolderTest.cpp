/*
 * Tests how the program picks and prepares the folder for its plan tables. ChooseTableFolder
 * decides from a TableFolderFacts record, ProbeTableFolders fills that record from the program
 * folder, HOME and the XDG variables and an optional --dir value, and PrepareTableFolder makes and
 * fills only a user folder from complete template folders while holding a lock file. TakeDirOption
 * takes the --dir option out of an argument list, and ShippedDirectories with FindShippedDirectory
 * locate folders shipped beside the program or under its prefix. Helpers restore environment
 * variables and build read-only template folders through WriteTableFiles.
 */
#include "TempDir.h"

#include "platform/ShippedFiles.h"
#include "store/TableFiles.h"
#include "store/TableFolder.h"
#include "store/TableSchema.h"
#include "store/Tdm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Sets (or, with nullopt, removes) an environment variable for one scope.
class EnvVar {
public:
    // Records whether the variable was set and its old value before changing it, so the destructor
    // can tell unset from empty and restore exactly; Name must outlive the object, as the literals
    // used here do.
    EnvVar(const char* name, const std::optional<QString>& value)
        : Name(name), Had(qEnvironmentVariableIsSet(name)), Old(qgetenv(name)) {
        if (value)
            qputenv(Name, value->toUtf8());
        else
            qunsetenv(Name);
    }
    ~EnvVar() {
        if (Had)
            qputenv(Name, Old);
        else
            qunsetenv(Name);
    }

private:
    const char* Name;
    bool Had;
    QByteArray Old;
};

// A missing or unreadable file gives an empty array.
QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Counts only files named by DfPlanTables, so a lock file or any other file in the folder is
// ignored.
QStringList TableFilesIn(const QString& dir) {
    QStringList found;
    for (const TableDef& def : DfPlanTables())
        if (QFileInfo::exists(QDir(dir).filePath(def.FileName)))
            found << def.FileName;
    return found;
}

// A folder of sample templates as the installation ships them: read-only.
QString MakeTemplates(const TempDir& root, const QString& name) {
    // Tables opened from copies of these templates hold one SavePlan row, while WriteTableFiles
    // with false as its second argument gives none; the lock test uses this to tell them apart.
    // Read-only rights let the first-start test show that copies become writable.
    const QString dir = root.File(name);
    QDir().mkpath(dir);
    QStringList created;
    QString error;
    EXPECT_TRUE(WriteTableFiles(dir, true, false, created, error)) << error.toStdString();
    for (const QString& file : std::as_const(created))
        QFile::setPermissions(QDir(dir).filePath(file),
                              QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    return dir;
}

TableFolderChoice UserChoice(const QString& dir) {
    return {TableFolderKind::User, dir, QString()};
}

} // namespace

TEST(ChooseTableFolder, PortableProgramFolderInstalledProgramAndDirOption) {
    struct Case {
        const char* What;
        QString Explicit;
        bool HasTables;
        bool Writable;
        TableFolderKind Kind;
        QString Tables;
        QString Placement;
    };
    const QString prog = u"/opt/z/bin"_s, data = u"/home/u/.local/share/zentoria"_s,
                  config = u"/home/u/.config/zentoria"_s, given = u"/srv/plaene"_s;
    // The program folder is chosen only when it has tables and is writable; otherwise tables go to
    // the data folder and placement to the config folder. A --dir value always sets the table
    // folder, while placement follows the same program-folder rule.
    const Case cases[] = {
        {"build or portable folder", {}, true, true, TableFolderKind::Program, prog, prog},
        {"installed, no tables beside", {}, false, true, TableFolderKind::User, data, config},
        {"tables beside, read-only", {}, true, false, TableFolderKind::User, data, config},
        {"nothing beside, read-only", {}, false, false, TableFolderKind::User, data, config},
        {"--dir in a portable folder", given, true, true, TableFolderKind::Explicit, given, prog},
        {"--dir when installed", given, false, false, TableFolderKind::Explicit, given, config},
    };
    for (const Case& c : cases) {
        TableFolderFacts facts;
        facts.ExplicitDir = c.Explicit;
        facts.ProgramDir = prog;
        facts.ProgramDirHasTables = c.HasTables;
        facts.ProgramDirWritable = c.Writable;
        facts.UserDataDir = data;
        facts.UserConfigDir = config;
        // The paths need not exist: the choice comes from the facts alone.
        const TableFolderChoice choice = ChooseTableFolder(facts);
        EXPECT_EQ(choice.Kind, c.Kind) << c.What;
        EXPECT_EQ(choice.TableDir, c.Tables) << c.What;
        EXPECT_EQ(choice.PlacementDir, c.Placement) << c.What;
    }
}

TEST(ProbeTableFolders, UserFoldersFollowXdgVariablesOrHome) {
    TempDir home;
    const EnvVar homeVar("HOME", home.Path());
    struct Case {
        std::optional<QString> DataHome, ConfigHome;
        QString Data, Config;
    };
    // With neither XDG variable set, both folders fall under HOME's .local/share and .config; with
    // both set, under the given folders; each ends in the program's own subfolder.
    const Case cases[] = {
        {std::nullopt, std::nullopt, home.File(u".local/share/zentoria"_s),
         home.File(u".config/zentoria"_s)},
        {home.File(u"daten"_s), home.File(u"einst"_s), home.File(u"daten/zentoria"_s),
         home.File(u"einst/zentoria"_s)},
    };
    for (const Case& c : cases) {
        // Declared inside the loop, these variables are restored after each case, and HOME after
        // the test.
        const EnvVar data("XDG_DATA_HOME", c.DataHome);
        const EnvVar config("XDG_CONFIG_HOME", c.ConfigHome);
        const TableFolderFacts facts = ProbeTableFolders(home.Path(), QString());
        EXPECT_EQ(facts.UserDataDir, c.Data);
        EXPECT_EQ(facts.UserConfigDir, c.Config);
        // Looking is all it does: nothing is made.
        EXPECT_FALSE(QFileInfo::exists(c.Data));
    }
}

TEST(ProbeTableFolders, OneTableFileMakesTheProgramFolderATableFolder) {
    TempDir program;
    TableFolderFacts facts = ProbeTableFolders(program.Path(), QString());
    EXPECT_FALSE(facts.ProgramDirHasTables);
    EXPECT_TRUE(facts.ProgramDirWritable);
    EXPECT_TRUE(facts.ExplicitDir.isEmpty());
    // A folder with some tables stays the table folder, so the missing one
    // is named on opening instead of the user's tables seeming to vanish.
    QFile table(program.File(SavePlanFile));
    // An empty SavePlan file alone makes the folder count as holding tables; a relative --dir
    // value is made absolute against the current folder.
    ASSERT_TRUE(table.open(QIODevice::WriteOnly));
    table.close();
    facts = ProbeTableFolders(program.Path(), u"relativ/plaene"_s);
    EXPECT_TRUE(facts.ProgramDirHasTables);
    EXPECT_EQ(facts.ExplicitDir, QDir::current().absoluteFilePath(u"relativ/plaene"_s));
}

TEST(PrepareTableFolder, FirstStartFillsTheUsersFolderWithWritableCopiesOfTheSample) {
    TempDir root;
    const QString templates = MakeTemplates(root, u"share/templates/sample"_s);
    const QString user = root.File(u"home/.local/share/zentoria"_s);
    QString error;
    // The first template folder does not exist and is passed over; the copies match the templates
    // byte for byte and gain owner write rights although the templates are read-only.
    ASSERT_TRUE(PrepareTableFolder(UserChoice(user), {root.File(u"fehlt"_s), templates}, error))
        << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    for (const TableDef& def : DfPlanTables()) {
        const QString copy = QDir(user).filePath(def.FileName);
        EXPECT_EQ(Contents(copy), Contents(QDir(templates).filePath(def.FileName)))
            << def.FileName.toStdString();
        EXPECT_TRUE(QFile::permissions(copy) & QFile::WriteOwner) << def.FileName.toStdString();
    }
    std::unique_ptr<Tdm> dm = Tdm::Open(user, error);
    ASSERT_TRUE(dm) << error.toStdString();
    EXPECT_EQ(dm->tSavePlan.RecordCount(), 1); // "Neu" and "Öffnen" work at once

    // The second start finds its tables and leaves them alone, also when one
    // of them has gone missing.
    dm.reset();
    // The tables are closed before two files are removed; preparing again neither fails nor
    // refills, leaving two fewer table files than DfPlanTables lists.
    QFile::remove(QDir(user).filePath(TabsortFile));
    QFile::remove(QDir(user).filePath(SavePlanFile));
    ASSERT_TRUE(PrepareTableFolder(UserChoice(user), {templates}, error));
    EXPECT_EQ(TableFilesIn(user).size(), DfPlanTables().size() - 2);
}

TEST(PrepareTableFolder, OnlyTheUsersFolderIsMadeOrFilled) {
    TempDir root;
    const QString templates = MakeTemplates(root, u"templates"_s);
    for (const TableFolderKind kind : {TableFolderKind::Program, TableFolderKind::Explicit}) {
        const QString dir = root.File(u"leer"_s);
        QString error;
        // For Program and Explicit kinds preparing succeeds without making the folder.
        EXPECT_TRUE(PrepareTableFolder({kind, dir, QString()}, {templates}, error));
        EXPECT_FALSE(QFileInfo::exists(dir));
    }
}

TEST(PrepareTableFolder, AFolderThatCannotBeMadeOrFilledIsNamedAndStaysEmpty) {
    TempDir root;
    QFile blocker(root.File(u"datei"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString templates = MakeTemplates(root, u"vorlagen"_s);
    // Incomplete templates are never copied from.
    const QString partial = root.File(u"halb"_s);
    QDir().mkpath(partial);
    QFile::copy(QDir(templates).filePath(BahnhofFile), QDir(partial).filePath(BahnhofFile));
    // A template that cannot be read stops the copying half-way.
    const QString broken = root.File(u"kaputt"_s);
    QDir().mkpath(broken);
    // Here ZugPlan's entry is a folder, which cannot be copied as a file, while every other table
    // is present.
    for (const TableDef& def : DfPlanTables())
        if (def.FileName == ZugPlanFile)
            QDir(broken).mkdir(def.FileName);
        else
            QFile::copy(QDir(templates).filePath(def.FileName),
                        QDir(broken).filePath(def.FileName));

    struct Case {
        const char* What;
        QString Folder;
        QStringList Templates;
        QString Start;
        QString Also;
    };
    const QString below = root.File(u"datei/zentoria"_s);
    const QString user = root.File(u"benutzer/zentoria"_s);
    // Partial holds only BahnhofFile and the other entry does not exist, so no complete template
    // folder is found; the message then also names the partial folder, which Also checks.
    const Case cases[] = {
        {"below a file",
         below,
         {templates},
         u"Der Ordner „%1“ für die Tabellen kann nicht angelegt werden."_s.arg(below),
         {}},
        {"no complete templates",
         user,
         {partial, root.File(u"fehlt"_s)},
         u"Der Ordner „%1“ kann nicht mit Tabellen gefüllt werden: die Vorlagen fehlen"_s.arg(user),
         partial},
        {"unreadable template",
         user,
         {broken},
         u"Der Ordner „%1“ kann nicht mit Tabellen gefüllt werden: „ZugPlan.DAT“ lässt sich "
         u"nicht kopieren"_s.arg(user),
         {}},
    };
    for (const Case& c : cases) {
        QString error;
        EXPECT_FALSE(PrepareTableFolder(UserChoice(c.Folder), c.Templates, error)) << c.What;
        EXPECT_TRUE(error.startsWith(c.Start)) << c.What << ": " << error.toStdString();
        EXPECT_TRUE(error.contains(c.Also)) << c.What << ": " << error.toStdString();
        // Nothing half-filled: the next start tries again from the beginning.
        EXPECT_TRUE(TableFilesIn(c.Folder).isEmpty()) << c.What;
    }
    // With good templates the same folder fills.
    QString error;
    // Earlier failures leave the user folder fillable, and complete templates now fill it with
    // every table.
    EXPECT_TRUE(PrepareTableFolder(UserChoice(user), {templates}, error));
    EXPECT_EQ(TableFilesIn(user).size(), DfPlanTables().size());
}

TEST(PrepareTableFolder, ASecondFirstStartWaitsForTheFirstAndLeavesItsTablesAlone) {
    TempDir root;
    const QString templates = MakeTemplates(root, u"vorlagen"_s);
    const QString user = root.File(u"zentoria"_s);
    QDir().mkpath(user);
    // Another program is filling the folder.
    QLockFile other(QDir(user).filePath(u".zentoria-fill.lock"_s));
    ASSERT_TRUE(other.lock());
    QString error;
    // With this lock held and a short wait limit, preparing gives up with a busy message and
    // copies nothing.
    EXPECT_FALSE(PrepareTableFolder(UserChoice(user), {templates}, error, 50));
    EXPECT_TRUE(error.startsWith(
        u"Der Ordner „%1“ wird gerade von einem anderen Zentoria gefüllt"_s.arg(user)))
        << error.toStdString();
    EXPECT_TRUE(TableFilesIn(user).isEmpty());

    // The other one is half-way: its tables are there, its lock is held.
    QStringList created;
    ASSERT_TRUE(WriteTableFiles(user, false, false, created, error)) << error.toStdString();
    auto second = std::async(std::launch::async, [&] {
        QString e;
        return PrepareTableFolder(UserChoice(user), {templates}, e, 10000);
    });
    // The second call is still blocked on the lock after 300 ms; once the lock is released it
    // succeeds, finds the tables already there and leaves them, as the empty SavePlan shows.
    EXPECT_EQ(second.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    other.unlock();
    EXPECT_TRUE(second.get());
    std::unique_ptr<Tdm> dm = Tdm::Open(user, error);
    ASSERT_TRUE(dm) << error.toStdString();
    EXPECT_EQ(dm->tSavePlan.RecordCount(), 0); // not the sample copied over them
}

TEST(TakeDirOption, TakesTheFolderFromAnyPlaceAndRefusesAnEmptyOne) {
    struct Case {
        QStringList Args;
        bool Ok;
        QString Dir;
        QStringList Rest;
    };
    // The option is taken in either form at any position and removed from the arguments; given
    // twice, the last value wins, as /b over /a. A missing or empty value is refused.
    const Case cases[] = {
        {{u"list"_s}, true, {}, {u"list"_s}},
        {{u"--dir"_s, u"/a"_s, u"list"_s}, true, u"/a"_s, {u"list"_s}},
        {{u"list"_s, u"--dir=/b"_s}, true, u"/b"_s, {u"list"_s}},
        {{u"--dir"_s, u"/a"_s, u"--dir=/b"_s}, true, u"/b"_s, {}},
        {{u"list"_s, u"--dir"_s}, false, {}, {}},
        {{u"--dir"_s, u""_s, u"list"_s}, false, {}, {}},
        {{u"--dir="_s, u"list"_s}, false, {}, {}},
    };
    for (const Case& c : cases) {
        QStringList args = c.Args;
        QString dir;
        EXPECT_EQ(TakeDirOption(args, dir), c.Ok) << c.Args.join(u' ').toStdString();
        if (c.Ok) {
            EXPECT_EQ(dir, c.Dir);
            EXPECT_EQ(args, c.Rest);
        }
    }
}

TEST(ShippedDirectories, BesideTheProgramFirstThenThePrefixsShareFolder) {
    TempDir prefix;
    const QString bin = prefix.File(u"bin"_s);
    QDir().mkpath(bin);
    const QStringList dirs = ShippedDirectories(bin, u"help"_s);
    // Candidates come beside the program first, then in the prefix's share folder;
    // FindShippedDirectory returns the first that exists, so a bin/help made later takes
    // precedence over the share folder.
    ASSERT_GE(dirs.size(), 2);
    EXPECT_EQ(dirs[0], prefix.File(u"bin/help"_s));
    EXPECT_EQ(dirs[1], prefix.File(u"share/zentoria/help"_s));
    // Neither there yet: only a system-wide installation could be found.
    EXPECT_FALSE(FindShippedDirectory(bin, u"help"_s).startsWith(prefix.Path()));
    QDir().mkpath(prefix.File(u"share/zentoria/help"_s));
    EXPECT_EQ(FindShippedDirectory(bin, u"help"_s), prefix.File(u"share/zentoria/help"_s));
    QDir().mkpath(prefix.File(u"bin/help"_s));
    EXPECT_EQ(FindShippedDirectory(bin, u"help"_s), prefix.File(u"bin/help"_s));
}
