// Rules 2 and 3 of the statement check: verifying a reading against the
// printed figures, and the repairs those figures prove.
//
// The check works on plain lists of amounts and running balances, so that a
// repair can be tried before it is made: a repair is made only when it
// lowers the number of figures that do not hold, and only when no other
// single repair of the same kind does as well (two rows of 7.90 that could
// each be the one read with the wrong sign prove nothing about either).
#include "check/StatementCheck.h"

#include <QLocale>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>
#include <tuple>

#include "model/ParsedTransaction.h"
#include "recognition/DateNumber.h"

namespace StatementCheck {
namespace {

constexpr double kCent = 0.005;
// A day after every statement's last (the closing balance in a chain of days).
constexpr double kAfterEveryDay = 1e9;

bool Same(double a, double b) { return std::abs(a - b) < kCent; }

struct TRow {
  double Amount = 0;
  double Balance = 0;
  bool HasBalance = false;  // a running balance was printed on the row
  double Date = 0;          // 0: none read
  bool Dropped = false;
  int Number = 0;  // 1-based, in the whole statement's list as given
};

// What held and what did not, for one list of rows.
struct TStanding {
  int Checks = 0;    // comparisons made
  int Failures = 0;  // comparisons that did not hold
  std::optional<double> Difference;
  int FirstBreakAfterRow = 0;  // 1-based, in the rows' own order
  int BrokenIndex = -1;        // in `rows`: the first row after the last balance that held
  bool ChainBroken = false;
  int BalancesChecked = 0;
  int DayBalancesChecked = 0;
  double FirstBrokenDay = 0;
  int RowsIn = 0, RowsOut = 0;
  int OutsidePeriod = 0;
  // The first figure that did not hold, and the rows whose sign or presence
  // could explain it (their size fits what the rows miss the figure by).
  TFigureRef BrokenFigure;
  QList<int> Suspects;
};

// Rows whose amount, flipped (twice its size) or dropped (its size), moves a
// figure by one of `missing`.
void AddSuspects(const QList<TRow>& rows, const QList<int>& indexes, const QList<double>& missing,
                 QList<int>& suspects) {
  for (const int i : indexes) {
    const TRow& row = rows[i];
    if (row.Dropped || row.Amount == 0 || suspects.contains(i)) continue;
    const double size = std::abs(row.Amount);
    for (const double m : missing) {
      if (Same(size, std::abs(m)) || Same(2 * size, std::abs(m))) {
        suspects.append(i);
        break;
      }
    }
  }
}

// The rows in time. A statement may print its rows in several tables (money
// in, money out, checks paid) while its running balance counts every table's
// rows on the day they were booked; then a printed balance is the opening
// balance plus every row dated before it, plus the rows of its own day that
// its table lists up to it, plus some of that day's rows of the other tables
// (their order within the day is not printed), or else the balance at the
// end of its day. Each printed balance thus implies a small set of opening
// balances; two balances agree by date when their sets meet. In a single
// table sorted by date this is the same as chaining in list order, so it is
// consulted only where that chain breaks.
class TTimeline {
 public:
  TTimeline(const QList<TRow>& rows, const QList<int>& order) : FRows(rows) {
    QList<int> byDateIndex(rows.size(), -1);
    FWalkBefore.reserve(order.size() + 1);
    FWalkBefore.append(0);
    for (int pos = 0; pos < order.size(); ++pos) {
      const TRow& row = rows[order[pos]];
      FWalkBefore.append(FWalkBefore.last() + (row.Dropped ? 0 : row.Amount));
      if (row.Dropped) continue;
      if (row.Date <= 0) FUsable = false;
      FByDate.append(order[pos]);
      Total += row.Amount;
    }
    std::stable_sort(FByDate.begin(), FByDate.end(),
                     [&rows](int a, int b) { return rows[a].Date < rows[b].Date; });
    FBefore.reserve(FByDate.size() + 1);
    FBefore.append(0);
    for (int k = 0; k < FByDate.size(); ++k) {
      FBefore.append(FBefore.last() + rows[FByDate[k]].Amount);
      byDateIndex[FByDate[k]] = k;
    }
    // The runs of the walk: rows listed next to each other with one date
    // (dropped rows between them join them). Within a date FByDate keeps
    // the walk order, so a run's rows stand together there too.
    FRun.fill({0, 0, 0}, order.size());
    int runStart = 0, first = -1, last = -1;
    const auto close = [&](int end) {
      for (int q = runStart; q < end; ++q)
        FRun[q] = {runStart, first < 0 ? 0 : byDateIndex[order[first]], last < 0 ? 0 : byDateIndex[order[last]] + 1};
    };
    for (int pos = 0; pos < order.size(); ++pos) {
      const TRow& row = rows[order[pos]];
      if (row.Dropped) continue;
      if (last >= 0 && rows[order[last]].Date != row.Date) {
        close(pos);
        runStart = pos;
        first = -1;
      }
      if (first < 0) first = pos;
      last = pos;
    }
    close(int(order.size()));
    FOrder = &order;
  }

  bool Usable() const { return FUsable && !FByDate.isEmpty(); }
  double Total = 0;

