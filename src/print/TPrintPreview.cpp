/*
 * Shows one page of the shared TPrintEngine at a time and prints the engine's pages. The page is a
 * white TPreviewViewer inside ScrollBox1, placed on a grey Area in the ScrollBox2 scroll area with
 * a black Shadow offset by 3 pixels. The navigation buttons call GoTo, which sets CurrentPage,
 * enables the buttons, fills the page with progress and asks the viewer to repaint. The viewer's
 * paintEvent calls PaintPage, which draws only while Engine.Previewing is set. ShowPreview expects
 * the pages to be added already, and closing the dialog empties them. Printing uses one QPrinter
 * created on first use and writes either to a PDF target or to a PrinterTarget while TPrinterIdle
 * shows progress.
 */
#include "print/TPrintPreview.h"

#include "platform/Canvas.h"
#include "platform/DialogRunner.h"
#include "platform/Messages.h"
#include "print/PdfTarget.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace {

// The preview constructed last. Only its own destructor clears it, so destroying an older preview
// leaves a newer one registered.
TPrintPreview* Instance = nullptr;

// Pages to a printer, one document per page. A file chosen in the print
// dialog is written by TPdfTarget instead.
class PrinterTarget : public TPrintTarget {
public:
    // Keeps a reference, so the QPrinter must outlive this target. The canvas painting on it is
    // owned by C.
    explicit PrinterTarget(QPrinter& printer) : P(printer) {}
    bool SeparateDocuments() const override { return true; }
    // Each document gets a fresh Canvas on the printer. A painter that did not become active means
    // the device refused, and the canvas is dropped so that a later EndDocument returns false.
    Canvas* BeginDocument() override {
        C = std::make_unique<Canvas>(P, P.resolution());
        if (!C->Painter().isActive()) {
            C.reset();
            return nullptr;
        }
        return C.get();
    }
    bool NextPage() override { return P.newPage(); }
    // Without a canvas no document was begun, so there is nothing to complete. The canvas is
    // released before the printer's state is read.
    bool EndDocument() override {
        if (!C)
            return false;
        C.reset();
        return P.printerState() != QPrinter::Error;
    }
    // Both directions report the printer's single resolution.
    int DpiX() const override { return P.resolution(); }
    int DpiY() const override { return P.resolution(); }
    // Every failure gets the same text; the printer's state is not consulted.
    QString Error() const override {
        return QStringLiteral("Der Drucker hat die Seite nicht angenommen.");
    }

private:
    QPrinter& P;
    std::unique_ptr<Canvas> C;
};

// The hint serves as tooltip, status bar text and accessible name, so all three read the same
// words.
QToolButton* ArrowButton(const char* name, Qt::ArrowType arrow, const QString& hint) {
    auto* b = new QToolButton;
    b->setObjectName(QString::fromLatin1(name));
    b->setArrowType(arrow);
    b->setToolTip(hint);
    b->setStatusTip(hint);
    b->setAccessibleName(hint);
    return b;
}

} // namespace

// Null when no preview was constructed or the one registered last was destroyed.
TPrintPreview* ThePrintPreview() {
    return Instance;
}

