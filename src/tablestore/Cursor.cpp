/*
 * Keeps one table's rows in memory for browsing. Open resolves the index, filter, range and master
 * link into column numbers, BuildSql turns them into SELECT statements, and Requery loads the
 * matching rows in index-key order, using rowid as the bookmark. Moves change Pos and the EOF/BOF
 * flags, and Changed then tells each detail cursor to requery against the master's current row. A
 * pending edit or insert is posted before any move, filter or range change. Cursors register with
 * their Database, which detaches them when it closes.
 */
#include "tablestore/Cursor.h"

#include "tablestore/Database.h"
#include "tablestore/FieldValue.h"
#include "tablestore/StoreError.h"
#include "tablestore/ValueOrder.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Wraps a name in German low and high quotes for the error texts.
QString Quoted(const QString& text) {
    return u"„"_s + text + u"“"_s;
}

} // namespace

// Registering lets the database detach this cursor when it closes, for as long as the cursor
// lives.
Cursor::Cursor(Database& db, const QString& fileName, QObject* parent)
    : QObject(parent), Base(&db), FileName(fileName) {
    Base->Register(this);
}

// Unlinks in both directions, from the master's detail list and from each detail, so that no
// cursor keeps a pointer to this one once it is gone.
Cursor::~Cursor() {
    Base->Unregister(this);
    if (MasterCursor) {
        auto& list = MasterCursor->Details;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    for (Cursor* detail : Details)
        detail->MasterCursor = nullptr;
}

// Until Open caches TDef, the definition is looked up by file name, and that lookup throws when
// the database has not opened the table.
const TableDef& Cursor::Def() const {
    if (!TDef)
        return Base->Table(FileName);
    return *TDef;
}

// Returns a negative number when neither the exact spelling nor the definition's own lookup finds
// the field.
int Cursor::FieldIndex(const QString& name) const {
    const TableDef& def = Def();
    // The program spells its field names as declared; try that first.
    for (int i = 0; i < def.Fields.size(); ++i)
        if (def.Fields[i].Name == name)
            return i;
    return def.FieldIndex(name);
}

// An unknown name throws rather than returning a field with a negative column.
Field Cursor::FieldByName(const QString& name) {
    const int column = FieldIndex(name);
    if (column < 0)
        throw StoreError(
            u"Das Feld %1 gibt es in der Tabelle %2 nicht."_s.arg(Quoted(name), Quoted(FileName)));
    return Field(*this, column);
}

void Cursor::CheckActive() const {
    if (St == State::Inactive)
        throw StoreError(u"Die Tabelle %1 ist nicht geöffnet."_s.arg(Quoted(FileName)));
}

// Moving or requerying while editing posts the pending row first, so the edit is written instead
// of being dropped along with the old rows.
void Cursor::CheckBrowseMode() {
    if (St == State::Edit || St == State::Insert)
        Post();
}

// Works in locals and assigns KeyColumns, MasterColumns and FilterColumn only after every check
// has passed, so a throw leaves the earlier resolution and SQL in place. The master fields are
// matched with the leading key columns in order, so the index needs at least as many fields as the
// link: two master fields bind the first two key columns.
void Cursor::ResolveKeys() {
    const TableDef& def = Def();
    if (!Index.isEmpty() && !def.FindIndex(Index))
        throw StoreError(u"Den Index %1 gibt es in der Tabelle %2 nicht."_s.arg(Quoted(Index),
                                                                                Quoted(FileName)));
    QVector<int> keys;
    for (const QString& name : def.KeyFields(Index))
        keys.push_back(def.FieldIndex(name));
    QVector<int> masterColumns;
    if (MasterCursor) {
        if (MasterFields.size() > keys.size())
            throw StoreError(
                u"Der Index der Tabelle %1 hat zu wenige Felder für die Verknüpfung."_s.arg(
                    Quoted(FileName)));
        for (const QString& name : std::as_const(MasterFields)) {
            const int column = MasterCursor->FieldIndex(name);
            if (column < 0)
                throw StoreError(u"Das Feld %1 gibt es in der Tabelle %2 nicht."_s.arg(
                    Quoted(name), Quoted(MasterCursor->TableName())));
            masterColumns.push_back(column);
        }
    }
    int filterColumn = -1;
    if (!FilterName.isEmpty()) {
        filterColumn = def.FieldIndex(FilterName);
        if (filterColumn < 0)
            throw StoreError(u"Das Feld %1 gibt es in der Tabelle %2 nicht."_s.arg(
                Quoted(FilterName), Quoted(FileName)));
    }
    KeyColumns = keys;
    MasterColumns = masterColumns;
    FilterColumn = filterColumn;
    BuildSql();
}

// An inactive cursor only records the name, and Open resolves it later. On an active cursor a
// failing name is restored before rethrowing. The requery keeps the current row if it is still
// there, and otherwise the position.
void Cursor::SetIndexName(const QString& name) {
    const QString old = Index;
    Index = name;
    if (!Active())
        return;
    try {
        ResolveKeys();
    } catch (...) {
        Index = old;
        throw;
    }
    CheckBrowseMode();
    Requery(Bookmark(), Pos);
}

// The filter compares a boolean field with a literal, so it adds no bind. The requery starts at
// the first row.
void Cursor::SetFilter(const QString& field, bool value) {
    FilterName = field;
    FilterValue = value;
    if (Active()) {
        ResolveKeys();
        CheckBrowseMode();
        Requery(-1, 0);
    }
}

// Only the filter column changes, so the key and master columns stay and the SQL is rebuilt
// directly.
void Cursor::ClearFilter() {
    FilterName.clear();
    FilterColumn = -1;
    if (Active()) {
        BuildSql();
        CheckBrowseMode();
        Requery(-1, 0);
    }
}

// A null master also clears the field list. An active cursor requeries at once through
// FollowMaster, against the new master's current row.
void Cursor::SetMaster(Cursor* master, const QStringList& masterFields) {
    if (MasterCursor) {
        auto& list = MasterCursor->Details;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    MasterCursor = master;
    MasterFields = master ? masterFields : QStringList{};
    if (master)
        master->Details.push_back(this);
    if (Active()) {
        ResolveKeys();
        FollowMaster();
    }
}

// The range values apply to the leading key columns with IS, so a null value selects rows whose
// key is null. More values than key columns throw.
void Cursor::SetRange(const QVariantList& keys) {
    CheckActive();
    if (keys.size() > KeyColumns.size())
        throw StoreError(u"Der Bereich hat mehr Werte als der Index der Tabelle %1 Felder."_s.arg(
            Quoted(FileName)));
    CheckBrowseMode();
    RangeKeys = keys;
    RangeOn = true;
    BuildSql();
    Requery(-1, 0);
}

// Keeps the current row if it is still loaded, and otherwise returns to the first row.
void Cursor::CancelRange() {
    CheckActive();
    CheckBrowseMode();
    RangeKeys.clear();
    RangeOn = false;
    BuildSql();
    Requery(Bookmark(), 0);
}

// Counts master links upward and stops at 16, so a chain that loops back still ends. A detail of a
// detail gives 2.
int Cursor::MasterDepth() const {
    int depth = 0;
    for (const Cursor* m = MasterCursor; m && depth < 16; m = m->MasterCursor)
        ++depth;
    return depth;
}

// The select list follows the definition's field order, so column c of a row is field c. If the
// first read fails, the cursor goes back to Inactive before rethrowing, so it is not left open
// without rows.
void Cursor::Open() {
    if (Active())
        return;
    TDef = &Base->Table(FileName);
    Qualified = Base->QualifiedName(FileName);
    QStringList columns;
    for (const FieldDef& field : TDef->Fields)
        columns << QuoteName(field.Name);
    SelectList = columns.join(u", "_s);
    ResolveKeys();
    St = State::Browse;
    try {
        Requery(-1, 0);
    } catch (...) {
        St = State::Inactive;
        throw;
    }
}

// Forcing the notification makes each detail requery. Binds then sees an inactive master, and the
// details load no rows.
void Cursor::Close() {
    if (!Active())
        return;
    St = State::Inactive;
    Rows.clear();
    Buffer.clear();
    Pos = 0;
    EofFlag = BofFlag = true;
    emit RowsChanged();
    Changed(ForceNotify); // details of a closed master show nothing
}

// Called by Database::Close. It emits no signals, and it drops TDef because TDef points into the
// database's table list, which that close clears.
void Cursor::Detach() {
    St = State::Inactive;
    Rows.clear();
    Buffer.clear();
    Pos = 0;
    EofFlag = BofFlag = true;
    TDef = nullptr;
}

// The database checks again across all cursors on the same file.
void Cursor::EmptyTable() {
    if (Active())
        throw StoreError(
            u"Die Tabelle %1 ist geöffnet und kann nicht geleert werden."_s.arg(Quoted(FileName)));
    Base->EmptyTable(FileName);
}

// WHERE parts come in the order filter, range, master, and Binds supplies values in the same
// order: range keys first, then master values. The filter needs no value. With no parts the clause
// is 1, which matches every row. rowid ends ORDER BY so rows with equal keys keep a fixed order,
// the same tie-break RowLess uses.
void Cursor::BuildSql() {
    const TableDef& def = Def();
    QStringList parts;
    if (FilterColumn >= 0) {
        const QString truth = BooleanSql(QuoteName(def.Fields[FilterColumn].Name));
        parts << (FilterValue ? truth : u"NOT "_s + truth);
    }
    if (RangeOn)
        for (int i = 0; i < RangeKeys.size(); ++i)
            parts << QuoteName(def.Fields[KeyColumns[i]].Name) + u" IS ?"_s;
    for (int i = 0; i < MasterColumns.size(); ++i)
        parts << QuoteName(def.Fields[KeyColumns[i]].Name) + u" = ?"_s;
    WhereSql = parts.isEmpty() ? u"1"_s : parts.join(u" AND "_s);
    QStringList order;
    for (int column : std::as_const(KeyColumns)) {
        const FieldDef& key = def.Fields[column];
        // Text lists read as in a dictionary; the same order as RowLess.
        order << QuoteName(key.Name) + (key.Type == FieldType::String
                                            ? u" COLLATE "_s + QString::fromLatin1(TextCollation)
                                            : QString());
    }
    order << u"rowid"_s;
    OrderSql = order.join(u", "_s);
    RequerySql = u"SELECT rowid, "_s + SelectList + u" FROM "_s + Qualified + u" WHERE "_s +
                 WhereSql + u" ORDER BY "_s + OrderSql;
    // In ReadbackSql the WHERE clause sits in the select list. Its placeholders therefore come
    // before the rowid placeholder, and the last column tells whether the row still matches the
    // cursor's conditions.
    ReadbackSql = u"SELECT rowid, "_s + SelectList + u", ("_s + WhereSql + u") FROM "_s +
                  Qualified + u" WHERE rowid = ?"_s;
    WriteSql.clear();
}

// Returns false when there is nothing to select: the master has no current row, or one of its link
// values is null, which = ? could never match. Requery then keeps zero rows instead of running the
// query.
bool Cursor::Binds(QVariantList& binds) const {
    if (RangeOn)
        binds << RangeKeys;
    if (MasterCursor) {
        // A master without a current row (empty, closed, inserting) shows no details.
        const Cursor* m = MasterCursor;
        if (!m->Active() || m->Rows.empty() || m->St == State::Insert)
            return false;
        for (int column : MasterColumns) {
            const QVariant& value = m->Rows[size_t(m->Pos)].Values[column];
            if (!value.isValid() || value.isNull())
                return false;
            binds << value;
        }
    }
    return true;
}

// Reads into a local vector and assigns it only after the last row, so a failed read leaves the
// previous rows in place. The error is rewritten to name this cursor's file.
void Cursor::Requery(qint64 keepRow, int keepPos) {
    QVariantList binds;
    std::vector<Row> rows;
    if (Binds(binds)) {
        try {
            Statement st = Base->Prepare(RequerySql);
            for (int i = 0; i < binds.size(); ++i)
                st.Bind(i + 1, binds[i]);
            const int n = int(Def().Fields.size());
            while (st.Step()) {
                Row row;
                row.RowId = st.Int(0);
                row.Values.resize(n);
                for (int c = 0; c < n; ++c)
                    row.Values[c] = st.Value(c + 1);
                rows.push_back(std::move(row));
            }
        } catch (const StoreError& e) {
            // A damaged page or a lock shows only when the rows are read;
            // the user must learn which of the ten files it is.
            throw StoreError(ReadFailure(FileName, e.Text()));
        }
    }
    Rows = std::move(rows);
    int pos = -1;
    if (keepRow >= 0) {
        for (size_t i = 0; i < Rows.size(); ++i)
            if (Rows[i].RowId == keepRow) {
                pos = int(i);
                break;
            }
    }
    // keepRow is a rowid. When it is not among the new rows, keepPos is clamped: 5 rows and
    // keepPos 7 give Pos 4. No rows give Pos 0 with EOF and BOF both set.
    if (pos < 0)
        pos = std::clamp(keepPos, 0, std::max(0, int(Rows.size()) - 1));
    Pos = Rows.empty() ? 0 : pos;
    EofFlag = Rows.empty();
    BofFlag = Rows.empty() || Pos == 0;
    emit RowsChanged();
    // The rows themselves may have changed, so the details follow in any case.
    Changed(ForceNotify);
}

// Orders two rows the way OrderSql does, key columns first and rowid last. CompareValues decides
// each column.
bool Cursor::RowLess(const Row& a, const Row& b) const {
    for (int column : KeyColumns) {
        const int c = CompareValues(a.Values[column], b.Values[column]);
        if (c != 0)
            return c < 0;
    }
    return a.RowId < b.RowId;
}

// Remembers the old bookmark so Changed can skip the notification when the row stays the same.
void Cursor::SetPos(int pos) {
    const qint64 previous = Bookmark();
    Pos = pos;
    Changed(previous);
}

// ForceNotify notifies even when the row is the same. The details are walked over a copy, so the
// loop is unaffected if the list changes while the details requery.
void Cursor::Changed(qint64 previousRow) {
    if (previousRow != ForceNotify && previousRow == Bookmark())
        return;
    emit Moved();
    const std::vector<Cursor*> details = Details;
    for (Cursor* detail : details)
        detail->FollowMaster();
}

// A detail always starts again at its first row after the master moves.
void Cursor::FollowMaster() {
    if (!Active())
        return;
    CheckBrowseMode();
    Requery(-1, 0);
}

// BOF is set even when there are rows; EOF is set only when the table is empty.
void Cursor::First() {
    CheckActive();
    CheckBrowseMode();
    const qint64 previous = Bookmark();
    Pos = 0;
    BofFlag = true;
    EofFlag = Rows.empty();
    Changed(previous);
}

// EOF is set even when there are rows; BOF is set only when there are none.
void Cursor::Last() {
    CheckActive();
    CheckBrowseMode();
    const qint64 previous = Bookmark();
    Pos = std::max(0, int(Rows.size()) - 1);
    EofFlag = true;
    BofFlag = Rows.empty();
    Changed(previous);
}

void Cursor::Next() {
    MoveBy(1);
}

void Cursor::Prior() {
    MoveBy(-1);
}

// The sum is clamped in 64 bits, so a very large n cannot overflow. EOF or BOF is set only when
// the move fell short: at Pos 3 of 5 rows, n 4 reaches row 4, moves 1 and sets EOF. Returns the
// number of rows actually moved.
int Cursor::MoveBy(int n) {
    CheckActive();
    CheckBrowseMode();
    if (Rows.empty()) {
        EofFlag = BofFlag = true;
        return 0;
    }
    const int target = int(std::clamp<qint64>(qint64(Pos) + n, 0, qint64(Rows.size()) - 1));
    const int moved = target - Pos;
    EofFlag = n > 0 && moved < n;
    BofFlag = n < 0 && moved > n;
    SetPos(target);
    return moved;
}

// recNo is 1-based and clamped: 0 goes to the first row, and 99 in 5 rows goes to the fifth. An
// empty cursor stays put.
void Cursor::SetRecNo(int recNo) {
    CheckActive();
    CheckBrowseMode();
    if (Rows.empty())
        return;
    EofFlag = BofFlag = false;
    SetPos(std::clamp(recNo, 1, int(Rows.size())) - 1);
}

// Searches the table with the cursor's own conditions plus IS for each given key, in cursor order
// with LIMIT 1, so it finds the first matching row as the cursor would list it. The binds are the
// range and master values followed by the keys. The rowid found must then be among the loaded
// rows.
bool Cursor::FindKey(const QVariantList& keys) {
    CheckActive();
    CheckBrowseMode();
    if (keys.isEmpty() || keys.size() > KeyColumns.size())
        throw StoreError(
            u"Falsche Zahl von Schlüsselwerten für die Tabelle %1."_s.arg(Quoted(FileName)));
    QVariantList binds;
    if (!Binds(binds))
        return false;
    QString where = WhereSql;
    for (int i = 0; i < keys.size(); ++i) {
        where += u" AND "_s + QuoteName(Def().Fields[KeyColumns[i]].Name) + u" IS ?"_s;
        binds << keys[i];
    }
    qint64 rowId = 0;
    try {
        Statement st = Base->Prepare(u"SELECT rowid FROM "_s + Qualified + u" WHERE "_s + where +
                                     u" ORDER BY "_s + OrderSql + u" LIMIT 1"_s);
        for (int i = 0; i < binds.size(); ++i)
            st.Bind(i + 1, binds[i]);
        if (!st.Step())
            return false;
        rowId = st.Int(0);
    } catch (const StoreError& e) {
        throw StoreError(ReadFailure(FileName, e.Text()));
    }
    for (size_t i = 0; i < Rows.size(); ++i)
        if (Rows[i].RowId == rowId) {
            EofFlag = BofFlag = false;
            SetPos(int(i));
            return true;
        }
    return false; // posted through another cursor and not yet refreshed
}

// Rereads the table and stays on the current row if it still exists.
void Cursor::Refresh() {
    CheckActive();
    CheckBrowseMode();
    Requery(Bookmark(), Pos);
}

// The current rowid, or -1 when the cursor is closed or empty.
qint64 Cursor::Bookmark() const {
    if (St == State::Inactive || Rows.empty())
        return -1;
    return Rows[size_t(Pos)].RowId;
}

// Searches only the loaded rows. A rowid outside the current filter, range or master returns false
// and leaves the position unchanged.
bool Cursor::GotoBookmark(qint64 bookmark) {
    CheckActive();
    CheckBrowseMode();
    for (size_t i = 0; i < Rows.size(); ++i)
        if (Rows[i].RowId == bookmark) {
            EofFlag = BofFlag = false;
            SetPos(int(i));
            return true;
        }
    return false;
}

// recNo is 1-based. A record or column out of range gives an invalid QVariant instead of throwing.
QVariant Cursor::ValueAt(int recNo, int column) const {
    if (recNo < 1 || recNo > int(Rows.size()))
        return QVariant();
    return Rows[size_t(recNo - 1)].Values.value(column);
}

// Applies only to a cursor that was open both before and after. The pending edit buffer and
// touched marks are dropped without posting, and the rows are reread because the rollback may have
// undone them.
void Cursor::RestoreAfterRollback(bool wasActive, qint64 bookmark) {
    if (!Active() || !wasActive)
        return;
    St = State::Browse;
    Buffer.clear();
    Touched.clear();
    Requery(bookmark, Pos);
}
