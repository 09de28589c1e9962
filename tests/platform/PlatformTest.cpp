/*
 * TScopedPlatform fixes the date and the decimal separator and collects message boxes for as long
 * as it lives; once it goes out of scope, the real clock is back.
 */
#include <gtest/gtest.h>

#include "support/TestEnvironment.h"

TEST(Platform, ScopedPlatformFixesClockLocaleAndRestoresThem) {
  {
    TestSupport::TScopedPlatform platform(QDate(2017, 3, 4), QLatin1Char(','));
    EXPECT_EQ(Platform::CurrentYear(), 2017);
    EXPECT_EQ(Platform::Today(), QDate(2017, 3, 4));
    EXPECT_EQ(Platform::LocaleData().DecimalSeparator, QLatin1Char(','));
    // Month names stay English even when the decimal separator is a comma.
    EXPECT_EQ(Platform::LocaleData().LongMonthNames.value(0), QStringLiteral("January"));
    Platform::ShowMessageBox(QStringLiteral("hello"));
    EXPECT_EQ(platform.Messages.Messages, QStringList{QStringLiteral("hello")});
  }
  // Compares against the real date, which holds only after the scope has ended.
  EXPECT_EQ(Platform::CurrentYear(), QDate::currentDate().year());
}
