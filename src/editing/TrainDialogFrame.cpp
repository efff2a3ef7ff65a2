/*
 * Implements the frame shared by the train dialogs. A subclass constructor builds its body first
 * and then calls FrameBody once, which creates ButtonPanel, the buttons and sb1. Only after that
 * may the subclass use those members, as both dialogs do for sizing and focus. OK is routed to the
 * subclass's OKBtnClick, while Abbrechen rejects without any check.
 */
#include "editing/TrainDialogFrame.h"

#include "platform/HintToStatus.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TTrainDialog::TTrainDialog(QWidget* parent) : QDialog(parent) {
    // Removes the title bar's context help button.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

void TTrainDialog::FrameBody(const QString& trainName, const QString& okHint, QWidget* body,
                             const QList<QWidget*>& hinted) {
    ButtonPanel = new QWidget(this);
    ButtonPanel->setObjectName(u"ButtonPanel"_s);
    auto* buttons = new QHBoxLayout(ButtonPanel);
    buttons->setContentsMargins(10, 4, 4, 4);
    ZugLabel = new QLabel(u"Zug: %1"_s.arg(trainName), ButtonPanel);
    ZugLabel->setObjectName(u"ZugLabel"_s);
    buttons->addWidget(ZugLabel);
    buttons->addStretch(1);
    OKBtn = new QPushButton(u"OK"_s, ButtonPanel);
    OKBtn->setObjectName(u"OKBtn"_s);
    // As the default button, OK is triggered by Return in the dialog unless a control takes the
    // key first.
    OKBtn->setDefault(true);
    OKBtn->setStatusTip(okHint);
    CancelBtn = new QPushButton(u"Abbrechen"_s, ButtonPanel);
    CancelBtn->setObjectName(u"CancelBtn"_s);
    CancelBtn->setStatusTip(u"Funktion abbrechen"_s);
    for (QPushButton* b : {OKBtn, CancelBtn}) {
        b->setToolTip(b->statusTip());
        b->setFixedSize(75, 25);
        buttons->addWidget(b);
    }
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    sb1 = new QStatusBar(this);
    sb1->setObjectName(u"sb1"_s);
    sb1->setSizeGripEnabled(false);
    new HintToStatus(sb1, QList<QWidget*>{ButtonPanel, OKBtn, CancelBtn, body} + hinted);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ButtonPanel);
    // Only the body takes extra height; the panel and the status bar keep their natural size.
    layout->addWidget(body, 1);
    layout->addWidget(sb1);
}
