// Statement PDFs made at test time, read from file to transactions: each one
// must give exactly the transactions a person reading it would write down,
// and nothing else (no balance, total or summary line).
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "StatementTestEnvironment.h"
#include "model/ParsedTransaction.h"
#include "pdf/PDFStatementParser.h"
#include "recognition/DateNumber.h"
#include "support/LanguageStatements.h"
#include "support/RowSampleStatements.h"
#include "support/SampleStatements.h"

namespace {

using TestSupport::TSampleStatement;

// Prints what the parser read, one line per transaction with date, amount to two places, memo and
// check number, so that a failing check shows the whole result.
QString Describe(const QList<TParsedTransaction*>& got) {
  QString out;
  for (const TParsedTransaction* t : got)
    out += QStringLiteral("  %1 %2 [%3] #%4\n")
               .arg(DateNumber::ToDate(t->Date()).toString(Qt::ISODate))
               .arg(t->Amount(), 0, 'f', 2)
               .arg(t->Memo(), t->CheckNum());
  return out;
}

// Parameterised on a factory function rather than a built sample, so each instance builds its PDF
// and its expected rows only when it runs.
class StatementEndToEndTest : public ::testing::TestWithParam<TSampleStatement (*)()> {};

TEST_P(StatementEndToEndTest, GivesExactlyThePrintedTransactions) {
  const TSampleStatement s = GetParam()();
  // Sets the current year, preferred date order and decimal mark of the sample before parsing,
  // since rows without a year and amounts are read against these.
  TStatementEnvironment env(s.CurrentYear, s.PreferredDateFormat, s.DecimalMark);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(s.Name + ".pdf");
  // The parser reads from a path, so the generated PDF is saved and read back like a real
  // statement file.
  ASSERT_TRUE(s.Pdf.Save(path));

  QList<TParsedTransaction*> got;
  TPDFStatementParser parser;
  // An empty callback: this test does not follow progress.
  ASSERT_TRUE(parser.Parse(path, got, {}));
  SCOPED_TRACE("read:\n" + Describe(got).toStdString());
  // The loop below indexes both lists by k, so the counts must agree before it runs.
  ASSERT_EQ(got.size(), s.Expected.size());
  for (int k = 0; k < got.size(); ++k) {
    SCOPED_TRACE(k);
    const auto& want = s.Expected[k];
    EXPECT_EQ(DateNumber::ToDate(got[k]->Date()), want.Date);
    // Amounts are doubles, so they are compared within a tenth of a cent.
    EXPECT_NEAR(got[k]->Amount(), want.Amount, 0.001);
    EXPECT_EQ(got[k]->Memo(), want.Memo);
    EXPECT_EQ(got[k]->CheckNum(), want.CheckNum);
  }
}

// Each instance is named after its sample, so sample names must be unique and usable as test
// names.
INSTANTIATE_TEST_SUITE_P(Samples, StatementEndToEndTest,
                         ::testing::Values(&TestSupport::SampleStatements::CheckingWithoutYears,
                                           &TestSupport::SampleStatements::Sections,
                                           &TestSupport::SampleStatements::CreditCard,
                                           &TestSupport::SampleStatements::YearEnd,
                                           &TestSupport::SampleStatements::MultiLineDescriptions,
                                           &TestSupport::SampleStatements::DayFirstDates,
                                           &TestSupport::SampleStatements::Savings,
                                           &TestSupport::SampleStatements::TwoAccounts,
                                           &TestSupport::SampleStatements::EuroStatement,
                                           &TestSupport::SampleStatements::EuropeanAmounts,
                                           &TestSupport::SampleStatements::ChecksOnNextPage,
                                           &TestSupport::SampleStatements::ChecksOnNextPageWithoutHead,
                                           &TestSupport::SampleStatements::ChecksAfterTotalLine,
                                           &TestSupport::RowSampleStatements::DailyBalancesBelowTheActivity,
                                           &TestSupport::RowSampleStatements::UntitledDateColumn,
                                           &TestSupport::RowSampleStatements::TotalCheckingRunningHead,
                                           &TestSupport::RowSampleStatements::HeadingOverTheTitles),
                         [](const auto& sample) { return sample.param().Name.toStdString(); });

// The same in German, French, Italian, Spanish, Portuguese and Dutch.
INSTANTIATE_TEST_SUITE_P(Languages, StatementEndToEndTest,
                         ::testing::Values(&TestSupport::LanguageStatements::German,
                                           &TestSupport::LanguageStatements::French,
                                           &TestSupport::LanguageStatements::Italian,
                                           &TestSupport::LanguageStatements::Spanish,
                                           &TestSupport::LanguageStatements::Portuguese,
                                           &TestSupport::LanguageStatements::Dutch),
                         [](const auto& sample) { return sample.param().Name.toStdString(); });

// Reading one statement can leave the date reader's dot flag off (a date
// written with "/" switches it off); the next statement, read in the same
// session, must still read its dotted dates.
TEST(StatementReading, DottedDatesAfterAStatementThatSwitchedThemOff) {
  const TSampleStatement s = TestSupport::SampleStatements::EuropeanAmounts();
  TStatementEnvironment env(s.CurrentYear, s.PreferredDateFormat, s.DecimalMark);
  QTemporaryDir dir;
  const QString path = dir.filePath("statement.pdf");
  ASSERT_TRUE(s.Pdf.Save(path));
  // Leaves the date reader as an earlier statement with "/" dates would have, so the parse must
  // turn dotted dates back on by itself.
  TDateHelper::ConsiderDotAsSeparator(false);
  QList<TParsedTransaction*> got;
  // The return value is not checked; only the dates read count here.
  TPDFStatementParser().Parse(path, got, {});
  ASSERT_EQ(got.size(), s.Expected.size()) << Describe(got).toStdString();
  for (int k = 0; k < got.size(); ++k) EXPECT_EQ(DateNumber::ToDate(got[k]->Date()), s.Expected[k].Date) << k;
}

// A total line under the rows ("TOTAL PURCHASES FOR THIS PERIOD") is no
// transaction dated like the row above it.
TEST(StatementReading, TotalLineUnderTheRowsIsNoTransaction) {
  const TSampleStatement s = TestSupport::SampleStatements::CreditCardWithTotalLine();
  TStatementEnvironment env(s.CurrentYear, s.PreferredDateFormat, s.DecimalMark);
  QTemporaryDir dir;
  const QString path = dir.filePath("statement.pdf");
  ASSERT_TRUE(s.Pdf.Save(path));
  QList<TParsedTransaction*> got;
  TPDFStatementParser().Parse(path, got, {});
  // Only the count is checked: a total line read as a transaction would add one more.
  EXPECT_EQ(got.size(), s.Expected.size()) << Describe(got).toStdString();
}

}  // namespace
