/*
 * Keeps the loaded transactions as an ordered list of rows with check marks, plus side tables
 * keyed by pointer: each row's file index, amount and date as read (FAsRead), the rows where a
 * balance breaks (FBrokenRows), and which account fields the statement printed (FReadFields).
 * ParsePDFFile reads into a private list, destroys rows that repeat rows listed before, records
 * the as-read values and hands the rest to Append, which numbers every row. The review operations
 * change the transactions in place, and EditedRowCount measures them against FAsRead. The
 * account-box methods and the writers share FOutputSettings.
 */
#include "app/ConversionState.h"

#include <QDate>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <utility>

#include "app/ParsedTransactionView.h"
#include "app/ShellTexts.h"
#include "app/StatementLoader.h"
#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "ofx/CSVConversion.h"
#include "ofx/OFXParser.h"
#include "platform/Clock.h"
#include "platform/MessageSink.h"
#include "recognition/DateHelper.h"
#include "recognition/DateNumber.h"

// The year box starts at the current year.
TConversionState::TConversionState() : FYear(Platform::CurrentYear()) {}

// Deletes every owned transaction through Clear.
TConversionState::~TConversionState() { Clear(); }

TLoadStatus TConversionState::LoadInputFile(IStatementLoader& loader, const QString& fileName) {
  // Only the name is tested, upper-cased, so ".Pdf" passes; a NotAPdf return leaves rows, check
  // lines and counters untouched.
  if (!fileName.toUpper().endsWith(QLatin1String(".PDF"))) return TLoadStatus::NotAPdf;
  return ParsePDFFile(loader, fileName, false);
}

namespace {

// Two rows are the same transaction when they belong to the same account
// and agree in date, amount, payee, memo and check number: what two
// statements whose periods overlap both list.
bool SameTransaction(const TParsedTransaction& a, const TParsedTransaction& b) {
  // Dates compare after std::floor, so a different time of day still matches. Amounts match within
  // half a cent: 12.30 and 12.304 match, 12.30 and 12.31 do not.
  return a.Account() == b.Account() && std::floor(a.Date()) == std::floor(b.Date()) &&
         std::abs(a.Amount() - b.Amount()) < 0.005 && a.Payee() == b.Payee() && a.Memo() == b.Memo() &&
         a.CheckNum() == b.CheckNum();
}

}  // namespace

