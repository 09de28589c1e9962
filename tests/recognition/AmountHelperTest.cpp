#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "recognition/AmountHelper.h"
#include "support/TestEnvironment.h"

namespace {

// One row: the text, then the strict and the loose conversion. A refused
// conversion is written as kRefused.
constexpr double kRefused = std::numeric_limits<double>::quiet_NaN();

struct TAmountCase {
  const char* Text;
  double Strict;
  double Loose;
};

void ExpectCase(const TAmountCase& c) {
  SCOPED_TRACE(QStringLiteral("text [%1]").arg(QString::fromUtf8(c.Text)).toStdString());
  const QString text = QString::fromUtf8(c.Text);
  for (const bool strict : {true, false}) {
    SCOPED_TRACE(strict ? "strict" : "loose");
    const double expected = strict ? c.Strict : c.Loose;
    double value = 42;  // must be overwritten either way
    const bool ok = AmountHelper::ConvertAmount(text, value, strict);
    if (std::isnan(expected)) {
      EXPECT_FALSE(ok);
      EXPECT_EQ(value, 0);
    } else {
      EXPECT_TRUE(ok);
      EXPECT_DOUBLE_EQ(value, expected);
    }
  }
  EXPECT_EQ(AmountHelper::IsAmount(text), !std::isnan(c.Strict));
  EXPECT_DOUBLE_EQ(AmountHelper::AmountOf(text), std::isnan(c.Loose) ? 0 : c.Loose);
}

// Texts that read the same whatever the decimal mark is.
const TAmountCase kAnyMark[] = {
    {"$1,234.56", 1234.56, 1234.56},
    {"(45.00)", -45, -45},
    {"50.00-", -50, -50},
    {"100.00 CR", -100, -100},
    {"100.00 DR", -100, -100},
    {"100.00CR", -100, -100},
    {"CR 100.00", -100, -100},
    {"100.00 OD", -100, -100},
    {"12.00D", -12, -12},
    {"12.00 D", -12, -12},
    {"12.00C", 12, 12},
    {"12.00 cr", -12, -12},
    {"1.234,56", 1234.56, 1234.56},
    {"12,5", 12.5, 12.5},
    {"0,1234", 0.1234, 0.1234},
    {"1 234,56", 1234.56, 1234.56},
    {"1 234,5", 1234.5, 1234.5},
    {"1.234.567,8", 1234567.8, 1234567.8},
    {"1'234.50", 1234.5, 1234.5},
    {"1\u00A0234.50", 1234.5, 1234.5},
    {"EUR 5,00", 5, 5},
    {"12.50 POS", 12.5, 12.5},
    {"US$ 7.25", 7.25, 7.25},
    {"\u20AC7.25", 7.25, 7.25},
    {"\u00E2\u201A\u00AC7.25", 7.25, 7.25},
    {"\u00A37.25 GBP", 7.25, 7.25},
    {"\u00967.25", -7.25, -7.25},
    {"+7.25", 7.25, 7.25},
    // Codes and markers in small letters go as their capitals do; any other
    // letter makes the strict conversion fail.
    {"usd 7.25", 7.25, 7.25},
    {"7.25 pos", 7.25, 7.25},
    {"12.50 kt", 12.5, 12.5},
    {"STORE 12.50", kRefused, 12.5},
    {"12.50 Dr", -12.5, -12.5},
    {"--7.25", 7.25, 7.25},
    {"-7.25", -7.25, -7.25},
    {"(-7.25)", -7.25, -7.25},
    {"(0.00)", 0, 0},
    {".5", 0.5, 0.5},
    {"Total 12.50", kRefused, 12.5},
    {"12.50 total", kRefused, 12.5},
    {"Balance: 1,234.56", kRefused, 1234.56},
    // The marker's minus moves in front of the words, which then stay.
    {"Balance: 1,234.56 CR", kRefused, kRefused},
    {"1E5", kRefused, kRefused},
    {"1e5", kRefused, kRefused},
    {"", kRefused, kRefused},
    {".", kRefused, kRefused},
    {"-", kRefused, kRefused},
    {"abc", kRefused, kRefused},
    {"01/02/2017", kRefused, kRefused},
    {"12-34", kRefused, kRefused},
    {"999999999999.99", 999999999999.99, 999999999999.99},
    {"999,999,999,999.99", 999999999999.99, 999999999999.99},
    {"1000000000000", kRefused, kRefused},
    {"999999999999.991", kRefused, kRefused},
    // One bound for both signs: a negative beyond it was once written rounded.
    {"-999999999999.99", -999999999999.99, -999999999999.99},
    {"(999999999999.99)", -999999999999.99, -999999999999.99},
    {"-1000000000000", kRefused, kRefused},
    {"-99999999999999999999.99", kRefused, kRefused},
    {"99999999999999999999.99-", kRefused, kRefused},
    {"(99999999999999999999.99)", kRefused, kRefused},
    {"99999999999999999999.99 CR", kRefused, kRefused},
    {"(1000000000000)", kRefused, kRefused},
};

TEST(AmountHelper, ReadsStatementAmountsWithDecimalPoint) {
  TestSupport::TScopedPlatform platform(QDate(2017, 6, 15), QLatin1Char('.'));
  for (const TAmountCase& c : kAnyMark) ExpectCase(c);
  const TAmountCase pointOnly[] = {
      {"1,234", 1234, 1234},
      {"1,234,567", 1234567, 1234567},
      {"1.50", 1.5, 1.5},
      // Plain forms read directly, beside their neighbours that are not plain.
      {"-1,234.56", -1234.56, -1234.56},
      {"0,123", 123, 123},
      {"12,345.5", 12345.5, 12345.5},
      {"007.50", 7.5, 7.5},
      {"999,999,999,999.99", 999999999999.99, 999999999999.99},
      {"999999999999.999", kRefused, kRefused},
      {"1,23", 1.23, 1.23},
      {"1234,567", 1234567, 1234567},
      {"1,2345.6", 12345.6, 12345.6},
      {"1,234,56", 1234.56, 1234.56},
      {"1,234.", 1234, 1234},
      {",123", 123, 123},
      {"1,,234", kRefused, kRefused},
      {"-.5", -0.5, -0.5},
      {"1.2.3", kRefused, kRefused},
  };
  for (const TAmountCase& c : pointOnly) ExpectCase(c);
}

TEST(AmountHelper, ReadsStatementAmountsWithDecimalComma) {
  TestSupport::TScopedPlatform platform(QDate(2017, 6, 15), QLatin1Char(','));
  for (const TAmountCase& c : kAnyMark) ExpectCase(c);
  const TAmountCase commaOnly[] = {
      {"1,234", 1.234, 1.234},  // the comma stays and is the decimal mark
      {"1,234,567", kRefused, kRefused},
      {"1.50", 1.5, 1.5},
      {",", kRefused, kRefused},
  };
  for (const TAmountCase& c : commaOnly) ExpectCase(c);
}

TEST(AmountHelper, ReadsTheDecimalMarkAtEveryCall) {
  TestSupport::TScopedPlatform platform(QDate(2017, 6, 15), QLatin1Char('.'));
  EXPECT_DOUBLE_EQ(AmountHelper::AmountOf(QStringLiteral("1,234")), 1234);
  platform.SetDecimalMark(QLatin1Char(','));
  EXPECT_DOUBLE_EQ(AmountHelper::AmountOf(QStringLiteral("1,234")), 1.234);
  platform.SetDecimalMark(QLatin1Char('.'));
  EXPECT_DOUBLE_EQ(AmountHelper::AmountOf(QStringLiteral("1,234")), 1234);
}

// A value refused for its size is told to the observer (the reader's trace),
// whatever its sign or form, as often as it is converted; texts that are no
// amount at all are not.
TEST(AmountHelper, RefusalsForSizeAreTold) {
  TestSupport::TScopedPlatform platform;
  static QStringList heard;
  heard.clear();
  AmountHelper::SetRefusalObserver([](const QString& line) { heard << line; });
  for (int pass = 0; pass < 2; ++pass) {
    for (const char* text : {"99999999999999999999.99", "-99999999999999999999.99",
                             "(99999999999999999999.99)", "abc", "12.50"}) {
      double value = 0;
      AmountHelper::ConvertAmount(QString::fromUtf8(text), value, true);
    }
  }
  AmountHelper::SetRefusalObserver(nullptr);
  const QStringList once = {
      QStringLiteral("amount refused, beyond 999999999999.99: 99999999999999999999.99"),
      QStringLiteral("amount refused, beyond 999999999999.99: -99999999999999999999.99"),
      QStringLiteral("amount refused, beyond 999999999999.99: (99999999999999999999.99)")};
  EXPECT_EQ(heard, once + once);
  EXPECT_TRUE(AmountHelper::RefusedForSize(QStringLiteral("99999999999999999999.99")));
  EXPECT_FALSE(AmountHelper::RefusedForSize(QStringLiteral("12.50")));
  EXPECT_TRUE(AmountHelper::RefusedForSize(QStringLiteral("99999999999999999999.99")));
}

TEST(AmountHelper, ZeroHasNoSign) {
  TestSupport::TScopedPlatform platform;
  for (const char* text : {"0.00-", "0.00 CR", "-0", "0.00D", "-0.00", "-0,000"}) {
    SCOPED_TRACE(text);
    double value = 1;
    EXPECT_TRUE(AmountHelper::ConvertAmount(QString::fromUtf8(text), value, true));
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(std::signbit(value));
  }
}

}  // namespace
