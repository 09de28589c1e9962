/*
 * Keeps one process-wide TLocaleData, filled from QLocale::system() on first read or installed by
 * SetLocaleData. A counter is bumped on every install or reset, so caches built from the data can
 * tell when to drop it.
 */
#include "platform/LocaleData.h"

#include <QLocale>
#include <optional>

namespace Platform {
namespace {

// Empty until the first read, or after ResetLocaleData; the next LocaleData() then reads the
// system locale again.
std::optional<TLocaleData>& Installed() {
  static std::optional<TLocaleData> data;
  return data;
}

// Starts at 0 and only increases.
int& Generation() {
  static int generation = 0;
  return generation;
}

QStringList MonthNames(const QLocale& locale, QLocale::FormatType format) {
  QStringList names;
  for (int month = 1; month <= 12; ++month) names << locale.standaloneMonthName(month, format);
  return names;
}

}  // namespace

TLocaleData SystemLocaleData() {
  const QLocale locale = QLocale::system();
  TLocaleData data;
  const QString decimal = locale.decimalPoint();
  // A locale that reports no decimal point falls back to '.'.
  data.DecimalSeparator = decimal.isEmpty() ? QLatin1Char('.') : decimal.at(0);
  data.ShortDatePattern = locale.dateFormat(QLocale::ShortFormat);
  data.DateSeparator = QLatin1Char('/');
  // The first non-letter of the pattern is taken as the separator: "dd.MM.yyyy" gives '.', while
  // an all-letter pattern keeps '/'.
  for (const QChar c : data.ShortDatePattern) {
    if (!c.isLetter()) {
      data.DateSeparator = c;
      break;
    }
  }
  data.ShortMonthNames = MonthNames(locale, QLocale::ShortFormat);
  data.LongMonthNames = MonthNames(locale, QLocale::LongFormat);
  return data;
}

TLocaleData EnglishLocaleData() {
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  TLocaleData data;
  data.DecimalSeparator = QLatin1Char('.');
  data.DateSeparator = QLatin1Char('/');
  data.ShortDatePattern = QStringLiteral("M/d/yyyy");
  data.ShortMonthNames = MonthNames(english, QLocale::ShortFormat);
  data.LongMonthNames = MonthNames(english, QLocale::LongFormat);
  return data;
}

const TLocaleData& LocaleData() {
  auto& installed = Installed();
  // The system locale is read once here and kept; a later system change shows only after
  // ResetLocaleData.
  if (!installed) installed = SystemLocaleData();
  return *installed;
}

void SetLocaleData(const TLocaleData& data) {
  Installed() = data;
  // Bumped even when identical data is installed again, so caches refresh rather than keep
  // answers.
  ++Generation();
}

void ResetLocaleData() {
  Installed().reset();
  ++Generation();
}

int LocaleDataGeneration() { return Generation(); }

}  // namespace Platform
