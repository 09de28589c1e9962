// A statement's date facts: the order its ambiguous dates are read in, the
// year of dates printed without one, its period and its statement date.
// They are decided once per statement, here, and handed as one value to the
// keyword reader, the layout reader and the statement check; nothing learns
// them again from the questions it happens to ask the date reader.
//
// The order, from the whole text of the statement before any row is read:
//   1. the majority of the dates that can only be read one way (a day of 13
//      or more with a written year, see TDateHelper::OrderShownBy), counted
//      over every text of every page, also inside longer texts such as
//      "Statement period 15/01/2017 to 14/02/2017"; a number with a decimal
//      comma ("2,49", "7,35 %") is no date and shows nothing;
//   2. when no date shows an order, or as many show one order as another:
//      the statement's language, day first for French, German, Italian,
//      Spanish, Portuguese, Dutch, Afrikaans and UK English;
//   3. otherwise the order the user chose (or the locale gave).
// So every comparison of two dates while reading (a later date on the same
// line makes a period) already uses the settled order.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

class TPage;

struct TStatementDates {
  // Where the order came from.
  enum class TOrderFrom { Dates, Language, Preferred };

  QString Order = QStringLiteral("m/d/y");  // "m/d/y", "d/m/y" or "y/m/d"
  TOrderFrom OrderFrom = TOrderFrom::Preferred;
  // The dates that showed each order, by order index (see Order).
  std::array<int, 3> Shown{};
  // The year of dates printed without one.
  int Year = 0;
  // The span the rows' dates are fitted into when it crosses a year end (a
  // period from December to January, or the twelve months up to a statement
  // date); 0 when there is none. A row's month takes the year it has there.
  double PeriodFrom = 0;
  double PeriodTo = 0;
  // The labelled statement or closing date; 0 when none was read.
  double StatementDate = 0;

  // "d/m/y from 12 dates (0 m/d/y, 12 d/m/y, 0 y/m/d)" and the like, for the trace.
  QString Describe() const;
};

namespace StatementDates {

// The facts of the statement on `pages` as far as they are known before its
// rows are read: the order (see the header), and `year` as the year.
// `preferredOrder` is the user's or the locale's, as
// TDateHelper::SetPreferredDateFormat takes it.
TStatementDates Decide(const QList<TPage*>& pages, const QString& preferredOrder, int year);

// The same decision of the order over loose texts (the texts of a page).
TStatementDates DecideOrder(const QStringList& texts, const QString& preferredOrder);

// Whether the texts are written in a language whose dates are printed day
// first (see the header), by the words of those languages they hold.
bool DayFirstLanguage(const QStringList& texts);

// Whether `text` holds a number with a decimal comma ("2,49", "-1.234,56",
// "7,35 %"): such a text shows no date order.
bool HoldsDecimalComma(const QString& text);

}  // namespace StatementDates
