#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class QPushButton;
class QStatusBar;
class QWidget;

// The dialogs that edit the marked train share their frame: a top panel
// with "Zug: <name>" at its left and "OK" (default) and "Abbrechen" at its
// right, the dialog's own body below it, and a status bar that shows the
// hint of the control under the pointer. OK runs the dialog's check.
class TTrainDialog : public QDialog {
    Q_OBJECT
public:
    QWidget* ButtonPanel = nullptr;
    QLabel* ZugLabel = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QStatusBar* sb1 = nullptr;

protected:
    explicit TTrainDialog(QWidget* parent);
    // Lays the frame out around `body`; OK gets the hint `okHint`. The hints
    // of `hinted` (controls of the body) go to the status bar as well.
    void FrameBody(const QString& trainName, const QString& okHint, QWidget* body,
                   const QList<QWidget*>& hinted);
    // OK: closes with Accepted when the input passes, else says why.
    virtual void OKBtnClick() = 0;
};
