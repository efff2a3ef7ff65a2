/*
 * Runs the plan commands new, open, save, save as and delete against the Tdm tables, reaching the
 * window only through PlanCommandHost. The host supplies the plan, document state, modified flag,
 * edit mode, dialogs and notices. Each command runs inside Guarded, so a StoreError ends it with
 * an "Fehler" notice. New and opened plans are built in a PlanRec of their own and moved into the
 * host only on success. Commands that replace the plan first offer to store unsaved changes, and a
 * failed store stops them.
 */
#include "store/PlanCommands.h"

#include "model/PlanRec.h"
#include "store/Tdm.h"
#include "tablestore/StoreError.h"

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString Hinweis = u"Hinweis"_s;
const QString Fehler = u"Fehler"_s;

// Name and description are remembered so that a rename made while storing can be detected
// afterwards. Returns whether the store succeeded.
bool Store(Tdm& dm, PlanCommandHost& host) {
    // No half-drawn train is ever stored. Only a command that goes ahead
    // ends the insertion; a refused or cancelled one leaves it running.
    host.FinishInsertion();
    PlanRec& plan = host.Plan();
    const QString name = plan.PlanName;
    const QString description = plan.PlanDescription;
    const StoreResult result = StorePlanAsking(dm, plan, host.DocState(), host.Modified(), host);
    if (plan.PlanName != name || plan.PlanDescription != description) {
        // Stored under another name: the edits show it, which is no change.
        const bool modified = host.Modified();
        host.ShowPlanTexts();
        host.Modified() = modified;
    }
    // An error is shown only on failure and a notice only on success; an empty text shows nothing.
    if (!result && !result.Error.isEmpty())
        host.Notice(Fehler, result.Error);
    else if (result && !result.Notice.isEmpty())
        host.Notice(Hinweis, result.Notice);
    return bool(result);
}

QString DeleteQuestion(const QString& name) {
    return u"Soll der Fahrplan '%1' wirklich gelöscht werden ?"_s.arg(name);
}

// Runs a command; an error of the table store ends it with its own text.
template <typename F> void Guarded(PlanCommandHost& host, F&& command) {
    try {
        command();
    } catch (const StoreError& e) {
        host.Notice(Fehler, e.Text());
    }
}

} // namespace

// True when there is nothing to store or the user declines. False only when the store fails, and
// callers then stop.
bool OfferToStore(Tdm& dm, PlanCommandHost& host) {
    if (!host.Modified())
        return true;
    if (!host.Ask(UnsavedQuestionText()))
        return true;
    return Store(dm, host);
}

// On success the view is cleared and the plan moved in as DocStored. A plan with trains opened in
// edit mode 0 switches to mode 2 with no train selected. Modified is cleared last, after the plan
// has been shown.
StoreResult ShowCurrentPlan(Tdm& dm, PlanCommandHost& host) {
    // Read into a plan of its own first: a refused plan leaves the open one
    // as it was, so a later save cannot overwrite the refused row with an
    // empty plan.
    auto loaded = std::make_unique<PlanRec>();
    ResetPlan(*loaded);
    const StoreResult result = LoadPlan(dm, *loaded);
    if (!result)
        return result;
    host.ClearPlanView();
    host.DocState() = DocStored;
    host.Plan() = std::move(*loaded);
    if (host.Plan().TrainCount > 0 && host.EditMode() == 0) {
        host.SetEditMode(2);
        host.ClearTrainSelection();
    }
    host.ShowOpenedPlan();
    host.Modified() = false;
    return result;
}

QString UnsavedQuestionText() {
    return u"Akt. Fahrplan ist noch nicht gespeichert ! - Speichern ?"_s;
}

QString OpenCaption() {
    return u"Fahrplan öffnen"_s;
}

QString DeleteCaption() {
    return u"Fahrplan löschen"_s;
}

// Options are clamped, e.g. GridStyle 7 becomes 4 and Zoom 0 becomes 1. Stations fill indices 1 …
// n. More than MaxStations stations, or a track count outside 0 … MaxTracks, fails naming the
// reason. A store error also becomes a failed result. `plan` is assigned only on success.
StoreResult BuildNewPlan(Tdm& dm, const NewPlanOptions& options, PlanRec& plan) {
    auto built = std::make_unique<PlanRec>();
    ResetPlan(*built);
    built->PlanName = options.Name;
    built->PlanDescription = options.Description;
    built->StartHour = std::clamp(options.StartHour, StartHourMin, StartHourMax);
    built->EndHour = std::clamp(options.EndHour, EndHourMin, EndHourMax);
    built->GridStyle = std::clamp(options.GridStyle, 0, 4);
    built->Zoom = std::clamp(options.Zoom, 1, 9);
    built->Cyclic = options.Cyclic;

    Cursor& chosen = dm.tBhfM;
    Cursor& tracks = dm.tGleisM;
    try {
        chosen.Refresh();
        const int n = chosen.RecordCount();
        if (n > MaxStations)
            return StoreResult::Failed(u"Die max. Anzahl der Bahnhöfe ist überschritten !"_s);
        chosen.First();
        for (int k = 1; k <= n; ++k, chosen.Next()) {
            PlanBhf& bhf = built->Stations[k];
            bhf.InUse = true;
            bhf.Name = chosen.FieldByName(u"Bahnhof"_s).AsString();
            bhf.Abbrev = chosen.FieldByName(u"Abk"_s).AsString();
            bhf.TrackCount = chosen.FieldByName(u"NumGleise"_s).AsInteger();
            if (bhf.TrackCount < 0 || bhf.TrackCount > MaxTracks)
                return StoreResult::Failed(
                    u"Der Bahnhof '%1' hat %2 Gleise; ein Bahnhof im Fahrplan kann 0 bis %3 "
                    u"Gleise haben !"_s.arg(bhf.Name)
                        .arg(bhf.TrackCount)
                        .arg(MaxTracks));
            // The track cursor is rewound for every station. Reading stops after TrackCount rows
            // or at the cursor's end, whichever comes first.
            tracks.First();
            for (int i = 1; i <= bhf.TrackCount && !tracks.Eof(); ++i, tracks.Next())
                bhf.Tracks[i].Designation = tracks.FieldByName(u"Bez"_s).AsString();
        }
        built->StationCount = n;
    } catch (const StoreError& e) {
        return StoreResult::Failed(e.Text());
    }
    plan = std::move(*built);
    return StoreResult{};
}

