// Reading the figures a statement prints about itself, from positioned text.
#include <gtest/gtest.h>

#include "check/StatementCheck.h"
#include "pdf/Page.h"
#include "pdf/TextElement.h"

namespace {

// A text and where it stands on the test page. The tests give the pieces of one printed line the
// same Top, and place texts left to right by Left.
struct TPlaced {
  QString Value;
  int Top;
  int Left;
};

// One page with the texts at the given places (10 points high, 6 per letter).
std::unique_ptr<TPage> PageOf(const QList<TPlaced>& texts) {
  auto page = std::make_unique<TPage>();
  page->Number = 1;
  // Each element is 10 high and 6 wide per character, so its right edge is Left + 6 × length. For
  // example, "10,0" at Left 470 ends at 494. The split-amount tests rely on this to control the
  // gap between two pieces.
  for (const TPlaced& t : texts) page->Add(new TTextElement(t.Value, t.Top, t.Left, 10, 6 * t.Value.size()));
  return page;
}

// Builds a one-page statement and reads its figures. The page is destroyed when Read returns, so
// only the returned TFigures value outlives it. With card false, the figures are read as a bank
// statement's.
StatementCheck::TFigures Read(const QList<TPlaced>& texts, bool card = false) {
  std::unique_ptr<TPage> page = PageOf(texts);
  // A braced list of one page pointer. Tests with several pages call ReadFigures directly, in page
  // order.
  return StatementCheck::ReadFigures({page.get()}, card);
}

// The address on the left shares lines with the box. The overdraft limit line carries a fifth
// amount, 500.00, that must not become any of the four figures.
TEST(StatementFigures, SummaryBoxWithKernedLabelsBesideAnAddress) {
  // The summary box stands right of the address; the labels come kerned into
  // pieces as the PDF spaces its letters.
  const StatementCheck::TFigures f = Read({
      {"50 Test Street", 100, 20},  {"Ope ning Balance", 100, 300}, {"366.39", 100, 480},
      {"A Town", 112, 20},          {"Paym e nts In", 112, 300},    {"100.00", 112, 480},
      {"Paym e nts Out", 124, 300}, {"303.00", 124, 480},           {"Clos ing Balance", 136, 300},
      {"163.39", 136, 480},         {"Arrange d Ove rdraft Lim it", 148, 300}, {"500.00", 148, 480},
  });
  // ASSERT stops the test if any figure is empty, so the dereferences below never touch an empty
  // optional.
  ASSERT_TRUE(f.Opening && f.Closing && f.TotalIn && f.TotalOut);
  // The four figures agree with each other: 366.39 + 100.00 − 303.00 = 163.39.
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
  // All four must be read before any is dereferenced.
  ASSERT_TRUE(f.Opening && f.Closing && f.TotalIn && f.TotalOut);
  // "10,0" at 470 ends at 494, and "08.25" starts 2 points later. The two pieces make 10008.25.
  // "7,7 26.49" is the same amount split by a blank inside one element.
  EXPECT_DOUBLE_EQ(*f.Opening, 10008.25);
  EXPECT_DOUBLE_EQ(*f.Closing, 7726.49);
  // "653.1" at 470 ends at 500, exactly where "3" starts, giving 653.13. "12.00" also ends at 500
  // next to a "3", but it is read as 12.00.
  EXPECT_DOUBLE_EQ(*f.TotalIn, 653.13);
  EXPECT_DOUBLE_EQ(*f.TotalOut, 12.00);  // a complete amount takes no digit after it
  // Thousands and decimals marked differently: one amount.
  EXPECT_DOUBLE_EQ(*Read({{"Opening Balance", 100, 300}, {"1,31", 100, 470}, {"5.61", 100, 496}}).Opening, 1315.61);
}

// Neither page prints a summary. Page 1 also has a lone "." between the label and the amount.
TEST(StatementFigures, BroughtAndCarriedForwardLinesWhenNoSummaryIsPrinted) {
  // Page lines: the first brought-forward balance opens, the last carried-
  // forward balance closes; the overdrawn one is marked D.
  auto page1 = PageOf({{"10 Jun 19", 100, 20}, {"BALANCE BROUGHT FORWARD", 100, 120}, {".", 100, 300},
                       {"1,366.39", 100, 480}, {"10 Jun 19", 200, 20}, {"BALANCE CARRIED FORWARD", 200, 120},
                       {"54.39", 200, 480}});
  // On page 2, "12.61" at 480 ends at 510, and the "D" at 520 on the same line marks that balance
  // as overdrawn.
  auto page2 = PageOf({{"BALANCE BROUGHT FORWARD", 100, 120}, {"54.39", 100, 480},
                       {"BALANCE CARRIED FORWARD", 300, 120}, {"12.61", 300, 480}, {"D", 300, 520}});
  // Page order matters: the opening comes from page 1's brought-forward line (1,366.39), not page
  // 2's (54.39). The closing comes from the last carried-forward line.
  const StatementCheck::TFigures f = StatementCheck::ReadFigures({page1.get(), page2.get()}, false);
  ASSERT_TRUE(f.Opening && f.Closing);
  EXPECT_DOUBLE_EQ(*f.Opening, 1366.39);
  // The D after the amount turns 12.61 into −12.61.
  EXPECT_DOUBLE_EQ(*f.Closing, -12.61);
  // No totals are printed, so TotalIn stays empty rather than being derived.
  EXPECT_FALSE(f.TotalIn);
}

TEST(StatementFigures, BalancesGivenForADate) {
  // One layout and the figures expected from it. std::nullopt means no figure may be read.
  struct TCase {
    QList<TPlaced> Texts;
    std::optional<double> Opening, Closing;
  };
  // The fifth case lists the closing line before the opening one and is still read correctly. The
  // last case must yield nothing: a plain "Balance" has no side, and "on account" puts other words
  // inside the label.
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
    // Failures are labelled with the case's first text, since the cases have no names.
    SCOPED_TRACE(c.Texts.first().Value.toStdString());
    const StatementCheck::TFigures f = Read(c.Texts);
    // Comparing the optionals checks presence as well as the exact value. A figure read where none
    // is expected fails too.
    EXPECT_EQ(f.Opening, c.Opening);
    EXPECT_EQ(f.Closing, c.Closing);
  }
}

