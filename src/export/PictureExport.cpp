/*
 * Maps a file name's extension to one of four picture formats, supplies the texts and defaults the
 * save dialog works with, and writes the diagram. ExportPicture picks the format: SVG and PDF go
 * through ExportVectorPicture to the vector writers, while BMP and JPEG go through PictureBands
 * and ForEachBand, which hand each drawn band's rows to BmpWriter or JpegWriter. Every path writes
 * into a QSaveFile, cancels it on failure and commits only at the end. Each returns an empty
 * string on success, or a German message built by WriteFailure.
 */
#include "export/PictureExport.h"

#include "export/BmpWriter.h"
#include "diagram/DiagramRenderer.h"
#include "export/JpegWriter.h"
#include "export/VectorPicture.h"
#include "model/PlanRec.h"

#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <vector>

QString PictureExtension(const QString& fileName) {
    const QString name = QFileInfo(fileName).fileName();
    // Only the file's own name is searched, so a dot in a folder name does not count:
    // "dir.v2/plan" has no extension, and "plan.tar.bmp" gives ".bmp".
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot);
}

PictureFormat PictureFormatOf(const QString& fileName) {
    const QString ext = PictureExtension(fileName);
    // The comparisons are case-sensitive, so ".BMP" falls through to None.
    if (ext == QStringLiteral(".bmp"))
        return PictureFormat::Bmp;
    if (ext == QStringLiteral(".jpg"))
        return PictureFormat::Jpeg;
    if (ext == QStringLiteral(".svg"))
        return PictureFormat::Svg;
    if (ext == QStringLiteral(".pdf"))
        return PictureFormat::Pdf;
    return PictureFormat::None;
}

QString ExtensionRefusal(const QString& fileName) {
    if (PictureFormatOf(fileName) != PictureFormat::None)
        return QString();
    return PictureExtension(fileName) + QStringLiteral(" ist kein gültiges Dateiformat");
}

QString OverwriteQuestion() {
    return QStringLiteral("Datei existiert bereits ! - Überschreiben ?");
}

bool NeedsOverwriteQuestion(const QString& fileName) {
    return QFileInfo::exists(fileName);
}

QString ExportDialogFilter() {
    return QStringLiteral("Windows-Bitmaps (*.bmp);;JPEG-Grafikformat (*.jpg);;SVG-Grafik "
                          "(*.svg);;PDF-Dokument (*.pdf)");
}

QString ExportDefaultSuffix() {
    return QStringLiteral("bmp");
}

QString ExportInitialName() {
    return QStringLiteral("Fahrplan");
}

QString WithDefaultExtension(const QString& fileName) {
    // Any extension, even a refused one, is kept so that ExtensionRefusal can reject it later;
    // "plan" becomes "plan.bmp".
    if (fileName.isEmpty() || !PictureExtension(fileName).isEmpty())
        return fileName;
    return fileName + u'.' + ExportDefaultSuffix();
}