// The window role is painted white, so the sheet stays white wherever rendering draws nothing.
TPreviewViewer::TPreviewViewer(TPrintPreview& preview, QWidget* parent)
    : QWidget(parent), Preview(preview) {
    setObjectName(QStringLiteral("Viewer"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

// All drawing goes through the preview, which holds the engine and the current page.
void TPreviewViewer::paintEvent(QPaintEvent*) {
    Preview.PaintPage(*this, width(), height());
}

// Customising the hints and adding only a title bar leaves this progress window without close or
// system buttons. Its Bar is given its range and shown by BtnPrintClick.
TPrinterIdle::TPrinterIdle(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("PrinterIdle"));
    setWindowTitle(QStringLiteral("Seiten werden gedruckt..."));
    setFixedSize(329, 51);
    Bar = new QProgressBar(this);
    Bar->setObjectName(QStringLiteral("ProgressBar1"));
    Bar->setGeometry(16, 14, 297, 20);
    Bar->setTextVisible(true);
    Bar->setStyleSheet(QStringLiteral(
        "QProgressBar { border: 1px solid gray; background: white; text-align: center; }"
        "QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
        "stop:0 navy, stop:1 white); }"));
}

// The constructor registers this dialog as Instance before anything else, so ThePrintPreview finds
// it from then on.
TPrintPreview::TPrintPreview(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint) {
    Instance = this;
    setObjectName(QStringLiteral("PrintPreview"));
    setWindowTitle(Engine.PreviewCaption);
    setProperty("helpContext", 27);
    setMinimumSize(400, 300);

    BtnFirst = ArrowButton("BtnFirst", Qt::UpArrow, QStringLiteral("Erste Seite"));
    BtnPrior = ArrowButton("BtnPrior", Qt::LeftArrow, QStringLiteral("Vorherige Seite"));
    MidBtn = new QPushButton(QStringLiteral("Seite"));
    MidBtn->setObjectName(QStringLiteral("MidBtn"));
    MidBtn->setStatusTip(QStringLiteral("Nächste Seite"));
    MidBtn->setMinimumWidth(110);
    // Routes MidBtn's hover events through eventFilter, which shows its status tip in sb1.
    MidBtn->installEventFilter(this);
    BtnNext = ArrowButton("BtnNext", Qt::RightArrow, QStringLiteral("Nächste Seite"));
    BtnLast = ArrowButton("BtnLast", Qt::DownArrow, QStringLiteral("Letzte Seite"));
    auto* zoomLabel = new QLabel(QStringLiteral("Zoom:"));
    Zoomlist = new QComboBox;
    Zoomlist->setObjectName(QStringLiteral("Zoomlist"));
    Zoomlist->addItems({QStringLiteral("140%"), QStringLiteral("125%"), QStringLiteral("100%"),
                        QStringLiteral("75%"), QStringLiteral("50%")});
    // Set before the signal is connected, so ZoomlistChange does not run here and the engine keeps
    // its own PreviewScale until a zoom is picked.
    Zoomlist->setCurrentIndex(3);
    Zoomlist->setAccessibleName(QStringLiteral("Zoom"));
    zoomLabel->setBuddy(Zoomlist);
    BtnPrint = new QPushButton(QStringLiteral("Drucken"));
    BtnPrint->setObjectName(QStringLiteral("BtnPrint"));
    BtnPrintSetup = new QPushButton(QStringLiteral("Einstellung"));
    BtnPrintSetup->setObjectName(QStringLiteral("BtnPrintSetup"));
    BtnClose = new QPushButton(QStringLiteral("OK"));
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    BtnClose->setDefault(true);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(6, 4, 6, 4);
    for (QWidget* w : std::initializer_list<QWidget*>{BtnFirst, BtnPrior, MidBtn, BtnNext, BtnLast})
        bar->addWidget(w);
    bar->addSpacing(16);
    bar->addWidget(zoomLabel);
    bar->addWidget(Zoomlist);
    bar->addSpacing(16);
    bar->addWidget(BtnPrint);
    bar->addWidget(BtnPrintSetup);
    bar->addStretch(1);
    bar->addWidget(BtnClose);

    // widgetResizable stays false because FormResize sizes Area itself.
    ScrollBox2 = new QScrollArea;
    ScrollBox2->setObjectName(QStringLiteral("ScrollBox2"));
    ScrollBox2->setBackgroundRole(QPalette::Dark);
    ScrollBox2->setWidgetResizable(false);
    Area = new QWidget;
    Area->setAutoFillBackground(true);
    QPalette grey = Area->palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    Area->setPalette(grey);
    // Created before ScrollBox1, so it lies below the page. FormResize lowers it again after each
    // move.
    Shadow = new QWidget(Area);
    Shadow->setObjectName(QStringLiteral("Shadow"));
    Shadow->setAttribute(Qt::WA_StyledBackground);
    Shadow->setStyleSheet(QStringLiteral("background: black;"));
    ScrollBox1 = new QWidget(Area);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    Viewer = new TPreviewViewer(*this, ScrollBox1);
    ScrollBox2->setWidget(Area);

    sb1 = new QStatusBar;
    sb1->setObjectName(QStringLiteral("sb1"));
    sb1->setSizeGripEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(ScrollBox2, 1);
    layout->addWidget(sb1);

    // Stays hidden until a print run. As a child it can be centred over the preview.
    PrinterIdle = new TPrinterIdle(this);

    connect(BtnFirst, &QToolButton::clicked, this, [this] { BtnFirstClick(); });
    connect(BtnPrior, &QToolButton::clicked, this, [this] { BtnPriorClick(); });
    // The middle button advances one page, like BtnNext.
    connect(MidBtn, &QPushButton::clicked, this, [this] { BtnNextClick(); });
    connect(BtnNext, &QToolButton::clicked, this, [this] { BtnNextClick(); });
    connect(BtnLast, &QToolButton::clicked, this, [this] { BtnLastClick(); });
    connect(Zoomlist, &QComboBox::currentIndexChanged, this, [this] { ZoomlistChange(); });
    connect(BtnPrint, &QPushButton::clicked, this, [this] { BtnPrintClick(); });
    connect(BtnPrintSetup, &QPushButton::clicked, this, [this] { BtnPrintSetupClick(); });
    // accept passes through done, so closing with OK also empties the page list.
    connect(BtnClose, &QPushButton::clicked, this, [this] { accept(); });

    // No printer exists yet, so SizeSheet lays out a portrait sheet for the starting scale and
    // rulers.
    resize(820, 760);
    LastWidth = width();
    SizeSheet();
}

TPrintPreview::~TPrintPreview() {
    if (Instance == this)
        Instance = nullptr;
}

// The printer is created on first use and then shared, so the print and page setup dialogs keep
// their choices from one job to the next.
QPrinter& TPrintPreview::Printer() {
    if (!PrinterDevice) {
        PrinterDevice = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // The layout forms hold their own margins from the sheet's corner.
        PrinterDevice->setFullPage(true);
    }
    return *PrinterDevice;
}

// False until a printer exists, so the sheet is portrait before the first print or page setup
// dialog.
bool TPrintPreview::Landscape() const {
    return PrinterDevice && PrinterDevice->pageLayout().orientation() == QPageLayout::Landscape;
}

// Only MidBtn is watched. The event is always passed on, so the button still gets its own hover
// handling.
bool TPrintPreview::eventFilter(QObject* watched, QEvent* event) {
    if (watched == MidBtn) {
        if (event->type() == QEvent::Enter)
            sb1->showMessage(MidBtn->statusTip());
        else if (event->type() == QEvent::Leave)
            sb1->clearMessage();
    }
    return QDialog::eventFilter(watched, event);
}

// ScrollBox1 and the Viewer get the sheet size for the current scale, page inches, rulers and
// orientation. FormResize then places the sheet again.
void TPrintPreview::SizeSheet() {
    const TPrintScales s = PreviewScales(Engine.PreviewScale, Engine.RulerSize);
    const TSheetSize sheet =
        PreviewSheetSize(s.ScaleX, Engine.DesignPixelsPerInch, Engine.PreviewWidth,
                         Engine.PreviewHeight, Engine.RulerSize, Landscape());
    ScrollBox1->resize(sheet.Width, sheet.Height);
    Viewer->setGeometry(0, 0, sheet.Width, sheet.Height);
    FormResize();
}

// Returns early if the scroll widgets do not exist yet.
void TPrintPreview::FormResize() {
    if (!ScrollBox2 || !ScrollBox1)
        return;
    const QSize view = ScrollBox2->viewport()->size();
    const QSize page = ScrollBox1->size();
    int left = 0;
    int top = 0;
    // Centres only when the page fits horizontally. Example: a viewport of 800×600 and a page of
    // 600×800 give left 100 and top max(0, −100) = 0. A page wider than the viewport stays at 0, 0
    // even if it would fit vertically.
    if (view.width() >= page.width()) {
        left = std::max(0, (view.width() - page.width()) / 2);
        top = std::max(0, (view.height() - page.height()) / 2);
    }
    // Area is at least the viewport and at least 6 pixels larger than the page, so the 3-pixel
    // shadow can be scrolled to. Example: a page 900 wide in an 800-wide viewport gives an Area
    // 906 wide.
    Area->resize(std::max(view.width(), page.width() + 6),
                 std::max(view.height(), page.height() + 6));
    ScrollBox1->move(left, top);
    Shadow->setGeometry(left + 3, top + 3, page.width(), page.height());
    Shadow->lower();
    // Each layout pass scrolls back to the top left corner.
    ScrollBox2->ensureVisible(0, 0);
    // The close button keeps its place at the right by the layout.
    LastWidth = width();
}

void TPrintPreview::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    FormResize();
}

// Lays the sheet out again once the dialog is shown and the viewport has its final size, then puts
// focus on the print button.
void TPrintPreview::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormResize();
    BtnPrint->setFocus();
}

