// Installs the build into a scratch prefix and uses the installed programs
// as a new user on a Linux desktop would: an empty home, no tables yet.

#include "TempDir.h"

#include "store/TableSchema.h"
#include "store/Tdm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSettings>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString DesktopId = u"example.trevalon.zentoria"_s;

struct ProgramRun {
    int Exit = -1;
    QByteArray Out;
    QString Err;
};

ProgramRun Start(const QString& program, const QStringList& args, const QProcessEnvironment& env) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, args);
    // The window closes itself right after its start; one that hangs fails here.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return {-1, {}, u"läuft nach einer Minute noch"_s};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), QString::fromUtf8(process.readAllStandardError())};
}

// Runs "cmake --install BUILD --prefix PREFIX"; true when it worked.
bool Install(const QString& prefix) {
    const ProgramRun run =
        Start(QString::fromUtf8(ZENTORIA_CMAKE),
              {u"--install"_s, QString::fromUtf8(ZENTORIA_BUILD_DIR), u"--prefix"_s, prefix},
              QProcessEnvironment::systemEnvironment());
    EXPECT_EQ(run.Exit, 0) << run.Out.toStdString() << run.Err.toStdString();
    return run.Exit == 0;
}

// The build, installed into ROOT/usr.
struct Installed {
    Installed() { Install(Prefix); }
    QString Path(const QString& relative) const { return Prefix + u'/' + relative; }
    QString Bin(const QString& name) const { return Path(u"bin/"_s + name); }

    TempDir Root;
    const QString Prefix = Root.File(u"usr"_s);
};

// A user with an empty home and the desktop's folder variables unset, who
// starts the window offscreen and lets it close itself.
QProcessEnvironment NewUser(const QString& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"HOME"_s, home);
    env.remove(u"XDG_DATA_HOME"_s);
    env.remove(u"XDG_CONFIG_HOME"_s);
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    env.insert(u"ZENTORIA_CLOSE_AFTER_START"_s, u"1"_s);
    return env;
}

int TableFileCount(const QString& dir) {
    int n = 0;
    for (const TableDef& def : DfPlanTables())
        n += QFileInfo(QDir(dir).filePath(def.FileName)).isFile() ? 1 : 0;
    return n;
}

// Renames the first stored plan in the tables of `dir`, as the window's
// "Speichern unter.." would.
void RenameFirstPlan(const QString& dir, const QString& name) {
    QString error;
    const std::unique_ptr<Tdm> dm = Tdm::Open(dir, error);
    ASSERT_TRUE(dm) << error.toStdString();
    dm->tSavePlan.First();
    dm->tSavePlan.Edit();
    dm->tSavePlan.FieldByName(u"NAME"_s).SetString(name);
    dm->tSavePlan.Post();
}

bool HasPlacement(const QString& ini) {
    if (!QFileInfo::exists(ini))
        return false;
    QSettings s(ini, QSettings::IniFormat);
    return s.contains(u"FMain/Left"_s) && s.contains(u"FMain/Top"_s);
}

} // namespace

TEST(Install, PutsProgramsHelpTemplatesMenuEntryIconsAndManualsInThePrefix) {
    const Installed inst;
    for (const QString& program : {u"zentoria"_s, u"zentoria-cli"_s, u"make-tables"_s})
        EXPECT_TRUE(QFileInfo(inst.Bin(program)).isExecutable()) << program.toStdString();
    for (const QString& file :
         {u"share/zentoria/help/10.html"_s, u"share/applications/%1.desktop"_s.arg(DesktopId),
          u"share/icons/hicolor/scalable/apps/%1.svg"_s.arg(DesktopId),
          u"share/man/man1/zentoria-cli.1.gz"_s, u"share/doc/zentoria/copyright"_s})
        EXPECT_TRUE(QFileInfo(inst.Path(file)).isFile()) << file.toStdString();
    for (const int size : {48, 256}) {
        const QImage icon(
            inst.Path(u"share/icons/hicolor/%1x%1/apps/%2.png"_s.arg(size).arg(DesktopId)));
        EXPECT_EQ(icon.size(), QSize(size, size));
    }
    // Nothing beside the installed programs but the programs.
    EXPECT_EQ(TableFileCount(inst.Path(u"bin"_s)), 0);

    // The ten tables twice, empty and with the sample, that nobody writes to.
    for (const QString& set : {u"empty"_s, u"sample"_s}) {
        const QString dir = inst.Path(u"share/zentoria/templates/"_s + set);
        EXPECT_EQ(TableFileCount(dir), DfPlanTables().size()) << set.toStdString();
        for (const TableDef& def : DfPlanTables())
            EXPECT_FALSE(QFile::permissions(QDir(dir).filePath(def.FileName)) &
                         (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther))
                << def.FileName.toStdString();
    }
    const auto plans = [&](const QString& set) {
        return Start(inst.Bin(u"zentoria-cli"_s),
                     {u"--dir"_s, inst.Path(u"share/zentoria/templates/"_s + set), u"list"_s},
                     QProcessEnvironment::systemEnvironment())
            .Out;
    };
    EXPECT_EQ(plans(u"empty"_s), QByteArray());
    EXPECT_EQ(plans(u"sample"_s), QByteArray("1\tTalbahn Werktag\n"));
}

