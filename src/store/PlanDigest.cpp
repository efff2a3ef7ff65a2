#include "store/PlanDigest.h"

#include "store/TableSchema.h"
#include "store/Tdm.h"

#include <QCryptographicHash>
#include <QStringList>

#include <cstring>

using namespace Qt::StringLiterals;

namespace {

class Digest {
public:
    // Every column of the current row except `skip` (row numbers and links).
    void AddRow(const Statement& st, const QStringList& skip) {
        Add(QByteArrayView("row"));
        for (int c = 0; c < st.ColumnCount(); ++c) {
            if (skip.contains(st.ColumnName(c), Qt::CaseInsensitive))
                continue;
            AddValue(st.Value(c));
        }
    }
    void Add(QByteArrayView bytes) {
        const qint64 size = bytes.size();
        Hash.addData(QByteArrayView(reinterpret_cast<const char*>(&size), sizeof size));
        Hash.addData(bytes);
    }
    QByteArray Result() const { return Hash.result(); }

private:
    // The value with its kind, so 1, 1.0 and "1" differ as they do in the file.
    void AddValue(const QVariant& v) {
        char kind = 'n';
        QByteArray bytes;
        if (v.isValid() && !v.isNull()) {
            switch (v.typeId()) {
            case QMetaType::LongLong: {
                kind = 'i';
                const qint64 i = v.toLongLong();
                bytes = QByteArray(reinterpret_cast<const char*>(&i), sizeof i);
                break;
            }
            case QMetaType::Double: {
                kind = 'r';
                const double d = v.toDouble();
                bytes = QByteArray(reinterpret_cast<const char*>(&d), sizeof d);
                break;
            }
            case QMetaType::QByteArray:
                kind = 'b';
                bytes = v.toByteArray();
                break;
            default:
                kind = 't';
                bytes = v.toString().toUtf8();
                break;
            }
        }
        Hash.addData(QByteArrayView(&kind, 1));
        Add(bytes);
    }

    QCryptographicHash Hash{QCryptographicHash::Sha256};
};

// The rows of `file` whose `link` equals `key`, in the order the plan reads
// them; `each` gets every row's own number.
template <typename Each>
void Rows(Tdm& dm, Digest& digest, const QString& file, const QString& link, qint64 key,
          const QStringList& skip, Each each) {
    Database& db = dm.DBAll;
    Statement st = db.Prepare(u"SELECT rowid AS zentoria_rowid, * FROM %1 WHERE %2 = ? "
                              u"ORDER BY rowid"_s.arg(db.QualifiedName(file), QuoteName(link)));
    st.BindInt(1, key);
    int count = 0;
    QStringList skipped = skip;
    skipped << u"zentoria_rowid"_s;
    while (st.Step()) {
        ++count;
        digest.AddRow(st, skipped);
        each(st.Int(0));
    }
    digest.Add(QByteArray::number(count));
}

} // namespace

QByteArray StoredPlanDigest(Tdm& dm, qint64 refPlan) {
    Digest digest;
    const auto none = [](qint64) {};
    Rows(dm, digest, SavePlanFile, u"REFPLAN"_s, refPlan, {}, none);
    // Details hang on their master's row number, which every save renews;
    // their place under the master is what counts.
    Rows(dm, digest, BhfPlanFile, u"REFPLAN"_s, refPlan, {u"BHFID"_s, u"REFPLAN"_s},
         [&](qint64 bhfId) {
             Rows(dm, digest, GlsPlanFile, u"BHFID"_s, bhfId, {u"LFD"_s, u"BHFID"_s}, none);
         });
    Rows(dm, digest, ZugPlanFile, u"REFPLAN"_s, refPlan, {u"LFD"_s, u"REFPLAN"_s}, [&](qint64 lfd) {
        Rows(dm, digest, ZCntPlanFile, u"ZCNT"_s, lfd, {u"LFD"_s, u"ZCNT"_s}, none);
    });
    return digest.Result();
}

void RememberStoredPlan(Tdm& dm, qint64 refPlan) {
    dm.KnownPlans.insert(refPlan, StoredPlanDigest(dm, refPlan));
}

void ForgetStoredPlan(Tdm& dm, qint64 refPlan) {
    dm.KnownPlans.remove(refPlan);
}

bool ChangedByOthers(Tdm& dm, qint64 refPlan) {
    const auto known = dm.KnownPlans.constFind(refPlan);
    return known != dm.KnownPlans.constEnd() && *known != StoredPlanDigest(dm, refPlan);
}
