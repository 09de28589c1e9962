#include "app/ConversionState.h"

#include <QDate>
#include <QFileInfo>
#include <algorithm>
#include <utility>

#include "app/ParsedTransactionView.h"
#include "app/ShellTexts.h"
#include "app/StatementLoader.h"
#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "ofx/OFXParser.h"
#include "platform/Clock.h"
#include "platform/MessageSink.h"
#include "recognition/DateHelper.h"
#include "recognition/DateNumber.h"

TConversionState::TConversionState() : FYear(Platform::CurrentYear()) {}

TConversionState::~TConversionState() { Clear(); }

TLoadStatus TConversionState::LoadInputFile(IStatementLoader& loader, const QString& fileName) {
  if (!fileName.toUpper().endsWith(QLatin1String(".PDF"))) return TLoadStatus::NotAPdf;
  return ParsePDFFile(loader, fileName, true);
}

TLoadStatus TConversionState::ParsePDFFile(IStatementLoader& loader, const QString& fileName,
                                           bool clearBeforeParse) {
  if (FLoading) return TLoadStatus::Busy;
  // Every statement starts from the user's order and year: a statement
  // printed without years must not take the year of the one read before.
  TDateHelper::BeginStatement(FInputDateFormat, FYear);
  if (clearBeforeParse) Clear();

  // The reader fills a list of its own: the window may clear the rows while
  // it runs, and that must not reach what is being read.
  QList<TParsedTransaction*> transactions;
  FLoading = true;
  TLoadStatus status = loader.Load(fileName, transactions);
  FLoading = false;
  for (const QString& notice : loader.Notices()) Platform::ShowMessageBox(notice, Platform::TMessageKind::Warning);
  if (!transactions.isEmpty()) {
    FCheckLine = loader.CheckLine();
    FCheckOutcome = loader.CheckOutcome();
    const int broken = loader.BrokenRow();
    FBrokenRow = broken >= 0 && broken < transactions.size() ? transactions[broken] : nullptr;
  }
  Append(transactions);

  if (transactions.isEmpty() && status == TLoadStatus::Loaded) status = TLoadStatus::NoTransactions;
  if (clearBeforeParse && status == TLoadStatus::NoText)
    Platform::ShowMessageBox(ShellTexts::NoTextData());
  if (clearBeforeParse && status == TLoadStatus::WrongLetters)
    Platform::ShowMessageBox(ShellTexts::WrongLetters());
  if (clearBeforeParse && status == TLoadStatus::Damaged)
    Platform::ShowMessageBox(ShellTexts::DamagedFile(loader.Damage()), Platform::TMessageKind::Warning);
  if (clearBeforeParse && status == TLoadStatus::NoTransactions)
    Platform::ShowMessageBox(ShellTexts::NoTransactionsRecognised());
  return status;
}

void TConversionState::Clear() {
  // Take the rows out first: a transaction's destructor must not find itself
  // still listed here.
  const QList<TConversionRow> rows = std::exchange(FRows, {});
  for (const TConversionRow& row : rows) delete row.Transaction;
  FCheckLine.clear();
  FCheckOutcome = StatementCheck::TOutcome::NothingToCheck;
  FBrokenRow = nullptr;
  FReadFields.clear();
}

void TConversionState::Append(const QList<TParsedTransaction*>& transactions) {
  for (TParsedTransaction* transaction : transactions) {
    if (!transaction) continue;
    FRows.append(TConversionRow{transaction, true});
    const TParsedAccount* account = transaction->Account();
    if (account && !FReadFields.contains(account)) {
      // A statement reader fills an account only with what the statement
      // prints: a type code, a number, a currency, a closing balance (its
      // printed form kept as the raw balance).
      FReadFields.insert(account, {account->AccountType() != AccountTypeCode::kUnspecified,
                                   !account->AccountID().isEmpty(), !account->Currency().isEmpty(),
                                   !account->RawBalance().isEmpty()});
    }
  }
  for (int i = 0; i < FRows.size(); ++i) FRows[i].Transaction->SetRow(i + 1);
}

TParsedTransaction* TConversionState::Transaction(int row) const {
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
    const double in = t->AmountIn();
    t->SetAmountIn(t->AmountOut());
    t->SetAmountOut(in);
    for (TParsedTransaction* part : t->Split()) part->SetSplitAmount(-part->SplitAmount());
  }
}

void TConversionState::AdjustYear(int year) {
  FYear = year;
  TDateHelper::SetCurrentYear(year);
  for (const TConversionRow& row : FRows) {
    TParsedTransaction* t = row.Transaction;
    if (t->Date() == 0) continue;
    const QDateTime when = DateNumber::ToDateTime(t->Date());
    const QDate date = when.date();
    // 29 February has no place in most years: the last day of that February
    // keeps the row dated and in its month.
    const QDate moved(year, date.month(), std::min(date.day(), QDate(year, date.month(), 1).daysInMonth()));
    t->SetDate(DateNumber::FromDateAndTime(moved, when.time()));
  }
  TDateHelper::SetDefaultYear(year);
}

