/*
 * Builds the station database window: an OK/Abbruch panel, a tool bar with navigator and
 * Neu/Ändern/Löschen, a read-only grid over dsBhf, a scrolled list of designation edits for the
 * current station's tracks, and a status bar for the button hints. The grid selection and dsBhf's
 * current row follow each other, and the Selecting flag keeps the two handlers from echoing each
 * other. The track list is rebuilt from tGleis whenever its rows change or tBhf moves, except
 * while BezChange stores a typed designation. New, edited and deleted stations go through the
 * StationDb routines, and the edit dialogs come back with the typed input after a refused
 * duplicate name.
 */
#include "store/TFBhfDB.h"

#include "platform/DialogRunner.h"
#include "platform/Messages.h"
#include "store/StationDb.h"
#include "store/TFBhfEdit.h"
#include "store/TFormInfo.h"
#include "store/Tdm.h"
#include "tablestore/StoreError.h"

#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPolygon>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The window has a fixed size and its parts are stacked at absolute positions: panel 0–41, tool
// bar 41–68, grid 68–240, caption 242–262, track list from 262, status bar from 414 (433 − 19).
constexpr int ClientWidth = 278;
constexpr int ClientHeight = 433;
constexpr int TrackRowHeight = 36;
// The track list is 4 × 36 + 4 = 148 pixels high, so a fifth track and any after it are reached by
// scrolling.
constexpr int VisibleTracks = 4;

// Sets the same text as status tip and tooltip; event() shows the status tip in StatusBar1.
// Returns the widget so creation and hinting fit in one expression.
template <typename W> W* Hinted(W* widget, const QString& hint) {
    widget->setStatusTip(hint);
    widget->setToolTip(hint);
    return widget;
}

// The navigator's pictures: a triangle pointing left or right, with a bar
// for the first and last row.
QIcon NavigatorIcon(bool right, bool bar) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // Right-pointing triangles span x 6–11 with the bar at 12–13; left-pointing ones span 4–9 with
    // the bar at 2–3, so the bar always sits beyond the tip.
    const int tip = right ? 11 : 4;
    const int base = right ? 6 : 9;
    p.drawPolygon(QPolygon({QPoint(base, 3), QPoint(tip, 8), QPoint(base, 13)}));
    if (bar)
        p.drawRect(right ? 12 : 2, 3, 2, 11);
    return QIcon(pixmap);
}

// Buttons without a caption are 23-pixel icon buttons (x 4, 27, 50, 73); captioned ones are 54
// wide (x 104, 160, 216). The accessible name falls back to the hint when there is no caption.
QToolButton* ToolButton(QWidget* parent, const char* name, const QString& caption,
                        const QString& hint, int x) {
    auto* b = Hinted(new QToolButton(parent), hint);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setAccessibleName(caption.isEmpty() ? hint : caption);
    b->setGeometry(x, 2, caption.isEmpty() ? 23 : 54, 23);
    b->setAutoRaise(true);
    return b;
}

} // namespace

// ShowTracks and SelectCurrentStation run only after the grid and the track list exist, because
// both use them. Attaching TFormInfo under "FBhfDB" last applies any stored placement to the
// finished, fixed-size window.
TFBhfDB::TFBhfDB(Tdm& tables, QWidget* parent) : QDialog(parent), dm(tables) {
    setObjectName(u"FBhfDB"_s);
    setWindowTitle(u"Bahnhofsdatenbank bearbeiten"_s);
    setFixedSize(ClientWidth, ClientHeight);
    CreateButtons();
    CreateToolBar();
    CreateGrid();
    CreateTrackList();
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(u"StatusBar1"_s);
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setGeometry(0, ClientHeight - 19, ClientWidth, 19);
    ShowTracks();
    SelectCurrentStation();
    TFormInfo::Attach(*this, u"FBhfDB"_s);
}

