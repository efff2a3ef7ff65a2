/*
 * Draws a station's arrivals or departures as a poster. The constructor builds the choice panel, a
 * title strip, a scroll area holding a TStationPaintBox and a status bar, then FormCreate refills
 * Dm.tTabPlan and applies the first choice. ApplyStationChoice narrows the cursor, fixes the paint
 * box height from the rows and asks for a repaint. The paint box hands each paint to pbPlanPaint,
 * which reads the rows again and draws only the exposed part.
 */
#include "views/TFTabAnAb.h"

#include "platform/Canvas.h"
#include "store/Tdm.h"
#include "views/StationTimetableLayout.h"
#include "views/TimetableRows.h"
#include "views/ViewWindowParts.h"
#include "exchange/CsvSave.h"
#include "store/TFormInfo.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// lWahlBhf spans x 0 to 550 and is right-aligned, so the station name always ends at x = 550.
constexpr int TitleRightEdge = 550;

QFont TitleFont() {
    QFont f(u"MS Sans Serif"_s);
    f.setPixelSize(13);
    f.setBold(true);
    return f;
}

} // namespace

TStationPaintBox::TStationPaintBox(TFTabAnAb& form, QWidget* parent) : QWidget(parent), Form(form) {
    setObjectName(u"pbPlan"_s);
    // pbPlanPaint fills every exposed pixel with its white image, so Qt need not clear the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TStationPaintBox::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Passes only the exposed rectangle, so a scroll step redraws just the newly visible strip.
    Form.pbPlanPaint(painter, event->rect());
}

TFTabAnAb::TFTabAnAb(Tdm& tables, const PlanRec& plan, QWidget* parent)
    : QDialog(parent), Dm(tables), Plan(plan) {
    setObjectName(u"FTabAnAb"_s);
    setWindowTitle(u"Fahrplan"_s);
    setProperty("helpContext", 23);
    setFixedSize(612, 443);
    TFormInfo::Attach(*this, u"FTabAnAb"_s);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(u"Panel1"_s);
    Panel1->setFixedHeight(41);
    Label1 = MakeLabel(Panel1, u"Bahnhof:"_s, 16, 14);
    cbsort = MakeChoice(Panel1, "cbsort", u"Bahnhof"_s, 64, 10, 145);
    Label2 = MakeLabel(Panel1, u"Typ:"_s, 224, 14);
    cbTyp = MakeChoice(Panel1, "cbTyp", u"Typ"_s, 256, 10, 105, StationTypeItems);
    PrnPlanTabBtn = MakePrintButton(Panel1, 472, 8, 41, 25);
    CsvBtn = MakeCsvButton(Panel1, 424, 8, 41, 25);
    OKBtn = MakeOkButton(Panel1, 528, 8);

    Panel2 = new QFrame(this);
    Panel2->setObjectName(u"Panel2"_s);
    Panel2->setFixedHeight(26);
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel2->setAutoFillBackground(true);
    QPalette tip = Panel2->palette();
    // The strip takes the palette's tooltip background colour.
    tip.setColor(QPalette::Window, tip.color(QPalette::ToolTipBase));
    Panel2->setPalette(tip);
    lAnAb = new QLabel(Panel2);
    lAnAb->setObjectName(u"lAnAb"_s);
    lAnAb->setFont(TitleFont());
    lAnAb->setStyleSheet(u"color: #FF0000;"_s);
    lAnAb->move(20, 5);
    lWahlBhf = new QLabel(Panel2);
    lWahlBhf->setObjectName(u"lWahlBhf"_s);
    lWahlBhf->setFont(TitleFont());
    lWahlBhf->setStyleSheet(u"color: #0000FF;"_s);
    lWahlBhf->setAlignment(Qt::AlignRight | Qt::AlignTop);
    lWahlBhf->setGeometry(0, 5, TitleRightEdge, 16);

    sbPlan = new QScrollArea(this);
    sbPlan->setObjectName(u"sbPlan"_s);
    sbPlan->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    sbPlan->setBackgroundRole(QPalette::Base);
    QPalette white = sbPlan->palette();
    white.setColor(QPalette::Base, Qt::white);
    sbPlan->setPalette(white);
    // With no horizontal bar and a resizable widget, the paint box always takes the viewport's
    // width; only its fixed height scrolls.
    sbPlan->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sbPlan->setWidgetResizable(true);
    sbPlan->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The poster scrolls by its bar only, not by the wheel.
    sbPlan->viewport()->installEventFilter(this);
    pbPlan = new TStationPaintBox(*this, sbPlan);
    sbPlan->setWidget(pbPlan);

    sb1 = MakeStatusBar(this);
    // The paint box is not among the widgets whose hints go to the status bar.
    new HintToStatus(sb1, {Panel1, PrnPlanTabBtn, CsvBtn, OKBtn});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(Panel2);
    layout->addWidget(sbPlan, 1);
    layout->addWidget(sb1);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(PrnPlanTabBtn, &QToolButton::clicked, this, [this] { PrnPlanTabBtnClick(); });
    connect(CsvBtn, &QToolButton::clicked, this, [this] { CsvBtnClick(); });
    FormCreate();
    connect(cbsort, qOverload<int>(&QComboBox::activated), this, [this] { cbsortChange(); });
    connect(cbTyp, qOverload<int>(&QComboBox::activated), this, [this] { cbTypChange(); });
}

