/*
 * Tests the main window's export tool button. Each test builds a small plan, queues scripted
 * answers for the save dialog and any message box, clicks SpeedButton1, and then reads the written
 * files back to check their headers and dimensions. ChooseFile checks that the dialog is a save
 * dialog with four filters before it types a name. BmpSize and JpegBaselineSize read sizes
 * straight from the file bytes, using Le for the little-endian fields. Answers are used in queue
 * order, so each Queue must come before the click that opens its dialog, and every test clears the
 * global PlanOpen that SmallPlan sets.
 */
#include "ScriptedRunner.h"
#include "TempDir.h"
#include "app/MainWindow.h"
#include "app/PlanImage.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Builds a one-hour plan with two stations of two tracks each and makes the plan commands usable,
// as an opened plan would. Modified is cleared last, after the resize, so each test starts from an
// unmodified plan and can check that exporting leaves it that way.
void SmallPlan(TFMain& w) {
    w.Plan.StartHour = 6;
    w.Plan.EndHour = 7;
    w.Plan.StationCount = 2;
    // The loop counts stations from 1, so Stations is used 1-based here.
    for (int s = 1; s <= 2; ++s)
        w.Plan.Stations[s].TrackCount = 2;
    PlanOpen = true;
    w.EnablePlanCommands(true);
    w.PageControl1->setEnabled(true);
    w.ResizePlan();
    w.Modified = false;
}

// Answers the save dialog with a file name.
ScriptedRunner::Answer ChooseFile(const QString& path, const QString& filter = QString()) {
    // Path and filter are captured by value because the lambda runs later, when the runner meets
    // the dialog. If the dialog is not a file dialog, the test is marked failed and the dialog is
    // rejected, so the click still returns.
    return [path, filter](QDialog& d) {
        auto* fd = qobject_cast<QFileDialog*>(&d);
        EXPECT_NE(fd, nullptr);
        if (!fd)
            return int(QDialog::Rejected);
        EXPECT_EQ(fd->acceptMode(), QFileDialog::AcceptSave);
        // The comparison is order-sensitive: the filters must appear exactly in this order.
        EXPECT_EQ(fd->nameFilters(), (QStringList{QStringLiteral("Windows-Bitmaps (*.bmp)"),
                                                  QStringLiteral("JPEG-Grafikformat (*.jpg)"),
                                                  QStringLiteral("SVG-Grafik (*.svg)"),
                                                  QStringLiteral("PDF-Dokument (*.pdf)")}));
        const int result = TypeAndAccept(*fd, path, filter);
        EXPECT_EQ(result, int(QDialog::Accepted)) << path.toStdString();
        return result;
    };
}

// Assembles a little-endian unsigned value, starting from its highest byte. For example, bytes
// 0x34 0x12 with size 2 give 0x12 first, then 0x1234. There is no bounds check, so callers check
// the length first.
quint32 Le(const QByteArray& bytes, int at, int size) {
    quint32 v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = v << 8 | quint8(bytes[at + i]);
    return v;
}

// Width, height and bits per pixel of a BMP; width and height of a JPEG's
// baseline frame (0 when it has none).
QSize BmpSize(const QByteArray& b, int& bits) {
    // Uses the standard BMP header offsets: width at 18, height at 22, bits per pixel at 28. The
    // length guard keeps every one of these reads inside the data, and a shorter buffer gives 0
    // bits and an empty size.
    bits = b.size() > 30 ? int(Le(b, 28, 2)) : 0;
    return b.size() > 30 ? QSize(int(Le(b, 18, 4)), int(Le(b, 22, 4))) : QSize();
}

QSize JpegBaselineSize(const QByteArray& b) {
    // Finds the first baseline start-of-frame marker. After the marker come a 2-byte length, a
    // precision byte, the 2-byte height at +5 and the 2-byte width at +7. Requiring sof + 9 keeps
    // byte +8 in range, and a JPEG without this marker yields an empty size.
    const int sof = b.indexOf(QByteArray("\xFF\xC0", 2));
    if (sof < 0 || sof + 9 > b.size())
        return QSize();
    return QSize(quint8(b[sof + 7]) << 8 | quint8(b[sof + 8]),
                 quint8(b[sof + 5]) << 8 | quint8(b[sof + 6]));
}

