#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The message functions every part of the program talks to the user with.
// All block until answered and run through the dialog runner.

// "Frage" box with Ja/Nein; true for Ja.
bool AskYesNo(const QString& message);
// "Frage" box with these buttons, the last one also taking Escape; the index
// of the button chosen, -1 when none was.
int AskChoice(const QString& message, const QStringList& buttons);
// The program's message window with a title ("Fehler", "Hinweis", …).
void ShowMessageBox(const QString& title, const QString& message);
// flag 0: shows the message as "Hinweis" and gives false; else true, silent.
bool CheckOrHint(int flag, const QString& message);
// Moves a window that sticks out of the monitor it is on back onto it
// (centred on it with `centre`).
void FitFormToScreen(QWidget& form, bool centre);
