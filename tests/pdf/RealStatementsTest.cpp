// Bank-issued statements (when the shared fixture folders are there). Each
// prints the figures that check a reading: the US samples' counts and sums
// were counted against their printed totals and balances (pdftotext
// -layout), the UK statements print their money in and money out (a card:
// its credits and debits). A lost or flipped row changes them. A statement
// that does not read right yet is listed with the reason; the test notices
// when it starts to.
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

const QString kUsFolder = QStringLiteral(VARNOKA_SHARED_DIR "/fixtures/real");
const QString kUkFolder = QStringLiteral(VARNOKA_SHARED_DIR "/fixtures/real-uk");

QStringList Statements(const QString& folder) {
  QStringList out;
  for (const QFileInfo& f : QDir(folder).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name))
    out << f.absoluteFilePath();
  return out;
}

QList<TParsedTransaction*> Read(const QString& file) {
  QList<TParsedTransaction*> got;
  TPDFStatementParser parser;
  parser.Parse(file, got, {});
  return got;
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

bool Near(double a, double b) { return std::fabs(a - b) < 0.005; }

TEST(RealStatements, ReadWithoutSummaryLinesOrUndatedTransactions) {
  const QStringList files = Statements(kUsFolder);
  if (files.isEmpty()) GTEST_SKIP() << "no real statements in " << kUsFolder.toStdString();
  for (const QString& file : files) {
    SCOPED_TRACE(QFileInfo(file).fileName().toStdString());
    TStatementEnvironment env(2023);
    const QList<TParsedTransaction*> got = Read(file);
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
    qDeleteAll(got);
  }
}

// A sample that prints its account number beside its label on any page
// (some only in a later page's header, after "for") files under it, not
// under the user's default account.
TEST(RealStatements, AnAccountNumberPrintedOnAnyPageIsRead) {
  const QStringList files = Statements(kUsFolder);
  if (files.isEmpty()) GTEST_SKIP() << "no real statements in " << kUsFolder.toStdString();
  static const QRegularExpression printed(QStringLiteral("Account Number:?\\s*(\\d{6,})"),
                                          QRegularExpression::CaseInsensitiveOption);
  int printing = 0;
  for (const QString& file : files) {
    SCOPED_TRACE(QFileInfo(file).fileName().toStdString());
    QList<TPage*> pages;
    TPDFTextExtractor::Process(file, pages);
    bool prints = false;
    for (const TPage* page : pages)
      for (const TTextElement* t : page->Texts) {
        const QRegularExpressionMatch m = printed.match(t->Value());
        prints = prints || (m.hasMatch() && m.captured(1).count(QLatin1Char('0')) < m.captured(1).size());
      }
    qDeleteAll(pages);
    if (!prints) continue;
    ++printing;
    TStatementEnvironment env(2023);
    const QList<TParsedTransaction*> got = Read(file);
    ASSERT_FALSE(got.isEmpty());
    for (const TParsedTransaction* t : got) EXPECT_GE(t->AccountID().size(), 6);
    qDeleteAll(got);
  }
  EXPECT_GT(printing, 0);
}

// Counts and sums of the US samples, as their pages print them: the sum is
// the change of balance (ending minus beginning, over every account of the
// file), the count the dated rows of the activity lists.
struct TUsSample {
  const char* File;
  int Count;
  double Sum;
  const char* KnownFailure;  // why it does not read right yet, or null
};

const TUsSample kUsSamples[] = {
    {"us-ally-combined-2021-08.pdf", 13, -1935.70, nullptr},
    {"us-bofa-advplus-2021-07.pdf", 73, -89.33, nullptr},
    {"us-chase-consolidated-2021-02.pdf", 20, 285.37, nullptr},
    {"us-southstate-bizchk-2023-06.pdf", 29, 23187.19,
     "OCR text: \"Electronic Credits\" is no known section, its title and summary lines become rows, "
     "the check and daily-balance blocks are misread"},
    {"us-usaa-checking-2021-12.pdf", 15, 2735.14, nullptr},
    {"us-wf-checking-2021-08.pdf", 102, -2393.98, nullptr},
    {"us-wf-combined-2021-08.pdf", 156, -11998.69, nullptr},
    {"us-wf-savings-2022-01.pdf", 6, 523.13, nullptr},
};

TEST(RealStatements, UsSamplesGiveTheirPrintedCountAndSum) {
  if (Statements(kUsFolder).isEmpty()) GTEST_SKIP() << "no real statements in " << kUsFolder.toStdString();
  for (const TUsSample& s : kUsSamples) {
    SCOPED_TRACE(s.File);
    const QString file = kUsFolder + QLatin1Char('/') + QLatin1String(s.File);
    ASSERT_TRUE(QFileInfo::exists(file));
    TStatementEnvironment env(2023);
    const QList<TParsedTransaction*> got = Read(file);
    double sum = 0;
    for (const TParsedTransaction* t : got) sum += t->Amount();
    const bool right = got.size() == s.Count && Near(sum, s.Sum);
    if (s.KnownFailure)
      EXPECT_FALSE(right) << "reads right now: take it off the known failures";
    else
      EXPECT_TRUE(right) << "read " << got.size() << " rows summing to " << sum << ", the page prints "
                         << s.Count << " rows summing to " << s.Sum;
    qDeleteAll(got);
  }
}

// Money in and money out of the UK statements as printed: Payments In and
// Payments Out of an account (closing minus opening is their difference),
// Credits and Debits of the card.
struct TUkStatement {
  const char* File;
  double In;
  double Out;
  const char* KnownFailure;  // why it does not reconcile yet, or null
};

const TUkStatement kUkStatements[] = {
    {"anonymised_HSBC_UK_CRD_0000111215197236_20220111.pdf", 612.19, 1830.18, nullptr},
    {"anonymised_HSBC_UK_CRD_0000111215197236_20230111.pdf", 2549.97, 2562.50, nullptr},
    {"anonymised_HSBC_UK_CRD_0000111215197236_20240112.pdf", 1971.19, 1682.27, nullptr},
    {"anonymised_HSBC_UK_CUR_11111111_20190610.pdf", 100.00, 42.00, nullptr},
    {"anonymised_HSBC_UK_CUR_11111111_20190710.pdf", 100.00, 303.00, nullptr},
    {"anonymised_HSBC_UK_CUR_11111111_20200110.pdf", 125.66, 99.99, nullptr},
    {"anonymised_HSBC_UK_CUR_11111111_20210110.pdf", 762.27, 614.99, nullptr},
    {"anonymised_HSBC_UK_CUR_11111111_20220110.pdf", 678.81, 656.49, nullptr},
    {"anonymised_HSBC_UK_CUR_11111111_20230110.pdf", 570.05, 426.50, nullptr},
    {"anonymised_HSBC_UK_CUR_11111111_20240110.pdf", 160.00, 145.00, nullptr},
    {"anonymised_HSBC_UK_CUR_11111111_20250710.pdf", 50.00, 56.00, nullptr},
    {"anonymised_HSBC_UK_CUR_12345678_20190608.pdf", 4356.35, 4269.63, nullptr},
    {"anonymised_HSBC_UK_CUR_12345678_20200108.pdf", 8331.98, 9075.64, nullptr},
    {"anonymised_HSBC_UK_CUR_12345678_20200208.pdf", 7896.92, 5366.02, nullptr},
    {"anonymised_HSBC_UK_CUR_12345678_20210108.pdf", 7159.13, 6218.80, nullptr},
    {"anonymised_HSBC_UK_CUR_12345678_20210208.pdf", 7613.10, 8672.65, nullptr},
    {"anonymised_HSBC_UK_CUR_12345678_20220108.pdf", 151810.73, 150982.80, nullptr},
    {"anonymised_HSBC_UK_CUR_12345678_20220208.pdf", 5210.43, 6621.58, nullptr},
    {"anonymised_HSBC_UK_CUR_12345678_20230108.pdf", 5221.37, 5928.20, nullptr},
    {"anonymised_HSBC_UK_CUR_12345678_20240108.pdf", 4859.93, 5620.22, nullptr},
    {"anonymised_HSBC_UK_CUR_12345678_20250608.pdf", 3526.41, 2276.64, nullptr},
    {"anonymised_HSBC_UK_CUR_12345678_20250808.pdf", 4206.68, 4077.28, nullptr},
    {"anonymised_HSBC_UK_SAV_33333333_20200328.pdf", 0.12, 0.00, nullptr},
    {"anonymised_HSBC_UK_SAV_33333333_20210328.pdf", 0.03, 0.00, nullptr},
    {"anonymised_HSBC_UK_SAV_33333333_20220328.pdf", 0.00, 0.00, nullptr},
    {"anonymised_HSBC_UK_SAV_33333333_20230128.pdf", 0.33, 0.00, nullptr},
    {"anonymised_HSBC_UK_SAV_33333333_20240528.pdf", 482.00, 12000.00, nullptr},
    {"anonymised_HSBC_UK_SAV_87654321_20190808.pdf", 5.83, 2287.59, nullptr},
    {"anonymised_HSBC_UK_SAV_87654321_20200108.pdf", 2500.72, 1500.00, nullptr},
    {"anonymised_HSBC_UK_SAV_87654321_20210208.pdf", 2000.09, 2000.00, nullptr},
    {"anonymised_HSBC_UK_SAV_87654321_20230208.pdf", 43.83, 500.00, nullptr},
    {"anonymised_HSBC_UK_SAV_87654321_20240108.pdf", 17.92, 500.00, nullptr},
};

TEST(RealStatements, UkStatementsReconcileWithTheirPrintedFigures) {
  if (Statements(kUkFolder).isEmpty()) GTEST_SKIP() << "no UK statements in " << kUkFolder.toStdString();
  EXPECT_EQ(Statements(kUkFolder).size(), std::size(kUkStatements)) << "a statement is not in the table";
  for (const TUkStatement& s : kUkStatements) {
    SCOPED_TRACE(s.File);
    const QString file = kUkFolder + QLatin1Char('/') + QLatin1String(s.File);
    ASSERT_TRUE(QFileInfo::exists(file));
    TStatementEnvironment env(2026);
    const QList<TParsedTransaction*> got = Read(file);
    double in = 0;
    double out = 0;
    for (const TParsedTransaction* t : got) (t->Amount() > 0 ? in : out) += std::fabs(t->Amount());
    const bool right = Near(in, s.In) && Near(out, s.Out);
    if (s.KnownFailure)
      EXPECT_FALSE(right) << "reconciles now: take it off the known failures";
    else
      EXPECT_TRUE(right) << "read in " << in << " out " << out << ", printed in " << s.In << " out " << s.Out;
    qDeleteAll(got);
  }
}

}  // namespace
