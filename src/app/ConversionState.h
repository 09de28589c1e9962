// What the main window and batch mode share for a conversion, so that both
// load, review and convert through the same code:
//  - the input settings a statement is read with: the date order ("M/D/Y",
//    "D/M/Y", "Y/M/D") and the year for dates printed without one;
//  - the loaded transactions in list order with their check marks: the order
//    the window lists them in is the order Convert writes them in;
//  - how the statement last read stands against its own balances (the
//    statement check's line, and the row where its running balance first
//    breaks);
//  - the review operations: reverse one row's sign, "Change + / -" for all,
//    move every date into another year, check marks, sorting by a column;
//  - the output settings (account type, number, bank, branch, currency, end
//    balance, encoding, target, INTU.BID, the payee and reference options);
//  - the account boxes of the window: for the account of a row, what the
//    statement gave (type, number, currency, closing balance) or else the
//    default, and where a change made in a box goes.
// No widgets are involved, so batch mode runs without a display.
//
// The state owns the loaded transactions, as the window's list rows do:
// Clear and the destructor destroy them. A load reads into a list of its
// own and appends it only when the reader has finished, so clearing the list
// while a load runs (the window lets events run between pages) never
// destroys a transaction the load still uses. Only one load runs at a time:
// the statement reader keeps process-wide state.
#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <functional>

#include "app/ConversionSession.h"
#include "check/StatementCheck.h"
#include "ofx/OFXConversion.h"
#include "ofx/OutputFormat.h"

class IStatementLoader;
class TParsedAccount;
class TParsedTransaction;

class TConversionState {
 public:
  TConversionState();
  ~TConversionState();
  TConversionState(const TConversionState&) = delete;
  TConversionState& operator=(const TConversionState&) = delete;

  // ---- Input settings ----
  const QString& InputDateFormat() const { return FInputDateFormat; }
  void SetInputDateFormat(const QString& format) { FInputDateFormat = format; }
  // The year dates without one are read into (the year box); the current
  // year at first.
  int Year() const { return FYear; }
  void SetYear(int year) { FYear = year; }

  // ---- Loading ----
  // The Browse step for one existing file: a ".pdf" file (any case) is read
  // and its rows appended after those of the files read before it, so that
  // several statements (Browse with several files, several files on the
  // command line) are all listed and converted; any other file leaves the
  // list as it was and gives NotAPdf. Clear first to start afresh.
  TLoadStatus LoadInputFile(IStatementLoader& loader, const QString& fileName);
  // Reads a statement with the date order and year above. With
  // clearBeforeParse the list is emptied first; the transactions read are
  // appended as checked rows, except those identical to a row already listed
  // from another file (two statements whose periods overlap): those are
  // destroyed and counted (DuplicatesLeftOut). When a load gives no rows the
  // user is told why: no text in the file (NoText), text whose font maps to
  // wrong letters (WrongLetters), a period with balances but no activity in
  // it (NoActivity), or text without a recognised transaction
  // (NoTransactions). Busy when another load is running.
  TLoadStatus ParsePDFFile(IStatementLoader& loader, const QString& fileName, bool clearBeforeParse);
  bool Loading() const { return FLoading; }
  // Rows of the last load left out as duplicates of rows listed before.
  int DuplicatesLeftOut() const { return FDuplicatesLeftOut; }

  // ---- The statement check of each file read ----
  struct TCheckedStatement {
    QString FileName;
    QString Line;  // "reconciled: ...", "does not reconcile: ...", as the loader said it
    // Says the line again in the language of the moment (empty: Line stays).
    std::function<QString()> Said;
    QString Text() const { return Said ? Said() : Line; }
    StatementCheck::TOutcome Outcome = StatementCheck::TOutcome::NothingToCheck;
    // One outcome per account of a combined statement; empty for one account.
    QList<StatementCheck::TOutcome> AccountOutcomes;
  };
  const QList<TCheckedStatement>& CheckedStatements() const { return FChecked; }
  // The check's line: for one statement its line; for several, one line per
  // file, each starting with the file's name; empty after Clear.
  QString CheckLine() const;
  // One line for any number of statements: the line itself for a single
  // statement of one account, else "3 accounts: 2 reconciled, 1 does not
  // reconcile" (or "2 statements: ..."). Prefixed "edited since the check: "
  // once rows were edited (EditedRowCount).
  QString CheckSummary() const;
  // Does not reconcile when any statement does not; reconciled when some do
  // and none does not.
  StatementCheck::TOutcome CheckOutcome() const;
  // Whether the statement's running balance first breaks at this
  // transaction's row. The mark belongs to the transaction, so it stays with
  // it when the rows are sorted.
  bool BreaksBalance(const TParsedTransaction* transaction) const {
    return transaction && FBrokenRows.contains(transaction);
  }

