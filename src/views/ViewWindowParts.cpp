/*
 * Builds the widgets the table windows share, each created as a child of the given parent, placed
 * at fixed pixel positions and returned for the caller to keep or connect. The print button is a
 * speed button carrying a printer icon painted on a pixmap. MakeGrid and SetGridRow work as a
 * pair: MakeGrid fixes the column count from the header list and starts with no rows, and
 * SetGridRow fills the cells of one row the caller has already added.
 */
#include "views/ViewWindowParts.h"

#include <QHeaderView>
#include <QIcon>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// A small printer, drawn rather than shipped as a file.
QIcon PrinterIcon() {
    // The 16 by 16 pixmap is cleared to transparent first, so only the drawn shapes show on the
    // button; every shape below stays inside 0 to 15.
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(4, 1, 7, 5); // paper in
    // Later shapes overlap earlier ones: the body's top edge at y 6 covers the bottom edge of the
    // incoming paper, and the outgoing paper at y 10 is drawn over the body.
    p.setBrush(QColor(0xC0, 0xC0, 0xC0));
    p.drawRect(1, 6, 13, 6); // body
    p.setBrush(Qt::white);
    p.drawRect(4, 10, 7, 4); // paper out
    p.setPen(QColor(0, 0x80, 0));
    // A single green pixel on the grey body, to the right of the paper.
    p.drawPoint(12, 8);
    return QIcon(pm);
}

} // namespace

QToolButton* MakeSpeedButton(QWidget* parent, const char* name, const QIcon& icon,
                             const QString& hint, int x, int y, int width, int height) {
    // The button is positioned with setGeometry rather than put in a layout, so its place and size
    // are exactly the ones given.
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(icon);
    b->setAutoRaise(true);
    // One hint serves as tool tip, status tip and accessible name, so the status bar and screen
    // readers get the same text the tool tip shows.
    b->setToolTip(hint);
    b->setStatusTip(hint);
    b->setAccessibleName(hint);
    b->setGeometry(x, y, width, height);
    return b;
}

QToolButton* MakePrintButton(QWidget* parent, int x, int y, int width, int height) {
    return MakeSpeedButton(parent, "PrnPlanTabBtn", PrinterIcon(), u"Tabelle ausdrucken"_s, x, y,
                           width, height);
}

QPushButton* MakeOkButton(QWidget* parent, int x, int y) {
    auto* b = new QPushButton(u"OK"_s, parent);
    b->setObjectName(u"OKBtn"_s);
    b->setToolTip(u"Zurück"_s);
    b->setStatusTip(u"Zurück"_s);
    // Default and auto-default make Enter press OK.
    b->setDefault(true);
    b->setAutoDefault(true);
    // The size is fixed at 75 by 25 pixels; the caller chooses only the position.
    b->setGeometry(x, y, 75, 25);
    return b;
}

QLabel* MakeLabel(QWidget* parent, const QString& text, int x, int y) {
    auto* l = new QLabel(text, parent);
    l->move(x, y);
    // adjustSize after the move fits the label to its text, so the caller gives only the top-left
    // corner.
    l->adjustSize();
    return l;
}

QComboBox* MakeChoice(QWidget* parent, const char* name, const QString& accessibleName, int x,
                      int y, int width, const QStringList& items) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setAccessibleName(accessibleName);
    // The height is fixed at 21 and only the width comes from the caller; with the default empty
    // list the box starts with no items.
    box->setGeometry(x, y, width, 21);
    box->addItems(items);
    return box;
}

QStatusBar* MakeStatusBar(QWidget* parent) {
    auto* bar = new QStatusBar(parent);
    bar->setObjectName(u"sb1"_s);
    bar->setSizeGripEnabled(false);
    return bar;
}

QTableWidget* MakeGrid(QWidget* parent, const QStringList& headers, const QVector<int>& widths) {
    // Zero rows and one column per header; rows are added by the caller before SetGridRow fills
    // them.
    auto* g = new QTableWidget(0, int(headers.size()), parent);
    g->setObjectName(u"sg1"_s);
    g->setHorizontalHeaderLabels(headers);
    g->verticalHeader()->hide();
    // The vertical header is hidden, but its fixed 18-pixel section size still sets the height of
    // every row.
    g->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    g->verticalHeader()->setDefaultSectionSize(18);
    g->horizontalHeader()->setFixedHeight(18);
    g->horizontalHeader()->setHighlightSections(false);
    g->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    g->setShowGrid(true);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setWordWrap(false);
    // A zero or negative width leaves that column at its default width.
    for (int c = 0; c < widths.size(); ++c)
        if (widths[c] > 0)
            g->setColumnWidth(c, widths[c]);
    return g;
}

void SetGridRow(QTableWidget* grid, int row, const QStringList& cells) {
    // Each cell gets a new item, which replaces any item already in that cell; the row must
    // already exist in the grid.
    for (int c = 0; c < cells.size(); ++c)
        grid->setItem(row, c, new QTableWidgetItem(cells[c]));
}
