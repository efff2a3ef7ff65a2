#pragma once

#include <QString>

struct PlanRec;

// "Zug wiederholen": copies of a train, each shifted by a cycle time. Copy k
// runs k × Takt minutes after the train, on the same stations and tracks,
// in the same colour, and takes the next free train slot.
struct RepeatInput {
    int Takt = 60;          // minutes between two copies
    int Anzahl = 1;         // copies to add
    int Nummernschritt = 2; // how far the number in the name grows per copy
};

constexpr int MinTakt = 1;
constexpr int MaxTakt = 1439;
constexpr int MinAnzahl = 1;
constexpr int MaxAnzahl = 49;
constexpr int MinNummernschritt = 0;
constexpr int MaxNummernschritt = 9999;

// The name of copy k (1, 2, …): the last group of digits grows by
// k × step, keeping its leading zeros ("RB 3101", 1, 2 → "RB 3103";
// "RB 99", 1, 1 → "RB 100"); a name without digits gets " 2", " 3", ….
QString RepeatedTrainName(const QString& name, int copy, int step);

// How many copies of the train, shifted by 1, 2, … × takt minutes, lie
// whole inside the time axis one after another (0 when the first does not).
int CopiesInTimeAxis(const PlanRec& plan, int train, int takt);

// Why the copies cannot be added, empty when they can: an input out of
// range, more copies than free train slots, a copy leaving the time axis,
// a copy's name longer than the name field.
QString RepeatRefusal(const PlanRec& plan, int train, const RepeatInput& in);

// Adds the copies behind the last train slot and marks the plan modified.
// False with `error` set (RepeatRefusal) when refused; nothing changes then.
bool RepeatTrain(PlanRec& plan, int train, const RepeatInput& in, bool& modified, QString& error);