TEST(Install, NewUserGetsTablesInHomeAndWindowPositionsInTheConfigurationFolder) {
    const Installed inst;
    TempDir home;
    const QProcessEnvironment env = NewUser(home.Path());
    const QString tables = home.File(u".local/share/zentoria"_s);
    const QString placement = home.File(u".config/zentoria/FormSave.ini"_s);

    // Two first starts at once, as a script and a menu click might: both
    // find the sample, made once.
    QProcess first, second;
    for (QProcess* p : {&first, &second}) {
        p->setProcessEnvironment(env);
        p->start(inst.Bin(u"zentoria-cli"_s), {u"list"_s});
    }
    for (QProcess* p : {&first, &second}) {
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        EXPECT_EQ(p->readAllStandardOutput(), QByteArray("1\tTalbahn Werktag\n"));
    }
    EXPECT_EQ(TableFileCount(tables), DfPlanTables().size());
    EXPECT_FALSE(QFileInfo::exists(QDir(tables).filePath(u".zentoria-fill.lock"_s)));

    ProgramRun run = Start(inst.Bin(u"zentoria"_s), {}, env);
    EXPECT_EQ(run.Exit, 0) << run.Err.toStdString();
    EXPECT_TRUE(HasPlacement(placement));
    EXPECT_FALSE(QFileInfo::exists(QDir(tables).filePath(u"FormSave.ini"_s)));
    EXPECT_FALSE(QFileInfo::exists(inst.Bin(u"FormSave.ini"_s)));

    // The second start works on the tables the first one made; a plan
    // renamed in between keeps its new name.
    RenameFirstPlan(tables, u"Talbahn Sonntag"_s);
    run = Start(inst.Bin(u"zentoria"_s), {}, env);
    EXPECT_EQ(run.Exit, 0) << run.Err.toStdString();
    run = Start(inst.Bin(u"zentoria-cli"_s), {u"list"_s}, env);
    EXPECT_EQ(run.Out, QByteArray("1\tTalbahn Sonntag\n")) << run.Err.toStdString();
}

TEST(Install, WindowMakesTheFolderOfXdgDataHomeAndDirChoosesAnother) {
    const Installed inst;
    TempDir home;
    QProcessEnvironment env = NewUser(home.Path());
    env.insert(u"XDG_DATA_HOME"_s, home.File(u"daten"_s));
    env.insert(u"XDG_CONFIG_HOME"_s, home.File(u"einst"_s));

    ProgramRun run = Start(inst.Bin(u"zentoria"_s), {}, env);
    EXPECT_EQ(run.Exit, 0) << run.Err.toStdString();
    EXPECT_EQ(TableFileCount(home.File(u"daten/zentoria"_s)), DfPlanTables().size());
    EXPECT_TRUE(HasPlacement(home.File(u"einst/zentoria/FormSave.ini"_s)));
    EXPECT_FALSE(QFileInfo::exists(home.File(u".local"_s)));

    // Tables of one's own, made with the installed make-tables.
    const QString own = home.File(u"eigene"_s);
    QDir().mkpath(own);
    run = Start(inst.Bin(u"make-tables"_s), {u"--sample"_s, own}, env);
    ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
    RenameFirstPlan(own, u"Eigener Plan"_s);
    run = Start(inst.Bin(u"zentoria-cli"_s), {u"--dir"_s, own, u"list"_s}, env);
    EXPECT_EQ(run.Out, QByteArray("1\tEigener Plan\n")) << run.Err.toStdString();
    run = Start(inst.Bin(u"zentoria"_s), {u"--dir"_s, own}, env);
    EXPECT_EQ(run.Exit, 0) << run.Err.toStdString();

    // A mistyped start says what is wrong and opens no window.
    for (const QStringList& args : {QStringList{u"--dir"_s}, QStringList{u"--dri"_s, own}}) {
        run = Start(inst.Bin(u"zentoria"_s), args, env);
        EXPECT_EQ(run.Exit, 1);
        EXPECT_TRUE(run.Err.contains(u"Aufruf: zentoria [--dir VERZEICHNIS]"_s))
            << run.Err.toStdString();
    }

    // A data folder that cannot be made is named, and nothing runs.
    QFile blocker(home.File(u"datei"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    env.insert(u"XDG_DATA_HOME"_s, home.File(u"datei"_s));
    run = Start(inst.Bin(u"zentoria-cli"_s), {u"list"_s}, env);
    EXPECT_EQ(run.Exit, 2);
    EXPECT_TRUE(run.Out.isEmpty());
    EXPECT_TRUE(run.Err.startsWith(
        u"zentoria-cli: Der Ordner „%1“ für die Tabellen kann nicht angelegt werden."_s.arg(
            home.File(u"datei/zentoria"_s))))
        << run.Err.toStdString();
}

TEST(Install, IntoHomeLocalTheTablesLieBesideTheTemplatesAndSurviveAReinstall) {
    // README's "cmake --install build --prefix ~/.local": the shipped files
    // and the user's tables share ~/.local/share/zentoria.
    TempDir home;
    const QString prefix = home.File(u".local"_s);
    ASSERT_TRUE(Install(prefix));
    const QProcessEnvironment env = NewUser(home.Path());
    const QString cli = prefix + u"/bin/zentoria-cli"_s;
    const QString tables = home.File(u".local/share/zentoria"_s);
    ProgramRun run = Start(cli, {u"list"_s}, env);
    EXPECT_EQ(run.Out, QByteArray("1\tTalbahn Werktag\n")) << run.Err.toStdString();
    EXPECT_EQ(TableFileCount(tables), DfPlanTables().size());

    RenameFirstPlan(tables, u"Talbahn Sonntag"_s);
    ASSERT_TRUE(Install(prefix));
    run = Start(cli, {u"list"_s}, env);
    EXPECT_EQ(run.Out, QByteArray("1\tTalbahn Sonntag\n")) << run.Err.toStdString();
}
