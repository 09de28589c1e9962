// The OFX document writer: turns transactions and their accounts into the
// lines of an OFX 1.02 SGML document, the Web Connect (QFX) file that Quicken
// imports and that YNAB and other readers accept. It only appends lines to the
// caller's list; which transactions go into which section, and writing the
// lines to a file in an encoding, is the conversion's work.
//
// The writer's settings are process-wide: the caller sets them before a
// document is built and they keep their values for later documents.
//
// Domain rules kept here:
// - three section kinds by the account's effective type code: credit card (2),
//   investment (4), banking (every other code);
// - ACCTID is digits only, at least 6 of them;
// - NAME is cut to the target's payee limit, MEMO to the memo limit;
// - every value is written so that it cannot break the SGML: "&", "<" and ">"
//   become entities, control, format and line or paragraph separator
//   characters spaces; in payees and memos a run of blanks holding such a
//   character (or a "<br>" tag) becomes one blank, in every encoding;
// - transaction ids (FITID) are unique within a document: a deterministic id
//   that repeats (two coffees of the same price on one day) gets "-2", "-3" ...
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "model/AccountType.h"

class TParsedAccount;
class TParsedTransaction;
class TSecurity;

class TOFXParser {
 public:
  // The section an account's transactions are written in.
  enum class TSectionKind { Banking, CreditCard, Investment };

  // One transaction as a document holds it, after every rule of the writer:
  // what AddTransaction writes as one STMTTRN, and what other formats write
  // as one row, so that both hold the same rows with the same ids.
  struct TWrittenTransaction {
    const TParsedAccount* Account = nullptr;  // the transaction's own
    QString Type;                             // TRNTYPE: "CREDIT", "CHECK" or "DEBIT"
    double Date = 0;                          // day number; 0 when the row has none
    double Amount = 0;                        // signed: money in is positive
    QString Reference;                        // FITID
    QString CheckNumber;                      // CHECKNUM: digits, empty when the row is no check
    QString Payee;                            // NAME: cut to the target's limit, best-fit ASCII for "Western"
    QString Memo;                             // MEMO: cut to the memo limit
    // Payee and memo after the payee and memo rules but before the limits
    // of the QFX targets and of its code page (length, ASCII).
    QString FullPayee;
    QString FullMemo;
  };

  // Starts a document: ids handed out so far may be handed out again.
  // AddOFXHeader calls it; a writer of another format calls it first.
  static void BeginDocument();
  // The rows `transaction` is written as: itself, or the parts of a split
  // parent (see AddTransaction). Each call hands out the rows' ids, so the
  // same transaction asked for twice in one document gets numbered ids.
  static QList<TWrittenTransaction> WrittenTransactions(TParsedTransaction* transaction);
  // ACCTID and CURDEF of an account's statement, as AddAccountHeader writes them.
  static QString WrittenAccountID(const TParsedAccount* account);
  static QString WrittenCurrency(const TParsedAccount* account);

  // Document structure, in calling order: header, then per section kind
  // AddAccountTypeHeader, per account AddAccountHeader / AddTransaction ... /
  // AddAccountFooter, then AddAccountTypeFooter (and OFXSecurities after an
  // investment section); finally AddOFXFooter.
  // The sign-on block names the institution: ORG is `organization` (the
  // bank's name) or the application's name, FID the INTU.BID value.
  static void AddOFXHeader(QStringList& ofxLines, const QString& intuBid,
                           const QString& organization = QString());
  static void AddOFXFooter(QStringList& ofxLines);
  static void AddAccountTypeHeader(QStringList& ofxLines, const TParsedAccount* account);
  static void AddAccountTypeFooter(QStringList& ofxLines, const TParsedAccount* account);
  // The statement period (DTSTART, DTEND, the DTASOF dates) is the account's
  // date range, or the range given: the conversion passes the dates of the
  // rows it writes in that statement, since an account's range can hold
  // dates of rows loaded earlier or of rows not written.
  static void AddAccountHeader(QStringList& ofxLines, const TParsedAccount* account);
  static void AddAccountHeader(QStringList& ofxLines, const TParsedAccount* account, double minDate,
                               double maxDate);
  // LEDGERBAL is the end-balance setting when set and not 0, else the
  // account's balance when known (HasKnownBalance), else the sum of the
  // amounts written since AddAccountHeader.
  static void AddAccountFooter(QStringList& ofxLines, const TParsedAccount* account);
  static void AddAccountFooter(QStringList& ofxLines, const TParsedAccount* account, double maxDate);
  // Whether the account's balance was read from its statement (a closing
  // balance, 0.00 included) or typed (any other value than 0).
  static bool HasKnownBalance(const TParsedAccount* account);
  // One transaction, or the parts of a split parent (which then take the
  // parent's date and payee, and its memo when they have none).
  static void AddTransaction(QStringList& ofxLines, TParsedTransaction* transaction);
  static void OFXSecurities(QStringList& ofxLines, const QList<const TSecurity*>& securities);

