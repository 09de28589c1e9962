/*
 * Tests TCompleteTable's header handling on hand-placed text elements. It covers how a title's
 * text maps to a column kind, and how the titles of a header combine into a map with complete and
 * found flags. It also covers which elements a table already holds, when an element starts a line
 * on a page, and how titles are made up from a data row. Those made-up titles come either as Date
 * and Amount added to a partial header, or as a whole artificial header chosen by bank code. The
 * fixture owns every element it creates, while lines and tables only point at them. Shared date
 * and bank-code state is reset before each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "pdf/CompleteTable.h"
#include "pdf/PDFElements.h"
#include "recognition/DateHelper.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

namespace {

class CompleteTableTest : public ::testing::Test {
 protected:
  // TDateHelper and the elements' bank code are shared state. Resetting them keeps one test's
  // values out of the next.
  void SetUp() override {
    TDateHelper::Reset();
    PDFElements::ResetElementsBankCode();
  }
  void TearDown() override { TDateHelper::Reset(); }

  // Creates an element owned by FElements and returns a pointer that stays valid for the whole
  // test. Each element sits in its own unique_ptr, so the vector growing never moves it. The
  // defaults are top 0, left 0, height 10 and width 20.
  TTextElement* E(const char* value, int top = 0, int left = 0, int height = 10, int width = 20) {
    FElements.push_back(std::make_unique<TTextElement>(QString::fromUtf8(value), top, left, height, width));
    return FElements.back().get();
  }
  // A line of elements placed left to right on one top.
  TLine Row(std::initializer_list<const char*> values, int top = 100) {
    // Elements are 40 wide and 10 high, with lefts of 10, 70, 130 and so on, stepping by 60.
    TLine line;
    int left = 10;
    for (const char* value : values) {
      line.AddText(E(value, top, left, 10, 40));
      left += 60;
    }
    return line;
  }
  // Returns the header's title values, in the header's order.
  static QStringList Titles(const TLine& header) {
    QStringList titles;
    for (const TTextElement* t : header.Texts) titles.append(t->Value());
    return titles;
  }

  TestSupport::TScopedPlatform FPlatform;
  std::vector<std::unique_ptr<TTextElement>> FElements;
};

}  // namespace

TEST_F(CompleteTableTest, ColumnKindsOfHeaderTexts) {
  struct TCase {
    const char* Text;
    int Kind;
  };
  // The default mode gives "Date Description" the date kind 48. A plain "Reference", an ordinary
  // payee and the empty string all map to 0.
  const TCase cases[] = {
      {"DATE", 48},
      {"Posting Date", 48},
      {"TRANSACTION DATE", 48},
      {"Trans", 48},
      {"Date Description", 48},  // start mode
      {"TRANSACTION", 49},
      {"Description", 49},
      {"DETAILS", 49},
      {"Withdrawals", 2},
      {"Debit", 2},
      {"Deposits", 4},
      {"Payments", 4},
      {"Amount", 6},
      {"Balance", 8},
      {"Memo", 1},
      {"Check No.", 1},
      {"Type", 1},
      {"Reference", 0},
      {"GROCERY STORE", 0},
      {"", 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(TCompleteTable::HeaderTextMap(QString::fromUtf8(c.Text)), c.Kind);
  }
  // The three modes on their own.
  EXPECT_EQ(TCompleteTable::HeaderTextMapPrecise(QStringLiteral("Date Description"), true, true), 0);
  // With its first flag true, the same text maps to 0. Only with that flag false is it a date
  // title.
  EXPECT_EQ(TCompleteTable::HeaderTextMapPrecise(QStringLiteral("Date Description"), false, true), 48);
  // "Posted Trans Date" is refused while the second flag is true, and becomes a date title with
  // both flags false.
  EXPECT_EQ(TCompleteTable::HeaderTextMapPrecise(QStringLiteral("Posted Trans Date"), false, true), 0);
  EXPECT_EQ(TCompleteTable::HeaderTextMapPrecise(QStringLiteral("Posted Trans Date"), false, false), 48);
}

TEST_F(CompleteTableTest, HeaderMapCompleteAndFound) {
  struct TCase {
    std::initializer_list<const char*> Titles;
    int Map;
    bool Complete;
    bool Found;
  };
  // Each expected map equals the bitwise OR of the titles' kinds from the previous test. For
  // example, DATE 48 with AMOUNT 6 gives 54, and MEMO 1 with AMOUNT 6 gives 7. Five titles give
  // 48|49|2|4|8 = 63, and no titles give 0.
  const TCase cases[] = {
      {{"DATE", "DESCRIPTION"}, 49, true, true},
      {{"DATE", "AMOUNT"}, 54, true, true},
      {{"MEMO", "AMOUNT"}, 7, false, true},
      {{"DESCRIPTION", "AMOUNT"}, 55, true, true},  // an exact DESCRIPTION counts as date too
      {{"DATE", "DESCRIPTION", "DEBIT", "CREDIT", "BALANCE"}, 63, true, true},
      {{"DATE"}, 48, false, false},
      {{}, 0, false, false},
  };
  for (const TCase& c : cases) {
    // A fresh table per case keeps titles from one case out of the next.
    TCompleteTable table;
    QStringList names;
    for (const char* title : c.Titles) {
      table.Header.AddText(E(title));
      names.append(QString::fromUtf8(title));
    }
    SCOPED_TRACE(names.join(QLatin1Char(',')).toStdString());
    EXPECT_EQ(table.HeaderMap(), c.Map);
    EXPECT_EQ(table.HeaderComplete(), c.Complete);
    EXPECT_EQ(table.HeaderFound(), c.Found);
  }
}

TEST_F(CompleteTableTest, DateAndAmountColumns) {
  struct TCase {
    const char* Text;
    bool Date;
    bool Amount;
  };
  // "Transaction Date" and "Date Reference" both contain Date, yet neither counts as a date
  // column.
  const TCase cases[] = {
      {"Date", true, false},
      {"Posting Date", true, false},
      {"Transaction Date", false, false},  // holds the description word TRANSACTION
      {"Date Reference", false, false},
      {"Balance", false, true},
      {"Withdrawals", false, true},
      {"Amount", false, true},
      {"Description", false, false},
      {"Reference", false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(TCompleteTable::IsDateColumn(QString::fromUtf8(c.Text)), c.Date);
    EXPECT_EQ(TCompleteTable::IsAmountColumn(QString::fromUtf8(c.Text)), c.Amount);
  }
}

TEST_F(CompleteTableTest, InLinesLooksAtHeaderAndRows) {
  TCompleteTable table;
  TTextElement* title = E("DATE");
  TTextElement* cell = E("01/15");
  TTextElement* loose = E("PAYMENT");
  table.Header.AddText(title);
  TLine* row = table.NewRow();
  row->AddText(cell);
  // A row returned by NewRow is not searched until it is appended to Lines. So InLines looks only
  // at Header and Lines.
  EXPECT_FALSE(table.InLines(cell));
  table.Lines.append(row);
  EXPECT_TRUE(table.InLines(title));
  EXPECT_TRUE(table.InLines(cell));
  EXPECT_FALSE(table.InLines(loose));
  // A null element is reported as not held, rather than matched.
  EXPECT_FALSE(table.InLines(nullptr));
}

TEST_F(CompleteTableTest, FirstInLine) {
  TPage page;
  // Sorted page: a three-element row, a two-element row starting with a
  // date, and a two-element row of text and amount.
  TTextElement* date1 = page.Add(new TTextElement(QStringLiteral("01/15"), 100, 10, 10, 30));
  TTextElement* memo1 = page.Add(new TTextElement(QStringLiteral("PAYMENT"), 100, 80, 10, 60));
  // This element sits one point lower than the row's others and still belongs to that row.
  page.Add(new TTextElement(QStringLiteral("45.00"), 101, 300, 10, 30));
  TTextElement* date2 = page.Add(new TTextElement(QStringLiteral("01/16"), 120, 10, 10, 30));
  page.Add(new TTextElement(QStringLiteral("12.50"), 120, 300, 10, 30));
  TTextElement* memo3 = page.Add(new TTextElement(QStringLiteral("FEE"), 140, 80, 10, 60));
  page.Add(new TTextElement(QStringLiteral("3.00"), 140, 300, 10, 30));
  // An element printed left of a text on the same line, after it in the list.
  TTextElement* memo4 = page.Add(new TTextElement(QStringLiteral("REFUND"), 160, 80, 10, 60));
  page.Add(new TTextElement(QStringLiteral("01/20"), 160, 10, 10, 30));
  page.Add(new TTextElement(QStringLiteral("9.00"), 160, 300, 10, 30));

  // The third argument is the element's own index in the page's list: 0, 1, 3, 5 and 7 below.
  EXPECT_TRUE(TCompleteTable::FirstInLine(page, date1, 0));
  EXPECT_FALSE(TCompleteTable::FirstInLine(page, memo1, 1));  // the date before it is on its line
  EXPECT_TRUE(TCompleteTable::FirstInLine(page, date2, 3));   // two elements, a date first
  EXPECT_FALSE(TCompleteTable::FirstInLine(page, memo3, 5));  // two elements, no date
  EXPECT_FALSE(TCompleteTable::FirstInLine(page, memo4, 7));  // 01/20 lies left of it
  EXPECT_FALSE(TCompleteTable::FirstInLine(page, nullptr, 0));
}

// With the header at top 80 and height 12, and row elements at lefts 10, 70 and 130, each 40 wide:
// the added Date title takes the header's top and height with the first element's left and width.
// DESCRIPTION then moves to 70, and Amount is placed at 130.
TEST_F(CompleteTableTest, AddDateAndAmountToHeader) {
  TCompleteTable table;
  table.Header.AddText(E("DESCRIPTION", 80, 10, 12, 100));
  const TLine row = Row({"01/15", "PAYMENT", "45.00"});

  table.AddDateToHeader(row);
  ASSERT_EQ(Titles(table.Header), (QStringList{"Date", "DESCRIPTION"}));
  const TTextElement* date = table.Header.Texts[0];
  EXPECT_EQ(date->Top, 80);
  EXPECT_EQ(date->Left, 10);
  EXPECT_EQ(date->Width, 40);
  EXPECT_EQ(date->Height, 12);
  EXPECT_EQ(table.Header.Texts[1]->Left, 70);  // moved over the row's second element

  table.AddAmountToHeader(row);
  ASSERT_EQ(Titles(table.Header), (QStringList{"Date", "DESCRIPTION", "Amount"}));
  const TTextElement* amount = table.Header.Texts[2];
  EXPECT_EQ(amount->Top, 80);
  EXPECT_EQ(amount->Left, 130);
  EXPECT_EQ(amount->Width, 40);
  EXPECT_EQ(amount->Height, 12);

  // Rows that do not qualify leave the header alone.
  TCompleteTable other;
  other.Header.AddText(E("DESCRIPTION", 80, 10, 12, 100));
  // The four rows tried below are: a date that is not first, a date alone, an amount that is not
  // last, and an integer 1234 in last place. None of them adds a title.
  other.AddDateToHeader(Row({"PAYMENT", "01/15"}));
  other.AddDateToHeader(Row({"01/15"}));
  other.AddAmountToHeader(Row({"45.00", "PAYMENT"}));
  other.AddAmountToHeader(Row({"PAYMENT", "1234"}));
  EXPECT_EQ(Titles(other.Header), (QStringList{"DESCRIPTION"}));
}

TEST_F(CompleteTableTest, ArtificialHeaderTitlesARow) {
  struct TCase {
    const char* Name;
    std::initializer_list<const char*> Row;
    int BankCode;
    QStringList Titles;
  };
  // With bank 5, "1234" gets no Check title, and a leading "12" becomes "Row #". With bank 6, a
  // second date gets no date title and the row yields only Date, Memo and Amount. Further amounts
  // and dates are numbered "Amount 2", "Amount 3" and "Date 2". The marks "*" and "^" get no
  // title.
  const TCase cases[] = {
      {"date check memo amount",
       {"01/15", "1234", "GROCERY STORE", "45.00"},
       0,
       {"Date", "Check", "Memo", "Amount"}},
      {"bank 5 has no checks", {"01/15", "1234", "GROCERY STORE", "45.00"}, 5, {"Date", "Memo", "Amount"}},
      {"second and third amount",
       {"01/15", "PAYMENT", "45.00", "12.50", "1,045.00"},
       0,
       {"Date", "Memo", "Amount", "Amount 2", "Amount 3"}},
      {"second date", {"01/15", "01/16", "PAYMENT", "45.00"}, 0, {"Date", "Date 2", "Memo", "Amount"}},
      {"bank 6 reads later dates as memo",
       {"01/15", "01/16", "PAYMENT", "45.00"},
       6,
       {"Date", "Memo", "Amount"}},
      {"row number first", {"12", "01/15", "PAYMENT", "45.00"}, 5, {"Row #", "Date", "Memo", "Amount"}},
      {"check marks pass", {"01/15", "*", "PAYMENT", "^", "45.00"}, 0, {"Date", "Memo", "Amount"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TCompleteTable table;
    const TLine row = Row(c.Row);
    table.ArtificialHeader(row, c.BankCode);
    EXPECT_EQ(Titles(table.Header), c.Titles);
    EXPECT_TRUE(table.IsHeaderArtificial);
    for (const TTextElement* title : table.Header.Texts) {
      EXPECT_EQ(title->Top, 98);  // two points above the row
      // Made-up titles are 1 high and as wide as the 40-point element under them.
      EXPECT_EQ(title->Height, 1);
      EXPECT_EQ(title->Width, 40);
    }
  }
}

TEST_F(CompleteTableTest, ArtificialHeaderDetails) {
  {
    // A header that was found stays.
    TCompleteTable table;
    table.Header.AddText(E("DATE", 80, 10));
    table.Header.AddText(E("AMOUNT", 80, 300));
    table.ArtificialHeader(Row({"01/15", "PAYMENT", "45.00"}), 0);
    EXPECT_EQ(Titles(table.Header), (QStringList{"DATE", "AMOUNT"}));
    // DATE and AMOUNT already make a complete header, so nothing is replaced and the flag stays
    // false.
    EXPECT_FALSE(table.IsHeaderArtificial);
  }
  {
    // One title left from an incomplete header: titles go on its top.
    TCompleteTable table;
    table.Header.AddText(E("MEMO", 70, 500));
    table.ArtificialHeader(Row({"01/15", "PAYMENT", "45.00"}), 0);
    EXPECT_EQ(Titles(table.Header), (QStringList{"Date", "Memo", "Amount"}));
    // The single title is replaced, but its top of 70 is kept instead of the row's 100 minus 2.
    EXPECT_EQ(table.Header.Texts.first()->Top, 70);
  }
  {
    // Debit and credit columns remembered from an incomplete header: the
    // amounts under them get no titles of their own.
    TCompleteTable table;
    // These are set by hand, as FindHeader leaves them after an incomplete header. 45.00 at left
    // 210 falls under Withdrawals, which spans 200 to 250.
    table.DebitColumn = E("Withdrawals", 70, 200, 10, 50);
    table.CreditColumn = E("Deposits", 70, 260, 10, 50);
    TLine row;
    row.AddText(E("01/15", 100, 10, 10, 40));
    row.AddText(E("PAYMENT", 100, 70, 10, 80));
    row.AddText(E("45.00", 100, 210, 10, 40));
    row.AddText(E("7.00", 100, 400, 10, 30));
    table.ArtificialHeader(row, 0);
    // PAYMENT, left of both columns, is the memo (the span from "Date" to
    // "Credit" once covered it and left the description untitled); 7.00,
    // right of both columns, is no amount column while both exist.
    EXPECT_EQ(Titles(table.Header), (QStringList{"Date", "Memo", "Debit", "Credit"}));
  }
  {
    // Width: up to the next element when that starts inside this one, and
    // never above 100.
    TCompleteTable table;
    TLine row;
    row.AddText(E("01/15", 100, 10, 10, 40));
    row.AddText(E("GROCERY STORE OF THE NORTH", 100, 60, 10, 300));
    row.AddText(E("45.00", 95, 300, 10, 40));
    table.ArtificialHeader(row, 0);
    ASSERT_EQ(Titles(table.Header), (QStringList{"Date", "Memo", "Amount"}));
    // 45.00 starts at 300, inside the memo's span of 60 to 360. That would give 300 - 60 - 1 =
    // 239, which is capped to 100. 45.00 sits at top 95, not 100, and still gets its Amount title.
    EXPECT_EQ(table.Header.Texts[1]->Width, 100);
    TCompleteTable narrow;
    TLine overlapping;
    overlapping.AddText(E("01/15", 100, 10, 10, 40));
    overlapping.AddText(E("PAY", 100, 30, 10, 40));
    overlapping.AddText(E("45.00", 100, 300, 10, 40));
    narrow.ArtificialHeader(overlapping, 0);
    ASSERT_FALSE(narrow.Header.Texts.isEmpty());
    EXPECT_EQ(narrow.Header.Texts[0]->Width, 19);  // 30 - 10 - 1
  }
}
