#pragma once

#include <QString>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct zip;

// A fault of a feed, in German, naming the file and line where there is one.
class FeedError {
public:
    explicit FeedError(QString text) : Text(std::move(text)) {}
    QString Text;
};

// „stop_times.txt“, Zeile 17: <what>
FeedError RowError(const char* file, int line, const QString& what);

// One row of a feed table: the columns asked for, in the order asked for.
class GtfsRow {
public:
    std::string_view operator[](int column) const { return Values[size_t(column)]; }
    const char* File = nullptr;
    int Line = 0; // the header is line 1
    std::vector<std::string> Values;
};

// Reads one table of the archive in a single pass, a chunk at a time, so a
// table of any size never sits in memory; libcsv takes care of quotes,
// line breaks (LF, CRLF) inside and between records, and a byte-order mark
// is skipped. `columns` names the columns wanted; a name beginning with '?'
// is optional and reads empty where the file lacks it. Throws FeedError for
// a missing table or required column and for a malformed row (broken
// quoting, another number of fields than the header); `onRow` may throw
// FeedError too, which ends the reading.
void ReadGtfsTable(zip* archive, const char* file, const std::vector<const char*>& columns,
                   const std::function<void(const GtfsRow&)>& onRow);

// Field readers; false for text that is not what the field must hold.
// Seconds since midnight of the service day from H:MM:SS (hours may pass
// 24); an empty text gives -1.
bool ParseGtfsTime(std::string_view text, int& seconds);
bool ParseGtfsInt(std::string_view text, int& value);
QString Utf8(std::string_view text);
