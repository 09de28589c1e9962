/*
 * Turns a parsed transaction into the texts of the transaction table's columns, one text per
 * column. A single process-wide TFormats holds the view and output date and amount patterns plus
 * the active pair. Row() copies one pair into the active one, and ColumnValue formats with
 * whatever is active, so calling ColumnValue directly uses the choice of the last Row or
 * SetFormats call. Dates go through QLocale's C locale with the month name taken from the
 * program's locale data, and amounts go through FormatAmount, which reads a small pattern syntax
 * itself.
 */
#include "app/ParsedTransactionView.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

#include "model/ParsedTransaction.h"
#include "platform/LocaleData.h"
#include "recognition/DateNumber.h"

namespace {

struct TFormats {
  QString ViewDate = QStringLiteral("yyyy-MMM-dd");
  QString ViewAmount = QStringLiteral(",0.00;-,0.00");
  QString OutputDate = QStringLiteral("MM/dd/yyyy");
  QString OutputAmount = QStringLiteral("0.00;-0.00");
  // Declared after the view patterns, so these copies see their initialized values and the active
  // pair starts out as the view formats.
  QString Date = ViewDate;
  QString Amount = ViewAmount;
};

TFormats& Formats() {
  static TFormats formats;
  return formats;
}

// Short month names come from the locale data in force, as the recognisers'
// do, so that a test's English names give "2017-Jan-15" on any machine.
QString FormatDate(double day, const QString& pattern) {
  // A day of 0 gives an empty cell, as does one DateNumber cannot turn into a valid date.
  if (day == 0) return {};
  const QDate date = DateNumber::ToDate(day);
  if (!date.isValid()) return {};
  QString withMonth = pattern;
  const QStringList& months = Platform::LocaleData().ShortMonthNames;
  // The name is inserted as a quoted literal so the C locale does not replace it: "yyyy-MMM-dd"
  // for a January date becomes "yyyy-'Jan'-dd" and then "2017-Jan-15". Unless there are exactly
  // twelve names, MMM is left to the C locale.
  if (withMonth.contains(QLatin1String("MMM")) && months.size() == 12)
    withMonth.replace(QLatin1String("MMM"), QLatin1Char('\'') + months[date.month() - 1] + QLatin1Char('\''));
  return QLocale::c().toString(date, withMonth);
}

}  // namespace

const QStringList& TParsedTransactionView::Header() {
  static const QStringList header = {
      QStringLiteral("Row #"),   QStringLiteral("Date"),  QStringLiteral("Amount"),
      QStringLiteral("Withdrawal"), QStringLiteral("Deposit"), QStringLiteral("Payee"),
      QStringLiteral("Description"), QStringLiteral("Check #"), QStringLiteral("Reference"),
      QStringLiteral("Balance")};
  return header;
}

const QStringList& TParsedTransactionView::RightColumns() {
  static const QStringList right = {
      QStringLiteral("Row #"),      QStringLiteral("Debit"),   QStringLiteral("Credit"),
      QStringLiteral("Amount"),     QStringLiteral("Price"),   QStringLiteral("Quantity of Shares"),
      QStringLiteral("Commission"), QStringLiteral("Withdrawal"), QStringLiteral("Deposit"),
      QStringLiteral("Balance"),    QStringLiteral("Split 1"), QStringLiteral("Split 2"),
      QStringLiteral("Split 3"),    QStringLiteral("Split 4")};
  return right;
}

bool TParsedTransactionView::IsRightAligned(int column) {
  // Matches by header name, so only Row #, Amount, Withdrawal, Deposit and Balance right-align
  // here. The other names in RightColumns are not header columns.
  return column >= 0 && column < ColumnCount() && RightColumns().contains(Header().at(column));
}

// Trace for -1234.5 with ",0.00;-,0.00": the negative section "-,0.00" is used. It has a comma, so
// digits are grouped, and two characters follow the dot, so there are two decimals. The text
// before the first of ',', '0' or '#' becomes the prefix "-". With '.' as decimal mark the result
// is "-1,234.50". A pattern without ';' gets "-" prepended for negatives.
QString TParsedTransactionView::FormatAmount(double value, const QString& pattern) {
  const qsizetype split = pattern.indexOf(QLatin1Char(';'));
  const QString positive = split < 0 ? pattern : pattern.left(split);
  QString section = positive;
  // Rounded first, so that -0.001 shows as 0.00 and never as -0.00.
  const double rounded = std::round(value * 100) / 100;
  if (rounded < 0) {
    section = split < 0 ? QStringLiteral("-") + positive : pattern.mid(split + 1);
  }
  const bool grouped = section.contains(QLatin1Char(','));
  const qsizetype dot = section.indexOf(QLatin1Char('.'));
  const int decimals = dot < 0 ? 0 : int(section.size() - dot - 1);
  const qsizetype digitsStart = section.indexOf(QRegularExpression(QStringLiteral("[,0#]")));
  const QString prefix = digitsStart < 0 ? QString() : section.left(digitsStart);

  QString digits = QString::number(std::fabs(rounded), 'f', decimals);
  const QChar decimalMark = Platform::LocaleData().DecimalSeparator;
  QString whole = digits;
  QString fraction;
  if (decimals > 0) {
    whole = digits.left(digits.size() - decimals - 1);
    fraction = digits.right(decimals);
  }
  if (grouped) {
    // The group mark is the opposite of the locale's decimal mark, so a ',' decimal gives
    // "1.234,50".
    const QChar group = decimalMark == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, group);
  }
  return prefix + whole + (decimals > 0 ? QString(decimalMark) + fraction : QString());
}

QString TParsedTransactionView::ColumnValue(const TParsedTransaction& t, int column) {
  const TFormats& f = Formats();
  switch (column) {
    case kRowNumber:
      return QString::number(t.Row());
    case kDate:
      return FormatDate(t.Date(), f.Date);
    case kAmount:
      return FormatAmount(t.Amount(), f.Amount);
    case kWithdrawal:
      return t.AmountOut() == 0 ? QString() : FormatAmount(t.AmountOut(), f.Amount);
    case kDeposit:
      return t.AmountIn() == 0 ? QString() : FormatAmount(t.AmountIn(), f.Amount);
    case kPayee:
      return t.Payee();
    case kDescription:
      return t.Memo();
    case kCheckNumber:
      return t.CheckNum();
    case kReference:
      return t.Reference2();
    case kBalance:
      // Empty where the statement printed no running balance: a 0.00 there
      // would read as one.
      return t.BalancePrinted() || t.Balance() != 0 ? FormatAmount(t.Balance(), f.Amount) : QString();
    default:
      return {};
  }
}

QStringList TParsedTransactionView::Row(const TParsedTransaction& t, bool output) {
  SetFormats(output);
  QStringList texts;
  for (int column = 0; column < ColumnCount(); ++column) texts << ColumnValue(t, column);
  return texts;
}

void TParsedTransactionView::SetViewDateFormat(const QString& s) { Formats().ViewDate = s; }
void TParsedTransactionView::SetViewAmountFormat(const QString& s) { Formats().ViewAmount = s; }
void TParsedTransactionView::SetOutputDateFormat(const QString& s) { Formats().OutputDate = s; }
void TParsedTransactionView::SetOutputAmountFormat(const QString& s) { Formats().OutputAmount = s; }

void TParsedTransactionView::SetFormats(bool output) {
  TFormats& f = Formats();
  f.Date = output ? f.OutputDate : f.ViewDate;
  f.Amount = output ? f.OutputAmount : f.ViewAmount;
}

void TParsedTransactionView::ResetFormats() { Formats() = TFormats(); }
