// The transaction phase of the statement reader, fed with tables made by hand:
// header titles and rows of cells in column order, as row building leaves
// them.
#include <gtest/gtest.h>

#include <QDate>
#include <cmath>

#include "StatementTestEnvironment.h"
#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "pdf/CompleteTable.h"
#include "pdf/PDFStatementParser.h"
#include "recognition/DateNumber.h"

namespace {

double Day(int y, int m, int d) { return DateNumber::FromDate(QDate(y, m, d)); }
QDate DateOf(const TParsedTransaction* t) { return DateNumber::ToDate(t->Date()); }

class StatementAssemblyTest : public ::testing::Test {
 protected:
  StatementAssemblyTest() : Env(2018) { TDateHelper::SetDefaultYear(2017); }
  ~StatementAssemblyTest() override { qDeleteAll(Rows); }

  // A table whose titles stand 100 points apart from left 10.
  TCompleteTable* Table(const QStringList& titles) {
    auto* table = new TCompleteTable();
    for (int k = 0; k < titles.size(); ++k)
      table->Header.AddText(Page.Add(new TTextElement(titles[k], 100, 10 + 100 * k, 9, 60)));
    Parser.CompleteTables.append(table);
    return table;
  }
  void Row(TCompleteTable* table, const QStringList& cells) {
    auto* row = new TLine();
    for (int k = 0; k < cells.size(); ++k)
      row->AddText(Page.Add(new TTextElement(cells[k], 120 + 12 * table->Lines.size(), 10 + 100 * k, 9, 60)));
    Rows.append(row);
    table->Lines.append(row);
  }
  QList<TParsedTransaction*> Read() {
    QList<TParsedTransaction*> out;
    Parser.BuildTransactions(out);
    return out;
  }

