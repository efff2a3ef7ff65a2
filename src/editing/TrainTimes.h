#pragma once

#include <QString>

#include <vector>

struct PlanRec;

// "Fahrzeiten": a train's times as a table, one row per place the train
// is at: its first departure, each stop (the arrival and the departure
// after it), its last arrival. The user picks the row's track and types
// the times as hh:mm; a stop has one track for both its points.
struct TimesRow {
    // Fixed by the train: the station and the points the row shows (0 for
    // the arrival of the first departure and the departure of the last
    // arrival).
    int Bhf = 0;
    int Arrival = 0;
    int Departure = 0;
    // What the user edits.
    int Gls = 0;
    QString ArrivalText;
    QString DepartureText;
};

// The rows of the train as it is now.
std::vector<TimesRow> TimesRowsOf(const PlanRec& plan, int train);

// hh:mm of a time as the diagram draws it (seconds dropped).
QString ClockText(double time);
// Minutes since midnight of a text h:mm or hh:mm (spaces around allowed);
// false for anything else.
bool ParseClock(const QString& text, int& minute);

// The cell a refusal is about, so the dialog can put the cursor there.
enum class TimesField { Track, Arrival, Departure };

// The first row that does not pass, and why ("Zeile 3 (Bestadt): …").
// Row is 0-based into the rows; Text empty when every row passes.
struct TimesRefusal {
    int Row = -1;
    TimesField Field = TimesField::Track;
    QString Text;
    bool IsEmpty() const { return Text.isEmpty(); }
};

// Checks the rows in train order: a track of the row's station; times in
// hh:mm; a changed time inside the time axis; no time before the one
// before it along the train. Rows that do not belong to the train as it
// is now are refused as a whole.
TimesRefusal CheckTimesRows(const PlanRec& plan, int train, const std::vector<TimesRow>& rows);

// Writes the rows into the train when every row passes (false with
// `error` otherwise; nothing changes then). Points keep their time when
// the row shows the same minute, so OK on an unchanged table changes
// nothing and leaves `modified` as it was.
bool ApplyTimesRows(PlanRec& plan, int train, const std::vector<TimesRow>& rows, bool& modified,
                    QString& error);
