// An account as read from a source: its identification (name, number, type,
// bank), the institution ids used on output and the transactions attached to
// it with the range of their posting dates.
//
// An account does not own its transactions while they live: whoever holds a
// transaction destroys it, and the transaction then leaves its account. Only
// transactions still attached when the account itself is destroyed (at program
// end) are destroyed by the account. The date range is widened as
// transactions are added or re-dated and recomputed only when a transaction
// leaves; when the last one leaves, the range stays as it was.
#pragma once

#include <QList>
#include <QString>

#include "model/AccountType.h"

class TParsedTransaction;

class TParsedAccount {
 public:
  explicit TParsedAccount(const QString& AFileName = QString());
  virtual ~TParsedAccount();
  TParsedAccount(const TParsedAccount&) = delete;
  TParsedAccount& operator=(const TParsedAccount&) = delete;

  // Appends T unless it is already listed; T's account becomes this one (it
  // leaves the account it was in before) and the date range is widened.
  void AddTransaction(TParsedTransaction* T);
  // Takes T out of the list and detaches it; the date range is recomputed
  // from the transactions left, or kept as it was when none are left.
  void RemoveTransaction(TParsedTransaction* T);
  // Both dates from scratch over the transactions in list order.
  void RefreshMinMaxDate();
  // Widens the range to include T's date (never narrows it).
  void UpdateMinMaxDateForTransaction(const TParsedTransaction* T);

  // AccountID; SubAccountID when that is empty; "id-sub" when both are
  // present and differ.
  QString GetAccountID() const;
  // "name:id" when both are present, else the first present of id, name and
  // raw type, else "Default".
  static QString GetAccountLabel(const QString& AName, const QString& AId, const QString& ARawType);
  QString AccountLabel() const;
  // Account type code from a free text such as "Chequing" or "MasterCard".
  static TAccountType GetAccountType(const QString& s);

  double MinDate() const;
  double MaxDate() const;
  const QList<TParsedTransaction*>& Transactions() const { return FTransactions; }
  const QString& ListID() const { return FListID; }
  TParsedAccount* ParentAccount() const { return FParentAccount; }

  const QString& AccountName() const { return FAccountName; }
  void SetAccountName(const QString& value) { FAccountName = value; }
  const QString& BankID() const { return FBankID; }
  void SetBankID(const QString& value) { FBankID = value; }
  const QString& BranchID() const { return FBranchID; }
  void SetBranchID(const QString& value) { FBranchID = value; }
  const QString& AccountID() const { return FAccountID; }
  void SetAccountID(const QString& value) { FAccountID = value; }
  const QString& SubAccountID() const { return FSubAccountID; }
  void SetSubAccountID(const QString& value) { FSubAccountID = value; }
  const QString& AccountRawType() const { return FAccountRawType; }
  void SetAccountRawType(const QString& value) { FAccountRawType = value; }
  TAccountType AccountType() const { return FAccountType; }
  void SetAccountType(TAccountType value) { FAccountType = value; }
  const QString& Currency() const { return FCurrency; }
  void SetCurrency(const QString& value) { FCurrency = value; }
  const QString& RawBalance() const { return FRawBalance; }
  void SetRawBalance(const QString& value) { FRawBalance = value; }
  double Balance() const { return FBalance; }
  void SetBalance(double value) { FBalance = value; }
  // The statement period as printed (day numbers; 0 where it was not read).
  // A QFX statement is dated by it where it covers the rows written.
  double PeriodStart() const { return FPeriodStart; }
  void SetPeriodStart(double value) { FPeriodStart = value; }
  double PeriodEnd() const { return FPeriodEnd; }
  void SetPeriodEnd(double value) { FPeriodEnd = value; }
  const QString& FileName() const { return FFileName; }
  void SetFileName(const QString& value) { FFileName = value; }
  const QString& IntuBID() const { return FIntuBID; }
  void SetIntuBID(const QString& value) { FIntuBID = value; }
  const QString& FinancialOrganization() const { return FFinancialOrganization; }
  void SetFinancialOrganization(const QString& value) { FFinancialOrganization = value; }
  const QString& FinancialOrganizationID() const { return FFinancialOrganizationID; }
  void SetFinancialOrganizationID(const QString& value) { FFinancialOrganizationID = value; }
  const QString& TargetAccountName() const { return FTargetAccountName; }
  void SetTargetAccountName(const QString& value) { FTargetAccountName = value; }
  const QString& TargetAccountID() const { return FTargetAccountID; }
  void SetTargetAccountID(const QString& value) { FTargetAccountID = value; }
  const QString& TargetAccountRawType() const { return FTargetAccountRawType; }
  void SetTargetAccountRawType(const QString& value) { FTargetAccountRawType = value; }

 private:
  // The range after a removal is worked out when next asked for: clearing a
  // list of many transactions would otherwise rescan the rest after every one.
  void RefreshIfStale() const;
  mutable double FMinDate = 0;
  mutable double FMaxDate = 0;
  mutable bool FRangeStale = false;
  QString FAccountName;
  QString FBankID;
  QString FBranchID;
  QString FAccountID;
  QString FSubAccountID;
  QString FAccountRawType;
  TAccountType FAccountType = AccountTypeCode::kUnspecified;
  QString FCurrency;
  QString FRawBalance;
  double FBalance = 0;
  double FPeriodStart = 0;
  double FPeriodEnd = 0;
  QList<TParsedTransaction*> FTransactions;
  QString FFileName;
  QString FIntuBID;
  QString FFinancialOrganization;
  QString FFinancialOrganizationID;
  QString FTargetAccountName;
  QString FTargetAccountID;
  QString FTargetAccountRawType;
  QString FListID;
  TParsedAccount* FParentAccount = nullptr;
};