TLoadStatus TConversionState::ParsePDFFile(IStatementLoader& loader, const QString& fileName,
                                           bool clearBeforeParse) {
  // A load that starts while another runs returns before touching any state, the date helper
  // included.
  if (FLoading) return TLoadStatus::Busy;
  // Every statement starts from the user's order and year: a statement
  // printed without years must not take the year of the one read before.
  TDateHelper::BeginStatement(FInputDateFormat, FYear);
  if (clearBeforeParse) Clear();
  // The duplicate count belongs to this load alone and is reset even when the list is kept.
  FDuplicatesLeftOut = 0;

  // The reader fills a list of its own: the window may clear the rows while
  // it runs, and that must not reach what is being read.
  QList<TParsedTransaction*> transactions;
  // FLoading covers only the reader's call, so a load started from events that run during it sees
  // Busy.
  FLoading = true;
  TLoadStatus status = loader.Load(fileName, transactions);
  FLoading = false;
  for (const QString& notice : loader.Notices()) Platform::ShowMessageBox(notice, Platform::TMessageKind::Warning);
  if (!transactions.isEmpty()) {
    const int broken = loader.BrokenRow();
    // The index is checked against the loader's list. The mark is keyed by the transaction
    // pointer, so it stays with the row through sorting.
    if (broken >= 0 && broken < transactions.size()) FBrokenRows.insert(transactions[broken]);
    // A file that gave no rows adds no entry to the statement check.
    FChecked.append({QFileInfo(fileName).fileName(), loader.CheckLine(), loader.CheckLineSaid(),
                     loader.CheckOutcome(), loader.AccountOutcomes()});
  }

  // A row that another file listed already stays out, once for each time
  // it is listed there: a statement may list two equal rows of its own.
  QList<const TParsedTransaction*> earlier;
  // Each earlier row is matched by at most one new row: a match sets that entry to null. If the
  // list holds X once and the new file lists X twice, the first copy is destroyed and the second
  // is kept.
  for (const TConversionRow& row : FRows) earlier << row.Transaction;
  QList<TParsedTransaction*> kept;
  for (TParsedTransaction* t : transactions) {
    const auto same = std::find_if(earlier.begin(), earlier.end(), [t](const TParsedTransaction* e) {
      return e && SameTransaction(*e, *t);
    });
    if (same == earlier.end()) {
      kept << t;
      continue;
    }
    *same = nullptr;
    // The mark is removed before the delete so the set never keeps the address of a destroyed
    // transaction.
    FBrokenRows.remove(t);
    delete t;
    ++FDuplicatesLeftOut;
  }
  // The index is taken even when the file gave no rows, so file indices count loads since Clear.
  const int file = FFilesRead++;
  // These entries are made before Append, which would otherwise record FFilesRead, already one
  // past this file's index.
  for (const TParsedTransaction* t : kept) FAsRead.insert(t, {file, t->Amount(), t->Date()});
  Append(kept);

  // Tested on the reader's list before duplicates were dropped, so a file whose rows were all
  // duplicates stays Loaded.
  if (transactions.isEmpty() && status == TLoadStatus::Loaded) status = TLoadStatus::NoTransactions;
  if (status == TLoadStatus::NoText) Platform::ShowMessageBox(ShellTexts::NoTextData());
  if (status == TLoadStatus::WrongLetters) Platform::ShowMessageBox(ShellTexts::WrongLetters());
  if (status == TLoadStatus::Damaged)
    Platform::ShowMessageBox(ShellTexts::DamagedFile(loader.Damage()), Platform::TMessageKind::Warning);
  if (status == TLoadStatus::NoTransactions) Platform::ShowMessageBox(ShellTexts::NoTransactionsRecognised());
  if (status == TLoadStatus::NoActivity) Platform::ShowMessageBox(loader.NoActivityNote());
  return status;
}

void TConversionState::Clear() {
  // Take the rows out first: a transaction's destructor must not find itself
  // still listed here.
  const QList<TConversionRow> rows = std::exchange(FRows, {});
  // The rows are deleted from the detached copy, once FRows is already empty.
  for (const TConversionRow& row : rows) delete row.Transaction;
  FChecked.clear();
  FBrokenRows.clear();
  FReadFields.clear();
  FAsRead.clear();
  // File indices restart at 0 after Clear.
  FFilesRead = 0;
  FDuplicatesLeftOut = 0;
}

void TConversionState::Append(const QList<TParsedTransaction*>& transactions) {
  for (TParsedTransaction* transaction : transactions) {
    // Null entries are skipped and get no row.
    if (!transaction) continue;
    FRows.append(TConversionRow{transaction, true});
    // An entry made by ParsePDFFile is kept. A transaction appended any other way is recorded
    // under the current FFilesRead.
    if (!FAsRead.contains(transaction))
      FAsRead.insert(transaction, {FFilesRead, transaction->Amount(), transaction->Date()});
    const TParsedAccount* account = transaction->Account();
    // Taken only the first time an account is seen, so later rows and later edits leave it as the
    // statement gave it.
    if (account && !FReadFields.contains(account)) {
      // A statement reader fills an account only with what the statement
      // prints: a type code, a number, a currency, a closing balance (its
      // printed form kept as the raw balance).
      FReadFields.insert(account, {account->AccountType() != AccountTypeCode::kUnspecified,
                                   !account->AccountID().isEmpty(), !account->Currency().isEmpty(),
                                   !account->RawBalance().isEmpty()});
    }
  }
  // Every row is renumbered, not only the new ones: three rows plus two appended become 1 to 5.
  // After a Sort the numbers follow the sorted order.
  for (int i = 0; i < FRows.size(); ++i) FRows[i].Transaction->SetRow(i + 1);
}

