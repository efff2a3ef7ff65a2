/*
 * Builds the repeat dialog for one train: three spin boxes for cycle minutes, copy count and
 * number step, set to RepeatInput's defaults inside the shared frame. Input() reads them through
 * Typed, which turns unparsable or unacceptable text into a value below the range. OKBtnClick
 * passes that input to RepeatRefusal and accepts only on an empty refusal. An event filter on each
 * box sends Return and Enter straight to OKBtnClick, so the text as typed is checked before the
 * spin box corrects it.
 */
#include "editing/TFZugTakt.h"

#include "model/PlanRec.h"
#include "platform/Messages.h"
#include "store/TFormInfo.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QSpinBox>

using namespace Qt::StringLiterals;

namespace {
constexpr int DesignWidth = 290;

QSpinBox* NumberField(QWidget* parent, const QString& name, int low, int high, int value,
                      const QString& hint) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(low, high);
    box->setValue(value);
    // Out-of-range text is moved to the nearest bound once the box fixes up its input, for example
    // when it loses focus.
    box->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    box->setToolTip(hint);
    box->setStatusTip(hint);
    return box;
}

// The field's number, or one below its range when it holds none in it.
int Typed(const QSpinBox* box) {
    bool ok = false;
    const int value = box->cleanText().toInt(&ok);
    // Example: text that fails to parse in the Takt box gives MinTakt - 1, which the range check
    // in RepeatRefusal then refuses with the range message.
    return ok && box->hasAcceptableInput() ? value : box->minimum() - 1;
}
} // namespace

TFZugTakt::TFZugTakt(const PlanRec& plan, int train, QWidget* parent)
    : TTrainDialog(parent), Plan(plan), Train(train) {
    setObjectName(u"FZugTakt"_s);
    setWindowTitle(u"Zug wiederholen"_s);

    FieldPanel = new QWidget(this);
    FieldPanel->setObjectName(u"FieldPanel"_s);
    auto* form = new QFormLayout(FieldPanel);
    form->setContentsMargins(10, 6, 10, 8);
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

    FrameBody(plan.Trains[train].Name, u"Wiederholungen hinzufügen"_s, FieldPanel,
              {TaktEdit, AnzahlEdit, SchrittEdit});
    // A click leaves the cursor in the field, so a number out of range is
    // refused as typed instead of being corrected silently on leaving it.
    for (QPushButton* b : {OKBtn, CancelBtn})
        b->setFocusPolicy(Qt::TabFocus);
    for (QSpinBox* box : {TaktEdit, AnzahlEdit, SchrittEdit})
        box->installEventFilter(this);
    // The height follows the form's natural size, and the dialog cannot be resized.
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
            // Returning true keeps the key from the spin box, so the refusal is judged on the text
            // as typed.
            OKBtnClick();
            return true;
        }
    }
    return TTrainDialog::eventFilter(watched, event);
}

void TFZugTakt::OKBtnClick() {
    const QString refusal = RepeatRefusal(Plan, Train, Input());
    if (refusal.isEmpty()) {
        accept();
        return;
    }
    ShowMessageBox(u"Fehler"_s, refusal);
    // Focus goes to the first field whose text is not acceptable. When the refusal has another
    // cause, such as too few free slots, focus stays where it was.
    for (QSpinBox* box : {TaktEdit, AnzahlEdit, SchrittEdit})
        if (!box->hasAcceptableInput()) {
            box->setFocus();
            box->selectAll();
            break;
        }
}
