/*
 * Turns PDFs and SVGs into images with command-line tools found on the PATH, and measures how
 * alike two images are. RenderPdfPage and RenderSvg both go through RunTool, which returns a null
 * array on any failure. Each then loads the PNG the tool wrote into a temporary directory.
 * EqualShare compares the RGB part of the pixels of two images.
 */
#include "RenderTools.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

QString FindTool(const QString& name) {
    return QStandardPaths::findExecutable(name);
}

QByteArray RunTool(const QString& name, const QStringList& args) {
    const QString tool = FindTool(name);
    if (tool.isEmpty())
        return QByteArray();
    QProcess p;
    p.start(tool, args);
    // A tool that runs longer than 60 seconds, crashes or exits nonzero counts as failed.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QByteArray();
    const QByteArray out = p.readAllStandardOutput();
    // A successful run with no output gives an empty but non-null array, so isNull separates
    // success from failure.
    return out.isNull() ? QByteArray("") : out;
}

QImage RenderPdfPage(const QString& pdf, int page, int dpi) {
    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("page"));
    const QString n = QString::number(page);
    if (RunTool(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), n,
                 QStringLiteral("-l"), n, QStringLiteral("-singlefile"), QStringLiteral("-png"),
                 pdf, stem})
            .isNull())
        return QImage();
    // -singlefile makes pdftoppm write stem.png without a page-number suffix.
    return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

QImage RenderSvg(const QString& svg) {
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("picture.png"));
    if (RunTool(QStringLiteral("rsvg-convert"), {QStringLiteral("-o"), png, svg}).isNull())
        return QImage();
    // rsvg-convert leaves the background transparent where nothing is drawn.
    const QImage drawn(png);
    if (drawn.isNull())
        return QImage();
    QImage out(drawn.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawImage(0, 0, drawn);
    return out;
}

double EqualShare(const QImage& a, const QImage& b, const QRect& area) {
    // Only the overlap of area with both images is compared; no overlap gives 0.
    const QRect r = area.intersected(a.rect()).intersected(b.rect());
    if (r.isEmpty())
        return 0.0;
    long long same = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            same += (a.pixel(x, y) & 0xFFFFFF) == (b.pixel(x, y) & 0xFFFFFF);
    return static_cast<double>(same) / (static_cast<double>(r.width()) * r.height());
}