void TFTabAnAb::FormCreate() {
    RefillStationTimetable(Dm, Plan);
    cbsort->clear();
    cbsort->addItems(FillStationChoice(Plan));
    cbsort->setCurrentIndex(0);
    cbTyp->setCurrentIndex(0);
    ApplyStationChoice();
}

void TFTabAnAb::ApplyStationChoice() {
    // Only the second cbTyp entry means departures (type 1); any other index, -1 included, gives
    // arrivals (type 0). The same number indexes StationTypeItems and keys the range.
    const int type = cbTyp->currentIndex() == 1 ? 1 : 0;
    lAnAb->setText(StationTypeItems[type]);
    // Resizes the red label to fit its new text.
    lAnAb->adjustSize();
    lWahlBhf->setText(cbsort->currentText());
    // The range key is the type first, then the station name.
    SelectStationRange(Dm.tTabPlan, cbsort->currentText(), type);
    // The height of the paint box depends on the rows only, not on the fonts.
    const std::vector<StationEntry> rows = ReadStationEntries(Dm.tTabPlan);
    // Here the params are default-constructed, while painting uses ScreenLayoutParams from a
    // canvas.
    const StationLayoutParams params;
    const int count = int(rows.size());
    const int left = LeftColumnCount(rows.data(), count, params, 0);
    pbPlan->setFixedHeight(StationTimetableHeight(rows.data(), count, left, params));
    // Each new choice starts the poster at its top.
    sbPlan->verticalScrollBar()->setValue(0);
    pbPlan->update();
}

void TFTabAnAb::pbPlanPaint(QPainter& painter, const QRect& exposed) {
    // The image covers only the exposed rectangle. Its corner is given to the canvas as origin,
    // and the image is drawn back at that same corner.
    QImage image(exposed.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        Canvas c(image);
        c.SetOrigin(exposed.x(), exposed.y());
        c.SetFont(u"MS Sans Serif"_s, 8, 0);
        // The rows are read afresh on every paint from the range that ApplyStationChoice last set.
        const std::vector<StationEntry> rows = ReadStationEntries(Dm.tTabPlan);
        const StationLayoutParams params = ScreenLayoutParams(c);
        const int count = int(rows.size());
        const int left = LeftColumnCount(rows.data(), count, params, 0);
        // The layout gets the whole paint box as its bounds; only what falls inside the image is
        // kept.
        DrawStationTimetable(c, rows.data(), count, left, params,
                             TRect{0, 0, pbPlan->width(), pbPlan->height()});
    }
    painter.drawImage(exposed.topLeft(), image);
}

bool TFTabAnAb::eventFilter(QObject* watched, QEvent* event) {
    // Wheel events on the viewport are consumed, so only the scroll bar moves the poster. All
    // other events go on to QDialog.
    if (watched == sbPlan->viewport() && event->type() == QEvent::Wheel)
        return true;
    return QDialog::eventFilter(watched, event);
}
