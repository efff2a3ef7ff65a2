#include "export/VectorPicture.h"

#include "diagram/DiagramRenderer.h"
#include "model/PlanRec.h"
#include "platform/Canvas.h"

#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <cmath>
#include <memory>

namespace {

// The drawing works on a copy: it stores its rectangles in the plan. False
// when the device could not be painted on.
bool DrawPicture(const PlanRec& source, const DiagramView& v, QPaintDevice& device) {
    auto plan = std::make_unique<PlanRec>(source);
    DiagramView view = v;
    ResizePlan(*plan);
    Canvas c(device, 96);
    if (!c.Painter().isActive())
        return false;
    c.SetPlacement(1.0, 1.0, QPointF(0, 0), {0, 0});
    DrawOutputPicture(*plan, view, c);
    return true;
}

} // namespace

bool WriteSvgPicture(const PlanRec& plan, const DiagramView& view, const QString& title,
                     QIODevice& out) {
    const TRect canvas = PlanCanvasRect(plan);
    QSvgGenerator svg;
    svg.setOutputDevice(&out);
    svg.setSize(QSize(canvas.Width(), canvas.Height()));
    svg.setViewBox(QRect(0, 0, canvas.Width(), canvas.Height()));
    svg.setResolution(96);
    svg.setTitle(title);
    return DrawPicture(plan, view, svg);
}

bool WritePdfPicture(const PlanRec& plan, const DiagramView& view, const QString& title,
                     QIODevice& out) {
    const TRect canvas = PlanCanvasRect(plan);
    QPdfWriter pdf(&out);
    pdf.setTitle(title);
    pdf.setCreator(QStringLiteral("Zentoria"));
    pdf.setResolution(96);
    // Whole points, so the page holds the canvas and at most one point more;
    // a page size is given upright, a wide canvas turns it.
    const QSizeF points(std::ceil(canvas.Width() * 0.75), std::ceil(canvas.Height() * 0.75));
    const bool wide = points.width() > points.height();
    const QPageSize size(wide ? points.transposed() : points, QPageSize::Point, QString(),
                         QPageSize::ExactMatch);
    pdf.setPageLayout(QPageLayout(size, wide ? QPageLayout::Landscape : QPageLayout::Portrait,
                                  QMarginsF(0, 0, 0, 0)));
    return DrawPicture(plan, view, pdf);
}
