// Reading the figures a statement prints about itself, from positioned text.
#include <gtest/gtest.h>

#include "check/StatementCheck.h"
#include "pdf/Page.h"
#include "pdf/TextElement.h"

namespace {

struct TPlaced {
  QString Value;
  int Top;
  int Left;
};

// One page with the texts at the given places (10 points high, 6 per letter).
std::unique_ptr<TPage> PageOf(const QList<TPlaced>& texts) {
  auto page = std::make_unique<TPage>();
  page->Number = 1;
  for (const TPlaced& t : texts) page->Add(new TTextElement(t.Value, t.Top, t.Left, 10, 6 * t.Value.size()));
  return page;
}

StatementCheck::TFigures Read(const QList<TPlaced>& texts, bool card = false) {
  std::unique_ptr<TPage> page = PageOf(texts);
  return StatementCheck::ReadFigures({page.get()}, card);
}

TEST(StatementFigures, SummaryBoxWithKernedLabelsBesideAnAddress) {
  // The summary box stands right of the address; the labels come kerned into
  // pieces as the PDF spaces its letters.
  const StatementCheck::TFigures f = Read({
      {"50 Test Street", 100, 20},  {"Ope ning Balance", 100, 300}, {"366.39", 100, 480},
      {"A Town", 112, 20},          {"Paym e nts In", 112, 300},    {"100.00", 112, 480},
      {"Paym e nts Out", 124, 300}, {"303.00", 124, 480},           {"Clos ing Balance", 136, 300},
      {"163.39", 136, 480},         {"Arrange d Ove rdraft Lim it", 148, 300}, {"500.00", 148, 480},
  });
  ASSERT_TRUE(f.Opening && f.Closing && f.TotalIn && f.TotalOut);
  EXPECT_DOUBLE_EQ(*f.Opening, 366.39);
  EXPECT_DOUBLE_EQ(*f.Closing, 163.39);
  EXPECT_DOUBLE_EQ(*f.TotalIn, 100.00);
  EXPECT_DOUBLE_EQ(*f.TotalOut, 303.00);
}

TEST(StatementFigures, AnAmountPrintedInTwoPiecesIsOneFigure) {
  // "10,008.25" as the PDF spaces it: two blocks, or one block with a blank.
  const StatementCheck::TFigures f = Read({{"Opening Balance", 100, 300}, {"10,0", 100, 470}, {"08.25", 100, 496},
                                           {"Closing Balance", 112, 300}, {"7,7 26.49", 112, 470},
                                           {"Payments In", 124, 300}, {"653.1", 124, 470}, {"3", 124, 500},
                                           {"Payments Out", 136, 300}, {"12.00", 136, 470}, {"3", 136, 500}});
  ASSERT_TRUE(f.Opening && f.Closing && f.TotalIn && f.TotalOut);
  EXPECT_DOUBLE_EQ(*f.Opening, 10008.25);
  EXPECT_DOUBLE_EQ(*f.Closing, 7726.49);
  EXPECT_DOUBLE_EQ(*f.TotalIn, 653.13);
  EXPECT_DOUBLE_EQ(*f.TotalOut, 12.00);  // a complete amount takes no digit after it
  // Thousands and decimals marked differently: one amount.
  EXPECT_DOUBLE_EQ(*Read({{"Opening Balance", 100, 300}, {"1,31", 100, 470}, {"5.61", 100, 496}}).Opening, 1315.61);
}

TEST(StatementFigures, BroughtAndCarriedForwardLinesWhenNoSummaryIsPrinted) {
  // Page lines: the first brought-forward balance opens, the last carried-
  // forward balance closes; the overdrawn one is marked D.
  auto page1 = PageOf({{"10 Jun 19", 100, 20}, {"BALANCE BROUGHT FORWARD", 100, 120}, {".", 100, 300},
                       {"1,366.39", 100, 480}, {"10 Jun 19", 200, 20}, {"BALANCE CARRIED FORWARD", 200, 120},
                       {"54.39", 200, 480}});
  auto page2 = PageOf({{"BALANCE BROUGHT FORWARD", 100, 120}, {"54.39", 100, 480},
                       {"BALANCE CARRIED FORWARD", 300, 120}, {"12.61", 300, 480}, {"D", 300, 520}});
  const StatementCheck::TFigures f = StatementCheck::ReadFigures({page1.get(), page2.get()}, false);
  ASSERT_TRUE(f.Opening && f.Closing);
  EXPECT_DOUBLE_EQ(*f.Opening, 1366.39);
  EXPECT_DOUBLE_EQ(*f.Closing, -12.61);
  EXPECT_FALSE(f.TotalIn);
}

TEST(StatementFigures, BalancesGivenForADate) {
  struct TCase {
    QList<TPlaced> Texts;
    std::optional<double> Opening, Closing;
  };
  const TCase cases[] = {
      {{{"Beginning balance on 7/20", 100, 20},
        {"$4,570.68", 100, 300},
        {"Ending balance on 8/19", 112, 20},
        {"$1,273.70", 112, 300}},
       4570.68,
       1273.70},
      {{{"Beginning Balance, as of 07/21/2021", 100, 20},
        {"$5,823.37", 100, 300},
        {"Ending Balance, as of 08/20/2021", 112, 20},
        {"$6,826.05", 112, 300}},
       5823.37,
       6826.05},
      {{{"Beginning balance on June 10, 2021", 100, 20},
        {"$2,825.37", 100, 300},
        {"Ending balance on July 9, 2021", 112, 20},
        {"$2,736.04", 112, 300}},
       2825.37,
       2736.04},
      {{{"Opening balance at 1 March 2022", 100, 20}, {"120.00", 100, 300}}, 120.00, std::nullopt},
      // The date an element of its own, and label, date and amount in one.
      {{{"Ending balance on", 100, 20},
        {"8/19", 100, 120},
        {"1,273.70", 100, 300},
        {"Beginning balance on 7/20 $4,570.68", 112, 20}},
       4570.68,
       1273.70},
      // Still no label: a balance of no kind, a label with other words.
      {{{"Balance on 7/20", 100, 20},
        {"4,570.68", 100, 300},
        {"Ending balance on account 7/20", 112, 20},
        {"1.00", 112, 300}},
       std::nullopt,
       std::nullopt},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Texts.first().Value.toStdString());
    const StatementCheck::TFigures f = Read(c.Texts);
    EXPECT_EQ(f.Opening, c.Opening);
    EXPECT_EQ(f.Closing, c.Closing);
  }
}

