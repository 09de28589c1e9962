// The oracle: whatever the readers accept must be writable. Every date the
// date reader accepts formats as a valid OFX date of the same day, and every
// amount the amount reader accepts formats as -?\d+\.\d\d. A breach aborts,
// which the fuzzer reports as a crash with its input.
#include <QRegularExpression>
#include <cstdio>
#include <cstdlib>

#include "FuzzSupport.h"
#include "ofx/OFXParser.h"
#include "platform/LocaleData.h"
#include "recognition/AmountHelper.h"
#include "recognition/DateHelper.h"
#include "recognition/DateNumber.h"

namespace {

[[noreturn]] void Breach(const char* what, const QString& input, const QString& output) {
  std::fprintf(stderr, "oracle: %s\n  input:  %s\n  output: %s\n", what, input.toUtf8().constData(),
               output.toUtf8().constData());
  std::abort();
}

void CheckDate(const QString& text, const QString& order, int year) {
  static const QRegularExpression kOfxDate(QStringLiteral("^(\\d{8})\\d{6}\\.\\d{3}\\[-?\\d{1,2}\\]$"));
  double date = 0;
  if (!TDateHelper::ConvertDate(text, date, order, year) || date == 0) return;
  const QString written = TOFXParser::OFXDateToStr(date);
  const QRegularExpressionMatch match = kOfxDate.match(written);
  if (!match.hasMatch()) Breach("an accepted date is no OFX date", text, written);
  const QDate day = QDate::fromString(match.captured(1), QStringLiteral("yyyyMMdd"));
  if (!day.isValid() || day != DateNumber::ToDate(date)) Breach("an accepted date is written as another day", text, written);
}

void CheckAmount(const QString& text, bool strict) {
  static const QRegularExpression kOfxAmount(QStringLiteral("^-?\\d+\\.\\d\\d$"));
  double value = 0;
  if (!AmountHelper::ConvertAmount(text, value, strict)) return;
  const QString written = TOFXParser::FormatAmount(value);
  if (!kOfxAmount.match(written).hasMatch()) Breach("an accepted amount is no OFX amount", text, written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzSupport::QuietPlatform();
  const QString text = FuzzSupport::Text(data, size);
  TDateHelper::Reset();
  for (const char* order : {"m/d/y", "d/m/y", "y/m/d"})
    for (const int year : {0, 2017}) CheckDate(text, QString::fromLatin1(order), year);
  for (const QChar mark : {QLatin1Char('.'), QLatin1Char(',')}) {
    Platform::TLocaleData locale = Platform::EnglishLocaleData();
    locale.DecimalSeparator = mark;
    Platform::SetLocaleData(locale);
    CheckAmount(text, true);
    CheckAmount(text, false);
  }
  return 0;
}
