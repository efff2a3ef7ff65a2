/*
 * Provides the CSV speed button of the table windows and the save dialog behind it. The dialog is
 * Qt's own rather than the native one. Its overwrite check is switched off, so AskYesNo asks that
 * question instead. WriteCsvFile does the writing, and its German reason is shown in a message
 * box.
 */
#include "exchange/CsvSave.h"

#include "exchange/CsvFile.h"
#include "export/PictureExport.h"
#include "platform/DialogRunner.h"
#include "platform/Messages.h"
#include "views/ViewWindowParts.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

using namespace Qt::StringLiterals;

namespace {

// A sheet with the lines of a table, drawn rather than shipped as a file.
QIcon CsvIcon() {
    // A white sheet with three green row lines (y 4, 7, 10) and two column lines.
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(2, 1, 11, 13);
    p.setPen(QColor(0, 0x80, 0));
    for (int y = 4; y <= 12; y += 3)
        p.drawLine(3, y, 12, y);
    p.drawLine(6, 2, 6, 13);
    p.drawLine(9, 2, 9, 13);
    return QIcon(pm);
}

} // namespace

QToolButton* MakeCsvButton(QWidget* parent, int x, int y, int width, int height) {
    return MakeSpeedButton(parent, "CsvBtn", CsvIcon(), u"Als CSV speichern..."_s, x, y, width,
                           height);
}

void SaveCsvWithDialog(QWidget* parent, const CsvTable& table, const QString& initialName) {
    QFileDialog dialog(parent, u"Als CSV speichern"_s);
    dialog.setObjectName(u"sdCsv"_s);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(u"CSV-Dateien (*.csv)"_s);
    dialog.setDefaultSuffix(u"csv"_s);
    dialog.selectFile(initialName + u".csv"_s);
    // Cancelling, or accepting with no file, leaves everything as it was.
    if (ExecDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString name = dialog.selectedFiles().constFirst();
    // Declining the overwrite question ends the command without writing.
    if (QFileInfo::exists(name) && !AskYesNo(OverwriteQuestion()))
        return;
    const QString error = WriteCsvFile(name, table);
    if (!error.isEmpty())
        ShowMessageBox(u"Fehler"_s, error);
}
