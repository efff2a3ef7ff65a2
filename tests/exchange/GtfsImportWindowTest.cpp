// "Datei" → "GTFS-Fahrplan importieren..." on the real main window: the
// dialog as a user fills it, and the plan it makes opened, scanned and
// printed.
#include "GtfsFeedFiles.h"
#include "GtfsRules.h"
#include "ScriptedRunner.h"
#include "StoreFixture.h"
#include "app/DataModule.h"
#include "app/MainWindow.h"
#include "exchange/TFGtfsImport.h"
#include "print/TPrintPreview.h"
#include "store/TableSchema.h"
#include "views/TFPlanError.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The running program's data module on a scratch directory.
struct ProgramTables : StoreFixture {
    // Points the global dm at this fixture's data module for the test's lifetime and clears it
    // again, so no later test reaches a destroyed module.
    ProgramTables() { dm = Dm.get(); }
    ~ProgramTables() { dm = nullptr; }
};

const QDate Tuesday(2024, 3, 12);

QString WriteFeed(const TempDir& dir, const GtfsFeedFiles& files) {
    // The number in the name grows with the number of entries in the directory, so a second feed
    // in the same TempDir does not overwrite the first.
    const QString file = dir.File(u"feed%1.zip"_s.arg(QDir(dir.Path()).count()));
    EXPECT_TRUE(files.Write(file));
    return file;
}

// RE 1 and RB 3 arrive on track 1 of Bhausen at the same minute; RE 2 runs back.
QString WriteLineFeed(const TempDir& dir) {
    return WriteFeed(dir, GtfsFeedFiles::ThreeTrains(u"D"_s, u"RE 2"_s));
}

TFGtfsImport* AsImport(QDialog& d) {
    auto* dialog = qobject_cast<TFGtfsImport*>(&d);
    // The class name is printed so that a dialog shown out of the expected order can be
    // identified.
    EXPECT_NE(dialog, nullptr) << "got " << d.metaObject()->className();
    return dialog;
}

QStringList Stations(const TFGtfsImport& g) {
    QStringList names;
    for (int i = 0; i < g.lbStations->count(); ++i)
        names << g.lbStations->item(i)->text();
    return names;
}

// Chooses the feed through the dialog's file dialog, as a user does.
void ChooseFeed(ScriptedRunner& runner, TFGtfsImport& g, const QString& feed) {
    // The answer must be queued before the click, because the click opens the modal file dialog
    // that the runner answers.
    runner.Queue([feed](QDialog& d) {
        auto* fd = qobject_cast<QFileDialog*>(&d);
        EXPECT_NE(fd, nullptr);
        if (!fd)
            return int(QDialog::Rejected);
        EXPECT_EQ(fd->acceptMode(), QFileDialog::AcceptOpen);
        return TypeAndAccept(*fd, feed);
    });
    g.FeedBtn->click();
}

} // namespace