  // One data element: "<TAG>value", with "</TAG>" when closeThisTag or the
  // close-all-tags setting is on. The value is trimmed; nothing is written for
  // an empty value. `ofxTag` is given with its brackets ("<TRNAMT>").
  static void AddOFXTag(QStringList& ofxLines, const QString& ofxTag, const QString& value,
                        bool closeThisTag = false);
  static void TransactionItemToOFX(QStringList& ofxLines, const QString& ofxType, const QString& ofxValue);

  // An OFX date-time of day number `d` (0 = now): by default
  // yyyyMMddHHmmss.000, else the QDateTime format `dateFormat`, followed by
  // "[" + the whole hours of the local UTC offset + "]".
  static QString OFXDateToStr(double d, const QString& dateFormat = QString());
  // A date the statement prints (a posting date, the period's ends): its
  // calendar day at 10:59 UTC, "yyyyMMdd105900.000[0:GMT]", the same text on
  // any computer in any season. Readers that turn it into local time (libofx:
  // GnuCash, KMyMoney, Skrooge, HomeBank) keep the day from UTC-10:59 to
  // UTC+13, the moment libofx itself takes for a date given without a time;
  // ofxparse, beancount and Actual take the day as written. 0 (no date) gives
  // the conversion's time with its offset, as OFXDateToStr.
  static QString StatementDateToStr(double d);
  // Best-fit ASCII of `s` when the encoding is "Western" (control characters
  // become spaces); `s` unchanged for every other encoding.
  static QString NormalizeASCII(const QString& s);
  // What the document built last could not hold in its encoding: under
  // "Western", the characters of payees and memos that have no ASCII
  // spelling and were written as "?", and in how many transactions.
  struct TUnwritableText {
    int Characters = 0;
    int Transactions = 0;
  };
  static TUnwritableText Unwritable();
  // The digits of `s`.
  static QString CleanAccountID(const QString& s);

  // The target names, in index order.
  static void FillQFXVersions(QStringList& list);
  // NAME length limit of the current target.
  static int PayeeLimit();

  // The account's type code, or the code of the default account type text
  // when the account has none; and the section that code belongs to.
  static TAccountType EffectiveAccountType(const TParsedAccount* account);
  static TSectionKind SectionKind(const TParsedAccount* account);

  // Settings.
  static void SetEncoding(const QString& encoding);
  static QString GetEncoding();
  static void SetQFXVersion(int qfxVersion);
  static int GetQFXVersion();
  static void SetLimitMemo(bool value, int limit);
  static bool GetLimitMemo();
  static int GetMemoLimit();
  static void SetPayeeMemoDuplicate(bool value);
  static bool GetPayeeMemoDuplicate();
  static void SetSwitchPayeeDescription(bool value);
  static bool GetSwitchPayeeDescription();
  static void SetAddDescriptionToPayee(bool value);
  static bool GetAddDescriptionToPayee();
  static void SetCloseAllTags(bool value);
  static bool GetCloseAllTags();
  static void SetNonNumericChecks(bool value);
  static bool GetNonNumericChecks();
  static void SetDeterministicReference(bool value);
  static bool GetDeterministicReference();
  static void SetGenerateUniqueReference(bool value);
  static bool GetGenerateUniqueReference();
  static void MakeSplitTransactionsSeparate(bool value);
  static bool GetSplitTransactionsSeparate();
  static void SetBalance(double value);
  static std::optional<double> GetBalance();
  static void SetDefaultCurrency(const QString& s);
  static QString GetDefaultCurrency();
  static void SetForceCurrency(bool force, const QString& currency);
  static bool GetForceCurrency();
  static void SetDefaultBankID(const QString& s);
  static QString GetDefaultBankID();
  static void SetKeepAsInSource(bool value);
  static bool GetKeepAsInSource();
  static void SetDefaultAccountID(const QString& s);
  static QString GetDefaultAccountID();
  static void SetDefaultAccountType(const QString& s);
  static QString GetDefaultAccountType();
  static void SetBranchID(const QString& value);
  static QString GetBranchID();
  static void SetDefaultBankingINTUBID(const QString& s);
  static QString GetDefaultBankingINTUBID();
  static void SetDefaultCreditCardINTUBID(const QString& s);
  static QString GetDefaultCreditCardINTUBID();
  static void SetDefaultInvestmentINTUBID(const QString& s);
  static QString GetDefaultInvestmentINTUBID();

  // Every setting back to its value at program start, the id counter to 0
  // (test fixtures).
  static void ResetSettings();

  // Amount text with "." as decimal mark and a minus sign for negatives.
  static QString FormatAmount(double value);
};
