#pragma once

#include "diagram/DiagramView.h"

#include <QString>

class QIODevice;
struct PlanRec;

// The export picture as vectors: what the bitmap export draws, in the same
// geometry and colours, with lines, fills and text as such (text in the
// font the diagram is drawn with). Nothing of the plan changes.

// An SVG picture the size of the canvas, one unit to one canvas pixel.
bool WriteSvgPicture(const PlanRec& plan, const DiagramView& view, const QString& title,
                     QIODevice& out);
// A PDF of one page the size of the canvas at 96 dpi.
bool WritePdfPicture(const PlanRec& plan, const DiagramView& view, const QString& title,
                     QIODevice& out);
