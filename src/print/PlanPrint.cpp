/*
 * Cuts the plan diagram into full-size tiles or fits it onto one sheet, and paints it into the
 * PlanBox image of a plan page. PlanTileLayout counts the tiles, PlanTileParts turns a page number
 * into source rectangles of the picture with their offsets in the tile, and TPlanPicture::Paint
 * scales those onto the page area and draws each through DrawScaled. PreparePlanPrint joins them:
 * it adds one engine page per tile or a single page, sets the print kind, and installs a
 * DrawPlanBox callback holding the picture by reference.
 */
#include "print/PlanPrint.h"

#include "diagram/DiagramRenderer.h"
#include "model/PlanRec.h"
#include "platform/Canvas.h"
#include "print/PrintEngine.h"
#include "print/RenderControl.h"

#include <algorithm>

namespace {

// Tiles needed for `length` pixels when the first takes `first` and each
// further one `further`.
int TilesFor(int length, int first, int further) {
    // Ceiling division counts a partial last tile as a whole one. Example: length 1500, first 645,
    // further 500 gives 1 + (855 + 499) / 500 = 1 + 2 = 3 tiles, covering 645 + 500 + 500 = 1645
    // pixels.
    if (length <= 0)
        return 0;
    if (length <= first)
        return 1;
    // Strips as wide as the tile would leave further at zero or below; clamping to 1 keeps the
    // division defined.
    further = std::max(1, further);
    return 1 + (length - first + further - 1) / further;
}

// Where the diagram of tile number i (0-based) starts in the picture.
int TileStart(int i, int first, int further) {
    // Tile i after the first starts where the first ended plus i − 1 further steps: first 645,
    // further 500, i = 2 gives 1145.
    return i == 0 ? 0 : first + (i - 1) * further;
}

} // namespace

// Without repeated strips every tile takes the full picture area of the sheet.
TTileLayout PlanTileGrid(int w, int h) {
    return PlanTileLayout(w, h, false);
}

TTileLayout PlanTileLayout(int w, int h, bool repeatHeaders) {
    if (w <= 0 || h <= 0)
        return {};
    // Only with repeated strips does a later tile lose room: each column after the first loses
    // AxisStripWidth, each row after the first loses the header strip's height.
    const int axis = repeatHeaders ? AxisStripWidth : 0;
    const int strip = repeatHeaders ? HeaderStripBottom - HeaderStripTop : 0;
    return {TilesFor(w, PlanTileWidth, PlanTileWidth - axis),
            TilesFor(h, PlanTileHeight, PlanTileHeight - strip), repeatHeaders};
}

// The plain grid cut without strips: pages count left to right, then down, so columns 3 and page 5
// give column 1, row 1. The rectangle is clipped at w and h, and empty when page or columns is
// below 1 or the cell lies wholly outside the picture.
TRect PlanTileSource(int page, int columns, int tileW, int tileH, int w, int h) {
    if (page < 1 || columns < 1)
        return {};
    const int col = (page - 1) % columns;
    const int row = (page - 1) / columns;
    TRect r{col * tileW, row * tileH, col * tileW + tileW, row * tileH + tileH};
    r.Right = std::min(r.Right, w);
    r.Bottom = std::min(r.Bottom, h);
    if (r.Right <= r.Left || r.Bottom <= r.Top)
        return {};
    return r;
}

std::vector<TTilePart> PlanTileParts(int page, const TTileLayout& layout, int w, int h) {
    std::vector<TTilePart> parts;
    if (page < 1 || page > layout.Pages())
        return parts;
    const int col = (page - 1) % layout.Columns;
    const int row = (page - 1) / layout.Columns;
    const bool axis = layout.RepeatHeaders && col > 0;
    const bool strip = layout.RepeatHeaders && row > 0;
    const int ax = axis ? AxisStripWidth : 0;
    const int hy = strip ? HeaderStripBottom - HeaderStripTop : 0;
    // Multiplying by the bools subtracts a strip only for tiles past the first column or row,
    // which matches the further step PlanTileLayout counted with; for the first column or row
    // TileStart returns 0 anyway.
    const int left = TileStart(col, PlanTileWidth, PlanTileWidth - AxisStripWidth * axis);
    const int top = TileStart(row, PlanTileHeight,
                              PlanTileHeight - (HeaderStripBottom - HeaderStripTop) * strip);
    // The repeated strips take the place of the diagram beside and above.
    const int right = std::min(w, left + PlanTileWidth - ax);
    const int bottom = std::min(h, top + PlanTileHeight - hy);
    // Parts left empty by the picture's edge, such as a diagram part past the right or bottom
    // edge, are not added.
    auto add = [&parts](const TRect& src, int x, int y) {
        if (src.Width() > 0 && src.Height() > 0)
            parts.push_back({src, x, y});
    };
    // Drawing order: the diagram at (ax, hy), the header strip along the top at x = ax, the axis
    // strip down the left at y = hy, and last the top-left corner where both strips meet.
    add({left, top, right, bottom}, ax, hy);
    if (strip)
        add({left, HeaderStripTop, right, HeaderStripBottom}, ax, 0);
    if (axis)
        add({0, top, AxisStripWidth, bottom}, 0, hy);
    if (axis && strip)
        add({0, HeaderStripTop, AxisStripWidth, HeaderStripBottom}, 0, 0);
    return parts;
}

QString PlanPrintTitle(const QString& planName, bool cyclic, bool fullSize) {
    QString t = QStringLiteral("Fahrplan: ") + planName;
    if (fullSize && cyclic)
        t += QStringLiteral(" - (Taktfahrplan)");
    return t;
}

