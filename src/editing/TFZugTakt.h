#pragma once

#include "editing/TrainDialogFrame.h"
#include "editing/TrainRepeat.h"

class QSpinBox;
class QWidget;
struct PlanRec;

// "Zug wiederholen": asks for the cycle, the number of copies and the step
// of the train number. OK closes only when the copies can be added; else it
// says why and stays open.
class TFZugTakt : public TTrainDialog {
    Q_OBJECT
public:
    TFZugTakt(const PlanRec& plan, int train, QWidget* parent = nullptr);

    // The input as typed; a field that does not hold a number in its range
    // reads as a value outside it, which the check refuses.
    RepeatInput Input() const;

    QWidget* FieldPanel = nullptr;
    QSpinBox* TaktEdit = nullptr;
    QSpinBox* AnzahlEdit = nullptr;
    QSpinBox* SchrittEdit = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OKBtnClick() override;

    const PlanRec& Plan;
    int Train;
};
