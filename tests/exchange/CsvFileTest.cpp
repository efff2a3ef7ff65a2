// CSV for German spreadsheet programs.
#include "TempDir.h"
#include "exchange/CsvFile.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Cells holding the semicolon, a quote, CR or LF are quoted, with inner quotes doubled. Commas and
// spaces at either end stay unquoted because only the semicolon separates. An empty list gives a
// bare CRLF.
TEST(CsvFile, QuotedWhereNeeded) {
    struct Case {
        QStringList Cells;
        QByteArray Line;
    };
    for (const Case& c : {
             Case{{u"RE 5"_s, u"08:00:00"_s, u""_s}, "RE 5;08:00:00;\r\n"},
             Case{{u"Adorf; Nord"_s}, "\"Adorf; Nord\"\r\n"},
             Case{{u"Sag \"Hallo\""_s, u"x"_s}, "\"Sag \"\"Hallo\"\"\";x\r\n"},
             Case{{u"Zwei\nZeilen"_s, u"a\rb"_s}, "\"Zwei\nZeilen\";\"a\rb\"\r\n"},
             Case{{u"Köln, Hbf"_s, u" Bad "_s}, "K\xC3\xB6ln, Hbf; Bad \r\n"},
             Case{{}, "\r\n"},
         })
        EXPECT_EQ(CsvLine(c.Cells), c.Line);
}

TEST(CsvFile, WrittenWithByteOrderMarkOrNotAtAll) {
    TempDir dir;
    const QString file = dir.File(u"zuglauf.csv"_s);
    const CsvTable table{{u"Zugname"_s, u"Gleis"_s}, {{u"RE 5"_s, u"1"_s}, {u"IC;2"_s, u"2"_s}}};
    // An empty string means success; on failure the returned text names the file with native
    // separators.
    EXPECT_EQ(WriteCsvFile(file, table), QString());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\xEF\xBB\xBFZugname;Gleis\r\nRE 5;1\r\n\"IC;2\";2\r\n"));

    const QString nowhere = dir.File(u"fehlt/zuglauf.csv"_s);
    const QString error = WriteCsvFile(nowhere, table);
    EXPECT_TRUE(error.startsWith(
        u"Die Datei „%1“ kann nicht geschrieben werden"_s.arg(QDir::toNativeSeparators(nowhere))))
        << error.toStdString();
    EXPECT_FALSE(QFile::exists(nowhere));
    // The failed write into a missing folder creates nothing, so the folder still holds only the
    // first file.
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files), QStringList{u"zuglauf.csv"_s});
}