void TFBhfDB::CreateButtons() {
    auto* panel = new QFrame(this);
    panel->setObjectName(u"Panel1"_s);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setGeometry(0, 0, ClientWidth, 41);
    OKBtn = Hinted(new QPushButton(u"OK"_s, panel), u"Fahrplan zeichnen"_s);
    OKBtn->setObjectName(u"OKBtn"_s);
    OKBtn->setGeometry(8, 8, 75, 25);
    CancelBtn = Hinted(new QPushButton(u"Abbruch"_s, panel), u"Funktion abbrechen"_s);
    CancelBtn->setObjectName(u"CancelBtn"_s);
    CancelBtn->setGeometry(88, 8, 75, 25);
    // Nothing waits to be stored: both only close the window.
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TFBhfDB::CreateToolBar() {
    auto* bar = new QFrame(this);
    bar->setObjectName(u"ToolBar1"_s);
    bar->setGeometry(0, 41, ClientWidth, 27);
    NavFirst = ToolButton(bar, "NavFirst", QString(), u"Erster Datensatz"_s, 4);
    NavPrior = ToolButton(bar, "NavPrior", QString(), u"Vorheriger Datensatz"_s, 27);
    NavNext = ToolButton(bar, "NavNext", QString(), u"Nächster Datensatz"_s, 50);
    NavLast = ToolButton(bar, "NavLast", QString(), u"Letzter Datensatz"_s, 73);
    NavFirst->setIcon(NavigatorIcon(false, true));
    NavPrior->setIcon(NavigatorIcon(false, false));
    NavNext->setIcon(NavigatorIcon(true, false));
    NavLast->setIcon(NavigatorIcon(true, true));
    NewBhf = ToolButton(bar, "NewBhf", u"Neu"_s, u"Neuen Bahnhof definieren"_s, 104);
    EditBhf = ToolButton(bar, "EditBhf", u"Ändern"_s, u"Markierten Bahnhof editieren"_s, 160);
    DelBhf = ToolButton(bar, "DelBhf", u"Löschen"_s, u"Bahnhof löschen"_s, 216);

    connect(NavFirst, &QToolButton::clicked, this, [this] { Navigate(NavFirst); });
    connect(NavPrior, &QToolButton::clicked, this, [this] { Navigate(NavPrior); });
    connect(NavNext, &QToolButton::clicked, this, [this] { Navigate(NavNext); });
    connect(NavLast, &QToolButton::clicked, this, [this] { Navigate(NavLast); });
    connect(NewBhf, &QToolButton::clicked, this, [this] { NewBhfClick(); });
    connect(EditBhf, &QToolButton::clicked, this, [this] { EditBhfClick(); });
    connect(DelBhf, &QToolButton::clicked, this, [this] { DelBhfClick(); });
}

// Any button other than the first three moves to the last row. A store error on moving is shown in
// a box and not passed on.
void TFBhfDB::Navigate(const QToolButton* button) {
    Cursor& tBhf = dm.tBhf;
    try {
        if (button == NavFirst)
            tBhf.First();
        else if (button == NavPrior)
            tBhf.Prior();
        else if (button == NavNext)
            tBhf.Next();
        else
            tBhf.Last();
    } catch (const StoreError& e) {
        ShowMessageBox(u"Fehler"_s, e.Text());
    }
}

void TFBhfDB::CreateGrid() {
    DataSource& ds = dm.dsBhf;
    // Clearing first leaves the grid with exactly these three columns, whatever dsBhf held before.
    ds.ClearColumns();
    ds.AddColumn(u"Bahnhof"_s, u"Bahnhof"_s);
    ds.AddColumn(u"NumGleise"_s, u"Gleise"_s);
    ds.AddColumn(u"Abk"_s, u"Abk"_s);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setGeometry(0, 68, ClientWidth, 172);
    DBGrid1->setModel(&ds);
    // The grid only shows and selects rows; stations are changed through the TFBhfEdit dialog.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->setDefaultSectionSize(18);
    // The row numbers take the width they need ("10" and on as well).
    DBGrid1->verticalHeader()->setMinimumWidth(12);
    DBGrid1->setColumnWidth(0, 120);
    DBGrid1->setColumnWidth(1, 55);
    DBGrid1->setColumnWidth(2, 55);
    DBGrid1->setAccessibleName(u"Bahnhöfe"_s);

    // A row the user picks in the grid becomes dsBhf's current row. Nothing happens while
    // SelectCurrentStation moves the selection or when the row is already current. A refused move
    // is reported with dsBhf's LastError.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (Selecting || !current.isValid() || current.row() == dm.dsBhf.CurrentRow())
                    return;
                if (!dm.dsBhf.SetCurrentRow(current.row()))
                    ShowMessageBox(u"Fehler"_s, dm.dsBhf.LastError());
            });
    // Moves made elsewhere, for example by the navigator, bring the grid selection along.
    connect(&ds, &DataSource::CurrentRowChanged, this, [this] { SelectCurrentStation(); });
}

