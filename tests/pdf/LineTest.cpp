#include <gtest/gtest.h>

#include "pdf/Line.h"
#include "pdf/Page.h"
#include "recognition/DateHelper.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

namespace {

class LineTest : public ::testing::Test {
 protected:
  void SetUp() override { TDateHelper::Reset(); }
  void TearDown() override { TDateHelper::Reset(); }
  TestSupport::TScopedPlatform FPlatform;
};

}  // namespace

TEST_F(LineTest, AddTextKeepsFirstDateAndFirstAmountAndGrowsTheBox) {
  TTextElement date1(QStringLiteral("01/15"), 100, 10, 10, 30);
  TTextElement check(QStringLiteral("1234"), 101, 50, 10, 20);
  TTextElement memo(QStringLiteral("GROCERY STORE"), 99, 80, 12, 90);
  TTextElement date2(QStringLiteral("01/16"), 100, 180, 10, 30);
  TTextElement amount1(QStringLiteral("45.00"), 100, 220, 10, 30);
  TTextElement amount2(QStringLiteral("1,045.00"), 100, 260, 14, 40);

  TLine line;
  line.AddText(&date1);
  EXPECT_EQ(line.Top, 100);
  EXPECT_EQ(line.Bottom, 109);
  EXPECT_EQ(line.Left, 10);
  EXPECT_EQ(line.Right, 39);
  EXPECT_EQ(line.Middle, 104);
  for (TTextElement* t : {&check, &memo, &date2, &amount1, &amount2}) line.AddText(t);

  EXPECT_EQ(line.DateText, &date1);
  EXPECT_EQ(line.AmountText, &amount1);  // the whole number 1234 never is the amount
  EXPECT_EQ(line.Texts.size(), 6);
  EXPECT_EQ(line.Texts.first(), &date1);
  EXPECT_EQ(line.Texts.last(), &amount2);
  EXPECT_EQ(line.Top, 99);
  EXPECT_EQ(line.Bottom, 113);
  EXPECT_EQ(line.Left, 10);
  EXPECT_EQ(line.Right, 299);
  EXPECT_EQ(line.Middle, 113 - 7);  // measured with the last element's height
  EXPECT_EQ(line.LastLineHeight, 14);

  line.Clear();
  EXPECT_TRUE(line.Texts.isEmpty());
  EXPECT_EQ(line.Top, 0);
  EXPECT_EQ(line.Bottom, 0);
  EXPECT_EQ(line.Left, 0);
  EXPECT_EQ(line.Right, 0);
  // Kept across a clear.
  EXPECT_EQ(line.DateText, &date1);
  EXPECT_EQ(line.AmountText, &amount1);
  EXPECT_EQ(line.Middle, 106);
  EXPECT_EQ(line.LastLineHeight, 14);

  // The first element after a clear sets the box again instead of growing it.
  TTextElement later(QStringLiteral("X"), 300, 400, 10, 10);
  line.AddText(&later);
  EXPECT_EQ(line.Top, 300);
  EXPECT_EQ(line.Left, 400);
}

TEST_F(LineTest, HasTextLooksForAnyKeywordInAnyElement) {
  TTextElement posted(QStringLiteral("Posting Date"));
  TTextElement amount(QStringLiteral("Amount, USD"));
  TLine line;
  EXPECT_FALSE(line.HasText(QStringLiteral("DATE")));
  line.AddText(&posted);
  line.AddText(&amount);
  struct TCase {
    const char* List;
    bool Found;
  };
  const TCase cases[] = {
      {"DATE", true},
      {"date", true},
      {"\"BALANCE\",\"ING D\"", true},  // quoted items; blanks count
      {"BALANCE,POSTED", false},
      {"\"T, U\"", true},  // a quoted item may hold a comma
      {"\"T,U\"", false},  // ... and is not split there ("T" alone would match)
      {",", false},        // empty keywords never match
      {"", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.List);
    EXPECT_EQ(line.HasText(QString::fromUtf8(c.List)), c.Found);
  }
}

// A page frees its elements, including those taken off it while a row or a
// header may still refer to them (run under the sanitizers).
TEST_F(LineTest, PageOwnsRemovedElementsUntilItIsDestroyed) {
  TLine row;
  {
    TPage page;
    page.Add(new TTextElement(QStringLiteral("01/15"), 100, 10, 10, 30));
    page.Add(new TTextElement(QStringLiteral("PAYMENT"), 100, 50, 10, 60));
    row.AddText(page.Texts[1]);
    page.Remove(1);
    page.Remove(5);  // out of range: nothing happens
    ASSERT_EQ(page.Texts.size(), 1);
    EXPECT_EQ(row.Texts.first()->Value(), QStringLiteral("PAYMENT"));
  }
}
