#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

class Cursor;

// A table as a window shows it: its column titles and its rows of cells.
struct CsvTable {
    QStringList Headers;
    std::vector<QStringList> Rows;
};

// One line for German spreadsheet programs: cells separated by ';', a cell
// quoted when it holds ';', '"' or a line break (quotes doubled), ended by
// CRLF; UTF-8.
QByteArray CsvLine(const QStringList& cells);

// Writes the table with a byte-order mark (so the programs read UTF-8)
// through a temporary file that replaces `fileName` only when complete.
// Empty on success, else the German reason.
QString WriteCsvFile(const QString& fileName, const CsvTable& table);

// The rows in the current range of a view's scratch table, read with the
// view's own cell texts; the cursor is left on the row it stood on.
CsvTable TableOfRange(Cursor& t, const QStringList& headers, QStringList (*cells)(Cursor&));

// The tables of the four view windows, from the range each window has set.
CsvTable TrainRunTable(Cursor& tTabSort);
CsvTable DispatcherTable(Cursor& tTabSort);
CsvTable StationTimetableTable(Cursor& tTabPlan);
CsvTable ErrorListTable(Cursor& tTabCheck);
