// The layout reader on statements whose tables only their geometry bounds:
// a summary box and a totals line under the rows, rules between regions and
// between rows, titles split over two lines. Each must read completely with
// the right signs through the layout reader alone, with no repair by the
// statement check, and through the automatic choice where the keyword
// reader's reading does not reconcile.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/StatementReading.h"
#include "model/ParsedTransaction.h"
#include "pdf/StatementTestEnvironment.h"
#include "recognition/DateNumber.h"
#include "support/LayoutStatements.h"

namespace {

using TestSupport::TSampleStatement;

QString Describe(const QList<TParsedTransaction*>& got) {
  QString out;
  for (const TParsedTransaction* t : got)
    out += QStringLiteral("  %1 %2 [%3]%4\n")
               .arg(DateNumber::ToDate(t->Date()).toString(Qt::ISODate))
               .arg(t->Amount(), 0, 'f', 2)
               .arg(t->Memo(), t->RepairRule().isEmpty() ? QString() : QStringLiteral(" repaired: ") + t->RepairRule());
  return out;
}

void ExpectRead(const TSampleStatement& s, TReaderChoice choice, const QString& reader) {
  TStatementEnvironment env(s.CurrentYear, s.PreferredDateFormat);
  QTemporaryDir dir;
  const QString path = dir.filePath(s.Name + QStringLiteral(".pdf"));
  ASSERT_TRUE(s.Pdf.Save(path));
  QList<TParsedTransaction*> got;
  const TStatementReading reading = StatementReading::Read(path, got, choice);
  SCOPED_TRACE(reading.Line().toStdString() + "\n" + Describe(got).toStdString());
  EXPECT_EQ(reading.Reader, reader);
  EXPECT_FALSE(reading.Report.Line().startsWith(QLatin1String("does not reconcile")));
  ASSERT_EQ(got.size(), s.Expected.size());
  for (int k = 0; k < got.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(DateNumber::ToDate(got[k]->Date()), s.Expected[k].Date);
    EXPECT_NEAR(got[k]->Amount(), s.Expected[k].Amount, 0.001);
    EXPECT_EQ(got[k]->Memo(), s.Expected[k].Memo);
    EXPECT_TRUE(got[k]->RepairRule().isEmpty());
  }
  qDeleteAll(got);
}

class LayoutStatementsRead : public ::testing::TestWithParam<TSampleStatement (*)()> {};

TEST_P(LayoutStatementsRead, CompletelyWithRightSignsByTheLayoutReader) {
  ExpectRead(GetParam()(), TReaderChoice::Layout, QStringLiteral("layout"));
}

INSTANTIATE_TEST_SUITE_P(Layouts, LayoutStatementsRead,
                         ::testing::Values(&TestSupport::LayoutStatements::SummaryBoxUnderTable,
                                           &TestSupport::LayoutStatements::TotalsLineUnderRule,
                                           &TestSupport::LayoutStatements::RuleUnderEveryRow,
                                           &TestSupport::LayoutStatements::TitlesOnTwoLines,
                                           &TestSupport::LayoutStatements::DescriptionsBlackedOut),
                         [](const auto& sample) { return (*sample.param)().Name.toStdString(); });

// The keyword reader misreads these (signs, rows lost) without a figure to
// check it against; the layout reading reconciles on the running balance
// and is chosen. (Titles on two lines print no balance: there the keyword
// reading stands, as nothing shows it wrong.)
TEST(LayoutStatementsChosen, WhereTheKeywordReadingDoesNotReconcile) {
  for (TSampleStatement (*make)() : {&TestSupport::LayoutStatements::SummaryBoxUnderTable,
                                      &TestSupport::LayoutStatements::TotalsLineUnderRule,
                                      &TestSupport::LayoutStatements::RuleUnderEveryRow}) {
    const TSampleStatement s = make();
    SCOPED_TRACE(s.Name.toStdString());
    ExpectRead(s, TReaderChoice::Auto, QStringLiteral("layout"));
  }
}

}  // namespace