  TStatementEnvironment Env;
  TPage Page;
  TPDFStatementParser Parser;
  QList<TLine*> Rows;
};

TEST_F(StatementAssemblyTest, WithdrawalAndDepositColumnsGiveMoneyOutAndIn) {
  TCompleteTable* t = Table({"Date", "Description", "Withdrawals", "Deposits", "Balance"});
  Row(t, {"01/15", "COFFEE SHOP", "25.00", "", "975.00"});
  Row(t, {"01/16", "PAYROLL ACME", "", "100.00", "1,075.00"});
  const auto got = Read();
  ASSERT_EQ(got.size(), 2);
  EXPECT_DOUBLE_EQ(got[0]->AmountOut(), 25.0);
  EXPECT_DOUBLE_EQ(got[0]->Amount(), -25.0);
  EXPECT_DOUBLE_EQ(got[0]->Balance(), 975.0);
  EXPECT_EQ(got[0]->Memo(), "COFFEE SHOP");
  EXPECT_EQ(DateOf(got[0]), QDate(2017, 1, 15));
  EXPECT_DOUBLE_EQ(got[1]->AmountIn(), 100.0);
  EXPECT_DOUBLE_EQ(got[1]->Amount(), 100.0);
}

// The sign of a single amount column follows the section the table stands in.
TEST_F(StatementAssemblyTest, AmountSignFollowsTheSection) {
  struct TCase {
    const char* Name;
    bool Debits, Credits;
    int StatementType;
    QString Cell;
    double Expected;
  };
  const TCase cases[] = {
      {"debit table makes money out", true, false, 1, "25.00", -25},
      {"credit table makes money in", false, true, 1, "25.00", 25},
      {"credit table drops a printed minus", false, true, 1, "-25.00", 25},
      {"CR in a debit table is money in", true, false, 1, "25.00 CR", 25},
      {"no section keeps the printed sign", false, false, 1, "-25.00", -25},
      {"credit card purchases section", true, false, 2, "45.20", -45.2},
      {"credit card payments section", false, true, 2, "-500.00", 500},
      {"credit card without section turns the sign", false, false, 2, "45.20", -45.2},
      // A CR or DR printed after the amount decides over the section: CR is
      // money in and DR money out, on a bank statement as on a card.
      {"CR without a section is money in", false, false, 1, "25.00 CR", 25},
      {"CR glued to the amount is money in", false, false, 1, "25.00CR", 25},
      {"DR in a credit table is money out", false, true, 1, "25.00 DR", -25},
      {"CR in a card purchases section is a credit", true, false, 2, "23.99 CR", 23.99},
      {"CR on a card without section is a credit", false, false, 2, "23.99 CR", 23.99},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TPDFStatementParser parser;
    parser.StatementType = c.StatementType;
    auto* table = new TCompleteTable();
    table->debits = c.Debits;
    table->credits = c.Credits;
    for (const char* title : {"Date", "Description", "Amount"})
      table->Header.AddText(Page.Add(new TTextElement(title, 100, 10, 9, 60)));
    auto* row = new TLine();
    for (const QString& cell : {QStringLiteral("01/15"), QStringLiteral("SHOP"), c.Cell})
      row->AddText(Page.Add(new TTextElement(cell, 120, 10, 9, 60)));
    Rows.append(row);
    table->Lines.append(row);
    parser.CompleteTables.append(table);
    QList<TParsedTransaction*> got;
    parser.BuildTransactions(got);
    ASSERT_EQ(got.size(), 1);
    EXPECT_DOUBLE_EQ(got[0]->Amount(), c.Expected);
  }
}

TEST_F(StatementAssemblyTest, CreditCardColumnWithBothSignsIsNeitherDebitNorCreditAndReversed) {
  Parser.StatementType = 2;
  TCompleteTable* t = Table({"Trans Date", "Post Date", "Description", "Amount"});
  t->debits = true;
  Row(t, {"01/02", "01/03", "PAYMENT THANK YOU", "-500.00"});
  Row(t, {"01/05", "01/06", "GREEN LEAF MARKET", "45.20"});
  const auto got = Read();
  ASSERT_EQ(got.size(), 2);
  EXPECT_FALSE(t->debits);
  EXPECT_FALSE(t->credits);
  EXPECT_TRUE(t->reversed);
  EXPECT_DOUBLE_EQ(got[0]->Amount(), 500.0);
  EXPECT_DOUBLE_EQ(got[1]->Amount(), -45.2);
  // Of a transaction date and a posting date, the posting date is the one kept.
  EXPECT_EQ(DateOf(got[0]), QDate(2017, 1, 3));
  EXPECT_EQ(DateOf(got[1]), QDate(2017, 1, 6));
}

TEST_F(StatementAssemblyTest, SummaryLines) {
  struct TCase {
    QString Memo;
    QString Check;
    bool Summary;
  };
  const TCase cases[] = {
      {"BEGINNING BALANCE", "", true},
      {"Balance Forward", "", true},
      {"Total", "", true},
      {"NIL", "", true},
      {"TOTAL FEES THIS PERIOD", "", true},
      {"CREDIT BALANCE REFUND", "", false},
      {"COFFEE SHOP", "", false},
      {"Check #", "1234", false},
      // Summary words count at the start only, or as the whole description.
      {"MINIMUM BALANCE FEE", "", false},
      {"BALANCE TRANSFER FEE", "", false},
      {"BALANCE PROTECTION PREMIUM", "", false},
      {"Ending Balance", "", true},
      {"Balance", "", true},
      {"BALANCE CARRIED FORWARD", "", true},
      // English wordings of card statements.
      {"Total Amount Due", "", true},
      {"TOTAL PURCHASES FOR THIS PERIOD", "", true},
      {"Minimum Payment Due", "", true},
      {"3 credits this period", "", true},
      {"12 DEBITS THIS PERIOD", "", true},
      {"Future instalments", "", true},
      {"3 COFFEE SHOP", "", false},
      // Accents fold: printed with or without them.
      {"Solde precedent", "", true},
      {"SOLDE PRÉCÉDENT", "", true},
      {"Saldo disponivel", "", true},
      {"Alter Kontostand", "", true},
      {"Totaal af", "", true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Memo.toStdString());
    EXPECT_EQ(TPDFStatementParser::IsSummaryLine(c.Memo, c.Check), c.Summary);
  }
}

TEST_F(StatementAssemblyTest, BalanceAndTotalRowsAreNoTransactions) {
  TCompleteTable* t = Table({"Date", "Description", "Amount"});
  Row(t, {"01/01", "BEGINNING BALANCE", "1,000.00"});
  Row(t, {"01/04", "CREDIT BALANCE REFUND", "20.00"});
  Row(t, {"01/31", "Total", "20.00"});
  const auto got = Read();
  ASSERT_EQ(got.size(), 1);
  EXPECT_EQ(got[0]->Memo(), "CREDIT BALANCE REFUND");
}

// Only the first description-only row after a transaction continues its memo:
// the row that is no transaction ends the chain.
TEST_F(StatementAssemblyTest, DescriptionOnlyRowContinuesTheMemoAbove) {
  TCompleteTable* t = Table({"Date", "Description", "Amount"});
  Row(t, {"01/15", "COFFEE", "4.50"});
  Row(t, {"", "SHOP MAIN ST", ""});
  Row(t, {"", "SECOND EXTRA LINE", ""});
  Row(t, {"01/16", "BOOKS", "12.00"});
  const auto got = Read();
  ASSERT_EQ(got.size(), 2);
  EXPECT_EQ(got[0]->Memo(), "COFFEE SHOP MAIN ST");
  EXPECT_EQ(got[1]->Memo(), "BOOKS");
}

// Statements print the closing balance as a dated row of its own; it is no
// continuation of the last transaction's description.
TEST_F(StatementAssemblyTest, BalanceRowDoesNotContinueTheMemoAbove) {
  TCompleteTable* t = Table({"Date", "Description", "Amount", "Balance"});
  Row(t, {"01/23", "RENT WILLOW PROPERTIES", "-800.00", "2,265.44"});
  Row(t, {"01/31", "Ending Balance", "", "2,265.44"});
  const auto got = Read();
  ASSERT_EQ(got.size(), 1);
  EXPECT_EQ(got[0]->Memo(), "RENT WILLOW PROPERTIES");
}

TEST_F(StatementAssemblyTest, CheckCellMarks) {
  TCompleteTable* t = Table({"Date", "Check", "Amount"});
  Row(t, {"01/10", "1234*", "50.00"});
  Row(t, {"01/11", "1235^ IMAGE", "60.00"});
  const auto got = Read();
  ASSERT_EQ(got.size(), 2);
  // A check column makes the table a table of checks paid.
  EXPECT_TRUE(t->debits);
  EXPECT_TRUE(t->checks);
  EXPECT_EQ(got[0]->CheckNum(), "1234");
  EXPECT_EQ(got[0]->Memo(), "Check #1234");
  EXPECT_DOUBLE_EQ(got[0]->Amount(), -50.0);
  EXPECT_EQ(got[1]->CheckNum(), "1235");
  EXPECT_EQ(got[1]->Memo(), "IMAGE");
}

// A statement repeats its header on every page, and the columns of a header
// seen before are not looked up again: the titles in their order and the
// kind of table decide them, so tables that differ in either read apart.
TEST_F(StatementAssemblyTest, TablesReadByTheirOwnHeaders) {
  const QStringList titles = {"Date", "Row", "Description", "Amount"};
  TCompleteTable* checks = Table(titles);
  checks->checks = true;
  Row(checks, {"01/10", "101", "RENT", "50.00"});
  TCompleteTable* plain = Table(titles);
  Row(plain, {"01/11", "102", "RENT", "60.00"});
  TCompleteTable* again = Table(titles);
  again->checks = true;
  Row(again, {"01/12", "103", "RENT", "70.00"});
  TCompleteTable* reordered = Table({"Date", "Description", "Amount", "Row"});
  Row(reordered, {"01/13", "GAS", "80.00", "104"});
  const auto got = Read();
  ASSERT_EQ(got.size(), 4);
  EXPECT_EQ(got[0]->CheckNum(), "101");
  EXPECT_EQ(got[1]->CheckNum(), "");
  EXPECT_EQ(got[2]->CheckNum(), "103");
  EXPECT_DOUBLE_EQ(std::abs(got[3]->Amount()), 80.0);
  EXPECT_EQ(got[3]->Memo(), "GAS");
}

TEST_F(StatementAssemblyTest, CheckNumberFromTheDescription) {
  TCompleteTable* t = Table({"Date", "Description", "Amount"});
  Row(t, {"01/10", "CHECK # 1021", "-150.00"});
  const auto got = Read();
  ASSERT_EQ(got.size(), 1);
  EXPECT_EQ(got[0]->CheckNum(), "1021");
}

TEST_F(StatementAssemblyTest, SideBySideBlocksGiveUpToThreeTransactionsPerRow) {
  // Repeated titles carry their page index, as header recognition leaves them.
  TCompleteTable* t = Table(
      {"Date", "Check", "Amount", "Date #7", "Check #8", "Amount #9", "Date #10", "Check #11", "Amount #12"});
  Row(t, {"01/03", "101", "10.00", "01/04", "102", "20.00", "01/05", "103", "30.00"});
  Row(t, {"01/06", "104", "40.00", "01/07", "105", "50.00", "", "", ""});
  const auto got = Read();
  ASSERT_EQ(got.size(), 5);
  const struct {
    QDate Date;
    QString Check;
    double Amount;
  } expected[] = {{{2017, 1, 3}, "101", -10},
                  {{2017, 1, 4}, "102", -20},
                  {{2017, 1, 5}, "103", -30},
                  {{2017, 1, 6}, "104", -40},
                  {{2017, 1, 7}, "105", -50}};
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(DateOf(got[k]), expected[k].Date);
    EXPECT_EQ(got[k]->CheckNum(), expected[k].Check);
    EXPECT_EQ(got[k]->Memo(), "Check #" + expected[k].Check);
    EXPECT_DOUBLE_EQ(got[k]->Amount(), expected[k].Amount);
  }
}

