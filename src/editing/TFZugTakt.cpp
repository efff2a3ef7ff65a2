#include "editing/TFZugTakt.h"

#include "model/PlanRec.h"
#include "platform/HintToStatus.h"
#include "platform/Messages.h"
#include "store/TFormInfo.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
constexpr int DesignWidth = 290;

QSpinBox* NumberField(QWidget* parent, const QString& name, int low, int high, int value,
                      const QString& hint) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(low, high);
    box->setValue(value);
    box->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    box->setToolTip(hint);
    box->setStatusTip(hint);
    return box;
}

// The field's number, or one below its range when it holds none in it.
int Typed(const QSpinBox* box) {
    bool ok = false;
    const int value = box->cleanText().toInt(&ok);
    return ok && box->hasAcceptableInput() ? value : box->minimum() - 1;
}
} // namespace

TFZugTakt::TFZugTakt(const PlanRec& plan, int train, QWidget* parent)
    : QDialog(parent), Plan(plan), Train(train) {
    setObjectName(u"FZugTakt"_s);
    setWindowTitle(u"Zug wiederholen"_s);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    ButtonPanel = new QWidget(this);
    ButtonPanel->setObjectName(u"ButtonPanel"_s);
    auto* buttons = new QHBoxLayout(ButtonPanel);
    buttons->setContentsMargins(4, 4, 4, 4);
    OKBtn = new QPushButton(u"OK"_s, ButtonPanel);
    OKBtn->setObjectName(u"OKBtn"_s);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(u"Abbrechen"_s, ButtonPanel);
    CancelBtn->setObjectName(u"CancelBtn"_s);
    // A click leaves the cursor in the field, so a number out of range is
    // refused as typed instead of being corrected silently on leaving it.
    for (QPushButton* b : {OKBtn, CancelBtn}) {
        b->setFixedSize(75, 25);
        b->setFocusPolicy(Qt::TabFocus);
    }
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);

    FieldPanel = new QWidget(this);
    FieldPanel->setObjectName(u"FieldPanel"_s);
    auto* form = new QFormLayout(FieldPanel);
    form->setContentsMargins(10, 6, 10, 8);
    ZugLabel = new QLabel(u"Zug: %1"_s.arg(plan.Trains[train].Name), FieldPanel);
    ZugLabel->setObjectName(u"ZugLabel"_s);
    form->addRow(ZugLabel);
    const RepeatInput defaults;
    TaktEdit = NumberField(FieldPanel, u"TaktEdit"_s, MinTakt, MaxTakt, defaults.Takt,
                           u"Minuten zwischen zwei Zügen"_s);
    AnzahlEdit = NumberField(FieldPanel, u"AnzahlEdit"_s, MinAnzahl, MaxAnzahl, defaults.Anzahl,
                             u"So viele Züge kommen hinzu"_s);
    SchrittEdit =
        NumberField(FieldPanel, u"SchrittEdit"_s, MinNummernschritt, MaxNummernschritt,
                    defaults.Nummernschritt, u"Um so viel wächst die Zugnummer je Wiederholung"_s);
    form->addRow(u"&Takt (Minuten):"_s, TaktEdit);
    form->addRow(u"&Anzahl:"_s, AnzahlEdit);
    form->addRow(u"&Nummernschritt:"_s, SchrittEdit);

    sb1 = new QStatusBar(this);
    sb1->setObjectName(u"sb1"_s);
    sb1->setSizeGripEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ButtonPanel);
    layout->addWidget(FieldPanel);
    layout->addWidget(sb1);

    OKBtn->setStatusTip(u"Wiederholungen hinzufügen"_s);
    CancelBtn->setStatusTip(u"Funktion abbrechen"_s);
    for (QPushButton* b : {OKBtn, CancelBtn})
        b->setToolTip(b->statusTip());
    new HintToStatus(
        sb1, {ButtonPanel, FieldPanel, OKBtn, CancelBtn, TaktEdit, AnzahlEdit, SchrittEdit});
    for (QSpinBox* box : {TaktEdit, AnzahlEdit, SchrittEdit})
        box->installEventFilter(this);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(DesignWidth, sizeHint().height());
    // Where the dialog was last closed, kept in FormSave.ini.
    TFormInfo::Attach(*this, u"FZugTakt"_s);
    TaktEdit->selectAll();
    TaktEdit->setFocus();
}

RepeatInput TFZugTakt::Input() const {
    return RepeatInput{Typed(TaktEdit), Typed(AnzahlEdit), Typed(SchrittEdit)};
}

bool TFZugTakt::eventFilter(QObject* watched, QEvent* event) {
    // Return in a field is OK, before the field corrects what was typed.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OKBtnClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFZugTakt::OKBtnClick() {
    const QString refusal = RepeatRefusal(Plan, Train, Input());
    if (refusal.isEmpty()) {
        accept();
        return;
    }
    ShowMessageBox(u"Fehler"_s, refusal);
    for (QSpinBox* box : {TaktEdit, AnzahlEdit, SchrittEdit})
        if (!box->hasAcceptableInput()) {
            box->setFocus();
            box->selectAll();
            break;
        }
}
