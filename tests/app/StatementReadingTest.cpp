// Reading a statement with both readers and the check: statements drawn in
// the layouts the keyword reader does not know must still read completely
// with the right signs, checked against their own balances; the reader
// choice and the closing balance as the account's balance.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <utility>

#include "app/StatementReading.h"
#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "pdf/StatementTestEnvironment.h"
#include "recognition/DateNumber.h"
#include "support/SampleStatements.h"
#include "support/StatementDrawing.h"

namespace {

using TestSupport::TPdfWriter;
using TestSupport::StatementDrawing::DrawTable;
using TestSupport::StatementDrawing::TColumn;
using TestSupport::StatementDrawing::TDrawer;

// One expected row: its date and its signed amount, negative for money out.
struct TWant {
  QDate Date;
  double Amount;
};

// A drawn statement, the rows it should read to, and the date order the environment is given. The
// order defaults to M/D/Y; statements that print day first set D/M/Y.
struct TLayoutStatement {
  QString Name;
  TPdfWriter Pdf;
  QList<TWant> Expected;
  QString DateOrder = QStringLiteral("M/D/Y");
};

// Writes one line per read row: ISO date, amount and balance to two decimals, and the memo in
// brackets. It is used only in failure messages.
QString Describe(const QList<TParsedTransaction*>& got) {
  QString out;
  for (const TParsedTransaction* t : got)
    out += QStringLiteral("  %1 %2 [%3] bal %4\n")
               .arg(DateNumber::ToDate(t->Date()).toString(Qt::ISODate))
               .arg(t->Amount(), 0, 'f', 2)
               .arg(t->Memo())
               .arg(t->Balance(), 0, 'f', 2);
  return out;
}

// Puts the bank name at size 14 and a three-line name and address at the left above every table,
// so the readers must pass over text that is not a transaction.
void Letterhead(TDrawer& d, const QString& bank) {
  d.At(40, 50, bank, 14);
  d.At(40, 100, QStringLiteral("ALEX J SAMPLE"));
  d.At(40, 112, QStringLiteral("7 Orchard Row"));
  d.At(40, 124, QStringLiteral("Fairhaven"));
}

// A summary box at the right: one label and figure a line from `top`.
void SummaryBox(TDrawer& d, double top, const QList<std::pair<QString, QString>>& lines) {
  // Labels go at x 300 and figures are right-aligned at 570, one line every 12 points. Four lines
  // from 160 end at 196.
  for (const auto& [label, figure] : lines) {
    d.At(300, top, label);
    d.Right(570, top, figure);
    top += 12;
  }
}

// Two unsigned amount columns under titles no keyword list knows, money in
// printed left of money out: only the running balance tells which is which.
TLayoutStatement UnknownTitles() {
  // From the second row on, each balance minus the one above gives the signed amount. For example
  // 2,415.80 − 2,500.00 = −84.20 under "Otto", and 1,535.70 − 1,515.80 = 19.90 under "Pano". This
  // is why "Pano" must be read as money in.
  TLayoutStatement s;
  s.Name = QStringLiteral("UnknownTitles");
  // Day first, so "02/01/2019" is 2 January, as Expected holds.
  s.DateOrder = QStringLiteral("D/M/Y");
  TDrawer d(s.Pdf.AddPage());
  Letterhead(d, QStringLiteral("Pohjoisrannikon Osuuskassa"));
  DrawTable(d, 200,
            {{QStringLiteral("Päivä"), 40, false},
             {QStringLiteral("Selitys"), 110, false},
             {QStringLiteral("Pano"), 400, true},
             {QStringLiteral("Otto"), 480, true},
             {QStringLiteral("Jäännös"), 570, true}},
            {{"02/01/2019", "Palkka Oy Esimerkki", "2,000.00", "", "2,500.00"},
             {"05/01/2019", "Kauppa Keskusta", "", "84.20", "2,415.80"},
             {"09/01/2019", "Vuokra Tammikuu", "", "900.00", "1,515.80"},
             {"15/01/2019", "Palautus Verkkokauppa", "19.90", "", "1,535.70"}});
  s.Expected = {{{2019, 1, 2}, 2000.00}, {{2019, 1, 5}, -84.20}, {{2019, 1, 9}, -900.00}, {{2019, 1, 15}, 19.90}};
  return s;
}

// A summary box printed right above the transactions table.
TLayoutStatement SummaryBoxAboveTable() {
  TLayoutStatement s;
  s.Name = QStringLiteral("SummaryBoxAboveTable");
  TDrawer d(s.Pdf.AddPage());
  Letterhead(d, QStringLiteral("Westfield Mutual"));
  SummaryBox(d, 160,
             {{QStringLiteral("Opening balance"), QStringLiteral("500.00")},
              {QStringLiteral("Money in"), QStringLiteral("1,250.00")},
              {QStringLiteral("Money out"), QStringLiteral("311.45")},
              {QStringLiteral("Closing balance"), QStringLiteral("1,438.55")}});
  // The table starts at 214, just below the box's last line at 196.
  DrawTable(d, 214,
            {{QStringLiteral("Date"), 40, false},
             {QStringLiteral("Details"), 110, false},
             {QStringLiteral("Money out"), 400, true},
             {QStringLiteral("Money in"), 480, true},
             {QStringLiteral("Balance"), 570, true}},
            {{"03/02/2020", "SALARY NORTHWIND", "", "1,250.00", "1,750.00"},
             {"03/04/2020", "CORNER GROCER", "61.45", "", "1,688.55"},
             {"03/11/2020", "CITY WATER", "250.00", "", "1,438.55"}});
  // In M/D/Y, "03/02/2020" is 2 March. The box agrees with the rows: 500 + 1,250 − 311.45 =
  // 1,438.55, and 61.45 + 250.00 = 311.45.
  s.Expected = {{{2020, 3, 2}, 1250.00}, {{2020, 3, 4}, -61.45}, {{2020, 3, 11}, -250.00}};
  return s;
}

// The day's date on its first row only, the balance on its last row only,
// payment-type codes in a column of their own, a description on two lines
// with the amount on the second, the table continued on page 2 under a
// repeated header between carried and brought forward lines.
TLayoutStatement DatesAndBalancesPerDay() {
  TLayoutStatement s;
  s.Name = QStringLiteral("DatesAndBalancesPerDay");
  // Drawn on both pages, so the repeated header on page 2 must not be read as a row.
  auto header = [](TDrawer& d, double top) {
    d.At(40, top, QStringLiteral("Date"));
    d.At(110, top, QStringLiteral("Payment type and details"));
    d.Right(420, top, QStringLiteral("Paid out"));
    d.Right(490, top, QStringLiteral("Paid in"));
    d.Right(570, top, QStringLiteral("Balance"));
  };
  struct TLine {
    const char* Date;
    const char* Type;
    const char* Details;
    const char* Out;
    const char* In;
    const char* Balance;
  };
  // Each line places date, type code, details and the three amounts at fixed x positions, then
  // steps down 12 points.
  auto draw = [](TDrawer& d, double top, const QList<TLine>& lines) {
    for (const TLine& l : lines) {
      d.At(40, top, QString::fromUtf8(l.Date));
      d.At(110, top, QString::fromUtf8(l.Type));
      d.At(150, top, QString::fromUtf8(l.Details));
      d.Right(420, top, QString::fromUtf8(l.Out));
      d.Right(490, top, QString::fromUtf8(l.In));
      d.Right(570, top, QString::fromUtf8(l.Balance));
      top += 12;
    }
  };
  TDrawer d1(s.Pdf.AddPage());
  Letterhead(d1, QStringLiteral("Thornbury Savings"));
  SummaryBox(d1, 150,
             {{QStringLiteral("Opening Balance"), QStringLiteral("366.39")},
              {QStringLiteral("Payments In"), QStringLiteral("100.00")},
              {QStringLiteral("Payments Out"), QStringLiteral("303.00")},
              {QStringLiteral("Closing Balance"), QStringLiteral("163.39")}});
  header(d1, 220);
  // The second DD line has no date and takes 17 Jun from the line above: 366.39 − 12.00 − 10.00 =
  // 344.39. The ATM row's 50.00 stands on its second line: 344.39 − 50.00 = 294.39.
  draw(d1, 236,
       {{"10 Jun 19", "", "BALANCE BROUGHT FORWARD", "", "", "366.39"},
        {"17 Jun 19", "DD", "EUNSOQ ER", "12.00", "", ""},
        {"", "DD", "UXFSS", "10.00", "", "344.39"},
        {"25 Jun 19", "ATM", "SZXY HURA WEU25", "", "", ""},
        {"", "", "SIIFODZKNGO @18:53", "50.00", "", "294.39"},
        {"28 Jun 19", "", "BALANCE CARRIED FORWARD", "", "", "294.39"}});
  // Page 2 repeats the carried-forward balance as brought forward. Then 294.39 − 20.00 + 100.00 =
  // 374.39, and 374.39 − 211.00 = 163.39, the closing balance in the box.
  TDrawer d2(s.Pdf.AddPage());
  header(d2, 80);
  draw(d2, 96,
       {{"28 Jun 19", "", "BALANCE BROUGHT FORWARD", "", "", "294.39"},
        {"01 Jul 19", "DD", "SPNS XZDVOER", "20.00", "", ""},
        {"", "CR", "PNOGOX/QZDD", "", "100.00", "374.39"},
        {"07 Jul 19", "TFR", "001122 12345678", "", "", ""},
        {"", "", "NERODUOK KDZUXQOD", "211.00", "", "163.39"},
        {"10 Jul 19", "", "BALANCE CARRIED FORWARD", "", "", "163.39"}});
  // Six rows only. The forward lines and the two-line descriptions add none.
  s.Expected = {{{2019, 6, 17}, -12.00}, {{2019, 6, 17}, -10.00}, {{2019, 6, 25}, -50.00},
                {{2019, 7, 1}, -20.00},  {{2019, 7, 1}, 100.00},  {{2019, 7, 7}, -211.00}};
  return s;
}

// A page printed in two column blocks with a gutter, signed amounts.
TLayoutStatement TwoColumnBlocks() {
  TLayoutStatement s;
  s.Name = QStringLiteral("TwoColumnBlocks");
  TDrawer d(s.Pdf.AddPage());
  Letterhead(d, QStringLiteral("Ridgeview Bank"));
  SummaryBox(d, 150,
             {{QStringLiteral("Opening balance"), QStringLiteral("1,000.00")},
              {QStringLiteral("Closing balance"), QStringLiteral("1,123.10")}});
  // Builds one block's Date, Description and Amount columns at offset x. block(40) and block(320)
  // sit side by side with the gutter between them.
  const auto block = [](double x) -> QList<TColumn> {
    return {{QStringLiteral("Date"), x, false},
            {QStringLiteral("Description"), x + 50, false},
            {QStringLiteral("Amount"), x + 250, true}};
  };
  // Both tables start at 200, so lines of the two blocks share a y. Check: 1,000.00 + 400.00 −
  // 56.90 − 120.00 − 100.00 = 1,123.10.
  DrawTable(d, 200, block(40), {{"04/01/2021", "PAYROLL", "400.00"}, {"04/02/2021", "GROCER", "-56.90"}});
  DrawTable(d, 200, block(320), {{"04/05/2021", "POWER CO", "-120.00"}, {"04/09/2021", "PHARMACY", "-100.00"}});
  s.Expected = {{{2021, 4, 1}, 400.00}, {{2021, 4, 2}, -56.90}, {{2021, 4, 5}, -120.00}, {{2021, 4, 9}, -100.00}};
  return s;
}

// Transactions, then a daily-balance table of dates and balances only.
TLayoutStatement DailyBalanceTable() {
  TLayoutStatement s;
  s.Name = QStringLiteral("DailyBalanceTable");
  TDrawer d(s.Pdf.AddPage());
  Letterhead(d, QStringLiteral("Meadowbrook Trust"));
  SummaryBox(d, 150,
             {{QStringLiteral("Beginning Balance"), QStringLiteral("200.00")},
              {QStringLiteral("Ending Balance"), QStringLiteral("255.25")}});
  DrawTable(d, 200,
            {{QStringLiteral("Date"), 40, false},
             {QStringLiteral("Description"), 110, false},
             {QStringLiteral("Amount"), 480, true}},
            {{"05/03/2022", "TRANSFER FROM SAVINGS", "100.00"}, {"05/06/2022", "BOOKSHOP", "-44.75"}});
  // Dates and balances only, drawn below the transactions. 200.00 + 100.00 = 300.00 and 300.00 −
  // 44.75 = 255.25 tie it to the rows, yet it must add no rows.
  DrawTable(d, 280, {{QStringLiteral("Date"), 40, false}, {QStringLiteral("Balance"), 200, true}},
            {{"05/03/2022", "300.00"}, {"05/06/2022", "255.25"}});
  s.Expected = {{{2022, 5, 3}, 100.00}, {{2022, 5, 6}, -44.75}};
  return s;
}

// Deposits, withdrawals and checks in sections of their own, each row with
// the account's balance by date (the day's closing balance), so the balance
// jumps between sections and on 15 March counts the other sections' rows.
TLayoutStatement SectionsWithBalancesByDate() {
  TLayoutStatement s;
  s.Name = QStringLiteral("SectionsWithBalancesByDate");
  TDrawer d(s.Pdf.AddPage());
  Letterhead(d, QStringLiteral("Harborview Savings Bank"));
  d.At(300, 150, QStringLiteral("Statement Period 03/01/2022 to 03/31/2022"));
  SummaryBox(d, 162,
             {{QStringLiteral("Beginning Balance"), QStringLiteral("1,000.00")},
              {QStringLiteral("Ending Balance"), QStringLiteral("2,590.25")}});
  // The lambda draws each section title, puts its table 16 points lower, and moves top to 20
  // points below the bottom that DrawTable returns.
  double top = 210;
  auto section = [&d, &top](const QString& title, const QString& what, const QList<QStringList>& rows) {
    d.At(40, top, title, 11);
    top = DrawTable(d, top + 16,
                    {{QStringLiteral("Date"), 40, false},
                     {what, 110, false},
                     {QStringLiteral("Amount"), 480, true},
                     {QStringLiteral("Balance"), 570, true}},
                    rows) +
          20;
  };
  // Totals: 1,000.00 + 3,000.00 − 1,164.75 − 245.00 = 2,590.25. The 15 March balance of 2,654.50
  // is every row dated up to then: 1,000 + 3,000 − 900 − 120.50 − 80 − 200 − 45.
  section(QStringLiteral("Deposits and Other Credits"), QStringLiteral("Description"),
          {{"03/01", "PAYROLL NORTHWIND", "1,500.00", "2,500.00"},
           {"03/15", "PAYROLL NORTHWIND", "1,500.00", "2,654.50"}});
  section(QStringLiteral("Withdrawals and Other Debits"), QStringLiteral("Description"),
          {{"03/03", "RENT OAKWOOD PROPERTIES", "900.00", "1,600.00"},
           {"03/10", "CORNER GROCER", "120.50", "1,279.50"},
           {"03/15", "CITY POWER", "80.00", "2,654.50"},
           {"03/22", "PHARMACY", "64.25", "2,590.25"}});
  section(QStringLiteral("Checks Paid"), QStringLiteral("Check Number"),
          {{"03/08", "101", "200.00", "1,400.00"}, {"03/15", "102", "45.00", "2,654.50"}});
  // Listed section by section, not by date. The test sorts before comparing.
  s.Expected = {{{2022, 3, 1}, 1500.00},  {{2022, 3, 15}, 1500.00}, {{2022, 3, 3}, -900.00},
                {{2022, 3, 10}, -120.50}, {{2022, 3, 15}, -80.00},  {{2022, 3, 22}, -64.25},
                {{2022, 3, 8}, -200.00},  {{2022, 3, 15}, -45.00}};
  return s;
}

class StatementReadingLayouts : public ::testing::TestWithParam<TLayoutStatement (*)()> {};

TEST_P(StatementReadingLayouts, ReadCompletelyWithRightSignsAndReconcile) {
  const TLayoutStatement s = GetParam()();
  // 2023 is the current year. The rows of SectionsWithBalancesByDate print no year, yet expect
  // 2022, the year on the period line.
  TStatementEnvironment env(2023, s.DateOrder);
  QTemporaryDir dir;
  const QString path = dir.filePath(s.Name + ".pdf");
  ASSERT_TRUE(s.Pdf.Save(path));
  QList<TParsedTransaction*> got;
  const TStatementReading reading = StatementReading::Read(path, got);
  // On failure this shows which reader was chosen, the check's line, and every row read.
  SCOPED_TRACE(reading.Reader.toStdString() + ": " + reading.Report.Line().toStdString() + "\n" +
               Describe(got).toStdString());
  // The check must tie the rows to the statement's own figures, not only find the right count.
  EXPECT_TRUE(reading.Report.Reconciled());
  ASSERT_EQ(got.size(), s.Expected.size());
  // Rows of two column blocks may come line by line or block by block: the
  // same transactions either way.
  QList<TWant> read;
  for (const TParsedTransaction* t : got) read.append({DateNumber::ToDate(t->Date()), t->Amount()});
  QList<TWant> want = s.Expected;
  // Orders by date, then by amount. Equal pairs compare equal, so after sorting both lists pair up
  // whatever order the blocks were read in.
  const auto byDateAndAmount = [](const TWant& a, const TWant& b) {
    return a.Date != b.Date ? a.Date < b.Date : a.Amount < b.Amount;
  };
  std::stable_sort(read.begin(), read.end(), byDateAndAmount);
  std::stable_sort(want.begin(), want.end(), byDateAndAmount);
  for (int k = 0; k < read.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(read[k].Date, want[k].Date);
    EXPECT_NEAR(read[k].Amount, want[k].Amount, 0.001);
  }
  // The caller owns the read rows and deletes them here.
  qDeleteAll(got);
}

// Each instance is named after the statement's Name, so failures name the layout.
INSTANTIATE_TEST_SUITE_P(Layouts, StatementReadingLayouts,
                         ::testing::Values(&UnknownTitles, &SummaryBoxAboveTable, &DatesAndBalancesPerDay,
                                           &TwoColumnBlocks, &DailyBalanceTable, &SectionsWithBalancesByDate),
                         [](const auto& sample) { return sample.param().Name.toStdString(); });

// Statements whose dates all read either way (no day above 12, no year or
// one that could be a day): the statement's language settles the order,
// whatever order the user's box holds, in both readers.
TEST(StatementReadingDates, WithoutAnUnambiguousDateTheLanguageDecidesTheOrder) {
  struct TCase {
    const char* Name;
    QChar DecimalMark;
    QStringList Head;
    QList<TColumn> Columns;
    QList<TestSupport::StatementDrawing::TRow> Rows;
  } const cases[] = {
      {"French",
       QLatin1Char(','),
       {QStringLiteral("RELEVE DE COMPTE"), QStringLiteral("Relevé du 01/03/2017 au 11/03/2017")},
       {{QStringLiteral("DATE"), 40, false},
        {QStringLiteral("LIBELLE"), 100, false},
        {QStringLiteral("DEBIT"), 470, true},
        {QStringLiteral("CREDIT"), 570, true}},
       {{"01/03", "SOLDE PRECEDENT", "", "1.250,00"},
        {"02/03", "PRLV SEPA ENERGIE OCEANE", "64,20", ""},
        {"07/03", "VIR SEPA SALAIRE ATLANTIQUE", "", "2.100,00"},
        {"10/03", "CB MARCHE DES CAPUCINS", "45,90", ""}}},
      {"UK English",
       QLatin1Char('.'),
       {QStringLiteral("Sort code 12-34-56"), QStringLiteral("Account number 12345678")},
       {{QStringLiteral("Date"), 40, false},
        {QStringLiteral("Description"), 100, false},
        {QStringLiteral("Paid out"), 470, true},
        {QStringLiteral("Paid in"), 570, true}},
       {{"02/03/17", "DIRECT DEBIT ENERGY OCEAN", "64.20", ""},
        {"07/03/17", "SALARY ATLANTIC LTD", "", "2,100.00"},
        {"10/03/17", "CARD MARKET HALL", "45.90", ""}}},
  };
  // Both cases must read to these three rows. The French opening line "01/03 SOLDE PRECEDENT" is
  // not a row. Read month first, "02/03" would be 3 February; March is expected.
  const QList<TWant> want = {{QDate(2017, 3, 2), -64.20}, {QDate(2017, 3, 7), 2100.00}, {QDate(2017, 3, 10), -45.90}};
  QTemporaryDir dir;
  for (const TCase& c : cases) {
    // Both readers are run on each statement, and both must reach the same dates.
    for (const TReaderChoice reader : {TReaderChoice::Keywords, TReaderChoice::Layout}) {
      SCOPED_TRACE(testing::Message() << c.Name << (reader == TReaderChoice::Layout ? " layout" : " keywords"));
      // The user's order is M/D/Y, against the day-first dates, so only the statement's language
      // can give March.
      TStatementEnvironment env(2018, QStringLiteral("M/D/Y"), c.DecimalMark);
      TPdfWriter pdf;
      // A 612 by 792 point page.
      TDrawer d(pdf.AddPage(612, 792));
      Letterhead(d, QStringLiteral("Harbour Mutual"));
      double top = 100;
      for (const QString& line : c.Head) {
        d.At(360, top, line);
        top += 12;
      }
      DrawTable(d, 190, c.Columns, c.Rows);
      const QString path = dir.filePath(QStringLiteral("statement.pdf"));
      ASSERT_TRUE(pdf.Save(path));
      QList<TParsedTransaction*> got;
      // Each pass overwrites the same statement.pdf in the shared directory before reading it.
      StatementReading::Read(path, got, reader);
      ASSERT_EQ(got.size(), want.size()) << Describe(got).toStdString();
      for (qsizetype k = 0; k < want.size(); ++k) {
        EXPECT_EQ(DateNumber::ToDate(got[k]->Date()), want[k].Date) << Describe(got).toStdString();
        EXPECT_DOUBLE_EQ(got[k]->Amount(), want[k].Amount);
      }
      qDeleteAll(got);
    }
  }
}

// The sample is read with the automatic choice, which picks the keyword reader.
TEST(StatementReadingChoice, ClosingBalanceBecomesTheAccountsBalance) {
  const TestSupport::TSampleStatement s = TestSupport::SampleStatements::CheckingWithoutYears();
  TStatementEnvironment env(s.CurrentYear, s.PreferredDateFormat);
  QTemporaryDir dir;
  const QString path = dir.filePath("checking.pdf");
  ASSERT_TRUE(s.Pdf.Save(path));
  QList<TParsedTransaction*> got;
  const TStatementReading reading = StatementReading::Read(path, got);
  EXPECT_EQ(reading.Reader, QStringLiteral("keywords"));
  // The whole line is compared, so the opening figure, row count and closing figure with its
  // thousands separator must all match.
  EXPECT_EQ(reading.Report.Line(), QStringLiteral("reconciled: opening 1,000.00 + 6 rows = closing 2,265.44"));
  ASSERT_FALSE(got.isEmpty());
  // The closing balance read from the statement is set on the rows' account.
  EXPECT_DOUBLE_EQ(got.first()->Account()->Balance(), 2265.44);
  qDeleteAll(got);
}

TEST(StatementReadingChoice, EachReaderCanBeChosen) {
  const TLayoutStatement s = UnknownTitles();
  TStatementEnvironment env(2023, s.DateOrder);
  QTemporaryDir dir;
  const QString path = dir.filePath("unknown.pdf");
  ASSERT_TRUE(s.Pdf.Save(path));
  // The keyword and layout readers are each honoured when named. Auto picks layout for this
  // statement, whose titles no keyword list knows.
  for (const auto& [choice, reader] : {std::pair{TReaderChoice::Keywords, "keywords"},
                                       std::pair{TReaderChoice::Layout, "layout"},
                                       std::pair{TReaderChoice::Auto, "layout"}}) {
    SCOPED_TRACE(reader);
    QList<TParsedTransaction*> got;
    EXPECT_EQ(StatementReading::Read(path, got, choice).Reader, QString::fromUtf8(reader));
    qDeleteAll(got);
  }
  TReaderChoice choice = TReaderChoice::Auto;
  // The text "layout" maps to the Layout choice.
  EXPECT_TRUE(StatementReading::ReaderChoiceFromText(QStringLiteral("layout"), choice));
  EXPECT_EQ(choice, TReaderChoice::Layout);
  // Matching is case-sensitive: "Layout" is rejected and the call returns false.
  EXPECT_FALSE(StatementReading::ReaderChoiceFromText(QStringLiteral("Layout"), choice));
}

// The columns of a checking account's table.
const QList<TColumn> kCheckingColumns = {
    {QStringLiteral("Date"), 40, false},
    {QStringLiteral("Description"), 90, false},
    {QStringLiteral("Withdrawals"), 400, true},
    {QStringLiteral("Deposits"), 480, true},
    {QStringLiteral("Balance"), 570, true}};

// Saves `pdf` and reads it (the caller's environment holds the accounts).
TStatementReading ReadDrawn(const TPdfWriter& pdf, QList<TParsedTransaction*>& got,
                            TReaderChoice choice = TReaderChoice::Auto) {
  // The temporary directory is removed when this function returns. Reading happens before that, so
  // the rows stay valid.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("statement.pdf"));
  EXPECT_TRUE(pdf.Save(path));
  return StatementReading::Read(path, got, choice);
}

TEST(StatementReadingChoice, APrintedBalanceOfZeroIsCheckedAndAnEmptyCellIsNone) {
  using namespace TestSupport::StatementDrawing;
  TPdfWriter pdf;
  TDrawer d(pdf.AddPage());
  Letterhead(d, QStringLiteral("Larchmont Credit Union"));
  d.At(300, 150, QStringLiteral("Statement Period 06/01/2022 to 06/30/2022"));
  // The balances imply an opening of 100.00: 100.00 − 70.00 = 30.00. Then 30.00 − 30.00 = 0.00, a
  // printed zero that counts as a balance. The coffee row's empty cell counts as no balance, and
  // 0.00 − 4.50 + 34.50 = 30.00.
  DrawTable(d, 200, kCheckingColumns,
            {{"06/02", "CARD PURCHASE GARDEN CENTER", "70.00", "", "30.00"},
             {"06/09", "TRANSFER TO SAVINGS", "30.00", "", "0.00"},
             {"06/15", "COFFEE HOUSE", "4.50", "", ""},
             {"06/20", "PAYROLL", "", "34.50", "30.00"}});
  // Both readers must count three printed balances, so neither may skip the zero or treat the
  // empty cell as zero.
  for (const TReaderChoice choice : {TReaderChoice::Keywords, TReaderChoice::Layout}) {
    SCOPED_TRACE(choice == TReaderChoice::Keywords ? "keywords" : "layout");
    // A fresh environment is made for each reader's pass.
    TStatementEnvironment env(2023, QStringLiteral("M/D/Y"));
    QList<TParsedTransaction*> got;
    const TStatementReading reading = ReadDrawn(pdf, got, choice);
    EXPECT_EQ(reading.Report.Line(), QStringLiteral("reconciled: 4 rows against 3 printed running balances"))
        << Describe(got).toStdString();
    qDeleteAll(got);
  }
}

// Two accounts in one statement, each section with its own beginning and
// ending balance and its own running balance: each account reconciles
// against its own figures and gets its own closing balance.
TEST(StatementReadingChoice, EachAccountOfACombinedStatementAgainstItsOwnFigures) {
  using namespace TestSupport::StatementDrawing;
  TPdfWriter pdf;
  TDrawer d(pdf.AddPage());
  Letterhead(d, QStringLiteral("Granite Valley Bank"));
  d.At(300, 150, QStringLiteral("Statement Period 03/01/2017 to 03/31/2017"));
  // Each section prints its name, account number, and beginning and ending balances at x 330, then
  // its table 76 points below its top. It returns the table's bottom so the next section can
  // follow.
  auto section = [&](double top, const QString& name, const QString& number, const QString& opening,
                     const QString& closing, const QList<TRow>& rows) {
    d.At(40, top, name, 11);
    d.At(40, top + 14, QStringLiteral("Account Number ") + number);
    d.At(330, top + 30, QStringLiteral("Beginning balance on 3/1"));
    d.Right(570, top + 30, opening);
    d.At(330, top + 42, QStringLiteral("Ending balance on 3/31"));
    d.Right(570, top + 42, closing);
    return DrawTable(d, top + 76, kCheckingColumns, rows);
  };
  // 500.00 + 1,800.00 − 92.40 − 300.00 = 1,907.60.
  const double next = section(180, QStringLiteral("Everyday Checking"), QStringLiteral("1111-2222-33"),
                              QStringLiteral("$500.00"), QStringLiteral("$1,907.60"),
                              {{"03/02", "PAYROLL ACME CORP", "", "1,800.00", "2,300.00"},
                               {"03/07", "GRID POWER UTILITY", "92.40", "", "2,207.60"},
                               {"03/15", "TRANSFER TO SAVINGS", "300.00", "", "1,907.60"}});
  // 8,000.00 + 300.00 + 2.10 = 8,302.10.
  section(next + 30, QStringLiteral("Online Savings"), QStringLiteral("4444-5555-66"),
          QStringLiteral("$8,000.00"), QStringLiteral("$8,302.10"),
          {{"03/15", "TRANSFER FROM CHECKING", "", "300.00", "8,300.00"},
           {"03/31", "INTEREST PAYMENT", "", "2.10", "8,302.10"}});
  TStatementEnvironment env(2023, QStringLiteral("M/D/Y"));
  QList<TParsedTransaction*> got;
  const TStatementReading reading = ReadDrawn(pdf, got);
  // The automatic choice picks the keyword reader for this statement.
  EXPECT_EQ(reading.Reader, QStringLiteral("keywords"));
  EXPECT_EQ(reading.Report.Line().toStdString(),
            "reconciled: 2 accounts: account 1111222233 opening 500.00 + 3 rows = closing 1,907.60; "
            "account 4444555566 opening 8,000.00 + 2 rows = closing 8,302.10")
      << Describe(got).toStdString();
  ASSERT_EQ(got.size(), 5);
  // The account IDs are the printed numbers without their dashes.
  EXPECT_EQ(got.first()->AccountID(), QStringLiteral("1111222233"));
  EXPECT_DOUBLE_EQ(got.first()->Account()->Balance(), 1907.60);
  EXPECT_EQ(got.last()->AccountID(), QStringLiteral("4444555566"));
  EXPECT_DOUBLE_EQ(got.last()->Account()->Balance(), 8302.10);
  qDeleteAll(got);
}

// Statements printing their figures in the ways the check must read, each
// with the line its check gives: labels in other languages, after their
// amount, far from it on one line beside a panel of fees, over it in a
// summary box, amounts with balance-side markers and currencies.
struct TFigureStatement {
  // The statement's name, used as the test instance name.
  const char* Name;
  TPdfWriter Pdf;
  // The date order the environment is given.
  const char* DateOrder;
  // The start of the check line expected for this statement.
  const char* Line;
};

// Afrikaans: a panel of balances beside a panel of fees, one line holding
// both; overdrawn balances marked Dt, credits Kt, debits unmarked.
TFigureStatement AfrikaansPanels() {
  // "Dt" marks an overdrawn balance, so the opening is −1,000.00. Then −1,000.00 − 300.00 + 205.00
  // (Kt) − 25.00 = −1,120.00. The fee of 25.00 Dt on the opening line must not be taken as the
  // balance.
  TFigureStatement s{"AfrikaansPanels", {}, "D/M/Y",
                     "reconciled: opening -1,000.00 + 3 rows = closing -1,120.00"};
  TDrawer d(s.Pdf.AddPage());
  Letterhead(d, QStringLiteral("Karoo Boerebank"));
  d.At(40, 140, QStringLiteral("Staat vir periode 01/02/2024 tot 29/02/2024"));
  d.At(40, 160, QStringLiteral("Openingsaldo"));
  d.Right(230, 160, QStringLiteral("1,000.00 Dt"));
  d.At(300, 160, QStringLiteral("Diensfooie"));
  d.Right(480, 160, QStringLiteral("25.00 Dt"));
  d.At(40, 172, QStringLiteral("Afsluitingsaldo"));
  d.Right(230, 172, QStringLiteral("1,120.00 Dt"));
  d.At(300, 172, QStringLiteral("Ander Fooie"));
  d.Right(480, 172, QStringLiteral("0.00"));
  DrawTable(d, 220,
            {{QStringLiteral("Datum"), 40, false},
             {QStringLiteral("Beskrywing"), 110, false},
             {QStringLiteral("Bedrag"), 470, true},
             {QStringLiteral("Saldo"), 570, true}},
            {{"03/02/2024", "Debietorder Versekering", "300.00", "1,300.00 Dt"},
             {"12/02/2024", "Oorplasing Van Spaar", "205.00 Kt", "1,095.00 Dt"},
             {"20/02/2024", "Diensfooie", "25.00", "1,120.00 Dt"}});
  return s;
}

// A card's summary box: four labels over four values with the signs of the
// sum printed between them.
TFigureStatement CardSummaryBox() {
  // Balances owed count as negative. The rows +820.15 − 1,000.00 − 210.44 sum to −390.29, and
  // −820.15 − 390.29 = −1,210.44.
  TFigureStatement s{"CardSummaryBox", {}, "M/D/Y",
                     "reconciled: opening -820.15 + 3 rows = closing -1,210.44"};
  TDrawer d(s.Pdf.AddPage());
  Letterhead(d, QStringLiteral("Harbourline Card Services"));
  d.At(300, 100, QStringLiteral("Credit Card Statement"));
  d.At(300, 112, QStringLiteral("Card Number 4000 1234 5678 9010"));
  d.At(40, 150, QStringLiteral("Previous balance"));
  d.At(160, 150, QStringLiteral("Payments"));
  d.At(260, 150, QStringLiteral("Purchases"));
  d.At(370, 150, QStringLiteral("New balance"));
  d.Right(110, 164, QStringLiteral("820.15"));
  // U+2212, a minus sign, is drawn between the first two values. The + and = that follow are the
  // other signs of the sum.
  d.At(130, 164, QStringLiteral("\u2212"));
  d.Right(210, 164, QStringLiteral("820.15"));
  d.At(230, 164, QStringLiteral("+"));
  d.Right(320, 164, QStringLiteral("1,210.44"));
  d.At(340, 164, QStringLiteral("="));
  d.Right(430, 164, QStringLiteral("1,210.44"));
  DrawTable(d, 220,
            {{QStringLiteral("Trans Date"), 40, false},
             {QStringLiteral("Description"), 120, false},
             {QStringLiteral("Amount"), 570, true}},
            {{"05/03/2021", "PAYMENT THANK YOU", "-820.15"},
             {"05/09/2021", "HARDWARE DEPOT", "1,000.00"},
             {"05/21/2021", "BOOKSHOP CENTRAL", "210.44"}});
  return s;
}

// Italian: the amount first and its label after it, the period labelled.
TFigureStatement ItalianAmountFirst() {
  // 512.40 + 1,200.00 − 950.00 − 152.40 = 610.00. The amounts use a comma as the decimal mark.
  TFigureStatement s{"ItalianAmountFirst", {}, "D/M/Y",
                     "reconciled: opening 512.40 + 3 rows = closing 610.00"};
  TDrawer d(s.Pdf.AddPage());
  Letterhead(d, QStringLiteral("Cassa Rurale Valdora"));
  d.At(300, 140, QStringLiteral("Periodo dal 01/03/2021 al 31/03/2021"));
  d.Right(380, 160, QStringLiteral("512,40"));
  d.At(400, 160, QStringLiteral("SALDO INIZIALE"));
  d.Right(380, 172, QStringLiteral("610,00"));
  d.At(400, 172, QStringLiteral("SALDO FINALE"));
  DrawTable(d, 220,
            {{QStringLiteral("Data"), 40, false},
             {QStringLiteral("Descrizione"), 110, false},
             {QStringLiteral("Addebiti"), 470, true},
             {QStringLiteral("Accrediti"), 570, true}},
            {{"02/03/2021", "Stipendio", "", "1.200,00"},
             {"10/03/2021", "Affitto", "950,00", ""},
             {"22/03/2021", "Farmacia", "152,40", ""}});
  return s;
}

// German: product, opening, money in, money out and closing titles over a
// line of values with euro signs.
TFigureStatement GermanOverview() {
  // 1,200.00 + 300.00 − 450.50 = 1,049.50, and 400.00 + 50.50 = 450.50 for money out.
  TFigureStatement s{"GermanOverview", {}, "D/M/Y",
                     "reconciled: opening 1,200.00 + 3 rows = closing 1,049.50"};
  TDrawer d(s.Pdf.AddPage());
  Letterhead(d, QStringLiteral("Nordhafen Bank"));
  d.At(40, 150, QStringLiteral("PRODUKT"));
  d.At(140, 150, QStringLiteral("ANFANGSSALDO"));
  d.At(240, 150, QStringLiteral("ZAHLUNGSEINGANG"));
  d.At(360, 150, QStringLiteral("ZAHLUNGSAUSGANG"));
  d.At(480, 150, QStringLiteral("ENDSALDO"));
  d.At(40, 164, QStringLiteral("Girokonto"));
  // The values are left-aligned under their titles at the same x, each followed by a euro sign.
  d.At(140, 164, QStringLiteral("1.200,00 \u20AC"));
  d.At(240, 164, QStringLiteral("300,00 \u20AC"));
  d.At(360, 164, QStringLiteral("450,50 \u20AC"));
  d.At(480, 164, QStringLiteral("1.049,50 \u20AC"));
  DrawTable(d, 220,
            {{QStringLiteral("Datum"), 40, false},
             {QStringLiteral("Beschreibung"), 110, false},
             {QStringLiteral("Zahlungseingang"), 420, true},
             {QStringLiteral("Zahlungsausgang"), 500, true},
             {QStringLiteral("Saldo"), 570, true}},
            {{"02.03.2021", "Gehalt", "300,00 \u20AC", "", "1.500,00 \u20AC"},
             {"05.03.2021", "Miete", "", "400,00 \u20AC", "1.100,00 \u20AC"},
             {"09.03.2021", "Apotheke", "", "50,50 \u20AC", "1.049,50 \u20AC"}});
  return s;
}

// Portuguese: the balances printed as the table's first and last lines,
// without a date, the label in the description column and a qualifier after
// it ("contabilístico").
TFigureStatement BalancesInsideTheTable() {
  // 772.74 − 600.00 + 100.00 − 152.30 = 120.44. The two balance lines have no date and must not
  // become rows.
  TFigureStatement s{"BalancesInsideTheTable", {}, "D/M/Y",
                     "reconciled: opening 772.74 + 3 rows = closing 120.44"};
  TDrawer d(s.Pdf.AddPage());
  Letterhead(d, QStringLiteral("Banco do Alto Douro"));
  d.At(300, 140, QStringLiteral("Extrato de 01/05/2025 a 31/05/2025"));
  DrawTable(d, 200,
            {{QStringLiteral("Data"), 40, false},
             {QStringLiteral("Descritivo"), 110, false},
             {QStringLiteral("Débito"), 400, true},
             {QStringLiteral("Crédito"), 480, true},
             {QStringLiteral("Saldo"), 570, true}},
            {{"", "SALDO ANTERIOR CONTABILISTICO", "", "", "772,74"},
             {"05/05/2025", "PAGAMENTO SERVICOS", "600,00", "", "172,74"},
             {"12/05/2025", "TRANSFERENCIA RECEBIDA", "", "100,00", "272,74"},
             {"20/05/2025", "COMPRA SUPERMERCADO", "152,30", "", "120,44"},
             {"", "SALDO ACTUAL CONTABILISTICO", "", "", "120,44"}});
  return s;
}

class StatementReadingFigures : public ::testing::TestWithParam<TFigureStatement (*)()> {};

TEST_P(StatementReadingFigures, TheCheckFindsThePrintedFigures) {
  const TFigureStatement s = GetParam()();
  TStatementEnvironment env(2023, QString::fromUtf8(s.DateOrder));
  QList<TParsedTransaction*> got;
  // The automatic choice is used, so either reader may give the line.
  const TStatementReading reading = ReadDrawn(s.Pdf, got);
  // The readers may need the check's repairs; the figures hold either way.
  EXPECT_TRUE(reading.Report.Line().startsWith(QString::fromUtf8(s.Line)))
      << reading.Report.Line().toStdString() << "\n"
      << reading.Reader.toStdString() << "\n"
      << Describe(got).toStdString();
  qDeleteAll(got);
}

INSTANTIATE_TEST_SUITE_P(Layouts, StatementReadingFigures,
                         ::testing::Values(&AfrikaansPanels, &CardSummaryBox, &ItalianAmountFirst, &GermanOverview,
                                           &BalancesInsideTheTable),
                         [](const auto& sample) { return std::string(sample.param().Name); });

// The real statements kept beside the project (skipped where they are not):
// the check's line on the US samples it can verify, and every UK statement
// reconciled.
TEST(StatementReadingReal, CheckLinesOfRealStatements) {
  // Statements in these folders are read if present. The test skips when the US folder is missing
  // or the UK folder holds no PDF.
  const QString us = QStringLiteral(VARNOKA_SHARED_DIR "/fixtures/real/");
  const QString uk = QStringLiteral(VARNOKA_SHARED_DIR "/fixtures/real-uk/");
  const QStringList ukFiles = QDir(uk).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
  if (!QFileInfo::exists(us) || ukFiles.isEmpty()) GTEST_SKIP() << "no real statements beside the project";
  const std::pair<const char*, const char*> usLines[] = {
      {"us-bofa-advplus-2021-07.pdf", "reconciled: opening 2,825.37 + 73 rows = closing 2,736.04"},
      {"us-usaa-checking-2021-12.pdf", "reconciled: opening 21,556.31 + 15 rows = closing 24,291.45"},
      {"us-wf-checking-2021-08.pdf", "reconciled: opening 3,082.80 + 102 rows = closing 688.82"},
      {"us-wf-savings-2022-01.pdf", "reconciled: opening 15,078.81 + 6 rows = closing 15,601.94"},
  };
  // Each listed US statement must give exactly this line, with its opening, row count and closing.
  for (const auto& [file, line] : usLines) {
    SCOPED_TRACE(file);
    // Rows without a year take theirs with 2023 as the current year. The UK pass below uses 2026.
    TStatementEnvironment env(2023);
    QList<TParsedTransaction*> got;
    EXPECT_EQ(StatementReading::Read(us + QLatin1String(file), got).Report.Line().toStdString(), line);
    qDeleteAll(got);
  }
  for (const QString& file : ukFiles) {
    SCOPED_TRACE(file.toStdString());
    TStatementEnvironment env(2026);
    QList<TParsedTransaction*> got;
    // For UK statements only the "reconciled: " start is checked, not the figures.
    const QString line = StatementReading::Read(uk + file, got).Report.Line();
    EXPECT_TRUE(line.startsWith(QStringLiteral("reconciled: "))) << line.toStdString();
    qDeleteAll(got);
  }
}

}  // namespace
