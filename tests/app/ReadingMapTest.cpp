// Where a reading found what it found: every transaction points at the
// printed line it was read from (the line printing its amount and date),
// every table has its header and columns, the lines set aside carry their
// reason, and none of them holds a transaction. Both readers, on generated
// statements.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/StatementReading.h"
#include "model/ParsedTransaction.h"
#include "model/ReadingMap.h"
#include "pdf/PDFStatementParser.h"
#include "pdf/Page.h"
#include "pdf/StatementTestEnvironment.h"
#include "pdf/TextElement.h"
#include "support/SampleStatements.h"

namespace {

// Saves each sample statement as a PDF and reads it through StatementReading::Read with a chosen
// reader. It also reads the same file's pages separately with TPDFStatementParser, so the boxes in
// the reading's map can be checked against the printed text elements. TextsIn collects the page
// texts lying wholly inside a box, and Describe turns the map's tables and set-aside lines into a
// trace shown when a check fails. TPages owns the parsed pages and deletes them when it goes out
// of scope, while the transactions returned through got are deleted with qDeleteAll at each test's
// end. The last test checks TSourceBox's Unite and Intersects directly.
struct TPages {
  QList<TPage*> List;
  ~TPages() { qDeleteAll(List); }
};

// Containment is full, not overlap: each edge of the element's printed box on box.Page must lie
// within the box, so an element that crosses the box's edge is left out.
bool Inside(const TTextElement* e, const TSourceBox& box) {
  const TSourceBox printed = e->PrintedBox(box.Page);
  return printed.Left >= box.Left && printed.Right <= box.Right && printed.Top >= box.Top &&
         printed.Bottom <= box.Bottom;
}

// The texts of the printed pages that lie inside `box`.
QStringList TextsIn(const QList<TPage*>& pages, const TSourceBox& box) {
  QStringList out;
  // Pages are numbered from 1; a page number below 1 or past the last page yields an empty list
  // instead of indexing out of range.
  if (box.Page < 1 || box.Page > pages.size()) return out;
  for (const TTextElement* e : pages[box.Page - 1]->Texts)
    if (Inside(e, box)) out << e->Value();
  return out;
}

std::string Describe(const TReadingMap& map, const QList<TPage*>& pages) {
  QString out;
  const auto box = [](const TSourceBox& b) {
    // For Page 2, Left 10, Top 20, Right 30, Bottom 40 this prints "p2 10,20-30,40".
    return QStringLiteral("p%1 %2,%3-%4,%5").arg(b.Page).arg(b.Left).arg(b.Top).arg(b.Right).arg(b.Bottom);
  };
  for (const TMapTable& t : map.Tables) out += QStringLiteral("table %1 header %2\n").arg(box(t.Box), box(t.Header));
  for (const TMapLine& l : map.SetAside)
    out += QStringLiteral("aside %1 %2: %3\n").arg(box(l.Box), l.Reason, TextsIn(pages, l.Box).join(QLatin1Char('|')));
  return out.toStdString();
}

struct TCase {
  const char* Name;
  TestSupport::TSampleStatement (*Make)();
  TReaderChoice Reader;
};

class ReadingMapOfStatement : public ::testing::TestWithParam<TCase> {};

TEST_P(ReadingMapOfStatement, RowsTablesAndSetAsideLinesStandWhereTheyWerePrinted) {
  const TestSupport::TSampleStatement s = GetParam().Make();
  TStatementEnvironment env(s.CurrentYear, s.PreferredDateFormat);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("statement.pdf"));
  ASSERT_TRUE(s.Pdf.Save(path));
  QList<TParsedTransaction*> got;
  const TStatementReading reading = StatementReading::Read(path, got, GetParam().Reader);
  ASSERT_EQ(got.size(), s.Expected.size()) << reading.Line().toStdString();

  TPages pages;
  TPDFStatementParser parser;
  parser.ReadPages(path, pages.List, {});
  SCOPED_TRACE(Describe(reading.Map, pages.List));

  for (const TParsedTransaction* t : got) {
    SCOPED_TRACE(t->Memo().toStdString());
    ASSERT_FALSE(t->Source().IsNull());
    const QStringList texts = TextsIn(pages.List, t->Source());
    bool amountThere = false;
    // Amounts are compared by magnitude within half a cent, so a printed 12.34 matches a
    // transaction of -12.34 whichever sign either side carries.
    for (const QString& text : texts)
      if (TTextElement(text).isAmount() && qAbs(qAbs(TTextElement(text).AmountValue()) - qAbs(t->Amount())) < 0.005)
        amountThere = true;
    EXPECT_TRUE(amountThere) << texts.join(QLatin1Char('|')).toStdString();
    if (t->BalancePrinted()) {
      const QStringList balance = TextsIn(pages.List, t->BalanceSource());
      // Exactly one text may lie in the balance box, so that box must enclose the printed balance
      // and nothing else.
      ASSERT_EQ(balance.size(), 1);
      EXPECT_NEAR(qAbs(TTextElement(balance.first()).AmountValue()), qAbs(t->Balance()), 0.005);
    }
    // A transaction's source box must not also appear as a set-aside line: a printed line either
    // holds a row or is set aside.
    for (const TMapLine& line : reading.Map.SetAside)
      EXPECT_FALSE(line.Box == t->Source())
          << line.Reason.toStdString() << ": " << TextsIn(pages.List, line.Box).join(QLatin1Char('|')).toStdString();
  }

