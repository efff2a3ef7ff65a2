/*
 * Backs the plan settings controls: item lists and hint texts for the boxes, and handlers that
 * apply a chosen item index to a PlanRec. Each box handler returns a SettingChange whose BoxIndex
 * is the item the box should show afterwards. That is the old item when the choice is ignored or
 * refused, and Resize or Repaint tells the caller what to redraw. The mapping is fixed: start hour
 * n is item n, end hour e is item e-1, zoom z is item z-1, and grid style is its own index.
 * ShowPlanSettings applies the same mapping to fill the boxes from a plan.
 */
#include "diagram/PlanSettings.h"

#include "diagram/ColorTable.h"
#include "diagram/DiagramRenderer.h"
#include "model/PlanRec.h"
#include "model/TimeOfDay.h"

#include <algorithm>
#include <cmath>

// Item n is hour n, from 0 to 23. arg(h, 2) pads to width two with a leading space, for example "
// 7 Uhr".
QStringList UhrBegItems() {
    QStringList items;
    for (int h = 0; h <= 23; ++h)
        items << QStringLiteral("%1 Uhr").arg(h, 2);
    return items;
}

// Item i is hour i+1, from 1 to 24, so 24 Uhr can end the day.
QStringList UhrEndItems() {
    QStringList items;
    for (int h = 1; h <= 24; ++h)
        items << QStringLiteral("%1 Uhr").arg(h, 2);
    return items;
}

QStringList PPMinItems() {
    QStringList items;
    for (int z = 1; z <= 9; ++z)
        items << QStringLiteral("Zeitachse x %1").arg(z);
    return items;
}

QStringList GridChoiceItems() {
    return {QStringLiteral("<Ohne>"), QStringLiteral("Linie"), QStringLiteral("Punkte"),
            QStringLiteral("Strich/Punkt"), QStringLiteral("gestrichelt")};
}

QString UhrBegHint() {
    return QStringLiteral("startzeit wählen");
}
QString UhrEndHint() {
    return QStringLiteral("Endzeit auswählen");
}
QString PPMinHint() {
    return QStringLiteral("Zeitachse (Pixel / Minute) einstellen");
}
QString GridChoiceHint() {
    return QStringLiteral("Art der Gitterunterteilung auswählen");
}
QString ColBoxBackHint() {
    return QStringLiteral("Hintergrundfarbe auswählen");
}
QString TaktFPCaption() {
    return QStringLiteral("Taktfahrplan");
}
QString TaktFPHint() {
    return QStringLiteral("Fahrplan als Taktfahrplan definieren");
}

QString TrainsBlockAxisText() {
    return QStringLiteral("Zeitachse kann nicht geändert werden -> Zugfahrten !");
}
QString StartAfterEndText() {
    return QStringLiteral("Startzeit ist größer als Endzeit");
}
QString EndBeforeStartText() {
    return QStringLiteral("Endzeit ist kleiner als Startzeit");
}

QString TitleText(const QString& planName) {
    return QStringLiteral("  Fahrplan: ") +
           (planName.isEmpty() ? QStringLiteral("<unbenannt>") : planName);
}

namespace {

// The minute the diagram draws the point at, seconds cut.
long MinuteOfPoint(double time) {
    return MinuteOfDay(time);
}

template <typename Pred> bool AnyPoint(const PlanRec& plan, Pred pred) {
    // Trains and points are 1-based, and their counts are clamped to the array limits, so a bad
    // count cannot index past them; a negative count checks nothing.
    const int trains = std::clamp(plan.TrainCount, 0, MaxTrains);
    for (int t = 1; t <= trains; ++t) {
        const PlanZug& z = plan.Trains[t];
        const int points = std::clamp(z.PointCount, 0, MaxPoints);
        for (int p = 1; p <= points; ++p)
            if (pred(MinuteOfPoint(z.Points[p].Time)))
                return true;
    }
    return false;
}

SettingChange Unchanged(int boxIndex) {
    SettingChange c;
    c.BoxIndex = boxIndex;
    return c;
}

SettingChange Refused(int boxIndex, const QString& text) {
    SettingChange c;
    c.BoxIndex = boxIndex;
    c.Error = text;
    return c;
}

} // namespace

