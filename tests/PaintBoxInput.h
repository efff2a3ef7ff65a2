#pragma once

#include <QPoint>

class TFMain;

// Turns the mouse wheel over the main window's paint box at `at` (paint box
// coordinates) by `notches`, down when positive. The scroll box scrolls; the
// event is sent to it, as the paint box passes a wheel on (Qt does not pass
// on an event a test sends). Returns where the still pointer lies on the
// paint box afterwards.
QPoint TurnWheel(TFMain& w, QPoint at, int notches);
