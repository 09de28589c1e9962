// The date reader on any text: every order, with and without a year to use,
// and the range and prefix searches built on it.
#include "FuzzSupport.h"
#include "recognition/DateHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzSupport::QuietPlatform();
  const QString text = FuzzSupport::Text(data, size);
  TDateHelper::Reset();
  for (const char* order : {"m/d/y", "d/m/y", "y/m/d"}) {
    for (const int year : {0, -1, 2017}) {
      double date = 0;
      TDateHelper::ConvertDate(text, date, QString::fromLatin1(order), year);
    }
  }
  TDateHelper::ConsiderDotAsSeparator(false);
  TDateHelper::IsDate(text);
  double first = 0;
  double second = 0;
  TDateHelper::FindDate(text, first);
  TDateHelper::FindDateRange(text, first, second);
  return 0;
}
