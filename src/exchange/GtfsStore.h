#pragma once

#include <QString>
#include <QStringList>

class Tdm;
struct GtfsImport;
struct PlanRec;

// Whether a stored plan has this name already (compared as it would be
// stored, cut to the field). Does not move tSavePlan.
bool PlanNameTaken(Tdm& dm, const QString& name);

// German reason why an imported plan cannot be stored under its name
// (empty, or taken); empty when it can.
QString PlanNameError(Tdm& dm, const QString& name);

struct GtfsStored {
    bool Ok = true;
    QString Error;           // German, for the user
    QStringList NewStations; // added to the station database
    explicit operator bool() const { return Ok; }
};

// Stores an imported plan as a new plan, after adding the stations that the
// station database lacks (by name, with two tracks "1" and "2"), so the
// station commands find them. All of it or nothing; afterwards tSavePlan
// stands on the new plan.
GtfsStored StoreGtfsPlan(Tdm& dm, const PlanRec& plan);

// What the command prints and the window shows after an import.
QString GtfsSummary(const GtfsImport& import, const QStringList& newStations);
