/*
 * Tests how an export file name chooses its picture format, the fixed German dialog texts, and
 * that ExportPicture leaves no file behind when it refuses a name or fails. PictureFormatOf and
 * ExtensionRefusal read only the suffix of the last path component. ExportPicture returns an empty
 * string on success and a German message otherwise.
 */
#include "PlanFixtures.h"

#include "diagram/ColorTable.h"
#include "export/PictureExport.h"

#include "TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

TEST(ExportNaming, ExtensionRule) {
    struct Case {
        const char* Name;
        PictureFormat Format;
        const char* Refusal;
    };
    // Only the lower-case suffixes bmp, jpg, svg and pdf are accepted. A refusal quotes the last
    // suffix as written, so "Fahrplan.bmp.png" is refused for ".png". A dot in a directory name
    // counts for nothing, so "/tmp/x.bmp/Fahrplan" gives an empty suffix before the text.
    const Case cases[] = {
        {"Fahrplan.bmp", PictureFormat::Bmp, ""},
        {"/tmp/a.b/Fahrplan.jpg", PictureFormat::Jpeg, ""},
        {"Fahrplan.svg", PictureFormat::Svg, ""},
        {"Fahrplan.pdf", PictureFormat::Pdf, ""},
        {"Fahrplan.SVG", PictureFormat::None, ".SVG ist kein gültiges Dateiformat"},
        {"Fahrplan.Pdf", PictureFormat::None, ".Pdf ist kein gültiges Dateiformat"},
        {"Fahrplan.BMP", PictureFormat::None, ".BMP ist kein gültiges Dateiformat"},
        {"Fahrplan.Jpg", PictureFormat::None, ".Jpg ist kein gültiges Dateiformat"},
        {"Fahrplan.png", PictureFormat::None, ".png ist kein gültiges Dateiformat"},
        {"Fahrplan.jpeg", PictureFormat::None, ".jpeg ist kein gültiges Dateiformat"},
        {"Fahrplan.bmp.png", PictureFormat::None, ".png ist kein gültiges Dateiformat"},
        {"/tmp/x.bmp/Fahrplan", PictureFormat::None, " ist kein gültiges Dateiformat"},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromUtf8(c.Name);
        // The case's name is streamed with each check so that a failure shows which entry broke.
        EXPECT_EQ(PictureFormatOf(name), c.Format) << c.Name;
        EXPECT_EQ(ExtensionRefusal(name), QString::fromUtf8(c.Refusal)) << c.Name;
    }
}

TEST(ExportNaming, DialogTexts) {
    EXPECT_EQ(OverwriteQuestion(), QStringLiteral("Datei existiert bereits ! - Überschreiben ?"));
    EXPECT_EQ(ExportDialogFilter(),
              QStringLiteral("Windows-Bitmaps (*.bmp);;JPEG-Grafikformat (*.jpg);;SVG-Grafik "
                             "(*.svg);;PDF-Dokument (*.pdf)"));
    EXPECT_EQ(ExportDefaultSuffix(), QStringLiteral("bmp"));
    EXPECT_EQ(ExportInitialName(), QStringLiteral("Fahrplan"));
    // Only a name without any suffix gets ".bmp"; a name with a suffix keeps it, even a refused
    // one such as ".png".
    EXPECT_EQ(WithDefaultExtension(QStringLiteral("Fahrplan")), QStringLiteral("Fahrplan.bmp"));
    EXPECT_EQ(WithDefaultExtension(QStringLiteral("Plan.png")), QStringLiteral("Plan.png"));
    EXPECT_EQ(WithDefaultExtension(QStringLiteral("Plan.jpg")), QStringLiteral("Plan.jpg"));
}

// A refused extension writes nothing; an existing file is only replaced by
// a complete picture, and a failed write names the file in German.
TEST(ExportNaming, RefusalsAndFailuresWriteNothing) {
    TempDir dir;
    PlanRec plan = WorkedExample(clRed);
    DiagramView view;
    const QString png = dir.File(QStringLiteral("Fahrplan.png"));
    // The refusal comes from the suffix check, before anything is written.
    EXPECT_EQ(ExportPicture(plan, view, png), QStringLiteral(".png ist kein gültiges Dateiformat"));
    EXPECT_FALSE(QFile::exists(png));

    const QString bmp = dir.File(QStringLiteral("Fahrplan.bmp"));
    // The overwrite question depends only on whether the file already exists, so it turns true
    // after the first successful write.
    EXPECT_FALSE(NeedsOverwriteQuestion(bmp));
    EXPECT_EQ(ExportPicture(plan, view, bmp), QString());
    EXPECT_TRUE(NeedsOverwriteQuestion(bmp));

    for (const char* name : {"Fahrplan.jpg", "Fahrplan.svg", "Fahrplan.pdf"}) {
        // The folder "fehlt" is never created, so every format's write fails. The message starts
        // with the bare file name, not the whole path.
        const QString missing = dir.File(QStringLiteral("fehlt/") + QString::fromUtf8(name));
        const QString error = ExportPicture(plan, view, missing);
        EXPECT_TRUE(
            error.startsWith(QStringLiteral("Die Datei %1 konnte nicht geschrieben werden: ")
                                 .arg(QString::fromUtf8(name))))
            << error.toStdString();
        EXPECT_FALSE(QFile::exists(missing));
    }

    // a damaged plan too large for the formats' size fields is refused before writing
    PlanRec huge = GeneratedPlan(20, 30, 0, 0, 1000);
    // Both bitmap formats refuse a picture this large with a message containing " zu groß", and no
    // partial file is left.
    for (const char* name : {"huge.jpg", "huge.bmp"}) {
        const QString file = dir.File(QString::fromUtf8(name));
        const QString why = ExportPicture(huge, view, file);
        EXPECT_TRUE(why.contains(QStringLiteral(" zu groß"))) << why.toStdString();
        EXPECT_FALSE(QFile::exists(file)) << name;
    }
}
