/*
 * Tests the Canvas drawing wrapper and its free helper functions by drawing into QImages and
 * reading the pixels back. TColor values hold blue in the high byte and red in the low byte. The
 * tests pin down pixel coverage: fills leave out their right and bottom edges, lines leave out
 * their end point, and frames include both edges. They also check which pen and brush state the
 * helpers restore, how an origin shift and a clip rectangle move and limit drawing, and how
 * MayShow skips invisible items. The last tests place a canvas on a scaled paint device and
 * require it to cover the same pixels as the bitmap canvas.
 */
#include "platform/Canvas.h"
#include "platform/CanvasFunctions.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

constexpr TColor White = 0xFFFFFF;
constexpr TColor Black = 0x000000;
// Red is 0x0000FF because red sits in the low byte, and blue is 0xFF0000.
constexpr TColor Red = 0x0000FF;
constexpr TColor Blue = 0xFF0000;

// Returns an RGB32 image filled with one colour, so that every pixel the drawing does not touch
// keeps that colour.
QImage Blank(int w, int h, TColor c = White) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(ToQColor(c));
    return img;
}

// Reads a pixel back as a TColor so that it can be compared with the constants above.
TColor At(const QImage& img, int x, int y) {
    return FromQRgb(img.pixel(x, y));
}

} // namespace

TEST(CanvasColours, ConvertsBgrValues) {
    // 0x00804020 splits into red 0x20, green 0x40 and blue 0x80. Converting back yields no alpha
    // byte, although QColor::rgb carries an opaque alpha.
    const QColor c = ToQColor(0x00804020);
    EXPECT_EQ(c.red(), 0x20);
    EXPECT_EQ(c.green(), 0x40);
    EXPECT_EQ(c.blue(), 0x80);
    EXPECT_EQ(FromQRgb(c.rgb()), 0x00804020u);
}

TEST(CanvasFunctions, RectHelpers) {
    // RectOfSize adds the width and height to the left and top, so 10+5 gives 15 and 20+7 gives
    // 27. PointInRect counts the right and bottom edges as inside.
    EXPECT_EQ(RectOfSize(10, 20, 5, 7), (TRect{10, 20, 15, 27}));
    EXPECT_EQ(ShrinkRect({10, 20, 15, 27}, 1), (TRect{11, 21, 14, 26}));
    const TRect r{10, 20, 15, 27};
    EXPECT_TRUE(PointInRect(10, 20, r));
    EXPECT_TRUE(PointInRect(15, 27, r));
    EXPECT_FALSE(PointInRect(16, 27, r));
    EXPECT_FALSE(PointInRect(10, 19, r));
}

TEST(CanvasFill, CoversLeftToRightMinusOne) {
    QImage img = Blank(20, 20);
    {
        // The canvas lives in its own block so that its painting has ended before the pixels are
        // read, as Painter().end() does where a canvas stays alive.
        Canvas c(img);
        c.SetBrushColor(Black);
        c.SetBrushStyle(TBrushStyle::Clear);
        FillRectColor(Red, {2, 3, 7, 9}, c);
        // FillRectColor restores the brush colour but leaves the brush style solid, whatever style
        // it had before.
        EXPECT_EQ(c.BrushStyle(), TBrushStyle::Solid);
        EXPECT_EQ(c.BrushColor(), Black);
    }
    // The rectangle {2, 3, 7, 9} fills x 2..6 and y 3..8.
    EXPECT_EQ(At(img, 2, 3), Red);
    EXPECT_EQ(At(img, 6, 8), Red);
    EXPECT_EQ(At(img, 7, 8), White);
    EXPECT_EQ(At(img, 6, 9), White);
    EXPECT_EQ(At(img, 1, 3), White);
    EXPECT_EQ(At(img, 2, 2), White);
}

struct LineCase {
    int x1, y1, x2, y2;
};

class CanvasLine : public testing::TestWithParam<LineCase> {};

