#pragma once

#include <QList>
#include <QObject>

class QEvent;
class QStatusBar;
class QWidget;

// Writes the hint (status tip) of the control under the pointer into a
// window's status bar, as the windows' OKBtnMouseMove handlers do.
class HintToStatus : public QObject {
public:
    HintToStatus(QStatusBar* bar, const QList<QWidget*>& controls);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStatusBar* Bar;
};
