/*
 * Opens up to ten SQLite files as one connection: the first is main, and each further one is
 * attached as schema t1, t2 and so on. Every file is checked against its TableDef before use.
 * Statements are prepared once per SQL text and cached; Close finalizes them, detaches every
 * registered cursor and closes the connection. Engine failures go through Fail and Explain, which
 * turn a result code into a German text naming the file. A busy handler retries locks, and a write
 * counter lets a caller make one later write fail.
 */
#include "tablestore/Database.h"

#include "tablestore/Cursor.h"
#include "tablestore/StoreError.h"
#include "tablestore/ValueOrder.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <sqlite3.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// A lock held by another program is retried 15 times, 100 ms apart.
constexpr int LockRetries = 15;
constexpr int LockRetryMs = 100;

// SQLite calls this with the number of earlier calls for the same lock. From count 15 on it
// returns 0, which gives up with SQLITE_BUSY after about 1.5 seconds of sleeping.
int RetryLock(void*, int count) {
    if (count >= LockRetries)
        return 0;
    sqlite3_sleep(LockRetryMs);
    return 1;
}

// Registered as UTF-16 aligned, so SQLite passes native UTF-16 and the sizes are in bytes: 6 bytes
// are 3 code units. ORDER BY with this collation sorts text by CompareText.
int CollateText(void*, int sizeA, const void* a, int sizeB, const void* b) {
    return CompareText(QStringView(static_cast<const char16_t*>(a), sizeA / 2),
                       QStringView(static_cast<const char16_t*>(b), sizeB / 2));
}

QString Quoted(const QString& text) {
    return u"„"_s + text + u"“"_s;
}

// file: URI with mode=rw, so a missing file is never created.
QString FileUri(const QString& path) {
    // QUrl percent-encodes the path, so spaces or a question mark in a folder name cannot end the
    // file name early.
    return QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded()) + u"?mode=rw"_s;
}

} // namespace

// Doubles embedded quotes, so a"b becomes "a""b" and any name can be used as an identifier.
QString QuoteName(const QString& name) {
    QString quoted = name;
    quoted.replace(u'"', u"\"\""_s);
    return u'"' + quoted + u'"';
}

// The mask reduces an extended code to its primary one, so every kind of busy or I/O error gets
// the same text. Only the fallback shows the full code.
QString StoreErrorText(int rc) {
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return u"Die Tabelle ist von einem anderen Programm gesperrt."_s;
    case SQLITE_FULL:
        return u"Der Datenträger ist voll."_s;
    case SQLITE_READONLY:
        return u"Die Tabelle ist schreibgeschützt."_s;
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return u"Der Zugriff auf die Tabelle ist nicht erlaubt."_s;
    case SQLITE_IOERR:
        return u"Lese- oder Schreibfehler des Datenträgers."_s;
    case SQLITE_CORRUPT:
        return u"Die Tabellendatei ist beschädigt."_s;
    case SQLITE_NOTADB:
        return u"Die Datei ist keine Tabellendatei."_s;
    case SQLITE_CANTOPEN:
        return u"Die Tabellendatei kann nicht geöffnet werden."_s;
    case SQLITE_CONSTRAINT:
        return u"Schlüsselverletzung: ein Satz mit diesem Schlüssel ist schon vorhanden."_s;
    case SQLITE_NOMEM:
        return u"Nicht genügend Arbeitsspeicher."_s;
    case SQLITE_TOOBIG:
        return u"Der Wert ist zu groß für die Tabelle."_s;
    default:
        return u"Unerwarteter Fehler der Datenbank (Code %1)."_s.arg(rc);
    }
}

// Texts from Explain end with the file in brackets, and that suffix is moved to the front: 'Der
// Datenträger ist voll (Datei „a“).' becomes 'Die Tabelle „a“ kann nicht gelesen werden: Der
// Datenträger ist voll.' A text that already names the file elsewhere is returned unchanged.
QString ReadFailure(const QString& fileName, const QString& text) {
    // The file is named once, in front.
    QString bare = text;
    const QString suffix = u" (Datei %1)."_s.arg(Quoted(fileName));
    if (bare.endsWith(suffix))
        bare = bare.left(bare.size() - suffix.size()) + u'.';
    else if (bare.contains(Quoted(fileName)))
        return bare;
    return u"Die Tabelle %1 kann nicht gelesen werden: %2"_s.arg(Quoted(fileName), bare);
}