// Every line starts on its first pixel and leaves its end pixel untouched, in every direction.
TEST_P(CanvasLine, LeavesOutEndPoint) {
    const LineCase l = GetParam();
    QImage img = Blank(40, 40);
    {
        Canvas c(img);
        c.SetPenColor(Blue);
        LineColor(Black, c, l.x1, l.y1, l.x2, l.y2);
        // LineColor restores the pen colour it replaced.
        EXPECT_EQ(c.PenColor(), Blue);
    }
    EXPECT_EQ(At(img, l.x1, l.y1), Black);
    EXPECT_EQ(At(img, l.x2, l.y2), White);
    // the pixel before the end is drawn
    const int dx = (l.x2 > l.x1) - (l.x2 < l.x1);
    const int dy = (l.y2 > l.y1) - (l.y2 < l.y1);
    // Only for horizontal, vertical and 45° lines is the pixel one step before the end certain to
    // lie on the line; a shallow slant such as 3,4 → 33,19 may step past it.
    if (std::abs(l.x2 - l.x1) == std::abs(l.y2 - l.y1) || l.x1 == l.x2 || l.y1 == l.y2) {
        EXPECT_EQ(At(img, l.x2 - dx, l.y2 - dy), Black);
    }
}

// The cases cover both directions along each axis, both diagonals, and a shallow slant drawn each
// way.
INSTANTIATE_TEST_SUITE_P(Directions, CanvasLine,
                         testing::Values(LineCase{5, 5, 30, 5}, LineCase{30, 5, 5, 5},
                                         LineCase{5, 5, 5, 30}, LineCase{5, 30, 5, 5},
                                         LineCase{5, 5, 25, 25}, LineCase{25, 25, 5, 5},
                                         LineCase{5, 25, 25, 5}, LineCase{3, 4, 33, 19},
                                         LineCase{33, 19, 3, 4}));

TEST(CanvasLine, VertLineLengthCountsPixels) {
    QImage img = Blank(10, 60);
    {
        Canvas c(img);
        // The length counts pixels: 40 starting at y 10 covers y 10..49.
        VertLine(Black, c, {4, 10}, 40);
    }
    EXPECT_EQ(At(img, 4, 10), Black);
    EXPECT_EQ(At(img, 4, 49), Black);
    EXPECT_EQ(At(img, 4, 50), White);
    EXPECT_EQ(At(img, 4, 9), White);
}

// A row of a horizontal line of the given style as a string of '#' and '.'.
std::string StyledRow(int style) {
    // The 72-pixel line starts at x 0 on row 1, and 73 columns are read so that the column after
    // the end shows as well.
    QImage img = Blank(80, 3);
    {
        Canvas c(img);
        HorzLine(Black, c, {0, 1}, style, 72);
    }
    std::string row;
    for (int x = 0; x < 73; ++x)
        row += At(img, x, 1) == Black ? '#' : '.';
    return row;
}

TEST(CanvasLine, PenStylesHaveWindowsDashLengths) {
    // Style 1 is solid and covers exactly 72 pixels. Style 2 repeats 3 on and 3 off, style 3
    // repeats 9 on, 6 off, 3 on, 6 off, and style 4 repeats 18 on and 6 off.
    EXPECT_EQ(StyledRow(1), std::string(72, '#') + ".");
    EXPECT_EQ(StyledRow(2).substr(0, 12), "###...###...");
    EXPECT_EQ(StyledRow(3).substr(0, 24), "#########......###......");
    EXPECT_EQ(StyledRow(4).substr(0, 24), "##################......");
}

TEST(CanvasLine, UnknownStyleKeepsCurrentOne) {
    QImage img = Blank(40, 3);
    Canvas c(img);
    c.SetPenStyle(TPenStyle::Dash);
    // Style 7 matches none of the known styles, so the line is drawn with the Dash style already
    // set, and x 19 falls in one of its gaps.
    HorzLine(Black, c, {0, 1}, 7, 30);
    EXPECT_EQ(c.PenStyle(), TPenStyle::Dash);
    // The painter must be ended before the image is read, because this canvas is still alive.
    c.Painter().end();
    EXPECT_EQ(At(img, 19, 1), White);
}

TEST(CanvasFrame, DrawsToRightAndBottomEdges) {
    QImage img = Blank(20, 20);
    {
        Canvas c(img);
        // A frame covers its right and bottom edges, unlike a fill, and leaves the pen set to its
        // colour.
        FrameRectColor(Red, {2, 2, 8, 6}, c);
        EXPECT_EQ(c.PenColor(), Red);
    }
    EXPECT_EQ(At(img, 2, 2), Red);
    EXPECT_EQ(At(img, 8, 2), Red);
    EXPECT_EQ(At(img, 8, 6), Red);
    EXPECT_EQ(At(img, 2, 6), Red);
    EXPECT_EQ(At(img, 5, 4), White);
    EXPECT_EQ(At(img, 9, 6), White);
}