TEST(StatementFigures, CardBalancesAreWhatTheHolderOwesNegated) {
  // The last text holds label and amount in one element, with the CR marker stuck to the amount.
  const StatementCheck::TFigures f = Read({{"Previous Balance", 100, 300}, {"2,549.97", 100, 480},
                                           {"Debits", 112, 300}, {"2,562.50", 112, 480},
                                           {"Credits", 124, 300}, {"2,549.97", 124, 480},
                                           {"New Balance 12.50CR", 136, 300}},
                                          true);
  ASSERT_TRUE(f.Opening && f.Closing && f.TotalIn && f.TotalOut);
  // On a card, the 2,549.97 the holder owes is an opening of −2549.97.
  EXPECT_DOUBLE_EQ(*f.Opening, -2549.97);
  EXPECT_DOUBLE_EQ(*f.Closing, 12.50);  // in credit: the card owes the holder
  // Debits become money out and Credits money in. Both are kept positive, unlike the balances.
  EXPECT_DOUBLE_EQ(*f.TotalOut, 2562.50);
  EXPECT_DOUBLE_EQ(*f.TotalIn, 2549.97);
}

TEST(StatementFigures, LabelsInOtherLanguagesAndNoFalseFigures) {
  struct TCase {
    QList<TPlaced> Texts;
    std::optional<double> Opening, Closing;
  };
  // The amounts use comma decimals with dot grouping ("1.234,56"), parentheses for a negative
  // ("(5,00)" is −5), and a leading euro sign. The last case must give no figures and no totals.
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
    // Presence is compared exactly. Values are compared within 0.001, and only when both sides
    // have one.
    EXPECT_EQ(f.Opening.has_value(), c.Opening.has_value());
    EXPECT_EQ(f.Closing.has_value(), c.Closing.has_value());
    if (f.Opening && c.Opening) {
      EXPECT_NEAR(*f.Opening, *c.Opening, 0.001);
    }
    if (f.Closing && c.Closing) {
      EXPECT_NEAR(*f.Closing, *c.Closing, 0.001);
    }
    // None of these layouts prints a pair of totals.
    EXPECT_FALSE(f.TotalIn);
  }
}

}  // namespace