Database::Database() = default;

// Closing also detaches every cursor that is still registered.
Database::~Database() {
    Close();
}

QString Database::FilePath(const QString& fileName) const {
    return QDir(Dir).filePath(fileName);
}

// Closes any earlier connection first and accepts one to ten tables. Every file is checked for
// existence before the connection opens, so a missing file is reported without a partial open.
// mode=rw in each URI keeps SQLite from creating a file.
void Database::Open(const QString& dir, const QList<TableDef>& tables) {
    Close();
    Dir = QDir(dir).absolutePath();
    if (tables.isEmpty() || tables.size() > 10)
        throw StoreError(u"Ungültige Zahl von Tabellen."_s);
    // Every file must be there before anything is opened.
    for (const TableDef& def : tables) {
        const QFileInfo info(FilePath(def.FileName));
        if (!info.exists())
            throw StoreError(u"Die Tabelle %1 fehlt im Verzeichnis %2."_s.arg(
                Quoted(def.FileName), Quoted(QDir::toNativeSeparators(Dir))));
        if (!info.isFile())
            throw StoreError(u"%1 im Verzeichnis %2 ist keine Tabellendatei."_s.arg(
                Quoted(def.FileName), Quoted(QDir::toNativeSeparators(Dir))));
    }
    const QByteArray mainUri = FileUri(FilePath(tables.first().FileName)).toUtf8();
    const int rc =
        sqlite3_open_v2(mainUri.constData(), &Db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // sqlite3_open_v2 can return a handle even when it fails, and that handle must be closed.
        sqlite3_close_v2(Db);
        Db = nullptr;
        throw StoreError(u"Die Tabelle %1 kann nicht geöffnet werden: %2"_s.arg(
            Quoted(tables.first().FileName), StoreErrorText(rc)));
    }
    // Set before the attaches, so a file locked by another program is also waited for while
    // opening.
    sqlite3_busy_handler(Db, RetryLock, nullptr);
    // Must exist before any statement names it, because the cursors sort text key fields with
    // COLLATE TextCollation.
    sqlite3_create_collation_v2(Db, TextCollation, SQLITE_UTF16_ALIGNED, nullptr, CollateText,
                                nullptr);
    try {
        for (int i = 0; i < tables.size(); ++i) {
            const TableDef& def = tables[i];
            // The first table is the main database, and table i is attached as schema ti; the
            // third, for example, is t2.
            Attached table{def, i == 0 ? u"main"_s : u"t%1"_s.arg(i)};
            if (i > 0) {
                // The path is passed as a bound value; only the generated schema name is spliced
                // in, quoted.
                Statement attach = Prepare(u"ATTACH DATABASE ? AS "_s + QuoteName(table.Schema));
                attach.BindText(1, FileUri(FilePath(def.FileName)));
                try {
                    attach.Run();
                } catch (const StoreError& e) {
                    // The StoreError text from the failed step carries no code, so the
                    // connection's last code decides whether the file is not a database.
                    const int code = sqlite3_errcode(Db);
                    if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT)
                        throw StoreError(
                            u"Die Datei %1 ist keine Tabellendatei oder beschädigt."_s.arg(
                                Quoted(def.FileName)));
                    throw StoreError(u"Die Tabelle %1 kann nicht geöffnet werden: %2"_s.arg(
                        Quoted(def.FileName), e.Text()));
                }
            }
            // Added before CheckFile, because CheckFile finds the table through QualifiedName.
            Tables.push_back(table);
            CheckFile(Tables.back());
        }
    } catch (...) {
        // Any failure closes everything again, so a half-open set of files never stays attached.
        Close();
        throw;
    }
}

