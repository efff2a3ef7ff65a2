// Building the main window's menus, tool tabs and panels.
#include "app/MainWindow.h"

#include "app/PlanImage.h"
#include "diagram/ChoicePictures.h"
#include "diagram/ColorTable.h"
#include "diagram/PlanSettings.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QIcon>
#include <QLineEdit>
#include <QPixmap>
#include <QMenuBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Hint in the status bar under the pointer and as tool tip.
template <typename W> W* Hinted(W* widget, const QString& hint) {
    // Returns the same pointer with its type kept, so a fresh widget can be wrapped inside the
    // assignment that stores it, as in EditBez = Hinted(new QLineEdit(...), ...).
    widget->setStatusTip(hint);
    widget->setToolTip(hint);
    return widget;
}

// Builds a text-only button parented to the given tab page, with the same hint in the status bar,
// tool tip and accessible description; the caller still has to add it to a layout.
QToolButton* ToolButton(QWidget* parent, const char* name, const QString& caption,
                        const QString& hint) {
    auto* b = new QToolButton(parent);
    // The object name comes from a Latin-1 C string, so names passed here must stay plain ASCII.
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Keeps text-only buttons at least 25 pixels tall whatever height the style would give them.
    b->setMinimumHeight(25);
    // The caption names the button; a screen reader reads the hint after it.
    b->setAccessibleDescription(hint);
    return Hinted(b, hint);
}

// A field's caption; set as its buddy, it names the field for screen readers.
QLabel* Caption(QWidget* parent, const QString& text) {
    // Only makes the label; each caller calls setBuddy on it once the field it names exists.
    auto* l = new QLabel(text, parent);
    return l;
}

// The layout is installed straight on the tab page, so each page built with this has exactly this
// one row as its top layout.
QHBoxLayout* TabRow(QWidget* tab) {
    auto* row = new QHBoxLayout(tab);
    row->setContentsMargins(8, 6, 8, 6);
    row->setSpacing(6);
    return row;
}

// The colour boxes list the colour table with a swatch per item and no text.
void FillColourBox(QComboBox* box, int items) {
    // Item i gets the swatch for colour i of items, so a box's index is the colour's index; with
    // zero or fewer items the box stays empty.
    for (int i = 0; i < items; ++i) {
        const QImage swatch = ColourSwatch(i, items);
        // A null swatch image gives an empty icon instead of an icon built from a null pixmap, and
        // the item's text stays empty, so only its index tells the colours apart.
        box->addItem(swatch.isNull() ? QIcon() : QIcon(QPixmap::fromImage(swatch)), QString());
    }
}

// Appends to the end of the menu, so the order of calls is the order shown; the name becomes the
// action's object name.
QAction* Item(QMenu* menu, const char* name, const QString& caption) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

} // namespace

