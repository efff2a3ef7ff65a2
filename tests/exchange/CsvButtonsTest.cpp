// "Als CSV speichern..." in the three table windows and the error list: the
// rows the window shows, with its column titles.
#include "../views/ViewPlans.h"
#include "ScriptedRunner.h"
#include "StoreFixture.h"
#include "views/ConflictScan.h"
#include "views/TFFahrdienst.h"
#include "views/TFPlanError.h"
#include "views/TFTabAnAb.h"
#include "views/TFTabPlan.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Short names for the point kinds keep each train below on one line; a point reads as kind,
// station number, track, hour and minute, so {Dep, 1, 1, 8, 0} is the departure from A on track 1
// at 08:00.
constexpr int Dep = ModusDeparture;
constexpr int Arr = ModusArrival;
constexpr int StopDep = ModusStopDeparture;

// Z and "Y;1" share track 2 of B at 09:10.
PlanRec BusyPlan() {
    PlanRec p = LinePlan(3, 2);
    // Two trains carry the name Z, so the sort box selects both of them. The name "Y;1" contains
    // the CSV separator, so every file it appears in must quote it.
    AddTrain(p, u"Z"_s, {{Dep, 1, 1, 8, 0}, {Arr, 2, 1, 8, 10}});
    AddTrain(p, u"Y;1"_s, {{Dep, 1, 2, 9, 0}, {Arr, 2, 2, 9, 10}});
    AddTrain(p, u"Z"_s,
             {{Dep, 1, 2, 9, 0}, {Arr, 2, 2, 9, 10}, {StopDep, 2, 2, 9, 15}, {Arr, 3, 2, 9, 30}});
    return p;
}

// The save dialog answered with `file`, typed as a user types it.
ScriptedRunner::Answer CsvName(const QString& file, const QString& initialName) {
    // The answer first checks that the window opened a save dialog with the expected title and
    // proposed file name, then types `file`. If the dialog is not a file dialog, the check fails
    // and the dialog is rejected.
    return [file, initialName](QDialog& d) {
        auto* fd = qobject_cast<QFileDialog*>(&d);
        EXPECT_NE(fd, nullptr);
        if (!fd)
            return int(QDialog::Rejected);
        EXPECT_EQ(fd->windowTitle(), u"Als CSV speichern"_s);
        EXPECT_EQ(fd->acceptMode(), QFileDialog::AcceptSave);
        // value(0) is the path the dialog proposes; section(u'/', -1) keeps its last part, so only
        // the proposed file name is compared, not the folder.
        EXPECT_EQ(fd->selectedFiles().value(0).section(u'/', -1), initialName);
        return TypeAndAccept(*fd, file);
    };
}

void SaveCsv(ScriptedRunner& runner, QToolButton* button, const QString& file,
             const QString& initialName) {
    // The answer is queued before the click because the dialog opens inside click(), and the
    // runner must already hold its answer by then.
    runner.Queue(CsvName(file, initialName));
    button->click();
}

QByteArray Contents(const QString& file) {
    QFile f(file);
    // A file that cannot be opened gives an empty array, so a missing file fails the comparison
    // instead of stopping the test.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray Csv(const QStringList& lines) {
    // The expected bytes are the byte-order mark, the lines joined by CRLF, and one more CRLF
    // after the last line.
    return "\xEF\xBB\xBF" + lines.join(u"\r\n"_s).toUtf8() + "\r\n";
}

} // namespace

