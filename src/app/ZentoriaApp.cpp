#include "app/ZentoriaApp.h"

#include "app/AppInfo.h"
#include "app/DataModule.h"
#include "app/MainWindow.h"
#include "app/SplashScreen.h"
#include "platform/Canvas.h"
#include "platform/Messages.h"
#include "platform/Resources.h"
#include "store/FormPlacement.h"
#include "store/TableFolder.h"
#include "store/Tdm.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>

#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

Tdm* dm = nullptr;

bool LoadQtTranslation(QCoreApplication& app) {
    // German whatever the system's language: every other text is German too.
    auto* qt = new QTranslator(&app);
    if (!qt->load(QStringLiteral("qtbase_de"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qt;
        return false;
    }
    QCoreApplication::installTranslator(qt);
    return true;
}

void SetUpApplication(QCoreApplication& app) {
    // No display name: the desktop would append it to every window title
    // ("Frage — Zentoria"), and the windows carry their own captions.
    QCoreApplication::setApplicationName(AppTitle());
    QCoreApplication::setOrganizationName(MakerName());
    // Lets the desktop match the windows to the menu entry and its icon.
    QGuiApplication::setDesktopFileName(DesktopFileId());
    LoadQtTranslation(app);
    InitResources();
    InstallProgramFonts();
}

namespace {

const QString Usage = u"Aufruf: zentoria [--dir VERZEICHNIS]\n"
                      u"  --dir VERZEICHNIS  Verzeichnis der Tabellen\n"_s;

void PrintText(std::FILE* stream, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stream);
}

} // namespace

int RunZentoria(int argc, char** argv) {
    // Before the application, so the usage shows without a display as well.
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--help") == 0 || qstrcmp(argv[i], "-h") == 0) {
            PrintText(stdout, Usage);
            return 0;
        }
    }
    QApplication app(argc, argv);
    SetUpApplication(app);

    QStringList args = QCoreApplication::arguments().mid(1);
    QString explicitDir;
    if (!TakeDirOption(args, explicitDir)) {
        PrintText(stderr, u"zentoria: --dir verlangt ein Verzeichnis.\n"_s + Usage);
        return 1;
    }
    if (!args.isEmpty()) {
        PrintText(stderr, u"zentoria: Unbekanntes Argument „%1“.\n"_s.arg(args.first()) + Usage);
        return 1;
    }

    // The tables lie beside the program, in the folder given with --dir or
    // in the user's data folder; a user's folder that cannot be made ends
    // the program before any window.
    TableFolderChoice folder;
    QString error;
    if (!ResolveTableFolder(QCoreApplication::applicationDirPath(), explicitDir, folder, error)) {
        ShowMessageBox(u"Fehler"_s, error);
        return 2;
    }
    // A program used from its own folder works there as it always has; an
    // installed one keeps the folder it was started in, so a picture is
    // offered for saving there and not in a folder of programs.
    if (folder.Kind == TableFolderKind::Program)
        QDir::setCurrent(folder.TableDir);
    SetPlacementDirectory(folder.PlacementDir);

    auto splash = std::make_unique<TSplashScreen>();
    splash->show();
    QCoreApplication::processEvents();

    // The data module comes first: without its tables nothing can work,
    // so a missing or unreadable file ends the program after saying which.
    std::unique_ptr<Tdm> data = Tdm::Open(folder.TableDir, error);
    if (!data) {
        splash.reset();
        ShowMessageBox(u"Fehler"_s, error);
        return 2;
    }
    dm = data.get();
    auto main = std::make_unique<TFMain>();
    splash.reset();

    main->show();
    // For the installation test: one whole start and end, through the same
    // close as the window's close box, without anyone at the screen.
    if (qEnvironmentVariableIsSet("ZENTORIA_CLOSE_AFTER_START"))
        QTimer::singleShot(0, main.get(), &QWidget::close);
    const int code = QApplication::exec();
    main.reset();
    dm = nullptr;
    data.reset();
    return code;
}
