#include "store/PlanDigest.h"

#include "store/TableSchema.h"
#include "store/Tdm.h"

#include <QCryptographicHash>
#include <QHash>
#include <QStringList>

#include <sqlite3.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The rows go into one buffer that is hashed once: hashing value by value
// costs more in calls than in bytes. Numbers go in as their stored binary
// value, so nothing is formatted as text on the way.
class Digest {
public:
    void AddNumber(qint64 value) { Append(&value, sizeof value); }
    // Each value with its kind, so 1, 1.0 and "1" differ as they do in the file.
    void AddValue(const Statement& st, int column) {
        const int kind = st.ColumnType(column);
        Buffer.append(char(kind));
        switch (kind) {
        case SQLITE_INTEGER:
            AddNumber(st.Int(column));
            break;
        case SQLITE_FLOAT: {
            const double value = st.Double(column);
            Append(&value, sizeof value);
            break;
        }
        case SQLITE_NULL:
            break;
        default: {
            const QByteArrayView bytes = st.Bytes(column);
            AddNumber(bytes.size());
            Buffer.append(bytes);
        }
        }
    }
    QByteArray Result() const {
        return QCryptographicHash::hash(Buffer, QCryptographicHash::Sha256);
    }

private:
    void Append(const void* data, size_t size) {
        Buffer.append(static_cast<const char*>(data), qsizetype(size));
    }
    QByteArray Buffer;
};

// The rows of `sql` (its first column the owner's row number when `owners`
// is given), every column but `skip`. A detail row counts by its owner's
// place in the plan, since every save gives the owners new row numbers.
// Returns the row numbers of the rows, in order.
std::vector<qint64> Rows(Tdm& dm, Digest& digest, const QString& sql, qint64 refPlan,
                         const QStringList& skip, const std::vector<qint64>* owners = nullptr) {
    Statement st = dm.DBAll.Prepare(sql);
    st.BindInt(1, refPlan);
    std::vector<qint64> rows;
    std::vector<int> columns;
    QHash<qint64, int> place;
    if (owners)
        for (size_t i = 0; i < owners->size(); ++i)
            place.insert((*owners)[i], int(i));
    while (st.Step()) {
        if (columns.empty())
            for (int c = 1; c < st.ColumnCount(); ++c)
                if (!skip.contains(st.ColumnName(c), Qt::CaseInsensitive))
                    columns.push_back(c);
        const qint64 own = st.Int(0);
        digest.AddNumber(owners ? place.value(own, -1) : qint64(rows.size()));
        for (int c : columns)
            digest.AddValue(st, c);
        rows.push_back(own);
    }
    digest.AddNumber(qint64(rows.size()));
    return rows;
}

} // namespace

QByteArray StoredPlanDigest(Tdm& dm, qint64 refPlan) {
    Database& db = dm.DBAll;
    const QString header = db.QualifiedName(SavePlanFile);
    const QString stations = db.QualifiedName(BhfPlanFile);
    const QString tracks = db.QualifiedName(GlsPlanFile);
    const QString trains = db.QualifiedName(ZugPlanFile);
    const QString points = db.QualifiedName(ZCntPlanFile);
    Digest digest;
    Rows(dm, digest, u"SELECT rowid, * FROM %1 WHERE REFPLAN = ?"_s.arg(header), refPlan, {});
    // Five reads, each in the order the plan's load reads the rows.
    const std::vector<qint64> bhf = Rows(
        dm, digest, u"SELECT rowid, * FROM %1 WHERE REFPLAN = ? ORDER BY rowid"_s.arg(stations),
        refPlan, {u"BHFID"_s, u"REFPLAN"_s});
    Rows(dm, digest,
         u"SELECT b.rowid, g.* FROM %1 g JOIN %2 b ON g.BHFID = b.BHFID WHERE b.REFPLAN = ? "
         u"ORDER BY b.rowid, g.rowid"_s.arg(tracks, stations),
         refPlan, {u"LFD"_s, u"BHFID"_s}, &bhf);
    const std::vector<qint64> zug =
        Rows(dm, digest, u"SELECT rowid, * FROM %1 WHERE REFPLAN = ? ORDER BY rowid"_s.arg(trains),
             refPlan, {u"LFD"_s, u"REFPLAN"_s});
    Rows(dm, digest,
         u"SELECT z.rowid, c.* FROM %1 c JOIN %2 z ON c.ZCNT = z.LFD WHERE z.REFPLAN = ? "
         u"ORDER BY z.rowid, c.rowid"_s.arg(points, trains),
         refPlan, {u"LFD"_s, u"ZCNT"_s}, &zug);
    return digest.Result();
}

namespace {
QByteArray PlanFileVersions(Tdm& dm) {
    QByteArray versions;
    for (const QString& file :
         {SavePlanFile, BhfPlanFile, GlsPlanFile, ZugPlanFile, ZCntPlanFile}) {
        const qint64 v = dm.DBAll.DataVersion(file);
        versions.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
    return versions;
}
} // namespace

KnownPlan CurrentPlanState(Tdm& dm, qint64 refPlan) {
    return KnownPlan{StoredPlanDigest(dm, refPlan), PlanFileVersions(dm)};
}

void RememberStoredPlan(Tdm& dm, qint64 refPlan, const KnownPlan& state) {
    dm.KnownPlans.insert(refPlan, state);
}

void ForgetStoredPlan(Tdm& dm, qint64 refPlan) {
    dm.KnownPlans.remove(refPlan);
}

bool ChangedByOthers(Tdm& dm, qint64 refPlan) {
    const auto known = dm.KnownPlans.constFind(refPlan);
    if (known == dm.KnownPlans.constEnd())
        return false;
    // Nobody else committed to the plan files: no need to read the rows.
    if (known->Versions == PlanFileVersions(dm))
        return false;
    return known->Digest != StoredPlanDigest(dm, refPlan);
}
