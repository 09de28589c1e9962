#include <gtest/gtest.h>

#include "recognition/DateHelper.h"
#include "recognition/DateNumber.h"
#include "support/TestEnvironment.h"

namespace {

// English locale data, "/" and "M/d/yyyy", clock on 15 June 2017; the date
// recogniser starts afresh from them.
class DateHelperTest : public ::testing::Test {
 protected:
  void SetUp() override { TDateHelper::Reset(); }
  void TearDown() override { TDateHelper::Reset(); }

  TestSupport::TScopedPlatform FPlatform;
};

double At13(const QDate& date) { return DateNumber::FromDate(date) + 13.0 / 24; }

// One conversion, and the order the text shows ("": none).
struct TConversion {
  const char* Text;
  bool Expected;
  QDate Date;                 // invalid: the date must stay 0
  const char* Confirms = "";  // order pattern the text can only be read in
  int YearToUse = 0;
  const char* Format = "m/d/y";
};

void CheckConversions(const std::vector<TConversion>& cases) {
  for (const TConversion& c : cases) {
    SCOPED_TRACE(testing::Message() << "\"" << c.Text << "\" as " << c.Format << ", year " << c.YearToUse);
    double date = -1;
    EXPECT_EQ(
        TDateHelper::ConvertDate(QString::fromUtf8(c.Text), date, QString::fromLatin1(c.Format), c.YearToUse),
        c.Expected);
    EXPECT_EQ(date, c.Date.isValid() ? At13(c.Date) : 0.0)
        << DateNumber::ToDate(date).toString().toStdString();
    EXPECT_EQ(TDateHelper::OrderShownBy(QString::fromUtf8(c.Text), QString::fromLatin1(c.Format), c.YearToUse)
                  .toStdString(),
              c.Confirms);
  }
}

}  // namespace

TEST_F(DateHelperTest, OrdersAndConfirmation) {
  CheckConversions({
      {"01/15/2017", true, QDate(2017, 1, 15), "m/d/y"},
      {"15/01/2017", true, QDate(2017, 1, 15), "d/m/y"},
      // A day below 13 proves nothing: the preferred order reads it.
      {"1/2/17", true, QDate(2017, 1, 2)},
      {"01/02/2017", true, QDate(2017, 2, 1), "", 0, "d/m/y"},
      {"17/01/15", true, QDate(2017, 1, 15), "y/m/d", 0, "y/m/d"},
      // A plain number proves nothing either, whichever order reads it.
      {"150117", true, QDate(2017, 1, 15)},
      {"01152017", true, QDate(2017, 1, 15)},
      {"2017-01-15", true, QDate(2017, 1, 15), "y/m/d"},
      // Without a separator or a month word a written year proves nothing.
      {"20170115", true, QDate(2017, 1, 15)},
      {"2016/12/31", true, QDate(2016, 12, 31), "y/m/d"},
      // Dates that do not exist are refused, never rolled over.
      {"31/02/2017", false, QDate()},
      {"02/30/2017", false, QDate()},
      {"13/13/2017", false, QDate()},
      {"00/10/2017", false, QDate()},
      {"2/29/2016", true, QDate(2016, 2, 29), "m/d/y"},
      {"123/01/2017", false, QDate()},
      {"1/2/3/2017", false, QDate()},
      {"", false, QDate()},
  });
}

// Reading a day-first date changes nothing for the dates read after it: the
// statement's order is decided once, from all its dates (StatementDates).
TEST_F(DateHelperTest, ADayFirstDateLeavesTheOrderAlone) {
  TDateHelper::SetPreferredDateFormat(QStringLiteral("M/D/Y"));
  double date = 0;
  ASSERT_TRUE(TDateHelper::ConvertDate(QStringLiteral("15/01/2017"), date));
  EXPECT_EQ(date, At13(QDate(2017, 1, 15)));
  EXPECT_EQ(TDateHelper::GetCurrentDateFormat(), QStringLiteral("m/d/y"));
  ASSERT_TRUE(TDateHelper::ConvertDate(QStringLiteral("03/04/2017"), date));
  EXPECT_EQ(date, At13(QDate(2017, 3, 4)));

  TDateHelper::SetPreferredDateFormat(QStringLiteral("d/m/y"));
  ASSERT_TRUE(TDateHelper::ConvertDate(QStringLiteral("03/04/2017"), date));
  EXPECT_EQ(date, At13(QDate(2017, 4, 3)));
}

