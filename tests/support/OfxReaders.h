// Reads a QFX/OFX file back with two independent real OFX readers, libofx's
// `ofxdump` (Debian package "ofx") and python3-ofxparse, and reports every
// error they raise and every transaction they saw. Tests use it to prove that
// what the program writes lands in a finance program: a reader that refuses
// the file, or sees fewer transactions than were written, fails the test.
#pragma once

#include <gtest/gtest.h>

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace OfxReaders {

struct TReadTransaction {
  // ofxdump reports the posting time in UTC; ofxparse as written in the file
  // (it ignores an offset written without a zone name, as in "[-5]").
  QDateTime Posted;
  double Amount = 0;
  QString Name;
  QString Memo;
  QString CheckNum;
  QString FitId;
  QString Type;  // TRNTYPE as the reader names it ("DEBIT" / "debit")
  QString Account;  // ACCTID of its statement (ofxparse only)
};

// One statement of the file as ofxparse files it.
struct TReadAccount {
  QString Id;           // ACCTID
  bool CreditCard = false;
  QString AccountType;  // ACCTTYPE of a bank account ("CHECKING", "SAVINGS")
  QString Currency;     // CURDEF
  QString Balance;      // LEDGERBAL's BALAMT, as read ("8302.10")
  int Transactions = 0;
};

struct TReadResult {
  QString Reader;  // "ofxdump" or "ofxparse"
  // Why the reader refused the file or part of it; empty when it read cleanly.
  QStringList Errors;
  int Accounts = 0;
  QList<TReadTransaction> Transactions;
  // Each statement's account (ofxparse only).
  QList<TReadAccount> Statements;
};

// Runs ofxdump on `path`. Non-ASCII characters are reported by libofx as
// "non SGML character" errors whatever the declared charset; those are not
// counted (the output is right all the same).
TReadResult ReadWithOfxDump(const QString& path);

// Runs python3-ofxparse on `path` (through tests/support/ofxparse_read.py).
TReadResult ReadWithOfxParse(const QString& path);

// Files the statements of `path` with beancount's own OFX importer (Debian
// package python3-beancount), one account per ACCTID with the balance of
// each statement's LEDGERBAL declared, and runs bean-check over the ledger
// (package beancount). `openingBalances` maps an ACCTID to the balance before
// the statement (0 when missing). Errors hold bean-check's complaints, a
// failed balance assertion among them; Accounts the ACCTIDs filed and
// Transactions one entry per transaction imported (amounts not reported; the
// Name is beancount's narration: NAME, MEMO when it differs, and TRNTYPE,
// joined with " / ").
TReadResult ReadWithBeancount(const QString& path, const QMap<QString, QString>& openingBalances = {});

// Runs ledger-autosync (Debian package ledger-autosync) on `path` without
// --fid, with no ledger to deduplicate against: Transactions gets one entry
// per ledger transaction printed, with its amount and FITID (the "ofxid"
// tag). Errors hold a refusal or crash.
TReadResult ReadWithLedgerAutosync(const QString& path);

// Both readers, in that order.
QList<TReadResult> ReadWithBoth(const QString& path);

// Success when both readers read `path` without an error and each saw exactly
// `expectedTransactions` transactions; the failure message says which reader
// complained and how.
::testing::AssertionResult ReadBackCleanly(const QString& path, int expectedTransactions);

// The records of a CSV file as Python's csv module reads it (strict, UTF-8),
// the header row first; Errors holds the module's complaint when it refused
// the file.
struct TCsvRead {
  QStringList Errors;
  QList<QStringList> Records;
};
TCsvRead ReadCsvWithPython(const QString& path);

// The journal hledger makes of a CSV file of ours, with import rules that
// name its columns (Account to the posting's account "assets:<Account>",
// Payee to the description, Memo to the comment, Reference to the code,
// Currency to the commodity), as `hledger print -O csv` lists it: a header,
// then two records (postings) per transaction, the account's first. Errors
// holds hledger's complaint when it refused the file.
TCsvRead ReadCsvWithHledger(const QString& path);

}  // namespace OfxReaders
