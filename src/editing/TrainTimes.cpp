/*
 * Turns a train's points into table rows of tracks and hh:mm texts, and turns the edited rows back
 * into points. TimesRowsOf builds the rows. CheckTimesRows rebuilds them from the plan and refuses
 * the whole table when the stations or point indices differ, so a table only passes while the
 * train is unchanged since it was built. It then checks each row in train order. ApplyTimesRows
 * writes the parsed minutes and tracks only after that check has passed.
 */
#include "editing/TrainTimes.h"

#include "editing/Pointer.h"
#include "editing/TrainMove.h"
#include "model/PlanRec.h"
#include "model/TimeOfDay.h"

#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QString FieldName(TimesField f) {
    return f == TimesField::Arrival ? u"Ankunft"_s : u"Abfahrt"_s;
}

QString MinuteText(int minute) {
    return ClockText(MinutesToTime(minute));
}

// "Zeile 3 (Bestadt): " for 0-based row r.
QString RowPrefix(const PlanRec& plan, const std::vector<TimesRow>& rows, int r) {
    // Falls back to the station's abbreviation when its name is empty.
    const PlanBhf& st = plan.Stations[rows[r].Bhf];
    return u"Zeile %1 (%2): "_s.arg(r + 1).arg(st.Name.isEmpty() ? st.Abbrev : st.Name);
}

// The rows show the train as it is now: the same stations and points.
bool RowsFitTrain(const PlanRec& plan, int train, const std::vector<TimesRow>& rows) {
    // Any difference in station or point index means the train changed after the table was built.
    const std::vector<TimesRow> now = TimesRowsOf(plan, train);
    // A train with no rows never fits, not even an empty table.
    if (now.empty() || now.size() != rows.size())
        return false;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (now[i].Bhf != rows[i].Bhf || now[i].Arrival != rows[i].Arrival ||
            now[i].Departure != rows[i].Departure)
            return false;
    return true;
}

} // namespace

std::vector<TimesRow> TimesRowsOf(const PlanRec& plan, int train) {
    std::vector<TimesRow> rows;
    if (!TrainInUse(plan, train))
        return rows;
    const PlanZug& z = plan.Trains[train];
    // Points are 1-based up to PointCount; the clamp keeps a bad count inside Points.
    const int n = std::clamp(z.PointCount, 0, MaxPoints);
    for (int p = 1; p <= n; ++p) {
        const PlanCnt& pt = z.Points[p];
        TimesRow r;
        r.Bhf = pt.BhfIdx;
        // The row takes the arrival's track; ApplyTimesRows later writes it to both points of a
        // stop.
        r.Gls = pt.GlsIdx;
        // Example: points 1 departing, 2 arriving, 3 a stop departure and 4 arriving give the rows
        // {Departure 1}, {Arrival 2, Departure 3} and {Arrival 4}.
        if (pt.Modus == ModusArrival) {
            r.Arrival = p;
            r.ArrivalText = ClockText(pt.Time);
            // A stop: the departure after it belongs to the same row.
            if (p < n && z.Points[p + 1].Modus == ModusStopDeparture)
                ++p;
        }
        // After a stop, p names its departure, so the departure lands in the same row; a lone
        // arrival keeps Departure 0.
        if (z.Points[p].Modus != ModusArrival) {
            r.Departure = p;
            r.DepartureText = ClockText(z.Points[p].Time);
        }
        rows.push_back(r);
    }
    return rows;
}

QString ClockText(double time) {
    // Keeps the first five characters of TimeToText and drops the seconds.
    return TimeToText(time).left(5);
}

bool ParseClock(const QString& text, int& minute) {
    // Takes one or two hour digits and exactly two minute digits. The pattern is static, so it is
    // built only once.
    static const QRegularExpression re(u"^\\s*(\\d{1,2}):(\\d{2})\\s*$"_s);
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return false;
    const int h = m.captured(1).toInt();
    const int mi = m.captured(2).toInt();
    // Example: "7:05" gives 425; "24:00" and "12:60" are refused.
    if (h > 23 || mi > 59)
        return false;
    minute = h * 60 + mi;
    return true;
}