TEST(GtfsImportWindow, ImportOpenScanAndPrintToPdf) {
    ProgramTables tables;
    TempDir dir;
    const QString feed = WriteLineFeed(dir);
    const QString pdf = dir.File(u"plan.pdf"_s);
    ScriptedRunner runner;
    TFMain w;
    w.show();
    // Queued before the menu action fires, since the action opens the import dialog modally.
    runner.Queue([&](QDialog& d) {
        TFGtfsImport* g = AsImport(d);
        if (!g)
            return int(QDialog::Rejected);
        EXPECT_EQ(g->windowTitle(), u"GTFS-Fahrplan importieren"_s);
        // OK stays disabled until a feed has been read.
        EXPECT_FALSE(g->OKBtn->isEnabled());
        // The date is set before the feed is chosen, so the feed is read for Tuesday.
        g->EditDate->setDate(Tuesday);
        ChooseFeed(runner, *g, feed);
        EXPECT_EQ(g->EditFeed->text(), feed);
        EXPECT_EQ(g->cbRoute->currentText(), u"RE 5 – Adorf - Eheim (R1)"_s);
        EXPECT_EQ(Stations(*g), (QStringList{u"Adorf"_s, u"Bhausen"_s, u"Cstadt"_s, u"Dorf"_s}));
        EXPECT_EQ(g->lInfo->text(), u"3 Züge an 4 Bahnhöfen."_s);
        // The proposed plan name is the route's short name followed by the date.
        EXPECT_EQ(g->EditName->text(), u"RE 5 12.03.2024"_s);
        EXPECT_TRUE(g->OKBtn->isEnabled());
        g->OKBtn->click();
        return g->result();
    });
    w.GtfsImport1->trigger();
    // Each queued answer, including the file dialog's, must have been used.
    ASSERT_TRUE(runner.AllAnswersUsed());
    ASSERT_FALSE(runner.Shown.empty());
    EXPECT_EQ(runner.Shown.back().Title, u"Hinweis"_s);
    // The note names each station that the import added to the station database.
    EXPECT_EQ(runner.Shown.back().Text,
              u"Fahrplan „RE 5 12.03.2024“ gespeichert: 4 Bahnhöfe, 3 Züge.\n"
              u"Neu in der Bahnhofsdatenbank: „Adorf“, „Bhausen“, „Cstadt“, „Dorf“."_s);

    // Open in the window, as "Öffnen" leaves a stored plan.
    EXPECT_TRUE(PlanOpen);
    // After the import the plan is open as a stored, unmodified document, as after opening.
    EXPECT_EQ(w.DocState, DocStored);
    EXPECT_FALSE(w.Modified);
    EXPECT_EQ(w.Plan.PlanName, u"RE 5 12.03.2024"_s);
    EXPECT_EQ(w.Plan.StationCount, 4);
    EXPECT_EQ(w.Plan.TrainCount, 3);
    EXPECT_EQ(PlanRuleFault(w.Plan), "");
    EXPECT_EQ(w.EditMode, 2);
    EXPECT_TRUE(w.Save1->isEnabled());
    // One row for each station added to the station database.
    EXPECT_EQ(tables.Rows(BahnhofFile), 4);

    // The scan finds RE 1 and RB 3 on one track.
    w.PlanScannenBtnClick();
    EXPECT_TRUE(w.FPlanError->isVisible());
    QStringList findings;
    for (int r = 0; r < w.FPlanError->DBGrid1->rowCount(); ++r)
        findings << w.FPlanError->DBGrid1->item(r, 0)->text();
    // RE 1 and RB 3 arriving on track 1 of Bhausen at the same minute give the finding "Gleis
    // besetzt".
    EXPECT_TRUE(findings.contains(u"Gleis besetzt"_s)) << findings.join(u", "_s).toStdString();

    // Printed on one page into a PDF through the preview and the print dialog.
    runner.Queue([&](QDialog& d) {
        auto* preview = dynamic_cast<TPrintPreview*>(&d);
        EXPECT_NE(preview, nullptr);
        if (!preview)
            return int(QDialog::Rejected);
        // The print dialog opens from within the preview, so its answer is queued before BtnPrint
        // is clicked.
        runner.Queue([&](QDialog& p) {
            auto* print = qobject_cast<QPrintDialog*>(&p);
            EXPECT_NE(print, nullptr);
            if (!print)
                return int(QDialog::Rejected);
            print->printer()->setOutputFormat(QPrinter::PdfFormat);
            print->printer()->setOutputFileName(pdf);
            return int(QDialog::Accepted);
        });
        preview->BtnPrint->click();
        // The preview is closed after printing; its result is not the printed output.
        return int(QDialog::Rejected);
    });
    w.dxBarButton5->trigger();
    EXPECT_TRUE(runner.AllAnswersUsed());
    QFile printed(pdf);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    const QByteArray bytes = printed.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // "/Type /Page" also matches inside "/Type /Pages", so two matches means the page tree plus
    // one page.
    EXPECT_GE(bytes.count("/Type /Page"), 2); // the page tree and one page
    // PlanOpen is global state, so it is reset for later tests.
    PlanOpen = false;
}