// Runs in order: a first read that fails on a non-SQLite file, the column check, a read of the
// table itself, the journal mode, and synchronous=OFF for scratch tables. The first read uses
// sqlite3_exec so its raw code can be tested, where Prepare would throw a text instead.
void Database::CheckFile(const Attached& table) {
    const QString schema = QuoteName(table.Schema);
    const QString file = Quoted(table.Def.FileName);
    // The first read tells whether the file is an SQLite database at all.
    const int rc = sqlite3_exec(
        Db, (u"SELECT count(*) FROM "_s + schema + u".sqlite_master"_s).toUtf8().constData(),
        nullptr, nullptr, nullptr);
    if (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT)
        throw StoreError(u"Die Datei %1 ist keine Tabellendatei oder beschädigt."_s.arg(file));
    if (rc != SQLITE_OK)
        throw StoreError(ReadFailure(table.Def.FileName, StoreErrorText(rc)));

    struct Column {
        QString Type;
        int Pk;
    };
    // Keyed by lower-case column name. table_info gives the name in column 1, the declared type in
    // 2 and the primary-key position in 5, which is 0 for a column outside the key.
    QHash<QString, Column> columns;
    {
        Statement info = Prepare(u"PRAGMA "_s + schema + u".table_info("_s +
                                 QuoteName(table.Def.TableName()) + u')');
        while (info.Step())
            columns.insert(info.Text(1).toLower(), Column{info.Text(2), int(info.Int(5))});
    }
    // table_info returns no rows for a table that does not exist.
    if (columns.isEmpty())
        throw StoreError(
            u"Die Datei %1 enthält keine Tabelle %2."_s.arg(file, Quoted(table.Def.TableName())));
    for (const FieldDef& field : table.Def.Fields) {
        const auto it = columns.constFind(field.Name.toLower());
        if (it == columns.constEnd())
            throw StoreError(
                u"In der Tabelle %1 fehlt das Feld %2."_s.arg(file, Quoted(field.Name)));
        // An auto-increment field must be the row number, or new rows get none.
        if (field.Type == FieldType::AutoInc &&
            (it->Pk != 1 || it->Type.compare(u"INTEGER"_s, Qt::CaseInsensitive) != 0))
            throw StoreError(u"In der Tabelle %1 ist das Feld %2 kein Zählerfeld."_s.arg(
                file, Quoted(field.Name)));
    }
    // A SELECT with LIMIT 0 reads no rows but fails if the table cannot be used, and that failure
    // is reported with the file named first.
    try {
        Prepare(u"SELECT rowid FROM "_s + QualifiedName(table.Def.FileName) + u" LIMIT 0"_s).Run();
    } catch (const StoreError& e) {
        throw StoreError(ReadFailure(table.Def.FileName, e.Text()));
    }
    // Only the rollback journal commits atomically across files.
    QString mode;
    {
        Statement journal = Prepare(u"PRAGMA "_s + schema + u".journal_mode"_s);
        if (journal.Step())
            mode = journal.Text(0);
    }
    if (mode.compare(u"wal"_s, Qt::CaseInsensitive) == 0)
        LeaveWal(table);
    // Scratch tables skip syncing to disk, trading the durability of their contents for write
    // speed.
    if (table.Def.Scratch)
        Exec(u"PRAGMA "_s + schema + u".synchronous=OFF"_s);
}

void Database::LeaveWal(const Attached& table) {
    // While another program has the file open in WAL mode the switch is
    // refused at once, without the busy handler: that is a lock like any
    // other, so it gets the same 15 tries, 100 ms apart.
    const QByteArray sql =
        (u"PRAGMA "_s + QuoteName(table.Schema) + u".journal_mode=DELETE"_s).toUtf8();
    sqlite3_busy_handler(Db, nullptr, nullptr);
    int rc = SQLITE_OK;
    for (int attempt = 0;; ++attempt) {
        sqlite3_stmt* stmt = nullptr;
        rc = sqlite3_prepare_v2(Db, sql.constData(), int(sql.size()), &stmt, nullptr);
        QString mode;
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(stmt);
            if (rc == SQLITE_ROW) {
                mode =
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
                rc = SQLITE_OK;
            }
        }
        // Finalizing a null statement after a failed prepare does nothing, so one call covers both
        // paths.
        sqlite3_finalize(stmt);
        // The mode that could not be changed is answered unchanged.
        if (rc == SQLITE_OK && mode.compare(u"wal"_s, Qt::CaseInsensitive) == 0)
            rc = SQLITE_BUSY;
        // Masked so that extended busy and locked codes also count as a lock.
        const bool locked = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
        if (!locked || attempt >= LockRetries)
            break;
        sqlite3_sleep(LockRetryMs);
    }
    sqlite3_busy_handler(Db, RetryLock, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_DONE)
        throw StoreError(u"Die Tabelle %1 kann nicht geöffnet werden: %2"_s.arg(
            Quoted(table.Def.FileName), StoreErrorText(rc)));
}

