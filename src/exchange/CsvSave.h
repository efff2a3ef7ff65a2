#pragma once

#include <QString>

class QToolButton;
class QWidget;
struct CsvTable;

// The speed button "Als CSV speichern..." of the table windows, beside
// their print button; having no caption, it carries its hint as accessible
// name.
QToolButton* MakeCsvButton(QWidget* parent, int x, int y, int width, int height);

// Asks for a file name (initially `initialName`.csv), asks before replacing
// a file and writes the table; a failure is shown under "Fehler".
void SaveCsvWithDialog(QWidget* parent, const CsvTable& table, const QString& initialName);
