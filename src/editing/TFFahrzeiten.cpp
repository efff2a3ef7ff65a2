/*
 * Builds the timetable dialog for one train from TimesRowsOf: a scrolling grid with one row per
 * entry of Initial, each holding a station label, a track box and up to two time edits. The
 * constructor fills the grid through AddRow, hands it to the shared frame via FrameBody, then
 * sizes the dialog from the measured row height. The three cell vectors are indexed by row in step
 * with Initial, and Rows() merges them back into a copy of Initial. OK runs CheckTimesRows on that
 * copy and either accepts or, through CellOf, scrolls to and focuses the cell the refusal names.
 */
#include "editing/TFFahrzeiten.h"

#include "model/PlanRec.h"
#include "platform/Messages.h"
#include "store/TFormInfo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// Width the dialog is resized to; only its height depends on the row count.
constexpr int DesignWidth = 400;
// Rows shown without scrolling; a longer train scrolls inside the table.
constexpr int VisibleRows = 12;

QLabel* HeaderLabel(QWidget* parent, const QString& text) {
    auto* l = new QLabel(text, parent);
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
    return l;
}
} // namespace

TFFahrzeiten::TFFahrzeiten(const PlanRec& plan, int train, QWidget* parent)
    : TTrainDialog(parent), Plan(plan), Train(train), Initial(TimesRowsOf(plan, train)) {
    setObjectName(u"FFahrzeiten"_s);
    setWindowTitle(u"Fahrzeiten"_s);

    auto* table = new QWidget;
    table->setObjectName(u"TablePanel"_s);
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(10, 6, 10, 6);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(3);
    const QString headers[] = {u"Bahnhof"_s, u"Gleis"_s, u"Ankunft"_s, u"Abfahrt"_s};
    for (int c = 0; c < 4; ++c)
        grid->addWidget(HeaderLabel(table, headers[c]), 0, c);
    // Grid row 0 holds the headings, so data row r goes to grid row r + 1.
    for (int r = 0; r < int(Initial.size()); ++r)
        AddRow(grid, r);
    // The station column takes spare width, and an empty stretching row below the last one keeps
    // the rows at the top when the scroll area is taller than the grid.
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(int(Initial.size()) + 1, 1);

    TableBox = new QScrollArea(this);
    TableBox->setObjectName(u"TableBox"_s);
    TableBox->setWidgetResizable(true);
    TableBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TableBox->setWidget(table);
    TableBox->setFocusPolicy(Qt::NoFocus);

    QList<QWidget*> hinted;
    // Only existing cells get status hints: a row's missing time edit is nullptr and is skipped,
    // while every row has its track box.
    for (std::size_t r = 0; r < Initial.size(); ++r)
        for (QWidget* w :
             {static_cast<QWidget*>(GleisBoxes[r]), static_cast<QWidget*>(ArrivalEdits[r]),
              static_cast<QWidget*>(DepartureEdits[r])})
            if (w)
                hinted.append(w);
    FrameBody(plan.Trains[train].Name, u"Fahrzeiten übernehmen"_s, TableBox, hinted);

    // Tall enough for a dozen rows; longer trains scroll.
    const int rowHeight = table->sizeHint().height() / std::max<int>(1, int(Initial.size()) + 1);
    // rowHeight splits the grid's height over the data rows plus the heading row, with a divisor
    // of at least 1 so an empty table does not divide by zero. shown counts the heading plus at
    // most 12 data rows, so 30 stops give 13 rows of height and the rest scroll.
    const int shown = std::min<int>(int(Initial.size()), VisibleRows) + 1;
    table->adjustSize();
    // The height adds the frame's panel and status bar to the shown rows, plus the scroll area's
    // frame on both sides and 12 pixels of slack.
    resize(DesignWidth, ButtonPanel->sizeHint().height() + sb1->sizeHint().height() +
                            shown * rowHeight + 2 * TableBox->frameWidth() + 12);
    // Where the dialog was last closed, kept in FormSave.ini.
    TFormInfo::Attach(*this, u"FFahrzeiten"_s);
    // With no rows there is no cell to focus.
    if (!GleisBoxes.empty())
        GleisBoxes.front()->setFocus();
}

