/*
 * Makes an anonymised copy of a statement and accepts it only if it reads the same: the statement
 * is read once, anonymised with the readers' words kept, written to a temporary folder and read
 * again. The rows, row count and check outcome of the two readings are then compared. Keywords
 * gathers the kept words once, from the column match lists, figure labels, bank keyword lists, a
 * fixed list of markers, currencies and statement words, and month and day names in eight
 * languages. A difference triggers fresh anonymisations, up to three draws unless a seed is set,
 * and then a refusal that names the replaced words on the differing line.
 */
#include "app/ShareableStatement.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryDir>
#include <cmath>

#include "check/FigureLabels.h"
#include "model/ParsedTransaction.h"
#include "pdf/PDFStatementParser.h"
#include "pdf/StatementAnonymiser.h"
#include "pdf/StatementColumnMatches.h"
#include "recognition/DateNumber.h"

namespace ShareableStatement {
namespace {

namespace SCM = StatementColumnMatches;

// Each keyword's runs of letters, and the keyword's letters without the
// blanks between them (the matcher drops blanks: "PAID IN" matches
// "PAIDIN").
void AddWords(const QString& list, QSet<QString>& words) {
  // Only text between a pair of quotes is used; an unmatched opening quote ends the scan. Digits
  // and signs split runs, so "3-D SECURE" gives D, SECURE and DSECURE.
  qsizetype at = 0;
  while ((at = list.indexOf(QLatin1Char('"'), at)) >= 0) {
    const qsizetype end = list.indexOf(QLatin1Char('"'), at + 1);
    if (end < 0) break;
    const QString keyword = list.mid(at + 1, end - at - 1).toUpper();
    at = end + 1;
    QString run, letters;
    // The appended blank flushes the last run, which would otherwise be lost.
    for (const QChar c : keyword + QLatin1Char(' ')) {
      if (c.isLetter()) {
        run += c;
        letters += c;
      } else if (!run.isEmpty()) {
        words.insert(run);
        run.clear();
      }
    }
    // A one-word keyword inserts the same word twice, and the set keeps one copy.
    if (!letters.isEmpty()) words.insert(letters);
  }
}

const QSet<QString>& Keywords() {
  // Built once, on the first call, by a function-local static.
  static const QSet<QString> words = [] {
    QSet<QString> out;
    for (const QString* list :
         {&SCM::DateColumnMatches, &SCM::DateStartMatches, &SCM::DateShortMatches, &SCM::DateHeaderWords,
          &SCM::DebitColumnMatches, &SCM::CreditColumnMatches, &SCM::AmountColumnMatches,
          &SCM::DescriptionColumnMatches, &SCM::DescriptionExactMatches, &SCM::CheckColumnMatches,
          &SCM::BalanceColumnMatches, &SCM::OtherColumnMatches, &SCM::TypeColumnMatches,
          &SCM::CurrencyColumnMatches, &SCM::MonthMatches, &SCM::TotalLineMatches,
          &SCM::NonTransactionSectionMatches, &SCM::ActivitySectionMatches, &SCM::CheckSectionMatches,
          &SCM::CreditSectionMatches, &SCM::DebitSectionMatches, &SCM::SummaryLineMatches,
          &SCM::ClosingBalanceMatches, &SCM::AccountNumberLabelMatches, &SCM::SavingsAccountMatches,
          &SCM::CurrentAccountMatches, &SCM::CountedSummaryLineMatches, &SCM::StatementDateMatches,
          &SCM::HeaderWordsAll, &SCM::SectionTitleMatches, &SCM::RowEndMatches, &SCM::DebitSectionAllMatches,
          &SCM::TransactionKindCodes,
          &FigureLabels::OpeningLabels, &FigureLabels::ClosingLabels, &FigureLabels::BroughtForwardLabels,
          &FigureLabels::CarriedForwardLabels, &FigureLabels::EitherBalanceLabels, &FigureLabels::TotalInLabels,
          &FigureLabels::TotalOutLabels, &FigureLabels::CardInLabels, &FigureLabels::CardOutLabels,
          &FigureLabels::TotalPairLabels, &FigureLabels::LeadingWords, &FigureLabels::ConnectorWords})
      AddWords(*list, out);
    for (const QString& list : TPDFStatementParser::BankKeywordLists()) AddWords(list, out);
    // The sign markers of amounts, the currencies amounts are printed in,
    // and the kinds of statement.
    AddWords(QStringLiteral("\"CR\",\"DR\",\"C\",\"D\",\"KT\",\"DT\",\"H\",\"S\",\"HABEN\",\"SOLL\",\"CREDITEUR\","
                            "\"DEBITEUR\",\"EUR\",\"USD\",\"GBP\",\"ZAR\",\"BRL\",\"CHF\",\"CAD\",\"AUD\",\"INR\","
                            "\"SGD\",\"R\",\"RS\",\"VISA\",\"MASTERCARD\",\"CREDIT CARD\",\"CHECKING\",\"CHEQUING\","
                            "\"SAVINGS\",\"STATEMENT\",\"PERIOD\",\"PAGE\",\"OF\",\"TO\",\"FROM\""),
             out);
    // Month and day names, which dates print, in the languages of the
    // statements read.
    for (const QLocale::Language language :
         {QLocale::English, QLocale::German, QLocale::French, QLocale::Spanish, QLocale::Portuguese,
          QLocale::Italian, QLocale::Dutch, QLocale::Afrikaans}) {
      const QLocale locale(language);
      QString names;
      // Each name is wrapped as a quoted item and sent through AddWords, so it is split and
      // upper-cased like the keyword lists; a short name with a dot, such as "janv.", keeps only
      // its letters.
      for (int m = 1; m <= 12; ++m)
        for (const QLocale::FormatType format : {QLocale::LongFormat, QLocale::ShortFormat})
          names += QLatin1Char('"') + locale.monthName(m, format) + QStringLiteral("\",\"") +
                   locale.standaloneMonthName(m, format) + QStringLiteral("\",");
      for (int d = 1; d <= 7; ++d)
        for (const QLocale::FormatType format : {QLocale::LongFormat, QLocale::ShortFormat})
          names += QLatin1Char('"') + locale.dayName(d, format) + QStringLiteral("\",");
      AddWords(names, out);
    }
    return out;
  }();
  return words;
}

// The replaced words standing in `box`.
QStringList WordsIn(const QList<StatementAnonymiser::TReplacedWord>& replaced, const TSourceBox& box) {
  // Any replaced word whose box intersects the given box, each original listed once in the order
  // first met.
  QStringList out;
  for (const StatementAnonymiser::TReplacedWord& word : replaced)
    if (word.Box.Intersects(box) && !out.contains(word.Original)) out << word.Original;
  return out;
}

// Owns the rows a reading appends and deletes them on every return from Export.
struct TRows {
  QList<TParsedTransaction*> List;
  ~TRows() { qDeleteAll(List); }
};

// Same day (the floor of the day number ignores any time fraction) and an amount within half a
// cent; descriptions are not compared.
bool SameRow(const TParsedTransaction* a, const TParsedTransaction* b) {
  return std::floor(a->Date()) == std::floor(b->Date()) && std::abs(a->Amount() - b->Amount()) < 0.005;
}

QString Describe(const TParsedTransaction* t) {
  return QStringLiteral("%1 %2").arg(DateNumber::ToDate(t->Date()).toString(Qt::ISODate)).arg(t->Amount(), 0, 'f', 2);
}

}  // namespace

bool IsKeyword(const QString& word) { return Keywords().contains(word); }

TOutcome Export(const QString& input, const QString& output, TReaderChoice reader,
                const std::function<bool(const QString&)>& known) {
  TOutcome outcome;
  TRows original;
  // The reference reading, made once and outside the loop, against which every draw is compared.
  const TStatementReading first = StatementReading::Read(input, original.List, reader);
  StatementAnonymiser::TOptions options;
  // The caller's predicate when given, otherwise the keyword set decides which words stay.
  options.Known = known ? known : std::function<bool(const QString&)>(&IsKeyword);
  // Each account ID the first reading found, once each, goes into options.Accounts.
  for (const TParsedTransaction* t : original.List)
    if (!t->AccountID().isEmpty() && !options.Accounts.contains(t->AccountID())) options.Accounts << t->AccountID();
  // A random letter or digit may by chance make a word the readers know or
  // a number they read, and the copy then reads otherwise: a few fresh
  // draws before the copy is refused.
  constexpr int kDraws = 3;
  StatementAnonymiser::TResult made;
  for (int draw = 1;; ++draw) {
    made = StatementAnonymiser::Anonymise(input, options);
    if (!made.Ok) {
      outcome.Message = QStringLiteral("No file was written: %1.").arg(made.Error);
      return outcome;
    }

    // The temporary folder and its copy are removed at the end of each pass; the inner scope
    // closes the file before it is read back.
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("shareable.pdf"));
    {
      QFile file(copy);
      if (!dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(made.Pdf) != made.Pdf.size()) {
        outcome.Message = QStringLiteral("No file was written: the temporary folder cannot be written.");
        return outcome;
      }
    }
    TRows again;
    const TStatementReading second = StatementReading::Read(copy, again.List, reader);

    // The first row that reads differently, and the words replaced on its line.
    QString difference;
    QStringList words;
    // Only the common prefix is compared row by row, and the loop stops at the first row that
    // differs.
    const qsizetype common = std::min(original.List.size(), again.List.size());
    for (qsizetype k = 0; k < common && difference.isEmpty(); ++k) {
      if (SameRow(original.List[k], again.List[k])) continue;
      difference = QStringLiteral("row %1 reads %2 instead of %3")
                       .arg(k + 1)
                       .arg(Describe(again.List[k]), Describe(original.List[k]));
      words = WordsIn(made.Replaced, original.List[k]->Source());
    }
    if (difference.isEmpty() && original.List.size() != again.List.size()) {
      difference = QStringLiteral("%1 rows are read instead of %2").arg(again.List.size()).arg(original.List.size());
      // Words are taken from the first original row the copy lacks, which exists only when the
      // copy read fewer rows.
      if (common < original.List.size()) words = WordsIn(made.Replaced, original.List[common]->Source());
    }
    // Checked only when all rows matched; the words then come from every figure box the first
    // check read, with duplicates removed.
    if (difference.isEmpty() && first.Report.Outcome != second.Report.Outcome) {
      difference = QStringLiteral("the check says \"%1\" instead of \"%2\"").arg(second.Line(), first.Line());
      for (const TMapFigure& figure : first.Map.Figures) words << WordsIn(made.Replaced, figure.Box);
      words.removeDuplicates();
    }
    if (difference.isEmpty()) break;
    // Draws 1 and 2 retry and the third difference is refused; with a Seed set, the first
    // difference is refused at once.
    if (draw < kDraws && !options.Seed) continue;
    // The first replaced word, or empty when none lay on the differing line.
    outcome.Word = words.value(0);
    outcome.Message = QStringLiteral("No file was written: the copy does not read like the statement (%1)").arg(difference);
    outcome.Message += words.isEmpty() ? QStringLiteral(".")
                                       : QStringLiteral("; the reading depends on the word \"%1\", which was replaced.")
                                             .arg(words.join(QStringLiteral("\", \"")));
    return outcome;
  }

  // Reached only after a draw that read the same; QSaveFile leaves `output` untouched if any step
  // fails.
  QSaveFile file(output);
  if (!file.open(QIODevice::WriteOnly) || file.write(made.Pdf) != made.Pdf.size() || !file.commit()) {
    outcome.Message = QStringLiteral("No file was written: %1 cannot be written.").arg(QDir::toNativeSeparators(output));
    return outcome;
  }
  outcome.Written = true;
  // The row count is that of the original reading, which the copy matched.
  outcome.Message = QStringLiteral("Written %1: %2 rows read the same, %3 words replaced.")
                        .arg(QDir::toNativeSeparators(output))
                        .arg(original.List.size())
                        .arg(made.Replaced.size());
  return outcome;
}

}  // namespace ShareableStatement
