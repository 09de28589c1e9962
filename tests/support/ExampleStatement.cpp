/*
 * Builds a three-page checking statement from two fixed tables, account activity and checks paid,
 * along with the transactions a reader should take from it. One pass over the activity merges in
 * the checks by day to keep a running balance and the deposit, withdrawal and check totals. The
 * pages are drawn afterwards from those figures. Page 1 holds the letterhead, the summary and the
 * first table rows; page 2 holds the remaining rows, the totals and the checks; page 3 holds a
 * notice. The expected transactions list the activity in table order, then the checks.
 */
#include "support/ExampleStatement.h"

#include "support/StatementDrawing.h"

#include <QStringList>
#include <cmath>
#include <iterator>

namespace TestSupport {
namespace {

using namespace StatementDrawing;

// A smaller header used on pages 2 and 3.
void DrawPageHead(TDrawer& d) {
  d.At(40, 50, QStringLiteral("Cedar Ridge Community Bank"), 12);
  d.Right(570, 50, QStringLiteral("Account Number 7730-0041-562"), 9);
  d.Right(570, 62, QStringLiteral("March 1, 2018 - March 31, 2018"), 9);
}

// The page count in the footer is fixed at 3, which matches the three pages drawn below.
void DrawFooter(TDrawer& d, int page) {
  d.At(40, 760, QStringLiteral("Member FDIC. Equal Housing Lender."), 7);
  d.Right(570, 760, QStringLiteral("Page %1 of 3").arg(page), 7);
}

struct TEntry {
  int Day;
  const char* Description;
  double Amount;  // negative for money paid out
};

// Account activity for March 2018, and the checks paid, in date order.
const TEntry kActivity[] = {
    {1, "PAYROLL DEPOSIT NORTHWIND LOGISTICS", 2450.00},
    {2, "MORTGAGE PAYMENT PINECREST LENDING", -1685.42},
    {3, "CARD PURCHASE ALPINE GROCERY", -126.84},
    {5, "CARD PURCHASE SUMMIT FUEL 0412", -48.17},
    {6, "ONLINE TRANSFER TO SAVINGS", -300.00},
    {7, "ELECTRIC BILL CEDAR VALLEY POWER", -94.63},
    {9, "CARD PURCHASE TRAILHEAD OUTFITTERS", -212.50},
    {12, "ATM WITHDRAWAL MAIN ST BRANCH", -100.00},
    {13, "MOBILE DEPOSIT", 325.00},
    {14, "INTERNET SERVICE HIGHLINE FIBER", -69.99},
    {15, "PAYROLL DEPOSIT NORTHWIND LOGISTICS", 2450.00},
    {16, "CARD PURCHASE ALPINE GROCERY", -143.27},
    {19, "AUTO LOAN PAYMENT RIDGELINE AUTO", -389.00},
    {20, "PHARMACY PURCHASE WELLSPRING RX", -32.18},
    {21, "TRANSFER FROM SAVINGS", 1000.00},
    {22, "WATER AND SEWER CITY OF CEDAR RIDGE", -58.40},
    {23, "CARD PURCHASE MOUNTAIN VIEW CAFE", -27.35},
    {26, "INSURANCE PREMIUM GRANITE MUTUAL", -146.20},
    {27, "CARD PURCHASE ALPINE GROCERY", -118.62},
    {28, "INTEREST PAYMENT", 93.40},
    {29, "CARD PURCHASE SUMMIT FUEL 0412", -51.06},
    {30, "MONTHLY SERVICE FEE", -12.00},
};
// The number of activity rows on page 1. The first page's table also gets the Beginning Balance
// row, hence the +1 where the rows are split.
constexpr int kFirstPageRows = 13;
// Description holds the check number and Amount is negative. The merge loop needs these sorted by
// Day.
const TEntry kChecks[] = {{8, "2214", -1250.00}, {19, "2215", -85.00}, {27, "2217", -376.55}};
constexpr double kBeginningBalance = 2412.37;

// Formats with two decimals and commas counted from the right. For 2412.37 the digits are
// "2412.37", and k starts at 7 - 6 = 1, giving "2,412.37". Values under 1,000 get no comma, and
// negatives get a leading minus.
QString Money(double value) {
  QString digits = QString::number(std::abs(value), 'f', 2);
  for (qsizetype k = digits.size() - 6; k > 0; k -= 3) digits.insert(k, QLatin1Char(','));
  return value < 0 ? QLatin1Char('-') + digits : digits;
}

// Gives the date as month/day with the day zero-padded, so 8 gives "03/08".
QString Day(int day) { return QStringLiteral("03/%1").arg(day, 2, 10, QLatin1Char('0')); }

}  // namespace

TSampleStatement ExampleCheckingStatement() {
  TSampleStatement s;
  s.Name = QStringLiteral("sample-statement");
  const QList<TColumn> activity = {{QStringLiteral("Date"), 40, false},
                                   {QStringLiteral("Description"), 90, false},
                                   {QStringLiteral("Withdrawals"), 400, true},
                                   {QStringLiteral("Deposits"), 480, true},
                                   {QStringLiteral("Balance"), 570, true}};

  // The running balance takes each check on the day it was paid.
  double balance = kBeginningBalance;
  // deposits and withdrawals sum the activity amounts as positive figures. checks sums the check
  // amounts on their own, also as positive figures.
  double deposits = 0;
  double withdrawals = 0;
  double checks = 0;
  std::size_t nextCheck = 0;
  // The opening row has no amounts, only the beginning balance.
  QList<QStringList> rows = {{Day(1), QStringLiteral("Beginning Balance"), {}, {}, Money(balance)}};
  for (const TEntry& entry : kActivity) {
    // Applies every check dated on or before this entry's day ahead of the entry itself. So check
    // 2214 (day 8) shows in the balance on the day-9 row, and check 2215 (day 19) comes before the
    // day-19 loan payment. Checks never get their own activity row.
    for (; nextCheck < std::size(kChecks) && kChecks[nextCheck].Day <= entry.Day; ++nextCheck) {
      balance += kChecks[nextCheck].Amount;
      checks -= kChecks[nextCheck].Amount;
    }
    // On the first row: 2412.37 + 2450.00 = 4862.37.
    balance += entry.Amount;
    (entry.Amount < 0 ? withdrawals : deposits) += std::abs(entry.Amount);
    rows << QStringList{Day(entry.Day), QString::fromUtf8(entry.Description),
                        entry.Amount < 0 ? Money(-entry.Amount) : QString(),
                        entry.Amount > 0 ? Money(entry.Amount) : QString(), Money(balance)};
    // Each expected transaction keeps the signed amount, uses the description as memo and has an
    // empty last field.
    s.Expected << TExpectedTransaction{QDate(2018, 3, entry.Day), entry.Amount,
                                       QString::fromUtf8(entry.Description), QString()};
  }
  // Picks up any check dated after the last activity day, so the ending balance includes every
  // check.
  for (; nextCheck < std::size(kChecks); ++nextCheck) {
    balance += kChecks[nextCheck].Amount;
    checks -= kChecks[nextCheck].Amount;
  }
  rows << QStringList{Day(31), QStringLiteral("Ending Balance"), {}, {}, Money(balance)};

  {
    TDrawer d(s.Pdf.AddPage(kPageWidth, kPageHeight));
    d.At(40, 50, QStringLiteral("Cedar Ridge Community Bank"), 15);
    d.At(40, 64, QStringLiteral("P.O. Box 2870"), 8);
    d.At(40, 74, QStringLiteral("Cedar Ridge, CO 80421"), 8);
    d.At(40, 84, QStringLiteral("Customer Service 1-800-555-0187"), 8);
    d.At(40, 118, QStringLiteral("CASEY L EXAMPLE"), 10);
    d.At(40, 130, QStringLiteral("2041 Aspen Hollow Drive"), 10);
    d.At(40, 142, QStringLiteral("Cedar Ridge, CO 80422"), 10);
    d.At(360, 118, QStringLiteral("Everyday Checking"), 9);
    d.At(360, 130, QStringLiteral("Account Number"), 9);
    d.Right(570, 130, QStringLiteral("7730-0041-562"), 9);
    d.At(360, 142, QStringLiteral("Statement Period 03/01/2018 to 03/31/2018"), 9);

    d.At(40, 190, QStringLiteral("Account Summary"), 11);
    // The withdrawals line combines the activity withdrawals with the 1,711.55 of checks (1250.00
    // + 85.00 + 376.55) and is shown with a leading minus.
    const QList<QStringList> summary = {
        {QStringLiteral("Beginning Balance"), QLatin1Char('$') + Money(kBeginningBalance)},
        {QStringLiteral("Deposits and Additions"), Money(deposits)},
        {QStringLiteral("Withdrawals and Subtractions"), Money(-(withdrawals + checks))},
        {QStringLiteral("Ending Balance"), QLatin1Char('$') + Money(balance)}};
    double top = 206;
    for (const QStringList& line : summary) {
      d.At(48, top, line[0]);
      d.Right(300, top, line[1]);
      top += 12;
    }
    d.At(40, top + 14, QStringLiteral("Account Activity"), 11);
    // Takes rows 0 to 13: the Beginning Balance plus the first 13 activity rows, which run through
    // day 19. The table starts 32 below the last summary line.
    DrawTable(d, top + 32, activity, rows.mid(0, kFirstPageRows + 1));
    DrawFooter(d, 1);
  }
  {
    TDrawer d(s.Pdf.AddPage(kPageWidth, kPageHeight));
    DrawPageHead(d);
    d.At(40, 96, QStringLiteral("Account Activity (continued)"), 11);
    // Holds the remaining 9 activity rows and the Ending Balance. DrawTable returns a y below the
    // table, which places the totals line.
    const double top = DrawTable(d, 114, activity, rows.mid(kFirstPageRows + 1));
    d.At(90, top + 4, QStringLiteral("Totals"));
    // The column totals leave out checks, which are totaled in their own section.
    d.Right(400, top + 4, QLatin1Char('$') + Money(withdrawals));
    d.Right(480, top + 4, QLatin1Char('$') + Money(deposits));
    const double checksTop = top + 40;
    d.At(40, checksTop, QStringLiteral("CHECKS PAID"), 11);
    QList<QStringList> paid;
    for (const TEntry& check : kChecks) {
      paid << QStringList{QString::fromUtf8(check.Description), Day(check.Day), Money(-check.Amount)};
      // Checks are expected after all the activity, with memo "Check #" plus the number and the
      // number itself as the last field.
      s.Expected << TExpectedTransaction{QDate(2018, 3, check.Day), check.Amount,
                                         QStringLiteral("Check #") + QString::fromUtf8(check.Description),
                                         QString::fromUtf8(check.Description)};
    }
    double top2 = DrawTable(d, checksTop + 18,
                            {{QStringLiteral("Check #"), 40, false},
                             {QStringLiteral("Date Paid"), 120, false},
                             {QStringLiteral("Amount"), 570, true}},
                            paid);
    // Placed at the y that DrawTable returns after the three check rows.
    d.At(40, top2, QStringLiteral("Total Checks Paid"));
    d.Right(570, top2, QLatin1Char('$') + Money(checks));
    DrawFooter(d, 2);
  }
  {
    TDrawer d(s.Pdf.AddPage(kPageWidth, kPageHeight));
    DrawPageHead(d);
    d.At(40, 96, QStringLiteral("Important Information About Your Account"), 11);
    const char* const notice[] = {
        "Please examine this statement at once. Report any error or unauthorized transaction",
        "within 60 days of the statement date.",
        "",
        "In case of errors or questions about your electronic transfers, call Customer Service",
        "or write to us at the address on the first page as soon as you can. Tell us your name",
        "and account number, describe the error or the transfer you are unsure about, and",
        "explain as clearly as you can why you believe it is an error.",
    };
    double top = 116;
    for (const char* line : notice) {
      d.At(40, top, QString::fromUtf8(line), 8);
      top += 11;
    }
    DrawFooter(d, 3);
  }
  return s;
}

}  // namespace TestSupport
