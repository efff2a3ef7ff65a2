/*
 * Builds the ordered list of candidate folders for a shipped resource and returns the first one
 * that exists.
 */
#include "platform/ShippedFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

QStringList ShippedDirectories(const QString& programDir, const QString& relative) {
    const QDir program(programDir);
    QStringList dirs{QDir::cleanPath(program.filePath(relative)),
                     QDir::cleanPath(program.filePath(u"../share/zentoria/"_s + relative))};
    // A program moved away from its prefix still finds a system-wide installation.
    for (const QString& data :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        dirs << QDir::cleanPath(data + u"/zentoria/"_s + relative);
    // Repeats are removed with the first occurrence kept, so a prefix that is also a data folder
    // is checked once.
    dirs.removeDuplicates();
    return dirs;
}

QString FindShippedDirectory(const QString& programDir, const QString& relative) {
    for (const QString& dir : ShippedDirectories(programDir, relative))
        if (QFileInfo(dir).isDir())
            return dir;
    return QString();
}
