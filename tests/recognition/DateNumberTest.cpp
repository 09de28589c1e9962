/*
 * Checks the day numbers used for dates: whole days counted from 30 December 1899 as day 0, the
 * time of day as the fraction, earlier days as negative numbers, and invalid input read as no date
 * or as 0.
 */
#include <gtest/gtest.h>

#include <limits>

#include "recognition/DateNumber.h"

// Each row is checked both ways; 1 March 1900 is 61 because 1900 has no 29 February: 31 December
// 1899 is 1, 31 January is 32 and 28 February is 60.
TEST(DateNumber, CountsDaysFromTheLastDaysOf1899) {
  struct TCase {
    QDate Date;
    double Number;
  } const cases[] = {
      {QDate(1899, 12, 30), 0},    {QDate(1899, 12, 31), 1},    {QDate(1900, 3, 1), 61},
      {QDate(2017, 1, 15), 42750}, {QDate(2000, 2, 29), 36585}, {QDate(1899, 12, 29), -1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Date.toString(Qt::ISODate).toStdString());
    EXPECT_EQ(DateNumber::FromDate(c.Date), c.Number);
    EXPECT_EQ(DateNumber::ToDate(c.Number), c.Date);
  }
  EXPECT_EQ(DateNumber::FromDate(QDate()), 0);
}

TEST(DateNumber, CarriesTheTimeOfDayAsFraction) {
  const QDateTime oneOClock(QDate(2017, 1, 15), QTime(13, 0));
  const double number = DateNumber::FromDateTime(oneOClock);
  EXPECT_DOUBLE_EQ(number, 42750 + 13.0 / 24);
  EXPECT_EQ(DateNumber::ToDateTime(number), oneOClock);
  EXPECT_EQ(DateNumber::ToDate(number), QDate(2017, 1, 15));
  // Six o'clock is a quarter of a day, hence the .25.
  EXPECT_DOUBLE_EQ(DateNumber::FromDateAndTime(QDate(2017, 1, 15), QTime(6, 0)), 42750.25);
}

TEST(DateNumber, RoundsToTheMillisecondWithoutSlippingADay) {
  // A value a hair below midnight is midnight of the next day, not 23:59:59.999.
  const double almostMidnight = 42750 + 1 - 1e-10;
  EXPECT_EQ(DateNumber::ToDateTime(almostMidnight), QDateTime(QDate(2017, 1, 16), QTime(0, 0)));
  EXPECT_EQ(DateNumber::ToDateTime(42750 + 0.5 - 1e-10), QDateTime(QDate(2017, 1, 15), QTime(12, 0)));
}

TEST(DateNumber, DaysBeforeTheFirstKeepTheirTimeForward) {
  // -1.25 is 29 December 1899 at 06:00, as finance programs read it.
  EXPECT_EQ(DateNumber::ToDateTime(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
  // The whole part -1 names the day and the fraction is read forward from its midnight, so -1.25
  // never means -2 plus 0.75, which would be 28 December at 18:00.
  EXPECT_DOUBLE_EQ(DateNumber::FromDateTime(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
}

TEST(DateNumber, NonsenseGivesNoDate) {
  EXPECT_FALSE(DateNumber::ToDate(std::numeric_limits<double>::quiet_NaN()).isValid());
  EXPECT_FALSE(DateNumber::ToDate(std::numeric_limits<double>::infinity()).isValid());
  EXPECT_FALSE(DateNumber::ToDateTime(1e300).isValid());
  EXPECT_EQ(DateNumber::FromDateTime(QDateTime()), 0);
}