  // The opening balances that `balance`, printed on the row at walk position
  // `pos`, implies.
  QList<double> Openings(int pos, double balance) const {
    const double date = FRows[(*FOrder)[pos]].Date;
    const auto first = std::lower_bound(FByDate.begin(), FByDate.end(), date,
                                        [this](int i, double d) { return FRows[i].Date < d; }) -
                       FByDate.begin();
    const auto last = std::upper_bound(FByDate.begin(), FByDate.end(), date,
                                       [this](double d, int i) { return d < FRows[i].Date; }) -
                      FByDate.begin();
    const double before = FBefore[first];
    // The day's rows of this table: those listed next to it with its date.
    const TRun& run = FRun[pos];
    const double own = FWalkBefore[pos + 1] - FWalkBefore[run.Start];
    // The day's rows of the other tables stand before and after the run's
    // rows in FByDate. Any part of them may come first; with many of them,
    // only none or all.
    const qsizetype others = (run.From - first) + (last - run.To);
    QList<double> sums;
    if (others <= kMaxSameDay) {
      QList<double> amounts;
      for (qsizetype k = first; k < run.From; ++k) amounts.append(FRows[FByDate[k]].Amount);
      for (qsizetype k = run.To; k < last; ++k) amounts.append(FRows[FByDate[k]].Amount);
      for (int mask = 0; mask < (1 << amounts.size()); ++mask) {
        double sum = 0;
        for (int k = 0; k < amounts.size(); ++k)
          if (mask & (1 << k)) sum += amounts[k];
        sums.append(sum);
      }
    } else {
      sums = {0.0, (FBefore[run.From] - FBefore[first]) + (FBefore[last] - FBefore[run.To])};
    }
    QList<double> openings;
    for (const double sum : sums) openings.append(balance - before - own - sum);
    // A balance for the end of the day, printed on each of the day's rows.
    openings.append(balance - FBefore[last]);
    return openings;
  }

 private:
  static constexpr int kMaxSameDay = 8;
  struct TRun {
    int Start;     // walk position where the run starts
    int From, To;  // its rows in FByDate
  };

  const QList<TRow>& FRows;
  const QList<int>* FOrder = nullptr;
  bool FUsable = true;
  QList<int> FByDate;         // the rows still in, by date, in walk order within a day
  QList<double> FBefore;      // FBefore[k]: the sum of the first k rows of FByDate
  QList<double> FWalkBefore;  // FWalkBefore[p]: the sum of the rows still in before walk position p
  QList<TRun> FRun;           // the run of each walk position
};

bool Meet(const QList<double>& a, const QList<double>& b) {
  for (const double x : a)
    for (const double y : b)
      if (Same(x, y)) return true;
  return false;
}

struct TChain {
  int Comparisons = 0;
  int Breaks = 0;
  int BalancesChecked = 0;
  int BreakAfter = -1;  // position in the walk of the last row verified before the first break
  int BrokenFrom = -1;  // position in the walk of the first row after it: where the chain broke
  TFigureRef Figure;    // the printed figure that did not hold
  QList<int> Suspects;  // rows that could explain the first break
};

// Walks the rows in `order` (indexes into rows) chaining printed running
// balances; the opening balance, when known, starts the chain and the
// closing balance ends it. A balance holds when it follows from the one
// before in list order, or by date (see TTimeline).
class TChainWalker {
 public:
  TChainWalker(const QList<TRow>& rows, const QList<int>& order, const TFigures& f)
      : FRows(rows), FOrder(order), FFigures(f), FPrevious(f.Opening) {}

  TChain Walk() {
    for (int pos = 0; pos < FOrder.size(); ++pos) {
      const TRow& row = FRows[FOrder[pos]];
      if (row.Dropped) continue;
      FMoved += row.Amount;
      if (!row.HasBalance) continue;
      ++FChain.BalancesChecked;
      double balance = row.Balance;
      if (FPrevious) CompareRunning(pos, row, balance);
      FPrevious = balance;
      FPreviousPos = pos;
      FMoved = 0;
      FLastVerified = pos + 1;
    }
    // The last running balance against the closing balance, when rows
    // follow it or no opening balance was printed to compare the whole with.
    if (FPrevious && FFigures.Closing && FChain.BalancesChecked > 0) CompareClosing(*FFigures.Closing);
    return FChain;
  }

 private:
  // The rows dated in order, built the first time a balance does not follow
  // in list order; null when some row has no date.
  const TTimeline* ByDate() {
    if (!FTimeline) FTimeline.emplace(FRows, FOrder);
    return FTimeline->Usable() ? &*FTimeline : nullptr;
  }

  // The openings the previous balance implies, or the printed one.
  QList<double> Anchor(const TTimeline& t) const {
    return FPreviousPos < 0 ? QList<double>{*FPrevious} : t.Openings(FPreviousPos, *FPrevious);
  }

  // The printed balance on the row at `pos`; a balance that holds only with
  // the other sign (an overdrawn balance whose mark was not read with it)
  // is taken with that sign.
  void CompareRunning(int pos, const TRow& row, double& balance) {
    ++FChain.Comparisons;
    bool holds = Same(*FPrevious + FMoved, balance);
    if (!holds && Same(*FPrevious + FMoved, -balance)) {
      balance = -balance;
      holds = true;
    }
    if (const TTimeline* t = holds ? nullptr : ByDate()) {
      const QList<double> from = Anchor(*t);
      for (const double b : {balance, -balance}) {
        if (Meet(from, t->Openings(pos, b))) {
          balance = b;
          holds = true;
          break;
        }
      }
    }
    if (holds || FChain.Breaks++ > 0) return;
    const TTimeline* t = ByDate();
    FirstBreak({TFigureRef::TKind::RunningBalance, row.Balance}, row.Balance - (*FPrevious + FMoved),
               pos + 1, row.Date, t ? t->Openings(pos, balance) : QList<double>());
  }

