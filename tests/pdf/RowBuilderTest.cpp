/*
 * Tests RowBuilder::FindLine, which gathers one table row from a page starting at a given element
 * and moves an index to where the next row begins, and RowBuilder::AdjustLineToHeader, which fits
 * a row's cells to the header's titles. The fixture resets the date helper and bank code around
 * each test, with 2016 as the default year. Header and Page fill a table and a page from TSpot
 * values. Build runs FindLine on them and collects its trace lines in FTrace, which several tests
 * then search.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pdf/PDFElements.h"
#include "pdf/RowBuilder.h"
#include "recognition/DateHelper.h"
#include "support/TestEnvironment.h"

namespace {

// A positioned element as a test writes it.
struct TSpot {
  const char* Value;
  int Top;
  int Left;
  int Width;
  // Defaults to 10 so most spots can omit it; TTextElement takes height before width, so the
  // helpers pass these two in the opposite order from this struct.
  int Height = 10;
};

// The values, as gtest prints them readably.
std::vector<std::string> Values(const QList<TTextElement*>& texts) {
  std::vector<std::string> values;
  for (const TTextElement* t : texts) values.push_back(t->Value().toStdString());
  return values;
}

class RowBuilderTest : public ::testing::Test {
 protected:
  // Each test starts from default date state with 2016 as the year, which the tests expect on
  // every dated element.
  void SetUp() override {
    TDateHelper::Reset();
    TDateHelper::SetDefaultYear(2016);
    PDFElements::ResetElementsBankCode();
  }
  // Reset again so that state a test leaves behind does not reach the next suite.
  void TearDown() override {
    TDateHelper::Reset();
    PDFElements::ResetElementsBankCode();
  }

  // Header titles on top 100, in the table (which owns them).
  void Header(std::initializer_list<TSpot> titles) {
    for (const TSpot& t : titles) {
      // Every title is placed at top 100, whatever the spot gives, and is made through the table
      // so the table holds it.
      FTable.Header.AddText(FTable.NewTitle(QString::fromUtf8(t.Value), 100, t.Left, t.Height, t.Width));
    }
  }
  // The page's elements in the order given (already in reading order).
  void Page(std::initializer_list<TSpot> spots) {
    for (const TSpot& s : spots) {
      // Page order is reading order, so the indices used by Build and FNext are positions in this
      // list.
      FPage.Add(new TTextElement(QString::fromUtf8(s.Value), s.Top, s.Left, s.Height, s.Width));
    }
  }
  // The usual three columns: DATE 10-49, DESCRIPTION 60-259, AMOUNT 300-359.
  void DateDescriptionAmount() {
    Header({{"DATE", 100, 10, 40}, {"DESCRIPTION", 100, 60, 200}, {"AMOUNT", 100, 300, 60}});
  }
  // Starts FNext at the first element; FindLine leaves it at the element that opens the next row,
  // or at the page's last index when the row runs to the end.
  TLine* Build(int ifirst, int bankCode = 0) {
    FNext = ifirst;
    return RowBuilder::FindLine(FTable, FPage, FPage.Texts[ifirst], FNext, bankCode,
                                [this](const QString& line) { FTrace.append(line); });
  }

  // Declared first, so it is built before the table and page and destroyed after them.
  TestSupport::TScopedPlatform FPlatform;
  TCompleteTable FTable;
  TPage FPage;
  int FNext = 0;
  QStringList FTrace;
};

TEST_F(RowBuilderTest, RowOverTwoPrintedLinesEndsAtTheNextDate) {
  DateDescriptionAmount();
  Page({{"01/15", 120, 10, 30},
        {"COFFEE SHOP", 120, 60, 100},
        {"12.50", 120, 320, 40},
        {"SEATTLE WA", 132, 60, 80},
        {"01/16", 150, 10, 30},
        {"GROCERY", 150, 60, 60},
        {"45.00", 150, 320, 40}});
  // SEATTLE WA at top 132 lies one line under the first and joins the description; 01/16 at index
  // 4 opens the next row, so FNext stops there.
  TLine* row = Build(0);
  EXPECT_EQ(Values(row->Texts), (std::vector<std::string>{"01/15", "COFFEE SHOP SEATTLE WA", "12.50"}));
  EXPECT_EQ(FNext, 4);
  // 141 is the second line's top 132 plus height 10, less one.
  EXPECT_EQ(row->Texts[1]->Bottom(), 141) << "the joined cell reaches down to its second line";
  EXPECT_EQ(row->Bottom, 141);
  for (const TTextElement* e : row->Texts) EXPECT_EQ(e->Year, 2016) << e->Value().toStdString();
  EXPECT_EQ(FTrace.last(), QStringLiteral("line complete: 01/15 | COFFEE SHOP SEATTLE WA | 12.50"));
  EXPECT_TRUE(FTrace.contains(QStringLiteral("joined: COFFEE SHOP SEATTLE WA")));

  // The next row starts where this one stopped and runs to the page's end.
  TLine* next = Build(FNext);
  EXPECT_EQ(Values(next->Texts), (std::vector<std::string>{"01/16", "GROCERY", "45.00"}));
  EXPECT_EQ(FNext, 6) << "the page's last index";
}

// (A description of plain words after a date would read as a year to the date
// reader; "7-ELEVEN" does not.)
TEST_F(RowBuilderTest, DateGluedToTheFirstDescription) {
  DateDescriptionAmount();
  Page({{"01/15 7-ELEVEN", 120, 10, 140}, {"12.50", 120, 320, 40}});
  TLine* row = Build(0);
  ASSERT_EQ(Values(row->Texts), (std::vector<std::string>{"01/15", "7-ELEVEN", "12.50"}));
  const TTextElement* date = row->Texts[0];
  const TTextElement* memo = row->Texts[1];
  EXPECT_TRUE(date->isDate());
  EXPECT_EQ(date->Left, 10);
  // The split follows characters: "01/15" is 5 of the 14 in the block, so the date gets 140 * 5 /
  // 14 = 50 points.
  EXPECT_EQ(date->Width, 140 * 5 / 14);
  EXPECT_EQ(memo->Left, 60) << "the memo takes the description title's place";
  EXPECT_EQ(memo->Width, 200);
  EXPECT_EQ(FPage.Texts.size(), 2) << "the split-off date is the table's, not the page's";
}

TEST_F(RowBuilderTest, DateGluedToTheFirstDescriptionUnderAnotherFirstTitle) {
  Header({{"POSTED", 100, 10, 40}, {"DESCRIPTION", 100, 60, 200}, {"AMOUNT", 100, 300, 60}});
  Page({{"01/15 7-ELEVEN", 120, 10, 140}, {"12.50", 120, 320, 40}});
  TLine* row = Build(0);
  ASSERT_EQ(Values(row->Texts), (std::vector<std::string>{"01/15", "7-ELEVEN", "12.50"}));
  // Under a first title other than DATE, the memo keeps the rest of the glued block: left 10 + 50
  // = 60, width 140 - 50 = 90.
  const int w = 140 * 5 / 14;
  EXPECT_EQ(row->Texts[1]->Left, 10 + w) << "moved right by the date's share";
  EXPECT_EQ(row->Texts[1]->Width, 140 - w);
}

TEST_F(RowBuilderTest, SignPrintedApartFromTheAmount) {
  struct TCase {
    const char* Name;
    std::vector<TSpot> Amount;
    const char* Value;
    int Width;
  };
  // A CR, cr or minus beside the amount makes it negative. Only a sign in front widens it, from 30
  // to 36 points; one after the amount, or inside its span, leaves the width at 30.
  const TCase cases[] = {
      {"CR after", {{"12.50", 120, 320, 30}, {"CR", 120, 352, 8}}, "-12.50", 30},
      {"cr after, spaced", {{"12.50", 120, 320, 30}, {" cr ", 120, 352, 8}}, "-12.50", 30},
      {"minus after", {{"12.50", 120, 320, 30}, {"-", 120, 352, 5}}, "-12.50", 30},
      {"minus after, lower but inside", {{"12.50", 120, 320, 30}, {"-", 122, 330, 5}}, "-12.50", 30},
      {"minus before", {{"-", 120, 310, 6}, {"12.50", 120, 320, 30}}, "-12.50", 36},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TCompleteTable table;
    for (const TSpot& t :
         {TSpot{"DATE", 100, 10, 40}, TSpot{"DESCRIPTION", 100, 60, 200}, TSpot{"AMOUNT", 100, 300, 60}}) {
      table.Header.AddText(table.NewTitle(QString::fromUtf8(t.Value), t.Top, t.Left, t.Height, t.Width));
    }
    TPage page;
    page.Add(new TTextElement(QStringLiteral("01/15"), 120, 10, 10, 30));
    page.Add(new TTextElement(QStringLiteral("COFFEE"), 120, 60, 10, 60));
    for (const TSpot& s : c.Amount)
      page.Add(new TTextElement(QString::fromUtf8(s.Value), s.Top, s.Left, s.Height, s.Width));
    page.Add(new TTextElement(QStringLiteral("01/16"), 150, 10, 10, 30));
    int next = 0;
    TLine* row = RowBuilder::FindLine(table, page, page.Texts[0], next, 0);
    ASSERT_EQ(row->Texts.size(), 3);
    EXPECT_EQ(row->Texts[2]->Value(), QString::fromUtf8(c.Value));
    EXPECT_DOUBLE_EQ(row->Texts[2]->AmountValue(), -12.5);
    EXPECT_EQ(row->Texts[2]->Width, c.Width);
    EXPECT_EQ(page.Texts.size(), 4) << "the sign's own block is gone from the page";
    // With the sign's block removed, 01/16 sits at index 3 and opens the next row.
    EXPECT_EQ(next, 3);
  }
}

TEST_F(RowBuilderTest, WhatEndsARow) {
  // One printed line of a row (amount at 320), then what follows it.
  struct TCase {
    const char* Name;
    std::vector<TSpot> After;
    int BankCode;
    bool Taken;  // the first element after the line joins the row
  };
  // For bank 1, a line starting at or one point right of the description's left 60 ends the row,
  // and two points right continues it; for bank 5, any line after an amount ends it. The gap case
  // starts 25 points below the row's top of 120, against 12 for a joined line.
  const TCase cases[] = {
      {"description line", {{"SEATTLE WA", 132, 60, 80}}, 0, true},
      {"description line at x0, bank 1", {{"SEATTLE WA", 132, 60, 80}}, 1, false},
      {"one point right of x0, bank 1", {{"SEATTLE WA", 132, 61, 80}}, 1, false},
      {"two points right of x0, bank 1", {{"SEATTLE WA", 132, 62, 80}}, 1, true},
      {"any line once there is an amount, bank 5", {{"SEATTLE WA", 132, 60, 80}}, 5, false},
      {"next row's date", {{"01/16", 132, 10, 30}}, 0, false},
      {"gap of more than a line", {{"SEATTLE WA", 145, 60, 80}}, 0, false},
      {"summary line", {{"NEW BALANCE", 132, 60, 80}}, 0, false},
      {"total line", {{"Total", 132, 80, 40}}, 0, false},
      {"text with its own amount", {{"GROCERY", 132, 60, 60}, {"45.00", 132, 320, 40}}, 0, false},
      {"text under the amount", {{"REF 1234", 132, 320, 40}}, 0, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TCompleteTable table;
    for (const TSpot& t :
         {TSpot{"DATE", 100, 10, 40}, TSpot{"DESCRIPTION", 100, 60, 200}, TSpot{"AMOUNT", 100, 300, 60}}) {
      table.Header.AddText(table.NewTitle(QString::fromUtf8(t.Value), t.Top, t.Left, t.Height, t.Width));
    }
    TPage page;
    page.Add(new TTextElement(QStringLiteral("01/15"), 120, 10, 10, 30));
    page.Add(new TTextElement(QStringLiteral("COFFEE SHOP"), 120, 60, 10, 100));
    page.Add(new TTextElement(QStringLiteral("12.50"), 120, 320, 10, 40));
    for (const TSpot& s : c.After)
      page.Add(new TTextElement(QString::fromUtf8(s.Value), s.Top, s.Left, s.Height, s.Width));
    // Index 3 is the first element after the row's printed line, the one each case decides on.
    TTextElement* after = page.Texts[3];
    int next = 0;
    TLine* row = RowBuilder::FindLine(table, page, page.Texts[0], next, c.BankCode);
    bool taken = false;
    for (const TTextElement* e : row->Texts) {
      // A taken description line is joined into a cell, so the check also accepts a cell whose
      // value contains it.
      if (e == after || e->Value().contains(after->Value())) taken = true;
    }
    EXPECT_EQ(taken, c.Taken) << testing::PrintToString(Values(row->Texts));
    if (!c.Taken) {
      // When not taken, that element is where the next row starts.
      EXPECT_EQ(next, 3);
    }
  }
}

TEST_F(RowBuilderTest, MarginNoteBeyondTheAmountsIsPassedOver) {
  DateDescriptionAmount();
  Page({{"01/15", 120, 10, 30},
        {"COFFEE SHOP", 120, 60, 100},
        {"12.50", 120, 320, 40},
        {"*", 120, 500, 5},
        {"SEATTLE WA", 132, 60, 80}});
  TLine* row = Build(0);
  EXPECT_EQ(Values(row->Texts), (std::vector<std::string>{"01/15", "COFFEE SHOP SEATTLE WA", "12.50"}));
  // The * at left 500 lies past AMOUNT's span of 300-359; it is skipped, yet FindLine still gives
  // it the year.
  EXPECT_EQ(FPage.Texts[3]->Year, 2016) << "looked at, though not taken";
  // 4 is the page's last index, since the row runs to the end.
  EXPECT_EQ(FNext, 4);
}

TEST_F(RowBuilderTest, BalanceColumnClosesTheRow) {
  // A date printed in the description column below the row: under a header
  // ending in a balance it starts the next row, otherwise it is part of this
  // one.
  for (const bool balance : {true, false, true}) {
    SCOPED_TRACE(balance ? "balance header" : "amount header");
    TCompleteTable table;
    auto title = [&table](const char* value, int left, int width) {
      table.Header.AddText(table.NewTitle(QString::fromUtf8(value), 100, left, 10, width));
    };
    title("DATE", 10, 40);
    title("DESCRIPTION", 60, 200);
    title("AMOUNT", 300, 60);
    title(balance ? "BALANCE" : "AMOUNT", 380, 60);
    TPage page;
    page.Add(new TTextElement(QStringLiteral("01/15"), 120, 10, 10, 30));
    page.Add(new TTextElement(QStringLiteral("COFFEE"), 120, 60, 10, 60));
    page.Add(new TTextElement(QStringLiteral("12.50"), 120, 320, 10, 40));
    page.Add(new TTextElement(QStringLiteral("987.50"), 120, 390, 10, 40));
    page.Add(new TTextElement(QStringLiteral("01/16"), 132, 70, 10, 30));
    page.Add(new TTextElement(QStringLiteral("01/17"), 150, 10, 10, 30));
    int next = 0;
    TLine* row = RowBuilder::FindLine(table, page, page.Texts[0], next, 0);
    // Under BALANCE, the 01/16 in the description column at index 4 opens the next row; under a
    // second AMOUNT, it joins the description and 01/17 at index 5 opens the next row instead.
    EXPECT_EQ(next, balance ? 4 : 5);
    ASSERT_EQ(row->Texts.size(), 4);
    EXPECT_EQ(row->Texts[1]->Value(), balance ? QStringLiteral("COFFEE") : QStringLiteral("COFFEE 01/16"));
  }
}

TEST_F(RowBuilderTest, RowWithoutADateTakesTheLastOne) {
  DateDescriptionAmount();
  FTable.LastDate = QStringLiteral("01/14");
  Page({{"INTEREST", 120, 60, 80}, {"0.12", 120, 320, 40}});
  // With no date in the row, FindLine places this date under the DATE title's span (left 10, width
  // 40), dates it 2016 and keeps it off the page.
  TLine* row = Build(0);
  ASSERT_EQ(Values(row->Texts), (std::vector<std::string>{"01/14", "INTEREST", "0.12"}));
  EXPECT_EQ(row->Texts[0]->Left, 10);
  EXPECT_EQ(row->Texts[0]->Width, 40);
  EXPECT_EQ(row->Texts[0]->Year, 2016);
  EXPECT_EQ(FPage.Texts.size(), 2);
}

TEST_F(RowBuilderTest, HeaderWithoutDateColumnGetsOne) {
  Header({{"DESCRIPTION", 100, 10, 250}, {"AMOUNT", 100, 300, 60}});
  Page({{"01/15", 120, 10, 30}, {"COFFEE SHOP", 120, 60, 100}, {"12.50", 120, 320, 40}});
  TLine* row = Build(0);
  // The made-up DATE title takes the date element's left 10 and width 30, DESCRIPTION becomes
  // MEMO, and the memo title starts one point past the date's right edge, at 41.
  EXPECT_EQ(Values(FTable.Header.Texts), (std::vector<std::string>{"DATE", "MEMO", "AMOUNT"}));
  EXPECT_EQ(FTable.Header.Texts[0]->Left, 10);
  EXPECT_EQ(FTable.Header.Texts[0]->Width, 30);
  EXPECT_EQ(FTable.Header.Texts[1]->Left, 10 + 30 + 1);
  EXPECT_EQ(Values(row->Texts), (std::vector<std::string>{"01/15", "COFFEE SHOP", "12.50"}));
}

// A date title further right is the header's date column: no second one is
// made up in front of the description.
TEST_F(RowBuilderTest, HeaderWithADateTitleFurtherRightGetsNoOther) {
  Header({{"DESCRIPTION", 100, 10, 200}, {"DATE", 100, 220, 40}, {"AMOUNT", 100, 300, 60}});
  // The date is printed one point higher and comes first on the page, yet the row comes out in
  // header order: description, date, amount.
  Page({{"01/15", 119, 220, 30}, {"COFFEE SHOP", 120, 10, 100}, {"12.50", 120, 320, 40}});
  TLine* row = Build(0);
  EXPECT_EQ(Values(FTable.Header.Texts), (std::vector<std::string>{"DESCRIPTION", "DATE", "AMOUNT"}));
  EXPECT_EQ(Values(row->Texts), (std::vector<std::string>{"COFFEE SHOP", "01/15", "12.50"}));
}

// An amount printed in one text run with the description is split off while
// the row has no amount, dated or not, and becomes the row's amount (a row
// without a header then gets an amount title over it); a number that is no
// amount (no decimals) stays in the description once the row has its date.
TEST_F(RowBuilderTest, AmountGluedToTheDescriptionIsSplitOff) {
  struct TCase {
    const char* Name;
    const char* Text;
    std::vector<std::string> Row;
    const char* Amount;
  };
  // $12.50 has decimals, so it is split off and becomes the row's amount; 24 has none and stays in
  // the description.
  const TCase cases[] = {
      {"an amount in front", "$12.50 COFFEE SHOP", {"01/15", "$12.50", "COFFEE SHOP"}, "$12.50"},
      {"a number in front", "24 HOUR FITNESS", {"01/15", "24 HOUR FITNESS"}, nullptr},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // No titles here: the row is built without a header, and {} passes no tracer.
    TCompleteTable table;
    TPage page;
    page.Add(new TTextElement(QStringLiteral("01/15"), 120, 10, 10, 30));
    page.Add(new TTextElement(QString::fromUtf8(c.Text), 120, 60, 10, 180));
    page.Add(new TTextElement(QStringLiteral("01/16"), 140, 10, 10, 30));
    int next = 0;
    const TLine* row = RowBuilder::FindLine(table, page, page.Texts[0], next, 0, {});
    EXPECT_EQ(Values(row->Texts), c.Row);
    if (c.Amount)
      EXPECT_EQ(row->AmountText != nullptr ? row->AmountText->Value() : QString(),
                QString::fromUtf8(c.Amount));
    else
      EXPECT_EQ(row->AmountText, nullptr);
  }
}

TEST_F(RowBuilderTest, MonthAndDayPrintedApart) {
  DateDescriptionAmount();
  Page({{"JAN", 120, 10, 15},
        {"15", 120, 27, 10},
        {"COFFEE", 120, 60, 60},
        {"12.50", 120, 320, 40},
        {"FEB", 132, 60, 15},
        {"2", 132, 77, 10}});
  TLine* row = Build(0);
  // JAN at 10 and 15 at 27 lie side by side on one line and are read as the single date JAN 15.
  EXPECT_EQ(row->Texts.first()->Value(), QStringLiteral("JAN 15"));
  EXPECT_TRUE(row->Texts.first()->isDate());
  EXPECT_TRUE(FTrace.contains(QStringLiteral("for DESCRIPTION found FEB 2")))
      << FTrace.join('|').toStdString();
  EXPECT_EQ(FPage.Texts.size(), 4) << "both days are gone from the page";
}

TEST_F(RowBuilderTest, DateGluedToALaterDescriptionIsSplitIntoThePage) {
  Header({{"CHECK", 100, 10, 30},
          {"DATE", 100, 50, 40},
          {"DESCRIPTION", 100, 100, 150},
          {"AMOUNT", 100, 300, 60}});
  Page({{"1234", 120, 10, 20}, {"01/15 7-ELEVEN", 120, 50, 140}, {"50.00", 120, 320, 40}});
  TLine* row = Build(0);
  // Under a DATE title that is not first, the split date is inserted into the page after 1234, so
  // page and row hold the same four elements in the same order.
  ASSERT_EQ(FPage.Texts.size(), 4) << "the date split off the description is the page's";
  EXPECT_EQ(Values(FPage.Texts), (std::vector<std::string>{"1234", "01/15", "7-ELEVEN", "50.00"}));
  EXPECT_EQ(Values(row->Texts), Values(FPage.Texts));
  EXPECT_EQ(row->DateText, FPage.Texts[1]);
  EXPECT_EQ(FPage.Texts[1]->Width, 140 * 5 / 14);
  // The date takes 5 of the 14 characters, which is 50 points, and the description starts right
  // after it at 100.
  EXPECT_EQ(FPage.Texts[2]->Left, 50 + 140 * 5 / 14);
  // 3 is the page's last index, because the row runs to the end.
  EXPECT_EQ(FNext, 3);
}

// AdjustLineToHeader alone, on a row already sorted left to right.
TEST_F(RowBuilderTest, AdjustInsertsEmptyCellsForMissingColumns) {
  Header({{"DATE", 100, 10, 40},
          {"DESCRIPTION", 100, 60, 200},
          {"AMOUNT", 100, 300, 60},
          {"BALANCE", 100, 380, 60}});
  // The date is 12 high and the amount 10; the empty cells take 12, the tallest element seen
  // before them.
  Page({{"01/15", 120, 10, 30, 12}, {"987.50", 120, 390, 40}});
  TLine line;
  for (TTextElement* e : FPage.Texts) line.AddText(e);
  RowBuilder::AdjustLineToHeader(FTable, line, [this](const QString& s) { FTrace.append(s); });
  ASSERT_EQ(Values(line.Texts), (std::vector<std::string>{"01/15", "", "", "987.50"}));
  EXPECT_EQ(line.Texts[1]->Left, 60);
  EXPECT_EQ(line.Texts[2]->Left, 300);
  EXPECT_EQ(line.Texts[1]->Height, 12) << "the tallest element seen so far";
  EXPECT_EQ(line.Texts[1]->Top, 120);
  EXPECT_TRUE(FTrace.contains(QStringLiteral("inserting empty for DESCRIPTION")));
  EXPECT_EQ(FPage.Texts.size(), 2) << "empty cells are the table's";
}

// Assembly reads a fitted row by column index, so a cell printed a little
// lower than the rest of its row (a label in a larger font) keeps its column.
TEST_F(RowBuilderTest, FittedRowStaysInColumnOrder) {
  Header({{"DATE", 100, 10, 40},
          {"DESCRIPTION", 100, 60, 200},
          {"DEBITS", 100, 300, 40},
          {"CREDITS", 100, 360, 40},
          {"BALANCE", 100, 420, 40}});
  // Ending Balance sits 3 points lower and is 16 high, and the balance starts at 415, 5 points
  // left of its title; the row still has five cells, with DEBITS and CREDITS empty.
  Page({{"12/24", 120, 10, 30}, {"Ending Balance", 123, 60, 90, 16}, {"24,291.45", 120, 415, 45}});
  const TLine* row = Build(0);
  EXPECT_EQ(Values(row->Texts), (std::vector<std::string>{"12/24", "Ending Balance", "", "", "24,291.45"}));
}

TEST_F(RowBuilderTest, AdjustJoinsElementsUnderOneTitle) {
  struct TCase {
    const char* Name;
    const char* Second;
    const char* Joined;
  };
  const TCase cases[] = {
      {"different values", "SHOP", "COFFEE SHOP"},
      {"equal values", "COFFEE", "COFFEE"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TCompleteTable table;
    for (const TSpot& t :
         {TSpot{"DATE", 100, 10, 40}, TSpot{"DESCRIPTION", 100, 60, 200}, TSpot{"AMOUNT", 100, 300, 60}}) {
      table.Header.AddText(table.NewTitle(QString::fromUtf8(t.Value), t.Top, t.Left, t.Height, t.Width));
    }
    TPage page;
    page.Add(new TTextElement(QStringLiteral("01/15"), 120, 10, 10, 30));
    page.Add(new TTextElement(QStringLiteral("COFFEE"), 120, 60, 10, 60));
    // The second part lies one line below the first, under the same DESCRIPTION title.
    page.Add(new TTextElement(QString::fromUtf8(c.Second), 132, 60, 10, 60));
    page.Add(new TTextElement(QStringLiteral("12.50"), 120, 320, 10, 40));
    TLine line;
    for (TTextElement* e : page.Texts) line.AddText(e);
    RowBuilder::AdjustLineToHeader(table, line);
    EXPECT_EQ(Values(line.Texts), (std::vector<std::string>{"01/15", c.Joined, "12.50"}));
    // 141 is the lower part's top 132 plus height 10, less one.
    EXPECT_EQ(line.Texts[1]->Bottom(), 141);
    EXPECT_EQ(page.Texts.size(), 4) << "the joined element stays on its page";
    // The joined element stays on the page with its value emptied; equal values are kept once, not
    // doubled.
    EXPECT_TRUE(page.Texts[2]->Value().isEmpty());
  }
}

// After fitting, cell k is column k: two amounts under one title are never
// joined into one number (the title keeps the one under it), and what no
// title took goes to the title it stands under, or leaves the row.
TEST_F(RowBuilderTest, AdjustGivesEachTitleExactlyOneCell) {
  struct TCase {
    const char* Name;
    std::vector<TSpot> Titles;
    std::vector<TSpot> Row;
    std::vector<std::string> Cells;
  };
  const std::vector<TSpot> threeTitles = {
      {"DATE", 100, 10, 40}, {"DESCRIPTION", 100, 60, 200}, {"AMOUNT", 100, 300, 60}};
  const std::vector<TSpot> fiveTitles = {{"DATE", 100, 10, 40},
                                         {"DESCRIPTION", 100, 60, 200},
                                         {"DEBITS", 100, 300, 40},
                                         {"CREDITS", 100, 360, 40},
                                         {"BALANCE", 100, 430, 40}};
  // In the first case, 34,50 at 400 stands right of AMOUNT's span and leaves the row. In the
  // second, sorting puts 12.00 at left 300 before the * at 305, DEBITS keeps 12.00, and CREDITS
  // gets an empty cell.
  const TCase cases[] = {
      {"two amounts under the last title",
       threeTitles,
       {{"01/15", 120, 10, 30}, {"COFFEE", 120, 60, 60}, {"12.00", 120, 320, 40}, {"34,50", 120, 400, 35}},
       {"01/15", "COFFEE", "12.00"}},
      {"a stray mark in the debit column",
       fiveTitles,
       {{"01/15", 120, 10, 30},
        {"COFFEE", 120, 60, 60},
        {"*", 120, 305, 5},
        {"12.00", 120, 300, 40},
        {"1,000.00", 120, 430, 40}},
       {"01/15", "COFFEE", "12.00", "", "1,000.00"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TCompleteTable table;
    for (const TSpot& t : c.Titles)
      table.Header.AddText(table.NewTitle(QString::fromUtf8(t.Value), t.Top, t.Left, t.Height, t.Width));
    TPage page;
    TLine line;
    for (const TSpot& e : c.Row)
      line.AddText(page.Add(new TTextElement(QString::fromUtf8(e.Value), e.Top, e.Left, e.Height, e.Width)));
    // The cells reach AdjustLineToHeader in left-to-right order, which decides which of the two
    // elements under DEBITS comes first.
    PDFElements::SortElements(line.Texts, PDFElements::TextElementLeftComparer);
    RowBuilder::AdjustLineToHeader(table, line);
    EXPECT_EQ(Values(line.Texts), c.Cells);
  }
}

}  // namespace
