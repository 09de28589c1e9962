// Rules for reading statements neither reader has seen, each on a generated
// statement that shows it: lines that are not postings (a turnover box under
// the closing balance, a collection attempt that moved no money), credits
// marked "Kt" with unmarked debits, a time printed under the date, titles
// and amounts the PDF joins to other texts, document numbers beside the
// amounts. Each must read completely with the right signs, as the user gets
// it (the automatic choice of reader) and, where the rule lives in both
// readers, through each.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/StatementReading.h"
#include "model/ParsedTransaction.h"
#include "pdf/StatementTestEnvironment.h"
#include "recognition/DateNumber.h"
#include "support/ReaderRuleStatements.h"

namespace {

using TestSupport::TSampleStatement;
namespace Rules = TestSupport::ReaderRuleStatements;

QString Describe(const QList<TParsedTransaction*>& got) {
  QString out;
  for (const TParsedTransaction* t : got)
    out += QStringLiteral("  %1 %2 [%3]\n")
               .arg(DateNumber::ToDate(t->Date()).toString(Qt::ISODate))
               .arg(t->Amount(), 0, 'f', 2)
               .arg(t->Memo());
  return out;
}

void ExpectRead(const TSampleStatement& s, TReaderChoice choice) {
  TStatementEnvironment env(s.CurrentYear, s.PreferredDateFormat, s.DecimalMark);
  QTemporaryDir dir;
  const QString path = dir.filePath(s.Name + QStringLiteral(".pdf"));
  ASSERT_TRUE(s.Pdf.Save(path));
  QList<TParsedTransaction*> got;
  const TStatementReading reading = StatementReading::Read(path, got, choice);
  SCOPED_TRACE(reading.Line().toStdString() + "\n" + Describe(got).toStdString());
  ASSERT_EQ(got.size(), s.Expected.size());
  for (int k = 0; k < got.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(DateNumber::ToDate(got[k]->Date()), s.Expected[k].Date);
    EXPECT_NEAR(got[k]->Amount(), s.Expected[k].Amount, 0.001);
    if (!s.Expected[k].Memo.isEmpty()) {
      EXPECT_EQ(got[k]->Memo(), s.Expected[k].Memo);
    }
    EXPECT_TRUE(got[k]->RepairRule().isEmpty());
  }
  qDeleteAll(got);
}

class ReaderRules : public ::testing::TestWithParam<TSampleStatement (*)()> {};

TEST_P(ReaderRules, ReadCompletelyWithRightSigns) { ExpectRead(GetParam()(), TReaderChoice::Auto); }

INSTANTIATE_TEST_SUITE_P(Statements, ReaderRules,
                         ::testing::Values(&Rules::CreditsMarkedKt, &Rules::TurnoverBoxAfterClosingBalance,
                                           &Rules::CollectionAttemptRepeatsBalance, &Rules::TimeUnderTheDate,
                                           &Rules::AmountInTheDescriptionRun, &Rules::MoneyTitlesInOneText,
                                           &Rules::DocumentNumbersBesideAmounts, &Rules::DateOverThreeLines,
                                           &Rules::AmountGluedToTheDescription, &Rules::FundTableBesideTheAccount,
                                           &Rules::DatesAfterTheAmounts),
                         [](const auto& sample) { return (*sample.param)().Name.toStdString(); });

// The rules both readers keep, each reader on its own.
TEST(ReaderRulesInEachReader, MarkersRowsThatMoveNoMoneyAndNumbersWithoutCents) {
  for (TSampleStatement (*make)() :
       {&Rules::CreditsMarkedKt, &Rules::CollectionAttemptRepeatsBalance, &Rules::DocumentNumbersBesideAmounts}) {
    const TSampleStatement s = make();
    for (const TReaderChoice choice : {TReaderChoice::Keywords, TReaderChoice::Layout}) {
      SCOPED_TRACE(s.Name.toStdString() + (choice == TReaderChoice::Layout ? " layout" : " keywords"));
      ExpectRead(s, choice);
    }
  }
}

// The layout reader's own rules, through it alone: a date printed over three
// lines, an amount glued to its description, a table of fund trades that
// the statement's figures leave out.
TEST(LayoutReaderRules, StackedDatesGluedAmountsAndTablesTheFiguresLeaveOut) {
  for (TSampleStatement (*make)() :
       {&Rules::DateOverThreeLines, &Rules::AmountGluedToTheDescription, &Rules::FundTableBesideTheAccount}) {
    const TSampleStatement s = make();
    SCOPED_TRACE(s.Name.toStdString());
    ExpectRead(s, TReaderChoice::Layout);
  }
}

}  // namespace