SettingChange UhrBegBoxChange(PlanRec& plan, bool& modified, int itemIndex) {
    const int n = itemIndex;
    // No item chosen (or none of the list) changes nothing.
    if (n == plan.StartHour || n < 0 || n > 23)
        return Unchanged(plan.StartHour);
    // A point before the new start blocks the change. With n = 6, any point before minute 360
    // (06:00) refuses it.
    if (AnyPoint(plan, [n](long m) { return m < n * 60L; }))
        return Refused(plan.StartHour, TrainsBlockAxisText());
    modified = true;
    // A start hour equal to the end hour passes; only a start after EndHour is refused.
    if (n > plan.EndHour)
        return Refused(plan.StartHour, StartAfterEndText());
    plan.StartHour = n;
    SettingChange c;
    c.Changed = true;
    c.BoxIndex = n;
    c.Resize = true;
    return c;
}

SettingChange UhrEndBoxChange(PlanRec& plan, bool& modified, int itemIndex) {
    const int e = itemIndex + 1;
    if (e == plan.EndHour || itemIndex < 0 || itemIndex > 23)
        return Unchanged(plan.EndHour - 1);
    // The last allowed minute. e = 10 gives 600, so a point at 10:00 is kept and one at 10:01
    // blocks the change; e = 24 gives 1439, the last minute of the day.
    const long last = e == 24 ? 23L * 60 + 59 : e * 60L;
    if (AnyPoint(plan, [last](long m) { return m > last; }))
        return Refused(plan.EndHour - 1, TrainsBlockAxisText());
    modified = true;
    // An end hour equal to StartHour passes; only an end before it is refused.
    if (e < plan.StartHour)
        return Refused(plan.EndHour - 1, EndBeforeStartText());
    plan.EndHour = e;
    SettingChange c;
    c.Changed = true;
    c.BoxIndex = itemIndex;
    c.Resize = true;
    return c;
}

SettingChange PPMinBoxChange(PlanRec& plan, bool& modified, int itemIndex) {
    // Zoom 1 to 9 is item 0 to 8. Choosing the current factor changes nothing.
    if (itemIndex < 0 || itemIndex > 8 || itemIndex + 1 == plan.Zoom)
        return Unchanged(plan.Zoom - 1);
    modified = true;
    plan.Zoom = itemIndex + 1;
    SettingChange c;
    c.Changed = true;
    c.BoxIndex = itemIndex;
    c.Resize = true;
    return c;
}

SettingChange GridChoiceBoxChange(PlanRec& plan, bool& modified, int itemIndex) {
    if (itemIndex < 0 || itemIndex > 4 || itemIndex == plan.GridStyle)
        return Unchanged(plan.GridStyle);
    modified = true;
    plan.GridStyle = itemIndex;
    SettingChange c;
    c.Changed = true;
    c.BoxIndex = itemIndex;
    c.Repaint = true;
    return c;
}

SettingChange ColBoxBackChange(PlanRec& plan, bool& modified, int itemIndex) {
    // The index is not range-checked here. The colour comes from ColorOfItem, and the change
    // always counts, even when the colour stays the same.
    plan.BackColor = ColorOfItem(itemIndex, BackColorItems);
    modified = true;
    SettingChange c;
    c.Changed = true;
    c.BoxIndex = itemIndex;
    c.Repaint = true;
    return c;
}

bool cbTaktFPClick(PlanRec& plan, bool& modified) {
    // Returns the new state so the caller can set the check box from it.
    plan.Cyclic = !plan.Cyclic;
    modified = true;
    return plan.Cyclic;
}

QString EditBezChange(PlanRec& plan, bool& modified, const QString& text) {
    modified = true;
    plan.PlanName = text;
    return TitleText(text);
}

bool EditBemChange(PlanRec& plan, const DiagramView& view, bool& modified, const QString& text,
                   Canvas& screen) {
    modified = true;
    // modified is set first, so retyping the same text still marks the plan modified while nothing
    // is redrawn.
    if (text == plan.PlanDescription)
        return false;
    // The description is drawn before the text is stored, so DrawDescription sees both the plan's
    // old description and the new text.
    DrawDescription(plan, view, text, screen);
    plan.PlanDescription = text;
    return true;
}

PlanSettingIndexes ShowPlanSettings(const PlanRec& plan, int currentColBackIndex) {
    PlanSettingIndexes i;
    i.UhrBeg = plan.StartHour;
    i.UhrEnd = plan.EndHour - 1;
    i.GridChoice = plan.GridStyle;
    i.PPMin = plan.Zoom - 1;
    i.TaktFP = plan.Cyclic;
    // The colour box index comes from SelectColorItem, given the current box index and the plan's
    // colour, rather than from a stored index.
    i.ColBoxBack = SelectColorItem(currentColBackIndex, plan.BackColor, BackColorItems);
    return i;
}
