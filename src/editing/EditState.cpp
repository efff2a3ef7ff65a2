/*
 * Resets and labels the diagram editing state. ClearEditState drops every selection, insertion and
 * drag in progress but keeps EditMode, and uses now for both hover times and INT_MIN as the
 * no-pointer position. SetEditMode switches the mode and disarms a pending move.
 */
#include "editing/EditState.h"

void ClearEditState(EditState& s, double now) {
    s.InsertTrain = 0;
    s.HoverStation = 0;
    s.HoverTrack = 0;
    s.SelTrain = 0;
    s.SelPoint = 0;
    s.InsertPoints = 0;
    s.InsertStep = StepDeparture;
    s.InsertError.clear();
    s.MoveArmed = false;
    s.PointDragActive = false;
    s.DragMoved = false;
    s.DragVariant = 0;
    s.TrainMarked = false;
    s.HoverTime = now;
    s.HoverTimeValid = false;
    s.PrevHoverTime = now;
    s.GestureButton = Qt::NoButton;
    s.GestureCut = false;
    s.PointerX = INT_MIN;
    s.PointerY = INT_MIN;
}

void SetEditMode(EditState& s, std::uint8_t mode) {
    s.EditMode = mode;
    s.MoveArmed = false;
}

QString EditModeText(std::uint8_t mode) {
    switch (mode) {
    case EditInsertTrain:
        return QStringLiteral("Zug hinzufügen");
    case EditTrains:
        return QStringLiteral("Zug editieren");
    case EditStations:
        return QStringLiteral("Bahnhof bearbeiten");
    // Any other mode has no text.
    default:
        return QString();
    }
}
