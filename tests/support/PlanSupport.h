#pragma once

#include "PlanFixtures.h"
#include "model/PlanRec.h"

#include <QString>

#include <memory>
#include <ostream>

class Tdm;

// Plans for the tests of every folder: built in memory, stored, compared.

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

// A plan of `stations` stations with `tracks` tracks each and `trains`
// trains of `points` points running 0, 1, 2, 1, … from station 1 to the
// right and back, keeping every rule of a stored train (two stations and
// more).
std::unique_ptr<PlanRec> MakePlan(int stations, int tracks, int trains, int points);
// Stores `plan` as a new plan; tSavePlan then stands on it.
void StoreNew(Tdm& dm, const PlanRec& plan);
// The plan stored under `name` in the tables of `dir`, read as another
// program reads it (a data module of its own); an empty plan and a test
// failure when there is none.
std::unique_ptr<PlanRec> StoredPlanNamed(const QString& dir, const QString& name);
// Every stored field of two plans is the same, and the use of every train
// slot. The drawing's cache (rectangles, track x) and the station marks are
// not compared: every drawing rewrites the cache, so two plans that the user
// cannot tell apart may hold different ones (a plan put back by Undo is drawn
// anew before anything reads them).
void ExpectSamePlan(const PlanRec& a, const PlanRec& b);