TEST(CsvButtons, EachWindowSavesWhatItShows) {
    StoreFixture f;
    TempDir dir;
    ScriptedRunner runner;
    const PlanRec plan = BusyPlan();
    {
        TFTabPlan w(*f.Dm, plan);
        EXPECT_EQ(w.CsvBtn->accessibleName(), u"Als CSV speichern..."_s);
        QEvent enter(QEvent::Enter);
        // Entering the button makes the window show the button's accessible name in its status
        // bar.
        QCoreApplication::sendEvent(w.CsvBtn, &enter);
        EXPECT_EQ(w.sb1->currentMessage(), u"Als CSV speichern..."_s);
        w.cbsort->setCurrentIndex(w.cbsort->findText(u"Z"_s));
        w.cbsortChange();
        // The current row is remembered here to check that saving leaves the grid where it was.
        const int shownRow = w.sg1->currentRow();
        SaveCsv(runner, w.CsvBtn, dir.File(u"zuglauf.csv"_s), u"Zuglauf.csv"_s);
        // Both Z trains are listed. The second one's stop at B splits into A→B and B→C, which
        // gives three rows, as rowCount() confirms below.
        EXPECT_EQ(Contents(dir.File(u"zuglauf.csv"_s)),
                  Csv({u"Zugname;Abfahrt;Bahnhof;Gleis;Ankunft;Bahnhof;Gleis"_s,
                       u"Z;08:00:00;A;1;08:10:00;B;1"_s, u"Z;09:00:00;A;2;09:10:00;B;2"_s,
                       u"Z;09:15:00;B;2;09:30:00;C;2"_s}));
        EXPECT_EQ(w.sg1->rowCount(), 3);
        EXPECT_EQ(w.sg1->currentRow(), shownRow);
    }
    {
        TFFahrdienst w(*f.Dm, plan);
        w.cbsort->setCurrentIndex(1); // B
        w.cbsortChange();
        SaveCsv(runner, w.CsvBtn, dir.File(u"fdl"_s), u"Fahrdienstleiter.csv"_s);
        // The file was typed as "fdl" but is read back as fdl.csv, so saving adds the extension
        // when it is missing. The arrivals with no onward run leave the last two cells empty.
        EXPECT_EQ(Contents(dir.File(u"fdl.csv"_s)),
                  Csv({u"Zugname;Bahnhof(Von);Ankunft;Gleis;Abfahrt;Bahnhof (Nach)"_s,
                       u"\"Y;1\";A;09:10:00;2;;"_s, u"Z;A;08:10:00;1;;"_s,
                       u"Z;A;09:10:00;2;09:15:00;C"_s}));
    }
    {
        TFTabAnAb w(*f.Dm, plan);
        w.cbsort->setCurrentIndex(1); // B, arrivals
        w.cbsortChange();
        SaveCsv(runner, w.CsvBtn, dir.File(u"b.csv"_s), u"Fahrplan.csv"_s);
        EXPECT_EQ(Contents(dir.File(u"b.csv"_s)),
                  Csv({u"Uhrzeit;Gleis;ZugN;NBhf;ZeitNB;LBhf;ZeitLB"_s, u"08:10;1;Z;;;A;08:00"_s,
                       u"09:10;2;\"Y;1\";;;A;09:00"_s, u"09:10;2;Z;;;A;09:00"_s}));
    }
    {
        TFPlanError w;
        // Before any scan the list is empty: the titles only.
        SaveCsv(runner, w.CsvBtn, dir.File(u"leer.csv"_s), u"Fehlerliste.csv"_s);
        // Before any scan the list has no rows, so only the title line is written.
        EXPECT_EQ(Contents(dir.File(u"leer.csv"_s)),
                  Csv({u"Fehlertyp;Zugname;Uhrzeit;Bahnhof;Gleis;Bahnhof;Zugname"_s}));
        ASSERT_TRUE(ScanPlan(*f.Dm, plan));
        w.ShowRows(f.Dm->tTabCheck);
        SaveCsv(runner, w.CsvBtn, dir.File(u"fehler.csv"_s), u"Fehlerliste.csv"_s);
        // The expected file is built from what the grid shows, with "Y;1" quoted as the file
        // quotes it. The test therefore follows the scan's rows rather than fixed texts.
        QStringList lines{u"Fehlertyp;Zugname;Uhrzeit;Bahnhof;Gleis;Bahnhof;Zugname"_s};
        for (int r = 0; r < w.DBGrid1->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < w.DBGrid1->columnCount(); ++c)
                cells << w.DBGrid1->item(r, c)->text();
            lines << cells.join(u';').replace(u"Y;1"_s, u"\"Y;1\""_s);
        }
        // There must be at least one row besides the titles, so the comparison cannot pass on an
        // empty list.
        EXPECT_GE(lines.size(), 2);
        EXPECT_EQ(Contents(dir.File(u"fehler.csv"_s)), Csv(lines));
    }
    // Each queued dialog answer was used by some dialog.
    EXPECT_TRUE(runner.AllAnswersUsed());
}

TEST(CsvButtons, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo) {
    StoreFixture f;
    TempDir dir;
    ScriptedRunner runner;
    const PlanRec plan = BusyPlan();
    TFTabPlan w(*f.Dm, plan);
    const QString file = dir.File(u"zuglauf.csv"_s);
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alt");
    }
    runner.Queue(CsvName(file, u"Zuglauf.csv"_s));
    runner.QueueNo();
    w.CsvBtn->click();
    // Answering No to the overwrite question keeps the old contents.
    EXPECT_EQ(Contents(file), QByteArray("alt"));
    EXPECT_EQ(runner.Shown.back().Text, u"Datei existiert bereits ! - Überschreiben ?"_s);
    runner.Queue(CsvName(file, u"Zuglauf.csv"_s));
    runner.QueueYes();
    w.CsvBtn->click();
    const QByteArray written = Contents(file);
    EXPECT_TRUE(written.startsWith("\xEF\xBB\xBFZugname;"));

    // Cancelled: nothing asked, nothing written.
    const size_t shown = runner.Shown.size();
    runner.Queue([](QDialog& d) {
        d.reject();
        return int(QDialog::Rejected);
    });
    w.CsvBtn->click();
    EXPECT_EQ(runner.Shown.size(), shown + 1);
    EXPECT_EQ(Contents(file), written);
    EXPECT_TRUE(runner.AllAnswersUsed());
}
