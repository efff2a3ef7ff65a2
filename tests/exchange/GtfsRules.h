#pragma once

#include <string>

struct PlanRec;

// The rules a plan keeps so that the program loads and edits it: points
// 0, 1, 2, 1, …, 1; every run to a neighbouring station with the direction
// an inserted train gets; a stop leaves from its arrival's station and
// track; times in whole minutes, never backwards, on the time axis. Empty
// when the plan keeps them, else the first rule broken.
std::string PlanRuleFault(const PlanRec& plan);
