/*
 * Restores and stores a window's position, size and maximised state in a placement file, under a
 * name for each window. Attach creates a TFormInfo owned by the window, loads at once when
 * AutoLoad is set, and for OnClose saves when a dialog finishes or, for other windows, when the
 * window hides. Load fits the stored position onto the present monitors. A failed write is
 * reported only once for all windows until ResetWriteFailureNotice.
 */
#include "store/TFormInfo.h"

#include "platform/Messages.h"
#include "platform/ScreenFit.h"
#include "store/FormPlacement.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

// Shared by every TFormInfo.
bool WriteFailureTold = false;

} // namespace

TFormInfo::TFormInfo(QWidget& owner) : QObject(&owner), Owner(owner) {
    setObjectName(u"FormInfo1"_s);
}

// Stored width and height are frame sizes. The client size is the stored size minus the frame's
// extra, e.g. stored 320 with an extra of 22 gives a client 298 wide. Missing values keep the
// window's current ones, and the frame size passed to FitPlacement is the one after resizing.
void TFormInfo::Load() {
    const FormInfoNames names =
        ResolveFormInfoNames({Company, AppName, FormName}, Owner.objectName(), false, QString());
    const StoredPlacement stored = ReadPlacement(PlacementFilePath(IniFileName), names.FormName);
    // Nothing stored: the window keeps its design position.
    const bool sized = SaveSize && (stored.HasWidth || stored.HasHeight);
    if (!stored.HasLeft && !stored.HasTop && !sized && !(SetWindowStyle && stored.HasNormalState))
        return;
    const QRect frame = Owner.frameGeometry();
    QSize size = frame.size();
    if (SaveSize) {
        const QSize extra = frame.size() - Owner.size();
        const QSize client(stored.HasWidth ? stored.Width - extra.width() : Owner.width(),
                           stored.HasHeight ? stored.Height - extra.height() : Owner.height());
        Owner.resize(client);
        size = Owner.size() + extra;
    }
    const QPoint wanted(stored.HasLeft ? stored.Left : frame.left(),
                        stored.HasTop ? stored.Top : frame.top());
    Owner.move(FitPlacement(wanted, size, MonitorRects()));
    // A stored normal state removes maximised and minimised; otherwise the window is maximised.
    if (SetWindowStyle && stored.HasNormalState) {
        if (stored.NormalState)
            Owner.setWindowState(Owner.windowState() &
                                 ~(Qt::WindowMaximized | Qt::WindowMinimized));
        else
            Owner.setWindowState(Owner.windowState() | Qt::WindowMaximized);
    }
}

void TFormInfo::Save() {
    const FormInfoNames names =
        ResolveFormInfoNames({Company, AppName, FormName}, Owner.objectName(), true,
                             QCoreApplication::applicationFilePath());
    StoredPlacement p;
    const QRect frame = Owner.frameGeometry();
    // Maximised, minimised and full screen all count as not normal.
    p.NormalState =
        !(Owner.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
    p.Left = frame.left();
    p.Top = frame.top();
    p.Width = frame.width();
    p.Height = frame.height();
    const QString path = PlacementFilePath(IniFileName);
    // Returns quietly when the write succeeded or a failure was already reported.
    if (WritePlacement(path, names.FormName, p, SaveSize) || WriteFailureTold)
        return;
    // Losing a window position is no reason to keep anyone from closing;
    // saying so once is enough.
    WriteFailureTold = true;
    ShowMessageBox(u"Fehler"_s, u"Die Fensterpositionen können nicht in „%1“ gespeichert werden. "
                                u"Bitte prüfen Sie, ob der Ordner beschreibbar ist."_s.arg(
                                    QDir::toNativeSeparators(path)));
}

TFormInfo* TFormInfo::Attach(QWidget& window, const QString& formName, SaveMoment when) {
    // The TFormInfo is the window's child, so it is destroyed with the window.
    auto* info = new TFormInfo(window);
    info->FormName = formName;
    if (info->AutoLoad)
        info->Load();
    if (when == SaveMoment::OnClose) {
        if (auto* dialog = qobject_cast<QDialog*>(&window))
            // A dialog ends through done(), shown or not.
            connect(dialog, &QDialog::finished, info, [info] { info->Save(); });
        else
            window.installEventFilter(info);
    }
    return info;
}

void TFormInfo::ResetWriteFailureNotice() {
    WriteFailureTold = false;
}

bool TFormInfo::eventFilter(QObject* watched, QEvent* event) {
    // A window closed by the program or the user hides; a minimised one
    // hides spontaneously and is not closed.
    if (watched == &Owner && event->type() == QEvent::Hide && !event->spontaneous())
        Save();
    // The event is always passed on; watching never stops it.
    return QObject::eventFilter(watched, event);
}
