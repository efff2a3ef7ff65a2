/*
 * Sends one vertical wheel event of 120 units per notch, negative for downward, to the scroll
 * area's viewport at the pointer's screen spot, then maps that spot back onto the scrolled paint
 * box.
 */
#include "PaintBoxInput.h"

#include "app/MainWindow.h"
#include "app/PlanImage.h"

#include <QApplication>
#include <QScrollArea>
#include <QWheelEvent>

QPoint TurnWheel(TFMain& w, QPoint at, int notches) {
    const QPoint global = w.PlanImage->mapToGlobal(at);
    QWidget* box = w.PlanBox->viewport();
    QWheelEvent e(QPointF(box->mapFromGlobal(global)), QPointF(global), QPoint(),
                  QPoint(0, -120 * notches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                  false);
    QApplication::sendEvent(box, &e);
    return w.PlanImage->mapFromGlobal(global);
}
