/*
 * Reads a tab-separated directory of financial institutions. LoadLines reads the file within
 * kMaxFileBytes; DecodeText picks UTF-8 or UTF-16 by byte-order mark and otherwise Windows-1252;
 * SplitLines breaks the text into lines. ReadLine splits each line with SplitFields, rejects it
 * unless its first field is a short identifier, and fills a TFiDirEntry.
 */
#include "services/FiDirFile.h"

#include <QFile>
#include <QStringDecoder>

#include "platform/CodePages.h"

namespace FiDirFile {
namespace {

constexpr int kMaxIdentifier = 32;

// Field number (from 1) or empty when the line has fewer.
QString Field(const QStringList& fields, int number) {
  return number <= fields.size() ? fields[number - 1] : QString();
}

// Starts after the opening quote. A doubled quote gives one quote and a lone quote ends the value,
// so "a""b"x gives a"b; with no closing quote, the rest of the field is the value.
QString Unquote(const QString& field) {
  QString text;
  for (qsizetype i = 1; i < field.size(); ++i) {
    if (field[i] != QLatin1Char('"')) {
      text += field[i];
    } else if (i + 1 < field.size() && field[i + 1] == QLatin1Char('"')) {
      text += QLatin1Char('"');
      ++i;
    } else {
      break;  // the closing quote; what follows it is not part of the value
    }
  }
  return text;
}

bool IsIdentifier(const QString& id) {
  // One to 32 characters, none of them whitespace, control or format characters.
  if (id.isEmpty() || id.size() > kMaxIdentifier) return false;
  for (const QChar c : id)
    if (c.isSpace() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
      return false;
  return true;
}

}  // namespace

QString DecodeText(const QByteArray& bytes) {
  if (bytes.startsWith("\xEF\xBB\xBF")) return QStringDecoder(QStringDecoder::Utf8)(bytes.sliced(3));
  if (bytes.startsWith("\xFF\xFE")) return QStringDecoder(QStringDecoder::Utf16LE)(bytes.sliced(2));
  if (bytes.startsWith("\xFE\xFF")) return QStringDecoder(QStringDecoder::Utf16BE)(bytes.sliced(2));
  return Platform::DecodeText(bytes, Platform::TCodePage::Windows1252);
}

QStringList SplitLines(const QString& text) {
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
    lines << text.mid(start, i - start);
    // CRLF is one break, and a lone CR or LF is one each, so "a\n\nb" gives a, an empty line and
    // b; a final break adds no empty line.
    if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
    start = i + 1;
  }
  if (start < text.size()) lines << text.mid(start);
  return lines;
}

bool LoadLines(const QString& fileName, QStringList& lines) {
  // Cleared first, so lines is empty whenever false is returned.
  lines.clear();
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes) return false;
  // Reading one byte past the limit catches content larger than the size reported at open.
  const QByteArray bytes = file.read(kMaxFileBytes + 1);
  if (bytes.size() > kMaxFileBytes) return false;
  lines = SplitLines(DecodeText(bytes));
  return true;
}

QStringList SplitFields(const QString& line) {
  // Tabs are split first, so a tab ends a field even inside quotes.
  QStringList fields = line.split(QLatin1Char('\t'));
  for (QString& field : fields)
    if (field.startsWith(QLatin1Char('"'))) field = Unquote(field);
  return fields;
}

TLineKind ReadLine(const QString& line, TFiDirEntry& entry) {
  entry = TFiDirEntry();
  if (line.trimmed().isEmpty()) return TLineKind::Blank;
  const QStringList fields = SplitFields(line);
  entry.BankID = Field(fields, 1).trimmed();
  if (!IsIdentifier(entry.BankID)) return TLineKind::Malformed;
  entry.Name = Field(fields, 4);

  int status = 0;
  for (int n = 8; n <= 10 && !status; ++n)
    if (Field(fields, n).toUpper().contains(QLatin1String("ACTIVE"))) status = n;
  if (status) entry.Listed = Field(fields, status).trimmed().toUpper() == QLatin1String("ACTIVE");

  // Services is the first later field, up to field 12, containing &WEB-CONNECT, stored trimmed and
  // upper-cased; without a status field, only field 12 is checked.
  for (int n = status ? status + 1 : 12; n <= 12; ++n) {
    const QString upper = Field(fields, n).trimmed().toUpper();
    if (upper.contains(QLatin1String("&WEB-CONNECT"))) {
      entry.Services = upper;
      break;
    }
  }
  return TLineKind::Institution;
}

}  // namespace FiDirFile