TEST(StatementFigures, CardBalancesAreWhatTheHolderOwesNegated) {
  const StatementCheck::TFigures f = Read({{"Previous Balance", 100, 300}, {"2,549.97", 100, 480},
                                           {"Debits", 112, 300}, {"2,562.50", 112, 480},
                                           {"Credits", 124, 300}, {"2,549.97", 124, 480},
                                           {"New Balance 12.50CR", 136, 300}},
                                          true);
  ASSERT_TRUE(f.Opening && f.Closing && f.TotalIn && f.TotalOut);
  EXPECT_DOUBLE_EQ(*f.Opening, -2549.97);
  EXPECT_DOUBLE_EQ(*f.Closing, 12.50);  // in credit: the card owes the holder
  EXPECT_DOUBLE_EQ(*f.TotalOut, 2562.50);
  EXPECT_DOUBLE_EQ(*f.TotalIn, 2549.97);
}

TEST(StatementFigures, LabelsInOtherLanguagesAndNoFalseFigures) {
  struct TCase {
    QList<TPlaced> Texts;
    std::optional<double> Opening, Closing;
  };
  const TCase cases[] = {
      {{{"Alter Kontostand", 100, 20}, {"1.234,56", 100, 300}, {"Neuer Kontostand", 120, 20}, {"1.000,00", 120, 300}},
       1234.56,
       1000.00},
      {{{"Solde précédent", 100, 20}, {"10,00", 100, 300}, {"Nouveau solde", 120, 20}, {"(5,00)", 120, 300}}, 10.0, -5.0},
      {{{"Saldo anterior:", 100, 20}, {"€ 7,50", 100, 300}}, 7.5, std::nullopt},
      // A sentence that mentions a balance, a lone credit total, an amount
      // without label: no figures.
      {{{"Your closing balance may change", 100, 20}, {"12.00", 100, 300}, {"Credits", 120, 20}, {"5.00", 120, 300}},
       std::nullopt,
       std::nullopt},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Texts.first().Value.toStdString());
    const StatementCheck::TFigures f = Read(c.Texts);
    EXPECT_EQ(f.Opening.has_value(), c.Opening.has_value());
    EXPECT_EQ(f.Closing.has_value(), c.Closing.has_value());
    if (f.Opening && c.Opening) {
      EXPECT_NEAR(*f.Opening, *c.Opening, 0.001);
    }
    if (f.Closing && c.Closing) {
      EXPECT_NEAR(*f.Closing, *c.Closing, 0.001);
    }
    EXPECT_FALSE(f.TotalIn);
  }
}

}  // namespace

namespace {

// How a printed amount reads: the magnitude, minus, credit; a negative
// magnitude stands for no amount at all.
struct TMoneyCase {
  const char* Text;
  double Magnitude;
  bool Minus;
  bool Credit;
};

TEST(StatementFigures, ReadsAmountsWithTheirMarkers) {
  const TMoneyCase cases[] = {
      {"1,234.56", 1234.56, false, false}, {"1,234.56CR", 1234.56, false, true},
      {"12.00 cr", 12, false, true},       {"12.00\tCR", 12, false, true},
      {"12.00 Dr", 12, true, false},       {"12.00D", 12, true, false},
      {"12.00 d", 12, true, false},        {"12.00-", 12, true, false},
      {"12.00CD", 12, true, false},        {"-12.00", 12, true, false},
      {"(12.00)", 12, true, false},        {"\u00A312.00", 12, false, false},
      {"EUR 12.00", 12, false, false},     {"12.00 R", -1, false, false},
      {"12.00 XR", -1, false, false},      {"CR", -1, false, false},
      {"Total 12.00", -1, false, false},   {"12", -1, false, false},
      {"1,234.56Kt", 1234.56, false, true}, {"12.00 Dt", 12, true, false},
      {"-R$ 1.234,56", 1234.56, true, false}, {"R$ 17,90", 17.90, false, false},
  };
  for (const TMoneyCase& c : cases) {
    SCOPED_TRACE(c.Text);
    const std::optional<StatementCheck::TMoney> money = StatementCheck::ReadMoney(QString::fromUtf8(c.Text));
    if (c.Magnitude < 0) {
      EXPECT_FALSE(money.has_value());
      continue;
    }
    ASSERT_TRUE(money.has_value());
    EXPECT_DOUBLE_EQ(money->Magnitude, c.Magnitude);
    EXPECT_EQ(money->Minus, c.Minus);
    EXPECT_EQ(money->Credit, c.Credit);
  }
}

}  // namespace
