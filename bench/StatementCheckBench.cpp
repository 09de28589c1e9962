// The statement check on many rows of one day whose printed running balances
// do not chain (a statement read wrongly, or a day's rows in an order the
// balances do not follow): every balance is then tried against the day's
// rows by date, and every repair against the whole list.
//
// Target: the time per row stays flat within 2x from 1,000 to 10,000 rows
// (the check grows linearly, or as n log n, with the rows of a day).
#include <QDate>
#include <QElapsedTimer>
#include <cstdio>

#include "BenchRegistry.h"
#include "check/StatementCheck.h"
#include "model/ParsedTransaction.h"
#include "recognition/DateNumber.h"

namespace {

constexpr double kPerRowGrowthTarget = 2;

// `count` rows of 1 March 2022, amounts 1.00 to 9.99, each with a printed
// balance that is off the chain by a cent per row.
double CheckMs(int count) {
  QList<TParsedTransaction*> rows;
  const double date = DateNumber::FromDate(QDate(2022, 3, 1));
  double balance = 1000;
  for (int r = 0; r < count; ++r) {
    auto* t = new TParsedTransaction();
    const double amount = (r % 2 ? -1 : 1) * (1 + (r * 37 % 900) / 100.0);
    balance += amount + 0.01;
    t->SetAmount(amount);
    t->SetBalance(balance);
    t->SetBalancePrinted(true);
    t->SetDate(date);
    rows.append(t);
  }
  StatementCheck::TFigures figures;
  figures.Opening = 1000;
  figures.Closing = balance;
  QElapsedTimer timer;
  timer.start();
  const StatementCheck::TReport report = StatementCheck::CheckAndRepair(rows, figures);
  const double ms = timer.nsecsElapsed() / 1e6;
  if (report.Reconciled()) std::printf("  (unexpected: %d rows reconciled)\n", count);
  qDeleteAll(rows);
  return ms;
}

void SameDayRows() {
  CheckMs(100);  // warms up the allocator and the label tables
  double firstPerRow = 0;
  for (const int count : {1000, 3000, 10000}) {
    const double ms = CheckMs(count);
    const double perRow = ms / count;
    if (firstPerRow == 0) firstPerRow = perRow;
    std::printf("%6d same-day rows  check %9.1f ms  %7.4f ms/row  growth %5.2f (target %.1f)%s\n", count, ms,
                perRow, perRow / firstPerRow, kPerRowGrowthTarget,
                perRow / firstPerRow > kPerRowGrowthTarget ? "  MISSED" : "");
    std::fflush(stdout);
  }
}

const Bench::TBenchRegistration kRegistration("statement check", SameDayRows);

}  // namespace
