// The amount reader on any text, strict and loose, with either decimal mark.
#include "FuzzSupport.h"
#include "platform/LocaleData.h"
#include "recognition/AmountHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzSupport::QuietPlatform();
  const QString text = FuzzSupport::Text(data, size);
  for (const QChar mark : {QLatin1Char('.'), QLatin1Char(',')}) {
    Platform::TLocaleData locale = Platform::EnglishLocaleData();
    locale.DecimalSeparator = mark;
    Platform::SetLocaleData(locale);
    for (const bool strict : {true, false}) {
      double value = 0;
      AmountHelper::ConvertAmount(text, value, strict);
    }
    AmountHelper::AmountOf(text);
  }
  return 0;
}