TEST(CanvasText, OpaqueTextFillsItsExtent) {
    QImage img = Blank(100, 30);
    int w = 0, h = 0;
    {
        Canvas c(img);
        ResetCanvasFont(c);
        w = TextWidthOf(QStringLiteral("7.00 Uhr"), c);
        h = TextHeightOf(QStringLiteral("7.00 Uhr"), c);
        // Measuring an empty text gives 0 × 0.
        EXPECT_EQ(TextWidthOf(QString(), c), 0);
        EXPECT_EQ(TextHeightOf(QString(), c), 0);
        // Opaque text paints its whole extent, w × h from the given point, in the background
        // colour; the white pixels inside are the glyphs.
        TextAt(White, Blue, c, AlignLeftAt, QStringLiteral("7.00 Uhr"), {10, 5});
    }
    ASSERT_GT(w, 20);
    ASSERT_GT(h, 8);
    EXPECT_EQ(At(img, 10, 5), Blue);
    EXPECT_EQ(At(img, 10 + w - 1, 5 + h - 1), Blue);
    EXPECT_EQ(At(img, 10 + w, 5), White);
    EXPECT_EQ(At(img, 10, 5 + h), White);
    int whitePixels = 0;
    for (int y = 5; y < 5 + h; ++y)
        for (int x = 10; x < 10 + w; ++x)
            whitePixels += At(img, x, y) == White;
    EXPECT_GT(whitePixels, 10);
}

TEST(CanvasText, AlignmentPlacesTextAroundX) {
    for (int align : {AlignLeftAt, AlignRightAt, AlignCentreAt}) {
        QImage img = Blank(200, 30);
        int w = 0;
        {
            Canvas c(img);
            w = c.TextWidth(QStringLiteral("ABC"));
            TextAt(Black, Red, c, align, QStringLiteral("ABC"), {100, 5});
        }
        // The text's left edge is x for left alignment, x − w for right and x − w/2 for centre;
        // with w 30, centred text starts at 85.
        const int left = align == AlignLeftAt ? 100 : align == AlignRightAt ? 100 - w : 100 - w / 2;
        EXPECT_EQ(At(img, left, 5), Red) << align;
        EXPECT_EQ(At(img, left - 1, 5), White) << align;
        EXPECT_EQ(At(img, left + w - 1, 5), Red) << align;
        EXPECT_EQ(At(img, left + w, 5), White) << align;
    }
}