namespace {

// Only the file's own name goes into the message, not its folder.
QString WriteFailure(const QString& fileName, const QString& reason) {
    return QStringLiteral("Die Datei %1 konnte nicht geschrieben werden: %2")
        .arg(QFileInfo(fileName).fileName(), reason);
}

// Bitmap rows run bottom-up, so the bands are drawn from the bottom.
bool WriteBmp(PictureBands& bands, QSaveFile& file) {
    BmpWriter bmp(file, bands.Width(), bands.Height());
    if (!bmp.WriteHeader())
        return false;
    // A single buffer of width bytes, one palette index per pixel, is reused for every row.
    std::vector<std::uint8_t> indexes(static_cast<std::size_t>(bands.Width()));
    return ForEachBand(bands, true, [&](int slot, int top, int count) {
        // Within a band the rows also go bottom to top, so together with the bottom-up band order
        // the file gets the picture's last row first; a band with top 128 and count 128 writes
        // rows 255 down to 128.
        for (int y = top + count - 1; y >= top; --y) {
            bands.IndexesOfRow(y, indexes.data(), slot);
            if (!bmp.WriteRow(indexes.data()))
                return false;
        }
        return true;
    });
}

// The JPEG is made from the 16-colour picture the bands hold.
bool WriteJpeg(PictureBands& bands, QSaveFile& file, QString& error) {
    JpegWriter jpeg(file, bands.Width(), bands.Height());
    // There are BandRows slots because a band's count never exceeds BandRows; the pointers point
    // into the slot's band and are used before write returns.
    std::vector<const std::uint32_t*> rows(static_cast<std::size_t>(bands.BandRows()));
    // && short-circuits here: if Start fails, no band is drawn, and Finish below runs only when
    // every band was written.
    bool ok = jpeg.Start() && ForEachBand(bands, false, [&](int slot, int top, int count) {
                  for (int y = 0; y < count; ++y)
                      rows[static_cast<std::size_t>(y)] = bands.PixelRow(top + y, slot);
                  return jpeg.WriteRows(rows.data(), count);
              });
    ok = ok && jpeg.Finish();
    // Any failure takes the writer's message; ExportPicture falls back to the file's errorString
    // when this stays empty.
    if (!ok)
        error = jpeg.Error();
    return ok;
}

QString ExportVectorPicture(const PlanRec& plan, const DiagramView& view, const QString& fileName,
                            PictureFormat format) {
    // The empty canvas is caught before the file is opened, so an existing file is left untouched.
    const TRect canvas = PlanCanvasRect(plan);
    if (canvas.Width() <= 0 || canvas.Height() <= 0)
        return WriteFailure(fileName, QStringLiteral("Das Bild ist leer."));
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return WriteFailure(fileName, file.errorString());
    const QString title = QStringLiteral("Fahrplan: ") + plan.PlanName;
    const bool drawn = format == PictureFormat::Svg ? WriteSvgPicture(plan, view, title, file)
                                                    : WritePdfPicture(plan, view, title, file);
    // When the device itself reports an error, that text is preferred over the general drawing
    // failure.
    if (!drawn || file.error() != QFileDevice::NoError) {
        const QString reason = file.error() != QFileDevice::NoError
                                   ? file.errorString()
                                   : QStringLiteral("Das Bild konnte nicht gezeichnet werden.");
        // Dropping the temporary file leaves any file already at fileName as it was.
        file.cancelWriting();
        return WriteFailure(fileName, reason);
    }
    if (!file.commit())
        return WriteFailure(fileName, file.errorString());
    return QString();
}

} // namespace

QString ExportPicture(const PlanRec& plan, const DiagramView& view, const QString& fileName,
                      int bandRows) {
    // The format is decided before anything is drawn; the vector formats never build bands.
    const PictureFormat format = PictureFormatOf(fileName);
    if (format == PictureFormat::None)
        return ExtensionRefusal(fileName);
    if (format == PictureFormat::Svg || format == PictureFormat::Pdf)
        return ExportVectorPicture(plan, view, fileName, format);
    // The size checks come after this because Width and Height are taken from the bands.
    PictureBands bands(plan, view, bandRows);
    if (bands.Width() <= 0 || bands.Height() <= 0)
        return WriteFailure(fileName, QStringLiteral("Das Bild ist leer."));
    // Only a damaged plan can get this large; its picture would not fit the
    // format's size fields.
    const std::uint64_t bmpBytes =
        BmpWriter::HeaderBytes + static_cast<std::uint64_t>(BmpWriter::RowBytes(bands.Width())) *
                                     static_cast<std::uint64_t>(bands.Height());
    // The size is summed in 64 bits so the product cannot wrap before it is compared with the
    // 32-bit limit.
    if (format == PictureFormat::Bmp && bmpBytes > 0xFFFFFFFFull)
        return WriteFailure(fileName, QStringLiteral("Das Bild ist für eine Bitmap zu groß."));
    if (format == PictureFormat::Jpeg &&
        (bands.Width() > JpegWriter::MaxDimension || bands.Height() > JpegWriter::MaxDimension))
        return WriteFailure(fileName, QStringLiteral("Das Bild ist für JPEG zu groß."));

    // The file is opened only after every check has passed, so a refused picture creates no file.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return WriteFailure(fileName, file.errorString());
    QString error;
    const bool ok =
        format == PictureFormat::Bmp ? WriteBmp(bands, file) : WriteJpeg(bands, file, error);
    if (!ok) {
        file.cancelWriting();
        // The writer's own message is preferred; otherwise the reason is taken from the file.
        return WriteFailure(fileName, error.isEmpty() ? file.errorString() : error);
    }
    // Only the commit replaces fileName with the finished temporary file, and a failed commit is
    // reported like any other write failure.
    if (!file.commit())
        return WriteFailure(fileName, file.errorString());
    return QString();
}
