// Bank and statement type, title tests and header collection of the
// statement parser, from lists of positioned elements.
#include <gtest/gtest.h>

#include "pdf/PDFElements.h"
#include "pdf/PDFStatementParser.h"
#include "recognition/DateHelper.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

namespace {

// Fixture whose parser starts with one empty current table, which is also listed in
// CompleteTables. Trace lines are collected in FTrace so tests can compare them.
class HeaderRecognitionTest : public ::testing::Test {
 protected:
  // The bank web domains are reset here as well as in TearDown. BankWebDomainsAreSettings changes
  // them, so this keeps its settings from reaching other tests.
  void SetUp() override {
    TDateHelper::Reset();
    PDFElements::ResetElementsBankCode();
    TPDFStatementParser::ResetBankWebDomains();
    FParser.CurrentTable = new TCompleteTable;
    FParser.CompleteTables.append(FParser.CurrentTable);
    FParser.TraceSink = [this](const QString& line) { FTrace.append(line); };
  }
  void TearDown() override {
    TDateHelper::Reset();
    TPDFStatementParser::ResetBankWebDomains();
  }

  // A text with its top, left and width. The height is always 10.
  struct TPlaced {
    const char* Value;
    int Top;
    int Left;
    int Width;
  };
  // Fills the page (height 10 for every element) and sorts it as the run does.
  void Fill(std::initializer_list<TPlaced> elements) {
    for (const TPlaced& p : elements)
      FPage.Add(new TTextElement(QString::fromUtf8(p.Value), p.Top, p.Left, 10, p.Width));
    // The elements are sorted with the comparer the run uses, so indices here match what
    // FindHeader sees.
    PDFElements::SortElements(FPage.Texts, PDFElements::TextElementTopComparer);
  }
  // Returns the index of the first element with that value, or -1 if there is none.
  int IndexOf(const char* value) const {
    for (int i = 0; i < FPage.Texts.size(); ++i)
      if (FPage.Texts[i]->Value() == QString::fromUtf8(value)) return i;
    return -1;
  }
  // FindHeader from the element with that value.
  bool FindFrom(const char* value, int* ifirstOut = nullptr) {
    // The index is passed by reference, so FindHeader can move it past the header it accepts. For
    // a missing value, QList::value(-1) passes a null element.
    int ifirst = IndexOf(value);
    EXPECT_GE(ifirst, 0) << value;
    const bool found = FParser.FindHeader(FPage, FPage.Texts.value(ifirst), ifirst);
    if (ifirstOut != nullptr) *ifirstOut = ifirst;
    return found;
  }
  QStringList Titles() const {
    QStringList titles;
    for (const TTextElement* t : FParser.CurrentTable->Header.Texts) titles.append(t->Value());
    return titles;
  }

  TestSupport::TScopedPlatform FPlatform;
  TPDFStatementParser FParser;
  TPage FPage;
  QStringList FTrace;
};

}  // namespace