  void CompareClosing(double closing) {
    ++FChain.Comparisons;
    bool holds = Same(*FPrevious + FMoved, closing);
    const TTimeline* t = holds ? nullptr : ByDate();
    const QList<double> implied = t ? QList<double>{closing - t->Total} : QList<double>();
    if (t && Meet(Anchor(*t), implied)) holds = true;
    if (holds || FChain.Breaks++ > 0) return;
    FirstBreak({TFigureRef::TKind::ClosingBalance, closing}, closing - (*FPrevious + FMoved),
               int(FOrder.size()), std::numeric_limits<double>::max(), implied);
  }

  // The first break, before the walk position `to`: where it is, and the rows
  // that could explain it, in list order between the two balances, or by
  // date from the previous balance's day to `until`.
  void FirstBreak(const TFigureRef& figure, double missing, int to, double until, const QList<double>& implied) {
    FChain.BreakAfter = FLastVerified;
    FChain.Figure = figure;
    QList<int> segment;
    for (int q = FLastVerified; q < to; ++q) {
      if (FChain.BrokenFrom < 0 && !FRows[FOrder[q]].Dropped) FChain.BrokenFrom = q;
      segment.append(FOrder[q]);
    }
    AddSuspects(FRows, segment, {missing}, FChain.Suspects);
    const TTimeline* t = ByDate();
    if (!t || implied.isEmpty()) return;
    QList<double> differences;
    for (const double a : Anchor(*t))
      for (const double b : implied)
        if (differences.size() < 64) differences.append(a - b);
    const double from = FPreviousPos < 0 ? 0 : FRows[FOrder[FPreviousPos]].Date;
    QList<int> window;
    for (int i = 0; i < FRows.size(); ++i)
      if (FRows[i].Date >= std::min(from, until) && FRows[i].Date <= std::max(from, until)) window.append(i);
    AddSuspects(FRows, window, differences, FChain.Suspects);
  }