QString TConversionState::CheckLine() const {
  // A single statement's line carries no file-name prefix.
  if (FChecked.size() == 1) return FChecked.first().Text();
  QStringList lines;
  for (const TCheckedStatement& each : FChecked) lines << each.FileName + QStringLiteral(": ") + each.Text();
  return lines.join(QLatin1Char('\n'));
}

QString TConversionState::CheckSummary() const {
  if (FChecked.isEmpty()) return {};
  QString summary;
  // Otherwise each statement counts one unit per account outcome, or a single unit for its own
  // Outcome when it has no account list. Two files, one with [Reconciled, NotReconciled] and one
  // plainly Reconciled, give 3 units, 2 reconciled and 1 not.
  if (FChecked.size() == 1 && FChecked.first().AccountOutcomes.isEmpty()) {
    summary = FChecked.first().Text();
  } else {
    int units = 0, reconciled = 0, notReconciled = 0;
    for (const TCheckedStatement& each : FChecked) {
      const QList<StatementCheck::TOutcome> outcomes =
          each.AccountOutcomes.isEmpty() ? QList<StatementCheck::TOutcome>{each.Outcome} : each.AccountOutcomes;
      for (StatementCheck::TOutcome outcome : outcomes) {
        ++units;
        if (outcome == StatementCheck::TOutcome::Reconciled) ++reconciled;
        if (outcome == StatementCheck::TOutcome::NotReconciled) ++notReconciled;
      }
    }
    using ShellTexts::Counted;
    QStringList parts;
    if (reconciled) parts << Counted(10400, reconciled, QStringLiteral("%1 reconciled|%1 reconciled")).arg(reconciled);
    if (notReconciled)
      parts << Counted(10401, notReconciled, QStringLiteral("%1 does not reconcile|%1 do not reconcile"))
                   .arg(notReconciled);
    // What is neither reconciled nor not reconciled has nothing to check against.
    if (const int rest = units - reconciled - notReconciled)
      parts << Counted(10402, rest,
                       QStringLiteral("%1 with nothing to check against|%1 with nothing to check against"))
                   .arg(rest);
    using StatementCheck::TPhrase;
    // Units exceed the number of statements only when some statement listed several accounts. The
    // count is then phrased in accounts ("3 accounts"); otherwise it is phrased in statements.
    const QString what =
        units > FChecked.size()
            ? Counted(ShellTexts::CheckKey(TPhrase::AccountsCount), units, StatementCheck::EnglishOf(TPhrase::AccountsCount))
            : Counted(10403, units, QStringLiteral("%1 statement|%1 statements"));
    summary = ShellTexts::Text(ShellTexts::CheckKey(TPhrase::Verdict), StatementCheck::EnglishOf(TPhrase::Verdict))
                  .arg(what.arg(units), parts.join(QStringLiteral(", ")));
  }
  // Any edited row marks the whole summary, because the check speaks of the rows as read.
  if (EditedRowCount() > 0) summary = ShellTexts::Text(10404, QStringLiteral("edited since the check: %1")).arg(summary);
  return summary;
}

StatementCheck::TOutcome TConversionState::CheckOutcome() const {
  bool reconciled = false;
  for (const TCheckedStatement& each : FChecked) {
    // The first statement that does not reconcile decides the result. An empty list gives
    // NothingToCheck.
    if (each.Outcome == StatementCheck::TOutcome::NotReconciled) return each.Outcome;
    reconciled = reconciled || each.Outcome == StatementCheck::TOutcome::Reconciled;
  }
  return reconciled ? StatementCheck::TOutcome::Reconciled : StatementCheck::TOutcome::NothingToCheck;
}

int TConversionState::EditedRowCount() const {
  int edited = 0;
  for (const TConversionRow& row : FRows) {
    const auto read = FAsRead.constFind(row.Transaction);
    // A row counts as edited when it is unchecked, when its amount moved half a cent or more from
    // the value read, or when its date differs at all; the date comparison is exact, so the time
    // counts too. A row without an FAsRead entry counts only when unchecked.
    if (!row.Checked || (read != FAsRead.cend() && (std::abs(row.Transaction->Amount() - read->Amount) >= 0.005 ||
                                                   row.Transaction->Date() != read->Date)))
      ++edited;
  }
  return edited;
}

