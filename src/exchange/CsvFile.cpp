/*
 * Turns tables of cell texts into semicolon-separated UTF-8 lines and writes them through
 * QSaveFile. TableOfRange walks a view's scratch cursor from First to Eof and makes each record
 * into cells with the view's own cell function. The four table functions each pair one cursor with
 * the matching headers and cell reader.
 */
#include "exchange/CsvFile.h"

#include "tablestore/Cursor.h"
#include "views/TimetableRows.h"

#include <QDir>
#include <QSaveFile>

using namespace Qt::StringLiterals;

QByteArray CsvLine(const QStringList& cells) {
    QByteArray line;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            line += ';';
        QByteArray cell = cells[i].toUtf8();
        // Example: a;b is written as "a;b", and say "x" is written as "say ""x""".
        if (cell.contains(';') || cell.contains('"') || cell.contains('\n') ||
            cell.contains('\r')) {
            cell.replace("\"", "\"\"");
            cell = '"' + cell + '"';
        }
        line += cell;
    }
    return line + "\r\n";
}

QString WriteCsvFile(const QString& fileName, const CsvTable& table) {
    QSaveFile file(fileName);
    const auto failed = [&] {
        return u"Die Datei „%1“ kann nicht geschrieben werden: %2"_s.arg(
            QDir::toNativeSeparators(fileName), file.errorString());
    };
    if (!file.open(QIODevice::WriteOnly))
        return failed();
    // These three bytes are the UTF-8 byte-order mark; a short write counts as a failure.
    bool ok = file.write("\xEF\xBB\xBF") == 3;
    ok = ok && file.write(CsvLine(table.Headers)) >= 0;
    for (const QStringList& row : table.Rows)
        ok = ok && file.write(CsvLine(row)) >= 0;
    // Without commit the QSaveFile discards its temporary file, so an existing file is left as it
    // was.
    if (!ok || !file.commit())
        return failed();
    return QString();
}

CsvTable TableOfRange(Cursor& t, const QStringList& headers, QStringList (*cells)(Cursor&)) {
    CsvTable table{headers, {}};
    // The walk moves the cursor, so its record number is saved first; a number of 0 or below is
    // not restored.
    const int at = t.RecNo();
    for (t.First(); !t.Eof(); t.Next())
        table.Rows.push_back(cells(t));
    if (at > 0)
        t.SetRecNo(at);
    return table;
}

CsvTable TrainRunTable(Cursor& tTabSort) {
    return TableOfRange(tTabSort, TrainRunHeaders, TrainRunCells);
}

CsvTable DispatcherTable(Cursor& tTabSort) {
    return TableOfRange(tTabSort, DispatcherHeaders, DispatcherCells);
}

CsvTable StationTimetableTable(Cursor& tTabPlan) {
    return TableOfRange(tTabPlan, StationRowHeaders, StationRowCells);
}

CsvTable ErrorListTable(Cursor& tTabCheck) {
    return TableOfRange(tTabCheck, ErrorListHeaders, ErrorListCells);
}
