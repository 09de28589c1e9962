// Date recognition: turns loose text from a statement page into a day number
// (see DateNumber.h). The text may carry weekday names, ordinal suffixes, a
// time of day, month names in several languages, any of several separators or
// none, a two-digit year or no year at all.
//
// Most statement dates are ambiguous between month-first, day-first and
// year-first order. The recogniser reads them in the preferred order, trying
// the others when that one does not fit. It never decides an order by itself:
// OrderShownBy tells which order a text can only be read in (a day of 13 or
// more with a written year, and separators or a month word), and the
// statement reader counts those over the whole statement once, before it
// reads a row (pdf/StatementDates.h), and sets the order it settled on as the
// preferred one for that statement. Asking about a text therefore changes
// nothing that is read afterwards.
//
// Nothing here reports an error: text that cannot be read gives false (0 for
// LocateMonth) with the date left at 0. A recognised date is always returned
// at 13:00 of its day.
//
// The state is process-wide and unguarded (one thread reads statements): the
// preferred order, the current year (which two-digit years are plausible),
// the default year (for texts without a year), the dot flag (whether "."
// separates date parts), two cached lists and the answers given so far. It is
// set up on first use from the platform's clock and locale data; Reset sets
// it up anew for test fixtures, and BeginStatement is the one set-up before
// each statement.
#pragma once

#include <QString>
#include <QStringList>

class TDateHelper {
 public:
  // The recogniser. `dateFormat` is an order pattern such as "m/d/y"; empty
  // means the preferred order. `yearToUse` is the year for texts without one:
  // 0 means the default year, a negative value means that a year must be
  // present. On success `date` is the day at 13:00, except for 29 February of
  // a year without one: that text counts as a date but `date` stays 0.
  static bool ConvertDate(const QString& s, double& date, const QString& dateFormat, int yearToUse);
  // The same in the order of GetCurrentDateFormat.
  static bool ConvertDate(const QString& s, double& date, int yearToUse = 0);

  // Whether the text reads as a date in the current order with the default
  // year. `ignoreAlphas` has no effect.
  static bool IsDate(const QString& s, bool ignoreAlphas = false);
  // The same answer for a reader that only looks: it tells the refusal
  // observer nothing.
  static bool ReadsAsDate(const QString& s);
  // The order pattern ("m/d/y", "d/m/y", "y/m/d") that `s` can only be read
  // in, as ConvertDate reads it with these arguments; empty when the text is
  // no date or reads in more than one order. Changes nothing.
  static QString OrderShownBy(const QString& s, const QString& dateFormat = QString(), int yearToUse = 0);
  // Whether the text reads as a date with a year of its own in the current
  // order; like ReadsAsDate it confirms no order.
  static bool YearPrinted(const QString& s);
  // IsDate, also telling whether the text is no date only because of its
  // year (see SetRefusalObserver).
  static bool IsDateNotingRefusal(const QString& s, bool& refusedForYear);

  // Skips leading words until a date can start (a word starting with a digit
  // or a month abbreviation) and converts the rest; a year must be present.
  static bool FindDate(const QString& s, double& d1);

  // A period written as first date, range word ("TO", "THROUGH", "THRU", "-",
  // French "AU", German "BIS", Italian/Spanish "AL" and "A", Dutch "TOT",
  // each only as a word of its own), second date. When only one side carries a year, the other
  // side takes it (a year earlier for a first date that would otherwise fall
  // after the second); when only one side reads at all, both dates are that
  // one.
  static bool FindDateRange(const QString& s, double& d1, double& d2);

  // Month number 1..12 of a month word in English, the locale's language or
  // one that MonthToEnglish knows, matched by its first three or more
  // letters; 0 if none.
  static int LocateMonth(const QString& s);
  static bool HasMonth(const QString& s);

  // Replaces month words of other languages (Afrikaans, Portuguese, Spanish,
  // French, German, Dutch, Malay) by English ones.
  static QString MonthToEnglish(const QString& s);

  // The three order patterns "m/d/y", "d/m/y", "y/m/d"; a pattern's position
  // is its order index.
  static const QStringList& GetDefaultDateFormats();
  // Separators that stand for "/" in a date: the locale's, then "/", "-", "."
  // (while the dot flag is on) and "'".
  static const QStringList& GetDateSeparators();

  // Order index of the pattern starting with the same letter as
  // `shortDateFormat` (ignoring case); empty means the preferred order; -1
  // when no pattern starts with that letter.
  static int GetDateFormatIndex(const QString& shortDateFormat = QString());
  // Entry `i` of `list` (negative counts as 0, past the end gives "").
  static QString GetDateFormatByIndex(int i, const QStringList& list);
  static QString GetDateFormatByIndex(int i);
  // The order pattern of the preferred order, "m/d/y" when none fits.
  static QString GetCurrentDateFormat();

  // Preferred := the order pattern starting with the letter of `s` ("D/M/Y",
  // "dd.MM.yyyy" give "d/m/y"; anything not starting with d, m or y gives
  // "m/d/y").
  static void SetPreferredDateFormat(const QString& s);
  static QString PreferredDateFormat();

  // The set-up before a statement is read, the same for the window, batch
  // mode, tests and benchmarks: `dateOrder` (as SetPreferredDateFormat takes
  // it) becomes the preferred order, `year` the current and the default
  // year, and dotted dates are read again. Nothing of the statement read
  // before survives it.
  static void BeginStatement(const QString& dateOrder, int year);

  // The year that decides which two-digit years are plausible.
  static int CurrentYear();
  static void SetCurrentYear(int year);
  // Back to the clock's year (the default year is not touched).
  static void InitCurrentYear();

  // The year for texts without one when a caller passes 0.
  static int DefaultYear();
  static void SetDefaultYear(int year);

  // Whether "." may separate date parts. Switching it rebuilds the separator
  // list on next use.
  static void ConsiderDotAsSeparator(bool value);
  static bool DotConsideredAsSeparator();

  // Turns a typed output pattern into a formatting pattern: double quotes are
  // dropped, D, M and Y (either case) kept, every other character quoted, so
  // YYYY-MM-DD becomes YYYY"-"MM"-"DD.
  static QString NormalizeDateFormat(const QString& s);

  // The state as at program start, from the platform's clock and locale data
  // as they are now: empty cached lists, current and default year from the
  // clock, dot flag on, preferred order from the locale's short date pattern
  // ("M/D/Y" when it starts with the year).
  static void Reset();

  // Hears of every text refused as a date only because its year lies 30
  // years or more past the current year (nullptr: nobody). The statement
  // reader's trace listens, so that a refused row can be traced back.
  using TRefusalObserver = void (*)(const QString& line);
  static void SetRefusalObserver(TRefusalObserver observer);
  // Whether `s` is no date only because of such a year.
  static bool RefusedForYear(const QString& s);
};
