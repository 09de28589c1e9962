/*
 * Ties a transaction to its account and derives values from its fields. Both constructors attach
 * the record through the account's AddTransaction, the label constructor after a registry lookup
 * in AssignAccount, and the destructor detaches it through RemoveTransaction. The account getters
 * return empty text, 0 or kUnspecified while FAccount is null, and SetDate widens the account's
 * date range.
 */
#include "model/ParsedTransaction.h"

#include <cmath>

#include "model/AccountRegistry.h"

namespace {

// Trims what a classic Trim trims: every character up to and including the
// space, control characters too.
QString TrimControlAndSpace(const QString& s) {
  // Example: "\t Rent \n" becomes "Rent".
  qsizetype first = 0;
  qsizetype last = s.size();
  while (first < last && s.at(first).unicode() <= u' ') ++first;
  while (last > first && s.at(last - 1).unicode() <= u' ') --last;
  return s.mid(first, last - first);
}

}  // namespace

TParsedTransaction::TParsedTransaction(TParsedAccount* anAccount) {
  if (anAccount != nullptr) anAccount->AddTransaction(this);
}

TParsedTransaction::TParsedTransaction(const QString& anAccountLabel, const QString& AFileName) {
  AssignAccount(anAccountLabel, AFileName);
}

// The account's own destructor nulls FAccount before deleting, so this call is skipped then.
TParsedTransaction::~TParsedTransaction() {
  if (FAccount != nullptr) FAccount->RemoveTransaction(this);
}

// A newly made account has empty name, id and raw type, so its label is "Default" until the caller
// fills them in.
TParsedAccount* TParsedTransaction::AssignAccount(const QString& anAccountLabel, const QString& AFileName) {
  TParsedAccount* account = TAccountRegistry::FindByLabel(anAccountLabel);
  if (account == nullptr) account = new TParsedAccount(AFileName);  // lives in the registry
  if (account != FAccount) {
    if (FAccount != nullptr) FAccount->RemoveTransaction(this);
    account->AddTransaction(this);
  }
  FTouched = true;
  return account;
}

double TParsedTransaction::GetSplitAmounts(int part) const {
  // Without a split list no list is created here: any part gives 0.
  if (!FSplit || part < 0 || part >= FSplit->size()) return 0;
  return FSplit->at(part)->SplitAmount();
}

QString TParsedTransaction::GetSplitCategory(int part) const {
  if (!FSplit || part < 0 || part >= FSplit->size()) return QString();
  return FSplit->at(part)->RawCategory();
}

// Example: -12.5 sets AmountOut 12.5 and Amount -12.5; 0 leaves both sides 0 but still sets
// HasAmount.
void TParsedTransaction::SetAmount(double value) {
  FAmountIn = 0;
  FAmountOut = 0;
  if (value > 0)
    FAmountIn = value;
  else
    FAmountOut = -value;
  FHasAmount = true;
  FTouched = true;
}

// The parent flag is checked first, so a record flagged as both gives 0.
double TParsedTransaction::SplitAmount() const {
  if (FSplitParent) return 0;
  if (FSplitPart) return FSplitAmount;
  return Amount();
}

double TParsedTransaction::Price() const {
  if (FPrice != 0) return FPrice;
  const double amount = Amount();
  if (FQuantity == 0 || amount == 0) return 0;
  // Example: Amount 100, Commission 0, Quantity 3 gives 33.3333...; times 10000 that rounds to
  // 333333, so the price is 33.3333.
  const double price = (std::fabs(amount) - std::fabs(FCommission)) / std::fabs(FQuantity);
  // Ties go to the even neighbour (the default rounding mode of nearbyint).
  return std::nearbyint(price * 10000) / 10000;
}

// With no second reference, the joining space is trimmed off again.
QString TParsedTransaction::Notes() const { return TrimControlAndSpace(FMemo + u' ' + FReference2); }

QString TParsedTransaction::AccountName() const { return FAccount ? FAccount->AccountName() : QString(); }

QString TParsedTransaction::AccountID() const { return FAccount ? FAccount->GetAccountID() : QString(); }

QString TParsedTransaction::BankID() const { return FAccount ? FAccount->BankID() : QString(); }

QString TParsedTransaction::AccountRawType() const {
  return FAccount ? FAccount->AccountRawType() : QString();
}

TAccountType TParsedTransaction::AccountType() const {
  return FAccount ? FAccount->AccountType() : AccountTypeCode::kUnspecified;
}

QString TParsedTransaction::Currency() const { return FAccount ? FAccount->Currency() : QString(); }

QString TParsedTransaction::ParentAccountName() const {
  if (FAccount == nullptr || FAccount->ParentAccount() == nullptr) return QString();
  return FAccount->ParentAccount()->AccountName();
}

QString TParsedTransaction::ParentAccountID() const {
  if (FAccount == nullptr || FAccount->ParentAccount() == nullptr) return QString();
  return FAccount->ParentAccount()->AccountID();
}

QList<TParsedTransaction*>& TParsedTransaction::Split() {
  if (!FSplit) FSplit = std::make_unique<QList<TParsedTransaction*>>();
  return *FSplit;
}

// Only the first date set fills InitiatedDate, and the account range is only widened, so an
// earlier extreme date stays in it.
void TParsedTransaction::SetDate(double value) {
  FDate = value;
  if (FInitiatedDate == 0) FInitiatedDate = value;
  if (FAccount != nullptr) FAccount->UpdateMinMaxDateForTransaction(this);
  FTouched = true;
}

void TParsedTransaction::SetRawCategory(const QString& value) {
  FRawCategory = value;
  FRawJustCategory = value;
  FHasCategory = true;
  FTouched = true;
}
