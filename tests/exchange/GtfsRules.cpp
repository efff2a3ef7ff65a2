/*
 * Checks a plan against the shape rules and returns text naming the first rule broken, prefixed by
 * train and point, or an empty string when every rule holds. Trains are read from index 1 to
 * TrainCount and their points from 1 to PointCount. Stations and tracks are also indexed from 1.
 * Checks run in a fixed order, so a plan breaking several rules reports the earliest one met.
 */
#include "GtfsRules.h"

#include "model/PlanRec.h"
#include "model/TimeOfDay.h"

#include <cmath>
#include <cstdlib>

std::string PlanRuleFault(const PlanRec& plan) {
    if (plan.StartHour < 0 || plan.StartHour >= plan.EndHour || plan.EndHour > 24)
        return "time axis";
    for (int b = 1; b <= plan.TrainCount; ++b) {
        const PlanZug& z = plan.Trains[b];
        const std::string train = "train " + std::to_string(b) + ": ";
        if (!z.InUse || z.PointCount < 2 || z.PointCount % 2 != 0 || z.PointCount > MaxPoints)
            return train + "point count";
        for (int p = 1; p <= z.PointCount; ++p) {
            const PlanCnt& c = z.Points[p];
            const std::string point = train + "point " + std::to_string(p) + ": ";
            // Point 1 must be a departure, each even point an arrival and each later odd point a
            // stop departure; with the even count checked above, four points run departure,
            // arrival, stop departure, arrival, and the last point is always an arrival.
            const int modus = p == 1       ? ModusDeparture
                              : p % 2 == 0 ? ModusArrival
                                           : ModusStopDeparture;
            if (c.Modus != modus)
                return point + "modus";
            if (c.BhfIdx < 1 || c.BhfIdx > plan.StationCount || c.GlsIdx < 1 ||
                c.GlsIdx > plan.Stations[c.BhfIdx].TrackCount)
                return point + "station or track";
            // The time scaled by MinutesPerDay must lie within 1e-6 of a whole number, so a time
            // half a minute off is refused before MinuteOfDay rounds it.
            const double minutes = c.Time * MinutesPerDay;
            if (std::abs(minutes - std::round(minutes)) > 1e-6)
                return point + "whole minute";
            const int minute = MinuteOfDay(c.Time);
            // Both ends of the axis are allowed: with StartHour 6 and EndHour 24, minutes 360 and
            // 1440 pass.
            if (minute < plan.StartHour * 60 || minute > plan.EndHour * 60)
                return point + "outside the time axis";
            if (p == 1) {
                if (c.Richtung != RichtungRight)
                    return point + "direction";
                continue;
            }
            const PlanCnt& prev = z.Points[p - 1];
            if (MinuteOfDay(prev.Time) > minute)
                return point + "time backwards";
            if (c.Modus == ModusArrival) {
                if (std::abs(c.BhfIdx - prev.BhfIdx) != 1)
                    return point + "not a neighbouring station";
                // A run to a lower station index goes left and to a higher one goes right; equal
                // indices cannot reach this test because the neighbour check above refuses them.
                if (c.Richtung != (prev.BhfIdx >= c.BhfIdx ? RichtungLeft : RichtungRight))
                    return point + "direction";
            } else if (c.BhfIdx != prev.BhfIdx || c.GlsIdx != prev.GlsIdx ||
                       c.Richtung != prev.Richtung) {
                // A stop departure must keep the station, track and direction of the arrival just
                // before it.
                return point + "stop leaves elsewhere";
            }
        }
    }
    return {};
}
