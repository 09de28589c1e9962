// Makes a statement that can be shared: the same characters at the same
// places (PositionedTextPdf), with what could identify its holder replaced.
//
// Words are the runs of characters between spaces and gaps on one baseline.
// In a word the keyword lists do not know (`Known`, asked with the word
// upper-cased and stripped of the punctuation around it), every letter is
// replaced by a random letter of the same case; the same word gets the same
// replacement throughout the file, so that rows that repeat a payee still
// repeat it. Dates and amounts keep their digits; any other run of six or
// more digits (account, card, IBAN, phone and reference numbers, also when
// printed in groups: "1234 5678 9012", "4444-5555-66"), and every digit of a
// number `Accounts` names, gets random digits. Shorter numbers (check
// numbers, days, counts) stay.
//
// What goes in: a PDF file MuPDF opens without a password. What comes out:
// the new file's bytes and the words replaced with where they stood, or an
// error text. It never writes a file itself.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "model/ReadingMap.h"

namespace StatementAnonymiser {

struct TOptions {
  // Whether an upper-cased word is one the readers look for.
  std::function<bool(const QString& word)> Known;
  // The statement's own account and card numbers, as the account reader
  // read them.
  QStringList Accounts;
  // 0: a random seed; else a fixed one (tests).
  quint64 Seed = 0;
};

struct TReplacedWord {
  QString Original;
  QString Replacement;
  TSourceBox Box;  // page from 1, whole points of the upright page
};

struct TResult {
  bool Ok = false;
  QString Error;  // when not Ok: why the statement could not be read
  QByteArray Pdf;
  int Pages = 0;
  QList<TReplacedWord> Replaced;  // each place a word was replaced
};

TResult Anonymise(const QString& fileName, const TOptions& options);

// The word with the punctuation around it taken off and upper-cased, as
// Known is asked.
QString KeyOf(const QString& word);

}  // namespace StatementAnonymiser