// Builds four menus in order: Datei (with the Drucken submenu), Bearbeiten, Anzeige and Hilfe;
// actions are stored in members, and only Farbdruck, Programm beenden, the help item, the homepage
// item and Info are connected to handlers in this function.
void TFMain::CreateMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("dxBarManager1"));

    Datei1 = bar->addMenu(QStringLiteral("Datei"));
    Datei1->setObjectName(QStringLiteral("Datei1"));
    // The help context number is kept as a dynamic property named helpContext on the menu object.
    Datei1->setProperty("helpContext", 14);
    New1 = Item(Datei1, "New1", QStringLiteral("Neu"));
    Open1 = Item(Datei1, "Open1", QStringLiteral("Öffnen"));
    Save1 = Item(Datei1, "Save1", QStringLiteral("Speichern"));
    SaveAs1 = Item(Datei1, "SaveAs1", QStringLiteral("Speichern unter.."));
    Delete1 = Item(Datei1, "Delete1", QStringLiteral("Löschen"));
    Datei1->addSeparator();
    GtfsImport1 = Item(Datei1, "GtfsImport1", QStringLiteral("GTFS-Fahrplan importieren..."));
    Datei1->addSeparator();
    // addMenu on a menu nests Drucken inside Datei, between the two separators around it.
    bbPrint = Datei1->addMenu(QStringLiteral("Drucken"));
    bbPrint->setObjectName(QStringLiteral("bbPrint"));
    dxBarButton3 = Item(bbPrint, "dxBarButton3", QStringLiteral("Fahrplan 1:1"));
    dxBarButton5 = Item(bbPrint, "dxBarButton5", QStringLiteral("Fahrplan (Seite angepaßt)"));
    bbPrint->addSeparator();
    dxBarFarbdruck = Item(bbPrint, "dxBarFarbdruck", QStringLiteral("Farbdruck"));
    // Farbdruck is a checkable toggle that starts checked.
    dxBarFarbdruck->setCheckable(true);
    dxBarFarbdruck->setChecked(true);
    // triggered is sent only when the user toggles the item, not by the setChecked above, so the
    // handler does not run while the menu is built.
    connect(dxBarFarbdruck, &QAction::triggered, this, [this] { dxBarFarbdruckClick(); });
    Datei1->addSeparator();
    Programmbeenden1 = Item(Datei1, "Programmbeenden1", QStringLiteral("Programm beenden"));
    connect(Programmbeenden1, &QAction::triggered, this, [this] { Programmbeenden1Click(); });

    dxBarSubItem2 = bar->addMenu(QStringLiteral("Bearbeiten"));
    dxBarSubItem2->setObjectName(QStringLiteral("dxBarSubItem2"));
    dxBarSubItem2->setProperty("helpContext", 16);
    Undo1 = Item(dxBarSubItem2, "Undo1", QStringLiteral("Rückgängig"));
    Undo1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    Redo1 = Item(dxBarSubItem2, "Redo1", QStringLiteral("Wiederholen"));
    // Two shortcuts for Redo; the first, Ctrl+Y, is the one the menu shows.
    Redo1->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    dxBarSubItem2->addSeparator();
    BhfDBBtn = Item(dxBarSubItem2, "BhfDBBtn", QStringLiteral("Bahnhofsdatenbank"));
    dxBarSubItem2->addSeparator();
    bbPlanScannen = Item(dxBarSubItem2, "bbPlanScannen", QStringLiteral("Fahrplan scannen"));

    bbplan = bar->addMenu(QStringLiteral("Anzeige"));
    bbplan->setObjectName(QStringLiteral("bbplan"));
    bbplan->setProperty("helpContext", 23);
    bbMann = Item(bbplan, "bbMann", QStringLiteral("Fahrdienstleiter"));
    bbBhf = Item(bbplan, "bbBhf", QStringLiteral("Bahnhofsfahrplan"));
    bbZug = Item(bbplan, "bbZug", QStringLiteral("Zuglauf"));

    Hilfe1 = bar->addMenu(QStringLiteral("Hilfe"));
    Hilfe1->setObjectName(QStringLiteral("Hilfe1"));
    Hilfe1->setProperty("helpContext", 11);
    dxBarButton1 = Item(Hilfe1, "dxBarButton1", QStringLiteral("Zentoria-Hilfe Inhalt"));
    dxBarButton1->setStatusTip(QStringLiteral("Hilfe starten"));
    dxBarButton1->setShortcut(QKeySequence(Qt::Key_F1));
    // With an application-wide context, F1 opens the help from any window of the program, not only
    // while the main window is active.
    dxBarButton1->setShortcutContext(Qt::ApplicationShortcut);
    connect(dxBarButton1, &QAction::triggered, this, [this] { dxBarButton1Click(); });
    Hilfe1->addSeparator();
    TREVALONHomepage1 = Item(Hilfe1, "TREVALONHomepage1", QStringLiteral("Trevalon Homepage"));
    connect(TREVALONHomepage1, &QAction::triggered, this, [this] { TREVALONHomepage1Click(); });
    Hilfe1->addSeparator();
    Info1 = Item(Hilfe1, "Info1", QStringLiteral("Info..."));
    Info1->setProperty("helpContext", 20);
    connect(Info1, &QAction::triggered, this, [this] { Info1Click(); });
}

