/*
 * Filters each given control's events and shows its status tip in the bar when the pointer enters
 * or moves over it.
 */
#include "platform/HintToStatus.h"

#include <QEvent>
#include <QStatusBar>
#include <QWidget>

HintToStatus::HintToStatus(QStatusBar* bar, const QList<QWidget*>& controls)
    : QObject(bar), Bar(bar) {
    for (QWidget* w : controls) {
        // Move events then arrive without a button held.
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
}

bool HintToStatus::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        if (auto* w = qobject_cast<QWidget*>(watched))
            Bar->showMessage(w->statusTip());
    }
    return QObject::eventFilter(watched, event);
}
