/*
 * A dialog that turns one route of a GTFS feed on one day into a plan, previewing the result
 * before anything is stored. Choosing a feed runs LoadFeed, which opens it and fills cbRoute from
 * Routes. A route or date change runs LoadDay, which reads that route's trips into Day. Recompute
 * builds a trial plan from Day and the current choice, fills the station list and shows counts or
 * a refusal in lInfo. OK builds the plan again with its name and stores it. Feed, Routes and Day
 * are shared state: Day is only read from Feed and is reset whenever the feed or route changes.
 */
#include "exchange/TFGtfsImport.h"

#include "exchange/GtfsStore.h"
#include "exchange/GtfsTable.h"
#include "model/PlanRec.h"
#include "platform/DialogRunner.h"
#include "platform/Messages.h"
#include "store/TFormInfo.h"
#include "tablestore/FieldValue.h"
#include "tablestore/StoreError.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Also the maximum length of EditName, and the budget ProposeName fits the route and date into.
constexpr int PlanNameSize = 30;

// The same hint goes into both the tool tip and the status tip; the status tip reaches sb1 through
// event().
template <typename W> W* Hinted(W* widget, const char* name, const QString& hint) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setStatusTip(hint);
    widget->setToolTip(hint);
    return widget;
}

// Reading a large feed takes a moment; the pointer says so.
class WaitCursor {
public:
    // The override cursor is restored in the destructor, so it also comes back when reading throws
    // FeedError.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The buddy lets the label's & mnemonic focus the widget; the accessible name drops the & and the
// colon, so "Feed:" becomes "Feed".
QLabel* Caption(QWidget* parent, const QString& text, QWidget* buddy) {
    auto* l = new QLabel(text, parent);
    l->setBuddy(buddy);
    buddy->setAccessibleName(QString(text).remove(u'&').remove(u':'));
    return l;
}

} // namespace