TParsedTransaction* TConversionState::Transaction(int row) const {
  // An out-of-range row gives nullptr, so ReverseSign does nothing for it.
  return row >= 0 && row < FRows.size() ? FRows[row].Transaction : nullptr;
}

int TConversionState::IndexOf(const TParsedTransaction* transaction) const {
  for (int i = 0; i < FRows.size(); ++i)
    if (FRows[i].Transaction == transaction) return i;
  return -1;
}

bool TConversionState::Checked(int row) const { return row >= 0 && row < FRows.size() && FRows[row].Checked; }

void TConversionState::SetChecked(int row, bool checked) {
  if (row >= 0 && row < FRows.size()) FRows[row].Checked = checked;
}

void TConversionState::SetAllChecked(bool checked) {
  for (TConversionRow& row : FRows) row.Checked = checked;
}

void TConversionState::ReverseSign(int row) {
  if (TParsedTransaction* t = Transaction(row)) t->SetAmount(-t->Amount());
}

void TConversionState::ChangeAllSigns() {
  for (const TConversionRow& row : FRows) {
    TParsedTransaction* t = row.Transaction;
    // Each row's money in and money out are swapped; split parts change the sign of their own
    // amounts separately.
    const double in = t->AmountIn();
    t->SetAmountIn(t->AmountOut());
    t->SetAmountOut(in);
    for (TParsedTransaction* part : t->Split()) part->SetSplitAmount(-part->SplitAmount());
  }
}

void TConversionState::AdjustYear(int year) {
  FYear = year;
  // The new year is stored here and in the date helper before any row moves.
  TDateHelper::SetCurrentYear(year);
  // The latest year among each file's rows without a printed year: that
  // row's year becomes `year`, and the others keep their distance to it.
  QHash<int, int> latestYear;
  for (const TConversionRow& row : FRows) {
    const TParsedTransaction* t = row.Transaction;
    // A date of 0 has no year to move, and a printed year stays as it is.
    if (t->Date() == 0 || t->YearPrinted()) continue;
    const int file = FAsRead.value(t).File;
    const int y = DateNumber::ToDate(t->Date()).year();
    // Example: one file has rows dated December 2023 and January 2024 with no printed year, and
    // the user picks 2025. The latest year is 2024, so January moves to 2025 - (2024 - 2024) =
    // 2025 and December to 2025 - (2024 - 2023) = 2024.
    latestYear[file] = std::max(latestYear.value(file, y), y);
  }
  for (const TConversionRow& row : FRows) {
    TParsedTransaction* t = row.Transaction;
    if (t->Date() == 0 || t->YearPrinted()) continue;
    const QDateTime when = DateNumber::ToDateTime(t->Date());
    const QDate date = when.date();
    const int target = year - (latestYear.value(FAsRead.value(t).File) - date.year());
    // 29 February has no place in most years: the last day of that February
    // keeps the row dated and in its month.
    const QDate moved(target, date.month(),
                      std::min(date.day(), QDate(target, date.month(), 1).daysInMonth()));
    t->SetDate(DateNumber::FromDateAndTime(moved, when.time()));
  }
  // Later loads read yearless dates into the new year as well.
  TDateHelper::SetDefaultYear(year);
}