// Cached statements are finalized before the connection closes. TransactionDepth returns to 0, so
// a later Open starts with no transaction counted.
void Database::Close() {
    // Cursors stay registered for their lifetime; they only lose their rows.
    for (Cursor* cursor : OpenCursors)
        cursor->Detach();
    for (sqlite3_stmt* stmt : std::as_const(Cache))
        sqlite3_finalize(stmt);
    Cache.clear();
    Tables.clear();
    if (Db)
        sqlite3_close_v2(Db);
    Db = nullptr;
    TransactionDepth = 0;
}

// File names compare without case, so "TABLE" and "table" find the same entry. Returns null when
// the file was not opened.
const Database::Attached* Database::Find(const QString& fileName) const {
    for (const Attached& table : Tables)
        if (table.Def.FileName.compare(fileName, Qt::CaseInsensitive) == 0)
            return &table;
    return nullptr;
}

const TableDef& Database::Table(const QString& fileName) const {
    const Attached* table = Find(fileName);
    if (!table)
        throw StoreError(u"Die Tabelle %1 ist nicht geöffnet."_s.arg(Quoted(fileName)));
    return table->Def;
}

// Both parts are quoted: schema t2 and table Plan give "t2"."Plan".
QString Database::QualifiedName(const QString& fileName) const {
    const Attached* table = Find(fileName);
    if (!table)
        throw StoreError(u"Die Tabelle %1 ist nicht geöffnet."_s.arg(Quoted(fileName)));
    return QuoteName(table->Schema) + u'.' + QuoteName(table->Def.TableName());
}

qint64 Database::DataVersion(const QString& fileName) {
    const Attached* table = Find(fileName);
    if (!table)
        throw StoreError(u"Die Tabelle %1 ist nicht geöffnet."_s.arg(Quoted(fileName)));
    Statement st = Prepare(u"PRAGMA "_s + QuoteName(table->Schema) + u".data_version"_s);
    return st.Step() ? st.Int(0) : -1;
}

// Statements are cached by their SQL text. A cached statement that is mid-step cannot be shared,
// so a second one is prepared and handed out with true instead of being cached, which leaves the
// cached entry in place. A failed prepare throws through Fail, which names the file when the text
// allows.
Statement Database::Prepare(const QString& sql) {
    if (!Db)
        throw StoreError(u"Die Datenbank ist nicht geöffnet."_s);
    auto it = Cache.constFind(sql);
    if (it != Cache.constEnd() && !sqlite3_stmt_busy(*it))
        return Statement(*this, *it, false);
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v3(Db, utf8.constData(), int(utf8.size()),
                                      SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        Fail(rc, QString(), sql);
    }
    if (it != Cache.constEnd())
        return Statement(*this, stmt, true);
    Cache.insert(sql, stmt);
    return Statement(*this, stmt, false);
}

// Only writes that the caller marks count toward FailNthWrite.
void Database::Exec(const QString& sql, bool write) {
    if (write)
        CountWrite();
    Prepare(sql).Run();
}

// Always counted as a write.
void Database::Execute(const QString& sql, const QVariantList& binds) {
    CountWrite();
    Statement st = Prepare(sql);
    for (int i = 0; i < binds.size(); ++i)
        st.Bind(i + 1, binds[i]);
    st.Run();
}

// Refuses while any active cursor on the same file is open, comparing names without case, because
// that cursor's loaded rows would no longer exist.
void Database::EmptyTable(const QString& fileName) {
    const TableDef& def = Table(fileName);
    for (const Cursor* cursor : OpenCursors)
        if (cursor->Active() && cursor->TableName().compare(def.FileName, Qt::CaseInsensitive) == 0)
            throw StoreError(u"Die Tabelle %1 ist geöffnet und kann nicht geleert werden."_s.arg(
                Quoted(fileName)));
    Exec(u"DELETE FROM "_s + QualifiedName(fileName), true);
}

// Arms a single failure n writes from now: with 20 writes counted and n 3, the 23rd write fails.
// An n of 0 or less disarms it.
void Database::FailNthWrite(int n) {
    FailAt = n > 0 ? Writes + n : 0;
}

// Throws before the statement runs, so the failing write changes nothing, and disarms so it fires
// only once.
void Database::CountWrite() {
    ++Writes;
    if (FailAt > 0 && Writes == FailAt) {
        FailAt = 0;
        throw StoreError(StoreErrorText(SQLITE_IOERR));
    }
}