TEST_F(HeaderRecognitionTest, DetermineBank) {
  struct TCase {
    const char* Text;
    int Current;
    int Expected;
  };
  // The second column is the code already known. A known code is usually kept, as 7 stays 7 for
  // CHASE BANK and 1 stays 1 for TD BANK. But 1 is refined to 15 by an RBC card line, and 2
  // becomes 3 on EMERALD. Empty text keeps 3. The dotted 1.866.222.3456 gives 8, while the same
  // digits run together give 0.
  const TCase cases[] = {
      {"CHASE BANK", 0, 6},
      {"JPMORGAN CHASE", 0, 0},  // CHASE only at the start
      {"NAB", 0, 7},
      {"NAB BANK", 0, 0},  // NAB only exactly
      {"anything", 7, 7},
      {"CHASE BANK", 7, 7},
      {"RBC", 0, 1},
      {"Royal Bank of Canada", 0, 1},
      {"RBC VISA PLATINUM", 0, 15},  // card line before the bank line
      {"RBC Rewards Visa", 1, 15},   // a known RBC statement is refined
      {"RBC", 1, 1},
      {"EMERALD", 2, 3},
      {"TD CANADA TRUST", 0, 3},  // before the TD BANK row that also names it
      {"TD BANK", 0, 2},
      {"TD BANK", 1, 1},
      {"Bank of Montreal", 0, 26},
      {"HSBC", 0, 4},
      {"www.fnb.co.za", 0, 20},
      {"FNB Business", 0, 20},
      {"Capital One", 0, 5},
      {"1.866.222.3456", 0, 8},
      {"Call 18662223456", 0, 0},
      {"American Express", 0, 10},
      {"PNC Bank", 0, 21},
      {"NCB", 0, 11},
      {"BB&T", 0, 13},
      {"KeyBank", 0, 16},
      {"Bank of America", 0, 17},
      {"Citizens Bank", 0, 19},
      {"Smile current account", 0, 22},
      {"AAdvantage", 0, 24},
      {"ABSA", 0, 27},
      {"www.achievacu.com", 0, 25},
      {"Santander", 0, 23},
      {"GROCERY STORE", 0, 0},
      {"", 3, 3},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(FParser.DetermineBank(QString::fromUtf8(c.Text), c.Current), c.Expected);
  }
}

TEST_F(HeaderRecognitionTest, BankWebDomainsAreSettings) {
  EXPECT_EQ(FParser.DetermineBank(QStringLiteral("www.examplebank.com"), 0), 0);
  TBankWebDomains domains;
  domains.Code9 = QStringLiteral("examplebankcom");
  domains.Code14 = QStringLiteral("banque-exemple");
  domains.Code20.clear();
  TPDFStatementParser::SetBankWebDomains(domains);
  EXPECT_EQ(FParser.DetermineBank(QStringLiteral("www.examplebank.com"), 0), 9);
  EXPECT_EQ(FParser.DetermineBank(QStringLiteral("www.banque-exemple.fr"), 0), 14);
  // After Code20 is cleared, the FNB web address no longer matches, but "FNB Business" still gives
  // 20. That name test does not depend on this setting.
  EXPECT_EQ(FParser.DetermineBank(QStringLiteral("www.fnb.co.za"), 0), 0);
  EXPECT_EQ(FParser.DetermineBank(QStringLiteral("FNB Business"), 0), 20);
  TPDFStatementParser::ResetBankWebDomains();
  EXPECT_EQ(FParser.DetermineBank(QStringLiteral("www.examplebank.com"), 0), 0);
  EXPECT_EQ(FParser.DetermineBank(QStringLiteral("www.fnb.co.za"), 0), 20);
}

TEST_F(HeaderRecognitionTest, DetermineBankTracesAKnownBank) {
  FParser.DetermineBank(QStringLiteral("CHASE BANK"), 0);
  FParser.DetermineBank(QStringLiteral("GROCERY"), 0);
  FParser.DetermineBank(QStringLiteral("GROCERY"), 4);
  // A trace line is written whenever the result is a known bank, even if unchanged. So GROCERY
  // traces nothing with code 0 but traces bank:4 when 4 is already known.
  EXPECT_EQ(FTrace, (QStringList{"bank:6", "bank:4"}));
}

