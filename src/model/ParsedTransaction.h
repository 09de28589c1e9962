// One transaction as a reader found it: dates, amounts, payee, memo,
// references, the investment fields, split parts, and the account it belongs
// to. Every reader produces these, the window lists them and the OFX writer
// writes them.
//
// Amounts are kept as money in (AmountIn) and money out (AmountOut), both 0 or
// positive for ordinary records; Amount is their difference, negative for
// money paid out. Dates are day numbers counted from 30 December 1899 (0 = no
// date). Every setter marks the record touched.
//
// Ownership: whoever holds a transaction destroys it, and the transaction then
// leaves its account. The split list does not own its parts.
#pragma once

#include <QList>
#include <QString>
#include <memory>

#include "model/AccountType.h"
#include "model/ImportCallbacks.h"
#include "model/ParsedAccount.h"
#include "model/ReadingMap.h"

class TParsedTransaction {
 public:
  // An empty record, attached to anAccount when that is not null.
  explicit TParsedTransaction(TParsedAccount* anAccount = nullptr);
  // An empty record attached to the account with that label (made when none
  // exists yet), see AssignAccount.
  TParsedTransaction(const QString& anAccountLabel, const QString& AFileName);
  virtual ~TParsedTransaction();
  TParsedTransaction(const TParsedTransaction&) = delete;
  TParsedTransaction& operator=(const TParsedTransaction&) = delete;

  // Moves the record to the first registered account whose AccountLabel is
  // anAccountLabel, creating an account for AFileName (name, id and type left
  // empty for the caller) when there is none.
  TParsedAccount* AssignAccount(const QString& anAccountLabel, const QString& AFileName);

  // SplitAmount and RawCategory of split part `part` (0-based); 0 or empty
  // text when there is no such part.
  double GetSplitAmounts(int part) const;
  QString GetSplitCategory(int part) const;

  void SetTouched() { FTouched = true; }
  void SetNotTouched() { FTouched = false; }
  bool Touched() const { return FTouched; }

  // Computed values.
  double Amount() const { return FAmountIn - FAmountOut; }
  // Positive values are money in; anything else is money out.
  void SetAmount(double value);
  // 0 for a split parent, the stored part amount for a split part, Amount otherwise.
  double SplitAmount() const;
  void SetSplitAmount(double value) {
    FSplitAmount = value;
    FTouched = true;
  }
  // The stated price; when none is stated, (|Amount| - |Commission|) / |Quantity|
  // to 4 decimals (half to even) when Amount and Quantity are both non-zero.
  double Price() const;
  void SetPrice(double value) {
    FPrice = value;
    FTouched = true;
  }
  // Payee, or the memo when there is no payee.
  QString Description() const { return FPayee.isEmpty() ? FMemo : FPayee; }
  // Memo and second reference joined by a space, trimmed.
  QString Notes() const;

  // From the account (empty, 0 or null without one).
  TParsedAccount* Account() const { return FAccount; }
  QString AccountName() const;
  QString AccountID() const;
  QString BankID() const;
  QString AccountRawType() const;
  TAccountType AccountType() const;
  QString Currency() const;
  // From the account's parent account (empty without either).
  QString ParentAccountName() const;
  QString ParentAccountID() const;

  // The split parts, created on first use; not owned.
  QList<TParsedTransaction*>& Split();

  double Date() const { return FDate; }
  // Also fills an empty initiated date and widens the account's date range.
  void SetDate(double value);
  double AmountIn() const { return FAmountIn; }
  void SetAmountIn(double value) {
    FAmountIn = value;
    FHasAmount = true;
    FTouched = true;
  }
  double AmountOut() const { return FAmountOut; }
  void SetAmountOut(double value) {
    FAmountOut = value;
    FHasAmount = true;
    FTouched = true;
  }
  const QString& Memo() const { return FMemo; }
  void SetMemo(const QString& value) {
    FMemo = value;
    FHasMemo = true;
    FTouched = true;
  }
  const QString& RawCategory() const { return FRawCategory; }
  // Also kept as RawJustCategory.
  void SetRawCategory(const QString& value);
  const QString& RawJustCategory() const { return FRawJustCategory; }
  bool HasCategory() const { return FHasCategory; }
  bool HasMemo() const { return FHasMemo; }
  bool HasAmount() const { return FHasAmount; }