// Covers accept, reject and closing the window alike.
void TPrintPreview::done(int result) {
    // The next job starts with no pages.
    Engine.Clear();
    QDialog::done(result);
}

// With no pages it returns 0 without showing anything, although the label already reads "Seite:
// 1/0". Previewing is set only while the dialog runs and is reset even when the dialog throws, so
// the viewer stops drawing afterwards.
int TPrintPreview::ShowPreview() {
    const int n = Engine.PageCount();
    MidBtn->setText(QStringLiteral("Seite: 1/") + QString::number(n));
    BtnNext->setEnabled(n >= 2);
    BtnLast->setEnabled(n >= 2);
    BtnPrior->setEnabled(false);
    BtnFirst->setEnabled(false);
    Engine.CurrentPage = 1;
    if (n == 0)
        return 0;
    Engine.Previewing = true;
    setWindowTitle(Engine.PreviewCaption);
    SizeSheet();
    Engine.FillPage(1, true);
    // Opened centred on the screen.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect avail = screen->availableGeometry();
        // The window is shrunk to the available screen area before it is centred.
        resize(std::min(width(), avail.width()), std::min(height(), avail.height()));
        move(avail.center() - rect().center());
    }
    int result = 0;
    try {
        result = ExecDialog(*this);
    } catch (...) {
        Engine.Previewing = false;
        throw;
    }
    Engine.Previewing = false;
    return result;
}

