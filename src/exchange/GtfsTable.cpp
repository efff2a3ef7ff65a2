/*
 * Reads one CSV table of a GTFS zip straight from the archive. ReadGtfsTable streams the member in
 * 64 KiB chunks through libcsv, whose callbacks OnField and OnRecordEnd fill a TableParse.
 * TakeHeader maps the first record, the header, onto the wanted columns. Every later record goes
 * to onRow as a GtfsRow, with values in the order of `columns` and the line it began on. Errors
 * inside the callbacks are stored and rethrown after csv_parse or csv_fini returns; ParseGtfsInt
 * and ParseGtfsTime turn field texts into numbers.
 */
#include "exchange/GtfsTable.h"

#include <csv.h>
#include <zip.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <exception>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr size_t ChunkSize = 1 << 16;

// The state of one table's parse. libcsv is C: its callbacks must not
// throw, so a failure is kept and raised once csv_parse returns.
struct TableParse {
    const char* File = nullptr;
    const std::vector<const char*>* Columns = nullptr;
    const std::function<void(const GtfsRow&)>* OnRow = nullptr;
    bool HaveHeader = false;
    // Field count of the header; every later record must match it.
    int HeaderFields = 0;
    std::vector<std::string> HeaderNames;
    std::vector<int> Slot; // file column → wanted column, or -1
    int Field = 0;         // fields of the current record so far
    int Breaks = 0;        // line breaks read so far
    // Line on which the current record's first field began, 1-based.
    int RecordLine = 1;
    // Set after a CR record end so that the LF following it is not counted again.
    bool LastWasCR = false;
    GtfsRow Row;
    // First failure from a callback; once set, both callbacks do nothing.
    std::exception_ptr Failure;

    // The line a record that is being read began on.
    int CurrentLine() const { return Field == 0 ? Breaks + 1 : RecordLine; }
};

void OnField(void* data, size_t len, void* parse) {
    TableParse& t = *static_cast<TableParse*>(parse);
    if (t.Failure)
        return;
    const char* text = static_cast<const char*>(data);
    if (t.Field == 0)
        t.RecordLine = t.Breaks + 1;
    t.LastWasCR = false;
    // A quoted field may run over several lines.
    if (len > 0 && std::memchr(text, '\n', len))
        t.Breaks += int(std::count(text, text + len, '\n'));
    // Before the header is taken, every field is a column name.
    if (!t.HaveHeader)
        t.HeaderNames.emplace_back(text, len);
    else if (t.Field < int(t.Slot.size()) && t.Slot[size_t(t.Field)] >= 0)
        t.Row.Values[size_t(t.Slot[size_t(t.Field)])].assign(text, len);
    ++t.Field;
}

void TakeHeader(TableParse& t) {
    t.HaveHeader = true;
    t.HeaderFields = t.Field;
    t.Slot.assign(t.HeaderNames.size(), -1);
    t.Row.File = t.File;
    t.Row.Values.assign(t.Columns->size(), std::string());
    for (size_t k = 0; k < t.Columns->size(); ++k) {
        const char* name = (*t.Columns)[k];
        // A leading '?' marks a column the file may lack; its value then stays an empty string in
        // every row.
        const bool optional = name[0] == '?';
        if (optional)
            ++name;
        // When the header names a column twice, the first one wins.
        const auto at = std::find(t.HeaderNames.begin(), t.HeaderNames.end(), name);
        if (at != t.HeaderNames.end())
            t.Slot[size_t(at - t.HeaderNames.begin())] = int(k);
        else if (!optional)
            throw FeedError(u"In „%1“ fehlt die Spalte „%2“."_s.arg(QString::fromUtf8(t.File),
                                                                    QString::fromUtf8(name)));
    }
}

// c is the character that ended the record; with CSV_REPALL_NL each line terminator arrives here,
// even on blank lines.
void OnRecordEnd(int c, void* parse) {
    TableParse& t = *static_cast<TableParse*>(parse);
    if (t.Failure)
        return;
    // CRLF is one line break: the CR ends the record, the LF comes alone.
    if (c == CSV_CR) {
        ++t.Breaks;
        t.LastWasCR = true;
    } else if (c == CSV_LF) {
        if (!t.LastWasCR)
            ++t.Breaks;
        t.LastWasCR = false;
    }
    if (t.Field == 0)
        return; // a blank line, or the LF of a CRLF
    // TakeHeader, RowError and onRow may all throw; the exception is kept instead of crossing
    // libcsv.
    try {
        if (!t.HaveHeader) {
            TakeHeader(t);
        } else if (t.Field != t.HeaderFields) {
            throw RowError(
                t.File, t.RecordLine,
                u"%1 Felder statt %2 wie in der Kopfzeile."_s.arg(t.Field).arg(t.HeaderFields));
        } else {
            t.Row.Line = t.RecordLine;
            (*t.OnRow)(t.Row);
        }
    } catch (...) {
        t.Failure = std::current_exception();
    }
    // With Field at 0, CurrentLine reports the next line until another record begins.
    t.Field = 0;
}

