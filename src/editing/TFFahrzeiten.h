#pragma once

#include "editing/TrainDialogFrame.h"
#include "editing/TrainTimes.h"

#include <vector>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QScrollArea;
struct PlanRec;

// "Fahrzeiten": the marked train's times as a table, a row per station the
// train is at: "Bahnhof" (read only), "Gleis" (the station's tracks),
// "Ankunft" and "Abfahrt" (hh:mm). Tab goes through the cells row by row.
// OK closes only when every row passes; else it names the row at fault and
// puts the cursor there.
class TFFahrzeiten : public TTrainDialog {
    Q_OBJECT
public:
    TFFahrzeiten(const PlanRec& plan, int train, QWidget* parent = nullptr);

    // The rows as the user left them.
    std::vector<TimesRow> Rows() const;

    QScrollArea* TableBox = nullptr;
    // One per row; a cell a row does not have (the arrival of the first
    // departure, the departure of the last arrival) is nullptr.
    std::vector<QComboBox*> GleisBoxes;
    std::vector<QLineEdit*> ArrivalEdits;
    std::vector<QLineEdit*> DepartureEdits;

private:
    void AddRow(QGridLayout* grid, int r);
    void OKBtnClick() override;
    QWidget* CellOf(int row, TimesField field) const;

    const PlanRec& Plan;
    int Train;
    std::vector<TimesRow> Initial;
};
