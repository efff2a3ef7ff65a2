/*
 * Wraps one sqlite3_stmt: it binds parameters, steps it and reads columns as Qt values. Every
 * failing result code is passed to Database::Fail, which throws. On destruction an owned handle is
 * finalized, while a borrowed one is only reset and has its bindings cleared, so it can be used
 * again. The move constructor nulls the source, so only one destructor acts on a handle.
 */
#include "tablestore/Statement.h"

#include "tablestore/Database.h"

#include <sqlite3.h>

Statement::Statement(Database& db, sqlite3_stmt* stmt, bool owned)
    : Db(&db), Stmt(stmt), Owned(owned) {}

Statement::Statement(Statement&& other) noexcept
    : Db(other.Db), Stmt(other.Stmt), Owned(other.Owned) {
    other.Stmt = nullptr;
}

// Resetting ends any step still in progress, and clearing the bindings makes the next user start
// with all parameters NULL.
Statement::~Statement() {
    if (!Stmt)
        return;
    if (Owned) {
        sqlite3_finalize(Stmt);
    } else {
        sqlite3_reset(Stmt);
        sqlite3_clear_bindings(Stmt);
    }
}

// An invalid or null variant binds NULL. Bool and the integer types bind as 64-bit integers, and
// Double and Float as REAL. Byte arrays bind as BLOB with SQLITE_TRANSIENT, so SQLite copies the
// bytes before the local array goes away.
void Statement::Bind(int index, const QVariant& value) {
    int rc = SQLITE_OK;
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(Stmt, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            rc = sqlite3_bind_int64(Stmt, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(Stmt, index, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            rc = sqlite3_bind_blob64(Stmt, index, bytes.constData(),
                                     static_cast<sqlite3_uint64>(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        // Any other type, QString included, is bound as its toString text. It returns early
        // because BindText checks its own result.
        default:
            BindText(index, value.toString());
            return;
        }
    }
    if (rc != SQLITE_OK)
        Db->Fail(rc, QString());
}

void Statement::BindInt(int index, qint64 value) {
    const int rc = sqlite3_bind_int64(Stmt, index, value);
    if (rc != SQLITE_OK)
        Db->Fail(rc, QString());
}

void Statement::BindText(int index, const QString& value) {
    // The UTF-8 form is passed with an explicit byte length, so embedded NUL characters are kept.
    // SQLITE_TRANSIENT is needed because utf8 is a local.
    const QByteArray utf8 = value.toUtf8();
    const int rc =
        sqlite3_bind_text64(Stmt, index, utf8.constData(), static_cast<sqlite3_uint64>(utf8.size()),
                            SQLITE_TRANSIENT, SQLITE_UTF8);
    if (rc != SQLITE_OK)
        Db->Fail(rc, QString());
}

bool Statement::Step() {
    const int rc = sqlite3_step(Stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The statement's SQL text goes to Fail so that the error can name the table file concerned.
    Db->Fail(rc, QString(), QString::fromUtf8(sqlite3_sql(Stmt)));
}

// Any rows are stepped through and dropped. sqlite3_changes counts the rows changed by the
// connection's latest INSERT, UPDATE or DELETE.
int Statement::Run() {
    while (Step()) {
    }
    return sqlite3_changes(sqlite3_db_handle(Stmt));
}

int Statement::ColumnCount() const {
    return sqlite3_column_count(Stmt);
}

QString Statement::ColumnName(int column) const {
    return QString::fromUtf8(sqlite3_column_name(Stmt, column));
}

int Statement::ColumnType(int column) const {
    return sqlite3_column_type(Stmt, column);
}

// The view points into SQLite's memory and holds only until the next step, reset or other
// conversion of that column.
QByteArrayView Statement::Bytes(int column) const {
    const auto* data = static_cast<const char*>(sqlite3_column_blob(Stmt, column));
    return QByteArrayView(data, sqlite3_column_bytes(Stmt, column));
}

// A NULL column gives an invalid QVariant, which the readers in FieldValue treat as NULL.
QVariant Statement::Value(int column) const {
    switch (sqlite3_column_type(Stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qint64>(sqlite3_column_int64(Stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(Stmt, column));
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(Stmt, column));
        // Invalid UTF-8 in a foreign file becomes replacement characters.
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(Stmt, column)));
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(Stmt, column));
        return QVariant(QByteArray(data, sqlite3_column_bytes(Stmt, column)));
    }
    default:
        return QVariant();
    }
}

qint64 Statement::Int(int column) const {
    return sqlite3_column_int64(Stmt, column);
}

double Statement::Double(int column) const {
    return sqlite3_column_double(Stmt, column);
}

QString Statement::Text(int column) const {
    // sqlite3_column_text is called before sqlite3_column_bytes so that the byte count refers to
    // the UTF-8 form. A NULL column gives an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(Stmt, column));
    return QString::fromUtf8(text, sqlite3_column_bytes(Stmt, column));
}

bool Statement::IsNull(int column) const {
    return sqlite3_column_type(Stmt, column) == SQLITE_NULL;
}
