/*
 * Builds sample bank, credit-card and savings statements as in-memory PDFs, each paired with the
 * transactions a reader should extract. The anonymous helpers draw the parts statements share:
 * DrawLetterhead for the bank and customer block, DrawSummary for a label/amount box, and
 * DrawFooter for the notice and page count. Each builder chains these with StatementDrawing's
 * DrawTable, feeding each call's returned y into the next placement. Some builders also set
 * CurrentYear, PreferredDateFormat or DecimalMark on the TSampleStatement. All() collects ten of
 * the builders, while LongChecking returns only a PDF, for size-driven tests.
 */
#include "support/SampleStatements.h"

#include "support/StatementDrawing.h"

#include <QStringList>

namespace TestSupport {
namespace SampleStatements {
namespace {

using namespace StatementDrawing;

// Bank lines start at y 64 and step 10 at size 8. Customer lines start at 118 and step 12, so
// three lines fall at 118, 130 and 142. The account label and number share y 118 with the first
// customer line, and callers add a period line at y 132 beside the second.
void DrawLetterhead(TDrawer& d, const QString& bank, const QStringList& bankLines,
                    const QStringList& customer, const QString& accountLabel, const QString& accountNumber) {
  d.At(40, 50, bank, 15);
  double top = 64;
  for (const QString& line : bankLines) {
    d.At(40, top, line, 8);
    top += 10;
  }
  top = 118;
  for (const QString& line : customer) {
    d.At(40, top, line, 10);
    top += 12;
  }
  d.At(360, 118, accountLabel, 9);
  d.Right(570, 118, accountNumber, 9);
}

// A summary box of label/amount lines.
double DrawSummary(TDrawer& d, double top, const QString& title, const QList<QStringList>& lines) {
  // Each entry must hold at least two strings: index 1 is read without a check. Example: top 190
  // with four lines puts them at 206, 218, 230 and 242, and returns 266. That leaves one empty
  // line's gap before whatever the caller draws next.
  d.At(40, top, title, 11);
  top += 16;
  for (const QStringList& line : lines) {
    d.At(48, top, line[0]);
    d.Right(300, top, line[1]);
    top += 12;
  }
  return top + 12;
}

// pageOf takes the page number for %1 and the page count for %2, in that order. Non-English
// statements pass both a notice and a pattern of their own.
void DrawFooter(TDrawer& d, int page, int pages,
                const QString& notice = QStringLiteral("Member FDIC. Equal Housing Lender."),
                const QString& pageOf = QStringLiteral("Page %1 of %2")) {
  d.At(40, 760, notice, 7);
  d.Right(570, 760, pageOf.arg(page).arg(pages), 7);
}

// The check number defaults to empty and is set only for rows that pay a check.
TExpectedTransaction Tx(QDate date, double amount, const QString& memo, const QString& checkNum = QString()) {
  return TExpectedTransaction{date, amount, memo, checkNum};
}

}  // namespace

// Rows print dates as MM/dd with no year; 2017 appears only in the period line.
TSampleStatement CheckingWithoutYears() {
  TSampleStatement s;
  s.Name = QStringLiteral("CheckingWithoutYears");
  TDrawer d(s.Pdf.AddPage(kPageWidth, kPageHeight));
  DrawLetterhead(d, QStringLiteral("Harbor Point Savings Bank"),
                 {QStringLiteral("P.O. Box 4410"), QStringLiteral("Millbrook, OR 97301")},
                 {QStringLiteral("JORDAN A SAMPLE"), QStringLiteral("118 Willow Lane"),
                  QStringLiteral("Millbrook, OR 97302")},
                 QStringLiteral("Account Number"), QStringLiteral("0012-3456-789"));
  d.At(360, 132, QStringLiteral("Statement Period 01/01/2017 to 01/31/2017"), 9);
  // The summary agrees with the table. Deposits are 2,000 + 500 = 2,500.00. Withdrawals are 150 +
  // 200 + 84.56 + 800 = 1,234.56. The ending balance is 1,000 + 2,500 − 1,234.56 = 2,265.44.
  double top = DrawSummary(d, 190, QStringLiteral("Account Summary"),
                           {{QStringLiteral("Beginning Balance"), QStringLiteral("$1,000.00")},
                            {QStringLiteral("Deposits and Additions"), QStringLiteral("2,500.00")},
                            {QStringLiteral("Withdrawals and Subtractions"), QStringLiteral("-1,234.56")},
                            {QStringLiteral("Ending Balance"), QStringLiteral("$2,265.44")}});
  d.At(40, top, QStringLiteral("Account Activity Detail"), 11);
  top += 18;
  const QList<TColumn> columns = {{QStringLiteral("Date"), 40, false},
                                  {QStringLiteral("Description"), 90, false},
                                  {QStringLiteral("Withdrawals"), 400, true},
                                  {QStringLiteral("Deposits"), 480, true},
                                  {QStringLiteral("Balance"), 570, true}};
  // The "Beginning Balance" and "Ending Balance" rows carry a date and a balance but no amount,
  // and are not in Expected.
  top = DrawTable(d, top, columns,
                  {{"01/01", "Beginning Balance", "", "", "1,000.00"},
                   {"01/03", "DEPOSIT PAYROLL ACME CORP", "", "2,000.00", "3,000.00"},
                   {"01/05", "CHECK 1021", "150.00", "", "2,850.00"},
                   {"01/09", "ATM WITHDRAWAL MAIN ST", "200.00", "", "2,650.00"},
                   {"01/12", "GRID POWER UTILITY", "84.56", "", "2,565.44"},
                   {"01/18", "MOBILE DEPOSIT", "", "500.00", "3,065.44"},
                   {"01/23", "RENT WILLOW PROPERTIES", "800.00", "", "2,265.44"},
                   {"01/31", "Ending Balance", "", "", "2,265.44"}});
  // The Totals line sits in the description column with its sums under Withdrawals and Deposits.
  // It is no transaction.
  d.At(90, top + 4, QStringLiteral("Totals"));
  d.Right(400, top + 4, QStringLiteral("$1,234.56"));
  d.Right(480, top + 4, QStringLiteral("$2,500.00"));
  DrawFooter(d, 1, 1);
  // The check number "1021" is expected to come from the description "CHECK 1021".
  s.Expected = {Tx({2017, 1, 3}, 2000.00, "DEPOSIT PAYROLL ACME CORP"),
                Tx({2017, 1, 5}, -150.00, "CHECK 1021", "1021"),
                Tx({2017, 1, 9}, -200.00, "ATM WITHDRAWAL MAIN ST"),
                Tx({2017, 1, 12}, -84.56, "GRID POWER UTILITY"),
                Tx({2017, 1, 18}, 500.00, "MOBILE DEPOSIT"),
                Tx({2017, 1, 23}, -800.00, "RENT WILLOW PROPERTIES")};
  return s;
}

// Three sections each have an unsigned Amount column, so an amount's sign can come only from the
// heading above its table.
TSampleStatement Sections() {
  TSampleStatement s;
  s.Name = QStringLiteral("Sections");
  TDrawer d(s.Pdf.AddPage(kPageWidth, kPageHeight));
  DrawLetterhead(d, QStringLiteral("Lakeview Federal Credit Union"),
                 {QStringLiteral("2200 Shore Drive"), QStringLiteral("Lakeview, MI 49601")},
                 {QStringLiteral("MORGAN T EXAMPLE"), QStringLiteral("45 Birch Court"),
                  QStringLiteral("Lakeview, MI 49602")},
                 QStringLiteral("Primary Account"), QStringLiteral("000004417731"));
  d.At(360, 132, QStringLiteral("February 01, 2017 through February 28, 2017"), 9);
  d.At(360, 144, QStringLiteral("Statement Year 2017"), 9);
  // 1,500 + 4,000 − 185 − 192.33 = 5,122.67, and each section's total line matches its rows.
  double top = DrawSummary(d, 180, QStringLiteral("Checking Summary"),
                           {{QStringLiteral("Beginning Balance"), QStringLiteral("$1,500.00")},
                            {QStringLiteral("Deposits and Additions"), QStringLiteral("4,000.00")},
                            {QStringLiteral("Checks Paid"), QStringLiteral("-185.00")},
                            {QStringLiteral("ATM & Debit Card Withdrawals"), QStringLiteral("-192.33")},
                            {QStringLiteral("Ending Balance"), QStringLiteral("$5,122.67")}});
  const QList<TColumn> dated = {{QStringLiteral("Date"), 40, false},
                                {QStringLiteral("Description"), 100, false},
                                {QStringLiteral("Amount"), 570, true}};
  d.At(40, top, QStringLiteral("DEPOSITS AND ADDITIONS"), 11);
  top = DrawTable(d, top + 18, dated,
                  {{"02/03", "Payroll Direct Dep ACME CORP", "1,850.00"},
                   {"02/17", "Payroll Direct Dep ACME CORP", "1,850.00"},
                   {"02/21", "Online Transfer From Savings", "300.00"}});
  d.At(40, top, QStringLiteral("Total Deposits and Additions"));
  d.Right(570, top, QStringLiteral("$4,000.00"));
  top += 30;
  d.At(40, top, QStringLiteral("CHECKS PAID"), 11);
  // Here the check number comes first and the date second. The expected memo "Check #1051" joins
  // the "Check #" title with the number, text that appears nowhere as one piece on the page.
  top = DrawTable(d, top + 18,
                  {{QStringLiteral("Check #"), 40, false},
                   {QStringLiteral("Date Paid"), 120, false},
                   {QStringLiteral("Amount"), 570, true}},
                  {{"1051", "02/06", "125.00"}, {"1052", "02/14", "60.00"}});
  d.At(40, top, QStringLiteral("Total Checks Paid"));
  d.Right(570, top, QStringLiteral("$185.00"));
  top += 30;
  d.At(40, top, QStringLiteral("ATM & DEBIT CARD WITHDRAWALS"), 11);
  top = DrawTable(d, top + 18, dated,
                  {{"02/04", "Card Purchase Corner Grocery", "54.23"},
                   {"02/10", "ATM Withdrawal Lake St", "100.00"},
                   {"02/22", "Card Purchase Shoreline Fuel", "38.10"}});
  d.At(40, top, QStringLiteral("Total ATM & Debit Card Withdrawals"));
  d.Right(570, top, QStringLiteral("$192.33"));
  DrawFooter(d, 1, 1);
  // Expected follows the page order of the sections, not date order. Deposits are positive; checks
  // and card withdrawals are negative.
  s.Expected = {Tx({2017, 2, 3}, 1850.00, "Payroll Direct Dep ACME CORP"),
                Tx({2017, 2, 17}, 1850.00, "Payroll Direct Dep ACME CORP"),
                Tx({2017, 2, 21}, 300.00, "Online Transfer From Savings"),
                Tx({2017, 2, 6}, -125.00, "Check #1051", "1051"),
                Tx({2017, 2, 14}, -60.00, "Check #1052", "1052"),
                Tx({2017, 2, 4}, -54.23, "Card Purchase Corner Grocery"),
                Tx({2017, 2, 10}, -100.00, "ATM Withdrawal Lake St"),
                Tx({2017, 2, 22}, -38.10, "Card Purchase Shoreline Fuel")};
  return s;
}

namespace {

// A checking statement whose activity table runs over pages 1 and 2 under a
// repeated header; the checks paid follow as a section of their own: at the
// top of page 3 under the bank's running head, there without it, or on page 2
// after a totals line that closes the activity.
enum class TChecksPlace { NextPage, NextPageWithoutHead, AfterTotalLine };

// The names list must stay in the enum's order, since it is indexed by the enum's integer value.
// With AfterTotalLine the statement has 2 pages; otherwise it has 3.
TSampleStatement DrawChecksSection(TChecksPlace place) {
  TSampleStatement s;
  const QStringList names = {QStringLiteral("ChecksOnNextPage"),
                             QStringLiteral("ChecksOnNextPageWithoutHead"),
                             QStringLiteral("ChecksAfterTotalLine")};
  s.Name = names[static_cast<int>(place)];
  const int pages = place == TChecksPlace::AfterTotalLine ? 2 : 3;
  const QList<TColumn> activity = {{QStringLiteral("Date"), 40, false},
                                   {QStringLiteral("Description"), 90, false},
                                   {QStringLiteral("Withdrawals"), 400, true},
                                   {QStringLiteral("Deposits"), 480, true},
                                   {QStringLiteral("Balance"), 570, true}};
  // Running head for the continuation pages. The checks page gets it only with NextPage.
  auto drawHead = [](TDrawer& d) {
    d.At(40, 50, QStringLiteral("Harbor Point Savings Bank"), 12);
    d.Right(570, 62, QStringLiteral("March 1, 2018 - March 31, 2018"), 9);
  };
  // Check totals: 1,250 + 85 + 376.55 = 1,711.55.
  auto drawChecks = [](TDrawer& d, double top) {
    d.At(40, top, QStringLiteral("CHECKS PAID"), 11);
    top = DrawTable(d, top + 18,
                    {{QStringLiteral("Check #"), 40, false},
                     {QStringLiteral("Date Paid"), 120, false},
                     {QStringLiteral("Amount"), 570, true}},
                    {{"2214", "03/08", "1,250.00"}, {"2215", "03/19", "85.00"}, {"2217", "03/27", "376.55"}});
    d.At(40, top, QStringLiteral("Total Checks Paid"));
    d.Right(570, top, QStringLiteral("$1,711.55"));
  };
  {
    TDrawer d(s.Pdf.AddPage(kPageWidth, kPageHeight));
    DrawLetterhead(d, QStringLiteral("Harbor Point Savings Bank"),
                   {QStringLiteral("P.O. Box 4410"), QStringLiteral("Millbrook, OR 97301")},
                   {QStringLiteral("JORDAN A SAMPLE"), QStringLiteral("118 Willow Lane"),
                    QStringLiteral("Millbrook, OR 97302")},
                   QStringLiteral("Account Number"), QStringLiteral("0012-3456-789"));
    d.At(360, 132, QStringLiteral("Statement Period 03/01/2018 to 03/31/2018"), 9);
    const double top = DrawSummary(d, 190, QStringLiteral("Account Summary"),
                                   {{QStringLiteral("Beginning Balance"), QStringLiteral("$1,000.00")},
                                    {QStringLiteral("Ending Balance"), QStringLiteral("$2,058.50")}});
    d.At(40, top, QStringLiteral("Account Activity"), 11);
    DrawTable(d, top + 18, activity,
              {{"03/01", "Beginning Balance", "", "", "1,000.00"},
               {"03/02", "PAYROLL ACME CORP", "", "2,000.00", "3,000.00"},
               {"03/05", "GRID POWER UTILITY", "84.50", "", "2,915.50"}});
    DrawFooter(d, 1, pages);
  }
  {
    TDrawer d(s.Pdf.AddPage(kPageWidth, kPageHeight));
    drawHead(d);
    d.At(40, 96, QStringLiteral("Account Activity (continued)"), 11);
    // The activity continues on page 2 under repeated titles. The Ending Balance row there carries
    // no amount and is excluded.
    const double top = DrawTable(d, 114, activity,
                                 {{"03/09", "ATM WITHDRAWAL MAIN ST", "200.00", "", "2,715.50"},
                                  {"03/16", "MOBILE DEPOSIT", "", "350.00", "3,065.50"},
                                  {"03/31", "Ending Balance", "", "", "2,058.50"}});
    // Only AfterTotalLine gets the longer label, and there the checks follow 40 points lower on
    // the same page. The totals 284.50 (84.50 + 200) and 2,350.00 (2,000 + 350) cover only the
    // activity rows.
    d.At(90, top + 4,
         place == TChecksPlace::AfterTotalLine ? QStringLiteral("Total Withdrawals and Deposits")
                                               : QStringLiteral("Totals"));
    d.Right(400, top + 4, QStringLiteral("$284.50"));
    d.Right(480, top + 4, QStringLiteral("$2,350.00"));
    if (place == TChecksPlace::AfterTotalLine) drawChecks(d, top + 40);
    DrawFooter(d, 2, pages);
  }
  if (place != TChecksPlace::AfterTotalLine) {
    TDrawer d(s.Pdf.AddPage(kPageWidth, kPageHeight));
    if (place == TChecksPlace::NextPage) drawHead(d);
    // Without the head, the checks heading takes y 50, where the bank name would stand.
    drawChecks(d, place == TChecksPlace::NextPage ? 96 : 50);
    DrawFooter(d, 3, pages);
  }
  // Set because no row prints a year, and the dates are expected in 2018.
  s.CurrentYear = 2018;
  s.Expected = {
      Tx({2018, 3, 2}, 2000.00, "PAYROLL ACME CORP"),      Tx({2018, 3, 5}, -84.50, "GRID POWER UTILITY"),
      Tx({2018, 3, 9}, -200.00, "ATM WITHDRAWAL MAIN ST"), Tx({2018, 3, 16}, 350.00, "MOBILE DEPOSIT"),
      Tx({2018, 3, 8}, -1250.00, "Check #2214", "2214"),   Tx({2018, 3, 19}, -85.00, "Check #2215", "2215"),
      Tx({2018, 3, 27}, -376.55, "Check #2217", "2217")};
  return s;
}

}  // namespace

TSampleStatement ChecksOnNextPage() { return DrawChecksSection(TChecksPlace::NextPage); }

TSampleStatement ChecksOnNextPageWithoutHead() {
  return DrawChecksSection(TChecksPlace::NextPageWithoutHead);
}

TSampleStatement ChecksAfterTotalLine() { return DrawChecksSection(TChecksPlace::AfterTotalLine); }

namespace {

// The card's sign rule is the reverse of the bank's: the printed "-500.00" payment is expected as
// +500, purchases printed unsigned become negative, and "23.99 CR" becomes +23.99.
TSampleStatement DrawCreditCard(bool withTotalLine) {
  TSampleStatement s;
  s.Name = withTotalLine ? QStringLiteral("CreditCardWithTotalLine") : QStringLiteral("CreditCard");
  TDrawer d(s.Pdf.AddPage(kPageWidth, kPageHeight));
  DrawLetterhead(
      d, QStringLiteral("Crestline Card Services"),
      {QStringLiteral("Customer Service 1-800-555-0142"), QStringLiteral("www.crestline.example")},
      {QStringLiteral("ALEX R TESTER"), QStringLiteral("9 Quarry Road"), QStringLiteral("Ashford, VT 05001")},
      QStringLiteral("Account ending in"), QStringLiteral("4417"));
  d.At(360, 132, QStringLiteral("Billing Period 01/01/2017 - 01/31/2017"), 9);
  // Summary arithmetic: payments and credits 500 + 23.99 = 523.99; purchases 45.20 + 23.99 +
  // 176.48 = 245.67; 1,200 − 523.99 + 245.67 = 921.68.
  double top = DrawSummary(d, 180, QStringLiteral("Account Summary"),
                           {{QStringLiteral("Previous Balance"), QStringLiteral("$1,200.00")},
                            {QStringLiteral("Payments and Credits"), QStringLiteral("-$523.99")},
                            {QStringLiteral("Purchases"), QStringLiteral("+$245.67")},
                            {QStringLiteral("New Balance"), QStringLiteral("$921.68")},
                            {QStringLiteral("Minimum Payment Due"), QStringLiteral("$25.00")},
                            {QStringLiteral("Credit Limit"), QStringLiteral("$5,000.00")}});
  d.At(40, top, QStringLiteral("Transactions"), 11);
  top += 18;
  const QList<TColumn> columns = {{QStringLiteral("Trans Date"), 40, false},
                                  {QStringLiteral("Post Date"), 100, false},
                                  {QStringLiteral("Description"), 160, false},
                                  {QStringLiteral("Amount"), 570, true}};
  // Each row has two dates. Expected takes the second, the post date; for example, the payment is
  // 01/02 and 01/03 and is expected on 01/03.
  top = DrawTable(d, top, columns,
                  {{"01/02", "01/03", "PAYMENT THANK YOU", "-500.00"},
                   {"01/05", "01/06", "GREEN LEAF MARKET", "45.20"},
                   {"01/09", "01/10", "RIVERSIDE BOOKS", "23.99"},
                   {"01/12", "01/13", "RIVERSIDE BOOKS RETURN", "23.99 CR"},
                   {"01/20", "01/21", "SUMMIT HARDWARE", "176.48"}});
  // The total is drawn at the description's x, with its sum under Amount. Only the CreditCard
  // variant is listed in All().
  if (withTotalLine) {
    d.At(160, top + 4, QStringLiteral("TOTAL PURCHASES FOR THIS PERIOD"));
    d.Right(570, top + 4, QStringLiteral("$245.67"));
  }
  DrawFooter(d, 1, 1);
  s.Expected = {Tx({2017, 1, 3}, 500.00, "PAYMENT THANK YOU"), Tx({2017, 1, 6}, -45.20, "GREEN LEAF MARKET"),
                Tx({2017, 1, 10}, -23.99, "RIVERSIDE BOOKS"),
                Tx({2017, 1, 13}, 23.99, "RIVERSIDE BOOKS RETURN"),
                Tx({2017, 1, 21}, -176.48, "SUMMIT HARDWARE")};
  return s;
}

}  // namespace

TSampleStatement CreditCard() { return DrawCreditCard(false); }

TSampleStatement CreditCardWithTotalLine() { return DrawCreditCard(true); }

TSampleStatement YearEnd() {
  TSampleStatement s;
  s.Name = QStringLiteral("YearEnd");
  TDrawer d(s.Pdf.AddPage(kPageWidth, kPageHeight));
  DrawLetterhead(d, QStringLiteral("Harbor Point Savings Bank"),
                 {QStringLiteral("P.O. Box 4410"), QStringLiteral("Millbrook, OR 97301")},
                 {QStringLiteral("JORDAN A SAMPLE"), QStringLiteral("118 Willow Lane"),
                  QStringLiteral("Millbrook, OR 97302")},
                 QStringLiteral("Account Number"), QStringLiteral("0012-3456-789"));
  // The period is drawn as four separate texts, so "12/15/2016" and "01/14/2017" are never in one
  // run with "Statement Period".
  d.At(300, 132, QStringLiteral("Statement Period"), 9);
  d.At(380, 132, QStringLiteral("12/15/2016"), 9);
  d.At(440, 132, QStringLiteral("through"), 9);
  d.At(490, 132, QStringLiteral("01/14/2017"), 9);
  double top = DrawSummary(d, 180, QStringLiteral("Account Summary"),
                           {{QStringLiteral("Beginning Balance"), QStringLiteral("$640.00")},
                            {QStringLiteral("Ending Balance"), QStringLiteral("$1,590.10")}});
  const QList<TColumn> columns = {{QStringLiteral("Date"), 40, false},
                                  {QStringLiteral("Description"), 90, false},
                                  {QStringLiteral("Withdrawals"), 400, true},
                                  {QStringLiteral("Deposits"), 480, true},
                                  {QStringLiteral("Balance"), 570, true}};
  // The period crosses a year end. 12/16 and 12/30 are expected in 2016, and 01/03 and 01/12 in
  // 2017. Balance: 640 − 59.90 = 580.10, + 1,200 = 1,780.10, − 140 = 1,640.10, − 50 = 1,590.10.
  DrawTable(d, top, columns,
            {{"12/16", "HOLIDAY MARKET", "59.90", "", "580.10"},
             {"12/30", "PAYROLL ACME CORP", "", "1,200.00", "1,780.10"},
             {"01/03", "WINTER UTILITIES", "140.00", "", "1,640.10"},
             {"01/12", "CITY PARKING", "50.00", "", "1,590.10"}});
  DrawFooter(d, 1, 1);
  s.Expected = {Tx({2016, 12, 16}, -59.90, "HOLIDAY MARKET"),
                Tx({2016, 12, 30}, 1200.00, "PAYROLL ACME CORP"),
                Tx({2017, 1, 3}, -140.00, "WINTER UTILITIES"), Tx({2017, 1, 12}, -50.00, "CITY PARKING")};
  return s;
}

TSampleStatement MultiLineDescriptions() {
  TSampleStatement s;
  s.Name = QStringLiteral("MultiLineDescriptions");
  const QList<TColumn> columns = {{QStringLiteral("Date"), 40, false},
                                  {QStringLiteral("Description"), 90, false},
                                  {QStringLiteral("Amount"), 470, true},
                                  {QStringLiteral("Balance"), 570, true}};
  {
    TDrawer d(s.Pdf.AddPage(kPageWidth, kPageHeight));
    DrawLetterhead(d, QStringLiteral("Granite Valley Bank"),
                   {QStringLiteral("10 Main Street"), QStringLiteral("Granite Falls, NH 03101")},
                   {QStringLiteral("SAM Q RESIDENT"), QStringLiteral("77 Pine Hill Road"),
                    QStringLiteral("Granite Falls, NH 03102")},
                   QStringLiteral("Account Number"), QStringLiteral("5550001234"));
    d.At(360, 132, QStringLiteral("Statement Period 03/01/2017 to 03/31/2017"), 9);
    double top = DrawSummary(d, 180, QStringLiteral("Balance Summary"),
                             {{QStringLiteral("Opening Balance"), QStringLiteral("$2,000.00")},
                              {QStringLiteral("Closing Balance"), QStringLiteral("$1,234.50")}});
    // Descriptions contain "\n" for extra lines, and the expected memos join those lines with
    // single spaces. Amounts are signed in one column: 2,000 − 250 = 1,750.00, − 65.50 = 1,684.50,
    // + 0.75 = 1,685.25.
    DrawTable(d, top, columns,
              {{"03/02", "ONLINE TRANSFER TO SAVINGS\nREF IB0012345 CONFIRMED", "-250.00", "1,750.00"},
               {"03/06", "POS PURCHASE\nNORTHSIDE HARDWARE STORE\nGRANITE FALLS NH", "-65.50", "1,684.50"},
               {"03/09", "INTEREST PAYMENT", "0.75", "1,685.25"}});
    DrawFooter(d, 1, 2);
  }
  {
    // Page 2 has no letterhead, only the bank name and account number, but it repeats the titles.
    // The balance goes on: + 1,000 = 2,685.25, − 1,450.75 = 1,234.50.
    TDrawer d(s.Pdf.AddPage(kPageWidth, kPageHeight));
    d.At(40, 50, QStringLiteral("Granite Valley Bank"), 12);
    d.Right(570, 50, QStringLiteral("Account Number 5550001234"), 9);
    DrawTable(d, 90, columns,
              {{"03/15", "WIRE TRANSFER IN\nFROM HOLLIS ENGINEERING LLC", "1,000.00", "2,685.25"},
               {"03/28", "INSURANCE PREMIUM\nPOLICY 8812-A", "-1,450.75", "1,234.50"}});
    DrawFooter(d, 2, 2);
  }
  s.Expected = {Tx({2017, 3, 2}, -250.00, "ONLINE TRANSFER TO SAVINGS REF IB0012345 CONFIRMED"),
                Tx({2017, 3, 6}, -65.50, "POS PURCHASE NORTHSIDE HARDWARE STORE GRANITE FALLS NH"),
                Tx({2017, 3, 9}, 0.75, "INTEREST PAYMENT"),
                Tx({2017, 3, 15}, 1000.00, "WIRE TRANSFER IN FROM HOLLIS ENGINEERING LLC"),
                Tx({2017, 3, 28}, -1450.75, "INSURANCE PREMIUM POLICY 8812-A")};
  return s;
}

// No PreferredDateFormat is set, so the order of day and month has to come from the dates
// themselves.
TSampleStatement DayFirstDates() {
  TSampleStatement s;
  s.Name = QStringLiteral("DayFirstDates");
  TDrawer d(s.Pdf.AddPage(kPageWidth, kPageHeight));
  DrawLetterhead(
      d, QStringLiteral("Thornbury Building Society"),
      {QStringLiteral("1 High Street"), QStringLiteral("Thornbury BS35 2AA")},
      {QStringLiteral("Ms P Example"), QStringLiteral("12 Mill Lane"), QStringLiteral("Thornbury BS35 1XX")},
      QStringLiteral("Sort code"), QStringLiteral("40-11-22"));
  double top = 190;
  const QList<TColumn> columns = {{QStringLiteral("Date"), 40, false},
                                  {QStringLiteral("Description"), 110, false},
                                  {QStringLiteral("Paid out"), 400, true},
                                  {QStringLiteral("Paid in"), 480, true},
                                  {QStringLiteral("Balance"), 570, true}};
  // "15/01" and "28/01" cannot be month first, since 15 and 28 are no months, which makes
  // "03/01/2017" January 3 and "09/01/2017" January 9. The brought-forward row is excluded.
  // Balance: 820 − 12.40 = 807.60, then 2,307.60, 2,189.60, 2,143.30.
  DrawTable(d, top, columns,
            {{"03/01/2017", "BALANCE BROUGHT FORWARD", "", "", "820.00"},
             {"03/01/2017", "CORNER SHOP", "12.40", "", "807.60"},
             {"09/01/2017", "SALARY HOLLIS LTD", "", "1,500.00", "2,307.60"},
             {"15/01/2017", "COUNCIL TAX", "118.00", "", "2,189.60"},
             {"28/01/2017", "RAIL TICKETS", "46.30", "", "2,143.30"}});
  DrawFooter(d, 1, 1, QStringLiteral("Authorised and regulated by the Prudential Regulation Authority."));
  s.Expected = {Tx({2017, 1, 3}, -12.40, "CORNER SHOP"), Tx({2017, 1, 9}, 1500.00, "SALARY HOLLIS LTD"),
                Tx({2017, 1, 15}, -118.00, "COUNCIL TAX"), Tx({2017, 1, 28}, -46.30, "RAIL TICKETS")};
  return s;
}

namespace {

// A Dutch statement: amounts 1.234,56 and dates 15.01.2017; the account
// under `label`, and with `euroSummary` a summary box in euros above the table.
TSampleStatement DrawDutchStatement(const QString& name, const QString& label, const QString& number,
                                    bool euroSummary) {
  TSampleStatement s;
  s.Name = name;
  // Dot-grouped, comma-decimal amounts such as "-1.234,56" are expected as -1234.56, and
  // "15.01.2017" as January 15.
  s.PreferredDateFormat = QStringLiteral("D/M/Y");
  s.DecimalMark = QLatin1Char(',');
  TDrawer d(s.Pdf.AddPage(kPageWidth, kPageHeight));
  DrawLetterhead(d, QStringLiteral("Kanaalbank Utrecht"),
                 {QStringLiteral("Postbus 1200"), QStringLiteral("3500 AA Utrecht")},
                 {QStringLiteral("J. de Voorbeeld"), QStringLiteral("Grachtstraat 8"),
                  QStringLiteral("3511 LX Utrecht")},
                 label, number);
  d.At(360, 132, QStringLiteral("Periode 01.01.2017 - 31.01.2017"), 9);
  if (euroSummary) {
    DrawSummary(d, 150, QStringLiteral("Overzicht"),
                {{QStringLiteral("Beginsaldo"), QStringLiteral("\u20AC 4.000,00")},
                 {QStringLiteral("Eindsaldo"), QStringLiteral("\u20AC 5.220,24")}});
  }
  const QList<TColumn> columns = {{QStringLiteral("Datum"), 40, false},
                                  {QStringLiteral("Omschrijving"), 110, false},
                                  {QStringLiteral("Bedrag"), 480, true},
                                  {QStringLiteral("Saldo"), 570, true}};
  // The table starts 40 points lower when the summary box is drawn above it. The summary's
  // returned y is not used. Balance: 4,000 − 1,234.56 = 2,765.44, − 45.20 = 2,720.24, + 2,500 =
  // 5,220.24.
  DrawTable(d, euroSummary ? 230 : 190, columns,
            {{"15.01.2017", "Huur januari", "-1.234,56", "2.765,44"},
             {"16.01.2017", "Supermarkt Oost", "-45,20", "2.720,24"},
             {"25.01.2017", "Salaris Hollis BV", "2.500,00", "5.220,24"}});
  DrawFooter(d, 1, 1, QStringLiteral("Kanaalbank N.V., Utrecht"), QStringLiteral("Pagina %1 van %2"));
  s.Expected = {Tx({2017, 1, 15}, -1234.56, "Huur januari"), Tx({2017, 1, 16}, -45.20, "Supermarkt Oost"),
                Tx({2017, 1, 25}, 2500.00, "Salaris Hollis BV")};
  return s;
}

}  // namespace

// Without the summary, no euro sign appears on the page.
TSampleStatement EuropeanAmounts() {
  return DrawDutchStatement(QStringLiteral("EuropeanAmounts"), QStringLiteral("Rekeningnummer"),
                            QStringLiteral("NL00KANA0123456789"), false);
}

TSampleStatement Savings() {
  TSampleStatement s;
  s.Name = QStringLiteral("Savings");
  TDrawer d(s.Pdf.AddPage(kPageWidth, kPageHeight));
  // The account's name is drawn at y 104, just above the account label line at 118.
  d.At(360, 104, QStringLiteral("Online Savings Account"), 10);
  DrawLetterhead(d, QStringLiteral("Granite Valley Bank"),
                 {QStringLiteral("10 Main Street"), QStringLiteral("Granite Falls, NH 03101")},
                 {QStringLiteral("SAM Q RESIDENT"), QStringLiteral("77 Pine Hill Road"),
                  QStringLiteral("Granite Falls, NH 03102")},
                 QStringLiteral("Account Number"), QStringLiteral("5550-0098-76"));
  d.At(360, 132, QStringLiteral("Statement Period 02/01/2017 to 02/28/2017"), 9);
  double top = DrawSummary(d, 180, QStringLiteral("Balance Summary"),
                           {{QStringLiteral("Opening Balance"), QStringLiteral("$5,000.00")},
                            {QStringLiteral("Closing Balance"), QStringLiteral("$5,151.25")}});
  const QList<TColumn> columns = {{QStringLiteral("Date"), 40, false},
                                  {QStringLiteral("Description"), 90, false},
                                  {QStringLiteral("Withdrawals"), 400, true},
                                  {QStringLiteral("Deposits"), 480, true},
                                  {QStringLiteral("Balance"), 570, true}};
  // 5,000 + 250 = 5,250.00, − 100 = 5,150.00, + 1.25 = 5,151.25.
  DrawTable(d, top, columns,
            {{"02/03", "TRANSFER FROM CHECKING", "", "250.00", "5,250.00"},
             {"02/17", "TRANSFER TO CHECKING", "100.00", "", "5,150.00"},
             {"02/28", "INTEREST PAYMENT", "", "1.25", "5,151.25"}});
  DrawFooter(d, 1, 1);
  s.Expected = {Tx({2017, 2, 3}, 250.00, "TRANSFER FROM CHECKING"),
                Tx({2017, 2, 17}, -100.00, "TRANSFER TO CHECKING"), Tx({2017, 2, 28}, 1.25, "INTEREST PAYMENT")};
  return s;
}

TSampleStatement TwoAccounts() {
  TSampleStatement s;
  s.Name = QStringLiteral("TwoAccounts");
  TDrawer d(s.Pdf.AddPage(kPageWidth, kPageHeight));
  DrawLetterhead(d, QStringLiteral("Granite Valley Bank"),
                 {QStringLiteral("10 Main Street"), QStringLiteral("Granite Falls, NH 03101")},
                 {QStringLiteral("SAM Q RESIDENT"), QStringLiteral("77 Pine Hill Road"),
                  QStringLiteral("Granite Falls, NH 03102")},
                 QStringLiteral("Customer since"), QStringLiteral("2009"));
  d.At(360, 132, QStringLiteral("Statement Period 03/01/2017 to 03/31/2017"), 9);
  const QList<TColumn> columns = {{QStringLiteral("Date"), 40, false},
                                  {QStringLiteral("Description"), 90, false},
                                  {QStringLiteral("Withdrawals"), 400, true},
                                  {QStringLiteral("Deposits"), 480, true},
                                  {QStringLiteral("Balance"), 570, true}};
  d.At(40, 190, QStringLiteral("Everyday Checking"), 11);
  d.At(40, 204, QStringLiteral("Account Number 1111-2222-33"), 9);
  double top = DrawTable(d, 224, columns,
                         {{"03/02", "PAYROLL ACME CORP", "", "1,800.00", "2,300.00"},
                          {"03/07", "GRID POWER UTILITY", "92.40", "", "2,207.60"},
                          {"03/15", "TRANSFER TO SAVINGS", "300.00", "", "1,907.60"}});
  d.At(40, top + 30, QStringLiteral("Online Savings"), 11);
  d.At(40, top + 44, QStringLiteral("Account Number 4444-5555-66"), 9);
  // The second account's table starts 64 points under the first table's returned y, with the same
  // columns. The 300.00 transfer shows in both tables with opposite signs, and both rows are
  // expected.
  DrawTable(d, top + 64, columns,
            {{"03/15", "TRANSFER FROM CHECKING", "", "300.00", "8,300.00"},
             {"03/31", "INTEREST PAYMENT", "", "2.10", "8,302.10"}});
  DrawFooter(d, 1, 1);
  s.Expected = {Tx({2017, 3, 2}, 1800.00, "PAYROLL ACME CORP"), Tx({2017, 3, 7}, -92.40, "GRID POWER UTILITY"),
                Tx({2017, 3, 15}, -300.00, "TRANSFER TO SAVINGS"),
                Tx({2017, 3, 15}, 300.00, "TRANSFER FROM CHECKING"), Tx({2017, 3, 31}, 2.10, "INTEREST PAYMENT")};
  return s;
}

TSampleStatement EuroStatement() {
  return DrawDutchStatement(QStringLiteral("EuroStatement"), QStringLiteral("IBAN"),
                            QStringLiteral("NL91 KANA 0417 1643 00"), true);
}

// Ten statements. The three check-section variants and CreditCardWithTotalLine are built only when
// called by name.
QList<TSampleStatement> All() {
  return {CheckingWithoutYears(), Sections(),       CreditCard(), YearEnd(),      MultiLineDescriptions(),
          DayFirstDates(),        EuropeanAmounts(), Savings(),    TwoAccounts(), EuroStatement()};
}

// Returns only the PDF, with no expected transactions. r counts rows across all pages, so each
// row's description, amount and date differ.
TPdfWriter LongChecking(int pages, int rowsPerPage) {
  TPdfWriter pdf;
  const QList<TColumn> columns = {{QStringLiteral("Date"), 40, false},
                                  {QStringLiteral("Description"), 90, false},
                                  {QStringLiteral("Withdrawals"), 400, true},
                                  {QStringLiteral("Deposits"), 480, true},
                                  {QStringLiteral("Balance"), 570, true}};
  double balance = 100000;
  int r = 0;
  // Page 1 carries the letterhead and starts its table at y 190. Later pages have only the bank
  // name and start at 90.
  for (int page = 1; page <= pages; ++page) {
    TDrawer d(pdf.AddPage(kPageWidth, kPageHeight));
    double top = 90;
    if (page == 1) {
      DrawLetterhead(d, QStringLiteral("Harbor Point Savings Bank"),
                     {QStringLiteral("P.O. Box 4410"), QStringLiteral("Millbrook, OR 97301")},
                     {QStringLiteral("JORDAN A SAMPLE"), QStringLiteral("118 Willow Lane"),
                      QStringLiteral("Millbrook, OR 97302")},
                     QStringLiteral("Account Number"), QStringLiteral("0012-3456-789"));
      d.At(360, 132, QStringLiteral("Statement Period 01/01/2017 to 12/31/2017"), 9);
      top = 190;
    } else {
      d.At(40, 50, QStringLiteral("Harbor Point Savings Bank"), 12);
    }
    QList<TRow> rows;
    for (int k = 0; k < rowsPerPage; ++k, ++r) {
      // Dates are spread over 2017. With 2 pages of 10 rows, row 19 gets 19 × 365 / 20 = 346 days,
      // which is December 13. The offset stays under 365, so every date falls in 2017.
      const QDate date = QDate(2017, 1, 1).addDays((r * 365) / std::max(1, pages * rowsPerPage));
      // Row 0 deposits 10.00 and row 1 withdraws 10.01. Odd rows are withdrawals, so the balance
      // goes 100,010.00, then 99,999.99.
      const double amount = 10.0 + r / 100.0;
      const bool out = r % 2 == 1;
      balance += out ? -amount : amount;
      const QString money = QString::number(amount, 'f', 2);
      // Dates print as MM/dd. The year appears only in page 1's period line.
      rows << TRow{date.toString(QStringLiteral("MM/dd")),
                   QStringLiteral("PURCHASE STORE %1 ORDER %2").arg(r % 97).arg(r), out ? money : QString(),
                   out ? QString() : money, QString::number(balance, 'f', 2)};
    }
    DrawTable(d, top, columns, rows);
    DrawFooter(d, page, pages);
  }
  return pdf;
}

}  // namespace SampleStatements
}  // namespace TestSupport