// An empty station table only shows a notice. ShowToolPages runs whether the assistant was
// cancelled or the build failed.
void NewPlanCommand(Tdm& dm, PlanCommandHost& host) {
    Guarded(host, [&] {
        dm.tBhf.Refresh();
        if (dm.tBhf.IsEmpty()) {
            host.Notice(Hinweis, u"Bahnhofsdatenbank enthält keine Einträge !"_s);
            return;
        }
        if (!OfferToStore(dm, host))
            return;
        // A train being drawn (mode 1) goes on if the assistant is
        // cancelled; a new plan replaces it with the old plan.
        if (host.EditMode() != 1) {
            host.SetEditMode(0);
            host.EnableNewTrain();
        }
        NewPlanOptions options;
        if (host.RunAssistant(options)) {
            auto built = std::make_unique<PlanRec>();
            const StoreResult result = BuildNewPlan(dm, options, *built);
            // A built plan enters the host as DocNew and modified, since it has not been stored.
            if (!result) {
                host.Notice(Fehler, result.Error);
            } else {
                host.ClearPlanView();
                host.DocState() = DocNew;
                host.Modified() = true;
                host.Plan() = std::move(*built);
                host.ShowOpenedPlan();
            }
        }
        host.ShowToolPages();
    });
}

// The chooser moves the plan cursor. After a cancel or a failed load the cursor is put back on the
// row it stood on, so it still matches the open plan.
void OpenPlanCommand(Tdm& dm, PlanCommandHost& host) {
    Guarded(host, [&] {
        Cursor& plans = dm.tSavePlan;
        plans.Refresh();
        if (plans.IsEmpty()) {
            host.Notice(Hinweis, u"Kein Fahrplan gespeichert"_s);
            return;
        }
        if (!OfferToStore(dm, host))
            return;
        const int openRow = plans.RecNo();
        if (host.RunChooser(OpenCaption())) {
            const StoreResult result = ShowCurrentPlan(dm, host);
            if (!result) {
                plans.SetRecNo(openRow);
                host.Notice(Fehler, result.Error);
            }
        } else {
            plans.SetRecNo(openRow);
        }
        host.ShowToolPages();
    });
}

// False without a document. A StoreError leaves stored false.
bool SavePlanCommand(Tdm& dm, PlanCommandHost& host) {
    if (host.DocState() == DocNone)
        return false;
    bool stored = false;
    Guarded(host, [&] { stored = Store(dm, host); });
    return stored;
}

// The dialog edits copies, so cancelling changes nothing. Marking the plan DocNew makes it be
// stored as a plan of its own. After a failed store the old state, texts and modified flag are
// restored.
void SaveAsPlanCommand(Tdm& dm, PlanCommandHost& host) {
    if (host.DocState() == DocNone)
        return;
    PlanRec& plan = host.Plan();
    QString name = plan.PlanName;
    QString description = plan.PlanDescription;
    if (!host.RunSaveAs(name, description))
        return;
    const std::uint8_t oldState = host.DocState();
    const bool oldModified = host.Modified();
    const QString oldName = plan.PlanName;
    const QString oldDescription = plan.PlanDescription;
    Guarded(host, [&] {
        host.DocState() = DocNew;
        plan.PlanName = name;
        plan.PlanDescription = description;
        host.ShowPlanTexts();
        if (Store(dm, host))
            return;
        // Nothing was stored: the plan keeps its name and its own row.
        host.DocState() = oldState;
        plan.PlanName = oldName;
        plan.PlanDescription = oldDescription;
        host.ShowPlanTexts();
        host.Modified() = oldModified;
    });
}

// If the chosen row is the open stored plan, the user is asked with the open plan's name, the row
// is deleted and the view cleared. Otherwise the user is asked with the chosen row's NAME.
void DeletePlanCommand(Tdm& dm, PlanCommandHost& host) {
    Guarded(host, [&] {
        Cursor& plans = dm.tSavePlan;
        plans.Refresh();
        if (plans.IsEmpty()) {
            host.Notice(Hinweis, u"Kein Fahrplan gespeichert"_s);
            return;
        }
        const int openRow = plans.RecNo();
        const QVariant openRef = plans.FieldByName(u"REFPLAN"_s).AsInteger();
        if (!host.RunChooser(DeleteCaption())) {
            plans.SetRecNo(openRow);
            return;
        }
        if (host.DocState() == DocStored && plans.RecNo() == openRow) {
            if (!host.Ask(DeleteQuestion(host.Plan().PlanName)))
                return;
            const StoreResult result = DeleteStoredPlan(dm);
            if (!result) {
                host.Notice(Fehler, result.Error);
                return;
            }
            host.ClearPlanView();
            return;
        }
        if (host.Ask(DeleteQuestion(plans.FieldByName(u"NAME"_s).AsString()))) {
            const StoreResult result = DeleteStoredPlan(dm);
            if (!result)
                host.Notice(Fehler, result.Error);
        }
        // Returns the cursor to the open plan by its REFPLAN key rather than by row number, since
        // a deletion can shift the row numbers.
        plans.FindKey({openRef});
    });
}