TEST_F(HeaderRecognitionTest, DetermineType) {
  struct TCase {
    const char* Text;
    int Current;
    int Expected;
  };
  // Unlike DetermineBank, a known type gives back 0 rather than the current type.
  const TCase cases[] = {
      {"Credit Card Statement", 0, 2},
      {"Payment Due Date", 0, 2},
      {"VISA", 0, 2},
      {"Límite de crédito", 0, 2},
      {"New VISA card", 0, 0},    // NEW rules the card words out
      {"VISA Terminal 4", 0, 0},  // and so does TERMINAL
      {"Premier Checking", 0, 1},
      {"Bank Charges", 0, 1},
      {"Credit Card", 1, 0},  // a known type is never re-determined
      {"Checking", 2, 0},
      {"GROCERY STORE", 0, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(TPDFStatementParser::DetermineType(QString::fromUtf8(c.Text), c.Current), c.Expected);
  }
}

TEST_F(HeaderRecognitionTest, TitleTests) {
  EXPECT_TRUE(TPDFStatementParser::HeaderMatch(QStringLiteral("Date")));
  EXPECT_TRUE(TPDFStatementParser::HeaderMatch(QStringLiteral("Withdrawals")));
  EXPECT_FALSE(TPDFStatementParser::HeaderMatch(QStringLiteral("Amounts")));
  EXPECT_FALSE(TPDFStatementParser::HeaderMatch(QStringLiteral("GROCERY STORE")));
  // 45 characters may be a title, 46 may not.
  EXPECT_TRUE(TPDFStatementParser::HeaderMatch(QStringLiteral("Date") + QString(41, QLatin1Char('x'))));
  EXPECT_FALSE(TPDFStatementParser::HeaderMatch(QStringLiteral("Date") + QString(42, QLatin1Char('x'))));

  struct TCase {
    const char* Text;
    const char* Next;
    int Statement;
    const char* LastHeader;
    bool Sure;
  };
  // Withdrawals alone is not sure, while Debit is sure beside Credit but not beside Amount. Check
  // is sure only after a CHECKS PAID header, and Balance only for statement 11.
  const TCase cases[] = {
      {"Date", "", 0, "", true},           {"Posting Date", "", 0, "", true},
      {"Description", "", 0, "", true},    {"Amount", "", 0, "", true},
      {"Withdrawals", "", 0, "", false},   {"Debit", "Credit", 0, "", true},
      {"Credit", "Debit", 0, "", true},    {"Withdrawal", "Deposit", 0, "", true},
      {"Debit", "Amount", 0, "", false},   {"Check", "", 0, "CHECKS PAID", true},
      {"Check", "", 0, "DEPOSITS", false}, {"Balance", "", 11, "", true},
      {"Balance", "", 0, "", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Text) + "|" + c.Next);
    EXPECT_EQ(TPDFStatementParser::HeaderMatchSure(QString::fromUtf8(c.Text), QString::fromUtf8(c.Next),
                                                   quint8(c.Statement), QString::fromUtf8(c.LastHeader)),
              c.Sure);
  }
  // 31 characters or more are never sure, whatever they hold.
  const QString debit30 = QStringLiteral("Debit").leftJustified(30, QLatin1Char(' '));
  EXPECT_TRUE(TPDFStatementParser::HeaderMatchSure(debit30, QStringLiteral("Credit"), 0, QString()));
  EXPECT_FALSE(TPDFStatementParser::HeaderMatchSure(debit30 + QLatin1Char(' '), QStringLiteral("Credit"), 0,
                                                    QString()));
}

TEST_F(HeaderRecognitionTest, FindsAPlainHeaderAndMovesPastIt) {
  Fill({{"Statement Period", 50, 10, 80},
        {"Date", 100, 10, 20},
        {"Description", 100, 80, 60},
        {"Amount", 100, 300, 40},
        {"01/15", 120, 10, 30},
        {"PAYMENT", 120, 80, 60},
        {"45.00", 120, 300, 30}});
  int ifirst = 0;
  ASSERT_TRUE(FindFrom("Date", &ifirst));
  EXPECT_EQ(Titles(), (QStringList{"Date", "DESCRIPTION", "AMOUNT"}));
  // The index moves from Date at 1 to 01/15 at 4, the first element after the header. Statement
  // Period, at 0, comes before the header.
  EXPECT_EQ(ifirst, 4);
  EXPECT_FALSE(FParser.CurrentTable->skip);
  // Recognised titles other than Date are upper-cased, and the final header is traced title by
  // title between its markers.
  EXPECT_EQ(FTrace,
            (QStringList{"header Date is found", "header Description is found", "header Amount is found",
                         "final header", "Date", "DESCRIPTION", "AMOUNT", "final header end"}));
}