// A file that is missing or can't be read gives an empty array, so the checks that follow fail
// instead of the test stopping.
QByteArray Contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(ExportButton, WritesEveryFormatWithoutTouchingThePlan) {
    TempDir dir;
    ScriptedRunner runner;
    TFMain w;
    SmallPlan(w);
    // A copy is taken so the plan's rectangle can be compared after all five exports.
    const PlanRec before = w.Plan;
    // The canvas size is read before exporting; both the bitmap and the JPEG must have exactly
    // these pixel dimensions.
    const QSize canvas = w.PlanImage->size();
    runner.Queue(ChooseFile(dir.File(QStringLiteral("plan.bmp"))));
    w.SpeedButton1->click();
    runner.Queue(ChooseFile(dir.File(QStringLiteral("plan.jpg"))));
    w.SpeedButton1->click();
    // A name without extension is a bitmap even with the JPEG entry chosen.
    runner.Queue(
        ChooseFile(dir.File(QStringLiteral("ohne")), QStringLiteral("JPEG-Grafikformat (*.jpg)")));
    w.SpeedButton1->click();
    runner.Queue(
        ChooseFile(dir.File(QStringLiteral("plan.svg")), QStringLiteral("SVG-Grafik (*.svg)")));
    w.SpeedButton1->click();
    runner.Queue(
        ChooseFile(dir.File(QStringLiteral("plan.pdf")), QStringLiteral("PDF-Dokument (*.pdf)")));
    w.SpeedButton1->click();
    // Five shown windows means no error or overwrite question appeared, because every name here is
    // new.
    EXPECT_EQ(runner.Shown.size(), 5u); // the save dialogs only
    int bits = 0;
    const QByteArray bmp = Contents(dir.File(QStringLiteral("plan.bmp")));
    EXPECT_TRUE(bmp.startsWith("BM"));
    EXPECT_EQ(BmpSize(bmp, bits), canvas);
    // The bitmap is checked to be written with 4 bits per pixel.
    EXPECT_EQ(bits, 4);
    const QByteArray jpg = Contents(dir.File(QStringLiteral("plan.jpg")));
    EXPECT_TRUE(jpg.startsWith("\xFF\xD8"));
    EXPECT_EQ(JpegBaselineSize(jpg), canvas);
    // The extensionless name gets .bmp appended, not the extension of the chosen filter, and its
    // bytes must equal plan.bmp exactly.
    EXPECT_FALSE(QFile::exists(dir.File(QStringLiteral("ohne.jpg"))));
    const QByteArray plain = Contents(dir.File(QStringLiteral("ohne.bmp")));
    EXPECT_EQ(plain, bmp);
    const QByteArray svg = Contents(dir.File(QStringLiteral("plan.svg")));
    EXPECT_TRUE(svg.contains("<svg")) << svg.left(200).toStdString();
    // The SVG's viewBox must match the canvas size in pixels.
    EXPECT_TRUE(svg.contains(
        QStringLiteral("viewBox=\"0 0 %1 %2\"").arg(canvas.width()).arg(canvas.height()).toUtf8()));
    EXPECT_TRUE(Contents(dir.File(QStringLiteral("plan.pdf"))).startsWith("%PDF"));
    EXPECT_FALSE(w.Modified);
    EXPECT_EQ(w.Plan.PlanRect, before.PlanRect);
    PlanOpen = false;
}

TEST(ExportButton, MissingFolderIsRefusedAndTheDialogStaysOpen) {
    TempDir dir;
    ScriptedRunner runner;
    TFMain w;
    SmallPlan(w);
    const QString missing = dir.File(QStringLiteral("fehlt/plan.bmp"));
    // Both attempts happen within one showing of the dialog. The first is refused and raises the
    // error box while the dialog stays open; the second then succeeds.
    runner.Queue([&](QDialog& d) {
        auto& fd = static_cast<QFileDialog&>(d);
        EXPECT_NE(TypeAndAccept(fd, missing), int(QDialog::Accepted));
        // The user reads the message and picks a folder that exists.
        return TypeAndAccept(fd, dir.File(QStringLiteral("plan.bmp")));
    });
    w.SpeedButton1->click();
    // Two shown windows: the save dialog and the error, which is recorded while the dialog is
    // still open.
    ASSERT_EQ(runner.Shown.size(), 2u);
    EXPECT_EQ(runner.Shown[1].Title, QStringLiteral("Fehler"));
    // The message names the missing folder with native separators, not the file.
    EXPECT_EQ(runner.Shown[1].Text.toStdString(),
              QStringLiteral("Der Ordner „%1“ existiert nicht.")
                  .arg(QDir::toNativeSeparators(dir.File(QStringLiteral("fehlt"))))
                  .toStdString());
    // The program does not create the missing folder.
    EXPECT_FALSE(QDir(dir.File(QStringLiteral("fehlt"))).exists());
    EXPECT_TRUE(Contents(dir.File(QStringLiteral("plan.bmp"))).startsWith("BM"));
    PlanOpen = false;
}

TEST(ExportButton, RefusesOtherExtensionsAndAsksBeforeOverwriting) {
    TempDir dir;
    ScriptedRunner runner;
    TFMain w;
    SmallPlan(w);
    // ChooseFile expects the dialog to accept, so the uppercase extension is refused only after
    // the dialog closes. The extension check is case-sensitive, and the message repeats the
    // extension as typed.
    runner.Queue(ChooseFile(dir.File(QStringLiteral("plan.BMP"))));
    w.SpeedButton1->click();
    ASSERT_EQ(runner.Shown.size(), 2u);
    EXPECT_EQ(runner.Shown[1].Title, QStringLiteral("Fehler"));
    EXPECT_EQ(runner.Shown[1].Text, QStringLiteral(".BMP ist kein gültiges Dateiformat"));
    EXPECT_FALSE(QFile::exists(dir.File(QStringLiteral("plan.BMP"))));

    const QString existing = dir.File(QStringLiteral("alt.bmp"));
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("alt");
    }
    // The save dialog's answer comes first, then the answer to the program's overwrite question.
    runner.Queue(ChooseFile(existing));
    runner.QueueNo();
    // Earlier entries stay in Shown, so the count is taken here and only the growth is checked.
    const size_t shown = runner.Shown.size();
    w.SpeedButton1->click();
    // The dialog and the program's one question, nothing of Qt's own.
    ASSERT_EQ(runner.Shown.size(), shown + 2);
    EXPECT_EQ(runner.Shown.back().Title, QStringLiteral("Frage"));
    EXPECT_EQ(runner.Shown.back().Text,
              QStringLiteral("Datei existiert bereits ! - Überschreiben ?"));
    // Answering No leaves the old file as it was.
    EXPECT_EQ(Contents(existing), QByteArray("alt"));
    runner.Queue(ChooseFile(existing));
    runner.QueueYes();
    w.SpeedButton1->click();
    EXPECT_TRUE(Contents(existing).startsWith("BM"));
    EXPECT_FALSE(w.Modified);
    PlanOpen = false;
}
