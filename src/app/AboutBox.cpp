/*
 * Builds the about dialog on one grid. The icon, then the title and version stacked, fill the top
 * row, with a picture spanning two rows on the right. The credits sit below them, the contact line
 * runs across all three columns and, while the tables are open, their folder follows. The dialog
 * takes its fixed size from the finished layout and gets its remembered section through TFormInfo.
 * It is then moved to the centre of the primary screen, and any mouse press closes it as accepted.
 */
#include "app/AboutBox.h"

#include "app/AppInfo.h"
#include "app/DataModule.h"
#include "store/TFormInfo.h"
#include "store/Tdm.h"

#include <QDir>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>

Tinfo::Tinfo(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("info"));
    setWindowTitle(QStringLiteral("Über..."));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(16, 16, 16, 16);
    grid->setHorizontalSpacing(16);

    auto* icon = new QLabel(this);
    // scaled() stretches the icon to exactly 48 by 48 pixels, whatever the proportions of the
    // source image.
    icon->setPixmap(QPixmap(QStringLiteral(":/pictures/zentoria.png")).scaled(48, 48));
    grid->addWidget(icon, 0, 0, Qt::AlignTop);

    auto* title = new QLabel(AppTitle(), this);
    title->setObjectName(QStringLiteral("ProductName"));
    QFont big = title->font();
    big.setBold(true);
    big.setPixelSize(20);
    title->setFont(big);
    auto* version = new QLabel(AppVersionText(), this);
    version->setObjectName(QStringLiteral("Version"));
    auto* heading = new QVBoxLayout;
    heading->addWidget(title);
    heading->addWidget(version);
    heading->addStretch(1);
    grid->addLayout(heading, 0, 1);

    auto* picture = new QLabel(this);
    picture->setPixmap(QPixmap(QStringLiteral(":/pictures/about.png")));
    // Row 0, column 2, spanning two rows and one column, so the credits in row 1 stay to its left.
    grid->addWidget(picture, 0, 2, 2, 1, Qt::AlignTop);

    auto* credits =
        new QLabel(QStringLiteral("Bildfahrplan-Editor für Strecken mit bis zu 20 Bahnhöfen.\n"
                                  "Entwurf und Programmierung: das Zentoria-Team.\n"
                                  "Gebaut mit Qt, SQLite und libjpeg."),
                   this);
    credits->setObjectName(QStringLiteral("Comments"));
    grid->addWidget(credits, 1, 0, 1, 2);

    auto* contact = new QLabel(QStringLiteral("%1 Software\nKontakt: info@trevalon.example\n%2")
                                   .arg(MakerName(), HomepageText()),
                               this);
    contact->setObjectName(QStringLiteral("Contact"));
    grid->addWidget(contact, 2, 0, 1, 3);
    // Without open tables the folder row is simply left out, and the fixed size below shrinks to
    // match.
    if (dm) {
        // Whoever looks for their tables (to copy or save them) finds them here.
        auto* folder = new QLabel(
            QStringLiteral("Tabellen: %1").arg(QDir::toNativeSeparators(dm->DBAll.Directory())),
            this);
        folder->setObjectName(QStringLiteral("TableFolder"));
        grid->addWidget(folder, 3, 0, 1, 3);
    }
    // Fixed only after every row exists, so the size hint includes the optional folder row.
    setFixedSize(sizeHint());
    // The box keeps its section like every window, but always opens centred.
    TFormInfo::Attach(*this, QStringLiteral("info"));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        // A 400 × 300 box on a 1920 × 1080 screen lands at (760, 390).
        move(s.width() / 2 - width() / 2, s.height() / 2 - height() / 2);
    }
}

// A press of any mouse button closes the box through accept(), the same result the dialog gives
// when accepted.
void Tinfo::mousePressEvent(QMouseEvent* event) {
    event->accept();
    accept();
}