// The set-up before each statement leaves nothing of the one before.
TEST_F(DateHelperTest, BeginStatementSetsOrderYearAndDottedDates) {
  TDateHelper::SetPreferredDateFormat(QStringLiteral("D/M/Y"));
  TDateHelper::SetDefaultYear(2012);
  TDateHelper::ConsiderDotAsSeparator(false);
  TDateHelper::BeginStatement(QStringLiteral("M/D/Y"), 2016);
  EXPECT_EQ(TDateHelper::PreferredDateFormat(), QStringLiteral("m/d/y"));
  EXPECT_EQ(TDateHelper::CurrentYear(), 2016);
  EXPECT_EQ(TDateHelper::DefaultYear(), 2016);
  EXPECT_TRUE(TDateHelper::DotConsideredAsSeparator());
  double date = 0;
  ASSERT_TRUE(TDateHelper::ConvertDate(QStringLiteral("03/04"), date));
  EXPECT_EQ(date, At13(QDate(2016, 3, 4)));
}

TEST_F(DateHelperTest, TwoDigitYearsAgainstTheCurrentYear) {
  CheckConversions({
      // 2046 is less than 30 years after 2017, 2047 is not.
      {"2/3/46", true, QDate(2046, 2, 3)},
      {"2/3/47", false, QDate()},
      {"01/16/69", false, QDate()},
      {"01/16/70", true, QDate(1970, 1, 16)},
      {"01/16/99", true, QDate(1999, 1, 16)},
      {"1/2/00", true, QDate(2000, 1, 2)},
      {"12/31/1901", false, QDate()},
      {"12/31/1902", true, QDate(1902, 12, 31), "m/d/y"},
      // Four-digit years keep to the same window; five and more digits are
      // no year (2017 x 10 once gave a 15-digit DTPOSTED; 8 digits fall
      // outside the calendar and the row took the time of conversion).
      {"01/16/2046", true, QDate(2046, 1, 16), "m/d/y"},
      {"01/16/2047", false, QDate()},
      {"01/16/20170", false, QDate()},
      {"01/16/201700", false, QDate()},
      {"01/16/20170000", false, QDate()},
      {"16.01.99999999", false, QDate()},
      {"January 16, 20170", false, QDate()},
      // A two-digit year confirms only when it is the clock's year.
      {"31/12/16", true, QDate(2016, 12, 31)},
      {"15/01/17", true, QDate(2017, 1, 15), "d/m/y"},
  });
  // The window of plausible years moves with the current year...
  TDateHelper::SetCurrentYear(2020);
  CheckConversions({{"2/3/49", true, QDate(2049, 2, 3)}});
  // ...but confirmation still looks at the clock's year.
  CheckConversions({{"15/01/20", true, QDate(2020, 1, 15)}});
  TDateHelper::InitCurrentYear();
  EXPECT_EQ(TDateHelper::CurrentYear(), 2017);
}

TEST_F(DateHelperTest, MissingYears) {
  TDateHelper::SetDefaultYear(2015);
  CheckConversions({
      // A year added by the reader confirms no order.
      {"12/31", true, QDate(2016, 12, 31), "", 2016},
      {"12/31", false, QDate(), "", -1},
      {"12/31", true, QDate(2015, 12, 31), "", 0},
      {"JAN 15", true, QDate(2016, 1, 15), "", 2016},
      {"15 JAN", true, QDate(2016, 1, 15), "", 2016},
      {"Jan15", true, QDate(2016, 1, 15), "", 2016},
      {"DEC31/DEC31", true, QDate(2016, 12, 31), "", 2016},
      // 29 February of a year without one is a date without a day number.
      {"02/29", true, QDate(), "", 2017},
      {"02/29", true, QDate(2016, 2, 29), "", 2016},
      {"Jan 2017", false, QDate()},
      {"2017", false, QDate()},
      {"15", false, QDate()},
  });
  // The default year is not the current year.
  TDateHelper::SetCurrentYear(2030);
  EXPECT_EQ(TDateHelper::DefaultYear(), 2015);
}

