#pragma once

#include "editing/TrainRepeat.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QSpinBox;
class QStatusBar;
class QWidget;
struct PlanRec;

// "Zug wiederholen": asks for the cycle, the number of copies and the step
// of the train number. OK closes only when the copies can be added; else it
// says why and stays open.
class TFZugTakt : public QDialog {
    Q_OBJECT
public:
    TFZugTakt(const PlanRec& plan, int train, QWidget* parent = nullptr);

    // The input as typed; a field that does not hold a number in its range
    // reads as a value outside it, which the check refuses.
    RepeatInput Input() const;

    QWidget* ButtonPanel = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QWidget* FieldPanel = nullptr;
    QLabel* ZugLabel = nullptr;
    QSpinBox* TaktEdit = nullptr;
    QSpinBox* AnzahlEdit = nullptr;
    QSpinBox* SchrittEdit = nullptr;
    QStatusBar* sb1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OKBtnClick();

    const PlanRec& Plan;
    int Train;
};
