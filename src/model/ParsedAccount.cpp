#include "model/ParsedAccount.h"

#include <QElapsedTimer>

#include "model/AccountRegistry.h"
#include "model/ParsedTransaction.h"

namespace {

// Milliseconds since system start (the monotonic clock's reference point).
qint64 MillisecondsSinceStart() {
  QElapsedTimer timer;
  timer.start();
  return timer.msecsSinceReference();
}

}  // namespace

TParsedAccount::TParsedAccount(const QString& AFileName) : FFileName(AFileName) {
  TAccountRegistry::Join(this);
  // Unique within the process: the registry size right after joining plus the
  // milliseconds since system start.
  FListID = QStringLiteral("A%1-%2").arg(TAccountRegistry::Count()).arg(MillisecondsSinceStart());
}

TParsedAccount::~TParsedAccount() {
  // Only transactions nobody else destroyed are left here (program end).
  // Each is detached before it is destroyed so that its destructor does not
  // come back to this half-destroyed account.
  while (!FTransactions.isEmpty()) {
    TParsedTransaction* T = FTransactions.takeLast();
    T->FAccount = nullptr;
    delete T;
  }
  TAccountRegistry::Leave(this);
}

void TParsedAccount::AddTransaction(TParsedTransaction* T) {
  // A listed transaction always names this account (added here, detached on
  // removal), so the name tells without searching the list: adding a long
  // statement's transactions stays linear.
  if (T == nullptr || T->FAccount == this) return;
  // A transaction belongs to one account: were it left listed in the old one,
  // that account would destroy it a second time at program end.
  if (T->FAccount != nullptr && T->FAccount != this) T->FAccount->RemoveTransaction(T);
  FTransactions.append(T);
  T->FAccount = this;
  UpdateMinMaxDateForTransaction(T);
}

void TParsedAccount::RemoveTransaction(TParsedTransaction* T) {
  if (T == nullptr) return;
  // The last one out leaves the range as it stood with it alone.
  if (FTransactions.size() == 1 && FTransactions.first() == T) RefreshIfStale();
  FTransactions.removeOne(T);
  // Detached, so that a transaction outliving this account never reaches back.
  if (T->FAccount == this) T->FAccount = nullptr;
  if (!FTransactions.isEmpty()) FRangeStale = true;
}

void TParsedAccount::RefreshIfStale() const {
  if (!FRangeStale) return;
  FRangeStale = false;
  FMinDate = 0;
  FMaxDate = 0;
  for (const TParsedTransaction* T : FTransactions) {
    if (FMinDate == 0 || T->Date() < FMinDate) FMinDate = T->Date();
    if (T->Date() > FMaxDate) FMaxDate = T->Date();
  }
}

double TParsedAccount::MinDate() const {
  RefreshIfStale();
  return FMinDate;
}

double TParsedAccount::MaxDate() const {
  RefreshIfStale();
  return FMaxDate;
}

void TParsedAccount::RefreshMinMaxDate() {
  FRangeStale = true;
  RefreshIfStale();
}

void TParsedAccount::UpdateMinMaxDateForTransaction(const TParsedTransaction* T) {
  RefreshIfStale();
  if (FMinDate == 0 || FMinDate > T->Date()) FMinDate = T->Date();
  if (T->Date() > FMaxDate) FMaxDate = T->Date();
}

QString TParsedAccount::GetAccountID() const {
  if (FAccountID.isEmpty()) return FSubAccountID;
  if (!FSubAccountID.isEmpty() && FSubAccountID != FAccountID) return FAccountID + u'-' + FSubAccountID;
  return FAccountID;
}

QString TParsedAccount::GetAccountLabel(const QString& AName, const QString& AId, const QString& ARawType) {
  if (!AName.isEmpty() && !AId.isEmpty()) return AName + u':' + AId;
  if (!AId.isEmpty()) return AId;
  if (!AName.isEmpty()) return AName;
  if (!ARawType.isEmpty()) return ARawType;
  return QStringLiteral("Default");
}

QString TParsedAccount::AccountLabel() const {
  return GetAccountLabel(FAccountName, FAccountID, FAccountRawType);
}

TAccountType TParsedAccount::GetAccountType(const QString& s) {
  // Order matters: "DEBIT CARD" is a bank account although it holds "CARD",
  // and "CREDITLINE" must win before the credit-card names are tried.
  struct TRule {
    const char* Words[6];
    TAccountType Type;
  };
  static const TRule kRules[] = {
      {{"DEBIT", "BANK", "CREDITUNION"}, AccountTypeCode::kChecking},
      {{"CHECKING", "CHEQUING"}, AccountTypeCode::kChecking},
      {{"CASH"}, AccountTypeCode::kCash},
      {{"CREDITLINE"}, AccountTypeCode::kCreditLine},
      {{"SAVING"}, AccountTypeCode::kSavings},
      {{"INVESTMENT", "INVST"}, AccountTypeCode::kInvestment},
      {{"VISA", "MASTER", "AMERICAN EXPRESS", "CREDITCARD", "CREDIT CARD", "CCARD"},
       AccountTypeCode::kCreditCard},
  };
  const QString upper = s.toUpper();
  for (const TRule& rule : kRules) {
    for (const char* word : rule.Words) {
      if (word != nullptr && upper.contains(QLatin1String(word))) return rule.Type;
    }
  }
  return AccountTypeCode::kUnspecified;
}
