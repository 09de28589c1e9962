// Reads one PDF statement into transactions. The batch session reads through
// this interface, so tests can hand it prepared transactions in place of the
// PDF reader.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "app/ConversionSession.h"
#include "check/StatementCheck.h"
#include "model/ReadingMap.h"

class TParsedTransaction;

class IStatementLoader {
 public:
  virtual ~IStatementLoader() = default;
  // Appends the transactions of the statement in fileName (which exists) to
  // `transactions`; the caller owns them. Returns Loaded when the file was
  // read and holds text, whether or not transactions were recognised in it
  // (the caller tells that from the list); NoText when it was read and holds
  // no text at all; WrongLetters when its text comes out as other letters
  // than those printed; else why it could not be read.
  virtual TLoadStatus Load(const QString& fileName, QList<TParsedTransaction*>& transactions) = 0;
  // How the last statement loaded stands against its own balances (the
  // statement check's line); empty when nothing was checked.
  virtual QString CheckLine() const { return QString(); }
  // The same line said again in the language of the moment, for a window
  // that keeps it across a change of language; empty when the loader's line
  // is only ever English.
  virtual std::function<QString()> CheckLineSaid() const { return {}; }
  // Whether that statement reconciled, did not, or printed nothing to check.
  virtual StatementCheck::TOutcome CheckOutcome() const { return StatementCheck::TOutcome::NothingToCheck; }
  // The row whose printed running balance first fails to follow from the
  // rows before it (the row after the one the check's line names), as an
  // index into `transactions` as the last Load left it; -1 when the running
  // balance held or none was printed.
  virtual int BrokenRow() const { return -1; }
  // Where the last statement loaded was read: its tables, the lines set
  // aside, the check's figures (the rows carry their own boxes). Empty when
  // the loader knows no pages.
  virtual TReadingMap Map() const { return TReadingMap(); }
  // The outcome of each account of a combined statement; empty for one account.
  virtual QList<StatementCheck::TOutcome> AccountOutcomes() const { return {}; }
  // For NoActivity: what the statement says of itself instead ("No
  // transactions in this statement (1 Mar - 31 Mar 2022); ...").
  virtual QString NoActivityNote() const { return QString(); }
  // What the last Load could not read although the file gave transactions
  // or text: pages left out for their size, for the user to be told.
  virtual QStringList Notices() const { return {}; }
  // Damaged: what could not be read, in the PDF library's words.
  virtual QString Damage() const { return {}; }
};