  // Rows the user changed since they were read: unchecked, sign reversed,
  // date moved. The check speaks of the rows as read, and a new read of
  // the file would lose these changes.
  int EditedRowCount() const;

  // Destroys every loaded transaction, empties the list and forgets the check.
  void Clear();
  // Appends transactions (taking ownership) as checked rows, numbering every
  // row from 1 in list order.
  void Append(const QList<TParsedTransaction*>& transactions);

  // ---- The rows ----
  int RowCount() const { return int(FRows.size()); }
  TParsedTransaction* Transaction(int row) const;
  // The row showing `transaction`, or -1.
  int IndexOf(const TParsedTransaction* transaction) const;
  bool Checked(int row) const;
  void SetChecked(int row, bool checked);
  // "Select All": every row takes the box's state.
  void SetAllChecked(bool checked);
  const QList<TConversionRow>& Rows() const { return FRows; }

  // ---- Review ----
  // Double-click on a row: its amount changes sign.
  void ReverseSign(int row);
  // "Change + / -": money in and money out change places on every row, and
  // every split part's amount changes sign.
  void ChangeAllSigns();
  // The year box: the dates whose year the statement did not print move
  // into `year`, keeping month, day and time; a printed year stays. Within
  // one file the rows keep their years relative to its latest such row, so
  // a statement that crosses the year end keeps its December in the year
  // before. 29 February moved into a year without it becomes 28 February.
  // The year also becomes the year of later loads and the reader's default
  // year.
  void AdjustYear(int year);
  // Orders the rows by one column of the list (TParsedTransactionView
  // positions): Row #, Date, Amount, Withdrawal and Deposit by their
  // numbers, every other column by its text, ignoring case. Rows that
  // compare equal keep their order. Check marks travel with their rows.
  void Sort(int column, bool descending);

  // ---- The account boxes ----
  // The window's boxes for the account (type, number, currency, end balance)
  // show the account of the current row: for each field the statement gave,
  // the account's own value; for the others, the default of the output
  // settings. A change in a box that shows the account's own value is that
  // account's alone (Convert writes it; the defaults, which the settings
  // keep, stay as they were); a change in a box that shows a default changes
  // the default. The end balance is always the account's own: the closing
  // balance read, else 0, and what the user types in the box is that
  // account's typed end balance (a typed end balance in the output settings
  // would be every account's, read balances included). Without an account
  // (nothing loaded) the boxes show the defaults and an end balance of 0.
  enum class TAccountField { Type, Number, Currency, Balance };
  // Whether the statement gave `field` for `account` when it was read,
  // whatever the user has changed since.
  bool ReadFromStatement(const TParsedAccount* account, TAccountField field) const;
  // The text the Type, Number or Currency box shows for `account`.
  QString AccountText(const TParsedAccount* account, TAccountField field) const;
  // A change the user made in the Type, Number or Currency box while it
  // showed `account`.
  void SetAccountText(TParsedAccount* account, TAccountField field, const QString& text);
  // The end balance box for `account`, and a change the user made in it.
  double AccountBalance(const TParsedAccount* account) const;
  void SetAccountBalance(TParsedAccount* account, double value);
  // Whether Convert writes the default account number for `account`: the
  // statement printed none that was read. Statements of different accounts
  // then land in one account of the finance program, so the user is told
  // (batch mode prints a line, the window a warning under the number box).
  bool UsesDefaultAccountNumber(const TParsedAccount* account) const {
    return account && !ReadFromStatement(account, TAccountField::Number);
  }
  // Whether any row the latest load added (duplicates left out do not
  // count) belongs to an account that uses the default account number, or
  // has no closing balance (read or typed: its LEDGERBAL is then the sum of
  // its rows). Each load is reported on its own, naming its file.
  bool AnyDefaultAccountNumber() const;
  bool AnyUnknownBalance() const;
  // The type box's text for an account type code ("CREDIT CARD", "SAVINGS", ...).
  static QString AccountTypeText(TAccountType type);