TFGtfsImport::TFGtfsImport(Tdm& tables, QWidget* parent) : QDialog(parent), Dm(tables) {
    setObjectName(u"FGtfsImport"_s);
    setWindowTitle(u"GTFS-Fahrplan importieren"_s);
    resize(520, 540);

    EditFeed = Hinted(new QLineEdit(this), "EditFeed", u"GTFS-Feed (ZIP-Datei) wählen"_s);
    FeedBtn = Hinted(new QPushButton(u"Durchsuchen..."_s, this), "FeedBtn",
                     u"GTFS-Feed (ZIP-Datei) wählen"_s);
    cbRoute = Hinted(new QComboBox(this), "cbRoute", u"Linie des Feeds (routes.txt)"_s);
    EditDate = Hinted(new QDateEdit(QDate::currentDate(), this), "EditDate",
                      u"Verkehrstag, dessen Fahrten übernommen werden"_s);
    EditDate->setDisplayFormat(u"dd.MM.yyyy"_s);
    EditDate->setCalendarPopup(true);
    cbDirection =
        Hinted(new QComboBox(this), "cbDirection", u"Richtung der Fahrten (direction_id)"_s);
    // CurrentChoice subtracts one from the index, so "Beide" gives Direction -1, and "0" and "1"
    // give 0 and 1.
    cbDirection->addItems({u"Beide"_s, u"0"_s, u"1"_s});
    FromBox = Hinted(new QSpinBox(this), "FromBox", u"Erste Abfahrt ab dieser Stunde"_s);
    FromBox->setRange(0, 23);
    ToBox = Hinted(new QSpinBox(this), "ToBox", u"Erste Abfahrt vor dieser Stunde"_s);
    // From and To are ranged independently; Recompute refuses any pair where From is not below To.
    ToBox->setRange(1, 24);
    ToBox->setValue(24);
    lbStations = Hinted(new QListWidget(this), "lbStations",
                        u"Bahnhöfe des Fahrplans; abgewählte bleiben draußen"_s);
    EditName =
        Hinted(new QLineEdit(this), "EditName", u"Name des Fahrplans eingeben (max 30 Zeichen)"_s);
    EditName->setMaxLength(PlanNameSize);
    lInfo = new QLabel(this);
    lInfo->setObjectName(u"lInfo"_s);
    lInfo->setWordWrap(true);
    lInfo->setMinimumHeight(48);
    lInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    OKBtn = Hinted(new QPushButton(u"OK"_s, this), "OKBtn", u"Fahrplan importieren"_s);
    OKBtn->setDefault(true);
    // Stays disabled until ShowInfo finds a loaded Day and no refusal.
    OKBtn->setEnabled(false);
    BtnCancel = Hinted(new QPushButton(u"Abbruch"_s, this), "BtnCancel", u"Funktion abbrechen"_s);
    sb1 = new QStatusBar(this);
    sb1->setObjectName(u"sb1"_s);
    sb1->setSizeGripEnabled(false);

    auto* grid = new QGridLayout;
    int row = 0;
    auto* feedRow = new QHBoxLayout;
    feedRow->addWidget(EditFeed, 1);
    feedRow->addWidget(FeedBtn);
    grid->addWidget(Caption(this, u"Feed:"_s, EditFeed), row, 0);
    grid->addLayout(feedRow, row++, 1);
    grid->addWidget(Caption(this, u"Linie:"_s, cbRoute), row, 0);
    grid->addWidget(cbRoute, row++, 1);
    auto* dayRow = new QHBoxLayout;
    dayRow->addWidget(EditDate);
    dayRow->addSpacing(16);
    dayRow->addWidget(Caption(this, u"Richtung:"_s, cbDirection));
    dayRow->addWidget(cbDirection);
    dayRow->addStretch(1);
    grid->addWidget(Caption(this, u"Datum:"_s, EditDate), row, 0);
    grid->addLayout(dayRow, row++, 1);
    auto* hourRow = new QHBoxLayout;
    hourRow->addWidget(Caption(this, u"von:"_s, FromBox));
    hourRow->addWidget(FromBox);
    hourRow->addWidget(Caption(this, u"bis:"_s, ToBox));
    hourRow->addWidget(ToBox);
    hourRow->addWidget(new QLabel(u"Uhr (erste Abfahrt)"_s, this));
    hourRow->addStretch(1);
    auto* hours = new QLabel(u"Stunden:"_s, this);
    grid->addWidget(hours, row, 0);
    grid->addLayout(hourRow, row++, 1);
    grid->addWidget(Caption(this, u"Bahnhöfe:"_s, lbStations), row, 0, Qt::AlignTop);
    grid->addWidget(lbStations, row++, 1);
    // row - 1 is the station list's row, so only that row grows with the dialog.
    grid->setRowStretch(row - 1, 1);
    grid->addWidget(Caption(this, u"Name:"_s, EditName), row, 0);
    grid->addWidget(EditName, row++, 1);
    grid->addWidget(lInfo, row++, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 10, 10, 6);
    body->addLayout(grid, 1);
    body->addLayout(buttons);
    layout->addLayout(body, 1);
    layout->addWidget(sb1);

    // Typing a date changes it several times; the feed is read once the
    // typing rests.
    auto* dateRest = new QTimer(this);
    dateRest->setObjectName(u"DateRest"_s);
    dateRest->setSingleShot(true);
    dateRest->setInterval(400);
    connect(dateRest, &QTimer::timeout, this, [this] { DateRested(); });
    // Each change restarts the single-shot timer, so only a change followed by 400 ms of rest
    // reaches DateRested.
    connect(EditDate, &QDateEdit::dateChanged, dateRest, qOverload<>(&QTimer::start));
    connect(EditFeed, &QLineEdit::editingFinished, this, [this] {
        // editingFinished also fires when focus leaves; comparing with FeedName keeps the same
        // feed from being read again.
        if (EditFeed->text().trimmed() != FeedName)
            LoadFeed();
    });
    connect(FeedBtn, &QPushButton::clicked, this, [this] { FeedBtnClick(); });
    // LoadFeed blocks this signal while it refills cbRoute, so LoadDay runs once, at the end of
    // LoadFeed.
    connect(cbRoute, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { LoadDay(); });
    // Direction and hour changes list the stations anew, while a checkbox change (propose false)
    // keeps the user's checks.
    connect(cbDirection, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { Recompute(true); });
    connect(FromBox, qOverload<int>(&QSpinBox::valueChanged), this, [this] { Recompute(true); });
    connect(ToBox, qOverload<int>(&QSpinBox::valueChanged), this, [this] { Recompute(true); });
    connect(lbStations, &QListWidget::itemChanged, this, [this] { Recompute(false); });
    // textEdited fires only for user edits and not for setText, so ProposeName's own text never
    // sets NameTyped.
    connect(EditName, &QLineEdit::textEdited, this, [this] { NameTyped = true; });
    connect(OKBtn, &QPushButton::clicked, this, &TFGtfsImport::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    TFormInfo::Attach(*this, u"FGtfsImport"_s);
    // With no feed yet, this shows the prompt to choose a feed and keeps OK disabled.
    Recompute(true);
}

TFGtfsImport::~TFGtfsImport() = default;

// Status tips of hovered child widgets arrive here; they are shown in sb1 and consumed.
bool TFGtfsImport::event(QEvent* e) {
    if (e->type() == QEvent::StatusTip) {
        sb1->showMessage(static_cast<QStatusTipEvent*>(e)->tip());
        return true;
    }
    return QDialog::event(e);
}

void TFGtfsImport::FeedBtnClick() {
    QFileDialog dialog(this, u"GTFS-Feed öffnen"_s);
    dialog.setObjectName(u"odFeed"_s);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({u"GTFS-Feeds (*.zip)"_s, u"Alle Dateien (*)"_s});
    if (!FeedName.isEmpty())
        dialog.selectFile(FeedName);
    if (ExecDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    EditFeed->setText(dialog.selectedFiles().constFirst());
    LoadFeed();
}

// Everything derived from the old feed is dropped first, so a failed or empty name leaves no stale
// routes or day. With an empty name Feed stays null, and LoadDay then ends in Recompute's prompt.
void TFGtfsImport::LoadFeed() {
    FeedName = EditFeed->text().trimmed();
    Feed.reset();
    Routes.clear();
    Day.reset();
    {
        // Without the blocker, clear() would emit currentIndexChanged and run LoadDay while the
        // state is only half reset.
        const QSignalBlocker quiet(cbRoute);
        cbRoute->clear();
    }
    if (!FeedName.isEmpty()) {
        try {
            const WaitCursor wait;
            Feed = std::make_unique<GtfsFeed>(FeedName);
            Routes = Feed->ReadRoutes();
        } catch (const FeedError& e) {
            Feed.reset();
            Routes.clear();
            lbStations->clear();
            // Returns before LoadDay, so Day stays reset; ShowInfo refuses and OK stays disabled.
            ShowInfo(e.Text, true);
            return;
        }
    }
    // After sorting, index i of cbRoute is Routes[i], which LoadDay relies on. The stable sort
    // keeps feed order among titles that are equal when case is ignored.
    std::stable_sort(Routes.begin(), Routes.end(), [](const GtfsRoute& a, const GtfsRoute& b) {
        return a.Title().compare(b.Title(), Qt::CaseInsensitive) < 0;
    });
    {
        const QSignalBlocker quiet(cbRoute);
        for (const GtfsRoute& r : Routes)
            cbRoute->addItem(r.Title());
    }
    LoadDay();
}

void TFGtfsImport::DateRested() {
    // A date typed back to the one shown keeps the stations left out.
    if (!Day || Day->Date != EditDate->date())
        LoadDay();
}

// On a read error Recompute is skipped, leaving the error in lInfo and OK disabled.
void TFGtfsImport::LoadDay() {
    Day.reset();
    const int route = cbRoute->currentIndex();
    if (Feed && route >= 0 && route < int(Routes.size())) {
        try {
            const WaitCursor wait;
            Day = Feed->ReadRouteDay(Routes[size_t(route)], EditDate->date());
        } catch (const FeedError& e) {
            lbStations->clear();
            ShowInfo(e.Text, true);
            return;
        }
        // A name is proposed only after a successful read.
        ProposeName();
    }
    Recompute(true);
}

// The date suffix is a space plus dd.MM.yyyy, which is 11 characters, so CutText gets 30 - 11 = 19
// for the line name. The proposal is skipped once the user has typed a name.
void TFGtfsImport::ProposeName() {
    if (NameTyped || !Day)
        return;
    const GtfsRoute& r = Day->Route;
    // Fallback order: short name, then long name, then the route id.
    const QString line = !r.ShortName.isEmpty()  ? r.ShortName
                         : !r.LongName.isEmpty() ? r.LongName
                                                 : Utf8(r.Id);
    const QString date = u" "_s + Day->Date.toString(u"dd.MM.yyyy"_s);
    EditName->setText(CutText(line, PlanNameSize - int(date.size())) + date);
}

// Stations are the UserRole ids of the checked items, which Recompute stored when it filled the
// list.
GtfsChoice TFGtfsImport::CurrentChoice() const {
    GtfsChoice choice;
    choice.Direction = cbDirection->currentIndex() - 1;
    choice.FromHour = FromBox->value();
    choice.ToHour = ToBox->value();
    for (int i = 0; i < lbStations->count(); ++i) {
        const QListWidgetItem* item = lbStations->item(i);
        if (item->checkState() == Qt::Checked)
            choice.Stations.push_back(item->data(Qt::UserRole).toString().toStdString());
    }
    return choice;
}

// Refusals show in red; OK needs both no refusal and a loaded Day.
void TFGtfsImport::ShowInfo(const QString& text, bool refused) {
    lInfo->setText(text);
    lInfo->setStyleSheet(refused ? u"color: #C00000;"_s : QString());
    OKBtn->setEnabled(!refused && Day.has_value());
}

// With no Day but a feed that has routes, nothing is shown and the current message stays.
void TFGtfsImport::Recompute(bool propose) {
    if (!Day) {
        if (!Feed) {
            lbStations->clear();
            ShowInfo(u"Bitte einen GTFS-Feed (ZIP-Datei) wählen."_s, true);
        } else if (Routes.empty()) {
            lbStations->clear();
            ShowInfo(u"Der Feed enthält keine Linie."_s, true);
        }
        return;
    }
    // Example: from 8 to 8 is refused before any plan is built.
    if (FromBox->value() >= ToBox->value()) {
        ShowInfo(u"Die Stunde „von“ muss vor der Stunde „bis“ liegen."_s, true);
        return;
    }
    GtfsChoice choice = CurrentChoice();
    // An empty station list is passed, and the stations the build returns then fill lbStations,
    // all checked.
    if (propose)
        choice.Stations.clear();
    const GtfsImport import = BuildGtfsPlan(*Day, choice, QString());
    if (propose) {
        // Blocks itemChanged from setCheckState, which would otherwise re-enter Recompute(false)
        // once per item.
        const QSignalBlocker quiet(lbStations);
        lbStations->clear();
        for (const std::string& id : import.Stations) {
            auto* item = new QListWidgetItem(Day->NameOf(id), lbStations);
            item->setData(Qt::UserRole, Utf8(id));
            item->setToolTip(Utf8(id));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            item->setCheckState(Qt::Checked);
        }
    }
    if (import.Refusal != GtfsRefusal::None) {
        ShowInfo(RefusalText(import, *Day, false), true);
        return;
    }
    // The message counts trains and stations, and adds the dropped trips with their reasons when
    // there are any.
    QString text =
        u"%1 an %2."_s.arg(Counted(import.Trains, u"Zug"_s, u"Züge"_s),
                           Counted(int(import.Stations.size()), u"Bahnhof"_s, u"Bahnhöfen"_s));
    if (import.Dropped.Total() > 0)
        text += u" Nicht übernommen: %1 (%2)."_s.arg(
            Counted(import.Dropped.Total(), u"Fahrt"_s, u"Fahrten"_s), import.Dropped.Reasons());
    ShowInfo(text, false);
}

void TFGtfsImport::accept() {
    // The timer is found by its object name. OK pressed within 400 ms of typing a date first loads
    // that date, which also refreshes OKBtn.
    if (auto* dateRest = findChild<QTimer*>(u"DateRest"_s); dateRest && dateRest->isActive()) {
        // OK right after typing a date imports that date's trips.
        dateRest->stop();
        DateRested();
    }
    if (!Day || !OKBtn->isEnabled())
        return;
    try {
        const QString name = EditName->text().trimmed();
        // The name is checked against the tables before anything is built.
        const QString nameError = PlanNameError(Dm, name);
        if (!nameError.isEmpty()) {
            ShowMessageBox(u"Fehler"_s, nameError);
            EditName->setFocus();
            return;
        }
        // Built again with the real name, because Recompute's preview used an empty one.
        const GtfsImport import = BuildGtfsPlan(*Day, CurrentChoice(), name);
        if (import.Refusal != GtfsRefusal::None) {
            ShowMessageBox(u"Fehler"_s, RefusalText(import, *Day, false));
            return;
        }
        GtfsStored stored;
        {
            // The wait cursor is scoped to the store alone, so it is gone before any message box
            // appears.
            const WaitCursor wait;
            stored = StoreGtfsPlan(Dm, *import.Plan);
        }
        if (!stored) {
            ShowMessageBox(u"Fehler"_s, stored.Error);
            return;
        }
        // Summary() hands this text out after the dialog closes.
        SummaryText = GtfsSummary(import, stored.NewStations);
    } catch (const StoreError& e) {
        ShowMessageBox(u"Fehler"_s, e.Text());
        return;
    }
    // Reached only after the plan was stored.
    QDialog::accept();
}