TimesRefusal CheckTimesRows(const PlanRec& plan, int train, const std::vector<TimesRow>& rows) {
    if (!RowsFitTrain(plan, train, rows))
        return {0, TimesField::Track, u"Die Tabelle passt nicht mehr zum Zug."_s};
    const PlanZug& z = plan.Trains[train];
    const int start = StartBound(plan);
    const int end = EndBound(plan);
    // The time before along the train and where it stands.
    int before = -1;
    int beforeRow = -1;
    for (int r = 0; r < int(rows.size()); ++r) {
        const TimesRow& row = rows[r];
        const auto refuse = [&](TimesField f, const QString& why) {
            return TimesRefusal{r, f, RowPrefix(plan, rows, r) + why};
        };
        // Tracks are 1-based up to the station's TrackCount; 0 means none was picked.
        if (row.Gls < 1 || row.Gls > plan.Stations[row.Bhf].TrackCount)
            return refuse(TimesField::Track, u"kein Gleis gewählt."_s);
        for (const TimesField f : {TimesField::Arrival, TimesField::Departure}) {
            const int point = f == TimesField::Arrival ? row.Arrival : row.Departure;
            // 0 marks the missing arrival of the first row or the missing departure of the last
            // row.
            if (point == 0)
                continue;
            const QString& text = f == TimesField::Arrival ? row.ArrivalText : row.DepartureText;
            int minute = 0;
            if (text.trimmed().isEmpty())
                return refuse(f, u"%1 fehlt (hh:mm)."_s.arg(FieldName(f)));
            if (!ParseClock(text, minute))
                return refuse(
                    f, u"%1 „%2“ ist keine Uhrzeit (hh:mm)."_s.arg(FieldName(f), text.trimmed()));
            // A time left as it was stays, even where the axis was shortened
            // after it was drawn.
            const bool changed = minute != MinuteOfDay(z.Points[point].Time);
            if (changed && (minute < start || minute > end))
                return refuse(
                    f, u"%1 %2 liegt außerhalb der Zeitachse (%3 bis %4)."_s.arg(
                           FieldName(f), MinuteText(minute), MinuteText(start), MinuteText(end)));
            // Equal times pass; only a step backwards is refused. beforeRow == r means the earlier
            // time is this row's own arrival, e.g. arrival 10:05 with departure 10:03.
            if (minute < before) {
                if (beforeRow == r)
                    return refuse(f, u"Abfahrt %1 liegt vor der Ankunft %2."_s.arg(
                                         MinuteText(minute), MinuteText(before)));
                return refuse(f, u"%1 %2 liegt vor der Abfahrt %3 in Zeile %4."_s
                                     .arg(FieldName(f), MinuteText(minute), MinuteText(before))
                                     .arg(beforeRow + 1));
            }
            // Only fields that hold a point move the reference, so a missing arrival is skipped.
            before = minute;
            beforeRow = r;
        }
    }
    return {};
}

bool ApplyTimesRows(PlanRec& plan, int train, const std::vector<TimesRow>& rows, bool& modified,
                    QString& error) {
    const TimesRefusal refusal = CheckTimesRows(plan, train, rows);
    // On success the refusal text is empty, so `error` is cleared.
    error = refusal.Text;
    if (!refusal.IsEmpty())
        return false;
    PlanZug& z = plan.Trains[train];
    bool changed = false;
    for (const TimesRow& row : rows) {
        for (const TimesField f : {TimesField::Arrival, TimesField::Departure}) {
            const int point = f == TimesField::Arrival ? row.Arrival : row.Departure;
            if (point == 0)
                continue;
            PlanCnt& pt = z.Points[point];
            int minute = 0;
            // The result is not tested, because CheckTimesRows has already parsed every field that
            // has a point.
            ParseClock(f == TimesField::Arrival ? row.ArrivalText : row.DepartureText, minute);
            // Both points of a stop receive the row's one track.
            if (pt.GlsIdx != row.Gls) {
                pt.GlsIdx = row.Gls;
                changed = true;
            }
            // Only a changed minute is rewritten, so untouched points keep their seconds.
            if (minute != MinuteOfDay(pt.Time)) {
                pt.Time = MinutesToTime(minute);
                changed = true;
            }
        }
    }
    // `modified` is only ever set, never cleared, so earlier edits stay marked.
    if (changed)
        modified = true;
    return true;
}
