/*
 * Builds the train run dialog: one train-name choice over a seven-column grid. FormCreate refills
 * Dm.tTabSort from the plan, lists "Alle Züge" followed by the train names read back from that
 * table, and shows every row. Choosing an entry narrows the cursor to one train, or widens it to
 * all trains, and redraws the grid.
 */
#include "views/TFTabPlan.h"

#include "store/Tdm.h"
#include "views/TimetableRows.h"
#include "views/ViewWindowParts.h"
#include "exchange/CsvSave.h"
#include "store/TFormInfo.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFTabPlan::TFTabPlan(Tdm& tables, const PlanRec& plan, QWidget* parent)
    : QDialog(parent), Dm(tables), Plan(plan) {
    setObjectName(u"FTabPlan"_s);
    setWindowTitle(u"Zuglauf"_s);
    setProperty("helpContext", 23);
    setFixedSize(567, 400);
    TFormInfo::Attach(*this, u"FTabPlan"_s);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(u"Panel1"_s);
    Panel1->setFixedHeight(41);
    Label1 = MakeLabel(Panel1, u"Zugname:"_s, 16, 14);
    cbsort = MakeChoice(Panel1, "cbsort", u"Zugname"_s, 72, 10, 145);
    PrnPlanTabBtn = MakePrintButton(Panel1, 424, 8, 43, 25);
    CsvBtn = MakeCsvButton(Panel1, 376, 8, 43, 25);
    OKBtn = MakeOkButton(Panel1, 480, 8);
    // The seven widths follow the seven TrainRunHeaders.
    sg1 = MakeGrid(this, TrainRunHeaders, {83, 53, 119, 34, 64, 111, 36});
    sb1 = MakeStatusBar(this);
    new HintToStatus(sb1, {Panel1, PrnPlanTabBtn, CsvBtn, OKBtn, sg1});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(sg1, 1);
    layout->addWidget(sb1);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(PrnPlanTabBtn, &QToolButton::clicked, this, [this] { PrnPlanTabBtnClick(); });
    connect(CsvBtn, &QToolButton::clicked, this, [this] { CsvBtnClick(); });
    FormCreate();
    connect(cbsort, qOverload<int>(&QComboBox::activated), this, [this] { cbsortChange(); });
}

void TFTabPlan::FormCreate() {
    RefillTrainRun(Dm, Plan);
    cbsort->clear();
    // TrainChoice reads the rows just written, so it must run after RefillTrainRun.
    cbsort->addItems(TrainChoice(Dm.tTabSort));
    cbsort->setCurrentIndex(0);
    // With no train given, no range is set and every row shows.
    SelectTrainRange(Dm.tTabSort, std::nullopt);
    ShowTrainRunRows();
}

void TFTabPlan::cbsortChange() {
    // The first entry is "Alle Züge"; a train of that very name, or one
    // without a name, is a later entry.
    if (cbsort->currentIndex() > 0)
        SelectTrainRange(Dm.tTabSort, cbsort->currentText());
    else
        SelectTrainRange(Dm.tTabSort, std::nullopt);
    ShowTrainRunRows();
}

void TFTabPlan::ShowTrainRunRows() {
    Cursor& t = Dm.tTabSort;
    // The grid is sized from RecordCount before reading. The loop also stops at the grid's last
    // row if the cursor yields more records than it counted.
    sg1->setRowCount(t.RecordCount());
    int row = 0;
    for (t.First(); !t.Eof() && row < sg1->rowCount(); t.Next())
        SetGridRow(sg1, row++, TrainRunCells(t));
    // Leaves the cursor on its first record for whoever reads it next.
    t.First();
}