namespace {

// How a printed amount reads: the magnitude, minus, credit; a negative
// magnitude stands for no amount at all.
struct TMoneyCase {
  // The text handed to ReadMoney.
  const char* Text;
  // −1 means ReadMoney must return no amount at all.
  double Magnitude;
  // Expected sign from a marker: D, Dr, Dt, a trailing or leading minus, or parentheses.
  bool Minus;
  // Expected credit marker: CR, cr, or Kt.
  bool Credit;
};

TEST(StatementFigures, ReadsAmountsWithTheirMarkers) {
  // Rejected texts include a lone marker, a word before the amount, an unknown suffix such as "R"
  // or "XR", and "12" without decimals. "CD" reads as a minus.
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
    // The sentinel case: any value returned at all fails.
    if (c.Magnitude < 0) {
      EXPECT_FALSE(money.has_value());
      continue;
    }
    // Every other case must parse; ASSERT skips the field checks when it does not.
    ASSERT_TRUE(money.has_value());
    EXPECT_DOUBLE_EQ(money->Magnitude, c.Magnitude);
    EXPECT_EQ(money->Minus, c.Minus);
    EXPECT_EQ(money->Credit, c.Credit);
  }
}

}  // namespace

namespace {

// Same fields as TPlaced, for the table-driven tests below.
struct TPlacedText {
  QString Value;
  int Top;
  int Left;
};

StatementCheck::TFigures ReadPlaced(const QList<TPlacedText>& texts, bool card = false) {
  auto page = std::make_unique<TPage>();
  page->Number = 1;
  // Same geometry as PageOf: 10 high, 6 per character.
  for (const TPlacedText& t : texts) page->Add(new TTextElement(t.Value, t.Top, t.Left, 10, 6 * t.Value.size()));
  return StatementCheck::ReadFigures({page.get()}, card);
}

struct TFigureCase {
  // Figures left out default to empty, meaning they must not be read. Card defaults to false, so
  // only card cases pass it.
  TFigureCase(const char* name, QList<TPlacedText> texts, std::optional<double> opening = {},
              std::optional<double> closing = {}, std::optional<double> in = {}, std::optional<double> out = {},
              bool card = false)
      : Name(name), Texts(std::move(texts)), Opening(opening), Closing(closing), In(in), Out(out), Card(card) {}
  // Shown in the failure trace to tell the cases apart.
  const char* Name;
  QList<TPlacedText> Texts;
  // In and Out are compared with TotalIn and TotalOut.
  std::optional<double> Opening, Closing, In, Out;
  bool Card;
};

void ExpectFigures(const TFigureCase& c) {
  SCOPED_TRACE(c.Name);
  const StatementCheck::TFigures f = ReadPlaced(c.Texts, c.Card);
  // ASSERT_EQ inside the lambda returns only from the lambda. The other three figures are still
  // checked after one fails.
  const auto expect = [](const char* what, const std::optional<double>& got, const std::optional<double>& want) {
    SCOPED_TRACE(what);
    ASSERT_EQ(got.has_value(), want.has_value());
    if (want) {
      // Reached only when both are present, because the ASSERT above has already matched their
      // presence.
      EXPECT_NEAR(*got, *want, 0.001);
    }
  };
  expect("opening", f.Opening, c.Opening);
  expect("closing", f.Closing, c.Closing);
  expect("money in", f.TotalIn, c.In);
  expect("money out", f.TotalOut, c.Out);
}

QList<TPlacedText> TwoLines(const char* opening, const char* openingAmount, const char* closing,
                            const char* closingAmount) {
  return {{QString::fromUtf8(opening), 100, 20},
          {QString::fromUtf8(openingAmount), 100, 400},
          {QString::fromUtf8(closing), 120, 20},
          {QString::fromUtf8(closingAmount), 120, 400}};
}

TEST(StatementFigures, OpeningAndClosingLabelsOfEveryLanguage) {
  // Card cases expect the printed 100.00 and 80.00 negated to −100 and −80, as amounts the holder
  // owes. Bank cases keep them positive.
  const TFigureCase cases[] = {
      {"English bank", TwoLines("Opening balance", "100.00", "Closing balance", "80.00"), 100, 80},
      {"English card", TwoLines("Previous statement balance", "100.00", "New balance", "80.00"), -100, -80, {}, {}, true},
      {"English card, last month", TwoLines("Last month's balance", "100.00", "Total amount due", "80.00"), -100, -80,
       {}, {}, true},
      {"French", TwoLines("Solde précédent", "100,00", "Nouveau solde", "80,00"), 100, 80},
      {"French without accents", TwoLines("ANCIEN SOLDE", "100,00", "SOLDE FINAL", "80,00"), 100, 80},
      {"German", TwoLines("Alter Saldo", "100,00", "Neuer Saldo", "80,00"), 100, 80},
      {"German, one word", TwoLines("Anfangssaldo", "100,00", "Endsaldo", "80,00"), 100, 80},
      {"Italian", TwoLines("Saldo iniziale", "100,00", "Saldo finale", "80,00"), 100, 80},
      {"Italian, book balance", TwoLines("Saldo precedente", "100,00", "Saldo contabile", "80,00"), 100, 80},
      {"Spanish", TwoLines("Saldo anterior", "100,00", "Saldo final", "80,00"), 100, 80},
      {"Portuguese", TwoLines("Saldo anterior", "100,00", "Saldo actual contabilístico", "80,00"), 100, 80},
      {"Portuguese without accents", TwoLines("SALDO ANTERIOR", "100,00", "SALDO ACTUAL CONTABILISTICO", "80,00"),
       100, 80},
      {"Brazilian", TwoLines("Saldo anterior", "R$ 100,00", "Saldo atual", "R$ 80,00"), 100, 80},
      {"Brazilian card", TwoLines("Total da fatura anterior", "100,00", "Total desta fatura", "80,00"), -100, -80, {},
       {}, true},
      {"Dutch", TwoLines("Vorig saldo", "100,00", "Nieuw saldo", "80,00"), 100, 80},
      {"Afrikaans", TwoLines("Openingsaldo", "100.00", "Afsluitingsaldo", "80.00"), 100, 80},
  };
  // Each case carries its own trace, so one failing language does not hide the others.
  for (const TFigureCase& c : cases) ExpectFigures(c);
}

TEST(StatementFigures, TotalsOfEveryLanguage) {
  // The same two amounts, 30,00 in and 50,00 out, under each language's pair of labels.
  const auto totals = [](const char* in, const char* out) {
    return QList<TPlacedText>{{QString::fromUtf8(in), 100, 20},
                              {QStringLiteral("30,00"), 100, 400},
                              {QString::fromUtf8(out), 120, 20},
                              {QStringLiteral("50,00"), 120, 400}};
  };
  // The last case passes no figures at all. On a bank statement, bare "Payments" and "Purchases"
  // must yield no totals.
  const TFigureCase cases[] = {
      {"English", totals("Money in", "Money out"), {}, {}, 30, 50},
      {"English card", totals("Payments & credits", "Purchases & debits"), {}, {}, 30, 50},
      {"French", totals("Total des crédits", "Total des débits"), {}, {}, 30, 50},
      {"German", totals("Summe Zahlungseingänge", "Summe Zahlungsausgänge"), {}, {}, 30, 50},
      {"Italian", totals("Totale entrate", "Totale uscite"), {}, {}, 30, 50},
      {"Spanish", totals("Total abonos", "Total cargos"), {}, {}, 30, 50},
      {"Portuguese", totals("Total a crédito", "Total a débito"), {}, {}, 30, 50},
      {"Brazilian card", totals("Pagamento recebido", "Compras e débitos"), {}, {}, 30, 50},
      {"Dutch", totals("Totaal bij", "Totaal af"), {}, {}, 30, 50},
      {"Afrikaans", totals("Totale krediete", "Totale debiete"), {}, {}, 30, 50},
      // A card's bare "Payments" and "Purchases" only on a card.
      {"card words on a card", totals("Payments", "Purchases"), {}, {}, 30, 50, true},
      {"card words on a bank statement", totals("Payments", "Purchases")},
  };
  for (const TFigureCase& c : cases) ExpectFigures(c);
}

TEST(StatementFigures, LabelsWithMoreWordsThanTheLabel) {
  // The last two cases must give no figures: a sentence that names a balance, and payee texts that
  // contain one.
  const TFigureCase cases[] = {
      {"words before", TwoLines("Your opening balance", "10.00", "Total new balance", "20.00"), 10, 20},
      {"statement closing balance", TwoLines("Opening balance", "10.00", "Statement closing balance", "20.00"), 10,
       20},
      {"qualifier after", TwoLines("Solde précédent en EUR", "10,00", "Nouveau solde en EUR", "20,00"), 10, 20},
      {"currency and date", TwoLines("Ancien solde en EUR au 28.02.2021", "10,00", "Solde final au 31.03.2021", "20,00"),
       10, 20},
      {"connectors", TwoLines("Saldo iniziale al 01/03/2021", "10,00", "Saldo finale del 31/03/2021", "20,00"), 10, 20},
      {"German connectors", TwoLines("Alter Kontostand vom 28.02.2021", "10,00", "Neuer Kontostand am 31.03.2021", "20,00"),
       10, 20},
      {"Portuguese connector", TwoLines("Saldo anterior em 28/02/2021", "10,00", "Saldo atual em 31/03/2021", "20,00"), 10,
       20},
      {"as of", TwoLines("Beginning balance as of March 1, 2021", "10.00", "Ending balance as of March 31, 2021", "20.00"),
       10, 20},
      {"an equivalent in another currency",
       {{"Solde précédent (en francs : 65,60)", 100, 20},
        {"10,00", 100, 400},
        {"Nouveau solde (en francs : 131,19)", 120, 20},
        {"20,00", 120, 400}},
       10,
       20},
      {"the equivalent printed after the amount",
       {{"Nouveau solde 20,00 (en francs : 131,19)", 120, 20}, {"Ancien solde 10,00", 100, 20}},
       10,
       20},
      {"a sentence mentioning a balance", TwoLines("Your closing balance may change", "20.00", "Balance on account", "1.00")},
      {"a payee that names a balance", TwoLines("Interest on opening balance", "1.23", "Transfer new balance", "2.00")},
  };
  for (const TFigureCase& c : cases) ExpectFigures(c);
}

TEST(StatementFigures, LabelAfterItsAmountAndFarFromIt) {
  // In the first case, "512,40" precedes its label in one element. "610,00" at Left 20 stands
  // before "SALDO FINALE" at 200 on the same line.
  const TFigureCase cases[] = {
      {"amount first", {{"512,40 SALDO INIZIALE", 100, 20}, {"610,00", 120, 20}, {"SALDO FINALE", 120, 200}}, 512.40, 610},
      {"a label far right of its line, beside a table",
       {{"01/03", 100, 20}, {"Groceries", 100, 60}, {"12.00", 100, 200}, {"Opening balance", 100, 420},
        {"310.00", 100, 560}, {"Closing balance", 120, 420}, {"298.00", 120, 560}},
       310,
       298},
      // Two labelled amounts on one line: each label before its amount.
      {"two pairs on one line", {{"Opening balance 10.00 Closing balance 20.00", 100, 20}}, 10, 20},
      // A totals row ending in the balance: the balance is the last amount.
      {"a balance row with totals", {{"30/09/2021", 100, 20}, {"Saldo Anterior", 100, 100}, {"0,00", 100, 300},
        {"1.000,00", 100, 400}, {"15/10/2021", 120, 20}, {"Saldo Final", 120, 100}, {"40,00", 120, 240},
        {"50,00", 120, 300}, {"1.010,00", 120, 400}},
       1000,
       1010},
  };
  // The balance-row case expects 1.010,00, the last amount on its line, over 40,00 and 50,00.
  for (const TFigureCase& c : cases) ExpectFigures(c);
}

TEST(StatementFigures, SummaryBoxesOfLabelsOverValues) {
  // The card box prints a minus sign (U+2212), "+" and "=" between the values. The figures still
  // come out as −820.15 and −1210.44, with totals of 820.15 and 1210.44. The table case must give
  // nothing: a "Balance" column title over a row is not a label.
  const TFigureCase cases[] = {
      {"card box with signs between the values",
       {{"Previous balance", 100, 20}, {"Payments", 100, 140}, {"Purchases", 100, 260}, {"New balance", 100, 380},
        {"820.15", 114, 40}, {"\u2212", 114, 120}, {"820.15", 114, 160}, {"+", 114, 240}, {"1,210.44", 114, 270},
        {"=", 114, 360}, {"1,210.44", 114, 390}},
       -820.15,
       -1210.44,
       820.15,
       1210.44,
       true},
      {"German box with a product name and currency signs",
       {{"PRODUKT", 100, 20}, {"ANFANGSSALDO", 100, 120}, {"ZAHLUNGSEINGANG", 100, 220},
        {"ZAHLUNGSAUSGANG", 100, 330}, {"ENDSALDO", 100, 450}, {"Girokonto", 114, 20},
        {"1.200,00 \u20AC", 114, 120}, {"300,00 \u20AC", 114, 220}, {"450,50 \u20AC", 114, 330},
        {"1.049,50 \u20AC", 114, 450}},
       1200,
       1049.50,
       300,
       450.50},
      // A table's titles over its first row: no figures.
      {"column titles over a row",
       {{"Date", 100, 20}, {"Money in", 100, 200}, {"Money out", 100, 300}, {"Balance", 100, 400},
        {"01/03/2021", 114, 20}, {"12.00", 114, 200}, {"5.00", 114, 300}, {"107.00", 114, 400}}},
  };
  for (const TFigureCase& c : cases) ExpectFigures(c);
}

TEST(StatementFigures, BalanceSideMarkersAndOneWordingForBothBalances) {
  // A card reverses the bank reading: Dr 15.00 is owed, giving −15, and Cr 3.00 is held, giving 3.
  // The last case has a side word with no pair and yields neither figure.
  const TFigureCase cases[] = {
      {"Afrikaans Dt: overdrawn", TwoLines("Openingsaldo", "88,943.29 Dt", "Afsluitingsaldo", "1,234.00 Kt"), -88943.29,
       1234},
      {"Cr and Dr", TwoLines("Opening Balance", "496.35 Cr", "Closing Balance", "12.00 Dr"), 496.35, -12},
      {"C and D", TwoLines("Saldo Anterior", "0,00 C", "Saldo atual", "15,00 D"), 0, -15},
      {"German Haben and Soll", TwoLines("Alter Kontostand", "15,00 H", "Neuer Kontostand", "3,00 S"), 15, -3},
      {"French words", TwoLines("Ancien solde", "15,00 créditeur", "Nouveau solde", "3,00 débiteur"), 15, -3},
      {"a card's Dr is owed, its Cr held", TwoLines("Previous balance", "15.00 Dr", "New balance", "3.00 Cr"), -15, 3, {},
       {}, true},
      {"one wording for both",
       TwoLines("Solde créditeur au 28.02.2021", "1.000,00", "Solde débiteur au 31.03.2021", "20,00"), 1000, -20},
      {"one wording once: either", {{"Solde créditeur au 31.03.2021", 100, 20}, {"1.000,00", 100, 400}}},
  };
  // Every case is checked for all four figures; none here expects totals.
  for (const TFigureCase& c : cases) ExpectFigures(c);
}

TEST(StatementFigures, ReadsCurrenciesAfterAndBeforeAmounts) {
  // Currency words and signs stand before or after the amount, including a space used as the
  // thousands separator ("2 087,15"). Side words such as Soll and Dt read as minus.
  const TMoneyCase cases[] = {
      {"\u2212" "412,30 Euro", 412.30, true, false}, {"+1.204,90 \u20AC", 1204.90, false, false},
      {"2 087,15 EUR", 2087.15, false, false},       {"R$ 10.000,00", 10000, false, false},
      {"R2 101.35", 2101.35, false, false},          {"-R146.10", 146.10, true, false},
      {"88,943.29 Dt", 88943.29, true, false},       {"4,500.00 Kt", 4500, false, true},
      {"0,00 C", 0, false, true},                    {"15,00 Soll", 15, true, false},
  };
  for (const TMoneyCase& c : cases) {
    SCOPED_TRACE(c.Text);
    const std::optional<StatementCheck::TMoney> money = StatementCheck::ReadMoney(QString::fromUtf8(c.Text));
    // Unlike the earlier table, every case here must parse, so there is no −1 sentinel.
    ASSERT_TRUE(money.has_value());
    EXPECT_DOUBLE_EQ(money->Magnitude, c.Magnitude);
    EXPECT_EQ(money->Minus, c.Minus);
    EXPECT_EQ(money->Credit, c.Credit);
  }
}

}  // namespace