  const QList<TRow>& FRows;
  const QList<int>& FOrder;
  const TFigures& FFigures;
  std::optional<TTimeline> FTimeline;
  std::optional<double> FPrevious;
  int FPreviousPos = -1;  // walk position of the previous printed balance; -1: the opening balance
  double FMoved = 0;      // the rows since it
  int FLastVerified = 0;  // walk position + 1 of the last row verified; 0 = none
  TChain FChain;
};

// Day balances, chained by date: each is the one before it plus the rows
// dated after that one's day up to its own, whatever order the rows are
// listed in (newest first, the day's header above its rows). The opening
// balance, when printed, starts the chain and the closing balance ends it.
// Rows without a date leave the chain unchecked.
struct TDayChain {
  int Comparisons = 0;
  int Breaks = 0;
  int Checked = 0;
  double FirstBrokenDay = 0;  // the day whose balance first did not hold
  int BrokenRow = -1;         // index of its first row in the list
  TFigureRef Figure;
  QList<int> Suspects;
};

TDayChain WalkDays(const QList<TRow>& rows, const TFigures& f) {
  TDayChain chain;
  if (f.DayBalances.isEmpty()) return chain;
  for (const TRow& row : rows)
    if (!row.Dropped && row.Date <= 0) return chain;
  const auto sumBetween = [&rows](double after, double upTo, QList<int>* window) {
    double sum = 0;
    for (int i = 0; i < rows.size(); ++i) {
      const double day = std::floor(rows[i].Date);
      if (rows[i].Dropped || day <= after || day > upTo) continue;
      sum += rows[i].Amount;
      if (window) window->append(i);
    }
    return sum;
  };
  const auto compare = [&](std::optional<double> previous, double after, double upTo, double& balance,
                           const TFigureRef& figure) {
    if (!previous) return;
    ++chain.Comparisons;
    QList<int> window;
    const double expected = *previous + sumBetween(after, upTo, &window);
    if (Same(expected, balance)) return;
    // An overdrawn balance whose mark was not read with it.
    if (Same(expected, -balance)) {
      balance = -balance;
      return;
    }
    if (chain.Breaks++ > 0) return;
    chain.FirstBrokenDay = upTo;
    chain.BrokenRow = window.isEmpty() ? -1 : window.first();
    chain.Figure = figure;
    AddSuspects(rows, window, {balance - expected}, chain.Suspects);
  };
  std::optional<double> previous = f.Opening;
  double previousDay = -std::numeric_limits<double>::max();
  for (const TDayBalance& d : f.DayBalances) {
    double balance = d.Balance;
    compare(previous, previousDay, d.Date, balance,
            {TFigureRef::TKind::DayBalance, d.Balance, d.Date});
    ++chain.Checked;
    previous = balance;
    previousDay = d.Date;
  }
  // The closing balance, unless it is the last day's own.
  if (f.Closing && !Same(*f.Closing, f.DayBalances.last().Balance)) {
    double closing = *f.Closing;
    compare(previous, previousDay, kAfterEveryDay, closing,
            {TFigureRef::TKind::ClosingBalance, *f.Closing});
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
    if (row.Amount > 0) ++s.RowsIn;
    if (row.Amount < 0) ++s.RowsOut;
  }
  QList<int> all;
  for (int i = 0; i < rows.size(); ++i) all.append(i);

  // Running balances, top down; statements listed newest first are chained
  // from the bottom, when that makes more of them hold.
  QList<int> up = all;
  std::reverse(up.begin(), up.end());
  const TChain forward = TChainWalker(rows, all, f).Walk();
  const TChain backward = TChainWalker(rows, up, f).Walk();
  const bool newestFirst = backward.Breaks < forward.Breaks;
  const TChain& chain = newestFirst ? backward : forward;
  const QList<int>& order = newestFirst ? up : all;
  s.BalancesChecked = chain.BalancesChecked;
  s.Checks += chain.Comparisons;
  s.Failures += chain.Breaks;
  if (chain.Breaks > 0) {
    // "after row k": the last row, in the list's numbering, whose running
    // balance still held.
    // An account's rows of a combined statement: a break at its first row
    // is after the row before them.
    if (chain.BreakAfter > 0)
      s.FirstBreakAfterRow = rows[order[chain.BreakAfter - 1]].Number;
    else
      s.FirstBreakAfterRow = newestFirst || rows.isEmpty() ? 0 : rows.first().Number - 1;
    s.ChainBroken = true;
    if (chain.BrokenFrom >= 0) s.BrokenIndex = order[chain.BrokenFrom];
    s.BrokenFigure = chain.Figure;
    s.Suspects = chain.Suspects;
  }

  const TDayChain days = WalkDays(rows, f);
  s.DayBalancesChecked = days.Comparisons > 0 ? days.Checked : 0;
  s.Checks += days.Comparisons;
  s.Failures += days.Breaks;
  if (days.Breaks > 0) {
    s.FirstBrokenDay = days.FirstBrokenDay;
    if (s.BrokenIndex < 0) s.BrokenIndex = days.BrokenRow;
    if (s.BrokenFigure.Empty()) {
      s.BrokenFigure = days.Figure;
      s.Suspects = days.Suspects;
    }
  }

  if (f.Opening && f.Closing) {
    ++s.Checks;
    s.Difference = *f.Closing - (*f.Opening + sum);
    if (!Same(*s.Difference, 0)) {
      ++s.Failures;
      if (s.BrokenFigure.Empty()) {
        s.BrokenFigure = {TFigureRef::TKind::ClosingBalance, *f.Closing};
        AddSuspects(rows, all, {*s.Difference}, s.Suspects);
      }
    }
  }
  if (f.PeriodFrom && f.PeriodTo) {
    ++s.Checks;
    for (const TRow& row : rows)
      if (!row.Dropped && row.Date > 0 &&
          (row.Date < *f.PeriodFrom - kDaysBeforePeriod || row.Date >= *f.PeriodTo + kDaysAfterPeriod + 1))
        ++s.OutsidePeriod;
    if (s.OutsidePeriod > 0) ++s.Failures;
  }
  if (f.TotalIn && f.TotalOut) {
    s.Checks += 2;
    const bool inHolds = Same(in, *f.TotalIn);
    const bool outHolds = Same(out, *f.TotalOut);
    s.Failures += !inHolds + !outHolds;
    if (s.BrokenFigure.Empty() && !inHolds) {
      s.BrokenFigure = {TFigureRef::TKind::MoneyIn, *f.TotalIn};
      AddSuspects(rows, all, {*f.TotalIn - in}, s.Suspects);
    } else if (s.BrokenFigure.Empty() && !outHolds) {
      s.BrokenFigure = {TFigureRef::TKind::MoneyOut, *f.TotalOut};
      AddSuspects(rows, all, {*f.TotalOut - out}, s.Suspects);
    }
  }
  // The number of rows each total counts, where it is printed beside it.
  for (const auto& [count, read, kind] : {std::tuple{f.CountIn, s.RowsIn, TFigureRef::TKind::CreditsCount},
                                          std::tuple{f.CountOut, s.RowsOut, TFigureRef::TKind::DebitsCount}}) {
    if (!count) continue;
    ++s.Checks;
    if (*count == read) continue;
    ++s.Failures;
    if (s.BrokenFigure.Empty()) s.BrokenFigure = {kind, double(*count)};
  }
  return s;
}

// `numbers`: each row's number in the whole statement's list.
QList<TRow> RowsOf(const QList<TParsedTransaction*>& transactions, const QList<int>& numbers) {
  QList<TRow> rows;
  rows.reserve(transactions.size());
  for (int i = 0; i < transactions.size(); ++i) {
    const TParsedTransaction* t = transactions[i];
    rows.append(
        {t->Amount(), t->Balance(), t->BalancePrinted() || t->Balance() != 0, t->Date(), false, numbers[i]});
  }
  return rows;
}

QList<int> Numbered(qsizetype count) {
  QList<int> numbers;
  for (int i = 1; i <= count; ++i) numbers.append(i);
  return numbers;
}

TReport ReportOf(const TStanding& s, const TFigures& f, int rows) {
  TReport r;
  r.Figures = f;
  r.Rows = rows;
  r.Difference = s.Difference;
  r.FirstBreakAfterRow = s.FirstBreakAfterRow;
  r.BrokenRow = s.BrokenIndex + 1;  // the rows as given; CheckAndRepair counts those it keeps
  r.BalanceBroken = s.ChainBroken;
  r.BalancesChecked = s.BalancesChecked;
  r.DayBalancesChecked = s.DayBalancesChecked;
  r.FirstBrokenDay = s.FirstBrokenDay;
  r.RowsIn = s.RowsIn;
  r.RowsOut = s.RowsOut;
  r.RowsOutsidePeriod = s.OutsidePeriod;
  if (s.Checks == 0)
    r.Outcome = TOutcome::NothingToCheck;
  else
    r.Outcome = s.Failures == 0 ? TOutcome::Reconciled : TOutcome::NotReconciled;
  return r;
}

// A row's number as the list shows it once the rows dropped before it are
// gone.
int RowNumber(const QList<TRow>& rows, int index) {
  int dropped = 0;
  for (int i = 0; i < index; ++i)
    if (rows[i].Dropped) ++dropped;
  return rows[index].Number - dropped;
}

}  // namespace

QString FormatFigure(double value) {
  QString digits = QString::number(std::abs(value), 'f', 2);
  const qsizetype point = digits.indexOf(QLatin1Char('.'));
  for (qsizetype k = point - 3; k > 0; k -= 3) digits.insert(k, QLatin1Char(','));
  return value < -kCent / 2 ? QStringLiteral("-") + digits : digits;
}

namespace {

// The English of every phrase, in TPhrase order.
constexpr const char* kEnglish[] = {
    "reconciled",
    "does not reconcile",
    "nothing to check against",
    "%1: %2",
    "%1 account|%1 accounts",
    "account %1",
    "(repaired: %1)",
    "only the closing balance is printed: nothing to check it against",
    "only the opening balance is printed: nothing to check it against",
    "nothing to check against: the statement prints no balance or totals that were found",
    "%1 row|%1 rows",
    "opening %1 + %2 = closing %3",
    "%1 against %2 printed running balance|%1 against %2 printed running balances",
    "%1 = money in %2, money out %3",
    "%1 row dated outside the printed period %2 \u2013 %3|%1 rows dated outside the printed period %2 \u2013 %3",
    "%1 short",
    "%1 over",
    "the running balance first breaks after row %1",
    "the running balance breaks from the first row on",
    "money in %1 and money out %2 printed",
    "running balance %1",
    "closing balance %1",
    "money in %1",
    "money out %1",
    "every sign reversed (%1)",
    "row %1 of %2 dropped (%3)",
    "sign of row %1 flipped (%2)",
    "sign flipped",
    "sign flipped with all rows",
    "%1 against %2 printed day balance|%1 against %2 printed day balances",
    "the day balance of %1 does not follow",
    "the closing balance does not follow the last day balance",
    "%1 credit printed, %2 read|%1 credits printed, %2 read",
    "%1 debit printed, %2 read|%1 debits printed, %2 read",
    "day balance %1 of %2",
    "number of credits %1",
    "number of debits %1",
};
static_assert(std::size(kEnglish) == size_t(TPhrase::Count_), "one English text per phrase");

QString Said(const TWording& words, TPhrase phrase) { return words.Text(phrase, EnglishOf(phrase)); }
QString Counted(const TWording& words, TPhrase phrase, int n) { return words.Count(phrase, n, EnglishOf(phrase)); }

QString VerdictOf(const TWording& words, TOutcome outcome) {
  switch (outcome) {
    case TOutcome::Reconciled: return Said(words, TPhrase::Reconciled);
    case TOutcome::NotReconciled: return Said(words, TPhrase::NotReconciled);
    case TOutcome::NothingToCheck: break;
  }
  return Said(words, TPhrase::NothingToCheck);
}

// What a reconciled report rests on, without the verdict: "opening 1,315.61 +
// 103 rows = closing 608.78".
QString ReconciledOn(const TReport& r, const TWording& words) {
  const QString rows = Counted(words, TPhrase::RowsCount, r.Rows).arg(r.Rows);
  if (r.Figures.Opening && r.Figures.Closing)
    return Said(words, TPhrase::OpeningRowsClosing)
        .arg(words.Amount(*r.Figures.Opening), rows, words.Amount(*r.Figures.Closing));
  if (r.BalancesChecked > 0)
    return Counted(words, TPhrase::AgainstRunningBalances, r.BalancesChecked)
        .arg(rows, QString::number(r.BalancesChecked));
  if (r.DayBalancesChecked > 0)
    return Counted(words, TPhrase::AgainstDayBalances, r.DayBalancesChecked)
        .arg(rows, QString::number(r.DayBalancesChecked));
  return Said(words, TPhrase::RowsInOut)
      .arg(rows, words.Amount(r.Figures.TotalIn.value_or(0)), words.Amount(r.Figures.TotalOut.value_or(0)));
}

// What does not hold, each part on its own: "41.20 short; the running
// balance first breaks after row 17".
QString NotReconciledOn(const TReport& r, const TWording& words) {
  QStringList parts;
  if (r.RowsOutsidePeriod > 0 && r.Figures.PeriodFrom && r.Figures.PeriodTo)
    parts << Counted(words, TPhrase::OutsidePeriod, r.RowsOutsidePeriod)
                 .arg(QString::number(r.RowsOutsidePeriod), words.Day(*r.Figures.PeriodFrom),
                      words.Day(*r.Figures.PeriodTo));
  if (r.Difference && !Same(*r.Difference, 0))
    parts << Said(words, *r.Difference > 0 ? TPhrase::Short : TPhrase::Over).arg(words.Amount(std::abs(*r.Difference)));
  if (r.BalanceBroken && r.FirstBreakAfterRow > 0)
    parts << Said(words, TPhrase::BreaksAfterRow).arg(r.FirstBreakAfterRow);
  else if (r.BalanceBroken)
    parts << Said(words, TPhrase::BreaksFromFirstRow);
  if (r.FirstBrokenDay > 0 && r.FirstBrokenDay < kAfterEveryDay)
    parts << Said(words, TPhrase::DayBreaks).arg(words.Day(r.FirstBrokenDay));
  else if (r.FirstBrokenDay > 0 && !(r.Difference && !Same(*r.Difference, 0)))
    parts << Said(words, TPhrase::ClosingAfterDays);
  for (const auto& [count, read, phrase] : {std::tuple{r.Figures.CountIn, r.RowsIn, TPhrase::CreditsCounted},
                                            std::tuple{r.Figures.CountOut, r.RowsOut, TPhrase::DebitsCounted}})
    if (count && *count != read)
      parts << Counted(words, phrase, *count).arg(QString::number(*count), QString::number(read));
  if (parts.isEmpty() && r.Figures.TotalIn && r.Figures.TotalOut)
    parts << Said(words, TPhrase::InOutPrinted).arg(words.Amount(*r.Figures.TotalIn), words.Amount(*r.Figures.TotalOut));
  return parts.join(QStringLiteral("; "));
}

// The line of one account's report, or of a statement of one account,
// without its repairs.
QString OneLine(const TReport& r, const TWording& words) {
  switch (r.Outcome) {
    case TOutcome::NothingToCheck:
      // One balance alone proves nothing about the rows: say which was found.
      if (r.Figures.Closing && !r.Figures.Opening && !r.Figures.TotalIn) return Said(words, TPhrase::OnlyClosing);
      if (r.Figures.Opening && !r.Figures.Closing && !r.Figures.TotalIn) return Said(words, TPhrase::OnlyOpening);
      return Said(words, TPhrase::NoFigures);
    case TOutcome::Reconciled:
      return Said(words, TPhrase::Verdict).arg(VerdictOf(words, r.Outcome), ReconciledOn(r, words));
    case TOutcome::NotReconciled:
      break;
  }
  return Said(words, TPhrase::Verdict).arg(VerdictOf(words, r.Outcome), NotReconciledOn(r, words));
}

}  // namespace

QString EnglishOf(TPhrase phrase) {
  const auto index = size_t(phrase);
  return index < std::size(kEnglish) ? QString::fromUtf8(kEnglish[index]) : QString();
}

bool IsCounted(TPhrase phrase) { return EnglishOf(phrase).contains(QLatin1Char('|')); }

QString TWording::Text(TPhrase phrase, const QString& english) const {
  (void)phrase;
  return english;
}

QString TWording::Count(TPhrase phrase, int n, const QString& english) const {
  (void)phrase;
  const QStringList forms = english.split(QLatin1Char('|'));
  return n == 1 ? forms.first() : forms.last();
}

QString TWording::Amount(double value) const { return FormatFigure(value); }

QString TWording::Day(double dateNumber) const {
  return QLocale::c().toString(DateNumber::ToDate(dateNumber), QStringLiteral("d MMM yyyy"));
}

QString FigureText(const TFigureRef& figure, const TWording& words) {
  TPhrase phrase = TPhrase::RunningBalance;
  switch (figure.Kind) {
    case TFigureRef::TKind::None: return {};
    case TFigureRef::TKind::RunningBalance: phrase = TPhrase::RunningBalance; break;
    case TFigureRef::TKind::ClosingBalance: phrase = TPhrase::ClosingBalance; break;
    case TFigureRef::TKind::MoneyIn: phrase = TPhrase::MoneyIn; break;
    case TFigureRef::TKind::MoneyOut: phrase = TPhrase::MoneyOut; break;
    case TFigureRef::TKind::DayBalance:
      return Said(words, TPhrase::DayBalance).arg(FormatFigure(figure.Value), words.Day(figure.Date));
    case TFigureRef::TKind::CreditsCount:
      return Said(words, TPhrase::CreditsNumber).arg(int(figure.Value));
    case TFigureRef::TKind::DebitsCount:
      return Said(words, TPhrase::DebitsNumber).arg(int(figure.Value));
  }
  return Said(words, phrase).arg(words.Amount(figure.Value));
}

QString RepairText(const TRepair& repair, const TWording& words) {
  const QString figure = FigureText(repair.Figure, words);
  QString text;
  switch (repair.Kind) {
    case TRepair::TKind::EverySign: text = Said(words, TPhrase::EverySignReversed).arg(figure); break;
    case TRepair::TKind::Sign:
      text = Said(words, TPhrase::RowSignFlipped).arg(QString::number(repair.Row), figure);
      break;
    case TRepair::TKind::Drop:
      text = Said(words, TPhrase::RowDropped).arg(QString::number(repair.Row), words.Amount(repair.Amount), figure);
      break;
  }
  if (repair.Account.isEmpty()) return text;
  return Said(words, TPhrase::AccountName).arg(repair.Account) + QStringLiteral(": ") + text;
}

QPair<QString, QString> RowRepairText(const QString& rule, const QString& figure, const TWording& words) {
  QPair<QString, QString> said(rule, figure);
  for (const TPhrase phrase : {TPhrase::RowRuleFlipped, TPhrase::RowRuleFlippedWithAll})
    if (rule == EnglishOf(phrase)) said.first = Said(words, phrase);
  // The figure is one of FigureText's: its words, then the amount.
  for (const TPhrase phrase : {TPhrase::RunningBalance, TPhrase::ClosingBalance, TPhrase::MoneyIn, TPhrase::MoneyOut,
                               TPhrase::CreditsNumber, TPhrase::DebitsNumber}) {
    const QString english = EnglishOf(phrase);
    const QString lead = english.left(english.indexOf(QLatin1String("%1")));
    if (!figure.startsWith(lead)) continue;
    // The amount as FormatFigure wrote it, written again in the wording's way.
    QString amount = figure.mid(lead.size());
    bool number = false;
    const double value = QString(amount).remove(QLatin1Char(',')).toDouble(&number);
    if (number) amount = words.Amount(value);
    said.second = Said(words, phrase).arg(amount);
  }
  // "day balance 879.50 of 5 Mar 2022": the amount and the day (in English).
  const QString english = EnglishOf(TPhrase::DayBalance);
  const qsizetype first = english.indexOf(QLatin1String("%1")), second = english.indexOf(QLatin1String("%2"));
  const QString lead = english.left(first), between = english.mid(first + 2, second - first - 2);
  if (const qsizetype at = figure.indexOf(between, lead.size()); figure.startsWith(lead) && at > 0)
    said.second = Said(words, TPhrase::DayBalance).arg(figure.mid(lead.size(), at - lead.size()), figure.mid(at + between.size()));
  return said;
}

QString TReport::Line(const TWording& words) const {
  QString line;
  if (Accounts.isEmpty()) {
    line = OneLine(*this, words);
  } else {
    // "reconciled: 2 accounts: account 1111 opening ... = closing ...;
    // account 2222 opening ...": an account that reconciles in a statement
    // that does is named without the verdict; otherwise each account says
    // its own.
    QStringList parts;
    for (qsizetype k = 0; k < Accounts.size(); ++k) {
      const TReport& account = Accounts[k];
      const QString said = Outcome == TOutcome::Reconciled && account.Reconciled() ? ReconciledOn(account, words)
                                                                                  : OneLine(account, words);
      parts << Said(words, TPhrase::AccountName).arg(AccountNames.value(k)) + QLatin1Char(' ') + said;
    }
    const int count = int(Accounts.size());
    const QString accounts = Said(words, TPhrase::Verdict)
                                 .arg(Counted(words, TPhrase::AccountsCount, count).arg(count),
                                      parts.join(QStringLiteral("; ")));
    line = Said(words, TPhrase::Verdict).arg(VerdictOf(words, Outcome), accounts);
  }
  if (!Repairs.isEmpty()) {
    QStringList repairs;
    for (const TRepair& repair : Repairs) repairs << RepairText(repair, words);
    line += QLatin1Char(' ') + Said(words, TPhrase::Repaired).arg(repairs.join(QStringLiteral(", ")));
  }
  return line;
}

TReport Verify(const QList<TParsedTransaction*>& transactions, const TFigures& figures) {
  return ReportOf(Stand(RowsOf(transactions, Numbered(transactions.size())), figures), figures,
                  transactions.size());
}

namespace {

// The repairs made on a list of rows, and on each row the rule that
// changed it and the figure that proved it (in English: the row keeps them).
struct TRepairs {
  QList<TRepair> Made;
  QList<QString> RowRule, RowFigure;
  explicit TRepairs(qsizetype rows) : RowRule(rows), RowFigure(rows) {}
};

// Phase 2 of the check: the repairs the figures prove, made on `rows`;
// `standing` follows them.
TRepairs Repair(QList<TRow>& rows, const TFigures& figures, TStanding& standing) {
  TRepairs repairs(rows.size());
  // Every sign reversed: a table read as the wrong kind, or money in and out
  // swapped. Made only when it makes everything hold.
  if (standing.Failures > 0) {
    QList<TRow> flipped = rows;
    for (TRow& row : flipped) row.Amount = -row.Amount;
    const TStanding after = Stand(flipped, figures);
    if (after.Failures == 0) {
      repairs.Made << TRepair{TRepair::TKind::EverySign, 0, 0, standing.BrokenFigure, {}};
      for (int i = 0; i < rows.size(); ++i) {
        repairs.RowRule[i] = EnglishOf(TPhrase::RowRuleFlippedWithAll);
        repairs.RowFigure[i] = FigureText(standing.BrokenFigure);
      }
      rows = flipped;
      standing = after;
    }
  }

  // One row at a time: the row whose sign, or whose presence, explains the
  // first figure that does not hold. Bounded, so a statement whose figures
  // cannot be met by such repairs is left as it stands.
  for (int round = 0; round < 50 && standing.Failures > 0; ++round) {
    struct TCandidate {
      int Index;
      bool Drop;
      int Failures;
    };
    QList<TCandidate> candidates;
    for (const int i : standing.Suspects) {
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
      repairs.Made << TRepair{TRepair::TKind::Drop, number, rows[c.Index].Amount, standing.BrokenFigure, {}};
      rows[c.Index].Dropped = true;
    } else {
      repairs.Made << TRepair{TRepair::TKind::Sign, number, 0, standing.BrokenFigure, {}};
      rows[c.Index].Amount = -rows[c.Index].Amount;
      repairs.RowRule[c.Index] = EnglishOf(TPhrase::RowRuleFlipped);
      repairs.RowFigure[c.Index] = FigureText(standing.BrokenFigure);
    }
    standing = Stand(rows, figures);
  }
  return repairs;
}

// Phase 3: the repairs made on the transactions themselves (dropped rows
// deleted), and the report; `broken` learns the transaction where the chain
// of balances first broke.
TReport Report(QList<TParsedTransaction*>& transactions, const QList<TRow>& rows, const TRepairs& repairs,
               const TStanding& standing, const TFigures& figures, const TParsedTransaction** broken) {
  *broken = standing.BrokenIndex >= 0 ? transactions[standing.BrokenIndex] : nullptr;
  QList<TParsedTransaction*> kept;
  for (int i = 0; i < transactions.size(); ++i) {
    TParsedTransaction* t = transactions[i];
    if (rows[i].Dropped) {
      delete t;
      continue;
    }
    if (!Same(rows[i].Amount, t->Amount())) t->SetAmount(rows[i].Amount);
    if (!repairs.RowRule[i].isEmpty()) t->SetRepair(repairs.RowRule[i], repairs.RowFigure[i]);
    kept.append(t);
  }
  const bool anyDropped = kept.size() < transactions.size();
  transactions = kept;
  TReport report = ReportOf(standing, figures, transactions.size());
  // Row numbers of a break are those of the list after the drops.
  if (anyDropped && report.FirstBreakAfterRow > 0) {
    QList<TRow> remaining;
    for (int i = 0; i < rows.size(); ++i) {
      if (rows[i].Dropped) continue;
      remaining.append(rows[i]);
      remaining.last().Number = RowNumber(rows, i);
    }
    report.FirstBreakAfterRow = Stand(remaining, figures).FirstBreakAfterRow;
  }
  report.Repairs = repairs.Made;
  return report;
}

// The check on one list of rows: how they stand, the repairs, the report.
TReport CheckRows(QList<TParsedTransaction*>& transactions, const TFigures& figures, const QList<int>& numbers,
                  const TParsedTransaction** broken) {
  QList<TRow> rows = RowsOf(transactions, numbers);
  TStanding standing = Stand(rows, figures);
  const TRepairs repairs = Repair(rows, figures, standing);
  return Report(transactions, rows, repairs, standing, figures, broken);
}

// 1-based position of `t` in `list`; 0 for none.
int RowOf(const QList<TParsedTransaction*>& list, const TParsedTransaction* t) {
  return t ? int(list.indexOf(const_cast<TParsedTransaction*>(t))) + 1 : 0;
}

}  // namespace

TReport CheckAndRepair(QList<TParsedTransaction*>& transactions, const TFigures& figures) {
  const TParsedTransaction* broken = nullptr;
  TReport report = CheckRows(transactions, figures, Numbered(transactions.size()), &broken);
  report.BrokenRow = RowOf(transactions, broken);
  return report;
}

TReport CheckAndRepair(QList<TParsedTransaction*>& transactions, const TFigures& whole,
                       const QList<TAccountFigures>& accounts) {
  // Each row in the group of its account; a row of none, or a statement
  // whose rows are all one account's, is checked whole.
  QList<QList<int>> groups(accounts.size());
  for (int i = 0; i < transactions.size(); ++i) {
    qsizetype k = 0;
    while (k < accounts.size() && accounts[k].Account != transactions[i]->Account()) ++k;
    if (k == accounts.size()) return CheckAndRepair(transactions, whole);
    groups[k].append(i);
  }
  if (std::count_if(groups.cbegin(), groups.cend(), [](const QList<int>& g) { return !g.isEmpty(); }) < 2)
    return CheckAndRepair(transactions, whole);

  TReport report;
  QSet<TParsedTransaction*> kept;
  bool anyBroken = false, anyReconciled = false;
  const TParsedTransaction* firstBroken = nullptr;
  for (qsizetype k = 0; k < accounts.size(); ++k) {
    if (groups[k].isEmpty()) continue;
    QList<TParsedTransaction*> rows;
    QList<int> numbers;
    for (const int i : groups[k]) {
      rows.append(transactions[i]);
      numbers.append(i + 1);
    }
    const TParsedTransaction* broken = nullptr;
    TReport account = CheckRows(rows, accounts[k].Figures, numbers, &broken);
    if (broken && !firstBroken) firstBroken = broken;
    for (TParsedTransaction* t : rows) kept.insert(t);
    anyBroken = anyBroken || account.Outcome == TOutcome::NotReconciled;
    anyReconciled = anyReconciled || account.Reconciled();
    report.Rows += account.Rows;
    for (TRepair repair : account.Repairs) {
      repair.Account = accounts[k].Name;
      report.Repairs << repair;
    }
    if (account.BalanceBroken && !report.BalanceBroken) {
      report.BalanceBroken = true;
      report.FirstBreakAfterRow = account.FirstBreakAfterRow;
    }
    report.BalancesChecked += account.BalancesChecked;
    account.Repairs.clear();  // the combined report lists them
    report.Accounts.append(account);
    report.AccountNames.append(accounts[k].Name);
  }
  // The account checks deleted the rows they dropped.
  QList<TParsedTransaction*> remaining;
  for (TParsedTransaction* t : transactions)
    if (kept.contains(t)) remaining.append(t);
  transactions = remaining;
  report.BrokenRow = RowOf(transactions, firstBroken);
  report.Outcome = anyBroken       ? TOutcome::NotReconciled
                   : anyReconciled ? TOutcome::Reconciled
                                   : TOutcome::NothingToCheck;
  return report;
}

bool TReport::OpeningAndClosing() const {
  if (Accounts.isEmpty()) return Figures.Opening && Figures.Closing;
  for (const TReport& account : Accounts)
    if (!account.OpeningAndClosing()) return false;
  return true;
}

}  // namespace StatementCheck
