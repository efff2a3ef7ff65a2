#include "store/TableFolder.h"

#include "platform/ShippedFiles.h"
#include "store/TableSchema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

const QString FolderName = u"zentoria"_s;

bool HoldsAnyTable(const QDir& dir) {
    for (const TableDef& def : DfPlanTables())
        if (QFileInfo::exists(dir.filePath(def.FileName)))
            return true;
    return false;
}

// Names, not contents: a damaged template is named when it fails to copy.
bool HoldsAllTables(const QDir& dir) {
    for (const TableDef& def : DfPlanTables())
        if (!QFileInfo::exists(dir.filePath(def.FileName)))
            return false;
    return true;
}

QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString FirstCompleteTemplates(const QStringList& templateDirs) {
    for (const QString& dir : templateDirs)
        if (HoldsAllTables(QDir(dir)))
            return dir;
    return QString();
}

// All ten or none: a failed copy takes back what it copied, so the next
// start tries again from the beginning.
bool CopyTemplates(const QDir& source, const QDir& target, QString& error) {
    QStringList copied;
    for (const TableDef& def : DfPlanTables()) {
        QFile from(source.filePath(def.FileName));
        const QString to = target.filePath(def.FileName);
        // The templates are read-only; the user's tables must not be.
        if (!from.copy(to) || !QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner |
                                                             QFile::ReadUser | QFile::WriteUser |
                                                             QFile::ReadGroup | QFile::ReadOther)) {
            error = u"Der Ordner „%1“ kann nicht mit Tabellen gefüllt werden: "
                    u"„%2“ lässt sich nicht kopieren (%3)."_s.arg(Native(target.path()),
                                                                  def.FileName, from.errorString());
            QFile::remove(to);
            for (const QString& file : std::as_const(copied))
                QFile::remove(target.filePath(file));
            return false;
        }
        copied << def.FileName;
    }
    return true;
}

} // namespace

TableFolderChoice ChooseTableFolder(const TableFolderFacts& facts) {
    // The window positions belong to the program as it is set up, not to a
    // folder of tables chosen for one start.
    const bool portable = facts.ProgramDirHasTables && facts.ProgramDirWritable;
    const QString placement = portable ? facts.ProgramDir : facts.UserConfigDir;
    if (!facts.ExplicitDir.isEmpty())
        return {TableFolderKind::Explicit, facts.ExplicitDir, placement};
    if (portable)
        return {TableFolderKind::Program, facts.ProgramDir, placement};
    return {TableFolderKind::User, facts.UserDataDir, placement};
}

TableFolderFacts ProbeTableFolders(const QString& programDir, const QString& explicitDir) {
    TableFolderFacts facts;
    if (!explicitDir.isEmpty())
        facts.ExplicitDir = QDir(explicitDir).absolutePath();
    facts.ProgramDir = QDir(programDir).absolutePath();
    facts.ProgramDirHasTables = HoldsAnyTable(QDir(programDir));
    facts.ProgramDirWritable = QFileInfo(programDir).isWritable();
    facts.UserDataDir = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                            .filePath(FolderName);
    facts.UserConfigDir =
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
            .filePath(FolderName);
    return facts;
}

bool PrepareTableFolder(const TableFolderChoice& choice, const QStringList& templateDirs,
                        QString& error, int lockWaitMs) {
    error.clear();
    if (choice.Kind != TableFolderKind::User)
        return true;
    const QDir target(choice.TableDir);
    if (!QDir().mkpath(choice.TableDir) || !QFileInfo(choice.TableDir).isDir()) {
        error = u"Der Ordner „%1“ für die Tabellen kann nicht angelegt werden. "
                u"Bitte prüfen Sie, ob dort geschrieben werden darf und Platz ist."_s.arg(
                    Native(choice.TableDir));
        return false;
    }
    // Two first starts at once (the window and a script) fill it once: the
    // second waits, also before it looks, so it never sees half the tables.
    QLockFile lock(target.filePath(u".zentoria-fill.lock"_s));
    if (!lock.tryLock(lockWaitMs)) {
        // In a folder one may only read, nobody fills anything.
        if (lock.error() == QLockFile::PermissionError && HoldsAnyTable(target))
            return true;
        error = lock.error() == QLockFile::LockFailedError
                    ? u"Der Ordner „%1“ wird gerade von einem anderen Zentoria gefüllt; "
                      u"bitte starten Sie später noch einmal."_s.arg(Native(choice.TableDir))
                    : u"Der Ordner „%1“ für die Tabellen ist nicht beschreibbar."_s.arg(
                          Native(choice.TableDir));
        return false;
    }
    // A folder the user has worked in is never topped up with sample rows
    // that would not fit their plans; a missing table is named on opening.
    if (HoldsAnyTable(target))
        return true;
    const QString source = FirstCompleteTemplates(templateDirs);
    if (source.isEmpty()) {
        QStringList searched;
        for (const QString& dir : templateDirs)
            searched << u"„"_s + Native(dir) + u"“"_s;
        error = u"Der Ordner „%1“ kann nicht mit Tabellen gefüllt werden: "
                u"die Vorlagen fehlen (gesucht in %2)."_s.arg(Native(choice.TableDir),
                                                              searched.join(u", "_s));
        return false;
    }
    return CopyTemplates(QDir(source), target, error);
}

bool TakeDirOption(QStringList& args, QString& dir) {
    QStringList rest;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == u"--dir"_s) {
            if (i + 1 >= args.size() || args[i + 1].isEmpty())
                return false;
            dir = args[++i];
        } else if (arg.startsWith(u"--dir="_s)) {
            dir = arg.mid(6);
            if (dir.isEmpty())
                return false;
        } else {
            rest << arg;
        }
    }
    args = rest;
    return true;
}

bool ResolveTableFolder(const QString& programDir, const QString& explicitDir,
                        TableFolderChoice& choice, QString& error) {
    choice = ChooseTableFolder(ProbeTableFolders(programDir, explicitDir));
    return PrepareTableFolder(choice, ShippedDirectories(programDir, SampleTemplatesFolder), error);
}