// On a card statement the blocks beside the first turn their sign as the
// first block does: charges out, credits in.
TEST_F(StatementAssemblyTest, SideBySideBlocksOfACardFollowItsSigns) {
  Parser.StatementType = 2;
  TCompleteTable* t = Table({"Date", "Description", "Amount", "Date #7", "Description #8", "Amount #9"});
  Row(t, {"01/03", "GREEN LEAF MARKET", "10.00", "01/04", "BOOK NOOK", "20.00"});
  Row(t, {"01/06", "CAFE", "-5.00", "01/07", "REFUND", "-8.00"});
  const auto got = Read();
  ASSERT_EQ(got.size(), 4);
  EXPECT_DOUBLE_EQ(got[0]->Amount(), -10.0);
  EXPECT_DOUBLE_EQ(got[1]->Amount(), -20.0);
  EXPECT_DOUBLE_EQ(got[2]->Amount(), 5.0);
  EXPECT_DOUBLE_EQ(got[3]->Amount(), 8.0);
}

// A reference number column is no check column: a card statement keeps its
// charges and its credits apart.
TEST_F(StatementAssemblyTest, ANumberColumnMakesNoCheckTable) {
  Parser.StatementType = 2;
  TCompleteTable* t = Table({"Date", "Number", "Description", "Amount"});
  Row(t, {"01/03", "55012", "GREEN LEAF MARKET", "10.00"});
  Row(t, {"01/05", "55013", "PAYMENT THANK YOU", "-300.00"});
  const auto got = Read();
  ASSERT_EQ(got.size(), 2);
  EXPECT_FALSE(t->checks);
  EXPECT_DOUBLE_EQ(got[0]->Amount(), -10.0);
  EXPECT_DOUBLE_EQ(got[1]->Amount(), 300.0);
  EXPECT_EQ(got[0]->CheckNum(), "55012") << "the column still gives the number";
}

