// Bank-issued sample statements (when the shared fixture folder is there):
// they have no ground truth, so only facts that hold on the page itself are
// checked. Reading must not crash, every transaction has a date and an
// amount, and no balance or total line becomes a transaction.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "StatementTestEnvironment.h"
#include "model/ParsedTransaction.h"
#include "pdf/PDFStatementParser.h"
#include "pdf/PDFTextExtractor.h"
#include "pdf/Page.h"
#include "recognition/DateNumber.h"

namespace {

QStringList RealStatements() {
  const QDir dir(QStringLiteral(VARNOKA_SHARED_DIR "/fixtures/real"));
  QStringList out;
  for (const QFileInfo& f : dir.entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name))
    out << f.absoluteFilePath();
  return out;
}

// The largest amount printed anywhere in the file: no transaction can be
// larger, unless two printed amounts were read as one.
double LargestPrintedAmount(const QString& file) {
  QList<TPage*> pages;
  TPDFTextExtractor::Process(file, pages);
  double largest = 0;
  for (const TPage* page : pages)
    for (const TTextElement* t : page->Texts)
      if (t->isAmount()) largest = std::max(largest, std::fabs(t->AmountValue()));
  qDeleteAll(pages);
  return largest;
}

TEST(RealStatements, ReadWithoutSummaryLinesOrUndatedTransactions) {
  const QStringList files = RealStatements();
  if (files.isEmpty()) GTEST_SKIP() << "no real statements in " VARNOKA_SHARED_DIR "/fixtures/real";
  for (const QString& file : files) {
    SCOPED_TRACE(QFileInfo(file).fileName().toStdString());
    TStatementEnvironment env(2023);
    QList<TParsedTransaction*> got;
    TPDFStatementParser parser;
    ASSERT_TRUE(parser.Parse(file, got, {}));
    EXPECT_FALSE(got.isEmpty());
    // The file name ends in the statement's year and month: its rows lie in
    // that year, or in the one before for a period across a year end.
    const QRegularExpressionMatch named =
        QRegularExpression(QStringLiteral("-(\\d{4})-\\d{2}\\.pdf$")).match(file);
    const int statementYear = named.hasMatch() ? named.captured(1).toInt() : 0;
    const double largest = LargestPrintedAmount(file);
    for (const TParsedTransaction* t : got) {
      SCOPED_TRACE(t->Memo().toStdString());
      EXPECT_GT(t->Date(), 0);
      if (statementYear > 0) {
        const int year = DateNumber::ToDate(t->Date()).year();
        EXPECT_TRUE(year == statementYear || year == statementYear - 1) << year;
      }
      EXPECT_NE(t->Amount(), 0);
      EXPECT_LE(std::fabs(t->Amount()), largest);
      EXPECT_FALSE(TPDFStatementParser::IsSummaryLine(t->Memo(), t->CheckNum()));
      const QString memo = t->Memo().toUpper();
      EXPECT_FALSE(memo.startsWith(QLatin1String("BEGINNING BALANCE")) ||
                   memo.startsWith(QLatin1String("ENDING BALANCE")) ||
                   memo.startsWith(QLatin1String("TOTAL")));
    }
  }
}

}  // namespace