TEST_F(DateHelperTest, DotsAndTheDotFlag) {
  CheckConversions({
      {"31.12.2016", true, QDate(2016, 12, 31), "d/m/y"},
      {"15.01.17", true, QDate(2017, 1, 15), "d/m/y"},
      {"1.2.2017", true, QDate(2017, 1, 2)},
      {"Jan. 15", true, QDate(2017, 1, 15)},
      {"Jan. 15, 2017", true, QDate(2017, 1, 15), "m/d/y"},
      {"Sept.15.2017", true, QDate(2017, 9, 15), "m/d/y"},
      {"Jan. 2017", false, QDate()},
  });
  TDateHelper::ConsiderDotAsSeparator(false);
  EXPECT_FALSE(TDateHelper::DotConsideredAsSeparator());
  CheckConversions({
      {"31.12.2016", false, QDate()},
      {"1.2.2017", false, QDate()},
      {"31/12/2016", true, QDate(2016, 12, 31), "d/m/y"},
  });
  TDateHelper::ConsiderDotAsSeparator(true);
  CheckConversions({{"31.12.2016", true, QDate(2016, 12, 31), "d/m/y"}});
}

TEST_F(DateHelperTest, MonthWordsInSeveralLanguages) {
  CheckConversions({
      {"15 JAN 2017", true, QDate(2017, 1, 15), "d/m/y"},
      {"15JAN2017", true, QDate(2017, 1, 15), "d/m/y"},
      {"15-Jan-17", true, QDate(2017, 1, 15), "d/m/y"},
      {"JAN 15 2017", true, QDate(2017, 1, 15), "m/d/y"},
      {"Jan 15, 2017", true, QDate(2017, 1, 15), "m/d/y"},
      {"January 15, 2017", true, QDate(2017, 1, 15), "m/d/y"},
      {"September 5, 2017", true, QDate(2017, 9, 5)},
      {"JAN 1ST 2017", true, QDate(2017, 1, 1)},
      {"MAR 2ND 2017", true, QDate(2017, 3, 2)},
      {"MAR 23RD 2017", true, QDate(2017, 3, 23), "m/d/y"},
      {"JUN 4TH 2017", true, QDate(2017, 6, 4)},
      // Suffixes go in any case, but only right after a day number.
      {"16th January 2017", true, QDate(2017, 1, 16), "d/m/y"},
      {"3rd May 2022", true, QDate(2022, 5, 3)},
      {"May 22nd, 2017", true, QDate(2017, 5, 22), "m/d/y"},
      {"1St Jan 2017", true, QDate(2017, 1, 1)},
      {"2017th Jan 15", false, QDate()},
      {"15 janvier 2017", true, QDate(2017, 1, 15), "d/m/y"},
      {"1 mai 2017", true, QDate(2017, 5, 1)},
      {"5 août 2017", true, QDate(2017, 8, 5)},
      {"14 février 2017", true, QDate(2017, 2, 14), "d/m/y"},
      {"3 décembre 2016", true, QDate(2016, 12, 3)},
      {"20 março 2017", true, QDate(2017, 3, 20), "d/m/y"},
      {"20 setembro 2017", true, QDate(2017, 9, 20), "d/m/y"},
      {"20 diciembre 2016", true, QDate(2016, 12, 20), "d/m/y"},
      {"15 März 2017", true, QDate(2017, 3, 15), "d/m/y"},
      {"15 Oktober 2017", true, QDate(2017, 10, 15), "d/m/y"},
      {"15 Mei 2017", true, QDate(2017, 5, 15), "d/m/y"},
      {"15 Maart 2017", true, QDate(2017, 3, 15), "d/m/y"},
      {"15 Januar 2017", true, QDate(2017, 1, 15), "d/m/y"},
      {"15-DIC-2016", true, QDate(2016, 12, 15), "d/m/y"},
      {"15 XYZ 2017", false, QDate()},
  });
}