TEST_F(StatementAssemblyTest, PeriodAcrossYearEndGivesEachMonthItsYear) {
  TDateHelper::SetDefaultYear(2016);
  TCompleteTable* t = Table({"Date", "Description", "Amount"});
  t->fromdate = Day(2016, 12, 15);
  t->todate = Day(2017, 1, 14);
  Row(t, {"12/20", "HOLIDAY MARKET", "-59.90"});
  Row(t, {"01/05", "WINTER UTILITIES", "-140.00"});
  const auto got = Read();
  ASSERT_EQ(got.size(), 2);
  EXPECT_EQ(DateOf(got[0]), QDate(2016, 12, 20));
  EXPECT_EQ(DateOf(got[1]), QDate(2017, 1, 5));
  // The time of day of a date read from a statement stays 13:00.
  EXPECT_NEAR(got[1]->Date() - std::floor(got[1]->Date()), 13.0 / 24.0, 1e-9);
  // The account's date range holds the dates as adjusted, not 5 January 2016.
  ASSERT_NE(got[0]->Account(), nullptr);
  EXPECT_EQ(DateNumber::ToDate(got[0]->Account()->MinDate()), QDate(2016, 12, 20));
  EXPECT_EQ(DateNumber::ToDate(got[0]->Account()->MaxDate()), QDate(2017, 1, 5));
}

