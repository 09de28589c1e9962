/*
 * Draws a one-page statement with a fixed letterhead, account details and a beginning balance of
 * 1,000.00. It prints the given closing text as the ending balance and draws the rows under five
 * columns, the last three right-aligned at x 400, 480 and 570.
 */
#include "support/BalanceStatements.h"

namespace TestSupport::BalanceStatements {

using namespace StatementDrawing;

TPdfWriter StatementWithBalances(const QList<TRow>& rows, const QString& closing) {
  TPdfWriter pdf;
  TDrawer d(pdf.AddPage(kPageWidth, kPageHeight));
  d.At(40, 50, QStringLiteral("Harbor Point Savings Bank"), 15);
  d.At(360, 118, QStringLiteral("Account Number"));
  d.Right(570, 118, QStringLiteral("0012-3456-789"));
  d.At(360, 132, QStringLiteral("Statement Period 01/01/2017 to 01/31/2017"));
  d.At(40, 190, QStringLiteral("Account Summary"), 11);
  d.At(48, 206, QStringLiteral("Beginning Balance"));
  d.Right(300, 206, QStringLiteral("$1,000.00"));
  d.At(48, 218, QStringLiteral("Ending Balance"));
  // closing is printed as it stands, so it need not agree with the rows.
  d.Right(300, 218, closing);
  DrawTable(d, 250,
            {{QStringLiteral("Date"), 40, false},
             {QStringLiteral("Description"), 90, false},
             {QStringLiteral("Withdrawals"), 400, true},
             {QStringLiteral("Deposits"), 480, true},
             {QStringLiteral("Balance"), 570, true}},
            rows);
  return pdf;
}

}  // namespace TestSupport::BalanceStatements
