/*
 * Resets a plan and compares the user-made content of two plans. SamePlanData first compares the
 * plan-wide fields and counts, then each station and train slot up to its count through
 * SameStation and SameTrain; SameTrain in turn checks each point with SamePoint.
 */
#include "model/PlanRec.h"

#include <algorithm>

void ResetPlan(PlanRec& plan) {
    // Value-initialising gives exactly the reset values, and the strings
    // give back their memory.
    plan = PlanRec{};
}

namespace {

bool SameStation(const PlanBhf& a, const PlanBhf& b) {
    // The marks and rectangles are left out of the comparison; since the track counts are equal,
    // one count bounds the loop below.
    if (a.Name != b.Name || a.Abbrev != b.Abbrev || a.TrackCount != b.TrackCount)
        return false;
    // Slots are used from index 1; the clamp keeps a damaged count from indexing past MaxTracks.
    for (int j = 1; j <= std::clamp(a.TrackCount, 0, MaxTracks); ++j)
        if (!(a.Tracks[j].Designation == b.Tracks[j].Designation))
            return false;
    return true;
}

bool SamePoint(const PlanCnt& a, const PlanCnt& b) {
    // MarkerRect and LabelRect are drawing cache and are skipped; Time is compared as an exact
    // double.
    return a.Modus == b.Modus && a.Richtung == b.Richtung && a.BhfIdx == b.BhfIdx &&
           a.GlsIdx == b.GlsIdx && a.Time == b.Time;
}

bool SameTrain(const PlanZug& a, const PlanZug& b) {
    if (a.InUse != b.InUse || a.Number != b.Number || a.Name != b.Name || a.Color != b.Color ||
        a.PointCount != b.PointCount)
        return false;
    for (int p = 1; p <= std::clamp(a.PointCount, 0, MaxPoints); ++p)
        if (!SamePoint(a.Points[p], b.Points[p]))
            return false;
    return true;
}

} // namespace

bool SamePlanData(const PlanRec& a, const PlanRec& b) {
    // PlanRect, HeaderArea, DiagramArea and Spare are not compared.
    if (a.BackColor != b.BackColor || a.PlanName != b.PlanName ||
        a.PlanDescription != b.PlanDescription || a.StartHour != b.StartHour ||
        a.EndHour != b.EndHour || a.GridStyle != b.GridStyle || a.Zoom != b.Zoom ||
        a.StationCount != b.StationCount || a.TrainCount != b.TrainCount || a.Cyclic != b.Cyclic)
        return false;
    // The counts were found equal above, so a's count bounds both plans.
    for (int i = 1; i <= std::clamp(a.StationCount, 0, MaxStations); ++i)
        if (!SameStation(a.Stations[i], b.Stations[i]))
            return false;
    for (int t = 1; t <= std::clamp(a.TrainCount, 0, MaxTrains); ++t)
        if (!SameTrain(a.Trains[t], b.Trains[t]))
            return false;
    return true;
}