void TConversionState::Sort(int column, bool descending) {
  using TView = TParsedTransactionView;
  // Only the first five view columns use this number; every other column compares as text.
  auto number = [column](const TParsedTransaction* t) {
    switch (column) {
      case TView::kRowNumber: return double(t->Row());
      case TView::kDate: return t->Date();
      case TView::kAmount: return t->Amount();
      case TView::kWithdrawal: return t->AmountOut();
      case TView::kDeposit: return t->AmountIn();
      default: return 0.0;
    }
  };
  const bool numeric = column >= TView::kRowNumber && column <= TView::kDeposit;
  TView::SetFormats(false);
  auto less = [&](const TConversionRow& a, const TConversionRow& b) {
    // Descending order swaps the operands instead of negating the result, so equal rows still
    // compare false both ways and stable_sort keeps their order.
    const TConversionRow& x = descending ? b : a;
    const TConversionRow& y = descending ? a : b;
    if (numeric) return number(x.Transaction) < number(y.Transaction);
    return TView::ColumnValue(*x.Transaction, column)
               .compare(TView::ColumnValue(*y.Transaction, column), Qt::CaseInsensitive) < 0;
  };
  // Whole rows move with their check marks. Row numbers are not renumbered, so sorting by Row #
  // restores the order of reading.
  std::stable_sort(FRows.begin(), FRows.end(), less);
}

bool TConversionState::ReadFromStatement(const TParsedAccount* account, TAccountField field) const {
  const auto found = FReadFields.constFind(account);
  // A null or unseen account gives false, so its boxes show the defaults.
  if (!account || found == FReadFields.cend()) return false;
  switch (field) {
    case TAccountField::Type: return found->Type;
    case TAccountField::Number: return found->Number;
    case TAccountField::Currency: return found->Currency;
    case TAccountField::Balance: return found->Balance;
  }
  return false;
}

bool TConversionState::AnyLatestLoadRow(const std::function<bool(const TParsedAccount*)>& test) const {
  // Rows of the files read before were reported when they were read.
  const int latest = FFilesRead - 1;
  return std::any_of(FRows.cbegin(), FRows.cend(), [&](const TConversionRow& row) {
    const auto read = FAsRead.constFind(row.Transaction);
    return read != FAsRead.cend() && read->File == latest && row.Transaction->Account() &&
           test(row.Transaction->Account());
  });
}

bool TConversionState::AnyDefaultAccountNumber() const {
  return AnyLatestLoadRow([this](const TParsedAccount* account) { return UsesDefaultAccountNumber(account); });
}

bool TConversionState::AnyUnknownBalance() const {
  return AnyLatestLoadRow([](const TParsedAccount* account) { return !TOFXParser::HasKnownBalance(account); });
}

QString TConversionState::AccountText(const TParsedAccount* account, TAccountField field) const {
  const bool own = ReadFromStatement(account, field);
  switch (field) {
    // Own values come from the account; the others come from the output settings.
    case TAccountField::Type: return own ? AccountTypeText(account->AccountType()) : FOutputSettings.AccountType;
    case TAccountField::Number: return own ? account->AccountID() : FOutputSettings.AccountNumber;
    case TAccountField::Currency: return own ? account->Currency() : FOutputSettings.Currency;
    // The balance has no text here; it goes through AccountBalance.
    case TAccountField::Balance: break;
  }
  return {};
}

void TConversionState::SetAccountText(TParsedAccount* account, TAccountField field, const QString& text) {
  const bool own = ReadFromStatement(account, field);
  switch (field) {
    case TAccountField::Type:
      // The field's origin decides whether the account or the default in the settings changes.
      if (own)
        account->SetAccountType(TParsedAccount::GetAccountType(text));
      else
        FOutputSettings.AccountType = text;
      break;
    case TAccountField::Number:
      if (own)
        account->SetAccountID(text);
      else
        FOutputSettings.AccountNumber = text;
      break;
    case TAccountField::Currency:
      if (own)
        account->SetCurrency(text);
      else
        FOutputSettings.Currency = text;
      break;
    case TAccountField::Balance:
      break;
  }
}

double TConversionState::AccountBalance(const TParsedAccount* account) const {
  // Without an account the box shows 0.
  return account ? account->Balance() : 0;
}

void TConversionState::SetAccountBalance(TParsedAccount* account, double value) {
  if (account) account->SetBalance(value);
}