TEST_F(StatementAssemblyTest, YearEndAdjustment) {
  struct TCase {
    const char* Name;
    QDate Date, From, To, Expected;
  };
  const TCase cases[] = {
      {"December to the first year", {2017, 12, 20}, {2016, 12, 15}, {2017, 1, 14}, {2016, 12, 20}},
      {"January to the second year", {2016, 1, 5}, {2016, 12, 15}, {2017, 1, 14}, {2017, 1, 5}},
      {"November period start", {2017, 11, 20}, {2016, 11, 15}, {2017, 2, 14}, {2016, 11, 20}},
      {"February in a long period", {2016, 2, 3}, {2016, 11, 15}, {2017, 2, 14}, {2017, 2, 3}},
      {"29 February keeps its year", {2016, 2, 29}, {2015, 2, 15}, {2016, 1, 14}, {2016, 2, 29}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const double got = TPDFStatementParser::AdjustYearToPeriod(
        DateNumber::FromDate(c.Date) + 13.0 / 24.0, DateNumber::FromDate(c.From), DateNumber::FromDate(c.To));
    EXPECT_EQ(DateNumber::ToDate(got), c.Expected);
  }
}

TEST_F(StatementAssemblyTest, RowWithoutReadableDateTakesTheLastGoodDate) {
  TCompleteTable* first = Table({"Date", "Description", "Amount"});
  Row(first, {"BAD", "SERVICE FEE", "-2.00"});
  Row(first, {"01/15", "COFFEE", "-4.50"});
  TCompleteTable* second = Table({"Date", "Description", "Amount"});
  Row(second, {"", "ATM FEE", "-3.00"});
  const auto got = Read();
  // The first row has no date and none before it: it yields nothing.
  ASSERT_EQ(got.size(), 2);
  EXPECT_EQ(got[0]->Memo(), "COFFEE");
  EXPECT_EQ(got[1]->Memo(), "ATM FEE");
  EXPECT_EQ(DateOf(got[1]), QDate(2017, 1, 15));
}

TEST_F(StatementAssemblyTest, SkippedTableYieldsNothing) {
  TCompleteTable* t = Table({"Date", "Description", "Amount"});
  t->skip = true;
  Row(t, {"01/15", "DAILY BALANCE", "4.50"});
  EXPECT_TRUE(Read().isEmpty());
}

TEST_F(StatementAssemblyTest, TypeColumnDecidesTheSignAndJoinsTheMemo) {
  TCompleteTable* t = Table({"Date", "Description", "Type", "Amount"});
  Row(t, {"01/15", "COFFEE", "DR", "4.50"});
  Row(t, {"01/16", "REFUND", "CR", "-9.00"});
  const auto got = Read();
  ASSERT_EQ(got.size(), 2);
  EXPECT_DOUBLE_EQ(got[0]->Amount(), -4.5);
  EXPECT_EQ(got[0]->Memo(), "COFFEE DR");
  EXPECT_TRUE(got[0]->TransType().isEmpty());
  EXPECT_DOUBLE_EQ(got[1]->Amount(), 9.0);
}

TEST_F(StatementAssemblyTest, EveryRecordBelongsToTheDefaultAccount) {
  TCompleteTable* t = Table({"Date", "Description", "Amount"});
  Row(t, {"01/15", "COFFEE", "4.50"});
  Row(t, {"01/16", "BOOKS", "12.00"});
  const auto got = Read();
  ASSERT_EQ(got.size(), 2);
  for (const TParsedTransaction* tx : got) {
    ASSERT_NE(tx->Account(), nullptr);
    EXPECT_EQ(tx->Account()->AccountLabel(), "Default");
  }
  EXPECT_EQ(got[0]->Account(), got[1]->Account());
}

}  // namespace