// The page is made without a parent; it gets one when CreateToolPanel adds it as a tab.
void TFMain::CreateFahrplanTab() {
    tsFahrplan = new QWidget;
    tsFahrplan->setObjectName(QStringLiteral("tsFahrplan"));
    tsFahrplan->setProperty("helpContext", 18);
    QHBoxLayout* row = TabRow(tsFahrplan);
    QLabel* editBezCaption = Caption(tsFahrplan, QStringLiteral("Bezeichnung:"));
    row->addWidget(editBezCaption);
    // Hinted keeps the QLineEdit type, so the member gets the hint without a cast.
    EditBez = Hinted(new QLineEdit(tsFahrplan), QStringLiteral("Fahrplanbezeichnung eingeben"));
    EditBez->setObjectName(QStringLiteral("EditBez"));
    // The edit may grow from 90 to at most 180 pixels as the row widens.
    EditBez->setMinimumWidth(90);
    EditBez->setMaximumWidth(180);
    row->addWidget(EditBez);
    // The buddy can only be set once the edit exists, so it comes after the edit is made and
    // added.
    editBezCaption->setBuddy(EditBez);
    row->addSpacing(8);
    QLabel* editBemCaption = Caption(tsFahrplan, QStringLiteral("Kurzbeschreibung:"));
    row->addWidget(editBemCaption);
    EditBem = Hinted(new QLineEdit(tsFahrplan), QStringLiteral("Kurzbeschreibung eingeben "));
    EditBem->setObjectName(QStringLiteral("EditBem"));
    EditBem->setMinimumWidth(90);
    EditBem->setMaximumWidth(240);
    row->addWidget(EditBem);
    editBemCaption->setBuddy(EditBem);
    row->addSpacing(12);
    FahrdienstBtn = ToolButton(tsFahrplan, "FahrdienstBtn", QStringLiteral("Fahrdienstleiter"),
                               QStringLiteral("Fahrdienstleiter"));
    TabelleBtn = ToolButton(tsFahrplan, "TabelleBtn", QStringLiteral("Zuglauf"),
                            QStringLiteral("Zuglauf anzeigen"));
    FahrplanBtn = ToolButton(tsFahrplan, "FahrplanBtn", QStringLiteral("Bahnhofsfahrplan"),
                             QStringLiteral("Abfahrt / Ankuft"));
    PlanScannenBtn = ToolButton(tsFahrplan, "PlanScannenBtn", QStringLiteral("Scannen"),
                                QStringLiteral("Fahrplan auf Fehler scannen"));
    // The buttons enter the row in the order of this list.
    for (QToolButton* b : {FahrdienstBtn, TabelleBtn, FahrplanBtn, PlanScannenBtn})
        row->addWidget(b);
}

// Two station buttons; the stretch after them keeps them at the left edge.
void TFMain::CreateBahnhofTab() {
    tsBahnhof = new QWidget;
    tsBahnhof->setObjectName(QStringLiteral("tsBahnhof"));
    tsBahnhof->setProperty("helpContext", 22);
    QHBoxLayout* row = TabRow(tsBahnhof);
    sbBhfPlus = ToolButton(tsBahnhof, "sbBhfPlus", QStringLiteral("Bahnhof einfügen"),
                           QStringLiteral("Bahnhof hinzufügen"));
    sbBhfMinus = ToolButton(tsBahnhof, "sbBhfMinus", QStringLiteral("Bahnhof löschen"),
                            QStringLiteral("Markierten Bahnhof löschen"));
    row->addWidget(sbBhfPlus);
    row->addWidget(sbBhfMinus);
    row->addStretch(1);
}

