// The columns of the transaction list: their captions, which of them are
// right-aligned, and the texts of one transaction's row. Dates and amounts
// have two sets of formats: the view set for the window (2017-Jan-15,
// -1,234.50 with the locale's separators) and the output set for text files
// (01/15/2017, -1234.50). Row() makes the requested set current, and it
// stays current until the next call asks for the other.
//
// Column positions are fixed: Row #, Date, Amount, Withdrawal, Deposit,
// Payee, Description, Check #, Reference, Balance. The list and the
// comparison of its rows refer to them by these positions.
#pragma once

#include <QString>
#include <QStringList>

class TParsedTransaction;

class TParsedTransactionView {
 public:
  enum TColumn {
    kRowNumber = 0,
    kDate,
    kAmount,
    kWithdrawal,
    kDeposit,
    kPayee,
    kDescription,
    kCheckNumber,
    kReference,
    kBalance,
  };

  // The captions in position order.
  static const QStringList& Header();
  // The captions shown right-aligned.
  static const QStringList& RightColumns();
  static int ColumnCount() { return int(Header().size()); }
  static bool IsRightAligned(int column);

  // The text of column N for T with the current formats; empty for a
  // position without a column.
  static QString ColumnValue(const TParsedTransaction& t, int column);
  // One text per column, after making the output set (true) or the view set
  // current.
  static QStringList Row(const TParsedTransaction& t, bool output);

  // The formats: Qt date patterns ("yyyy-MMM-dd") and number patterns in
  // the usual "positive;negative" form with "," for grouping ",0.00;-,0.00".
  static void SetViewDateFormat(const QString& s);
  static void SetViewAmountFormat(const QString& s);
  static void SetOutputDateFormat(const QString& s);
  static void SetOutputAmountFormat(const QString& s);
  static void SetFormats(bool output);
  // Back to the defaults, the view set current (tests).
  static void ResetFormats();

  // An amount in a number pattern: "0.00" or ",0.00", a "-" section for
  // negatives; the locale's decimal mark, and grouping when asked for.
  static QString FormatAmount(double value, const QString& pattern);
};
