// The page pass of the statement reader, fed with fake pages: lists of
// positioned texts as the extractor would deliver them.
#include <gtest/gtest.h>

#include <QDate>
#include <QTemporaryDir>

#include "StatementTestEnvironment.h"
#include "model/ParsedTransaction.h"
#include "pdf/CompleteTable.h"
#include "pdf/PDFStatementParser.h"
#include "recognition/DateNumber.h"
#include "support/PdfWriter.h"

namespace {

// One positioned text; the width follows from the text when not given.
struct TCell {
  // Distance from the top of the page. Lower rows have larger values, for example a header at 300
  // and its row at 314.
  int Top;
  int Left;
  QString Text;
  // Zero means "work it out from the text" in MakePage.
  int Width = 0;
};

// Builds a 612 by 792 page holding one size-9 text per cell. The caller owns the returned page. A
// width left at 0 becomes 5 points per character, so "COFFEE SHOP" gets 55.
TPage* MakePage(int number, const QList<TCell>& cells) {
  auto* page = new TPage();
  page->Number = number;
  page->Width = 612;
  page->Height = 792;
  for (const TCell& c : cells) {
    const int width = c.Width > 0 ? c.Width : static_cast<int>(c.Text.size()) * 5;
    page->Add(new TTextElement(c.Text, c.Top, c.Left, 9, width));
  }
  return page;
}

// Reads the texts in the page's order after the run, so it shows the texts the pass joined or
// reordered.
QStringList Values(const TPage* page) {
  QStringList out;
  for (const TTextElement* e : page->Texts) out << e->Value();
  return out;
}

QDate DateOf(const TParsedTransaction* t) { return DateNumber::ToDate(t->Date()); }

class StatementRunTest : public ::testing::Test {
 protected:
  // The fixture owns the pages that Run builds and frees them at the end of each test.
  ~StatementRunTest() override { qDeleteAll(Pages); }

  QList<TParsedTransaction*> Run(const QList<QList<TCell>>& pages) {
    // Page numbers start at 1, and the pages stay in Pages so that tests can look at them after
    // the pass.
    for (int k = 0; k < pages.size(); ++k) Pages.append(MakePage(k + 1, pages[k]));
    QList<TParsedTransaction*> out;
    // Calls the page pass directly, with no PDF file or text extraction.
    Parser.Run(Pages, out);
    return out;
  }

