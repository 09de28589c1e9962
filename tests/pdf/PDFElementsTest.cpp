/*
 * Checks the comparers that order text elements by position, and the SortElements routine that
 * uses them, on hand-placed TTextElement objects. The fixture owns every element it makes, so the
 * raw pointers handed to the comparers stay valid until the test ends. SetUp and TearDown both
 * reset the date helper and the global bank code, because bank code 8 turns off the top comparer's
 * one-point tolerance and must not leak into the next test. Results are compared by sign only. The
 * top comparer can rewrite an operand's Top, so the tests also check positions after comparing or
 * sorting.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "pdf/PDFElements.h"
#include "recognition/DateHelper.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

using namespace PDFElements;

namespace {

class ElementComparersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TDateHelper::Reset();
    ResetElementsBankCode();
  }
  void TearDown() override {
    TDateHelper::Reset();
    ResetElementsBankCode();
  }
  // An element owned by the fixture: top, left, height, width.
  TTextElement* E(const char* value, int top, int left, int height = 10, int width = 20) {
    // When the vector grows it moves the unique_ptrs but leaves the elements where they are, so
    // pointers returned earlier stay valid.
    FElements.push_back(std::make_unique<TTextElement>(QString::fromUtf8(value), top, left, height, width));
    return FElements.back().get();
  }
  // Lists the values in the list's current order, so a sorted list can be checked against one
  // expected string list.
  static QStringList Values(const QList<TTextElement*>& list) {
    QStringList values;
    for (const TTextElement* t : list) values.append(t->Value());
    return values;
  }
  TestSupport::TScopedPlatform FPlatform;
  std::vector<std::unique_ptr<TTextElement>> FElements;
};

// Maps any comparer result to -1, 0 or 1, e.g. Sign(-42) = 0 - 1 = -1, so the tables need not know
// how large a result a comparer returns.
int Sign(int x) { return (x > 0) - (x < 0); }

}  // namespace

TEST_F(ElementComparersTest, MissingOrSameOperandIsATie) {
  TTextElement* a = E("A", 100, 10);
  // Each comparer must treat a null operand, or one element compared with itself, as equal.
  for (TTextElementComparer compare : {TextElementLeftComparer, TextElementLineComparer,
                                       TextElementColumnComparer, TextElementTopComparer}) {
    EXPECT_EQ(compare(a, a), 0);
    EXPECT_EQ(compare(a, nullptr), 0);
    EXPECT_EQ(compare(nullptr, a), 0);
  }
  // Same value at the same place: a tie for the top and column comparers
  // even when the sizes differ.
  TTextElement* twin = E("A", 100, 10, 30, 90);
  EXPECT_EQ(TextElementTopComparer(a, twin), 0);
  EXPECT_EQ(TextElementColumnComparer(a, twin), 0);
}

TEST_F(ElementComparersTest, LeftAndLineOrders) {
  struct TCase {
    const char* Name;
    int TopA, LeftA, TopB, LeftB;
    int Left, Line;  // expected signs
  };
  // Left orders by left first and top second, Line by top first and left second. In the first row
  // a is further left (10 < 50) but lower (200 > 100), so the two comparers disagree.
  const TCase cases[] = {
      {"left of, lower", 200, 10, 100, 50, -1, 1},
      {"same left, higher", 100, 10, 200, 10, -1, -1},
      {"same top, right of", 100, 60, 100, 10, 1, 1},
      {"same place", 100, 10, 100, 10, 0, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TTextElement* a = E("A", c.TopA, c.LeftA);
    TTextElement* b = E("B", c.TopB, c.LeftB);
    EXPECT_EQ(Sign(TextElementLeftComparer(a, b)), c.Left);
    EXPECT_EQ(Sign(TextElementLineComparer(a, b)), c.Line);
  }
}

TEST_F(ElementComparersTest, ColumnOrder) {
  struct TCase {
    const char* Name;
    int TopA, LeftA, WidthA, TopB, LeftB, WidthB;
    int Expected;
  };
  // Two elements count as one column when their lefts match, when their rights match (30 + 20 = 10
  // + 40 = 50), or when their middles lie closer than their tops. For example, middles of 12 + 10
  // = 22 and 10 + 10 = 20 are 2 apart against tops 100 apart. Middles exactly as far apart as the
  // tops (30 and 20 against 110 and 100) do not count as one column.
  const TCase cases[] = {
      // One column: ordered by top whatever the lefts say.
      {"equal lefts", 200, 10, 20, 100, 10, 40, 1},
      {"equal rights", 100, 30, 20, 200, 10, 40, -1},
      {"middles closer than tops", 200, 12, 20, 100, 10, 20, 1},
      {"one column, same top", 100, 10, 20, 100, 10, 30, 0},
      // Not one column: ordered by left.
      {"middles as far as tops", 110, 20, 20, 100, 10, 20, 1},
      {"side by side", 100, 50, 20, 120, 10, 20, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TTextElement* a = E("A", c.TopA, c.LeftA, 10, c.WidthA);
    TTextElement* b = E("B", c.TopB, c.LeftB, 10, c.WidthB);
    EXPECT_EQ(Sign(TextElementColumnComparer(a, b)), c.Expected);
  }
}

// Tops one point apart count as one line when the heights are alike and the
// point is under 3/10 of a's height; the lower operand b is moved up.
TEST_F(ElementComparersTest, TopComparerTolerance) {
  struct TCase {
    const char* Name;
    int TopA, LeftA, HeightA, TopB, LeftB, HeightB;
    quint8 BankCode;
    int Expected;
    int TopBAfter;
  };
  // In the first row b at 101 joins a's line, so the two are ordered by left (50 > 10, so a sorts
  // after b), and b's Top is set to 100. The 3/10 limit uses integer division: a height of 6 gives
  // 1, too small for a one-point gap, while 7 gives 2.
  const TCase cases[] = {
      {"b one lower: same line, b moves up", 100, 50, 10, 101, 10, 10, 0, 1, 100},
      {"b one higher: same line, a stays", 101, 10, 10, 100, 50, 10, 0, -1, 100},
      {"two apart", 100, 50, 10, 102, 10, 10, 0, -1, 102},
      {"heights differ by 2", 100, 50, 10, 101, 10, 12, 0, -1, 101},
      {"heights differ by 1", 100, 50, 10, 101, 10, 11, 0, 1, 100},
      {"a too small (6*3/10 = 1)", 100, 50, 6, 101, 10, 6, 0, -1, 101},
      {"a of 7 is enough", 100, 50, 7, 101, 10, 7, 0, 1, 100},
      {"bank code 8 has no tolerance", 100, 50, 10, 101, 10, 10, 8, -1, 101},
      {"other bank codes keep it", 100, 50, 10, 101, 10, 10, 3, 1, 100},
      {"same top by left", 100, 10, 10, 100, 50, 10, 0, -1, 100},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The bank code is global, so each row sets its own and the row with 8 cannot affect the row
    // after it.
    SetElementsBankCode(c.BankCode);
    TTextElement* a = E("A", c.TopA, c.LeftA, c.HeightA);
    TTextElement* b = E("B", c.TopB, c.LeftB, c.HeightB);
    EXPECT_EQ(Sign(TextElementTopComparer(a, b)), c.Expected);
    // In every row a keeps its Top; only b's can change.
    EXPECT_EQ(a->Top, c.TopA);
    EXPECT_EQ(b->Top, c.TopBAfter);
  }
  SetElementsBankCode(8);
  EXPECT_EQ(ElementsBankCode(), 8);
  // Resetting returns the code to 0, the value the rows without a code use.
  ResetElementsBankCode();
  EXPECT_EQ(ElementsBankCode(), 0);
}

// Whether the one at left 10 is moved depends on which operand it was.
TEST_F(ElementComparersTest, TopSortMovesOnlyASecondOperand) {
  {
    QList<TTextElement*> list{E("A", 100, 50), E("B", 101, 10)};
    SortElements(list, TextElementTopComparer);
    EXPECT_EQ(Values(list), (QStringList{"B", "A"}));
    // B sorts first by left within the shared line, yet it keeps its own Top.
    EXPECT_EQ(list[0]->Top, 101);  // only ever the first operand against the pivot
  }
  {
    QList<TTextElement*> list{E("B", 101, 10), E("A", 100, 50)};
    SortElements(list, TextElementTopComparer);
    EXPECT_EQ(Values(list), (QStringList{"B", "A"}));
    EXPECT_EQ(list[0]->Top, 100);  // compared as second operand with A
  }
  {
    // With code 8, tops 100 and 101 are different lines, so A comes first by top and neither
    // element moves; the code stays set until TearDown.
    SetElementsBankCode(8);
    QList<TTextElement*> list{E("B", 101, 10), E("A", 100, 50)};
    SortElements(list, TextElementTopComparer);
    EXPECT_EQ(Values(list), (QStringList{"A", "B"}));
    EXPECT_EQ(list[0]->Top, 100);
    EXPECT_EQ(list[1]->Top, 101);
  }
}

TEST_F(ElementComparersTest, SortsAPageIntoReadingOrder) {
  // Tops one point apart (100 and 101, 120 and 121) fall into one row, which gives three rows of
  // three in reading order.
  QList<TTextElement*> list{E("45.00", 120, 300), E("PAYMENT", 101, 80),    E("01/15", 100, 10),
                            E("Date", 80, 10),    E("01/16", 120, 10),      E("12.50", 100, 300),
                            E("Amount", 80, 300), E("Description", 80, 80), E("DEPOSIT", 121, 80)};
  SortElements(list, TextElementTopComparer);
  EXPECT_EQ(Values(list), (QStringList{"Date", "Description", "Amount", "01/15", "PAYMENT", "12.50", "01/16",
                                       "DEPOSIT", "45.00"}));

  // Left order then groups the columns at lefts 10, 80 and 300, each one read top to bottom.
  SortElements(list, TextElementLeftComparer);
  EXPECT_EQ(Values(list), (QStringList{"Date", "01/15", "01/16", "Description", "PAYMENT", "DEPOSIT",
                                       "Amount", "12.50", "45.00"}));
}
