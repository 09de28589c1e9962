/*
 * Builds four statement PDFs in memory for tests of how the reader decides which lines are
 * transactions and which column an amount belongs to. Each public function names a
 * TSampleStatement, draws its pages through StatementDrawing's TDrawer and DrawTable, and fills
 * Expected with the rows a person would copy. DrawBank supplies a shared letterhead, kActivity a
 * shared five-column layout, and Tx an expected row with no check number. Totals lines,
 * daily-balance lines and headings are drawn but left out of Expected.
 */
#include "support/RowSampleStatements.h"

#include "support/StatementDrawing.h"

namespace TestSupport::RowSampleStatements {
namespace {

using namespace StatementDrawing;

// Letterhead shared by every builder here. The period text is the only place the year shows: the
// rows print dates as MM/dd, yet the expected dates carry 2017.
void DrawBank(TDrawer& d, const QString& period) {
  d.At(40, 50, QStringLiteral("Harbor Point Savings Bank"), 15);
  d.At(40, 64, QStringLiteral("P.O. Box 4410, Millbrook, OR 97301"), 8);
  d.At(40, 118, QStringLiteral("JORDAN A SAMPLE"), 10);
  d.At(360, 132, period, 9);
}

// Every row in this file has an empty check number.
TExpectedTransaction Tx(QDate date, double amount, const QString& memo) {
  return TExpectedTransaction{date, amount, memo, QString()};
}

// The third field is true only for the three money columns. Withdrawals at 400 and Deposits at 480
// are also the x positions the totals line below uses with Right.
const QList<TColumn> kActivity = {{QStringLiteral("Date"), 40, false},
                                  {QStringLiteral("Description"), 90, false},
                                  {QStringLiteral("Withdrawals"), 400, true},
                                  {QStringLiteral("Deposits"), 480, true},
                                  {QStringLiteral("Balance"), 570, true}};

}  // namespace

TSampleStatement DailyBalancesBelowTheActivity() {
  TSampleStatement s;
  s.Name = QStringLiteral("DailyBalancesBelowTheActivity");
  TDrawer d(s.Pdf.AddPage(kPageWidth, kPageHeight));
  DrawBank(d, QStringLiteral("Statement Period 01/01/2017 to 01/31/2017"));
  // The balance runs 3,000.00 − 200.00 = 2,800.00, then − 800.00 = 2,000.00. DrawTable's result is
  // used as the y for the totals line.
  double top = DrawTable(d, 200, kActivity,
                         {{"01/03", "DEPOSIT PAYROLL ACME CORP", "", "2,000.00", "3,000.00"},
                          {"01/09", "ATM WITHDRAWAL MAIN ST", "200.00", "", "2,800.00"},
                          {"01/23", "RENT WILLOW PROPERTIES", "800.00", "", "2,000.00"}});
  // The totals sum the rows: withdrawals 200 + 800 = 1,000.00 and deposits 2,000.00. The line has
  // no date and stays out of Expected.
  d.At(90, top + 4, QStringLiteral("Total Deposits and Withdrawals"));
  d.Right(400, top + 4, QStringLiteral("$1,000.00"));
  d.Right(480, top + 4, QStringLiteral("$2,000.00"));
  // The balances stand right of their title.
  top += 40;
  // A second table, titled only Date and Balance, repeats each activity row's date and balance.
  // None of its lines is a transaction.
  d.At(40, top, QStringLiteral("Date"));
  d.At(150, top, QStringLiteral("Balance"));
  const QStringList balances[] = {{"01/03", "3,000.00"}, {"01/09", "2,800.00"}, {"01/23", "2,000.00"}};
  for (const QStringList& line : balances) {
    top += kRowPitch;
    d.At(40, top, line[0]);
    d.Right(205, top, line[1]);
  }
  s.Expected = {Tx({2017, 1, 3}, 2000.00, "DEPOSIT PAYROLL ACME CORP"),
                Tx({2017, 1, 9}, -200.00, "ATM WITHDRAWAL MAIN ST"),
                Tx({2017, 1, 23}, -800.00, "RENT WILLOW PROPERTIES")};
  return s;
}

TSampleStatement UntitledDateColumn() {
  TSampleStatement s;
  s.Name = QStringLiteral("UntitledDateColumn");
  TDrawer d(s.Pdf.AddPage(kPageWidth, kPageHeight));
  DrawBank(d, QStringLiteral("Statement Period 01/01/2017 to 01/31/2017"));
  // The empty title leaves the date column with no header text, while its cells still hold dates.
  DrawTable(d, 200,
            {{QString(), 40, false},
             {QStringLiteral("Narrative"), 90, false},
             {QStringLiteral("Money Out"), 420, true},
             {QStringLiteral("Money In"), 500, true}},
            {{"01/03", "SALARY ACME CORP", "", "2,000.00"},
             {"01/05", "GRID POWER UTILITY", "84.56", ""},
             {"01/12", "CORNER GROCERY", "45.10", ""},
             {"01/18", "REFUND BOOK NOOK", "", "12.99"}});
  // Signs come from the column: Money Out rows become negative and Money In rows positive.
  s.Expected = {Tx({2017, 1, 3}, 2000.00, "SALARY ACME CORP"), Tx({2017, 1, 5}, -84.56, "GRID POWER UTILITY"),
                Tx({2017, 1, 12}, -45.10, "CORNER GROCERY"), Tx({2017, 1, 18}, 12.99, "REFUND BOOK NOOK")};
  return s;
}

TSampleStatement TotalCheckingRunningHead() {
  TSampleStatement s;
  s.Name = QStringLiteral("TotalCheckingRunningHead");
  {
    // Each block draws one page with its own TDrawer.
    TDrawer d(s.Pdf.AddPage(kPageWidth, kPageHeight));
    DrawBank(d, QStringLiteral("Statement Period 01/01/2017 to 01/31/2017"));
    DrawTable(d, 200, kActivity,
              {{"01/03", "DEPOSIT PAYROLL ACME CORP", "", "2,000.00", "3,000.00"},
               {"01/09", "ATM WITHDRAWAL MAIN ST", "200.00", "", "2,800.00"}});
  }
  {
    TDrawer d(s.Pdf.AddPage(kPageWidth, kPageHeight));
    d.At(40, 40, QStringLiteral("Total Checking Account 0012-3456-789"), 9);
    // Copying kActivity keeps every column's x position but clears the titles, so page 2 has no
    // header row. Its only heading-like line is the running head above it.
    QList<TColumn> untitled = kActivity;
    for (TColumn& c : untitled) c.Title.clear();
    // The balance continues from page 1: 2,800.00 − 84.56 = 2,715.44, + 500.00 = 3,215.44, −
    // 800.00 = 2,415.44.
    DrawTable(d, 70, untitled,
              {{"01/12", "GRID POWER UTILITY", "84.56", "", "2,715.44"},
               {"01/18", "MOBILE DEPOSIT", "", "500.00", "3,215.44"},
               {"01/23", "RENT WILLOW PROPERTIES", "800.00", "", "2,415.44"}});
  }
  s.Expected = {Tx({2017, 1, 3}, 2000.00, "DEPOSIT PAYROLL ACME CORP"),
                Tx({2017, 1, 9}, -200.00, "ATM WITHDRAWAL MAIN ST"),
                Tx({2017, 1, 12}, -84.56, "GRID POWER UTILITY"), Tx({2017, 1, 18}, 500.00, "MOBILE DEPOSIT"),
                Tx({2017, 1, 23}, -800.00, "RENT WILLOW PROPERTIES")};
  return s;
}

TSampleStatement HeadingOverTheTitles() {
  TSampleStatement s;
  s.Name = QStringLiteral("HeadingOverTheTitles");
  TDrawer d(s.Pdf.AddPage(kPageWidth, kPageHeight));
  DrawBank(d, QStringLiteral("Statement Period 01/01/2017 to 01/31/2017"));
  // The heading is drawn as two texts. "details" starts 10 points past the measured width of the
  // first piece, at the same y.
  d.At(40, 190, QStringLiteral("Your Bank Account"), 16);
  d.At(40 + TPdfWriter::TextWidth(QStringLiteral("Your Bank Account"), 16) + 10, 190,
       QStringLiteral("details"), 16);
  // The titles sit at 199, only nine points under the heading at 190. The heading's last word
  // "details" also appears in a title.
  DrawTable(d, 199,
            {{QStringLiteral("Date"), 40, false},
             {QStringLiteral("Payment type and details"), 110, false},
             {QStringLiteral("\u00A3 Paid out"), 400, true},
             {QStringLiteral("\u00A3 Paid in"), 480, true},
             {QStringLiteral("\u00A3 Balance"), 570, true}},
            {{"01/03", "CARD PURCHASE CORNER GROCERY", "45.10", "", "954.90"},
             {"01/05", "SALARY ACME CORP", "", "2,000.00", "2,954.90"},
             {"01/09", "GRID POWER UTILITY", "84.56", "", ""},
             {"", "ATM CASH MAIN ST", "20.00", "", "2,850.34"}});
  // The fourth row prints no date, so its expected date, 01/09, is taken from the row above. The
  // third row prints no balance; the fourth's 2,850.34 covers both rows: 2,954.90 − 84.56 − 20.00.
  s.Expected = {Tx({2017, 1, 3}, -45.10, "CARD PURCHASE CORNER GROCERY"),
                Tx({2017, 1, 5}, 2000.00, "SALARY ACME CORP"), Tx({2017, 1, 9}, -84.56, "GRID POWER UTILITY"),
                Tx({2017, 1, 9}, -20.00, "ATM CASH MAIN ST")};
  return s;
}

}  // namespace TestSupport::RowSampleStatements