// The image sits inside the scroll box at (60, 144) with the tile's design size, which Paint uses
// as the scale for every tile.
TLayoutForm MakePagePlan() {
    TLayoutForm f =
        MakePageFrame(QStringLiteral("TPagePlan"), QStringLiteral("Zentoria"), 91, 1008);
    TControl& box = f.Components.front();
    box.Children.push_back(MakeLine(QStringLiteral("Bevel1"), 117));
    TControl image;
    image.Classes = ccImage;
    image.Name = QStringLiteral("PlanBox");
    image.Left = 60;
    image.Top = 144;
    image.Width = PlanTileWidth;
    image.Height = PlanTileHeight;
    box.Children.push_back(std::move(image));
    return f;
}

// The plan is copied and ResizePlan runs on the copy, so W and H come from the resized PlanRect,
// clamped at 0; the tile layout is fixed here for the picture's lifetime.
TPlanPicture::TPlanPicture(const PlanRec& plan, const DiagramView& view, bool repeatHeaders)
    : Plan(std::make_unique<PlanRec>(plan)), View(view) {
    ResizePlan(*Plan);
    W = std::max(0, Plan->PlanRect.Width());
    H = std::max(0, Plan->PlanRect.Height());
    Layout = PlanTileLayout(W, H, repeatHeaders);
}

TPlanPicture::~TPlanPicture() = default;

void TPlanPicture::DrawScaled(Canvas& c, const TRect& src, QPointF at, double sx, double sy,
                              bool smooth) {
    // An empty source or a non-positive scale draws nothing. SetPlacement gets the scales, the
    // target point and src's top left, and the clip is set to src, so the whole plan is handed to
    // the renderer each time while only src is kept.
    if (src.Width() <= 0 || src.Height() <= 0 || sx <= 0 || sy <= 0)
        return;
    c.SetPlacement(sx, sy, at, {src.Left, src.Top});
    c.SetClipRect(src);
    c.SetSmooth(smooth);
    // The page's controls leave their pen behind; the diagram is drawn with
    // the one-pixel pen of the screen.
    c.SetPenWidth(1);
    c.SetPenStyle(TPenStyle::Solid);
    DrawPrintPicture(*Plan, View, c);
    c.SetPenColor(0);
    c.SetBrushStyle(TBrushStyle::Clear);
    c.Rectangle({2, 2, W - 2, H - 2});
    // The rest of the page is drawn in the device's own coordinates.
    c.SetSmooth(false);
    c.SetOrigin(0, 0);
}

bool TPlanPicture::Paint(TRenderContext& ctx, const TControl& image, const TRect& r) {
    // False tells the caller this image was not handled here; true means it was, even when there
    // was nothing to draw.
    if (ctx.PrintKind != pkPlanTiles && ctx.PrintKind != pkPlanFitted)
        return false;
    if (W <= 0 || H <= 0 || r.Width() <= 0 || r.Height() <= 0)
        return true;
    Canvas& c = *ctx.Target;
    // The preview shows the page smaller than its pixels: smooth, so that
    // every line stays visible.
    const bool smooth = ctx.Previewing;
    if (ctx.PrintKind == pkPlanFitted) {
        // Stretched into the picture area; the preview never enlarges the
        // picture beyond its own size.
        TRect target = r;
        // Example: a 300 × 200 picture in a 645 × 836 area is drawn at 300 × 200 in the preview,
        // but on paper stretched to 645 × 836, each axis scaled on its own.
        if (ctx.Previewing) {
            target.Right = target.Left + std::min(r.Width(), W);
            target.Bottom = target.Top + std::min(r.Height(), H);
        }
        DrawScaled(c, {0, 0, W, H}, QPointF(target.Left, target.Top),
                   static_cast<double>(target.Width()) / W,
                   static_cast<double>(target.Height()) / H, smooth);
        return true;
    }
    // Every tile at the same scale: the tile's design size onto the area.
    const double sx = static_cast<double>(r.Width()) / std::max(1, image.Width);
    const double sy = static_cast<double>(r.Height()) / std::max(1, image.Height);
    for (const TTilePart& part : PlanTileParts(ctx.Page, Layout, W, H))
        DrawScaled(c, part.Src, QPointF(r.Left + part.X * sx, r.Top + part.Y * sy), sx, sy, smooth);
    return true;
}

void PreparePlanPrint(TPrintEngine& engine, TLayoutForm& form, TPlanPicture& picture,
                      const PlanRec& plan, bool fullSize) {
    // The title goes on the form once, because every page added below shares this one form.
    form.SetText(QStringLiteral("ltitel"), PlanPrintTitle(plan.PlanName, plan.Cyclic, fullSize));
    if (fullSize) {
        const TTileLayout& grid = picture.Tiles();
        // Each AddPages call adds one page per scroll box of the form, so the one-box page frame
        // gives one page per tile.
        for (int i = 0; i < grid.Pages(); ++i)
            engine.AddPages(form);
        engine.PrintKind = pkPlanTiles;
        // An empty picture gives zero tiles, yet TileColumns stays at least 1 for the page
        // arithmetic.
        engine.TileColumns = std::max(1, grid.Columns);
    } else {
        if (picture.Width() > 0 && picture.Height() > 0)
            engine.AddPages(form);
        engine.PrintKind = pkPlanFitted;
    }
    // The callback keeps a reference, so the picture must stay alive as long as the engine may
    // render these pages.
    engine.DrawPlanBox = [&picture](TRenderContext& ctx, const TControl& image, const TRect& r) {
        return picture.Paint(ctx, image, r);
    };
}
