// Rules 2 and 3 of the statement check: verifying a reading against the
// printed figures, and the repairs those figures prove.
//
// The check works on plain lists of amounts and running balances, so that a
// repair can be tried before it is made: a repair is made only when it
// lowers the number of figures that do not hold, and only when no other
// single repair of the same kind does as well (two rows of 7.90 that could
// each be the one read with the wrong sign prove nothing about either).
#include "check/StatementCheck.h"

#include <algorithm>
#include <cmath>

#include "model/ParsedTransaction.h"

namespace StatementCheck {
namespace {

constexpr double kCent = 0.005;

bool Same(double a, double b) { return std::abs(a - b) < kCent; }

struct TRow {
  double Amount = 0;
  double Balance = 0;  // 0: none printed
  bool Dropped = false;
};

// What held and what did not, for one list of rows.
struct TStanding {
  int Checks = 0;    // comparisons made
  int Failures = 0;  // comparisons that did not hold
  std::optional<double> Difference;
  int FirstBreakAfterRow = 0;  // 1-based, in the rows' own order
  bool ChainBroken = false;
  int BalancesChecked = 0;
  // The first figure that did not hold and by how much the rows miss it
  // (figure - rows); the rows it covers are [From, To).
  QString BrokenFigure;
  double Missing = 0;
  int From = 0, To = 0;
};

struct TChain {
  int Comparisons = 0;
  int Breaks = 0;
  int BalancesChecked = 0;
  int BreakAfter = -1;  // position in the walk of the last row verified before the first break
  double Missing = 0;
  QString Figure;        // the printed figure that did not hold
  int From = 0, To = 0;  // walk positions of the first broken segment
};

// Walks the rows in `order` (indexes into rows) chaining printed running
// balances; the opening balance, when known, starts the chain and the
// closing balance ends it.
TChain WalkChain(const QList<TRow>& rows, const QList<int>& order, const TFigures& f) {
  TChain chain;
  std::optional<double> previous = f.Opening;
  double moved = 0;
  int lastVerified = 0;  // walk position + 1 of the last row verified; 0 = none
  int segmentStart = 0;
  for (int pos = 0; pos < order.size(); ++pos) {
    const TRow& row = rows[order[pos]];
    if (row.Dropped) continue;
    moved += row.Amount;
    if (row.Balance == 0) continue;
    ++chain.BalancesChecked;
    double balance = row.Balance;
    if (previous) {
      ++chain.Comparisons;
      // An overdrawn balance whose mark ("D", "DR") was not read with it.
      if (!Same(*previous + moved, balance) && Same(*previous + moved, -balance)) balance = -balance;
      if (!Same(*previous + moved, balance)) {
        if (chain.Breaks++ == 0) {
          chain.BreakAfter = lastVerified;
          chain.Missing = row.Balance - (*previous + moved);
          chain.Figure = QStringLiteral("running balance ") + FormatFigure(row.Balance);
          chain.From = segmentStart;
          chain.To = pos + 1;
        }
      }
    }
    previous = balance;
    moved = 0;
    lastVerified = pos + 1;
    segmentStart = pos + 1;
  }
  // The last running balance against the closing balance, when rows follow
  // it or no opening balance was printed to compare the whole with.
  if (previous && f.Closing && chain.BalancesChecked > 0) {
    ++chain.Comparisons;
    if (!Same(*previous + moved, *f.Closing) && chain.Breaks++ == 0) {
      chain.BreakAfter = lastVerified;
      chain.Missing = *f.Closing - (*previous + moved);
      chain.Figure = QStringLiteral("closing balance ") + FormatFigure(*f.Closing);
      chain.From = segmentStart;
      chain.To = order.size();
    }
  }
  return chain;
}

TStanding Stand(const QList<TRow>& rows, const TFigures& f) {
  TStanding s;
  double sum = 0, in = 0, out = 0;
  for (const TRow& row : rows) {
    if (row.Dropped) continue;
    sum += row.Amount;
    (row.Amount > 0 ? in : out) += std::abs(row.Amount);
  }

  // Running balances, top down; statements listed newest first are chained
  // from the bottom, when that makes more of them hold.
  QList<int> down, up;
  for (int i = 0; i < rows.size(); ++i) down.append(i);
  up = down;
  std::reverse(up.begin(), up.end());
  const TChain forward = WalkChain(rows, down, f);
  const TChain backward = WalkChain(rows, up, f);
  const bool newestFirst = backward.Breaks < forward.Breaks;
  const TChain& chain = newestFirst ? backward : forward;
  const QList<int>& order = newestFirst ? up : down;
  s.BalancesChecked = chain.BalancesChecked;
  s.Checks += chain.Comparisons;
  s.Failures += chain.Breaks;
  if (chain.Breaks > 0) {
    // "after row k": the last row, in the list's numbering, whose running
    // balance still held.
    s.FirstBreakAfterRow = chain.BreakAfter <= 0 ? 0 : order[chain.BreakAfter - 1] + 1;
    s.ChainBroken = true;
    s.BrokenFigure = chain.Figure;
    s.Missing = chain.Missing;
    const int a = order[std::min<int>(chain.From, order.size() - 1)];
    const int b = order[std::max(0, chain.To - 1)];
    s.From = std::min(a, b);
    s.To = std::max(a, b) + 1;
  }

  if (f.Opening && f.Closing) {
    ++s.Checks;
    s.Difference = *f.Closing - (*f.Opening + sum);
    if (!Same(*s.Difference, 0)) {
      ++s.Failures;
      if (s.BrokenFigure.isEmpty()) {
        s.BrokenFigure = QStringLiteral("closing balance ") + FormatFigure(*f.Closing);
        s.Missing = *s.Difference;
        s.From = 0;
        s.To = rows.size();
      }
    }
  }
  if (f.TotalIn && f.TotalOut) {
    s.Checks += 2;
    const bool inHolds = Same(in, *f.TotalIn);
    const bool outHolds = Same(out, *f.TotalOut);
    s.Failures += !inHolds + !outHolds;
    if (s.BrokenFigure.isEmpty() && !inHolds) {
      s.BrokenFigure = QStringLiteral("money in ") + FormatFigure(*f.TotalIn);
      s.Missing = *f.TotalIn - in;
      s.From = 0;
      s.To = rows.size();
    } else if (s.BrokenFigure.isEmpty() && !outHolds) {
      s.BrokenFigure = QStringLiteral("money out ") + FormatFigure(*f.TotalOut);
      s.Missing = -(*f.TotalOut - out);
      s.From = 0;
      s.To = rows.size();
    }
  }
  return s;
}

QList<TRow> RowsOf(const QList<TParsedTransaction*>& transactions) {
  QList<TRow> rows;
  rows.reserve(transactions.size());
  for (const TParsedTransaction* t : transactions) rows.append({t->Amount(), t->Balance(), false});
  return rows;
}

TReport ReportOf(const TStanding& s, const TFigures& f, int rows) {
  TReport r;
  r.Figures = f;
  r.Rows = rows;
  r.Difference = s.Difference;
  r.FirstBreakAfterRow = s.FirstBreakAfterRow;
  r.BalanceBroken = s.ChainBroken;
  r.BalancesChecked = s.BalancesChecked;
  if (s.Checks == 0)
    r.Outcome = TOutcome::NothingToCheck;
  else
    r.Outcome = s.Failures == 0 ? TOutcome::Reconciled : TOutcome::NotReconciled;
  return r;
}

// Rows still in the list, numbered from 1 as the list shows them.
int RowNumber(const QList<TRow>& rows, int index) {
  int n = 0;
  for (int i = 0; i <= index; ++i)
    if (!rows[i].Dropped) ++n;
  return n;
}

}  // namespace

QString FormatFigure(double value) {
  QString digits = QString::number(std::abs(value), 'f', 2);
  const qsizetype point = digits.indexOf(QLatin1Char('.'));
  for (qsizetype k = point - 3; k > 0; k -= 3) digits.insert(k, QLatin1Char(','));
  return value < -kCent / 2 ? QStringLiteral("-") + digits : digits;
}

QString TReport::Line() const {
  const QString rows = QString::number(Rows) + (Rows == 1 ? QStringLiteral(" row") : QStringLiteral(" rows"));
  QString line;
  switch (Outcome) {
    case TOutcome::NothingToCheck:
      line = QStringLiteral("nothing to check against: the statement prints no balance or totals that were found");
      break;
    case TOutcome::Reconciled:
      if (Figures.Opening && Figures.Closing)
        line = QStringLiteral("reconciled: opening %1 + %2 = closing %3")
                   .arg(FormatFigure(*Figures.Opening), rows, FormatFigure(*Figures.Closing));
      else if (BalancesChecked > 0)
        line = QStringLiteral("reconciled: %1 against %2 printed running balances").arg(rows).arg(BalancesChecked);
      else
        line = QStringLiteral("reconciled: %1 = money in %2, money out %3")
                   .arg(rows, FormatFigure(Figures.TotalIn.value_or(0)), FormatFigure(Figures.TotalOut.value_or(0)));
      break;
    case TOutcome::NotReconciled: {
      QStringList parts;
      if (Difference && !Same(*Difference, 0))
        parts << QStringLiteral("%1 %2").arg(FormatFigure(std::abs(*Difference)),
                                              *Difference > 0 ? QStringLiteral("short") : QStringLiteral("over"));
      if (BalanceBroken && FirstBreakAfterRow > 0)
        parts << QStringLiteral("the running balance first breaks after row %1").arg(FirstBreakAfterRow);
      else if (BalanceBroken)
        parts << QStringLiteral("the running balance breaks from the first row on");
      if (parts.isEmpty() && Figures.TotalIn && Figures.TotalOut)
        parts << QStringLiteral("money in %1 and money out %2 printed")
                     .arg(FormatFigure(*Figures.TotalIn), FormatFigure(*Figures.TotalOut));
      line = QStringLiteral("does not reconcile: ") + parts.join(QStringLiteral("; "));
      break;
    }
  }
  if (!Repairs.isEmpty()) line += QStringLiteral(" (repaired: ") + Repairs.join(QStringLiteral(", ")) + QLatin1Char(')');
  return line;
}

TReport Verify(const QList<TParsedTransaction*>& transactions, const TFigures& figures) {
  return ReportOf(Stand(RowsOf(transactions), figures), figures, transactions.size());
}

TReport CheckAndRepair(QList<TParsedTransaction*>& transactions, const TFigures& figures) {
  QList<TRow> rows = RowsOf(transactions);
  TStanding standing = Stand(rows, figures);
  QStringList repairs;
  QList<QString> rowRepair(rows.size()), rowFigure(rows.size());

  // Every sign reversed: a table read as the wrong kind, or money in and out
  // swapped. Made only when it makes everything hold.
  if (standing.Failures > 0) {
    QList<TRow> flipped = rows;
    for (TRow& row : flipped) row.Amount = -row.Amount;
    const TStanding after = Stand(flipped, figures);
    if (after.Failures == 0) {
      repairs << QStringLiteral("every sign reversed (%1)").arg(standing.BrokenFigure);
      for (int i = 0; i < rows.size(); ++i) {
        rowRepair[i] = QStringLiteral("sign flipped with all rows");
        rowFigure[i] = standing.BrokenFigure;
      }
      rows = flipped;
      standing = after;
    }
  }

  // One row at a time: the row whose sign, or whose presence, explains the
  // first figure that does not hold. Bounded, so a statement whose figures
  // cannot be met by such repairs is left as it stands.
  for (int round = 0; round < 50 && standing.Failures > 0; ++round) {
    const double missing = standing.Missing;
    struct TCandidate {
      int Index;
      bool Drop;
      int Failures;
    };
    QList<TCandidate> candidates;
    for (int i = standing.From; i < standing.To && i < rows.size(); ++i) {
      const TRow& row = rows[i];
      if (row.Dropped || row.Amount == 0) continue;
      // Flipping a row moves the signed sum by twice its amount and one
      // total by its amount; dropping it moves both by its amount. Rows of
      // no such size cannot be the one; the others are tried.
      const double size = std::abs(row.Amount);
      if (!Same(size, std::abs(missing)) && !Same(2 * size, std::abs(missing))) continue;
      for (const bool drop : {false, true}) {
        QList<TRow> tried = rows;
        if (drop)
          tried[i].Dropped = true;
        else
          tried[i].Amount = -tried[i].Amount;
        const TStanding after = Stand(tried, figures);
        if (after.Failures < standing.Failures) candidates.append({i, drop, after.Failures});
      }
    }
    if (candidates.isEmpty()) break;
    int best = candidates.first().Failures;
    for (const TCandidate& c : candidates) best = std::min(best, c.Failures);
    QList<TCandidate> winners;
    for (const TCandidate& c : candidates)
      if (c.Failures == best) winners.append(c);
    if (winners.size() != 1) break;
    const TCandidate& c = winners.first();
    const int number = RowNumber(rows, c.Index);
    if (c.Drop) {
      repairs << QStringLiteral("row %1 of %2 dropped (%3)")
                     .arg(number)
                     .arg(FormatFigure(rows[c.Index].Amount))
                     .arg(standing.BrokenFigure);
      rows[c.Index].Dropped = true;
    } else {
      repairs << QStringLiteral("sign of row %1 flipped (%2)").arg(number).arg(standing.BrokenFigure);
      rows[c.Index].Amount = -rows[c.Index].Amount;
      rowRepair[c.Index] = QStringLiteral("sign flipped");
      rowFigure[c.Index] = standing.BrokenFigure;
    }
    standing = Stand(rows, figures);
  }

  // Make the repairs on the transactions themselves.
  QList<TParsedTransaction*> kept;
  for (int i = 0; i < transactions.size(); ++i) {
    TParsedTransaction* t = transactions[i];
    if (rows[i].Dropped) {
      delete t;
      continue;
    }
    if (!Same(rows[i].Amount, t->Amount())) t->SetAmount(rows[i].Amount);
    if (!rowRepair[i].isEmpty()) t->SetRepair(rowRepair[i], rowFigure[i]);
    kept.append(t);
  }
  transactions = kept;

  TReport report = ReportOf(standing, figures, transactions.size());
  // Row numbers of a break are those of the list after the drops.
  if (report.FirstBreakAfterRow > 0) {
    QList<TRow> remaining;
    for (const TRow& row : rows)
      if (!row.Dropped) remaining.append(row);
    const TStanding after = Stand(remaining, figures);
    report.FirstBreakAfterRow = after.FirstBreakAfterRow;
  }
  report.Repairs = repairs;
  return report;
}

}  // namespace StatementCheck