void TFMain::CreateZuegeTab() {
    tsZuege = new QWidget;
    tsZuege->setObjectName(QStringLiteral("tsZuege"));
    tsZuege->setProperty("helpContext", 24);
    QHBoxLayout* row = TabRow(tsZuege);
    NewTrainBtn = ToolButton(tsZuege, "NewTrainBtn", QStringLiteral("Neuer Zug"),
                             QStringLiteral("Neuen Zug hinzufügen"));
    ZugDelBtn = ToolButton(tsZuege, "ZugDelBtn", QStringLiteral("Zug löschen"),
                           QStringLiteral("Makierten Zug löschen"));
    NewNameBtn = ToolButton(tsZuege, "NewNameBtn", QStringLiteral("Zugname"),
                            QStringLiteral("Zugnamen ändern"));
    ZugTaktBtn = ToolButton(tsZuege, "ZugTaktBtn", QStringLiteral("Zug wiederholen..."),
                            QStringLiteral("Markierten Zug im Takt wiederholen"));
    FahrzeitenBtn = ToolButton(tsZuege, "FahrzeitenBtn", QStringLiteral("Fahrzeiten..."),
                               QStringLiteral("Fahrzeiten des markierten Zuges bearbeiten"));
    // The commands on the marked train's whole run go below the others, so
    // the tab keeps the width of the smallest window.
    auto* commands = new QGridLayout;
    // Row 0 holds New, Delete and Name; row 1 holds the two commands that work on the marked
    // train's whole run.
    commands->setSpacing(4);
    commands->addWidget(NewTrainBtn, 0, 0);
    commands->addWidget(ZugDelBtn, 0, 1);
    commands->addWidget(NewNameBtn, 0, 2);
    auto* perRun = new QHBoxLayout;
    perRun->setSpacing(4);
    perRun->addWidget(ZugTaktBtn);
    perRun->addWidget(FahrzeitenBtn);
    perRun->addStretch(1);
    // Row 1, column 0, spanning one row and three columns, so the pair sits under all three
    // buttons above.
    commands->addLayout(perRun, 1, 0, 1, 3);
    row->addLayout(commands);
    row->addSpacing(12);
    QLabel* colBoxCaption = Caption(tsZuege, QStringLiteral("Zugfarbe:"));
    row->addWidget(colBoxCaption);
    ColBox =
        Hinted(new QComboBox(tsZuege), QStringLiteral("Farbe für den markierten Zug auswählen"));
    ColBox->setObjectName(QStringLiteral("ColBox"));
    // The icon size is set to the swatch size so each swatch shows at full size in the list.
    ColBox->setIconSize(QSize(SwatchWidth, SwatchHeight));
    FillColourBox(ColBox, TrainColorItems);
    // No choice yet: new trains are blue.
    ColBox->setCurrentIndex(-1);
    row->addWidget(ColBox);
    colBoxCaption->setBuddy(ColBox);
    row->addSpacing(12);
    rgZugMoveTyp = Hinted(new QGroupBox(QStringLiteral("Zug verschieben"), tsZuege),
                          QStringLiteral("Modus zum Zug verschieben einstellen"));
    rgZugMoveTyp->setObjectName(QStringLiteral("rgZugMoveTyp"));
    auto* group = new QHBoxLayout(rgZugMoveTyp);
    group->setContentsMargins(6, 0, 6, 0);
    // Both radio buttons share the group box as parent, which makes them mutually exclusive
    // without a QButtonGroup.
    rgZugMoveTypItem[0] = new QRadioButton(QStringLiteral("Teilstrecke"), rgZugMoveTyp);
    rgZugMoveTypItem[1] = new QRadioButton(QStringLiteral("Gesamter Zug"), rgZugMoveTyp);
    // Checked before the signals are connected, so building the group calls no handler; item 0
    // matches MoveKind 0 in rgZugMoveTypClick.
    rgZugMoveTypItem[0]->setChecked(true);
    for (QRadioButton* r : rgZugMoveTypItem) {
        group->addWidget(r);
        // A switch sends toggled twice: going from Teilstrecke to Gesamter Zug gives
        // toggled(false) on item 0 and toggled(true) on item 1; only the true one calls the
        // handler, so it runs once per change.
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                rgZugMoveTypClick();
        });
    }
    row->addWidget(rgZugMoveTyp);
    row->addStretch(1);
}

// The three boxes get their texts and hints from the plan settings functions; no index is set, so
// each shows its first item once filled.
void TFMain::CreateZeitachseTab() {
    tsZeitachse = new QWidget;
    tsZeitachse->setObjectName(QStringLiteral("tsZeitachse"));
    tsZeitachse->setProperty("helpContext", 25);
    QHBoxLayout* row = TabRow(tsZeitachse);
    QLabel* uhrBegBoxCaption = Caption(tsZeitachse, QStringLiteral("Startzeit:"));
    row->addWidget(uhrBegBoxCaption);
    UhrBegBox = Hinted(new QComboBox(tsZeitachse), UhrBegHint());
    UhrBegBox->setObjectName(QStringLiteral("UhrBegBox"));
    // Adding items to an empty combo box makes item 0 current.
    UhrBegBox->addItems(UhrBegItems());
    row->addWidget(UhrBegBox);
    uhrBegBoxCaption->setBuddy(UhrBegBox);
    row->addSpacing(8);
    QLabel* uhrEndBoxCaption = Caption(tsZeitachse, QStringLiteral("Endzeit:"));
    row->addWidget(uhrEndBoxCaption);
    UhrEndBox = Hinted(new QComboBox(tsZeitachse), UhrEndHint());
    UhrEndBox->setObjectName(QStringLiteral("UhrEndBox"));
    UhrEndBox->addItems(UhrEndItems());
    row->addWidget(UhrEndBox);
    uhrEndBoxCaption->setBuddy(UhrEndBox);
    row->addSpacing(8);
    QLabel* pPMinBoxCaption = Caption(tsZeitachse, QStringLiteral("Auflösung:"));
    row->addWidget(pPMinBoxCaption);
    PPMinBox = Hinted(new QComboBox(tsZeitachse), PPMinHint());
    PPMinBox->setObjectName(QStringLiteral("PPMinBox"));
    PPMinBox->addItems(PPMinItems());
    row->addWidget(PPMinBox);
    pPMinBoxCaption->setBuddy(PPMinBox);
    row->addStretch(1);
}

