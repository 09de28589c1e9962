// Day numbers: the program's one representation of a date. A day number is a
// double counting days from 30 December 1899 (day 0); its fraction is the time
// of day (0.5 is noon). 0 means "no date". Days before day 0 are negative
// and keep a positive time fraction in their magnitude, so -1.25 is
// 29 December 1899 at 06:00, as the finance programs that share this
// representation read it.
#pragma once

#include <QDate>
#include <QDateTime>

namespace DateNumber {

// The first day, 30 December 1899.
QDate Epoch();

// Whole day number of a date; 0 for an invalid date.
double FromDate(const QDate& date);

// Day number with the time of day as fraction; 0 for an invalid date. The
// time zone is ignored: the wall-clock date and time are counted.
double FromDateTime(const QDateTime& dateTime);

// Day number of a date at a given time of day.
double FromDateAndTime(const QDate& date, const QTime& time);

// The calendar day of a day number (the time is dropped).
QDate ToDate(double dayNumber);

// The date and time of a day number, to the millisecond, in local time.
QDateTime ToDateTime(double dayNumber);

}  // namespace DateNumber
