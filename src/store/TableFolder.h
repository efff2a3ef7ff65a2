#pragma once

#include <QString>
#include <QStringList>

// Where the program keeps its tables and its window positions.
//
// A folder beside the program that holds the tables and may be written is
// used as it is, so the build folder and a portable copy work as they
// always did. An installed program (in a folder only root may write, or
// one without tables) keeps the tables in the user's data folder instead,
// filled from the shipped templates on the first start, and "FormSave.ini"
// in the user's configuration folder. --dir names the table folder outright.

enum class TableFolderKind {
    Program,  // beside the program
    Explicit, // given with --dir
    User,     // $XDG_DATA_HOME/zentoria
};

// What the choice depends on, found by ProbeTableFolders.
struct TableFolderFacts {
    QString ExplicitDir; // empty without --dir
    QString ProgramDir;
    bool ProgramDirHasTables = false; // at least one of the ten table files
    bool ProgramDirWritable = false;
    QString UserDataDir;   // $XDG_DATA_HOME/zentoria
    QString UserConfigDir; // $XDG_CONFIG_HOME/zentoria
};

struct TableFolderChoice {
    TableFolderKind Kind = TableFolderKind::Program;
    QString TableDir;
    QString PlacementDir; // the folder of "FormSave.ini"
};

TableFolderChoice ChooseTableFolder(const TableFolderFacts& facts);

// Looks at the program's folder and asks the desktop for the user's folders.
TableFolderFacts ProbeTableFolders(const QString& programDir, const QString& explicitDir);

// The user's folder, when it is the one chosen, is made and, while it holds
// no table at all, filled with the ten files of the first template folder
// that holds them all; a folder with tables is left as it is. The copies
// can be written even though the templates are read-only. Another program
// filling the same folder is waited for up to `lockWaitMs`. On failure
// nothing copied stays behind and `error` says in German which folder and why.
bool PrepareTableFolder(const TableFolderChoice& choice, const QStringList& templateDirs,
                        QString& error, int lockWaitMs = 10000);

// All of it for a program in `programDir`: probe, choose, and prepare with
// the shipped sample tables.
bool ResolveTableFolder(const QString& programDir, const QString& explicitDir,
                        TableFolderChoice& choice, QString& error);

// Takes "--dir DIR" or "--dir=DIR" out of `args` into `dir` (the last one
// counts). False when --dir stands without a folder or with an empty one.
bool TakeDirOption(QStringList& args, QString& dir);

// The shipped sample tables the user's folder is filled from.
inline const QString SampleTemplatesFolder = QStringLiteral("templates/sample");