void TConversionState::Sort(int column, bool descending) {
  using TView = TParsedTransactionView;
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
    const TConversionRow& x = descending ? b : a;
    const TConversionRow& y = descending ? a : b;
    if (numeric) return number(x.Transaction) < number(y.Transaction);
    return TView::ColumnValue(*x.Transaction, column)
               .compare(TView::ColumnValue(*y.Transaction, column), Qt::CaseInsensitive) < 0;
  };
  std::stable_sort(FRows.begin(), FRows.end(), less);
}

bool TConversionState::ReadFromStatement(const TParsedAccount* account, TAccountField field) const {
  const auto found = FReadFields.constFind(account);
  if (!account || found == FReadFields.cend()) return false;
  switch (field) {
    case TAccountField::Type: return found->Type;
    case TAccountField::Number: return found->Number;
    case TAccountField::Currency: return found->Currency;
    case TAccountField::Balance: return found->Balance;
  }
  return false;
}

bool TConversionState::AnyDefaultAccountNumber() const {
  return std::any_of(FRows.cbegin(), FRows.cend(), [this](const TConversionRow& row) {
    return UsesDefaultAccountNumber(row.Transaction->Account());
  });
}

bool TConversionState::AnyUnknownBalance() const {
  return std::any_of(FRows.cbegin(), FRows.cend(), [](const TConversionRow& row) {
    return row.Transaction->Account() && !TOFXParser::HasKnownBalance(row.Transaction->Account());
  });
}

QString TConversionState::AccountText(const TParsedAccount* account, TAccountField field) const {
  const bool own = ReadFromStatement(account, field);
  switch (field) {
    case TAccountField::Type: return own ? AccountTypeText(account->AccountType()) : FOutputSettings.AccountType;
    case TAccountField::Number: return own ? account->AccountID() : FOutputSettings.AccountNumber;
    case TAccountField::Currency: return own ? account->Currency() : FOutputSettings.Currency;
    case TAccountField::Balance: break;
  }
  return {};
}

void TConversionState::SetAccountText(TParsedAccount* account, TAccountField field, const QString& text) {
  const bool own = ReadFromStatement(account, field);
  switch (field) {
    case TAccountField::Type:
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
    default: return QStringLiteral("CHECKING");
  }
}

QList<TParsedTransaction*> TConversionState::PrepareTransactionList() const {
  return OFXConversion::PrepareTransactionList(FRows);
}

void TConversionState::PushWriterSettings() const { OFXConversion::PushWriterSettings(FOutputSettings); }

QString TConversionState::UnwritableTextLine() const {
  if (PrepareTransactionList().isEmpty()) return {};
  PushWriterSettings();
  OFXConversion::BuildOFXDocument(FRows, FOutputSettings);
  const TOFXParser::TUnwritableText lost = TOFXParser::Unwritable();
  if (lost.Characters == 0) return {};
  return ShellTexts::UnwritableText(lost.Characters, lost.Transactions, FOutputSettings.Encoding);
}

bool TConversionState::SaveOFXFile(const QString& fileName) const {
  PushWriterSettings();
  FileNames::TWriteResult why;
  const bool saved = OFXConversion::SaveOFXFile(fileName, FRows, FOutputSettings, &why);
  if (!saved) {
    const bool notAFile = why.Failure == FileNames::TWriteFailure::NotRegularFile ||
                          why.Failure == FileNames::TWriteFailure::IsFolder;
    Platform::ShowMessageBox(notAFile ? ShellTexts::NotARegularFile(fileName) : ShellTexts::CannotSave(why),
                             Platform::TMessageKind::Error);
  }
  return saved;
}

TConversionState::TConvertResult TConversionState::Convert(const QString& chosenFileName,
                                                           QString* savedAs) const {
  if (PrepareTransactionList().isEmpty()) return TConvertResult::NothingChecked;
  const QString fileName = OFXConversion::WithQFXExtension(chosenFileName);
  if (savedAs) *savedAs = fileName;
  return SaveOFXFile(fileName) ? TConvertResult::Saved : TConvertResult::Failed;
}

QString TConversionState::ProposedSaveName(const QString& fileBoxText, const QString& placeholder) {
  const QString text = fileBoxText.trimmed();
  const QString name = QFileInfo(text).completeBaseName();
  if (text.isEmpty() || text == placeholder || name.isEmpty()) return QStringLiteral("file1.qfx");
  return name + QStringLiteral(".qfx");
}

QString TConversionState::ProposedSaveFolder(const QString& dialogFolder, const QString& fileBoxText,
                                             const QString& placeholder) {
  if (!dialogFolder.isEmpty()) return dialogFolder;
  const QString text = fileBoxText.trimmed();
  if (text.isEmpty() || text == placeholder) return {};
  return QFileInfo(text).absolutePath();
}