TEST_F(DateHelperTest, TimesAndWeekdays) {
  CheckConversions({
      {"01/02/2017 12:30", true, QDate(2017, 1, 2)},
      {"2017-01-02T08:15:00", true, QDate(2017, 1, 2)},
      {"01/02/2017 12:30:45 PM", true, QDate(2017, 1, 2)},
      {"9:30 01/02/2017", false, QDate()},
      {"01/02/2017 (UTC)", true, QDate(2017, 1, 2)},
      {"Thu 01/19/2017", true, QDate(2017, 1, 19), "m/d/y"},
      {"Wednesday 15/02/2017", true, QDate(2017, 2, 15), "d/m/y"},
      {"Monday, January 16, 2017", true, QDate(2017, 1, 16), "m/d/y"},
      {"Mon, Jan 16, 2017", true, QDate(2017, 1, 16), "m/d/y"},
      {"THURSDAY 19 JAN 2017", true, QDate(2017, 1, 19), "d/m/y"},
  });
}

TEST_F(DateHelperTest, MoneyAndBalancesAreNoDates) {
  CheckConversions({
      {"$12.50", false, QDate()},
      {"+12/01", false, QDate()},
      {"£1/2/2017", false, QDate()},
      {"¥1/2/2017", false, QDate()},
      {"Opening Balance 01/02/2017", false, QDate()},
      {"balance 01/02/2017", false, QDate()},
      {"abc", false, QDate()},
      {"00/00/0000", false, QDate()},
      {"12.50", false, QDate()},
      // Every money sign in its Unicode form, the euro as MuPDF gives it too.
      {"\u20AC 12.05", false, QDate()},
      {"\u20AC12/05", false, QDate()},
      {"\u20B9 1/2/2017", false, QDate()},
      {"\u00A41/2/2017", false, QDate()},
  });
}

TEST_F(DateHelperTest, AYearPartThatIsNoNumberIsNoYear) {
  CheckConversions({
      {"STORE 04/12", false, QDate()},
      {"Page 1/2", false, QDate()},
      {"REF 12-05", false, QDate()},
      // The same two parts with the year of the statement are a date.
      {"04/12", true, QDate(2016, 4, 12), "", 2016},
      {"04/12/2016", true, QDate(2016, 4, 12)},
  });
}

TEST_F(DateHelperTest, ATrailingSeparatorIsDropped) {
  // German statements print booking dates as "31.12." with the year elsewhere.
  CheckConversions({
      {"31.12.", true, QDate(2016, 12, 31), "", 2016, "d/m/y"},
      {"01.02.", true, QDate(2016, 2, 1), "", 2016, "d/m/y"},
      {"12/31/", true, QDate(2016, 12, 31), "", 2016},
      {"31.12.", false, QDate(), "", -1, "d/m/y"},
      {"31..", false, QDate(), "", 2016, "d/m/y"},
  });
}

TEST_F(DateHelperTest, DotsDecidedPerText) {
  // Two dots with day, month and year in range are a date; one dot between
  // digits is a decimal or grouping mark.
  CheckConversions({
      {"1.05", false, QDate()},
      {"12.05", false, QDate()},
      {"1.234", false, QDate()},
      {"1.234,56", false, QDate()},
      {"1.234.567", false, QDate()},
      {"-10.30", false, QDate()},
      {"1,234.56", false, QDate()},
      {"15.01.2017.", false, QDate()},
      {"15.01.2017", true, QDate(2017, 1, 15), "d/m/y"},
      {"15.01.2017 10:30", true, QDate(2017, 1, 15), "d/m/y"},
      {"Jan.15.2017", true, QDate(2017, 1, 15), "m/d/y"},
  });
}

TEST_F(DateHelperTest, OnlyDatesWithAWrittenYearShowAnOrder) {
  TDateHelper::SetPreferredDateFormat(QStringLiteral("D/M/Y"));
  double date = 0;
  // A percentage and a day/month without a year prove nothing...
  ASSERT_TRUE(TDateHelper::ConvertDate(QStringLiteral("4,15"), date, 2017));
  EXPECT_EQ(TDateHelper::OrderShownBy(QStringLiteral("4,15"), QString(), 2017), QString());
  ASSERT_TRUE(TDateHelper::ConvertDate(QStringLiteral("12/25"), date, 2017));
  EXPECT_EQ(TDateHelper::OrderShownBy(QStringLiteral("12/25"), QString(), 2017), QString());
  // ...nor does a written year without separator or month name.
  ASSERT_TRUE(TDateHelper::ConvertDate(QStringLiteral("12252017"), date, 2017));
  EXPECT_EQ(TDateHelper::OrderShownBy(QStringLiteral("12252017"), QString(), 2017), QString());
  EXPECT_EQ(TDateHelper::OrderShownBy(QStringLiteral("12/25/2017")), QStringLiteral("m/d/y"));
}