  int Row() const { return FRow; }
  void SetRow(int value) {
    FRow = value;
    FTouched = true;
  }
  int Id() const { return FId; }
  void SetId(int value) {
    FId = value;
    FTouched = true;
  }
  const QString& RawDate() const { return FRawDate; }
  void SetRawDate(const QString& value) {
    FRawDate = value;
    FTouched = true;
  }
  double SettleDate() const { return FSettleDate; }
  void SetSettleDate(double value) {
    FSettleDate = value;
    FTouched = true;
  }
  double TradeDate() const { return FTradeDate; }
  void SetTradeDate(double value) {
    FTradeDate = value;
    FTouched = true;
  }
  double InitiatedDate() const { return FInitiatedDate; }
  void SetInitiatedDate(double value) {
    FInitiatedDate = value;
    FTouched = true;
  }
  // 0 unspecified, 1 debit, 2 credit, as a debit/credit indicator said.
  int TransactionType() const { return FTransactionType; }
  void SetTransactionType(int value) {
    FTransactionType = value;
    FTouched = true;
  }
  int Category() const { return FCategory; }
  void SetCategory(int value) {
    FCategory = value;
    FTouched = true;
  }
  const QString& RawClass() const { return FRawClass; }
  void SetRawClass(const QString& value) {
    FRawClass = value;
    FTouched = true;
  }
  const QString& ParentClass() const { return FParentClass; }
  void SetParentClass(const QString& value) {
    FParentClass = value;
    FTouched = true;
  }
  const QString& IIFType() const { return FIIFType; }
  void SetIIFType(const QString& value) {
    FIIFType = value;
    FTouched = true;
  }
  const QString& RawTag() const { return FRawTag; }
  void SetRawTag(const QString& value) {
    FRawTag = value;
    FTouched = true;
  }
  const QString& Payee() const { return FPayee; }
  void SetPayee(const QString& value) {
    FPayee = value;
    FTouched = true;
  }
  const QString& Name() const { return FName; }
  void SetName(const QString& value) {
    FName = value;
    FTouched = true;
  }
  const QString& NameType() const { return FNameType; }
  void SetNameType(const QString& value) {
    FNameType = value;
    FTouched = true;
  }
  const QString& Reference() const { return FReference; }
  void SetReference(const QString& value) {
    FReference = value;
    FTouched = true;
  }
  const QString& Reference2() const { return FReference2; }
  void SetReference2(const QString& value) {
    FReference2 = value;
    FTouched = true;
  }
  const QString& CheckNum() const { return FCheckNum; }
  void SetCheckNum(const QString& value) {
    FCheckNum = value;
    FTouched = true;
  }
  const QString& TransType() const { return FTransType; }
  void SetTransType(const QString& value) {
    FTransType = value;
    FTouched = true;
  }
  int AlreadyAdded() const { return FAlreadyAdded; }
  void SetAlreadyAdded(int value) {
    FAlreadyAdded = value;
    FTouched = true;
  }
  double Balance() const { return FBalance; }
  void SetBalance(double value) {
    FBalance = value;
    FTouched = true;
  }
  // The row printed a running balance. Readers that know set it, so that a
  // printed 0.00 counts; without it, only a Balance other than 0 was printed.
  bool BalancePrinted() const { return FBalancePrinted; }
  void SetBalancePrinted(bool value) {
    FBalancePrinted = value;
    FTouched = true;
  }
  // The statement printed the year of Date. A date printed without one
  // ("03/15", "15 Mar") took its year from the statement's period or from
  // the year box, and only such dates follow a later change of the year box.
  bool YearPrinted() const { return FYearPrinted; }
  void SetYearPrinted(bool value) {
    FYearPrinted = value;
    FTouched = true;
  }
  // What the statement check changed on this record ("sign flipped", empty
  // when nothing) and the printed figure that proved the change.
  const QString& RepairRule() const { return FRepairRule; }
  const QString& RepairFigure() const { return FRepairFigure; }
  void SetRepair(const QString& rule, const QString& figure) {
    FRepairRule = rule;
    FRepairFigure = figure;
    FTouched = true;
  }
  // Where the reader found the record on the statement (null for a record
  // made by hand), and where its running balance was printed. Not data of
  // the record: setting them leaves it untouched.
  const TSourceBox& Source() const { return FSource; }
  void SetSource(const TSourceBox& value) { FSource = value; }
  const TSourceBox& BalanceSource() const { return FBalanceSource; }
  void SetBalanceSource(const TSourceBox& value) { FBalanceSource = value; }
  const QString& Address() const { return FAddress; }
  void SetAddress(const QString& value) {
    FAddress = value;
    FTouched = true;
  }
  const QString& Cleared() const { return FCleared; }
  void SetCleared(const QString& value) {
    FCleared = value;
    FTouched = true;
  }
  const QString& Reimbursed() const { return FReimbursed; }
  void SetReimbursed(const QString& value) {
    FReimbursed = value;
    FTouched = true;
  }
  const QString& InvestmentAction() const { return FInvestmentAction; }
  void SetInvestmentAction(const QString& value) {
    FInvestmentAction = value;
    FTouched = true;
  }
  const QString& RawInvestmentAction() const { return FRawInvestmentAction; }
  void SetRawInvestmentAction(const QString& value) {
    FRawInvestmentAction = value;
    FTouched = true;
  }
  const QString& SecurityName() const { return FSecurityName; }
  void SetSecurityName(const QString& value) {
    FSecurityName = value;
    FTouched = true;
  }
  const QString& SecurityID() const { return FSecurityID; }
  void SetSecurityID(const QString& value) {
    FSecurityID = value;
    FTouched = true;
  }
  const QString& Ticker() const { return FTicker; }
  void SetTicker(const QString& value) {
    FTicker = value;
    FTouched = true;
  }
  const QString& SecurityType() const { return FSecurityType; }
  void SetSecurityType(const QString& value) {
    FSecurityType = value;
    FTouched = true;
  }
  double Quantity() const { return FQuantity; }
  void SetQuantity(double value) {
    FQuantity = value;
    FTouched = true;
  }
  double Commission() const { return FCommission; }
  void SetCommission(double value) {
    FCommission = value;
    FTouched = true;
  }
  double AmountTransferred() const { return FAmountTransferred; }
  void SetAmountTransferred(double value) {
    FAmountTransferred = value;
    FTouched = true;
  }
  bool SplitPart() const { return FSplitPart; }
  void SetSplitPart(bool value) {
    FSplitPart = value;
    FTouched = true;
  }
  bool SplitParent() const { return FSplitParent; }
  void SetSplitParent(bool value) {
    FSplitParent = value;
    FTouched = true;
  }
  double Fees() const { return FFees; }
  void SetFees(double value) {
    FFees = value;
    FTouched = true;
  }
  double Markup() const { return FMarkup; }
  void SetMarkup(double value) {
    FMarkup = value;
    FTouched = true;
  }
  const QString& OptionSellType() const { return FOptionSellType; }
  void SetOptionSellType(const QString& value) {
    FOptionSellType = value;
    FTouched = true;
  }
  const QString& OptionBuyType() const { return FOptionBuyType; }
  void SetOptionBuyType(const QString& value) {
    FOptionBuyType = value;
    FTouched = true;
  }
  bool IsAdjustment() const { return FIsAdjustment; }
  void SetIsAdjustment(bool value) {
    FIsAdjustment = value;
    FTouched = true;
  }
  const QString& Entry() const { return FEntry; }
  void SetEntry(const QString& value) {
    FEntry = value;
    FTouched = true;
  }
  bool Billable() const { return FBillable; }
  void SetBillable(bool value) {
    FBillable = value;
    FTouched = true;
  }