TEST(CanvasFont, SetAndReset) {
    QImage img = Blank(10, 10);
    Canvas c(img);
    // An empty font name falls back to "MS Sans Serif".
    SetCanvasFont(QString(), 10, fsBold, c);
    EXPECT_EQ(c.FontName(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(c.FontSize(), 10);
    EXPECT_EQ(c.FontStyle(), fsBold);
    SetCanvasFont(QStringLiteral("Arial"), 8, 0, c);
    EXPECT_EQ(c.FontName(), QStringLiteral("Arial"));
    // ResetCanvasFont returns to "MS Sans Serif", size 8 and no style, whatever was set before.
    ResetCanvasFont(c);
    EXPECT_EQ(c.FontName(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(c.FontSize(), 8);
    EXPECT_EQ(c.FontStyle(), 0);
}

TEST(CanvasBlit, CopyAndXorAndAnd) {
    // Source 0xF0F0F0 on destination 0x0F0FFF: Copy gives 0xF0F0F0, Xor gives 0xFFFF0F (F0^0F,
    // F0^0F, F0^FF) and And gives 0x0000F0. Each copy covers only four columns, so (8, 0) keeps
    // the destination colour.
    QImage src = Blank(4, 4, 0x00F0F0F0);
    QImage dst = Blank(10, 10, 0x000F0FFF);
    {
        Canvas c(dst);
        c.CopyRect({0, 0, 4, 4}, src, {0, 0, 4, 4}, TCopyMode::Copy);
        c.CopyRect({4, 0, 8, 4}, src, {0, 0, 4, 4}, TCopyMode::Xor);
        c.CopyRect({0, 4, 4, 8}, src, {0, 0, 4, 4}, TCopyMode::And);
    }
    EXPECT_EQ(At(dst, 3, 3), 0x00F0F0F0u);
    EXPECT_EQ(At(dst, 4, 0), 0x00FFFF0Fu);
    EXPECT_EQ(At(dst, 0, 4), 0x000000F0u);
    EXPECT_EQ(At(dst, 8, 0), 0x000F0FFFu);
}

TEST(CanvasOrigin, ShiftsDrawing) {
    QImage img = Blank(20, 20);
    {
        Canvas c(img);
        // With origin (100, 200), drawing point (102, 203) lands on pixel (2, 3). The fill
        // therefore covers x 2..4 and y 3..5.
        c.SetOrigin(100, 200);
        FillRectColor(Red, {102, 203, 105, 206}, c);
    }
    EXPECT_EQ(At(img, 2, 3), Red);
    EXPECT_EQ(At(img, 4, 5), Red);
    EXPECT_EQ(At(img, 5, 5), White);
}

// A picture drawn in bands (origin shifted, clipped to the band) must equal
// the same picture drawn at once, including dashed and diagonal lines.
TEST(CanvasOrigin, BandsMatchWholePicture) {
    auto draw = [](Canvas& c) {
        LineColor(Black, c, 3, 2, 97, 291);
        LineColor(Red, c, 95, 5, 7, 280);
        HorzLine(Blue, c, {1, 150}, 3, 90);
        VertLine(Black, c, {50, 0}, 300);
        c.SetPenStyle(TPenStyle::Dash);
        LineColor(Black, c, 0, 299, 99, 0);
    };
    QImage whole = Blank(100, 300);
    {
        Canvas c(whole);
        draw(c);
    }
    QImage banded = Blank(100, 300);
    // Bands are 37 rows high, and the last one, starting at 296, has 4. Each band draws the whole
    // picture with its top as origin, so only its own rows land in the band image.
    for (int top = 0; top < 300; top += 37) {
        const int h = std::min(37, 300 - top);
        QImage band = Blank(100, h);
        {
            Canvas c(band);
            c.SetOrigin(0, top);
            draw(c);
        }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < 100; ++x)
                banded.setPixel(x, top + y, band.pixel(x, y));
    }
    EXPECT_TRUE(whole == banded);
}

TEST(CanvasVisible, MayShowFollowsOriginAndClip) {
    QImage img = Blank(100, 50);
    Canvas c(img);
    // The device covers 0..99 by 0..49. A rectangle's right and bottom edges are exclusive here,
    // so one starting at x 100 cannot show.
    EXPECT_TRUE(c.MayShow({0, 0, 1, 1}));
    EXPECT_FALSE(c.MayShow({100, 0, 120, 10}));
    // With origin (1000, 2000), visible drawing coordinates run 1000..1099 and 2000..2049.
    c.SetOrigin(1000, 2000);
    EXPECT_FALSE(c.MayShow({0, 0, 10, 10}));
    EXPECT_TRUE(c.MayShow({1099, 2049, 1200, 2100}));
    EXPECT_FALSE(c.MayShow({1100, 2000, 1200, 2100}));
    // A rectangle ending at 1010 does not reach a clip starting at 1010, while one ending at 1011
    // does.
    c.SetClipRect({1010, 2010, 1020, 2020});
    EXPECT_FALSE(c.MayShow({1000, 2000, 1010, 2050}));
    EXPECT_TRUE(c.MayShow({1000, 2000, 1011, 2011}));
    // An empty clip rectangle removes the clip again.
    c.SetClipRect({});
    EXPECT_TRUE(c.MayShow({1000, 2000, 1011, 2011}));
}

// Pen and brush reach the painter late; what is drawn through it (other
// devices, ellipses, polygons) must still use the latest state.
TEST(CanvasState, LatePenAndBrushStillApply) {
    // Pure black, red and blue survive the 16-bit format unchanged, so pixels on this device can
    // still be compared with At.
    QImage img(40, 20, QImage::Format_RGB16);
    img.fill(Qt::white);
    {
        Canvas c(img);
        c.SetPenColor(Blue);
        c.SetPenColor(Red);
        // LineColor draws in black and then restores red, which MoveTo and LineTo use next.
        LineColor(Black, c, 0, 5, 30, 5);
        c.MoveTo(0, 10);
        c.LineTo(30, 10);
        c.SetBrushColor(Blue);
        c.SetPenColor(Black);
        const TPoint tri[] = {{20, 12}, {30, 12}, {30, 19}};
        // The polygon takes the latest state: a black outline and a blue fill.
        c.Polygon(tri, 3);
    }
    EXPECT_EQ(At(img, 10, 5), Black);
    EXPECT_EQ(At(img, 10, 10), Red);
    EXPECT_EQ(At(img, 30, 12), Black);
    EXPECT_EQ(At(img, 28, 14), Blue);
}

// Items wholly outside the visible part are skipped, partly visible ones
// drawn exactly as without a clip.
TEST(CanvasVisible, ClippedTextAndPolygonMatchWhole) {
    auto draw = [](Canvas& c) {
        TextAt(Black, Red, c, AlignCentreAt, QStringLiteral("Zug #12"), {50, 20});
        c.SetBrushColor(Blue);
        const TPoint tri[] = {{10, 40}, {60, 45}, {10, 55}};
        c.Polygon(tri, 3);
        FillRectColor(Red, {70, 30, 95, 60}, c);
    };
    QImage whole = Blank(100, 70);
    {
        Canvas c(whole);
        draw(c);
    }
    // The last two start at the triangle's rightmost columns.
    for (const TRect& clip : {TRect{0, 0, 100, 24}, TRect{37, 18, 80, 50}, TRect{0, 44, 50, 70},
                              TRect{59, 30, 69, 60}, TRect{60, 30, 69, 60}}) {
        QImage part = Blank(100, 70);
        {
            Canvas c(part);
            c.SetClipRect(clip);
            draw(c);
        }
        for (int y = 0; y < 70; ++y)
            for (int x = 0; x < 100; ++x) {
                const bool inside =
                    PointInRect(x, y, {clip.Left, clip.Top, clip.Right - 1, clip.Bottom - 1});
                ASSERT_EQ(At(part, x, y), inside ? At(whole, x, y) : White) << x << "," << y;
            }
    }
}

TEST(CanvasState, PainterCarriesTheCanvasState) {
    QImage img = Blank(20, 20);
    Canvas c(img);
    c.SetPenColor(Red);
    c.SetBrushColor(Blue);
    EXPECT_EQ(c.Painter().pen().color(), ToQColor(Red));
    EXPECT_EQ(c.Painter().brush().color(), ToQColor(Blue));
    // A pen set straight on the painter is replaced by the canvas pen when the canvas draws next,
    // so the ellipse outline is red.
    c.Painter().setPen(Qt::green);
    c.Ellipse({2, 2, 12, 12});
    c.Painter().end();
    EXPECT_EQ(At(img, 2, 7), Red) << "the canvas pen again";
    EXPECT_EQ(At(img, 7, 7), Blue);
}

namespace {

// The drawings compared between the bitmap canvas and a placed canvas.
void AxisShapes(Canvas& c) {
    LineColor(Black, c, 5, 5, 30, 5);
    LineColor(Black, c, 30, 8, 5, 8);
    LineColor(Red, c, 3, 10, 3, 35);
    LineColor(Red, c, 6, 35, 6, 10);
    FrameRectColor(Blue, {10, 12, 25, 20}, c);
    FillRectColor(Red, {12, 24, 20, 30}, c);
    for (int style = 2; style <= 4; ++style)
        HorzLine(Black, c, {8, 30 + 2 * style}, style, 30);
    c.SetBrushStyle(TBrushStyle::Clear);
    c.Rectangle({32, 2, 38, 3});
}

// The drawing on a 40 × 40 bitmap, or placed at a whole scale on any paint
// device, then shrunk back to 40 × 40 by taking every scale-th pixel.
QImage Drawn(void (*draw)(Canvas&), int scale = 0) {
    // A scale of 0 draws on the bitmap canvas. A scale of 1 or more uses the paint-device
    // constructor at 96 dpi with a placement of that scale. The image is then scale × 40 pixels
    // square.
    QImage img = Blank(40 * std::max(1, scale), 40 * std::max(1, scale));
    {
        std::unique_ptr<Canvas> c;
        if (scale > 0) {
            c = std::make_unique<Canvas>(static_cast<QPaintDevice&>(img), 96);
            c->SetPlacement(scale, scale, QPointF(0, 0), {0, 0});
        } else {
            c = std::make_unique<Canvas>(img);
        }
        draw(*c);
    }
    // Scale 1 needs no shrinking; otherwise the centre pixel of each scale × scale block is
    // sampled, so at scale 4 pixel (x, y) reads (4x + 2, 4y + 2).
    if (scale <= 1)
        return img;
    QImage shrunk = Blank(40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            shrunk.setPixel(x, y, img.pixel(x * scale + scale / 2, y * scale + scale / 2));
    return shrunk;
}

} // namespace

// Placed, lines, frames, fills and dashes cover exactly the pixels the
// bitmap canvas sets, at any scale: a line from its start to where its
// end pixel begins, a fill left … right−1.
TEST(CanvasPlacement, ShapesCoverTheBitmapsPixels) {
    const QImage bitmap = Drawn(AxisShapes);
    for (int scale : {1, 3, 4})
        EXPECT_EQ(Drawn(AxisShapes, scale), bitmap) << "scale " << scale;
    // A slanted line keeps its start and leaves out its end; in between the
    // shape and the stepped pixels may round differently.
    static LineCase line;
    for (const LineCase& l : {LineCase{3, 4, 33, 19}, LineCase{33, 19, 3, 4},
                              LineCase{5, 5, 25, 25}, LineCase{5, 25, 25, 5}}) {
        line = l;
        const QImage img =
            Drawn([](Canvas& c) { LineColor(Black, c, line.x1, line.y1, line.x2, line.y2); }, 4);
        EXPECT_EQ(At(img, l.x1, l.y1), Black) << l.x1 << "," << l.y1;
        EXPECT_EQ(At(img, l.x2, l.y2), White) << l.x2 << "," << l.y2;
    }
}

// Scale and origin: drawing point origin lands on `at`, every drawing unit
// becomes sx × sy device pixels; what lies outside the device is not shown.
TEST(CanvasPlacement, ScaleAndOrigin) {
    QImage img = Blank(60, 60);
    {
        Canvas c(static_cast<QPaintDevice&>(img), 96);
        // With scale 3, drawing point (100, 200) lands on device (5, 7). The fill {100, 200, 102,
        // 201} therefore covers pixels x 5..10 and y 7..9.
        c.SetPlacement(3.0, 3.0, QPointF(5, 7), {100, 200});
        FillRectColor(Red, {100, 200, 102, 201}, c);
        // The horizontal line at y 205 lands on rows 22..24. It runs from x 5 to x 16, where the
        // end unit at 104 would begin at x 17.
        LineColor(Blue, c, 100, 205, 104, 205);
        // The rectangle ends at 99, which maps to x 2 and lies inside the device. One ending at 98
        // maps to −1 and stays outside, and one starting at 119 maps to 62, past the 60-pixel
        // width.
        EXPECT_TRUE(c.MayShow({96, 198, 99, 199}));
        EXPECT_FALSE(c.MayShow({90, 190, 98, 197})) << "above and left of the device";
        EXPECT_FALSE(c.MayShow({119, 200, 130, 210})) << "right of the device";
        c.SetClipRect({100, 200, 103, 203});
        EXPECT_FALSE(c.MayShow({103, 200, 110, 210})) << "right of the clip";
    }
    EXPECT_EQ(At(img, 5, 7), Red);
    EXPECT_EQ(At(img, 10, 9), Red);
    EXPECT_EQ(At(img, 11, 9), White);
    EXPECT_EQ(At(img, 10, 10), White);
    // One drawing unit wide, from the start to where the end pixel begins.
    EXPECT_EQ(At(img, 5, 22), Blue);
    EXPECT_EQ(At(img, 16, 24), Blue);
    EXPECT_EQ(At(img, 17, 23), White);
    EXPECT_EQ(At(img, 5, 25), White);
}

// Placed text is measured as on the bitmap and stands where it stands there.
TEST(CanvasPlacement, TextStandsWhereTheBitmapsDoes) {
    auto text = [](Canvas& c) {
        SetCanvasFont(QStringLiteral("Arial"), 8, 0, c);
        TextAt(Black, White, c, 2, QStringLiteral("RB 3101"), {20, 10});
    };
    const QImage raster = Drawn(text);
    const QImage placed = Drawn(text, 1);
    // Returns the bounding box of every non-white pixel, which must match between the bitmap and
    // the placed drawing to within one pixel on each side.
    auto ink = [](const QImage& img) {
        QRect r;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (At(img, x, y) != White)
                    r |= QRect(x, y, 1, 1);
        return r;
    };
    const QRect a = ink(raster);
    const QRect b = ink(placed);
    ASSERT_FALSE(a.isEmpty());
    EXPECT_LE(std::abs(a.left() - b.left()), 1);
    EXPECT_LE(std::abs(a.right() - b.right()), 1);
    EXPECT_LE(std::abs(a.top() - b.top()), 1);
    EXPECT_LE(std::abs(a.bottom() - b.bottom()), 1);
}
