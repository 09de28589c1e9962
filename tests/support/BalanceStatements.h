// A checking statement that prints every figure the statement check reads:
// its opening balance (1,000.00) and closing balance in a summary box and a
// running balance on every row. The rows are drawn as given, so a test can
// print a balance that does not follow, an amount in the wrong column or the
// rows newest first.
#pragma once

#include <QList>
#include <QString>

#include "support/PdfWriter.h"
#include "support/StatementDrawing.h"

namespace TestSupport::BalanceStatements {

// January 2017, account number 0012-3456-789; each row is
// Date | Description | Withdrawals | Deposits | Balance.
TPdfWriter StatementWithBalances(const QList<StatementDrawing::TRow>& rows, const QString& closing);

}  // namespace TestSupport::BalanceStatements
