/*
 * Checks and makes timed copies of one train. RepeatRefusal checks a RepeatInput in a fixed order:
 * a train with at least two points, the three ranges, free slots, room on the time axis via
 * CopiesInTimeAxis, and the length of each copy's name from RepeatedTrainName. RepeatTrain runs
 * that check, then places copy k in the k-th slot after the last train. Each copy's times are
 * shifted by k cycles, and the last number in its name is raised by k steps.
 */
#include "editing/TrainRepeat.h"

#include "editing/Pointer.h"
#include "editing/TrainCommands.h"
#include "editing/TrainMove.h"
#include "model/PlanRec.h"
#include "model/TimeOfDay.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The decimal digits plus a small number, as wide as they were or wider.
QString AddToDigits(QString digits, int add) {
    for (int i = int(digits.size()) - 1; i >= 0 && add > 0; --i) {
        // Adds digit by digit from the right with a carry. Example: "0099" plus 3 gives "0102",
        // and "99" plus 1 leaves a carry that is put in front, giving "100".
        const int sum = digits[i].unicode() - u'0' + add % 10;
        add = add / 10 + sum / 10;
        digits[i] = QChar(u'0' + sum % 10);
    }
    return add > 0 ? QString::number(add) + digits : digits;
}

// Earliest and latest minute of the train, as drawn.
void SpanOf(const PlanZug& z, int& first, int& last) {
    // The start values lie outside the day, so any point replaces both; a train without points
    // keeps last at -1.
    first = 24 * 60;
    last = -1;
    for (int p = 1; p <= std::min(z.PointCount, MaxPoints); ++p) {
        const int minute = MinuteOfDay(z.Points[p].Time);
        first = std::min(first, minute);
        last = std::max(last, minute);
    }
}

QString RangeText(const char16_t* what, int low, int high) {
    return u"%1 muss zwischen %2 und %3 liegen."_s.arg(QString::fromUtf16(what)).arg(low).arg(high);
}

} // namespace

QString RepeatedTrainName(const QString& name, int copy, int step) {
    int end = int(name.size());
    // The last run of digits is found by first skipping trailing non-digits. Example: "IC 12a",
    // copy 2, step 10 gives "IC 32a".
    while (end > 0 && !IsDigit(name[end - 1]))
        --end;
    if (end == 0)
        return name + u' ' + QString::number(copy + 1);
    int begin = end;
    while (begin > 0 && IsDigit(name[begin - 1]))
        --begin;
    return name.left(begin) + AddToDigits(name.mid(begin, end - begin), copy * step) +
           name.mid(end);
}

int CopiesInTimeAxis(const PlanRec& plan, int train, int takt) {
    if (!TrainInUse(plan, train) || takt < 1)
        return 0;
    int first = 0;
    int last = 0;
    SpanOf(plan.Trains[train], first, last);
    // A train with no points, or one whose first shifted copy already crosses a bound, gives 0.
    if (last < 0 || first + takt < StartBound(plan) || last + takt > EndBound(plan))
        return 0;
    // Example: last minute 600, EndBound 720 and takt 60 give 2 copies.
    return (EndBound(plan) - last) / takt;
}

QString RepeatRefusal(const PlanRec& plan, int train, const RepeatInput& in) {
    if (!TrainInUse(plan, train) || plan.Trains[train].PointCount < 2)
        return u"Kein Zug markiert"_s;
    if (in.Takt < MinTakt || in.Takt > MaxTakt)
        return RangeText(u"Der Takt (Minuten)", MinTakt, MaxTakt);
    if (in.Anzahl < MinAnzahl || in.Anzahl > MaxAnzahl)
        return RangeText(u"Die Anzahl", MinAnzahl, MaxAnzahl);
    if (in.Nummernschritt < MinNummernschritt || in.Nummernschritt > MaxNummernschritt)
        return RangeText(u"Der Nummernschritt", MinNummernschritt, MaxNummernschritt);
    // Counts the slots left in the fixed array, with TrainCount clamped first.
    const int free = MaxTrains - std::clamp(plan.TrainCount, 0, MaxTrains);
    if (in.Anzahl > free) {
        if (free == 1)
            return u"Nur noch 1 Zug passt in den Fahrplan (höchstens %1 Züge)."_s.arg(MaxTrains);
        return u"Nur noch %1 Züge passen in den Fahrplan (höchstens %2 Züge)."_s.arg(free).arg(
            MaxTrains);
    }
    const int fit = CopiesInTimeAxis(plan, train, in.Takt);
    if (in.Anzahl > fit) {
        if (fit == 0)
            return u"Keine Wiederholung passt in die Zeitachse."_s;
        if (fit == 1)
            return u"Nur 1 Wiederholung passt in die Zeitachse."_s;
        return u"Nur %1 Wiederholungen passen in die Zeitachse."_s.arg(fit);
    }
    const QString& name = plan.Trains[train].Name;
    // Every copy is checked, since a carry can make a later name longer.
    for (int k = 1; k <= in.Anzahl; ++k) {
        const QString copy = RepeatedTrainName(name, k, in.Nummernschritt);
        if (copy.size() > MaxTrainNameLength)
            return u"Der Zugname „%1“ ist länger als %2 Zeichen."_s.arg(copy).arg(
                MaxTrainNameLength);
    }
    return QString();
}

bool RepeatTrain(PlanRec& plan, int train, const RepeatInput& in, bool& modified, QString& error) {
    error = RepeatRefusal(plan, train, in);
    if (!error.isEmpty())
        return false;
    const PlanZug& original = plan.Trains[train];
    const int trains = std::clamp(plan.TrainCount, 0, MaxTrains);
    for (int k = 1; k <= in.Anzahl; ++k) {
        // Copies go right after the last used slot, in copy order.
        const int slot = trains + k;
        PlanZug& z = plan.Trains[slot];
        z = original;
        z.Number = slot;
        z.Name = RepeatedTrainName(original.Name, k, in.Nummernschritt);
        for (int p = 1; p <= std::min(z.PointCount, MaxPoints); ++p) {
            PlanCnt& pt = z.Points[p];
            // Copy k runs k cycles later; with Takt 30, the third copy is 90 minutes later.
            pt.Time = MinutesToTime(MinuteOfDay(pt.Time) + k * in.Takt);
            // The next drawing places the copy.
            pt.MarkerRect = {};
            pt.LabelRect = {};
        }
    }
    plan.TrainCount = trains + in.Anzahl;
    modified = true;
    return true;
}