// A reader that only looks (the statement check reading a balance's label)
// gets the same answers, and tells the trace nothing.
TEST_F(DateHelperTest, ALookingQuestionTellsNothing) {
  TDateHelper::SetPreferredDateFormat(QStringLiteral("M/D/Y"));
  TDateHelper::SetCurrentYear(2017);
  const QStringList texts = {QStringLiteral("15/01/2017"),      QStringLiteral("20.01.2017"),
                             QStringLiteral("21 January 2017"), QStringLiteral("01/16/2047"),
                             QStringLiteral("10.30"),           QStringLiteral("ORDER 30")};
  static QStringList heard;
  heard.clear();
  TDateHelper::SetRefusalObserver([](const QString& line) { heard << line; });
  for (int pass = 0; pass < 2; ++pass)
    for (const QString& text : texts) TDateHelper::ReadsAsDate(text);
  EXPECT_TRUE(heard.isEmpty()) << heard.join(QLatin1Char('|')).toStdString();
  for (const QString& text : texts) {
    SCOPED_TRACE(text.toStdString());
    EXPECT_EQ(TDateHelper::ReadsAsDate(text), TDateHelper::IsDate(text));
  }
  EXPECT_EQ(TDateHelper::PreferredDateFormat(), QStringLiteral("m/d/y"));
  EXPECT_FALSE(heard.isEmpty());
  TDateHelper::SetRefusalObserver(nullptr);
}

// A statement converts the same texts many times over; every answer is the
// one the surroundings in force at that time give.
TEST_F(DateHelperTest, ATextConvertedAgainIsAnsweredInTheSurroundingsOfNow) {
  TDateHelper::SetPreferredDateFormat(QStringLiteral("M/D/Y"));
  double date = 0;
  // A two-digit year shows an order while it is the clock's year, and only then.
  ASSERT_TRUE(TDateHelper::ConvertDate(QStringLiteral("15/01/17"), date));
  EXPECT_EQ(TDateHelper::OrderShownBy(QStringLiteral("15/01/17")), QStringLiteral("d/m/y"));
  const Platform::TFixedClock nextYear(QDateTime(QDate(2018, 6, 15), QTime(12, 0)));
  Platform::SetClock(&nextYear);
  ASSERT_TRUE(TDateHelper::ConvertDate(QStringLiteral("15/01/17"), date));
  EXPECT_EQ(TDateHelper::OrderShownBy(QStringLiteral("15/01/17")), QString());
  Platform::SetClock(nullptr);

  // Month names are those of the locale data in force.
  Platform::TLocaleData italian = Platform::EnglishLocaleData();
  italian.LongMonthNames[6] = QStringLiteral("luglio");
  FPlatform.SetLocale(italian);
  EXPECT_TRUE(TDateHelper::ConvertDate(QStringLiteral("15 luglio 2017"), date));
  FPlatform.SetLocale(Platform::EnglishLocaleData());
  EXPECT_FALSE(TDateHelper::ConvertDate(QStringLiteral("15 luglio 2017"), date));
  EXPECT_EQ(date, 0.0);

  // A year refused for lying too far ahead is told each time.
  TDateHelper::SetCurrentYear(2017);
  EXPECT_TRUE(TDateHelper::RefusedForYear(QStringLiteral("01/16/2047")));
  EXPECT_FALSE(TDateHelper::RefusedForYear(QStringLiteral("01/16/2046")));
  EXPECT_TRUE(TDateHelper::RefusedForYear(QStringLiteral("01/16/2047")));
}