TEST(GtfsImportWindow, AskedFirstAboutTheOpenPlanAndCancelStoresNothing) {
    ProgramTables tables;
    TempDir dir;
    const QString feed = WriteLineFeed(dir);
    ScriptedRunner runner;
    TFMain w;
    w.Plan.PlanName = u"Offen"_s;
    w.DocState = DocNew;
    w.Modified = true;
    // The question about the unsaved plan comes before the import dialog and is answered No.
    runner.QueueNo();
    runner.Queue([&](QDialog& d) {
        TFGtfsImport* g = AsImport(d);
        if (!g)
            return int(QDialog::Rejected);
        g->EditDate->setDate(Tuesday);
        g->EditFeed->setText(feed);
        g->LoadFeed();
        EXPECT_TRUE(g->OKBtn->isEnabled());
        g->BtnCancel->click();
        return g->result();
    });
    w.GtfsImport1->trigger();
    // Two shown entries, the first being the save question.
    ASSERT_EQ(runner.Shown.size(), 2u);
    EXPECT_EQ(runner.Shown[0].Text, u"Akt. Fahrplan ist noch nicht gespeichert ! - Speichern ?"_s);
    EXPECT_EQ(w.Plan.PlanName, u"Offen"_s);
    EXPECT_TRUE(w.Modified);
    EXPECT_EQ(tables.Rows(SavePlanFile), 0);
    // Cancelling stores neither a plan nor any station.
    EXPECT_EQ(tables.Rows(BahnhofFile), 0);
}

