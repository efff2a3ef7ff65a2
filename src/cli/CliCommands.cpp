/*
 * Dispatches a zentoria-cli command line. RunCli strips --dir, answers --help, looks the first
 * remaining word up in the Commands table and hands the rest of the arguments to that command's
 * function through a CliContext. The context opens the data module only on the first Tables()
 * call, so a command that fails on its arguments never touches the store. Every line of output
 * goes through Write as UTF-8 on stdout or stderr. The usage text is built from the same table, so
 * a new command needs only a row there.
 */
#include "cli/CliCommands.h"

#include "store/TableFolder.h"
#include "store/Tdm.h"

#include <cstdio>
#include <iterator>

using namespace Qt::StringLiterals;

namespace {

// The order of rows is the order of the usage lines. Name must match the command word exactly, and
// the Usage text is decoded as UTF-8 when shown.
const CliCommand Commands[] = {
    {"list", "list                  gespeicherte Fahrpläne auflisten (REFPLAN<TAB>NAME)", CliList},
    {"export",
     "export PLAN DATEI [--bw]  Fahrplanbild als .bmp, .jpg, .svg oder .pdf schreiben (--bw: "
     "schwarzweiß)",
     CliExport},
    {"print",
     "print PLAN --pdf DATEI [--fit] [--bw] [--repeat-headers]  Fahrplan als PDF drucken (1:1 "
     "oder --fit: Seite angepaßt; --repeat-headers: Kopf auf jeder Seite)",
     CliPrint},
    {"print-table",
     "print-table zuglauf|fahrdienst|bahnhofsfahrplan|fehlerliste PLAN --pdf DATEI "
     "[--train NAME] [--station NAME] [--sort ...] [--typ ...]  Liste als PDF drucken",
     CliPrintTable},
    {"scan", "scan PLAN [--csv DATEI]  Fahrplan auf Fehler scannen (Spalten der Fehlerliste)",
     CliScan},
    {"zuglauf", "zuglauf PLAN [--train NAME] [--csv DATEI]  Zuglauf aller Züge oder eines Zuges",
     CliZuglauf},
    {"fahrdienst",
     "fahrdienst PLAN --station NAME [--sort zugnamen|ankunft|abfahrt] [--csv DATEI]  "
     "Fahrdienstleiter",
     CliFahrdienst},
    {"bahnhofsfahrplan",
     "bahnhofsfahrplan PLAN --station NAME --typ ankunft|abfahrt [--csv DATEI]  "
     "Bahnhofsfahrplan (hh:mm)",
     CliBahnhofsfahrplan},
    {"import-gtfs",
     "import-gtfs FEED.zip --route LINIE --date JJJJMMTT --name NAME [--direction 0|1] "
     "[--from HH] [--to HH] [--stations HALT,HALT,...]  eine Linie eines GTFS-Feeds an einem "
     "Tag als Fahrplan speichern",
     CliImportGtfs},
};

// Appends the newline and writes the raw UTF-8 bytes, so the output does not depend on the codec
// of the console locale.
void Write(std::FILE* stream, const QString& line) {
    const QByteArray utf8 = line.toUtf8() + '\n';
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stream);
}

QString UsageText() {
    QString text =
        u"Aufruf: zentoria-cli [--dir VERZEICHNIS] BEFEHL [ARGUMENTE]\n"
        u"  --dir VERZEICHNIS     Verzeichnis der Tabellen (Vorgabe: das des Programms, wenn\n"
        u"                        es die Tabellen hält und beschreibbar ist, sonst\n"
        u"                        ~/.local/share/zentoria, beim ersten Aufruf aus den\n"
        u"                        Vorlagen gefüllt)\n"
        u"Befehle:"_s;
    for (const CliCommand& command : Commands)
        text += u"\n  "_s + QString::fromUtf8(command.Usage);
    return text;
}

} // namespace

CliContext::CliContext(QString dir, QStringList args)
    : Dir(std::move(dir)), Args(std::move(args)) {}

CliContext::~CliContext() = default;

// Opens the module once and keeps it. When opening fails the error is printed and nullptr is
// returned; a later call tries again because Dm stays empty.
Tdm* CliContext::Tables() {
    if (!Dm) {
        QString error;
        Dm = Tdm::Open(Dir, error);
        if (!Dm)
            CliErr(u"zentoria-cli: "_s + error);
    }
    return Dm.get();
}

void CliOut(const QString& line) {
    Write(stdout, line);
}

void CliErr(const QString& line) {
    Write(stderr, line);
}

int RunCli(const QStringList& args, const QString& programDir) {
    QString dir;
    QStringList rest = args;
    if (!TakeDirOption(rest, dir)) {
        CliErr(u"zentoria-cli: --dir verlangt ein Verzeichnis.\n"_s + UsageText());
        return CliUsage;
    }
    // --help or -h anywhere in the arguments, even after a command word, prints the usage to
    // stdout and returns success.
    if (rest.contains(u"--help"_s) || rest.contains(u"-h"_s)) {
        CliOut(UsageText());
        return CliOk;
    }
    if (rest.isEmpty()) {
        CliErr(UsageText());
        return CliUsage;
    }
    const QString word = rest.takeFirst();
    for (const CliCommand& command : Commands) {
        if (word == QString::fromUtf8(command.Name)) {
            // The table folder is resolved only once the word names a known command, so a mistyped
            // command fails with CliUsage without looking at any folder.
            TableFolderChoice folder;
            QString error;
            if (!ResolveTableFolder(programDir, dir, folder, error)) {
                CliErr(u"zentoria-cli: "_s + error);
                return CliStoreError;
            }
            CliContext context(folder.TableDir, rest);
            return command.Run(context);
        }
    }
    CliErr(u"zentoria-cli: Unbekannter Befehl „%1“.\n"_s.arg(word) + UsageText());
    return CliUsage;
}
