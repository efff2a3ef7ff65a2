/*
 * Writes the engine's printed pages into one PDF through a QPdfWriter that draws onto a file
 * device owned here: a QSaveFile for a new or regular path, a plain QFile for an existing path
 * that is neither a regular file nor a directory. The calls run BeginDocument, NextPage between
 * pages, EndDocument, then Commit. Commit puts the file in place only after EndDocument flushed
 * without error, and a target destroyed before Commit cancels a QSaveFile's output. Every failure
 * stores a German message naming the file in LastError.
 */
#include "print/PdfTarget.h"

#include "platform/Canvas.h"

#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>

QPageLayout TPdfTarget::DefaultLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

// A dpi of zero or less falls back to DefaultDpi, so the writer's resolution and the canvas always
// get a positive value.
TPdfTarget::TPdfTarget(const QString& fileName, const QString& title, int dpi,
                       const QPageLayout& layout)
    : FileName(fileName), Title(title), Dpi(dpi > 0 ? dpi : DefaultDpi), Layout(layout) {}

// The canvas goes first and the writer second, because both still use the device; an uncommitted
// QSaveFile is cancelled so its output never replaces the target.
TPdfTarget::~TPdfTarget() {
    Target.reset();
    Writer.reset();
    if (File && !Direct)
        static_cast<QSaveFile*>(File.get())->cancelWriting();
}

// Always returns false, so a failing path can end with return Failed(...); only the file name,
// without its folder, appears in the message.
bool TPdfTarget::Failed(const QString& reason) {
    LastError = QStringLiteral("Die Datei %1 konnte nicht geschrieben werden: %2")
                    .arg(QFileInfo(FileName).fileName(), reason);
    return false;
}

Canvas* TPdfTarget::BeginDocument() {
    if (File)
        return nullptr; // one document per file
    const QFileInfo info(FileName);
    // A missing path is not Direct and so gets a QSaveFile, which creates it on commit.
    Direct = info.exists() && !info.isFile() && !info.isDir();
    if (Direct)
        File = std::make_unique<QFile>(FileName);
    else
        File = std::make_unique<QSaveFile>(FileName);
    if (!File->open(QIODevice::WriteOnly)) {
        Failed(File->errorString());
        return nullptr;
    }
    Writer = std::make_unique<QPdfWriter>(File.get());
    Writer->setTitle(Title);
    Writer->setCreator(QStringLiteral("Zentoria"));
    Writer->setResolution(Dpi);
    Writer->setPageLayout(Layout);
    Target = std::make_unique<Canvas>(*Writer, Dpi);
    // An inactive painter means the writer could not start on the device; dropping the canvas
    // makes NextPage and EndDocument see no document, while File stays set so a second
    // BeginDocument returns nullptr.
    if (!Target->Painter().isActive()) {
        Failed(QStringLiteral("Die PDF-Datei konnte nicht angelegt werden."));
        Target.reset();
        return nullptr;
    }
    return Target.get();
}

bool TPdfTarget::NextPage() {
    // False without an open document, otherwise the writer's newPage result.
    return Writer && Target && Writer->newPage();
}

bool TPdfTarget::EndDocument() {
    if (!Target)
        return false;
    Target.reset(); // ends the painter, which writes the document's end
    Writer.reset();
    // Buffered bytes reach the disk here: a full disk shows now at the latest.
    Finished = File && File->flush() && File->error() == QFileDevice::NoError;
    if (!Finished && File)
        return Failed(File->errorString());
    return Finished;
}

// Only after a successful EndDocument; past that check File is released whatever the outcome, so a
// target commits at most once.
bool TPdfTarget::Commit() {
    if (!File || !Finished)
        return false;
    bool ok = false;
    if (Direct) {
        ok = File->flush() && File->error() == QFileDevice::NoError;
        File->close();
    } else {
        ok = static_cast<QSaveFile*>(File.get())->commit();
    }
    if (!ok)
        Failed(File->errorString());
    File.reset();
    return ok;
}

// Commit runs only when PrintPages reported no error, so a job with failed pages is never
// committed.
QString PrintToPdf(TPrintEngine& engine, TPdfTarget& pdf, int copies, int from, int to,
                   const std::function<void(int, int)>& progress) {
    QString error = PrintPages(engine, pdf, copies, from, to, progress);
    if (error.isEmpty() && !pdf.Commit())
        error = pdf.Error();
    return error;
}