void TFMain::CreateSonstTab() {
    tsSonst = new QWidget;
    tsSonst->setObjectName(QStringLiteral("tsSonst"));
    tsSonst->setProperty("helpContext", 26);
    QHBoxLayout* row = TabRow(tsSonst);
    QLabel* gridChoiceBoxCaption = Caption(tsSonst, QStringLiteral("Gitterlinien:"));
    row->addWidget(gridChoiceBoxCaption);
    GridChoiceBox = Hinted(new QComboBox(tsSonst), GridChoiceHint());
    GridChoiceBox->setObjectName(QStringLiteral("GridChoiceBox"));
    GridChoiceBox->setIconSize(QSize(GridSampleWidth, GridSampleHeight));
    // The style number counts up with the items, so item i shows the sample of style i and the box
    // index equals the style number.
    int style = 0;
    for (const QString& item : GridChoiceItems()) {
        const QImage sample = GridStyleSample(style++);
        // As with the colour swatches, a null sample gives an empty icon; this box does show text
        // beside it.
        GridChoiceBox->addItem(sample.isNull() ? QIcon() : QIcon(QPixmap::fromImage(sample)), item);
    }
    row->addWidget(GridChoiceBox);
    gridChoiceBoxCaption->setBuddy(GridChoiceBox);
    row->addSpacing(8);
    QLabel* colBoxBackCaption = Caption(tsSonst, QStringLiteral("Hintergrund:"));
    row->addWidget(colBoxBackCaption);
    ColBoxBack = Hinted(new QComboBox(tsSonst), ColBoxBackHint());
    ColBoxBack->setObjectName(QStringLiteral("ColBoxBack"));
    ColBoxBack->setIconSize(QSize(SwatchWidth, SwatchHeight));
    FillColourBox(ColBoxBack, BackColorItems);
    // The start index is whatever SelectColorItem returns for the plan's default background
    // colour.
    ColBoxBack->setCurrentIndex(SelectColorItem(-1, PlanDefaultBackColor));
    row->addWidget(ColBoxBack);
    colBoxBackCaption->setBuddy(ColBoxBack);
    row->addSpacing(8);
    // The check box's caption and hint both come from the plan settings functions.
    cbTaktFP = Hinted(new QCheckBox(TaktFPCaption(), tsSonst), TaktFPHint());
    cbTaktFP->setObjectName(QStringLiteral("cbTaktFP"));
    row->addWidget(cbTaktFP);
    row->addSpacing(12);
    SpeedButton1 = ToolButton(tsSonst, "SpeedButton1", QStringLiteral("Bild exportieren"),
                              QStringLiteral("Fahrplan als Bitmap exportieren"));
    row->addWidget(SpeedButton1);
    row->addStretch(1);
}

// The five pages are built first and then added as tabs in this order, which gives them indexes 0
// to 4.
void TFMain::CreateToolPanel() {
    BtnPanel = new QWidget;
    BtnPanel->setObjectName(QStringLiteral("BtnPanel"));
    auto* layout = new QVBoxLayout(BtnPanel);
    layout->setContentsMargins(2, 2, 2, 2);
    PageControl1 = new QTabWidget(BtnPanel);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Without scroll buttons every tab heading is drawn at once.
    PageControl1->setUsesScrollButtons(false);
    CreateFahrplanTab();
    CreateBahnhofTab();
    CreateZuegeTab();
    CreateZeitachseTab();
    CreateSonstTab();
    PageControl1->addTab(tsFahrplan, QStringLiteral("Fahrplan"));
    PageControl1->addTab(tsBahnhof, QStringLiteral("Bahnhöfe"));
    PageControl1->addTab(tsZuege, QStringLiteral("Züge"));
    PageControl1->addTab(tsZeitachse, QStringLiteral("Zeitachse"));
    PageControl1->addTab(tsSonst, QStringLiteral("Sonstiges"));
    // Measured after all five pages are in, so the height covers the tallest page, such as the two
    // button rows on Züge; it then stays fixed when the window is resized.
    PageControl1->setFixedHeight(PageControl1->sizeHint().height());
    layout->addWidget(PageControl1);
}