// Selecting stays true while this selects, so the currentRowChanged handler does not call
// SetCurrentRow back. A row is reselected only when the grid's current row differs or nothing is
// selected; no current row (−1) clears the selection.
void TFBhfDB::SelectCurrentStation() {
    const int row = dm.dsBhf.CurrentRow();
    Selecting = true;
    if (row < 0)
        DBGrid1->clearSelection();
    else if (DBGrid1->currentIndex().row() != row || !DBGrid1->selectionModel()->hasSelection())
        DBGrid1->selectRow(row);
    Selecting = false;
}

void TFBhfDB::CreateTrackList() {
    GleisHeader = new QLabel(u"Gleisbezeichnungen"_s, this);
    GleisHeader->setObjectName(u"Label1"_s);
    GleisHeader->setGeometry(0, 242, ClientWidth, 20);
    GleisHeader->setAlignment(Qt::AlignCenter);
    GleisHeader->setStyleSheet(u"color: navy; font-weight: bold;"_s);

    DBCtrlGrid1 = new QScrollArea(this);
    DBCtrlGrid1->setObjectName(u"DBCtrlGrid1"_s);
    DBCtrlGrid1->setGeometry(0, 262, ClientWidth, VisibleTracks * TrackRowHeight + 4);
    DBCtrlGrid1->setWidgetResizable(true);
    DBCtrlGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The vertical scroll bar is always shown, so the track rows keep the same width whether or
    // not the list scrolls.
    DBCtrlGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TrackRows = new QWidget;
    TrackLayout = new QVBoxLayout(TrackRows);
    TrackLayout->setContentsMargins(0, 0, 0, 0);
    TrackLayout->setSpacing(0);
    // The stretch keeps the rows at the top. It is the layout's last item and the only one
    // ShowTracks keeps.
    TrackLayout->addStretch(1);
    DBCtrlGrid1->setWidget(TrackRows);

    // The list follows the station and the track rows; its own stores of a
    // designation leave the edit being typed in where it is.
    auto follow = [this] {
        if (!StoringBez)
            ShowTracks();
    };
    connect(&dm.tGleis, &Cursor::RowsChanged, this, follow);
    connect(&dm.tBhf, &Cursor::Moved, this, follow);
}

// Rebuilds the list from the current tGleis rows, one panel per track with its number and a
// designation edit.
void TFBhfDB::ShowTracks() {
    // A designation edit may be what asked for this; it goes after its signal.
    for (QLineEdit* edit : std::as_const(BezEdits)) {
        edit->parentWidget()->hide();
        edit->parentWidget()->deleteLater();
    }
    BezEdits.clear();
    // Panels are inserted before the stretch, so taking item 0 until one item is left removes only
    // the panels' layout items; the panels themselves were scheduled for deletion above.
    while (TrackLayout->count() > 1)
        delete TrackLayout->takeAt(0);
    Cursor& tGleis = dm.tGleis;
    const int gls = tGleis.FieldIndex(u"GlsNum"_s);
    const int bez = tGleis.FieldIndex(u"Bez"_s);
    // An inactive tGleis gives an empty list.
    const int n = tGleis.Active() ? tGleis.RecordCount() : 0;
    for (int i = 0; i < n; ++i) {
        auto* panel = new QFrame(TrackRows);
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFixedHeight(TrackRowHeight);
        auto* numCaption = new QLabel(u"Gleis-Nr.:"_s, panel);
        numCaption->setGeometry(8, 10, 60, 16);
        // ValueAt takes 1-based record numbers, so list row i shows record i + 1.
        auto* num = new QLabel(tGleis.ValueAt(i + 1, gls).toString(), panel);
        num->setObjectName(u"GlsNum"_s);
        num->setGeometry(70, 10, 30, 16);
        auto* bezCaption = new QLabel(u"Bezeichnung:"_s, panel);
        bezCaption->setGeometry(112, 10, 78, 16);
        auto* edit = new QLineEdit(tGleis.ValueAt(i + 1, bez).toString(), panel);
        edit->setObjectName(u"Bez"_s);
        edit->setMaxLength(2);
        edit->setGeometry(192, 7, 41, 21);
        edit->setAccessibleName(u"Bezeichnung Gleis %1"_s.arg(i + 1));
        // textEdited fires only for typing, not for the text set here, so building the list stores
        // nothing. The edit carries its 1-based track number to BezChange.
        connect(edit, &QLineEdit::textEdited, this,
                [this, i](const QString& text) { BezChange(i + 1, text); });
        TrackLayout->insertWidget(i, panel);
        BezEdits.push_back(edit);
    }
}

