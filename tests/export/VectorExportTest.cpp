#include "PlanFixtures.h"

#include "diagram/ColorTable.h"
#include "export/PictureExport.h"

#include "RenderTools.h"
#include "TempDir.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

namespace {

QByteArray ReadAll(const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every kind of element: a coloured background, a marked station and a
// marked train, dotted grid lines, names and arrows in both directions.
PlanRec ElementsPlan() {
    PlanRec plan = GeneratedPlan(4, 3, 6, 12, 1);
    plan.PlanName = QStringLiteral("Talbahn");
    plan.BackColor = clOlive;
    plan.GridStyle = 2;
    plan.Stations[2].Marked = true;
    plan.EndHour = 10;
    return plan;
}

} // namespace

// The SVG and the one-page PDF are the bitmap export's picture as shapes
// and text: rendered at 96 dpi they show the same pixels but where
// smoothing (of lines and text) makes them differ.
TEST(VectorExport, SvgAndPdfShowTheBitmapsPicture) {
    const bool pdfTools = !FindTool(QStringLiteral("pdftoppm")).isEmpty() &&
                          !FindTool(QStringLiteral("pdffonts")).isEmpty() &&
                          !FindTool(QStringLiteral("pdfimages")).isEmpty();
    const bool svgTool = !FindTool(QStringLiteral("rsvg-convert")).isEmpty();
    if (!pdfTools || !svgTool)
        GTEST_SKIP() << "poppler-utils or librsvg2-bin is not installed";
    TempDir dir;
    const PlanRec plan = ElementsPlan();
    for (bool colour : {true, false}) {
        DiagramView view;
        view.ColourPrint = colour;
        view.TrainMarked = true;
        view.SelTrain = 2;
        const QString bmp = dir.File(QStringLiteral("plan.bmp"));
        const QString pdf = dir.File(QStringLiteral("plan.pdf"));
        const QString svg = dir.File(QStringLiteral("plan.svg"));
        for (const QString& f : {bmp, pdf, svg})
            ASSERT_EQ(ExportPicture(plan, view, f), QString()) << f.toStdString();
        const QImage bitmap = QImage(bmp).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(bitmap.isNull());
        const QImage pdfPage = RenderPdfPage(pdf, 1, 96);
        const QImage svgPicture = RenderSvg(svg);
        ASSERT_FALSE(pdfPage.isNull());
        ASSERT_FALSE(svgPicture.isNull());
        // The SVG gives its size in millimetres; a viewer may round up.
        EXPECT_LE(std::abs(svgPicture.width() - bitmap.width()), 1);
        EXPECT_LE(std::abs(svgPicture.height() - bitmap.height()), 1);
        // The page is the canvas rounded up to whole points.
        EXPECT_GE(pdfPage.width(), bitmap.width());
        EXPECT_LE(pdfPage.width(), bitmap.width() + 2);
        const double pdfShare = EqualShare(bitmap, pdfPage, bitmap.rect());
        const double svgShare = EqualShare(bitmap, svgPicture, bitmap.rect());
        std::cout << (colour ? "colour" : "black and white") << ": equal pixels PDF "
                  << 100 * pdfShare << " %, SVG " << 100 * svgShare << " %\n";
        EXPECT_GE(pdfShare, 0.95);
        EXPECT_GE(svgShare, 0.95);

        // Text as text in the embedded font, no picture in the PDF.
        const QString fonts = QString::fromUtf8(RunTool(QStringLiteral("pdffonts"), {pdf}));
        EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationSans"))) << fonts.toStdString();
        EXPECT_TRUE(fonts.contains(QStringLiteral(" yes "))) << "embedded";
        const QByteArray images =
            RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
        EXPECT_EQ(images.count('\n'), 2) << images.toStdString();
        const QByteArray svgText = ReadAll(svg);
        EXPECT_TRUE(svgText.contains("Zug #2")) << "names as text";
        EXPECT_TRUE(svgText.contains("font-family=\"Liberation Sans\""));
        EXPECT_TRUE(svgText.contains("<title>Fahrplan: Talbahn</title>"));
    }
}
