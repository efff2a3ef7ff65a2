#include "store/PlanDigest.h"

#include "store/TableSchema.h"
#include "store/Tdm.h"

#include <QCryptographicHash>
#include <QHash>
#include <QStringList>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

class Digest {
public:
    void Add(QByteArrayView bytes) {
        const qint64 size = bytes.size();
        Hash.addData(QByteArrayView(reinterpret_cast<const char*>(&size), sizeof size));
        Hash.addData(bytes);
    }
    // Each value with its kind, so 1, 1.0 and "1" differ as they do in the file.
    void AddValue(const Statement& st, int column) {
        const char kind = char(st.ColumnType(column));
        Hash.addData(QByteArrayView(&kind, 1));
        Add(st.Bytes(column));
    }
    QByteArray Result() const { return Hash.result(); }

private:
    QCryptographicHash Hash{QCryptographicHash::Sha256};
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
        digest.Add(QByteArray::number(owners ? place.value(own, -1) : qint64(rows.size())));
        for (int c : columns)
            digest.AddValue(st, c);
        rows.push_back(own);
    }
    digest.Add(QByteArray::number(qint64(rows.size())));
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

void ForgetStoredPlan(Tdm& dm, qint64 refPlan) {
    dm.KnownPlans.remove(refPlan);
}

bool ChangedByOthers(Tdm& dm, qint64 refPlan) {
    const auto known = dm.KnownPlans.constFind(refPlan);
    return known != dm.KnownPlans.constEnd() && *known != StoredPlanDigest(dm, refPlan);
}
