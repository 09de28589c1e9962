// The institution directory file: its encodings and line ends, the fields of
// a line, the status and services rules, and lines that cannot be an
// institution. Every line here is made up for the test.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "services/FiDirFile.h"
#include "support/QtPrinters.h"

namespace {

// A directory line from its fields (1-based positions, TAB-separated).
QString Line(const QStringList& fields) { return fields.join(QLatin1Char('\t')); }

// The cases pin the rules, with fields counted from 1. A field among 8 to 10 that reads ACTIVE,
// after trimming and in any case, lists the line. When those fields are all empty the line is
// listed too. Any other text there, such as INACTIVE or PROACTIVE, leaves it unlisted. Services
// come from the first later field up to 12 that contains WEB-CONNECT, trimmed and upper-cased.
// Without a status only field 12 is read.
TEST(FiDirFile, StatusAndServicesDecideWhatIsListedAndShown) {
  const struct {
    const char* Name;
    QStringList Fields;
    bool Listed;
    const char* Services;
  } cases[] = {
      {"active", {"1001", "", "", "First Test Bank", "", "", "", "ACTIVE", "", "", "", ""}, true, ""},
      {"inactive", {"1002", "", "", "Second Test Bank", "", "", "", "INACTIVE"}, false, ""},
      {"active with a blank, in field 9",
       {"1003", "", "", "Third", "", "", "", "x", "ACTIVE ", "web&web-connect"},
       true,
       "WEB&WEB-CONNECT"},
      {"lower-case active in field 10", {"1004", "", "", "Fourth", "", "", "", "", "", " active"}, true, ""},
      {"a status other than ACTIVE", {"1005", "", "", "Fifth", "", "", "", "PROACTIVE"}, false, ""},
      {"no status field: listed, services from field 12 only",
       {"1006", "", "", "Sixth", "", "", "", "", "", "", "Bank&Web-Connect", " qfx&web-connect "},
       true,
       "QFX&WEB-CONNECT"},
      {"services after the status field, first one that holds it",
       {"1007", "", "", "Seventh", "", "", "", "ACTIVE", "none", "a&WEB-CONNECT", "b&WEB-CONNECT"},
       true,
       "A&WEB-CONNECT"},
      {"services beyond field 12 are not read",
       {"1008", "", "", "Eighth", "", "", "", "", "", "", "", "", "x&WEB-CONNECT"},
       true,
       ""},
      {"short line: name only", {"1009", "", "", "Ninth"}, true, ""},
      {"identifier only", {"1010"}, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TFiDirEntry entry;
    ASSERT_EQ(FiDirFile::ReadLine(Line(c.Fields), entry), FiDirFile::TLineKind::Institution);
    EXPECT_EQ(entry.BankID, c.Fields[0]);
    // value(3) gives an empty name for lines shorter than four fields.
    EXPECT_EQ(entry.Name, c.Fields.value(3));
    EXPECT_EQ(entry.Listed, c.Listed);
    EXPECT_EQ(entry.Services, QString::fromUtf8(c.Services));
  }
}

TEST(FiDirFile, QuotedFieldsAreUnquotedAndBlanksBelongToTheFields) {
  // A quoted field loses its quotes, doubled quotes become one, and text after the closing quote
  // is dropped. An unclosed quote runs to the end. Blanks around unquoted text are kept, and
  // trailing tabs add empty fields.
  EXPECT_EQ(FiDirFile::SplitFields(QStringLiteral("\"12\"\t a b \t\"say \"\"hi\"\"\"tail\t\"open")),
            (QStringList{"12", " a b ", "say \"hi\"", "open"}));
  EXPECT_EQ(FiDirFile::SplitFields(QStringLiteral("1\t\t")), (QStringList{"1", "", ""}));
  TFiDirEntry entry;
  ASSERT_EQ(FiDirFile::ReadLine(QStringLiteral("\"2001\"\t\t\t\"Quoted \"\"Bank\"\"\""), entry),
            FiDirFile::TLineKind::Institution);
  EXPECT_EQ(entry.BankID, QStringLiteral("2001"));
  EXPECT_EQ(entry.Name, QStringLiteral("Quoted \"Bank\""));
}

// Empty or all-blank lines are Blank rather than Malformed. A 32-character identifier is the
// longest accepted, and 33 characters is refused. An identifier alone, with no tab, is still an
// institution.
TEST(FiDirFile, LinesThatCannotBeAnInstitutionAreMalformed) {
  const struct {
    const char* Name;
    QString Line;
    FiDirFile::TLineKind Kind;
  } cases[] = {
      {"empty", QString(), FiDirFile::TLineKind::Blank},
      {"blanks", QStringLiteral("   "), FiDirFile::TLineKind::Blank},
      {"no identifier", QStringLiteral("\t\t\tName only"), FiDirFile::TLineKind::Malformed},
      {"blank in the identifier", QStringLiteral("12 34\t\t\tName"), FiDirFile::TLineKind::Malformed},
      {"control character",
       QStringLiteral("12\x01"
                      "34\t\t\tName"),
       FiDirFile::TLineKind::Malformed},
      {"identifier too long", QString(33, QLatin1Char('9')) + QStringLiteral("\tx"),
       FiDirFile::TLineKind::Malformed},
      {"binary noise", QString::fromLatin1("\x89PNG\x1a\x00\x00", 7), FiDirFile::TLineKind::Malformed},
      {"32 characters is still an identifier", QString(32, QLatin1Char('9')),
       FiDirFile::TLineKind::Institution},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TFiDirEntry entry;
    EXPECT_EQ(FiDirFile::ReadLine(c.Line, entry), c.Kind);
  }
}

// DecodeText picks UTF-8 or UTF-16LE from a byte order mark and drops the mark. Otherwise it reads
// code page 1252. SplitLines accepts CRLF, LF or a lone CR, and a last line with no end. Every
// encoding gives the same four lines.
TEST(FiDirFile, TextComesFromTheByteOrderMarkOrCodePage1252WithAnyLineEnds) {
  const struct {
    const char* Name;
    QByteArray Bytes;
  } cases[] = {
      {"1252", QByteArray("h1\r\nh2\nCaf\xE9\rlast")},
      {"UTF-8 mark", QByteArray("\xEF\xBB\xBFh1\r\nh2\nCaf\xC3\xA9\rlast")},
      {"UTF-16LE mark", QByteArray("\xFF\xFE", 2) + QByteArray("h\0"
                                                               "1\0\r\0\n\0h\0"
                                                               "2\0\n\0C\0a\0f\0\xE9\0\r\0l\0a\0s\0t\0",
                                                               32)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(FiDirFile::SplitLines(FiDirFile::DecodeText(c.Bytes)),
              (QStringList{"h1", "h2", QStringLiteral("Caf\u00E9"), "last"}));
  }
}

// A final line end adds no empty line. On a file that cannot be read, LoadLines returns false and
// leaves the list empty, although it held three lines before.
TEST(FiDirFile, LoadReadsTheWholeFileAndRefusesWhatCannotBeRead) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("fidir.txt"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("h1\r\nh2\r\n1\t\t\tA\r\n");
  file.close();
  QStringList lines;
  ASSERT_TRUE(FiDirFile::LoadLines(path, lines));
  EXPECT_EQ(lines, (QStringList{"h1", "h2", "1\t\t\tA"}));
  EXPECT_FALSE(FiDirFile::LoadLines(dir.filePath(QStringLiteral("missing.txt")), lines));
  EXPECT_TRUE(lines.isEmpty());
}

}  // namespace
