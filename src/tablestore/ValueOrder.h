#pragma once

#include <QVariant>

#include <QStringView>

// Text as a German dictionary orders it: letter case and accents count only
// after the letters ("aachen" < "Aue" < "Oberhof" < "Ölberg" < "Zell"); texts
// that still tie go by their characters, so only equal texts compare equal.
int CompareText(QStringView a, QStringView b);

// The name under which CompareText is known to SQL on the program's
// connection ("ORDER BY x COLLATE …"); stored files never name it.
inline constexpr const char* TextCollation = "ZENTORIA_DEUTSCH";

// Compares two stored values in SQLite's order: NULL, then numbers by
// value, then text by CompareText, then blobs by their bytes.
int CompareValues(const QVariant& a, const QVariant& b);
