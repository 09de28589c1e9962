/*
 * Translates between the two output formats and the ways they are spelled: a format word, a file
 * name's extension, the extension to write and the name shown in messages. SaveTarget tries the
 * name's own extension first and falls back on the dialog's type.
 */
#include "ofx/OutputFormat.h"

#include <QFileInfo>

namespace OutputFormat {

bool FromText(const QString& text, TOutputFormat& format) {
  if (text.compare(QLatin1String("qfx"), Qt::CaseInsensitive) == 0) {
    format = TOutputFormat::Qfx;
    return true;
  }
  if (text.compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0) {
    format = TOutputFormat::Csv;
    return true;
  }
  return false;
}

bool FromFileName(const QString& fileName, TOutputFormat& format) {
  const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
  const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
  // A dot before the last slash belongs to a directory, and no dot means no extension. Both return
  // false and leave format untouched.
  if (dot < 0 || dot < slash) return false;
  return FromText(fileName.mid(dot + 1), format);
}

QString Extension(TOutputFormat format) {
  return format == TOutputFormat::Csv ? QStringLiteral(".csv") : QStringLiteral(".qfx");
}

QString Name(TOutputFormat format) {
  return format == TOutputFormat::Csv ? QStringLiteral("CSV") : QStringLiteral("QFX");
}

QString SaveTarget(const QString& chosenName, TOutputFormat chosenType, TOutputFormat& format) {
  if (FromFileName(chosenName, format)) return chosenName;
  format = chosenType;
  const QString suffix = QFileInfo(chosenName).suffix();
  QString base = chosenName;
  // QFileInfo's suffix is the text after the file name's last dot. Chopping it together with the
  // dot turns "statement.pdf" with chosenType Qfx into "statement.qfx".
  if (!suffix.isEmpty()) base.chop(suffix.size() + 1);
  return base + Extension(format);
}

}  // namespace OutputFormat