// Each match must name a known schema and table together. The first match that does wins, and no
// match gives an empty string.
QString Database::FileNamedIn(const QString& text) const {
    // Qualified names are written "schema"."table" by the program and
    // schema.table by the engine's messages.
    static const QRegularExpression qualified(u"\"?(main|t\\d+)\"?\\.\"?(\\w+)"_s);
    auto it = qualified.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        for (const Attached& table : Tables)
            if (table.Schema == m.captured(1) &&
                table.Def.TableName().compare(m.captured(2), Qt::CaseInsensitive) == 0)
                return table.Def.FileName;
    }
    return QString();
}

// For permission-like codes it first blames a read-only folder, then the named file, then any
// table file without write rights; if none applies, it falls through to the general text. The
// general text loses its period and gets the place in brackets, as in 'Der Datenträger ist voll
// (Datei „a“).', the form ReadFailure rearranges.
QString Database::Explain(int rc, const QString& engineText, const QString& file) const {
    const QString dir = Quoted(QDir::toNativeSeparators(Dir));
    const QString where =
        file.isEmpty() ? u"Verzeichnis %1"_s.arg(dir) : u"Datei %1"_s.arg(Quoted(file));
    const QString inWhere =
        file.isEmpty() ? u"im Verzeichnis %1"_s.arg(dir) : u"in der Datei %1"_s.arg(Quoted(file));
    switch (rc & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH: {
        // A write needs its journal beside the table, so a folder without
        // write rights refuses every change.
        if (rc == SQLITE_READONLY_DIRECTORY || !QFileInfo(Dir).isWritable())
            return u"Das Verzeichnis %1 ist schreibgeschützt; die Tabellen darin können nicht "
                   u"geändert werden."_s.arg(dir);
        QStringList files;
        if (!file.isEmpty())
            files << file;
        for (const Attached& table : Tables)
            files << table.Def.FileName;
        for (const QString& name : std::as_const(files))
            if (!QFileInfo(FilePath(name)).isWritable())
                return u"Die Tabelle %1 im Verzeichnis %2 ist schreibgeschützt."_s.arg(Quoted(name),
                                                                                       dir);
        break;
    }
    case SQLITE_ERROR: {
        static const QRegularExpression noTable(u"^no such table: (.+)$"_s);
        static const QRegularExpression noColumn(
            u"(?:no such column: |has no column named )(\\w+)"_s);
        // file is taken from Tables, so Table(file) finds it.
        if (engineText.contains(noTable) && !file.isEmpty())
            return u"Die Datei %1 enthält die Tabelle %2 nicht mehr; ein anderes Programm hat sie "
                   u"geleert oder ersetzt."_s.arg(Quoted(file), Quoted(Table(file).TableName()));
        const auto column = noColumn.match(engineText);
        if (column.hasMatch())
            return u"Das Feld %1 fehlt %2; ein anderes Programm hat die Tabelle verändert."_s.arg(
                Quoted(column.captured(1)), inWhere);
        return u"Unerwarteter Fehler der Datenbank %1 (%2)."_s.arg(inWhere, engineText);
    }
    case SQLITE_MISUSE:
    case SQLITE_RANGE:
        return u"Unerwarteter Fehler der Datenbank %1 (%2)."_s.arg(inWhere, engineText);
    default:
        break;
    }
    QString text = StoreErrorText(rc);
    if (text.endsWith(u'.'))
        text.chop(1);
    return u"%1 (%2)."_s.arg(text, where);
}

// The engine message is searched first, then the SQL, for the file to name. Always throws, with
// the context, if given, in front.
void Database::Fail(int rc, const QString& context, const QString& sql) {
    const QString engine = Db ? QString::fromUtf8(sqlite3_errmsg(Db)) : QString();
    QString file = FileNamedIn(engine);
    if (file.isEmpty())
        file = FileNamedIn(sql);
    // The extended code tells, for one, a write-protected folder from a file.
    QString text = Explain(Db ? sqlite3_extended_errcode(Db) : rc, engine, file);
    if (!context.isEmpty())
        text = context + u": "_s + text;
    throw StoreError(text);
}

// Cursors stay in this list from construction to destruction; Close detaches them and EmptyTable
// checks them.
void Database::Register(Cursor* cursor) {
    OpenCursors.push_back(cursor);
}

void Database::Unregister(Cursor* cursor) {
    OpenCursors.erase(std::remove(OpenCursors.begin(), OpenCursors.end(), cursor),
                      OpenCursors.end());
}
