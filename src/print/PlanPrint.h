#pragma once

#include "diagram/DiagramView.h"
#include "model/Geometry.h"
#include "print/PrintControls.h"

#include <QPointF>
#include <QString>

#include <memory>
#include <vector>

struct PlanRec;
class Canvas;
class TPrintEngine;
struct TRenderContext;

// Printing the diagram: at full size cut into tiles of one sheet's picture
// area, or stretched onto one sheet.

constexpr int PlanTileWidth = 645;
constexpr int PlanTileHeight = 836;

// The tiles of the full-size print, with or without repeated strips (below).
struct TTileLayout {
    int Columns = 0;
    int Rows = 0;
    bool RepeatHeaders = false;
    int Pages() const { return Columns * Rows; }
};
// Tiles of 645 × 836 for a picture of w × h; a part tile counts as a tile.
TTileLayout PlanTileGrid(int w, int h);
// The part of the picture (w × h) that page n shows: column (n − 1) mod
// columns, row (n − 1) div columns, cut at the picture's edges.
TRect PlanTileSource(int page, int columns, int tileW, int tileH, int w, int h);

// "Kopf auf jeder Seite": every tile below the first row begins with the
// station header strip (these picture rows), every tile right of the first
// column with the time-axis labels (these picture columns), and the diagram
// goes on beside and below them, so a sheet can be read on its own.
// The strip ends above the start hour's label.
constexpr int HeaderStripTop = HeaderTop;
constexpr int HeaderStripBottom = TopMargin - 8;
constexpr int AxisStripWidth = LeftMargin;

// With repeatHeaders every tile after the first of its row or column holds
// less of the diagram, so there may be more of them.
TTileLayout PlanTileLayout(int w, int h, bool repeatHeaders);

// A piece of a tile: the part Src of the picture with its top left at
// (X, Y) in the tile.
struct TTilePart {
    TRect Src;
    int X = 0;
    int Y = 0;
};
// What page n shows, in drawing order; empty for a page outside the grid.
std::vector<TTilePart> PlanTileParts(int page, const TTileLayout& layout, int w, int h);

// "Fahrplan: " and the name; a cyclic plan gets " - (Taktfahrplan)" on the
// full-size print only.
QString PlanPrintTitle(const QString& planName, bool cyclic, bool fullSize);

// The layout form of plan pages: the page frame with "Zentoria" as its
// kind title, the line Bevel1 and the image PlanBox of 645 × 836.
TLayoutForm MakePagePlan();

// The diagram as it is printed (output colours after ColourPrint, the
// description, a black frame 2 pixels inside the edge), drawn by the
// renderer onto the page itself, at the page's scale: on a printer, a PDF
// or the preview as lines, fills and text, of which only what meets a tile
// is drawn. Nothing of it is kept as a bitmap.
class TPlanPicture {
public:
    TPlanPicture(const PlanRec& plan, const DiagramView& view, bool repeatHeaders = false);
    ~TPlanPicture();
    int Width() const { return W; }
    int Height() const { return H; }
    const TTileLayout& Tiles() const { return Layout; }

    // The part src of the picture with its top left at `at` on the canvas,
    // scaled by sx, sy; smooth for a picture shown smaller than its pixels.
    void DrawScaled(Canvas& c, const TRect& src, QPointF at, double sx, double sy, bool smooth);
    // The plan image of a page (print kinds 0 and 1); false for other kinds.
    bool Paint(TRenderContext& ctx, const TControl& image, const TRect& r);

private:
    std::unique_ptr<PlanRec> Plan;
    DiagramView View;
    int W = 0;
    int H = 0;
    TTileLayout Layout;
};

// Sets the form's title, adds the pages (one per tile of the picture's
// layout, or one), chooses the print kind and hands the engine the
// picture's painter. The picture and the form must outlive the pages.
void PreparePlanPrint(TPrintEngine& engine, TLayoutForm& form, TPlanPicture& picture,
                      const PlanRec& plan, bool fullSize);
