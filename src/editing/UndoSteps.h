#pragma once

#include "editing/EditState.h"
#include "editing/Pointer.h"

#include <QString>

// The names of the steps as the menu "Bearbeiten" shows them after
// "Rückgängig: " and "Wiederholen: ". One per user command.
namespace UndoSteps {

// Drawing a train.
inline QString LayPoint() {
    return QStringLiteral("Punkt setzen");
}
inline QString EndInsertion() {
    return QStringLiteral("Zug einfügen beenden");
}
// The train commands of the tab "Züge".
inline QString DeleteTrain() {
    return QStringLiteral("Zug löschen");
}
inline QString RenameTrain() {
    return QStringLiteral("Zug umbenennen");
}
inline QString RecolourTrain() {
    return QStringLiteral("Zugfarbe ändern");
}
inline QString RepeatTrain() {
    return QStringLiteral("Zug wiederholen");
}
inline QString TrainTimes() {
    return QStringLiteral("Fahrzeiten ändern");
}
// The drag gestures.
inline QString DragPoint() {
    return QStringLiteral("Punkt verschieben");
}
inline QString MoveRun() {
    return QStringLiteral("Teilstrecke verschieben");
}
inline QString MoveTrain() {
    return QStringLiteral("Zug verschieben");
}
// The gesture a press starts; a press that arms nothing is named after the
// kind of move the radio group says (it changes nothing, so it is no step).
inline QString Gesture(PressGesture g, std::uint8_t moveKind) {
    if (g == PressGesture::PointDrag)
        return DragPoint();
    if (g == PressGesture::TrainMove || (g == PressGesture::None && moveKind == MoveTrainKind))
        return MoveTrain();
    return MoveRun();
}
// The tab "Bahnhöfe".
inline QString InsertStation() {
    return QStringLiteral("Bahnhof einfügen");
}
inline QString RemoveStation() {
    return QStringLiteral("Bahnhof löschen");
}
// The plan settings.
inline QString StartHour() {
    return QStringLiteral("Startzeit ändern");
}
inline QString EndHour() {
    return QStringLiteral("Endzeit ändern");
}
inline QString Zoom() {
    return QStringLiteral("Auflösung ändern");
}
inline QString Grid() {
    return QStringLiteral("Gitterlinien ändern");
}
inline QString Background() {
    return QStringLiteral("Hintergrund ändern");
}
inline QString Cyclic() {
    return QStringLiteral("Taktfahrplan ändern");
}
inline QString PlanName() {
    return QStringLiteral("Bezeichnung ändern");
}
inline QString PlanDescription() {
    return QStringLiteral("Kurzbeschreibung ändern");
}

} // namespace UndoSteps
