/*
 * Converts between the values SQLite hands back and the kinds of field a table defines, in both
 * directions. The readers (ValueAsString, ValueToInteger, ValueAsBoolean, ValueToTime) take any
 * stored type and answer with a default or false instead of throwing. The StoredFrom functions
 * turn an edited value into what goes into the column, and they throw StoreError through Refuse
 * when it does not fit. CutText limits text both when it is shown and when it is stored.
 * BooleanSql repeats the TrueWords list in SQL so that queries judge truth the same way
 * ValueAsBoolean does.
 */
#include "tablestore/FieldValue.h"

#include "model/TimeOfDay.h"
#include "tablestore/StoreError.h"

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Words are compared after trimming and lower-casing. The list is a function-local static, built
// once on first use.
const QStringList& TrueWords() {
    static const QStringList words{u"true"_s, u"t"_s,  u"1"_s, u"yes"_s,
                                   u"y"_s,    u"ja"_s, u"j"_s, u"wahr"_s};
    return words;
}

QString Quoted(const QString& text) {
    return u"„"_s + text + u"“"_s;
}

[[noreturn]] void Refuse(const QString& text, const FieldDef& def) {
    throw StoreError(
        u"%1 ist kein gültiger Wert für das Feld %2."_s.arg(Quoted(text), Quoted(def.Name)));
}

bool IsNumber(const QVariant& value) {
    const int type = value.typeId();
    return type == QMetaType::LongLong || type == QMetaType::Int || type == QMetaType::Double ||
           type == QMetaType::Bool;
}

} // namespace

// A size of 0 or less means no limit. The size counts UTF-16 units, so a cut between the two
// halves of a pair drops the lone high half: "ab😀" is four units, and size 3 gives "ab".
QString CutText(const QString& text, int size) {
    if (size <= 0 || text.size() <= size)
        return text;
    QString cut = text.left(size);
    if (cut.back().isHighSurrogate())
        cut.chop(1);
    return cut;
}

namespace {

// At most `size` characters, control characters and line breaks as spaces.
QString TextOfField(const QString& text, int size) {
    QString shown = CutText(text, size);
    // Tabs count as Other_Control, so they become spaces too.
    for (QChar& c : shown)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
            c.category() == QChar::Separator_Paragraph)
            c = u' ';
    return shown;
}

QString StoredText(const QVariant& value, const FieldDef& def) {
    if (!value.isValid() || value.isNull())
        return QString();
    // A boolean field shows "True" or "False" whatever form its value is stored in. A time field
    // shows numbers as time text, and other values in it fall through and are shown as they are
    // stored.
    switch (def.Type) {
    case FieldType::Boolean:
        return ValueAsBoolean(value) ? u"True"_s : u"False"_s;
    case FieldType::Time:
        if (IsNumber(value))
            return TimeToText(value.toDouble());
        break;
    default:
        break;
    }
    // A whole-numbered double prints without a decimal point (42.0 gives "42"). Fractions and
    // magnitudes of 1e15 or more use 15 significant digits, so 0.1 gives "0.1".
    if (value.typeId() == QMetaType::Double) {
        const double d = value.toDouble();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(static_cast<qint64>(d));
        return QString::number(d, 'g', 15);
    }
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(value.toByteArray());
    return value.toString();
}

} // namespace

QString ValueAsString(const QVariant& value, const FieldDef& def) {
    const QString text = StoredText(value, def);
    // Another program may have written more than the field holds, or
    // characters that cut a line in two; a text field reads as one line.
    return def.Type == FieldType::String ? TextOfField(text, def.Size) : text;
}

bool ValueToInteger(const QVariant& value, int& result) {
    if (!value.isValid() || value.isNull())
        return false;
    qint64 v = 0;
    // A double must be finite, whole and within ±2147483647: 3.0 gives 3, while 3.5 gives false.
    if (value.typeId() == QMetaType::Double) {
        const double d = value.toDouble();
        if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 2147483647.0)
            return false;
        v = static_cast<qint64>(d);
    } else if (IsNumber(value)) {
        v = value.toLongLong();
    } else {
        // Other types are read as text and parsed after trimming: " 12 " gives 12, and "12abc"
        // gives false.
        bool ok = false;
        v = ValueAsString(value, FieldDef{}).trimmed().toLongLong(&ok);
        if (!ok)
            return false;
    }
    // Integers beyond 32 bits are rejected here as well, so 3000000000 gives false rather than a
    // wrapped value.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return false;
    result = static_cast<int>(v);
    return true;
}

int ValueAsInteger(const QVariant& value) {
    int result = 0;
    return ValueToInteger(value, result) ? result : 0;
}