  // ---- Output ----
  TOFXOutputSettings& OutputSettings() { return FOutputSettings; }
  const TOFXOutputSettings& OutputSettings() const { return FOutputSettings; }

  // The transactions of the checked rows, in list order (not owned by the list).
  QList<TParsedTransaction*> PrepareTransactionList() const;
  // Hands the output settings to the OFX writer.
  void PushWriterSettings() const;

  // What the checked rows would lose in the chosen encoding: "N characters in
  // M payees cannot be written in the Western encoding and became '?'; ..."
  // for the payee and memo characters the Western folding has no ASCII for.
  // Empty when nothing is lost, and always for CSV (UTF-8 holds every
  // character). Batch mode prints it and the window shows it before Convert
  // writes, so that nothing becomes "?" unannounced.
  QString UnwritableTextLine(TOutputFormat format = TOutputFormat::Qfx) const;

  // Batch mode and the last step of Convert: pushes the settings and writes
  // the checked rows to `fileName` as QFX or CSV (the same rows, order, signs
  // and ids). False when the file could not be written ("Cannot save to this
  // file" and the reason, or that the name leads to no regular file, has
  // been shown).
  bool SaveOutputFile(const QString& fileName, TOutputFormat format) const;
  bool SaveOFXFile(const QString& fileName) const { return SaveOutputFile(fileName, TOutputFormat::Qfx); }

  // The save dialog's proposal for the file box's text: the named file's name
  // with the format's extension, or "file1" with it when the box is empty or
  // shows its placeholder.
  static QString ProposedSaveName(const QString& fileBoxText, const QString& placeholder,
                                  TOutputFormat format = TOutputFormat::Qfx);
  // The save dialog's folder: the one it had, else the folder of the file the
  // box names (empty when the box names none).
  static QString ProposedSaveFolder(const QString& dialogFolder, const QString& fileBoxText,
                                    const QString& placeholder);

  enum class TConvertResult { NothingChecked, Saved, Failed };
  // Convert with a file name already chosen: nothing happens when no row is
  // checked; otherwise the file OutputFormat::SaveTarget makes of the name
  // and the file type chosen with it (returned in `savedAs`) is written.
  TConvertResult Convert(const QString& chosenFileName, QString* savedAs = nullptr,
                         TOutputFormat chosenType = TOutputFormat::Qfx) const;

 private:
  QString FInputDateFormat = QStringLiteral("M/D/Y");
  int FYear;
  bool FLoading = false;
  QList<TConversionRow> FRows;
  QList<TCheckedStatement> FChecked;
  QSet<const TParsedTransaction*> FBrokenRows;
  int FDuplicatesLeftOut = 0;
  // Each row as it was read: the file it came from (an index into the
  // files read since Clear), its amount and date, to tell edited rows.
  struct TAsRead {
    int File = 0;
    double Amount = 0;
    double Date = 0;
  };
  QHash<const TParsedTransaction*, TAsRead> FAsRead;
  bool AnyLatestLoadRow(const std::function<bool(const TParsedAccount*)>& test) const;
  int FFilesRead = 0;
  // What the statement gave for each account of the rows, taken when the
  // rows were appended (before any change of the user's).
  struct TReadFields {
    bool Type = false, Number = false, Currency = false, Balance = false;
  };
  QHash<const TParsedAccount*, TReadFields> FReadFields;
  TOFXOutputSettings FOutputSettings;
};