 private:
  friend class TParsedAccount;  // keeps FAccount in step with its list

  int FRow = 0;
  int FId = 0;
  QString FRawDate;
  double FDate = 0;
  double FSettleDate = 0;
  double FTradeDate = 0;
  double FInitiatedDate = 0;
  int FTransactionType = 0;
  double FAmountIn = 0;
  double FAmountOut = 0;
  int FCategory = 0;
  QString FRawCategory;
  QString FRawClass;
  QString FParentClass;
  QString FIIFType;
  QString FRawJustCategory;
  QString FRawTag;
  QString FMemo;
  QString FPayee;
  QString FName;
  QString FNameType;
  QString FReference;
  QString FReference2;
  QString FCheckNum;
  QString FTransType;
  int FAlreadyAdded = 0;
  TParsedAccount* FAccount = nullptr;
  double FBalance = 0;
  bool FBalancePrinted = false;
  bool FYearPrinted = false;
  QString FRepairRule;
  QString FRepairFigure;
  TSourceBox FSource;
  TSourceBox FBalanceSource;
  QString FAddress;
  QString FCleared;
  QString FReimbursed;
  QString FInvestmentAction;
  QString FRawInvestmentAction;
  QString FSecurityName;
  QString FSecurityID;
  QString FTicker;
  QString FSecurityType;
  double FPrice = 0;
  double FQuantity = 0;
  double FCommission = 0;
  double FAmountTransferred = 0;
  bool FTouched = false;
  std::unique_ptr<QList<TParsedTransaction*>> FSplit;
  bool FSplitPart = false;
  bool FSplitParent = false;
  double FSplitAmount = 0;
  double FFees = 0;
  double FMarkup = 0;
  QString FOptionSellType;
  QString FOptionBuyType;
  bool FIsAdjustment = false;
  QString FEntry;
  bool FBillable = false;
  bool FHasCategory = false;
  bool FHasMemo = false;
  bool FHasAmount = false;
};
