#pragma once

#include <QString>

struct PlanRec;
struct PlanZug;

// The first point of a train that breaks the rules every train of a plan
// keeps, and the rule in German; Point 0 when the train keeps them all.
struct RuleBreak {
    int Point = 0;
    QString Rule;
    bool IsEmpty() const { return Point == 0; }
};

// The rules: the points run first departure, arrival, departure after a
// stop, arrival, …; each run goes to the neighbouring
// station, no earlier than it left (in whole minutes, as drawn), its arrival
// holding the direction of the run (0 right, 1 left); a departure after a
// stop leaves from the station and track of the arrival before it, no
// earlier than that arrival, in the same direction. A train without points
// keeps them, and so does one that ends on a departure, as a train does
// while it is being drawn. Station and track numbers must lie within the plan.
RuleBreak CheckTrainRules(const PlanRec& plan, const PlanZug& zug);
