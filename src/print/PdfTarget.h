#pragma once

#include "print/PrintEngine.h"

#include <QPageLayout>
#include <QString>

#include <functional>
#include <memory>

class QFileDevice;
class QPdfWriter;

// Printed pages into one PDF file, written through a temporary file in the
// target's folder that replaces the target only on Commit, so a failed or
// killed run never leaves a file behind. A target that exists and is no
// regular file (a device, a pipe) is written directly: there is nothing to
// replace.
class TPdfTarget : public TPrintTarget {
public:
    static constexpr int DefaultDpi = 300;
    // A4 portrait without margins: the layout forms hold their own.
    static QPageLayout DefaultLayout();
    TPdfTarget(const QString& fileName, const QString& title, int dpi = DefaultDpi,
               const QPageLayout& layout = DefaultLayout());
    ~TPdfTarget() override;

    bool SeparateDocuments() const override { return false; }
    Canvas* BeginDocument() override;
    bool NextPage() override;
    bool EndDocument() override;
    int DpiX() const override { return Dpi; }
    int DpiY() const override { return Dpi; }
    QString Error() const override { return LastError; }

    // Puts the finished file in place; false (with Error) when that failed.
    bool Commit();

private:
    bool Failed(const QString& reason);

    QString FileName;
    QString Title;
    int Dpi;
    QPageLayout Layout;
    QString LastError;
    bool Finished = false;
    bool Direct = false;
    std::unique_ptr<QFileDevice> File;
    std::unique_ptr<QPdfWriter> Writer;
    std::unique_ptr<Canvas> Target;
};

// The engine's pages into the file, committed only when every page was
// printed: "" or the German message to show (the pages that failed, or the
// file that could not be written).
QString PrintToPdf(TPrintEngine& engine, TPdfTarget& pdf, int copies, int from, int to,
                   const std::function<void(int, int)>& progress = {});
