#pragma once

#include <QString>
#include <QStringList>

// Files the program ships: beside the program in the build folder or a
// portable copy, under PREFIX/share/zentoria when installed into PREFIX/bin.

// The folders that may hold `relative` ("help", "templates/sample"), most
// likely first: beside the program, the prefix's share/zentoria, then
// "zentoria" in each of the desktop's data folders.
QStringList ShippedDirectories(const QString& programDir, const QString& relative);

// The first of those folders that exists; empty when none does.
QString FindShippedDirectory(const QString& programDir, const QString& relative);
