/*
 * Each constructor installs state, and each destructor restores defaults or the previous value.
 */
#include "support/TestEnvironment.h"

namespace TestSupport {

// The fixed clock reads noon on `today`, with the given UTC offset.
TScopedPlatform::TScopedPlatform(QDate today, QChar decimalMark, int utcOffsetSeconds)
    : FClock(QDateTime(today, QTime(12, 0)), utcOffsetSeconds) {
  Platform::TLocaleData data = Platform::EnglishLocaleData();
  data.DecimalSeparator = decimalMark;
  Platform::SetLocaleData(data);
  Platform::SetClock(&FClock);
  Platform::SetMessageSink(&Messages);
}

// Clears the sink and clock this object installed.
TScopedPlatform::~TScopedPlatform() {
  Platform::SetMessageSink(nullptr);
  Platform::SetClock(nullptr);
  Platform::ResetLocaleData();
}

// Starts from the current locale data, so data given to SetLocale keeps all but its separator.
void TScopedPlatform::SetDecimalMark(QChar mark) {
  Platform::TLocaleData data = Platform::LocaleData();
  data.DecimalSeparator = mark;
  Platform::SetLocaleData(data);
}

void TScopedPlatform::SetLocale(const Platform::TLocaleData& data) { Platform::SetLocaleData(data); }

TScopedEnvironmentVariable::TScopedEnvironmentVariable(const char* name, const QString& value)
    : FName(name), FWasSet(qEnvironmentVariableIsSet(name)), FOldValue(qgetenv(name)) {
  // A null QString unsets; an empty non-null one sets an empty value.
  if (value.isNull())
    qunsetenv(name);
  else
    qputenv(name, value.toLocal8Bit());
}

TScopedEnvironmentVariable::~TScopedEnvironmentVariable() {
  if (FWasSet)
    qputenv(FName, FOldValue);
  else
    qunsetenv(FName);
}

}  // namespace TestSupport