// Stores a typed designation into tGleis record `track` (1-based). StoringBez is set so the
// RowsChanged from this post does not rebuild the list and destroy the edit being typed in.
void TFBhfDB::BezChange(int track, const QString& text) {
    Cursor& tGleis = dm.tGleis;
    StoringBez = true;
    try {
        tGleis.SetRecNo(track);
        tGleis.Edit();
        tGleis.FieldByName(u"Bez"_s).SetString(text);
        tGleis.Post();
    } catch (const StoreError& e) {
        tGleis.Cancel();
        // The flag is cleared before the message and the rebuild, so the list follows tGleis again
        // and shows the stored designation instead of the refused text.
        StoringBez = false;
        ShowMessageBox(u"Fehler"_s, e.Text());
        ShowTracks();
        return;
    }
    StoringBez = false;
}

// Each pass builds a new dialog, starts an insert and fills the dialog from the pending row.
// Cancelling the dialog cancels the insert. On a duplicate name, PostNewStation has already
// cancelled the insert, so the next pass inserts again and puts the typed input back. Any other
// failure ends after its message.
void TFBhfDB::NewBhfClick() {
    Cursor& tBhf = dm.tBhf;
    StationInput typed;
    bool again = false;
    for (;;) {
        TFBhfEdit form(tBhf, this);
        tBhf.Insert();
        form.setWindowTitle(u"Bahnhof neu eingeben"_s);
        form.ReadRow();
        // After a refused name the dialog comes back with everything typed.
        if (again)
            form.SetInput(typed);
        if (ExecDialog(form) != QDialog::Accepted) {
            tBhf.Cancel();
            return;
        }
        const StationPostResult posted = PostNewStation(dm);
        if (posted)
            return;
        ShowMessageBox(u"Fehler"_s, posted.Error);
        if (!posted.DuplicateName)
            return;
        // The form of this pass still exists here, so its input can be taken over into the next
        // pass.
        typed = form.Input();
        again = true;
    }
}

// Works like NewBhfClick, but each pass starts an edit of the current row. A refused Edit ends at
// once. After a duplicate name the edit has been cancelled and the row holds its stored values, so
// SetInput puts the rejected input back over them.
void TFBhfDB::EditBhfClick() {
    Cursor& tBhf = dm.tBhf;
    if (!tBhf.Active() || tBhf.IsEmpty())
        return;
    StationInput typed;
    bool again = false;
    for (;;) {
        TFBhfEdit form(tBhf, this);
        try {
            tBhf.Edit();
        } catch (const StoreError& e) {
            ShowMessageBox(u"Fehler"_s, e.Text());
            return;
        }
        form.setWindowTitle(u"Bahnhof editieren"_s);
        form.ReadRow();
        if (again)
            form.SetInput(typed);
        if (ExecDialog(form) != QDialog::Accepted) {
            tBhf.Cancel();
            return;
        }
        const StationPostResult posted = PostEditedStation(dm);
        if (posted)
            return;
        ShowMessageBox(u"Fehler"_s, posted.Error);
        if (!posted.DuplicateName)
            return;
        typed = form.Input();
        again = true;
    }
}

// Deletion needs the user's yes. DeleteStation removes the station and its track rows in one
// transaction, and its error text, if any, is shown.
void TFBhfDB::DelBhfClick() {
    Cursor& tBhf = dm.tBhf;
    if (!tBhf.Active() || tBhf.IsEmpty())
        return;
    const QString name = tBhf.FieldByName(u"Bahnhof"_s).AsString();
    if (!AskYesNo(u"Soll der Bahnhof '%1' wirklich gelöscht werden ?"_s.arg(name)))
        return;
    const QString error = DeleteStation(dm);
    if (!error.isEmpty())
        ShowMessageBox(u"Fehler"_s, error);
}

// Status tips from the hinted buttons reach the dialog as StatusTip events. A QDialog does not
// show them itself, so they go to StatusBar1 here and are consumed.
bool TFBhfDB::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        StatusBar1->showMessage(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QDialog::event(event);
}
