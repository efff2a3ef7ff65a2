/*
 * Keeps at most one help window: ShowHelpContext makes it on first use and reuses it after that.
 * Each context number n shows the page n.html from the help folder. The window deletes itself when
 * closed and the QPointer then reads null, so the next call builds a new one.
 */
#include "app/HelpWindow.h"

#include "platform/ShippedFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// Set to null by QPointer once the window, deleted on close, is gone.
QPointer<THelpWindow> Window;
}

QString HelpDirectory() {
    // Beside the program in the build folder, under share/zentoria when installed.
    const QString programDir = QCoreApplication::applicationDirPath();
    const QString found = FindShippedDirectory(programDir, QStringLiteral("help"));
    // Without a shipped folder, the folder beside the program is used anyway, and missing pages
    // are then reported one context at a time.
    return found.isEmpty() ? programDir + QStringLiteral("/help") : found;
}

THelpWindow::THelpWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Zentoria-Hilfe"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Browser = new QTextBrowser(this);
    Browser->setOpenLinks(true);
    Browser->setSearchPaths({HelpDirectory()});
    layout->addWidget(Browser);
    resize(640, 560);
}

bool THelpWindow::ShowContext(int context) {
    const QString file = QStringLiteral("%1.html").arg(context);
    if (!QFile::exists(QDir(HelpDirectory()).filePath(file))) {
        Browser->setHtml(QStringLiteral("<h2>Hilfe</h2><p>Zu diesem Thema (%1) ist keine "
                                        "Hilfeseite vorhanden.</p>")
                             .arg(context));
        // The notice replaces the page, but CurrentContext keeps its old value.
        return false;
    }
    CurrentContext = context;
    Browser->setSource(QUrl::fromLocalFile(QDir(HelpDirectory()).filePath(file)));
    return true;
}

THelpWindow* ShowHelpContext(int context) {
    if (!Window)
        Window = new THelpWindow;
    Window->ShowContext(context);
    Window->show();
    Window->raise();
    return Window;
}

THelpWindow* OpenHelpWindow() {
    return Window;
}

void CloseAllHelpWindows() {
    if (Window)
        Window->close();
}
