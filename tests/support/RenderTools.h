#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

// The renderers and readers of poppler-utils and librsvg2-bin, to look at
// printed PDFs and exported SVGs as a user's viewer would. Tests that need
// one skip when it is not installed (tools/install-deps installs them).

// Full path of the tool, or empty when it is not on the PATH.
QString FindTool(const QString& name);
// Runs the tool; its standard output, or a null array when it failed.
QByteArray RunTool(const QString& name, const QStringList& args);

// Page `page` of the PDF rendered at dpi (pdftoppm); null on failure.
QImage RenderPdfPage(const QString& pdf, int page, int dpi);
// The SVG rendered at its own size (rsvg-convert); null on failure.
QImage RenderSvg(const QString& svg);

// Share of pixels in `area` (of both images) whose colours are equal.
double EqualShare(const QImage& a, const QImage& b, const QRect& area);
