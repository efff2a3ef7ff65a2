/*
 * Checks a train's points in order against the plan's timetable rules and reports the first point
 * that breaks one. CheckTrainRules walks the points, and for each one PointRule tests it against
 * the plan and the point before it. Point 1 must be a departure, even positions are arrivals and
 * the odd positions from 3 on are departures after a stop. The German messages name the places and
 * directions through Where and DirectionText.
 */
#include "model/TrainRules.h"

#include "model/PlanRec.h"
#include "model/TimeOfDay.h"

#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

QString DirectionText(int richtung) {
    return richtung == RichtungRight ? u"nach rechts (0)"_s : u"nach links (1)"_s;
}

QString Where(const PlanCnt& p) {
    return u"Bahnhof %1, Gleis %2"_s.arg(p.BhfIdx).arg(p.GlsIdx);
}

// The rule point `p` breaks, empty when it keeps them.
QString PointRule(const PlanRec& plan, const PlanZug& zug, int p) {
    const PlanCnt& pt = zug.Points[p];
    // The station is tested before the track, because the track count is read from that station;
    // the MaxStations bound also keeps the index inside the slots when StationCount is too large.
    if (pt.BhfIdx < 1 || pt.BhfIdx > plan.StationCount || pt.BhfIdx > MaxStations ||
        pt.GlsIdx < 1 || pt.GlsIdx > plan.Stations[pt.BhfIdx].TrackCount)
        return u"%1 gibt es im Fahrplan nicht."_s.arg(Where(pt));
    if (pt.Richtung != RichtungRight && pt.Richtung != RichtungLeft)
        return u"RICHTUNG = %1 ist keine Fahrtrichtung (0 nach rechts, 1 nach links)."_s.arg(
            pt.Richtung);
    // The first point has no predecessor, so only its kind is checked.
    if (p == 1) {
        if (pt.Modus != ModusDeparture)
            return u"MODUS = %1: der erste Punkt eines Zuges muss eine Abfahrt (MODUS 0) sein."_s
                .arg(pt.Modus);
        return QString();
    }
    const PlanCnt& before = zug.Points[p - 1];
    // Both times are taken through MinuteOfDay, so only a difference in whole minutes can break
    // the order rules below.
    const int minute = MinuteOfDay(pt.Time);
    const int minuteBefore = MinuteOfDay(before.Time);
    // Even positions are arrivals: departure 1, arrival 2, departure after a stop 3, arrival 4.
    if (p % 2 == 0) {
        if (pt.Modus != ModusArrival)
            return u"MODUS = %1: auf eine Abfahrt muss eine Ankunft (MODUS 1) folgen."_s.arg(
                pt.Modus);
        if (pt.BhfIdx == before.BhfIdx)
            return u"Die Fahrt endet an Bahnhof %1, an dem sie beginnt."_s.arg(pt.BhfIdx);
        // A run must go to a neighbouring station: from 3 to 2 or 4 passes, from 3 to 5 is
        // refused.
        if (std::abs(pt.BhfIdx - before.BhfIdx) > 1)
            return u"Die Fahrt von Bahnhof %1 nach Bahnhof %2 überspringt einen Bahnhof."_s
                .arg(before.BhfIdx)
                .arg(pt.BhfIdx);
        if (minute < minuteBefore)
            return u"Die Ankunft um %1 liegt vor der Abfahrt um %2."_s.arg(TimeToText(pt.Time),
                                                                           TimeToText(before.Time));
        // The expected direction follows from the station numbers: 2 to 3 is right (0), 3 to 2 is
        // left (1).
        const int direction = pt.BhfIdx > before.BhfIdx ? RichtungRight : RichtungLeft;
        if (pt.Richtung != direction)
            return u"RICHTUNG = %1, die Fahrt geht aber %2."_s.arg(pt.Richtung)
                .arg(DirectionText(direction));
        return QString();
    }
    // An odd position from 3 on, departing after a stop.
    if (pt.Modus != ModusStopDeparture)
        return u"MODUS = %1: auf eine Ankunft muss eine Abfahrt nach dem Halt (MODUS 2) folgen."_s
            .arg(pt.Modus);
    if (pt.BhfIdx != before.BhfIdx || pt.GlsIdx != before.GlsIdx)
        return u"Die Abfahrt nach dem Halt liegt an %1, die Ankunft davor an %2."_s.arg(
            Where(pt), Where(before));
    if (minute < minuteBefore)
        return u"Die Abfahrt um %1 liegt vor der Ankunft um %2."_s.arg(TimeToText(pt.Time),
                                                                       TimeToText(before.Time));
    if (pt.Richtung != before.Richtung)
        return u"RICHTUNG = %1 weicht von der Ankunft davor (%2) ab."_s.arg(pt.Richtung)
            .arg(before.Richtung);
    return QString();
}

} // namespace

RuleBreak CheckTrainRules(const PlanRec& plan, const PlanZug& zug) {
    const int n = zug.PointCount;
    // The MaxPoints bound keeps a damaged count inside the slots; a count of zero or less skips
    // the loop, and a train ending on a departure passes because no rule requires a following
    // arrival.
    for (int p = 1; p <= n && p <= MaxPoints; ++p) {
        const QString rule = PointRule(plan, zug, p);
        if (!rule.isEmpty())
            return RuleBreak{p, rule};
    }
    // The default has Point 0, so IsEmpty is true.
    return RuleBreak{};
}