QString TConversionState::AccountTypeText(TAccountType type) {
  switch (type) {
    case AccountTypeCode::kCreditCard: return QStringLiteral("CREDIT CARD");
    case AccountTypeCode::kSavings: return QStringLiteral("SAVINGS");
    case AccountTypeCode::kCreditLine: return QStringLiteral("CREDITLINE");
    case AccountTypeCode::kInvestment: return QStringLiteral("INVESTMENT");
    // Every other code, kUnspecified included, shows as CHECKING.
    default: return QStringLiteral("CHECKING");
  }
}

QList<TParsedTransaction*> TConversionState::PrepareTransactionList() const {
  return OFXConversion::PrepareTransactionList(FRows);
}

void TConversionState::PushWriterSettings() const { OFXConversion::PushWriterSettings(FOutputSettings); }

QString TConversionState::UnwritableTextLine(TOutputFormat format) const {
  // CSV and an empty selection return at once. Otherwise the whole OFX document is built; its
  // result is not kept, and only the counts TOFXParser::Unwritable reports afterwards are used.
  if (format == TOutputFormat::Csv || PrepareTransactionList().isEmpty()) return {};
  PushWriterSettings();
  OFXConversion::BuildOFXDocument(FRows, FOutputSettings);
  const TOFXParser::TUnwritableText lost = TOFXParser::Unwritable();
  if (lost.Characters == 0) return {};
  return ShellTexts::UnwritableText(lost.Characters, lost.Transactions, FOutputSettings.Encoding);
}

bool TConversionState::SaveOutputFile(const QString& fileName, TOutputFormat format) const {
  // The settings reach the writer before either format is written.
  PushWriterSettings();
  FileNames::TWriteResult why;
  const bool saved = format == TOutputFormat::Csv
                         ? CSVConversion::SaveCSVFile(fileName, FRows, FOutputSettings, &why)
                         : OFXConversion::SaveOFXFile(fileName, FRows, FOutputSettings, &why);
  if (!saved) {
    // A device, pipe or folder gets the same text the command-line check shows, and any other
    // failure gets the save reason.
    const bool notAFile = why.Failure == FileNames::TWriteFailure::NotRegularFile ||
                          why.Failure == FileNames::TWriteFailure::IsFolder;
    Platform::ShowMessageBox(notAFile ? ShellTexts::NotARegularFile(fileName) : ShellTexts::CannotSave(why),
                             Platform::TMessageKind::Error);
  }
  return saved;
}

TConversionState::TConvertResult TConversionState::Convert(const QString& chosenFileName, QString* savedAs,
                                                           TOutputFormat chosenType) const {
  // With nothing checked no name is worked out and savedAs is left as it was.
  if (PrepareTransactionList().isEmpty()) return TConvertResult::NothingChecked;
  TOutputFormat format;
  // SaveTarget chooses the final name and sets the format; savedAs receives that name even when
  // the write then fails.
  const QString fileName = OutputFormat::SaveTarget(chosenFileName, chosenType, format);
  if (savedAs) *savedAs = fileName;
  return SaveOutputFile(fileName, format) ? TConvertResult::Saved : TConvertResult::Failed;
}

QString TConversionState::ProposedSaveName(const QString& fileBoxText, const QString& placeholder,
                                           TOutputFormat format) {
  const QString text = fileBoxText.trimmed();
  // completeBaseName drops the folder and only the last suffix: "a/b.may.csv" gives "b.may", which
  // then takes the format's extension.
  const QString name = QFileInfo(text).completeBaseName();
  if (text.isEmpty() || text == placeholder || name.isEmpty())
    return QStringLiteral("file1") + OutputFormat::Extension(format);
  return name + OutputFormat::Extension(format);
}

QString TConversionState::ProposedSaveFolder(const QString& dialogFolder, const QString& fileBoxText,
                                             const QString& placeholder) {
  // The dialog's own folder wins. Otherwise the folder comes from QFileInfo, so a relative name
  // resolves against the current directory.
  if (!dialogFolder.isEmpty()) return dialogFolder;
  const QString text = fileBoxText.trimmed();
  if (text.isEmpty() || text == placeholder) return {};
  return QFileInfo(text).absolutePath();
}