TEST_F(DateHelperTest, FindDateSkipsLeadingWordsAndNeedsAYear) {
  struct TCase {
    const char* Text;
    bool Expected;
    QDate Date;
  } const cases[] = {
      {"Statement date 01/31/2017", true, QDate(2017, 1, 31)},
      {"Closing Date JAN 31 2017", true, QDate(2017, 1, 31)},
      {"Payment due 01/31", false, QDate()},
      {"Page 1 of 3", false, QDate()},
      {"01/31/2017", true, QDate(2017, 1, 31)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    double d = -1;
    EXPECT_EQ(TDateHelper::FindDate(QString::fromUtf8(c.Text), d), c.Expected);
    EXPECT_EQ(d, c.Date.isValid() ? At13(c.Date) : 0.0);
  }
}

TEST_F(DateHelperTest, Ranges) {
  struct TCase {
    const char* Text;
    bool Expected;
    QDate From;
    QDate To;
  } const cases[] = {
      {"Statement period 01/01/2017 to 01/31/2017", true, QDate(2017, 1, 1), QDate(2017, 1, 31)},
      {"01/01/2017 - 01/31/2017", true, QDate(2017, 1, 1), QDate(2017, 1, 31)},
      {"Period 12/16/2016 thru 01/15/2017", true, QDate(2016, 12, 16), QDate(2017, 1, 15)},
      // The "-" inside the dates comes first; the one standing alone splits.
      {"01-01-2017 - 01-31-2017", true, QDate(2017, 1, 1), QDate(2017, 1, 31)},
      // The TO of OCTOBER comes first; the word TO splits.
      {"OCTOBER 1, 2017 TO OCTOBER 31, 2017", true, QDate(2017, 10, 1), QDate(2017, 10, 31)},
      // The year written once serves both sides, across the year end too.
      {"OCTOBER 1 THROUGH OCTOBER 31, 2017", true, QDate(2017, 10, 1), QDate(2017, 10, 31)},
      {"DECEMBER 15 THROUGH JANUARY 14, 2018", true, QDate(2017, 12, 15), QDate(2018, 1, 14)},
      {"December 15, 2017 to January 14", true, QDate(2017, 12, 15), QDate(2018, 1, 14)},
      {"du 1 janvier au 31 janvier 2017", true, QDate(2017, 1, 1), QDate(2017, 1, 31)},
      {"du 1 août au 31 août 2017", true, QDate(2017, 8, 1), QDate(2017, 8, 31)},
      // AU inside AUGUST never splits the text.
      {"1 AUGUST AU 31 AUGUST 2017", true, QDate(2017, 8, 1), QDate(2017, 8, 31)},
      // Range words only as words: the TO of KONTOAUSZUG, the BIS of
      // BISTRO, the AL of TOTAL or the A of a name never split the period.
      {"Kontoauszug vom 15.12.2016 bis 14.01.2017", true, QDate(2016, 12, 15), QDate(2017, 1, 14)},
      {"BISTRO 15 December 2016 - 14 January 2017", true, QDate(2016, 12, 15), QDate(2017, 1, 14)},
      {"Periodo dal 15/12/2016 al 14/01/2017", true, QDate(2016, 12, 15), QDate(2017, 1, 14)},
      {"Periodo de 15/12/2016 a 14/01/2017", true, QDate(2016, 12, 15), QDate(2017, 1, 14)},
      {"Periode van 15-12-2016 tot 14-01-2017", true, QDate(2016, 12, 15), QDate(2017, 1, 14)},
      {"Saldo contabile dal 15/12/2016 al 14/01/2017", true, QDate(2016, 12, 15), QDate(2017, 1, 14)},
      {"15 AUGUST 2017", false, QDate(), QDate()},
      {"AUD 100.00 01/15/2017", false, QDate(), QDate()},
      // One side alone gives both dates.
      {"Statement through 01/31/2017", true, QDate(2017, 1, 31), QDate(2017, 1, 31)},
      {"Period ending 01/31/2017", false, QDate(), QDate()},
      {"JANITOR SERVICES", false, QDate(), QDate()},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    double d1 = -1;
    double d2 = -1;
    EXPECT_EQ(TDateHelper::FindDateRange(QString::fromUtf8(c.Text), d1, d2), c.Expected);
    EXPECT_EQ(d1, c.From.isValid() ? At13(c.From) : 0.0) << DateNumber::ToDate(d1).toString().toStdString();
    EXPECT_EQ(d2, c.To.isValid() ? At13(c.To) : 0.0) << DateNumber::ToDate(d2).toString().toStdString();
  }
}

TEST_F(DateHelperTest, LocateMonth) {
  struct TCase {
    const char* Text;
    int Month;
  } const cases[] = {
      {"Ma", 0},     {"mai", 5},    {"MAR", 3}, {"SEPT", 9},      {"September", 9},
      {"JU", 0},     {"JUNE", 6},   {"jul", 7}, {"décembre", 12}, {"dic", 12},
      {" oct ", 10}, {"Januar", 1}, {"xyz", 0}, {"", 0},          {"JANUARYX", 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(TDateHelper::LocateMonth(QString::fromUtf8(c.Text)), c.Month);
    EXPECT_EQ(TDateHelper::HasMonth(QString::fromUtf8(c.Text)), c.Month > 0);
  }
}

TEST_F(DateHelperTest, LocateMonthReadsTheLocaleMonthNames) {
  Platform::TLocaleData italian = Platform::EnglishLocaleData();
  italian.ShortMonthNames[0] = QStringLiteral("gen");
  italian.LongMonthNames[6] = QStringLiteral("luglio");
  FPlatform.SetLocale(italian);
  EXPECT_EQ(TDateHelper::LocateMonth(QStringLiteral("GEN")), 1);
  EXPECT_EQ(TDateHelper::LocateMonth(QStringLiteral("lugl")), 7);
  double date = 0;
  EXPECT_TRUE(TDateHelper::ConvertDate(QStringLiteral("15 luglio 2017"), date));
  EXPECT_EQ(date, At13(QDate(2017, 7, 15)));
}

TEST_F(DateHelperTest, MonthToEnglish) {
  struct TCase {
    const char* Text;
    const char* English;
  } const cases[] = {
      {"15 janvier 2017", "15 January 2017"},
      {"JANVIER", "January"},
      {"dezembro", "December"},
      {"diciembre", "December"},
      {"15 juin", "15 June"},
      {"juil", "Jul"},
      {"Januar", "January"},
      // The English word is not lengthened.
      {"January", "January"},
      {"February", "February"},
      {"Februar 2017", "February 2017"},
      {"März", "March"},
      {"MYE", "May"},
      {"Juni", "June"},
      {"Oktober", "October"},
      {"Dezember", "December"},
      {"fév", "Feb"},
      {"déc", "Dec"},
      // Each word is replaced once only.
      {"mai mai", "May mai"},
      {"BANK", "BANK"},
      // A replacement can make the next word: "Mei" turns "Meio" into
      // "Mayo", which the Spanish word then turns into "May".
      {"Meio", "May"},
      {"15 Meio 2017", "15 May 2017"},
      // Texts without a letter come back as they are.
      {"01/15/2017", "01/15/2017"},
      {"", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(TDateHelper::MonthToEnglish(QString::fromUtf8(c.Text)), QString::fromUtf8(c.English));
  }
}

TEST_F(DateHelperTest, FormatIndexAndPreferredFormat) {
  EXPECT_EQ(TDateHelper::GetDefaultDateFormats(),
            (QStringList{QStringLiteral("m/d/y"), QStringLiteral("d/m/y"), QStringLiteral("y/m/d")}));
  struct TCase {
    const char* Pattern;
    int Index;
    const char* Preferred;
  } const cases[] = {
      {"M/D/Y", 0, "m/d/y"},      {"D/M/Y", 1, "d/m/y"},    {"Y/M/D", 2, "y/m/d"}, {"dd.MM.yyyy", 1, "d/m/y"},
      {"yyyy-MM-dd", 2, "y/m/d"}, {"M/d/yyyy", 0, "m/d/y"}, {"Q", -1, "m/d/y"},    {" d/m/y", -1, "m/d/y"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Pattern);
    EXPECT_EQ(TDateHelper::GetDateFormatIndex(QString::fromLatin1(c.Pattern)), c.Index);
    TDateHelper::SetPreferredDateFormat(QString::fromLatin1(c.Pattern));
    EXPECT_EQ(TDateHelper::PreferredDateFormat(), QString::fromLatin1(c.Preferred));
    EXPECT_EQ(TDateHelper::GetCurrentDateFormat(), QString::fromLatin1(c.Preferred));
    EXPECT_EQ(TDateHelper::GetDateFormatIndex(),
              TDateHelper::GetDateFormatIndex(QString::fromLatin1(c.Preferred)));
  }

  EXPECT_EQ(TDateHelper::GetDateFormatByIndex(-3), QStringLiteral("m/d/y"));
  EXPECT_EQ(TDateHelper::GetDateFormatByIndex(2), QStringLiteral("y/m/d"));
  EXPECT_EQ(TDateHelper::GetDateFormatByIndex(3), QString());
  EXPECT_EQ(TDateHelper::GetDateFormatByIndex(1, QStringList{QStringLiteral("a"), QStringLiteral("b")}),
            QStringLiteral("b"));
}

TEST_F(DateHelperTest, StartsFromTheLocaleAndTheClock) {
  struct TCase {
    const char* ShortDatePattern;
    const char* Preferred;
  } const cases[] = {
      {"M/d/yyyy", "m/d/y"},
      {"dd/MM/yyyy", "d/m/y"},
      {"d.M.yy", "d/m/y"},
      // Year-first systems start month first.
      {"yyyy-MM-dd", "m/d/y"},
      {"YYYY/MM/DD", "m/d/y"},
      {"", "m/d/y"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.ShortDatePattern);
    Platform::TLocaleData data = Platform::EnglishLocaleData();
    data.ShortDatePattern = QString::fromLatin1(c.ShortDatePattern);
    FPlatform.SetLocale(data);
    TDateHelper::Reset();
    EXPECT_EQ(TDateHelper::PreferredDateFormat(), QString::fromLatin1(c.Preferred));
  }
  EXPECT_EQ(TDateHelper::CurrentYear(), 2017);
  EXPECT_EQ(TDateHelper::DefaultYear(), 2017);
  EXPECT_TRUE(TDateHelper::DotConsideredAsSeparator());
}

TEST_F(DateHelperTest, SeparatorList) {
  EXPECT_EQ(TDateHelper::GetDateSeparators(), (QStringList{QStringLiteral("/"), QStringLiteral("-"),
                                                           QStringLiteral("."), QStringLiteral("'")}));

  Platform::TLocaleData german = Platform::EnglishLocaleData();
  german.DateSeparator = QLatin1Char('.');
  FPlatform.SetLocale(german);
  TDateHelper::Reset();
  EXPECT_EQ(TDateHelper::GetDateSeparators(), (QStringList{QStringLiteral("."), QStringLiteral("/"),
                                                           QStringLiteral("-"), QStringLiteral("'")}));

  Platform::TLocaleData dashed = Platform::EnglishLocaleData();
  dashed.DateSeparator = QLatin1Char('-');
  FPlatform.SetLocale(dashed);
  TDateHelper::Reset();
  TDateHelper::ConsiderDotAsSeparator(false);
  EXPECT_EQ(TDateHelper::GetDateSeparators(),
            (QStringList{QStringLiteral("-"), QStringLiteral("/"), QStringLiteral("'")}));
  TDateHelper::ConsiderDotAsSeparator(true);
  EXPECT_EQ(TDateHelper::GetDateSeparators(), (QStringList{QStringLiteral("-"), QStringLiteral("/"),
                                                           QStringLiteral("."), QStringLiteral("'")}));
}

TEST_F(DateHelperTest, NormalizeDateFormat) {
  EXPECT_EQ(TDateHelper::NormalizeDateFormat(QStringLiteral("YYYY-MM-DD")),
            QStringLiteral("YYYY\"-\"MM\"-\"DD"));
  EXPECT_EQ(TDateHelper::NormalizeDateFormat(QStringLiteral("\"dd\".mm.yy")),
            QStringLiteral("dd\".\"mm\".\"yy"));
  EXPECT_EQ(TDateHelper::NormalizeDateFormat(QStringLiteral("m/d/y")), QStringLiteral("m\"/\"d\"/\"y"));
  EXPECT_EQ(TDateHelper::NormalizeDateFormat(QString()), QString());
}