bool ValueAsBoolean(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return false;
    // Numbers, including bool, are true when non-zero. Text is matched against TrueWords, and
    // blobs are always false.
    if (IsNumber(value))
        return value.toDouble() != 0.0;
    if (value.typeId() == QMetaType::QString)
        return TrueWords().contains(value.toString().trimmed().toLower());
    return false;
}

bool ValueToTime(const QVariant& value, double& result) {
    if (!value.isValid() || value.isNull())
        return false;
    if (IsNumber(value)) {
        const double d = value.toDouble();
        if (!std::isfinite(d))
            return false;
        result = d;
        return true;
    }
    if (value.typeId() == QMetaType::QString)
        return TextToTime(value.toString(), result);
    return false;
}

double ValueAsTime(const QVariant& value) {
    double result = 0.0;
    return ValueToTime(value, result) ? result : 0.0;
}

QVariant StoredFromString(const QString& text, const FieldDef& def) {
    switch (def.Type) {
    // Text is stored cut to the field size, but its control characters are kept; they are replaced
    // only when read.
    case FieldType::String:
        return CutText(text, def.Size);
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::AutoInc: {
        // Blank input stores NULL in a numeric field. Other input must parse as a whole number and
        // then passes the range check of StoredFromInteger.
        if (text.trimmed().isEmpty())
            return QVariant();
        bool ok = false;
        const qint64 v = text.trimmed().toLongLong(&ok);
        if (!ok)
            Refuse(text, def);
        return StoredFromInteger(v, def);
    }
    // Booleans are stored as the integer 1 or 0. Blank input stores NULL, and any unknown word is
    // refused; Refuse never returns, so nothing falls through to the next case.
    case FieldType::Boolean: {
        const QString word = text.trimmed().toLower();
        if (TrueWords().contains(word))
            return qint64(1);
        if (word == u"false"_s || word == u"f"_s || word == u"0"_s || word == u"nein"_s ||
            word == u"n"_s || word == u"no"_s || word == u"falsch"_s)
            return qint64(0);
        if (word.isEmpty())
            return QVariant();
        Refuse(text, def);
    }
    case FieldType::Time: {
        if (text.trimmed().isEmpty())
            return QVariant();
        double time = 0.0;
        if (!TextToTime(text, time))
            Refuse(text, def);
        return time;
    }
    }
    return QVariant();
}

// SmallInt accepts -32768 to 32767, so 40000 is refused. Integer and AutoInc accept the 32-bit
// range. A time field takes the number as a double, and a boolean field stores 1 for any non-zero
// value.
QVariant StoredFromInteger(qint64 value, const FieldDef& def) {
    switch (def.Type) {
    case FieldType::String:
        return CutText(QString::number(value), def.Size);
    case FieldType::Boolean:
        return qint64(value != 0 ? 1 : 0);
    case FieldType::Time:
        return static_cast<double>(value);
    case FieldType::SmallInt:
        if (value < -32768 || value > 32767)
            Refuse(QString::number(value), def);
        return value;
    case FieldType::Integer:
    case FieldType::AutoInc:
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            Refuse(QString::number(value), def);
        return value;
    }
    return QVariant();
}

// A text field gets the same "True"/"False" words that StoredText shows. Every other field goes
// through StoredFromInteger, so a time field stores 1.0 or 0.0.
QVariant StoredFromBoolean(bool value, const FieldDef& def) {
    if (def.Type == FieldType::String)
        return CutText(value ? u"True"_s : u"False"_s, def.Size);
    return StoredFromInteger(value ? 1 : 0, def);
}

// Infinity and NaN are refused before the type is looked at. Only time and text fields take a
// time; integer and boolean fields refuse it, naming the time as text.
QVariant StoredFromTime(double time, const FieldDef& def) {
    if (!std::isfinite(time))
        Refuse(QString::number(time), def);
    switch (def.Type) {
    case FieldType::Time:
        return time;
    case FieldType::String:
        return CutText(TimeToText(time), def.Size);
    default:
        Refuse(TimeToText(time), def);
    }
}

// `c` must already be a quoted column name, and arg fills every %1. Integers and reals are true
// when non-zero, and text is trimmed and lower-cased before it is matched. NULL and blobs fall to
// ELSE 0.
QString BooleanSql(const QString& c) {
    return u"(CASE typeof(%1) WHEN 'integer' THEN %1<>0 WHEN 'real' THEN %1<>0 WHEN 'text' THEN "
           u"lower(trim(%1)) IN ('true','t','1','yes','y','ja','j','wahr') ELSE 0 END)"_s.arg(c);
}