// Builds grid row r + 1 from Initial[r] and appends one entry to each cell vector. Because the
// constructor calls it in row order, index r of GleisBoxes, ArrivalEdits and DepartureEdits always
// refers to the same row.
void TFFahrzeiten::AddRow(QGridLayout* grid, int r) {
    QWidget* table = grid->parentWidget();
    const TimesRow& row = Initial[r];
    const PlanBhf& st = Plan.Stations[row.Bhf];
    const QString line = QString::number(r + 1);
    // A station without a name is shown by its abbreviation.
    auto* name = new QLabel(st.Name.isEmpty() ? st.Abbrev : st.Name, table);
    name->setObjectName(u"Bahnhof%1"_s.arg(line));
    grid->addWidget(name, r + 1, 0);

    auto* box = new QComboBox(table);
    box->setObjectName(u"Gleis%1"_s.arg(line));
    box->setAccessibleName(u"Gleis Zeile %1"_s.arg(line));
    box->setToolTip(u"Gleis am Bahnhof wählen"_s);
    box->setStatusTip(box->toolTip());
    // Tracks are numbered from 1, so track g lands at box index g - 1. At most MaxTracks are
    // listed, even when TrackCount is larger.
    for (int g = 1; g <= std::min(st.TrackCount, MaxTracks); ++g)
        box->addItem(st.Tracks[g].Designation);
    box->setCurrentIndex(row.Gls - 1);
    grid->addWidget(box, r + 1, 1);
    GleisBoxes.push_back(box);

    // A time cell the row has: "Ankunft" in column 2, "Abfahrt" in column 3.
    const auto timeCell = [&](int point, const QString& text, const QString& what,
                              int column) -> QLineEdit* {
        // A point number of 0 means the row has no such stop time, so no edit is made and the
        // vector gets nullptr.
        if (point == 0)
            return nullptr;
        auto* edit = new QLineEdit(text, table);
        edit->setObjectName(what + line);
        edit->setAccessibleName(u"%1 Zeile %2"_s.arg(what, line));
        // Five characters fit exactly one hh:mm time.
        edit->setMaxLength(5);
        edit->setFixedWidth(60);
        edit->setToolTip(u"Uhrzeit im Format hh:mm eingeben"_s);
        edit->setStatusTip(edit->toolTip());
        grid->addWidget(edit, r + 1, column);
        return edit;
    };
    ArrivalEdits.push_back(timeCell(row.Arrival, row.ArrivalText, u"Ankunft"_s, 2));
    DepartureEdits.push_back(timeCell(row.Departure, row.DepartureText, u"Abfahrt"_s, 3));
}

std::vector<TimesRow> TFFahrzeiten::Rows() const {
    // Starting from a copy of Initial keeps every field the dialog does not show; only the track
    // and the texts of existing time cells are replaced.
    std::vector<TimesRow> rows = Initial;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // This reverses the mapping in AddRow: box index 2 becomes track 3, and a box with no
        // current item (index -1) reads as 0.
        rows[r].Gls = GleisBoxes[r]->currentIndex() + 1;
        if (ArrivalEdits[r])
            rows[r].ArrivalText = ArrivalEdits[r]->text();
        if (DepartureEdits[r])
            rows[r].DepartureText = DepartureEdits[r]->text();
    }
    return rows;
}

// An out-of-range row gives nullptr, and so does a time field the row lacks; any other field names
// the track box.
QWidget* TFFahrzeiten::CellOf(int row, TimesField field) const {
    if (row < 0 || row >= int(GleisBoxes.size()))
        return nullptr;
    if (field == TimesField::Arrival)
        return ArrivalEdits[row];
    if (field == TimesField::Departure)
        return DepartureEdits[row];
    return GleisBoxes[row];
}

void TFFahrzeiten::OKBtnClick() {
    const TimesRefusal refusal = CheckTimesRows(Plan, Train, Rows());
    if (refusal.IsEmpty()) {
        accept();
        return;
    }
    // On refusal the dialog stays open. The cell is scrolled into view before it takes focus, so
    // it shows in a long table, and a time edit's text is selected so typing replaces it.
    ShowMessageBox(u"Fehler"_s, refusal.Text);
    if (QWidget* cell = CellOf(refusal.Row, refusal.Field)) {
        TableBox->ensureWidgetVisible(cell);
        cell->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(cell))
            edit->selectAll();
    }
}
