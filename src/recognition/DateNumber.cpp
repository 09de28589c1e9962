#include "recognition/DateNumber.h"

#include <cmath>

namespace DateNumber {
namespace {

constexpr qint64 kMillisecondsPerDay = 24LL * 60 * 60 * 1000;

}  // namespace

QDate Epoch() { return QDate(1899, 12, 30); }

double FromDate(const QDate& date) {
  if (!date.isValid()) return 0;
  return static_cast<double>(Epoch().daysTo(date));
}

double FromDateAndTime(const QDate& date, const QTime& time) {
  if (!date.isValid()) return 0;
  const double days = FromDate(date);
  const double fraction = time.isValid() ? time.msecsSinceStartOfDay() / double(kMillisecondsPerDay) : 0.0;
  return days < 0 ? days - fraction : days + fraction;
}

double FromDateTime(const QDateTime& dateTime) {
  if (!dateTime.isValid()) return 0;
  return FromDateAndTime(dateTime.date(), dateTime.time());
}

QDate ToDate(double dayNumber) {
  if (!std::isfinite(dayNumber)) return QDate();
  return ToDateTime(dayNumber).date();
}

QDateTime ToDateTime(double dayNumber) {
  if (!std::isfinite(dayNumber)) return QDateTime();
  const double whole = std::trunc(dayNumber);
  // Day numbers far outside any calendar would overflow the conversion.
  if (std::fabs(whole) > 1.0e8) return QDateTime();
  qint64 days = static_cast<qint64>(whole);
  qint64 milliseconds = std::llround(std::fabs(dayNumber - whole) * kMillisecondsPerDay);
  if (milliseconds >= kMillisecondsPerDay) {
    // Rounding reached midnight: that is the next day (the fraction counts
    // forward from its day for negative numbers too).
    milliseconds -= kMillisecondsPerDay;
    days += 1;
  }
  return QDateTime(Epoch().addDays(days), QTime::fromMSecsSinceStartOfDay(static_cast<int>(milliseconds)));
}

}  // namespace DateNumber