// Stacks a title strip over a scroll area whose content widget carries the plan image.
void TFMain::CreateCentre() {
    Panel1 = new QWidget;
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* layout = new QVBoxLayout(Panel1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    TitelPanel = new QLabel(QStringLiteral("  Fahrplan:"), Panel1);
    TitelPanel->setObjectName(QStringLiteral("TitelPanel"));
    // The title strip has its own colours and bold text, set through a style sheet on the label.
    TitelPanel->setStyleSheet(QStringLiteral(
        "QLabel { background: #000080; color: #ffffc0; font-weight: bold; padding: 3px; }"));
    layout->addWidget(TitelPanel);

    PlanBox = new QScrollArea(Panel1);
    PlanBox->setObjectName(QStringLiteral("PlanBox"));
    PlanBox->setBackgroundRole(QPalette::Base);
    PlanBox->setStyleSheet(QStringLiteral("QScrollArea#PlanBox { background: white; }"));
    // The content widget keeps its own size instead of being stretched to the viewport, so scroll
    // bars appear once it is larger than the visible area.
    PlanBox->setWidgetResizable(false);
    PlanBoxContent = new QWidget;
    PlanBoxContent->setObjectName(QStringLiteral("PlanBoxContent"));
    // Auto-fill with a white Window colour paints the area around the plan image white.
    PlanBoxContent->setAutoFillBackground(true);
    QPalette white = PlanBoxContent->palette();
    white.setColor(QPalette::Window, Qt::white);
    PlanBoxContent->setPalette(white);
    PlanImage = new TPlanImage(PlanBoxContent);
    // The image sits 8 pixels in from the content's top left corner.
    PlanImage->move(8, 8);
    // Paint events of the image are passed on to PlanImagePaint on this window.
    PlanImage->OnPaint = [this](QPaintEvent* e) { PlanImagePaint(e); };
    PlanBox->setWidget(PlanBoxContent);
    // Stretch 1 gives the scroll area all height the title strip does not take.
    layout->addWidget(PlanBox, 1);
}

void TFMain::CreateInfoPanel() {
    InfoPanel = new QWidget;
    InfoPanel->setObjectName(QStringLiteral("InfoPanel"));
    // The bold font set on the panel is inherited by every label in it.
    QFont bold = InfoPanel->font();
    bold.setBold(true);
    InfoPanel->setFont(bold);
    auto* row = new QHBoxLayout(InfoPanel);
    row->setContentsMargins(0, 1, 0, 1);
    row->setSpacing(2);
    // The selector names the widget by object name, so the border goes on that widget only and not
    // on its children; the name must be set before this is called.
    auto sunken = [](QWidget* w) {
        w->setStyleSheet(QStringLiteral("#%1 { border: 1px inset #a0a0a0; }").arg(w->objectName()));
        w->setFixedHeight(21);
    };
    ModusPanel = new QWidget(InfoPanel);
    ModusPanel->setObjectName(QStringLiteral("ModusPanel"));
    auto* modus = new QHBoxLayout(ModusPanel);
    modus->setContentsMargins(0, 0, 0, 0);
    modus->setSpacing(4);
    ModusCaption = new QLabel(QStringLiteral("  Modus:"), ModusPanel);
    ModusLabel = new QLabel(ModusPanel);
    ModusLabel->setObjectName(QStringLiteral("ModusLabel"));
    modus->addWidget(ModusCaption);
    // The mode text takes whatever width the caption leaves in the panel.
    modus->addWidget(ModusLabel, 1);
    sunken(ModusPanel);
    BhfLabel = new QLabel(QStringLiteral("  Bahnhof:"), InfoPanel);
    BhfLabel->setObjectName(QStringLiteral("BhfLabel"));
    // The three fixed widths are 184, 82 and 111 pixels; the mode panel, added with stretch 1,
    // takes the rest of the row.
    BhfLabel->setFixedWidth(184);
    GlsLabel = new QLabel(InfoPanel);
    GlsLabel->setObjectName(QStringLiteral("GlsLabel"));
    GlsLabel->setFixedWidth(82);
    TimeLabel = new QLabel(InfoPanel);
    TimeLabel->setObjectName(QStringLiteral("TimeLabel"));
    TimeLabel->setFixedWidth(111);
    for (QLabel* l : {BhfLabel, GlsLabel, TimeLabel})
        sunken(l);
    row->addWidget(ModusPanel, 1);
    row->addWidget(BhfLabel);
    row->addWidget(GlsLabel);
    row->addWidget(TimeLabel);

    statusBar()->setObjectName(QStringLiteral("sb1"));
    // The size grip in the status bar's corner lets the window be resized from there.
    statusBar()->setSizeGripEnabled(true);
}