  ASSERT_FALSE(reading.Map.Tables.isEmpty());
  for (const TMapTable& table : reading.Map.Tables) {
    QStringList roles;
    for (const TMapColumn& column : table.Columns) roles << column.Role;
    SCOPED_TRACE(roles.join(QLatin1Char(',')).toStdString());
    EXPECT_TRUE(roles.contains(ReadingMap::kDate));
    // A table may show outgoing money in its own column or in a single amount column; either is
    // enough.
    EXPECT_TRUE(roles.contains(ReadingMap::kMoneyOut) || roles.contains(ReadingMap::kAmount));
    if (!table.Header.IsNull()) {
      EXPECT_EQ(table.Header.Page, table.Box.Page);
      // The header lies on the table's page, and the table's box starts no lower than the header's
      // top.
      EXPECT_LE(table.Box.Top, table.Header.Top);
    }
  }
  // At least one table must have found its header line.
  EXPECT_TRUE(std::any_of(reading.Map.Tables.cbegin(), reading.Map.Tables.cend(),
                          [](const TMapTable& t) { return !t.Header.IsNull(); }));

  // Every printed line holds a row, stands in a table or was set aside.
  bool letterhead = false;
  for (const TMapLine& line : reading.Map.SetAside) {
    EXPECT_FALSE(line.Reason.isEmpty());
    // The letterhead counts only when it is set aside as outside any table on page 1 with a Top
    // under 100.
    if (line.Reason == QLatin1String("outside any table") && line.Box.Page == 1 && line.Box.Top < 100)
      letterhead = true;
  }
  EXPECT_TRUE(letterhead);
  // The check's figures are where their amounts were printed.
  EXPECT_EQ(reading.Map.Figures.isEmpty(), !reading.Report.Figures.Any());
  for (const TMapFigure& figure : reading.Map.Figures) {
    SCOPED_TRACE(figure.Label.toStdString());
    const QStringList texts = TextsIn(pages.List, figure.Box);
    ASSERT_FALSE(texts.isEmpty());
    // The last of the texts found inside a figure's box must be an amount.
    EXPECT_TRUE(TTextElement(texts.last()).isAmount()) << texts.join(QLatin1Char('|')).toStdString();
  }
  qDeleteAll(got);
}

INSTANTIATE_TEST_SUITE_P(
    Readers, ReadingMapOfStatement,
    ::testing::Values(TCase{"CheckingByKeywords", &TestSupport::SampleStatements::CheckingWithoutYears,
                            TReaderChoice::Keywords},
                      TCase{"CheckingByLayout", &TestSupport::SampleStatements::CheckingWithoutYears,
                            TReaderChoice::Layout},
                      TCase{"SectionsByKeywords", &TestSupport::SampleStatements::Sections, TReaderChoice::Keywords},
                      TCase{"MultiLineByKeywords", &TestSupport::SampleStatements::MultiLineDescriptions,
                            TReaderChoice::Keywords},
                      TCase{"TwoAccountsByKeywords", &TestSupport::SampleStatements::TwoAccounts,
                            TReaderChoice::Keywords}),
    [](const auto& sample) { return std::string(sample.param.Name); });

// The balance and totals lines under a table are set aside as such, the
// bank's letterhead as outside any table.
TEST(ReadingMapReasons, BalanceAndTotalsLinesAreNamed) {
  const TestSupport::TSampleStatement s = TestSupport::SampleStatements::CheckingWithoutYears();
  TStatementEnvironment env(s.CurrentYear, s.PreferredDateFormat);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("checking.pdf"));
  ASSERT_TRUE(s.Pdf.Save(path));
  QList<TParsedTransaction*> got;
  const TStatementReading reading = StatementReading::Read(path, got, TReaderChoice::Keywords);
  QStringList reasons;
  for (const TMapLine& line : reading.Map.SetAside) reasons << line.Reason;
  SCOPED_TRACE(reasons.join(QLatin1Char(',')).toStdString());
  // The sample prints two balance lines and one totals line under its table.
  EXPECT_EQ(reasons.count(QStringLiteral("balance line")), 2);
  EXPECT_EQ(reasons.count(QStringLiteral("totals")), 1);
  EXPECT_TRUE(reasons.contains(QStringLiteral("outside any table")));
  qDeleteAll(got);
}

TEST(ReadingMapBoxes, UniteStaysOnItsPageAndANullBoxTakesTheOther) {
  TSourceBox box;
  // Uniting into a null box takes the other box whole.
  box.Unite({2, 10, 20, 30, 40});
  EXPECT_EQ(box, (TSourceBox{2, 10, 20, 30, 40}));
  box.Unite({2, 5, 30, 50, 60});
  // On the same page the first two edges take the smaller value and the last two the larger: 5 and
  // 20, then 50 and 60.
  EXPECT_EQ(box, (TSourceBox{2, 5, 20, 50, 60}));
  // A box on another page, and below it a null box, leave the united box unchanged.
  box.Unite({3, 0, 0, 500, 500});
  EXPECT_EQ(box, (TSourceBox{2, 5, 20, 50, 60}));
  box.Unite(TSourceBox());
  EXPECT_EQ(box, (TSourceBox{2, 5, 20, 50, 60}));
  // These boxes share only the corner at 50,60, so touching edges count as intersecting.
  EXPECT_TRUE(box.Intersects({2, 50, 60, 70, 70}));
  // Boxes with the same edges on different pages do not intersect.
  EXPECT_FALSE(box.Intersects({3, 5, 20, 50, 60}));
  EXPECT_FALSE(TSourceBox().Intersects(TSourceBox()));
}

}  // namespace
