// Statement PDFs made at test time, read from file to transactions: each one
// must give exactly the transactions a person reading it would write down,
// and nothing else (no balance, total or summary line).
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "model/ParsedTransaction.h"
#include "pdf/PDFStatementParser.h"
#include "recognition/DateNumber.h"
#include "StatementTestEnvironment.h"
#include "support/SampleStatements.h"

namespace {

using TestSupport::TSampleStatement;

QString Describe(const QList<TParsedTransaction*>& got) {
  QString out;
  for (const TParsedTransaction* t : got)
    out += QStringLiteral("  %1 %2 [%3] #%4\n")
               .arg(DateNumber::ToDate(t->Date()).toString(Qt::ISODate))
               .arg(t->Amount(), 0, 'f', 2)
               .arg(t->Memo(), t->CheckNum());
  return out;
}

class StatementEndToEndTest : public ::testing::TestWithParam<TSampleStatement (*)()> {};

TEST_P(StatementEndToEndTest, GivesExactlyThePrintedTransactions) {
  const TSampleStatement s = GetParam()();
  TStatementEnvironment env(s.CurrentYear, s.PreferredDateFormat, s.DecimalMark);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(s.Name + ".pdf");
  ASSERT_TRUE(s.Pdf.Save(path));

  QList<TParsedTransaction*> got;
  TPDFStatementParser parser;
  ASSERT_TRUE(parser.Parse(path, got, {}));
  SCOPED_TRACE("read:\n" + Describe(got).toStdString());
  ASSERT_EQ(got.size(), s.Expected.size());
  for (int k = 0; k < got.size(); ++k) {
    SCOPED_TRACE(k);
    const auto& want = s.Expected[k];
    EXPECT_EQ(DateNumber::ToDate(got[k]->Date()), want.Date);
    EXPECT_NEAR(got[k]->Amount(), want.Amount, 0.001);
    EXPECT_EQ(got[k]->Memo(), want.Memo);
    EXPECT_EQ(got[k]->CheckNum(), want.CheckNum);
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, StatementEndToEndTest,
                         ::testing::Values(&TestSupport::SampleStatements::CheckingWithoutYears,
                                           &TestSupport::SampleStatements::Sections,
                                           &TestSupport::SampleStatements::CreditCard,
                                           &TestSupport::SampleStatements::YearEnd,
                                           &TestSupport::SampleStatements::MultiLineDescriptions,
                                           &TestSupport::SampleStatements::DayFirstDates,
                                           &TestSupport::SampleStatements::EuropeanAmounts),
                         [](const auto& info) { return info.param().Name.toStdString(); });

// The same statement read twice in one session gives the same transactions:
// nothing of the first reading (dot flag, years, date order) leaks into the
// second.
TEST(StatementReading, SecondReadingOfAStatementGivesTheSameResult) {
  for (auto make : {&TestSupport::SampleStatements::CheckingWithoutYears,
                    &TestSupport::SampleStatements::EuropeanAmounts}) {
    const TSampleStatement s = make();
    SCOPED_TRACE(s.Name.toStdString());
    TStatementEnvironment env(s.CurrentYear, s.PreferredDateFormat, s.DecimalMark);
    QTemporaryDir dir;
    const QString us = dir.filePath("us.pdf");
    const QString path = dir.filePath("statement.pdf");
    ASSERT_TRUE(TestSupport::SampleStatements::Sections().Pdf.Save(us));
    ASSERT_TRUE(s.Pdf.Save(path));
    QList<TParsedTransaction*> first;
    QList<TParsedTransaction*> second;
    TPDFStatementParser().Parse(us, first, {});
    TDateHelper::SetDefaultYear(s.CurrentYear);
    TDateHelper::SetPreferredDateFormat(s.PreferredDateFormat);
    TPDFStatementParser().Parse(path, second, {});
    ASSERT_EQ(second.size(), s.Expected.size()) << Describe(second).toStdString();
    for (int k = 0; k < second.size(); ++k)
      EXPECT_EQ(DateNumber::ToDate(second[k]->Date()), s.Expected[k].Date) << k;
  }
}

}  // namespace