struct ZipFileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

struct CsvFree {
    void operator()(csv_parser* p) const { csv_free(p); }
};

} // namespace

FeedError RowError(const char* file, int line, const QString& what) {
    return FeedError(u"„%1“, Zeile %2: %3"_s.arg(QString::fromUtf8(file)).arg(line).arg(what));
}

void ReadGtfsTable(zip* archive, const char* file, const std::vector<const char*>& columns,
                   const std::function<void(const GtfsRow&)>& onRow) {
    // zip_fopen gives null for a missing member, and unique_ptr calls the closer only for a real
    // handle.
    std::unique_ptr<zip_file_t, ZipFileCloser> member(zip_fopen(archive, file, 0));
    if (!member)
        throw FeedError(u"Im Feed fehlt die Datei „%1“."_s.arg(QString::fromUtf8(file)));
    // The parser lives on the stack; the guard calls csv_free on every exit, including throws, to
    // release its buffers.
    csv_parser parser;
    // CSV_STRICT rejects stray quotes, CSV_STRICT_FINI rejects a quote still open at the end, and
    // CSV_REPALL_NL reports every line terminator, which the line counting relies on.
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL) != 0)
        throw FeedError(u"Zu wenig Speicher zum Lesen von „%1“."_s.arg(QString::fromUtf8(file)));
    std::unique_ptr<csv_parser, CsvFree> parserGuard(&parser);

    TableParse t;
    t.File = file;
    t.Columns = &columns;
    t.OnRow = &onRow;
    // The line is read when the error is raised, after parsing stopped.
    const auto broken = [&] {
        return RowError(file, t.CurrentLine(), u"Anführungszeichen stehen falsch."_s);
    };
    std::vector<char> chunk(ChunkSize);
    bool first = true;
    for (;;) {
        const zip_int64_t n = zip_fread(member.get(), chunk.data(), chunk.size());
        if (n < 0)
            throw FeedError(u"„%1“ kann nicht gelesen werden: %2"_s.arg(
                QString::fromUtf8(file), QString::fromUtf8(zip_file_strerror(member.get()))));
        if (n == 0)
            break;
        const char* data = chunk.data();
        size_t len = size_t(n);
        // A UTF-8 byte order mark is skipped only at the very start of the member.
        if (first && len >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0) {
            data += 3;
            len -= 3;
        }
        first = false;
        const size_t parsed = csv_parse(&parser, data, len, OnField, OnRecordEnd, &t);
        // A callback failure takes precedence over a quote error in the same chunk.
        if (t.Failure)
            std::rethrow_exception(t.Failure);
        // A short count means libcsv stopped on a malformed quote.
        if (parsed != len)
            throw broken();
    }
    // csv_fini ends a last record that lacks a line break and reports a quote left open.
    if (csv_fini(&parser, OnField, OnRecordEnd, &t) != 0) {
        if (t.Failure)
            std::rethrow_exception(t.Failure);
        throw broken();
    }
    if (t.Failure)
        std::rethrow_exception(t.Failure);
    // No record at all, not even a header.
    if (!t.HaveHeader)
        throw FeedError(u"„%1“ ist leer."_s.arg(QString::fromUtf8(file)));
}

bool ParseGtfsInt(std::string_view text, int& value) {
    // Empty text fails. from_chars takes no '+' and no spaces, and the whole text must be
    // consumed, so "12a" and out-of-range numbers fail too.
    if (text.empty())
        return false;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end;
}

bool ParseGtfsTime(std::string_view text, int& seconds) {
    // An empty field is a valid, absent time.
    seconds = -1;
    if (text.empty())
        return true;
    // Accepts H:MM:SS with one to three hour digits and exactly two for minutes and seconds; hours
    // may exceed 23. Example: "7:05:30" has its colon at 1 and length 7, giving 25530 seconds, and
    // "25:10:00" gives 90600.
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon > 3 || text.size() != colon + 6 ||
        text[colon + 3] != ':')
        return false;
    // ParseGtfsInt accepts a minus sign, so negative parts are refused here explicitly.
    int h = 0;
    int m = 0;
    int s = 0;
    if (!ParseGtfsInt(text.substr(0, colon), h) || !ParseGtfsInt(text.substr(colon + 1, 2), m) ||
        !ParseGtfsInt(text.substr(colon + 4, 2), s) || h < 0 || m < 0 || m > 59 || s < 0 || s > 59)
        return false;
    seconds = (h * 60 + m) * 60 + s;
    return true;
}

QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}