  // Declared before Parser, so the environment with current year 2018 exists before the parser is
  // built and outlasts it.
  TStatementEnvironment Env{2018};
  TPDFStatementParser Parser;
  QList<TPage*> Pages;
};

// A table of a date, a description and an amount under its header line.
QList<TCell> TableWithRow(int top, const QString& amount) {
  return {{top, 40, "Date"},       {top, 100, "Description"},      {top, 500, "Amount"},
          {top + 14, 40, "01/15"}, {top + 14, 100, "COFFEE SHOP"}, {top + 14, 500, amount}};
}

TEST_F(StatementRunTest, RepairsJoinValuesThePdfSplit) {
  struct TCase {
    const char* Name;
    QList<TCell> Cells;
    QStringList Expected;
  };
  // Each case is one line of split blocks and the single value the pass must leave in its place.
  // None of them forms a table, so no transaction comes out.
  const TCase cases[] = {
      {"trailing minus in its own block", {{100, 300, "12.50"}, {100, 340, "-"}}, {"-12.50"}},
      {"day, month and year", {{100, 40, "15"}, {100, 55, "JAN"}, {100, 75, "2017"}}, {"15 JAN 2017"}},
      {"month and day", {{100, 40, "JAN"}, {100, 60, "15"}}, {"JAN 15"}},
      {"check number title", {{100, 40, "Check"}, {100, 70, "#"}}, {"Check #"}},
      {"balance forward", {{100, 40, "Balance"}, {100, 80, "forward"}}, {"Balance forward"}},
      {"equals signs removed", {{100, 40, "==NOTICE=="}}, {"NOTICE"}},
      {"range word printed after both dates",
       {{100, 40, "01/01/2017"}, {100, 100, "01/31/2017"}, {100, 160, "TO"}},
       {"01/01/2017 TO 01/31/2017"}},
      {"bank name in two blocks", {{100, 40, "TD"}, {100, 55, "CANADA"}}, {"TD CANADA"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case gets a fresh environment and parser, so nothing carries over from the case before.
    TStatementEnvironment env(2018);
    TPDFStatementParser parser;
    QList<TPage*> pages{MakePage(1, c.Cells)};
    QList<TParsedTransaction*> out;
    parser.Run(pages, out);
    EXPECT_EQ(Values(pages[0]), c.Expected);
    EXPECT_TRUE(out.isEmpty());
    qDeleteAll(pages);
  }
}

// What a new table takes over from the one it closes.
TEST_F(StatementRunTest, FlushTableCarriesHeaderAndSectionFlags) {
  struct TCase {
    const char* Name;
    int BankCode;
    bool KeepHeader;
    QString Text;
    bool KeepSkip;
    bool OldHasRow;
    int HeaderTitles;  // of the new table
    bool Debits, Credits, Checks, Skip;
  };
  // Fields in order: bank code, keep the header, section text, keep the skip mark, whether the old
  // table has a row, then the expected titles and flags of the new table. For example, the first
  // case carries both titles and the debit, credit and check flags, but drops skip because
  // KeepSkip is false.
  const TCase cases[] = {
      {"same header goes on", 0, true, "DEPOSITS", false, true, 2, true, true, true, false},
      {"skip mark kept on request", 0, true, "DEPOSITS", true, true, 2, true, true, true, true},
      {"bank 17 never carries the header", 17, true, "DEPOSITS", false, true, 0, true, true, true, false},
      {"without header and text the flags go", 0, false, "", false, true, 0, false, false, false, false},
      {"a section text keeps the flags", 0, false, "TOTAL DEBITS", false, true, 0, true, true, true, false},
      {"bank 20 clears debit and credit after rows", 20, true, "X", false, true, 2, false, false, true,
       false},
      {"bank 20 keeps them before any row", 20, true, "X", false, false, 2, true, true, true, false},
      {"bank 25 clears debit, credit and checks", 25, true, "X", false, true, 2, false, false, false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TPage page;
    TPDFStatementParser parser;
    // The bank code is set before any flush, because the flush rules depend on it.
    parser.BankCode = c.BankCode;
    // This first flush only gives the parser a current table, which then stands in as the table to
    // close.
    parser.FlushTable(false, QString(), false);
    TCompleteTable* old = parser.CurrentTable;
    // Both titles sit at top 100, so the move of a carried header to top 0 can be seen.
    old->Header.AddText(page.Add(new TTextElement("Date", 100, 10, 9, 30)));
    old->Header.AddText(page.Add(new TTextElement("Amount", 100, 300, 9, 40)));
    // Every flag starts true, so each case shows which flags survive the flush.
    old->debits = old->credits = old->checks = old->skip = true;
    // Whether the old table already holds a row; the two bank 20 cases differ only in this.
    if (c.OldHasRow) old->Lines.append(old->NewRow());
    parser.FlushTable(c.KeepHeader, c.Text, c.KeepSkip);
    const TCompleteTable* now = parser.CurrentTable;
    ASSERT_NE(now, old);
    EXPECT_EQ(parser.CompleteTables.last(), now);
    EXPECT_EQ(now->HeaderText, c.Text);
    // A carried header has both titles (2); otherwise it has none.
    ASSERT_EQ(now->Header.Texts.size(), c.HeaderTitles);
    // A carried header is the same titles, moved to the top of the page.
    for (int k = 0; k < c.HeaderTitles; ++k) {
      EXPECT_EQ(now->Header.Texts[k], old->Header.Texts[k]);
      EXPECT_EQ(now->Header.Texts[k]->Top, 0);
    }
    EXPECT_EQ(now->debits, c.Debits);
    EXPECT_EQ(now->credits, c.Credits);
    EXPECT_EQ(now->checks, c.Checks);
    EXPECT_EQ(now->skip, c.Skip);
  }
}

TEST_F(StatementRunTest, ThreeTopsWithinTwoPointsEndOnOneTop) {
  // Tops of 100, 102 and 100 lie within two points, so all three must end on one line at 100.
  Run({{{100, 40, "ALPHA"}, {102, 100, "BETA"}, {100, 160, "GAMMA"}}});
  ASSERT_EQ(Pages[0]->Texts.size(), 3);
  for (const TTextElement* e : Pages[0]->Texts) EXPECT_EQ(e->Top, 100) << e->Value().toStdString();
  // Texts on one line are ordered left to right.
  EXPECT_EQ(Values(Pages[0]), (QStringList{"ALPHA", "BETA", "GAMMA"}));
}

// Bank code 8 switches the one-point line tolerance off; a statement read
// after one from that bank is sorted with it on again.
TEST_F(StatementRunTest, BankOfAnEarlierStatementDoesNotSortTheNext) {
  // Sets the bank-wide state that an earlier statement would leave. The texts at tops 101 and 100
  // are one line only with the one-point tolerance on, and then FIRST (left 40) comes before
  // SECOND.
  PDFElements::SetElementsBankCode(8);
  Run({{{100, 300, "SECOND"}, {101, 40, "FIRST"}}});
  EXPECT_EQ(Values(Pages[0]), (QStringList{"FIRST", "SECOND"}));
}

// Page 1 tells the bank and the kind of statement. Bank code 5 asks again at
// every text, and asking once a kind is known answers 0: its statement type is
// what the last text gives after a text that gave none.
TEST_F(StatementRunTest, BankAndStatementTypeFromPageOne) {
  struct TCase {
    const char* Name;
    QStringList Texts;
    int Bank, Type;
  };
  const TCase cases[] = {
      {"checking", {"GRANITE VALLEY BANK", "YOUR CHECKING ACCOUNT"}, 0, 1},
      {"credit card", {"CRESTLINE CARD SERVICES", "ACCOUNT SUMMARY"}, 0, 2},
      {"bank 5, card text last", {"CAPITAL ONE", "ACCOUNT SUMMARY", "VISA SIGNATURE"}, 5, 2},
      {"bank 5, card text followed by another", {"CAPITAL ONE", "VISA SIGNATURE", "ACCOUNT SUMMARY"}, 5, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TStatementEnvironment env(2018);
    TPDFStatementParser parser;
    QList<TCell> cells;
    // One text per line, 20 points apart from top 50, in the order listed.
    for (int k = 0; k < c.Texts.size(); ++k) cells.append({50 + 20 * k, 40, c.Texts[k]});
    QList<TPage*> pages{MakePage(1, cells)};
    QList<TParsedTransaction*> out;
    parser.Run(pages, out);
    EXPECT_EQ(parser.BankCode, c.Bank);
    EXPECT_EQ(parser.StatementType, c.Type);
    qDeleteAll(pages);
  }
}

TEST_F(StatementRunTest, StatementYearFromText) {
  struct TCase {
    const char* Name;
    QList<TCell> Cells;
    int ExpectedYear;
    QDate From, To;
  };
  const TCase cases[] = {
      {"period in one text", {{60, 300, "Statement Period 01/01/2017 to 01/31/2017"}}, 2017, {}, {}},
      {"period across a year end",
       {{60, 300, "Statement Period 12/15/2016 to 01/14/2017"}},
       2016,
       {2016, 12, 15},
       {2017, 1, 14}},
      {"period in three blocks",
       {{60, 300, "12/15/2016"}, {60, 360, "through"}, {60, 400, "01/14/2017"}},
       2016,
       {2016, 12, 15},
       {2017, 1, 14}},
      {"two dates side by side", {{60, 300, "03/01/2017"}, {60, 360, "03/31/2017"}}, 2017, {}, {}},
      {"year after as of", {{60, 300, "Balance as of 03/31/2016"}}, 2016, {}, {}},
      {"the TO of TOTAL is no range word", {{60, 300, "Total interest paid in 2016"}}, 2018, {}, {}},
      {"statement date at the top of the page",
       {{46, 40, "August 16, 2016"}, {46, 123, "Page 1 of 9"}, {316, 68, "Beginning balance on 7/20"}},
       2016,
       {},
       {}},
      {"a later statement period wins over the statement date",
       {{46, 40, "January 5, 2017"}, {60, 300, "Statement Period 12/06/2016 to 01/05/2017"}},
       2016,
       {2016, 12, 6},
       {2017, 1, 5}},
      {"a future year is no statement year",
       {{60, 300, "Statement Period 01/01/2019 to 01/31/2019"}},
       2018,
       {},
       {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TStatementEnvironment env(2018);
    TPDFStatementParser parser;
    QList<TPage*> pages{MakePage(1, c.Cells)};
    QList<TParsedTransaction*> out;
    parser.Run(pages, out);
    // With no usable year in the text, the default year stays at the environment's 2018.
    EXPECT_EQ(TDateHelper::DefaultYear(), c.ExpectedYear);
    // The pass leaves at least one complete table even when the page holds no rows, and its date
    // range is read from it.
    ASSERT_FALSE(parser.CompleteTables.isEmpty());
    const TCompleteTable* table = parser.CompleteTables.last();
    // A zero or negative date number means no period was found, which is shown here as a null
    // date.
    EXPECT_EQ(table->fromdate > 0 ? DateNumber::ToDate(table->fromdate) : QDate(), c.From);
    EXPECT_EQ(table->todate > 0 ? DateNumber::ToDate(table->todate) : QDate(), c.To);
    qDeleteAll(pages);
  }
}

// A section title decides the sign of the amounts in the table under it.
TEST_F(StatementRunTest, SectionTitles) {
  struct TCase {
    const char* Name;
    QString Title;
    QString Amount;
    QList<double> Expected;
  };
  const TCase cases[] = {
      {"deposits", "DEPOSITS AND ADDITIONS", "-4.50", {4.50}},
      {"a title with a digit is none", "DEPOSITS 2", "-4.50", {-4.50}},
      {"withdrawals", "ELECTRONIC WITHDRAWALS", "4.50", {-4.50}},
      {"checks", "CHECKS PAID", "4.50", {-4.50}},
      {"account activity keeps the sign", "ACCOUNT ACTIVITY", "-4.50", {-4.50}},
      {"a section that is no transactions", "DAILY BALANCE SUMMARY", "4.50", {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TStatementEnvironment env(2018);
    // Rows printed without a year ("01/15") take 2017, so the expected amounts do not depend on
    // the current year 2018.
    TDateHelper::SetDefaultYear(2017);
    TPDFStatementParser parser;
    QList<TCell> cells{{300, 40, c.Title}};
    cells += TableWithRow(320, c.Amount);
    QList<TPage*> pages{MakePage(1, cells)};
    QList<TParsedTransaction*> out;
    parser.Run(pages, out);
    QList<double> amounts;
    for (const TParsedTransaction* t : out) amounts << t->Amount();
    EXPECT_EQ(amounts, c.Expected);
    qDeleteAll(pages);
  }
}

TEST_F(StatementRunTest, SummaryLabelWithItsAmountIsNoSectionTitle) {
  TDateHelper::SetDefaultYear(2017);
  // The label has its amount on the same line (top 300), and that must keep it from being read as
  // a section title over the table below.
  QList<TCell> cells{{300, 40, "Average Daily Balance This Period"}, {300, 400, "$6,315.39"}};
  cells += TableWithRow(340, "-4.50");
  const auto got = Run({cells});
  ASSERT_EQ(got.size(), 1);
  EXPECT_EQ(got[0]->Memo(), "COFFEE SHOP");
  EXPECT_DOUBLE_EQ(got[0]->Amount(), -4.50);
}

TEST_F(StatementRunTest, TotalLineOfASectionIsNoTransaction) {
  TDateHelper::SetDefaultYear(2017);
  QList<TCell> cells{{300, 40, "ELECTRONIC WITHDRAWALS"}};
  cells += TableWithRow(320, "4.50");
  // A row under the total line follows it. ASSERT_GE leaves open whether that row is read, but no
  // transaction may carry the total's text.
  cells += {{350, 40, "TOTAL ELECTRONIC WITHDRAWALS"},
            {350, 500, "4.50"},
            {380, 40, "01/20"},
            {380, 100, "LATE ENTRY"},
            {380, 500, "1.00"}};
  const auto got = Run({cells});
  ASSERT_GE(got.size(), 1);
  EXPECT_EQ(got[0]->Memo(), "COFFEE SHOP");
  EXPECT_DOUBLE_EQ(got[0]->Amount(), -4.50);
  for (const TParsedTransaction* t : got)
    EXPECT_FALSE(t->Memo().contains("TOTAL")) << t->Memo().toStdString();
}

TEST_F(StatementRunTest, HeaderRepeatedOnPageTwoStartsANewTable) {
  TDateHelper::SetDefaultYear(2017);
  // Page two repeats the header at top 80. Cells 3 and 4 are the row's date and description,
  // replaced here so the two rows can be told apart.
  QList<TCell> second = TableWithRow(80, "7.25");
  second[3].Text = "01/20";
  second[4].Text = "BOOK STORE";
  const auto got = Run({TableWithRow(300, "4.50"), second});
  ASSERT_EQ(got.size(), 2);
  EXPECT_EQ(got[0]->Memo(), "COFFEE SHOP");
  EXPECT_EQ(got[1]->Memo(), "BOOK STORE");
  EXPECT_EQ(DateOf(got[1]), QDate(2017, 1, 20));
  int tablesWithRows = 0;
  // Counts only tables holding rows, since the pass can also leave empty tables.
  for (const TCompleteTable* t : Parser.CompleteTables) tablesWithRows += t->Lines.isEmpty() ? 0 : 1;
  EXPECT_EQ(tablesWithRows, 2);
}

// A number in the first column that reads as a year dates the rows under it;
// a check number beyond the current year does not.
TEST_F(StatementRunTest, YearInTheFirstColumn) {
  struct TCase {
    const char* Name;
    QList<TCell> Cells;
    QDate Expected;
  };
  const QList<TCell> header{
      {300, 40, "Number"}, {300, 100, "Date"}, {300, 160, "Description"}, {300, 500, "Amount"}};
  const TCase cases[] = {
      {"check number 2071",
       header +
           QList<TCell>{{314, 40, "2071"}, {314, 100, "01/15"}, {314, 160, "CHECK"}, {314, 500, "50.00"}},
       {2017, 1, 15}},
      {"year heading 2016",
       header + QList<TCell>{{314, 40, "2016"},
                             {328, 40, "1234"},
                             {328, 100, "01/15"},
                             {328, 160, "CHECK"},
                             {328, 500, "50.00"}},
       {2016, 1, 15}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TStatementEnvironment env(2018);
    TDateHelper::SetDefaultYear(2017);
    TPDFStatementParser parser;
    QList<TPage*> pages{MakePage(1, c.Cells)};
    QList<TParsedTransaction*> out;
    parser.Run(pages, out);
    ASSERT_EQ(out.size(), 1);
    EXPECT_EQ(DateOf(out[0]), c.Expected);
    qDeleteAll(pages);
  }
}

// A statement that prints only its statement or closing date, wherever it
// stands, dates its rows by it: months after the statement month are of the
// year before.
TEST_F(StatementRunTest, LabelledStatementDateGivesTheYear) {
  // December and January rows with no year, so only the statement date can place them in the right
  // years.
  const QList<TCell> table{{300, 40, "Date"},          {300, 100, "Description"}, {300, 400, "Amount"},
                           {314, 40, "12/28"},         {314, 100, "CORNER SHOP"}, {314, 400, "12.40"},
                           {328, 40, "01/05"},         {328, 100, "COUNCIL TAX"}, {328, 400, "118.00"}};
  struct TCase {
    const char* Name;
    QList<TCell> Cells;
  };
  const TCase cases[] = {
      {"label and date in one text above the rows", QList<TCell>{{60, 40, "Statement date: January 10, 2017"}} + table},
      {"label and date side by side", QList<TCell>{{60, 40, "Closing Date"}, {60, 120, "01/10/17"}} + table},
      {"printed after the rows", table + QList<TCell>{{500, 40, "Statement Closing Date 01/10/2017"}}},
      {"in a side column beside the rows",
       table + QList<TCell>{{314, 470, "Closing Date"}, {326, 470, "Jan 10, 2017"}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TStatementEnvironment env(2018);
    TPDFStatementParser parser;
    QList<TPage*> pages{MakePage(1, c.Cells)};
    QList<TParsedTransaction*> out;
    parser.Run(pages, out);
    ASSERT_EQ(out.size(), 2);
    // The statement date is January 10, 2017, and December lies after January, so the 12/28 row is
    // from 2016.
    EXPECT_EQ(DateOf(out[0]), QDate(2016, 12, 28));
    EXPECT_EQ(DateOf(out[1]), QDate(2017, 1, 5));
    qDeleteAll(pages);
  }
}

TEST_F(StatementRunTest, DayAboveTwelveSwitchesTheWholeStatementToDayFirst) {
  QList<TCell> cells{{300, 40, "Date"}, {300, 100, "Description"}, {300, 500, "Amount"}};
  // 03/01/2017 alone could be read either way; 15/01/2017 can only be day first.
  cells += {{314, 40, "03/01/2017"}, {314, 100, "CORNER SHOP"}, {314, 500, "-12.40"},
            {328, 40, "15/01/2017"}, {328, 100, "COUNCIL TAX"}, {328, 500, "-118.00"}};
  const auto got = Run({cells});
  EXPECT_EQ(TDateHelper::PreferredDateFormat(), "d/m/y");
  ASSERT_EQ(got.size(), 2);
  // Once the order is day first, the earlier row is also read that way, as 3 January.
  EXPECT_EQ(DateOf(got[0]), QDate(2017, 1, 3));
  EXPECT_EQ(DateOf(got[1]), QDate(2017, 1, 15));
}

TEST_F(StatementRunTest, ParseReportsExtractionAndNeverFails) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  TestSupport::TPdfWriter pdf;
  pdf.AddPage().Text(40, 700, "Nothing here");
  pdf.AddPage();
  const QString path = dir.filePath("empty.pdf");
  ASSERT_TRUE(pdf.Save(path));
  QList<std::pair<int, QString>> calls;
  QList<TParsedTransaction*> out;
  // Parse returns true even though no transaction is found.
  EXPECT_TRUE(Parser.Parse(path, out, [&](int stage, const QString& text) { calls.append({stage, text}); }));
  EXPECT_TRUE(out.isEmpty());
  // Each page as it is read, the end of reading, each page as the page pass
  // finishes it: a window shows progress on a long statement from these.
  const QList<std::pair<int, QString>> expected = {{TPDFStatementParser::kStagePageRead, "1/2"},
                                                   {TPDFStatementParser::kStagePageRead, "2/2"},
                                                   {TPDFStatementParser::kStageExtracted, "extract"},
                                                   {TPDFStatementParser::kStagePagePassed, "1/2"},
                                                   {TPDFStatementParser::kStagePagePassed, "2/2"}};
  // The stages arrive in this order: each page read, the end of extraction, then each page as the
  // page pass finishes it.
  EXPECT_EQ(calls, expected);
  // Text, but no transaction: told apart from a file without text.
  EXPECT_EQ(Parser.TextCount, 1);

  TPDFStatementParser other;
  // A file that does not exist also returns true; the count of 0 texts is what reports it.
  EXPECT_TRUE(other.Parse(dir.filePath("missing.pdf"), out, {}));
  EXPECT_TRUE(out.isEmpty());
  EXPECT_EQ(other.TextCount, 0);
}

}  // namespace