TEST_F(HeaderRecognitionTest, JoinsAndRenamesTitles) {
  struct TCase {
    const char* Name;
    std::initializer_list<TPlaced> Page;
    const char* First;
    int BankCode;
    QStringList Titles;
  };
  // Amount ends at 330 and In starts at 335, so In joins AMOUNT. POSTING at top 89, above DATE at
  // 100, makes a two-line title. Withdrawal and an Amount 11 points below at the same left stack
  // into "Withdrawal AMOUNT". A second Date becomes "Date #1". Bank 3 reads Activity as
  // DESCRIPTION and drops a Balance to the right of Amount, which other banks keep.
  const TCase cases[] = {
      {"Amount In joined",
       {{"Date", 100, 10, 20}, {"Description", 100, 80, 60}, {"Amount", 100, 300, 30}, {"In", 100, 335, 10}},
       "Date",
       0,
       {"Date", "DESCRIPTION", "AMOUNT"}},
      {"Money Out and Money In",
       {{"Date", 100, 10, 20},
        {"Details", 100, 80, 60},
        {"Money", 100, 250, 25},
        {"Out", 100, 280, 15},
        {"Money", 100, 320, 25},
        {"In", 100, 350, 10}},
       "Date",
       0,
       {"Date", "Details", "Money Out", "Money In"}},
      {"two-line date title",
       {{"POSTING", 89, 10, 30},
        {"DATE", 100, 10, 20},
        {"DESCRIPTION", 100, 80, 60},
        {"AMOUNT", 100, 300, 40}},
       "DATE",
       0,
       {"POSTING DATE", "DESCRIPTION", "AMOUNT"}},
      {"payments and receipts",
       {{"Date", 100, 10, 20},
        {"Description", 100, 80, 60},
        {"Payments", 100, 250, 40},
        {"Receipts", 100, 320, 40}},
       "Date",
       0,
       {"Date", "DESCRIPTION", "MONEY OUT", "MONEY IN"}},
      {"date and description words without one",
       {{"Date", 100, 10, 20}, {"Amount", 100, 300, 40}},
       "Date",
       0,
       {"Date", "Description", "AMOUNT"}},
      {"one title over dates and details",
       {{"Date and Details", 100, 10, 60}, {"Amount", 100, 300, 40}},
       "Date and Details",
       0,
       {"DATE #10", "Description", "AMOUNT"}},
      {"VALEUR after a date title",
       {{"Date", 100, 10, 20},
        {"Valeur", 100, 40, 30},
        {"Description", 100, 80, 60},
        {"Amount", 100, 300, 40}},
       "Date",
       0,
       {"Date", "POSTED", "DESCRIPTION", "AMOUNT"}},
      {"VALEUR alone",
       {{"Valeur", 100, 10, 30}, {"Description", 100, 80, 60}, {"Amount", 100, 300, 40}},
       "Valeur",
       0,
       {"DATE POSTED", "DESCRIPTION", "AMOUNT"}},
      {"repeated title",
       {{"Date", 100, 10, 20}, {"Date", 100, 40, 20}, {"Description", 100, 80, 60}, {"Amount", 100, 300, 40}},
       "Date",
       0,
       {"Date", "Date #1", "DESCRIPTION", "AMOUNT"}},
      {"titles stacked in one column",
       {{"Date", 100, 10, 20},
        {"Description", 100, 80, 60},
        {"Withdrawal", 100, 300, 40},
        {"Amount", 111, 300, 40},
        {"01/15", 130, 10, 30}},
       "Date",
       0,
       {"Date", "DESCRIPTION", "Withdrawal AMOUNT"}},
      {"ACTIVITY DESCRIPTION joined",
       {{"Date", 100, 10, 20},
        {"Activity", 100, 80, 40},
        {"Description", 100, 125, 60},
        {"Amount", 100, 300, 40}},
       "Date",
       3,
       {"Date", "DESCRIPTION", "AMOUNT"}},
      {"bank 3 ACTIVITY before an amount",
       {{"Date", 100, 10, 20}, {"Activity", 100, 80, 40}, {"Amount", 100, 300, 40}},
       "Date",
       3,
       {"Date", "DESCRIPTION", "AMOUNT"}},
      {"bank 3 stops at the amount title's right",
       {{"Date", 100, 10, 20},
        {"Description", 100, 80, 60},
        {"Amount", 100, 300, 40},
        {"Balance", 100, 400, 40}},
       "Date",
       3,
       {"Date", "DESCRIPTION", "AMOUNT"}},
      {"other banks take the balance",
       {{"Date", 100, 10, 20},
        {"Description", 100, 80, 60},
        {"Amount", 100, 300, 40},
        {"Balance", 100, 400, 40}},
       "Date",
       0,
       {"Date", "DESCRIPTION", "AMOUNT", "Balance"}},
      {"glyph debris widens the title",
       {{"Date", 100, 10, 20}, {"Libell", 100, 80, 40}, {"\xC3\xA9", 100, 118, 8}, {"Amount", 100, 300, 40}},
       "Date",
       0,
       {"Date", "Libell", "AMOUNT"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A fresh parser per case, with its own current table, keeps the fixture's trace sink and
    // tables out of these cases.
    TPDFStatementParser parser;
    parser.BankCode = c.BankCode;
    parser.CurrentTable = new TCompleteTable;
    parser.CompleteTables.append(parser.CurrentTable);
    TPage page;
    for (const TPlaced& p : c.Page)
      page.Add(new TTextElement(QString::fromUtf8(p.Value), p.Top, p.Left, 10, p.Width));
    // The last element of a page is never looked at as a title: a row
    // follows every header.
    page.Add(new TTextElement(QStringLiteral("01/15"), 200, 10, 10, 30));
    PDFElements::SortElements(page.Texts, PDFElements::TextElementTopComparer);
    int ifirst = -1;
    for (int i = 0; i < page.Texts.size() && ifirst < 0; ++i)
      if (page.Texts[i]->Value() == QString::fromUtf8(c.First)) ifirst = i;
    ASSERT_GE(ifirst, 0);
    ASSERT_TRUE(parser.FindHeader(page, page.Texts[ifirst], ifirst));
    QStringList titles;
    for (const TTextElement* t : parser.CurrentTable->Header.Texts) titles.append(t->Value());
    EXPECT_EQ(titles, c.Titles);
  }
}

TEST_F(HeaderRecognitionTest, JoinedAndWidenedTitlesLeaveThePage) {
  Fill({{"Date", 100, 10, 20},
        {"Libell", 100, 80, 40},
        {"\xC3\xA9", 100, 118, 8},
        {"Amount", 100, 300, 30},
        {"In", 100, 335, 10},
        {"01/15", 120, 10, 30}});
  ASSERT_TRUE(FindFrom("Date"));
  // Six elements go in and four remain. The accent and "In" are removed from the page once merged
  // into their titles.
  ASSERT_EQ(FPage.Texts.size(), 4);
  // Right() is inclusive: the accent at 118, 8 wide, ends at 118 + 8 - 1 = 125. Likewise "In" at
  // 335, 10 wide, ends at 344.
  EXPECT_EQ(FPage.Texts[1]->Right(), 125);  // reaches the accent's right edge
  EXPECT_EQ(FPage.Texts[2]->Right(), 344);
}

TEST_F(HeaderRecognitionTest, FalseCreditColumnBecomesNoise) {
  Fill({{"Date", 100, 10, 20},
        {"Description", 100, 80, 60},
        {"Credits", 100, 200, 40},
        {"Balance", 100, 250, 40},
        {"Amount", 100, 300, 40},
        {"01/15", 120, 10, 30}});
  ASSERT_TRUE(FindFrom("Date"));
  // Credits without a Debits title stays in the header, titled NOISE, so the column is kept but
  // not used as credits.
  EXPECT_EQ(Titles(), (QStringList{"Date", "DESCRIPTION", "NOISE", "Balance", "AMOUNT"}));
  EXPECT_TRUE(FTrace.contains(QStringLiteral("Credits excluded")));
}

TEST_F(HeaderRecognitionTest, CreditColumnWithDebitColumnStays) {
  Fill({{"Date", 100, 10, 20},
        {"Description", 100, 80, 60},
        {"Debits", 100, 200, 40},
        {"Credits", 100, 250, 40},
        {"Amount", 100, 300, 40},
        {"01/15", 120, 10, 30}});
  ASSERT_TRUE(FindFrom("Date"));
  EXPECT_EQ(Titles(), (QStringList{"Date", "DESCRIPTION", "Debits", "Credits", "AMOUNT"}));
}

TEST_F(HeaderRecognitionTest, DueDateHeaderIsSkipped) {
  Fill({{"Date", 100, 10, 20},
        {"Description", 100, 80, 60},
        {"Due Date", 100, 200, 40},
        {"Amount", 100, 300, 40},
        {"01/15", 120, 10, 30}});
  ASSERT_TRUE(FindFrom("Date"));
  // The Due Date header is still taken with all four titles, but the table is marked to be
  // skipped.
  EXPECT_EQ(Titles().size(), 4);
  EXPECT_TRUE(FParser.CurrentTable->skip);
}

TEST_F(HeaderRecognitionTest, DetailsTitleCompletesADebitCreditBalanceHeader) {
  Fill({{"01/31/2017", 100, 10, 40},
        {"Withdrawals", 100, 200, 40},
        {"Deposits", 100, 260, 40},
        {"Balance", 100, 320, 40},
        {"PAYMENT", 120, 80, 60}});
  ASSERT_TRUE(FindFrom("Withdrawals"));
  // With no date title, a DETAILS title is put first, at left 10 where the date-shaped element of
  // the title row starts.
  EXPECT_EQ(Titles(), (QStringList{"DETAILS", "Withdrawals", "Deposits", "Balance"}));
  EXPECT_EQ(FParser.CurrentTable->Header.Texts.first()->Left, 10);
}

TEST_F(HeaderRecognitionTest, IncompleteHeaderRemembersDebitAndCreditColumns) {
  // Memo, debit, credit and balance: no date column.
  Fill({{"Memo", 100, 80, 60},
        {"Debits", 100, 200, 40},
        {"Credits", 100, 260, 40},
        {"Balance", 100, 320, 40},
        {"PAYMENT", 120, 80, 60}});
  int ifirst = 0;
  // Without a date column FindHeader refuses the header, leaves the index at 0 and keeps no
  // titles. It still remembers the Debits and Credits elements for ArtificialHeader.
  EXPECT_FALSE(FindFrom("Memo", &ifirst));
  EXPECT_EQ(ifirst, 0);
  EXPECT_TRUE(Titles().isEmpty());
  ASSERT_NE(FParser.CurrentTable->DebitColumn, nullptr);
  ASSERT_NE(FParser.CurrentTable->CreditColumn, nullptr);
  EXPECT_EQ(FParser.CurrentTable->DebitColumn->Value(), QStringLiteral("Debits"));
  EXPECT_EQ(FParser.CurrentTable->CreditColumn->Value(), QStringLiteral("Credits"));
}

TEST_F(HeaderRecognitionTest, SkipTableAcceptsAnyHeader) {
  Fill({{"Memo", 100, 80, 60}, {"Balance", 100, 320, 40}, {"01/15", 120, 10, 30}});
  FParser.CurrentTable->skip = true;
  // In a table already marked to be skipped, Memo and Balance are accepted, though elsewhere they
  // make no header.
  EXPECT_TRUE(FindFrom("Memo"));
  EXPECT_FALSE(Titles().isEmpty());
}

TEST_F(HeaderRecognitionTest, NoTitleNoHeader) {
  Fill({{"01/15", 100, 10, 30}, {"45.00", 100, 300, 30}});
  EXPECT_FALSE(FindFrom("01/15"));
  TPDFStatementParser withoutTable;
  int ifirst = 0;
  // A parser with no current table refuses too.
  EXPECT_FALSE(withoutTable.FindHeader(FPage, FPage.Texts[0], ifirst));
}