// Out-of-range pages and the current page are ignored, so Prior on page 1 and Next on the last
// page do nothing. A fill error is reported in a message box, and the viewer is repainted anyway.
void TPrintPreview::GoTo(int page) {
    const int n = Engine.PageCount();
    if (page < 1 || page > n || page == Engine.CurrentPage)
        return;
    Engine.CurrentPage = page;
    MidBtn->setText(QStringLiteral("Seite: ") + QString::number(page) + u'/' + QString::number(n));
    BtnNext->setEnabled(page < n);
    BtnLast->setEnabled(page < n);
    BtnPrior->setEnabled(page > 1);
    BtnFirst->setEnabled(page > 1);
    try {
        Engine.FillPage(page, true);
    } catch (const std::exception& e) {
        ShowMessageBox(QStringLiteral("Fehler"), QString::fromUtf8(e.what()));
    }
    Viewer->update();
}

void TPrintPreview::BtnFirstClick() {
    GoTo(1);
}
void TPrintPreview::BtnPriorClick() {
    GoTo(Engine.CurrentPage - 1);
}
void TPrintPreview::BtnNextClick() {
    GoTo(Engine.CurrentPage + 1);
}
void TPrintPreview::BtnLastClick() {
    GoTo(Engine.PageCount());
}

// A scale of 0 or less from ZoomScale counts as unreadable text and changes nothing. After a
// printer dialog the sheet is recomputed even at the same zoom, because the orientation may have
// changed.
bool TPrintPreview::ZoomlistChange(bool fromPrinterSetup) {
    const double scale = ZoomScale(Zoomlist->currentText());
    if (scale <= 0)
        return false;
    if (!fromPrinterSetup && scale == Engine.PreviewScale)
        return false;
    Engine.PreviewScale = scale;
    SizeSheet();
    Viewer->update();
    return true;
}

