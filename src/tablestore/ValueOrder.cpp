/*
 * Orders stored values for sorting. CompareValues ranks each value by StorageRank, then compares
 * within a rank: numbers by value, text by CompareText, blobs bytewise. CompareText uses one
 * German, case-insensitive collator, built on first use, and breaks its ties by plain UTF-16
 * comparison.
 */
#include "tablestore/ValueOrder.h"

#include <QByteArray>
#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <cstring>

namespace {

// SQLite's sort order of storage classes: NULL, numbers, text, blobs.
int StorageRank(const QVariant& v) {
    // An invalid QVariant and a null one both rank 0, so any two of them compare equal.
    if (!v.isValid() || v.isNull())
        return 0;
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double:
        return 1;
    case QMetaType::QByteArray:
        return 3;
    default:
        // Every type not listed ranks as text, bool and date types included, and is compared
        // through toString.
        return 2;
    }
}

} // namespace

int CompareText(QStringView a, QStringView b) {
    static const QCollator german = [] {
        QCollator c(QLocale(QLocale::German, QLocale::Germany));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    const int c = german.compare(a, b);
    if (c != 0)
        return c < 0 ? -1 : 1;
    // Collator ties are broken by code units, which makes the result case-sensitive: "Aue" against
    // "aue" ties in the collator, then 'A' (0x41) < 'a' (0x61) gives -1.
    const int d = a.compare(b);
    return d < 0 ? -1 : (d > 0 ? 1 : 0);
}

int CompareValues(const QVariant& a, const QVariant& b) {
    const int ra = StorageRank(a);
    const int rb = StorageRank(b);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    if (ra == 1) {
        // Two integers are compared exactly as 64-bit values; if either side is a double, both are
        // converted to double.
        if (a.typeId() != QMetaType::Double && b.typeId() != QMetaType::Double) {
            const qint64 x = a.toLongLong();
            const qint64 y = b.toLongLong();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        const double x = a.toDouble();
        const double y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (ra == 0)
        return 0;
    if (ra == 2)
        return CompareText(a.toString(), b.toString());
    const QByteArray x = a.toByteArray();
    const QByteArray y = b.toByteArray();
    // Compares the common prefix first, then the shorter array sorts first, so "ab" < "abc".
    const int n = std::memcmp(x.constData(), y.constData(), size_t(std::min(x.size(), y.size())));
    if (n != 0)
        return n < 0 ? -1 : 1;
    return x.size() < y.size() ? -1 : (x.size() > y.size() ? 1 : 0);
}
