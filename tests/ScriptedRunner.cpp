/*
 * Implements the runner the program's dialogs pass through during a test: the constructor installs
 * it through SetDialogRunner, and the destructor removes it and fails the test if queued answers
 * are left. Exec records each dialog's kind, title and text, then hands the dialog to the oldest
 * queued answer, confirms a TFMsgOK by itself, or fails the test and rejects it. TypeAndAccept
 * drives a file dialog as a user would, with a timer that rejects any message box coming up
 * meanwhile.
 */
#include "ScriptedRunner.h"

#include "platform/TFMsgOK.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

ScriptedRunner::ScriptedRunner() {
    SetDialogRunner(this);
}

ScriptedRunner::~ScriptedRunner() {
    SetDialogRunner(nullptr);
    EXPECT_TRUE(Answers.empty()) << "not every scripted answer was used";
}

void ScriptedRunner::QueueButton(const QString& caption) {
    Queue([caption](QDialog& d) {
        auto* box = qobject_cast<QMessageBox*>(&d);
        if (!box) {
            ADD_FAILURE() << "expected a message box";
            return int(QDialog::Rejected);
        }
        // Captions must match the box's button texts exactly; the click closes the box, and the
        // result it leaves there is returned.
        for (QAbstractButton* b : box->buttons())
            if (b->text() == caption) {
                b->click();
                return box->result();
            }
        ADD_FAILURE() << "no button " << caption.toStdString();
        return int(QDialog::Rejected);
    });
}

int ScriptedRunner::Exec(QDialog& dialog) {
    // Kind is the dialog's meta-object class name, the string tests compare against, such as
    // "TFMsgOK".
    ShownDialog shown{QString::fromLatin1(dialog.metaObject()->className()), dialog.windowTitle(),
                      QString()};
    if (auto* box = qobject_cast<QMessageBox*>(&dialog))
        shown.Text = box->text();
    if (auto* msg = qobject_cast<TFMsgOK*>(&dialog)) {
        shown.Title = msg->PTitel->text();
        // The label carries three spaces after the message.
        shown.Text = msg->Label1->text();
        // Only exactly three trailing spaces are cut, so the recorded text is the message as
        // passed in.
        if (shown.Text.endsWith(QStringLiteral("   ")))
            shown.Text.chop(3);
    }
    Shown.push_back(shown);
    if (!Answers.empty()) {
        Answer answer = std::move(Answers.front());
        Answers.pop_front();
        const int result = answer(dialog);
        // The answer's value is written back as the dialog's result, so code reading result() sees
        // the same value Exec returns.
        dialog.setResult(result);
        return result;
    }
    if (qobject_cast<TFMsgOK*>(&dialog)) {
        dialog.accept();
        return QDialog::Accepted;
    }
    ADD_FAILURE() << "unexpected dialog " << shown.Kind.toStdString() << " \""
                  << shown.Title.toStdString() << "\": " << shown.Text.toStdString();
    dialog.reject();
    return QDialog::Rejected;
}

int TypeAndAccept(QFileDialog& fd, const QString& path, const QString& filter) {
    // The timer is a child of the file dialog and goes away with it; every 20 ms it checks the
    // active modal widget for a message box.
    auto* watch = new QTimer(&fd);
    QObject::connect(watch, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ADD_FAILURE() << "the file dialog asked: " << box->text().toStdString();
            box->reject();
        }
    });
    watch->start(20);
    if (!filter.isEmpty())
        fd.selectNameFilter(filter);
    // Typed into the name field as a user does; selectFile() of a path into
    // a missing folder would resolve it against the dialog's folder instead.
    auto* nameEdit = fd.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    EXPECT_NE(nameEdit, nullptr);
    if (nameEdit)
        nameEdit->setText(path);
    else
        fd.selectFile(path);
    // accept() is virtual, so the file dialog's own accept runs on the typed name and decides
    // whether the dialog closes; the result then reports that to the caller.
    static_cast<QDialog&>(fd).accept(); // the accept button
    return fd.result();
}
