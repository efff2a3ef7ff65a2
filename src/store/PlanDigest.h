#pragma once

#include <QByteArray>

class Tdm;

// A fingerprint of everything stored for one plan: its header row and, in
// their order, its station, track, train and point rows, every column but
// the row numbers the store hands out. Any change another program makes to
// the plan changes it; storing the very same plan again does not.
// Throws StoreError.
QByteArray StoredPlanDigest(Tdm& dm, qint64 refPlan);

// Notes the plan's stored rows as this program reads or writes them now.
// Call it inside the transaction or read snapshot that read or wrote them.
// Throws StoreError.
struct KnownPlan {
    QByteArray Digest;
    // The plan files' data versions with the digest: while no other
    // connection has committed to them, the rows cannot have changed.
    QByteArray Versions;
};
KnownPlan CurrentPlanState(Tdm& dm, qint64 refPlan);
void RememberStoredPlan(Tdm& dm, qint64 refPlan, const KnownPlan& state);

// A plan this program deleted is no longer known to it.
void ForgetStoredPlan(Tdm& dm, qint64 refPlan);
// True when this program read or wrote the plan and its rows are no longer
// what they were then. A plan it never read counts as unchanged.
bool ChangedByOthers(Tdm& dm, qint64 refPlan);