TEST(GtfsImportWindow, TheDialogShowsWhatTheChoiceGives) {
    ProgramTables tables;
    TempDir dir;
    ScriptedRunner runner;
    // The dialog is built directly on the data module, without the main window.
    TFGtfsImport g(*tables.Dm);
    g.EditDate->setDate(Tuesday);

    // Not a feed.
    const QString text = dir.File(u"text.zip"_s);
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file has a .zip name but is plain text, so reading it fails before any route is listed.
    f.write("route_id\n");
    f.close();
    g.EditFeed->setText(text);
    g.LoadFeed();
    EXPECT_EQ(g.lInfo->text(),
              u"„%1“ ist keine ZIP-Datei; ein GTFS-Feed ist ein ZIP-Archiv."_s.arg(text));
    EXPECT_FALSE(g.OKBtn->isEnabled());
    EXPECT_EQ(g.cbRoute->count(), 0);

    // 51 trains: refused until one direction is chosen.
    g.EditFeed->setText(WriteFeed(dir, GtfsFeedFiles::Shuttles(51)));
    g.LoadFeed();
    EXPECT_EQ(g.lInfo->text(), u"Die Auswahl ergibt 51 Züge; ein Fahrplan fasst höchstens 50. "
                               u"Bitte Richtung oder Stunden einschränken."_s);
    EXPECT_FALSE(g.OKBtn->isEnabled());
    // Index 2 is direction "1"; index 0 is used below to drop the direction filter again.
    g.cbDirection->setCurrentIndex(2); // "1"
    EXPECT_EQ(g.lInfo->text(), u"25 Züge an 2 Bahnhöfen."_s);
    g.cbDirection->setCurrentIndex(0);
    // Hours 0 to 20 leave 50 shuttles, which is within the limit.
    g.ToBox->setValue(20);
    EXPECT_EQ(g.lInfo->text(), u"50 Züge an 2 Bahnhöfen."_s);
    EXPECT_TRUE(g.OKBtn->isEnabled());
    g.FromBox->setValue(20);
    // Equal hours are refused before any trips are counted.
    EXPECT_EQ(g.lInfo->text(), u"Die Stunde „von“ muss vor der Stunde „bis“ liegen."_s);
    EXPECT_FALSE(g.OKBtn->isEnabled());
    g.FromBox->setValue(0);
    // The full day is restored so the next feed is not filtered by hours.
    g.ToBox->setValue(24);

    // Leaving stations out; one is too few.
    g.EditFeed->setText(WriteLineFeed(dir));
    g.LoadFeed();
    EXPECT_EQ(g.lInfo->text(), u"3 Züge an 4 Bahnhöfen."_s);
    // Without Cstadt RE 1 runs from Bhausen straight to Dorf.
    g.lbStations->item(2)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(g.lInfo->text(), u"3 Züge an 3 Bahnhöfen."_s);
    // Without Adorf, RE 2 and RB 3 touch one station each.
    g.lbStations->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(g.lInfo->text(), u"1 Zug an 2 Bahnhöfen. Nicht übernommen: 2 Fahrten (2 mit weniger "
                               u"als zwei Bahnhöfen des Fahrplans)."_s);
    g.lbStations->item(1)->setCheckState(Qt::Unchecked);
    // With only Dorf checked, fewer than two stations are chosen.
    EXPECT_EQ(g.lInfo->text(), u"Ein Fahrplan braucht mindestens zwei Bahnhöfe; gewählt sind 1."_s);
    EXPECT_FALSE(g.OKBtn->isEnabled());
    g.lbStations->item(0)->setCheckState(Qt::Checked);
    // Checking Adorf again gives two stations and enables OK.
    EXPECT_TRUE(g.OKBtn->isEnabled());

    // A date without service, typed: read once the typing rests.
    g.EditDate->setDate(QDate(2024, 3, 16));
    // A changed date is read only once typing has rested, so the test waits for the text instead
    // of checking it at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return g.lInfo->text().startsWith(u"Am 16.03.2024"_s); }));
    EXPECT_EQ(g.lInfo->text(), u"Am 16.03.2024 fährt keine Fahrt der Linie RE 5 – Adorf - Eheim "
                               u"(R1)."_s);
    EXPECT_FALSE(g.OKBtn->isEnabled());
    // On a date without service the station list is emptied, but the name still follows the date.
    EXPECT_EQ(g.lbStations->count(), 0);
    EXPECT_EQ(g.EditName->text(), u"RE 5 16.03.2024"_s);

    // A name already stored: said, and the dialog stays.
    g.EditDate->setDate(Tuesday);
    // The first accept stores the plan under the default name.
    g.accept(); // OK right after typing the date takes that date
    EXPECT_EQ(g.result(), int(QDialog::Accepted));
    EXPECT_EQ(tables.Rows(SavePlanFile), 1);
    // The result is reset so the next accept's outcome can be seen.
    g.setResult(0);
    // The same name is refused with an error message, and the dialog stays open.
    g.accept();
    EXPECT_EQ(g.result(), 0);
    ASSERT_FALSE(runner.Shown.empty());
    EXPECT_EQ(runner.Shown.back().Title, u"Fehler"_s);
    EXPECT_EQ(runner.Shown.back().Text, u"Ein Fahrplan „RE 5 12.03.2024“ ist schon gespeichert; "
                                        u"bitte einen anderen Namen wählen."_s);
    // Appends " B" to the name, making it unique.
    QTest::keyClicks(g.EditName, u" B"_s);
    g.accept();
    EXPECT_EQ(g.result(), int(QDialog::Accepted));
    EXPECT_EQ(tables.Rows(SavePlanFile), 2);
    // The second import adds no stations, since all four are already stored.
    EXPECT_EQ(tables.Rows(BahnhofFile), 4);
}

TEST(GtfsImportWindow, TwentyOneStationsUntilOneIsLeftOut) {
    ProgramTables tables;
    TempDir dir;
    const QString feed = WriteFeed(dir, GtfsFeedFiles::LongTrip(21));
    ScriptedRunner runner;
    TFGtfsImport g(*tables.Dm);
    g.EditDate->setDate(Tuesday);
    g.EditFeed->setText(feed);
    g.LoadFeed();
    // All 21 stations are listed even though the selection is refused.
    EXPECT_EQ(g.lbStations->count(), 21);
    EXPECT_EQ(g.lInfo->text(), u"Die Auswahl hat 21 Bahnhöfe; ein Fahrplan fasst höchstens 20. "
                               u"Bitte Bahnhöfe abwählen."_s);
    EXPECT_FALSE(g.OKBtn->isEnabled());
    // Unchecking any one station brings the selection to the limit of 20.
    g.lbStations->item(10)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(g.lInfo->text(), u"1 Zug an 20 Bahnhöfen."_s);
    g.accept();
    EXPECT_EQ(g.result(), int(QDialog::Accepted));
    // One row for each of the plan's 20 stations.
    EXPECT_EQ(tables.Rows(BhfPlanFile), 20);
}
