/*
 * Implements the program's blocking dialogs: question boxes built on QMessageBox with German
 * captions, and the TFMsgOK message window, all run through ExecDialog. FitFormToScreen uses the
 * monitor helpers to pull a window back onto its monitor.
 */
#include "platform/Messages.h"

#include "platform/DialogRunner.h"
#include "platform/ScreenFit.h"
#include "platform/TFMsgOK.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

bool AskYesNo(const QString& message) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Frage"), message, QMessageBox::NoButton);
    QPushButton* yes = box.addButton(QStringLiteral("Ja"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Nein"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    // Escape answers Nein, so the result is false.
    box.setEscapeButton(no);
    ExecDialog(box);
    return box.clickedButton() == yes;
}

void ShowMessageBox(const QString& title, const QString& message) {
    TFMsgOK form(title, message);
    // After fitting, the form is centred from the primary screen's width and height: a 400 × 200
    // form on 1920 × 1080 moves to (760, 440).
    FitFormToScreen(form, true);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect s = screen->geometry();
        form.move(s.width() / 2 - form.width() / 2, s.height() / 2 - form.height() / 2);
    }
    ExecDialog(form);
}

bool CheckOrHint(int flag, const QString& message) {
    if (flag != 0)
        return true;
    ShowMessageBox(QStringLiteral("Hinweis"), message);
    return false;
}

void FitFormToScreen(QWidget& form, bool centre) {
    const QRect g = form.frameGeometry();
    // TRect keeps right and bottom exclusive: a 300-wide frame at x 10 gives Right 310.
    const TRect window{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
    // Measured against the monitor the window is on, so a window restored on
    // a second monitor stays there.
    const TRect monitor = MonitorOfWindow(window, MonitorRects());
    // No monitor was found (an empty list gives an empty rect), so the window stays where it is.
    if (monitor.Width() <= 0 || monitor.Height() <= 0)
        return;
    const TRect placed = FitRectToMonitor(window, monitor, centre);
    if (placed.Left != g.left() || placed.Top != g.top())
        form.move(placed.Left, placed.Top);
}

int AskChoice(const QString& message, const QStringList& buttons) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Frage"), message, QMessageBox::NoButton);
    QList<QPushButton*> added;
    for (const QString& caption : buttons)
        added << box.addButton(caption,
                               added.isEmpty() ? QMessageBox::AcceptRole : QMessageBox::ActionRole);
    // With no buttons the box is never shown.
    if (added.isEmpty())
        return -1;
    box.setDefaultButton(added.first());
    box.setEscapeButton(added.last());
    ExecDialog(box);
    // indexOf gives -1 when the clicked button is none of the added ones.
    return int(added.indexOf(box.clickedButton()));
}