// Draws at 96 dpi after clearing to white, so a page that is not being shown appears blank.
void TPrintPreview::PaintPage(QPaintDevice& device, int width, int height) {
    try {
        Canvas c(device, 96);
        c.Painter().fillRect(0, 0, width, height, Qt::white);
        if (!Engine.Previewing || Engine.CurrentPage < 1)
            return;
        // A failure sets Previewing false, and later paints then only clear to white until
        // ShowPreview or the end of a print run sets it again.
        const TPrintScales s = PreviewScales(Engine.PreviewScale, Engine.RulerSize);
        if (Engine.PreviewRulers())
            DrawRulers(c, s, Engine.RulerSize, Engine.DesignPixelsPerInch, Engine.PreviewScale,
                       width, height);
        Engine.RenderPage(c, Engine.CurrentPage, s, true);
    } catch (const std::exception&) {
        // A page that cannot be drawn is not drawn again until the next show.
        Engine.Previewing = false;
    }
}

// Needs at least one page and a box for the current page.
void TPrintPreview::BtnPrintClick() {
    const int n = Engine.PageCount();
    if (n < 1 || !Engine.PageBox(Engine.CurrentPage))
        return;
    QPrinter& printer = Printer();
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, n);
    dialog.setFromTo(1, n);
    if (ExecDialog(dialog) != QDialog::Accepted)
        return;
    // The program prints the copies itself, one after the other: the
    // printer must not multiply them again.
    const int copies = std::max(1, printer.copyCount());
    printer.setCopyCount(1);
    // "All pages" leaves from and to at 0, which PrintSequence reads as 1 … pageCount.
    int from = 0;
    int to = 0;
    if (printer.printRange() == QPrinter::PageRange) {
        from = printer.fromPage();
        to = printer.toPage();
    }
    repaint();
    PrinterIdle->Bar->setRange(0, copies * n);
    PrinterIdle->Bar->setValue(0);
    PrinterIdle->move(geometry().center() - PrinterIdle->rect().center());
    PrinterIdle->show();
    // Input events are excluded while the bar repaints, so clicks in the preview are not handled
    // during the run.
    const auto progress = [this](int done, int) {
        PrinterIdle->Bar->setValue(done);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    const QString title = Engine.DocumentTitle();
    QString error;
    // A non-empty output file name means the dialog chose printing to a file.
    if (!printer.outputFileName().isEmpty()) {
        // A file from the dialog is written like the command line writes it:
        // through a temporary file, put in place only when complete.
        TPdfTarget target(printer.outputFileName(), title, printer.resolution(),
                          printer.pageLayout());
        error = PrintToPdf(Engine, target, copies, from, to, progress);
    } else {
        // The spooled document is named after the page's title line.
        printer.setDocName(title);
        PrinterTarget target(printer);
        error = PrintPages(Engine, target, copies, from, to, progress);
    }
    PrinterIdle->hide();
    // Turns drawing back on and recomputes the sheet, since the print dialog may have changed the
    // orientation.
    Engine.Previewing = true;
    ZoomlistChange(true);
    if (!error.isEmpty())
        ShowMessageBox(QStringLiteral("Fehler"), error);
}

// The page setup dialog can change the orientation, so ZoomlistChange(true) recomputes the sheet
// even when the zoom is unchanged.
void TPrintPreview::BtnPrintSetupClick() {
    QPageSetupDialog dialog(&Printer(), this);
    ExecDialog(dialog);
    ZoomlistChange(true);
}
