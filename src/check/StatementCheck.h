// The statement check: verifies a reading of a statement against the figures
// the statement prints about itself, repairs what those figures prove wrong,
// and says in one line how the reading stands.
//
// What goes in: the statement's pages as the reader left them (positioned
// text), and the transactions read from them, in statement order. What comes
// out: the figures found (opening and closing balance, totals of money in and
// out), a report (reconciled, does not reconcile, nothing to check against),
// and the transactions repaired in place. It never invents a transaction, and
// it changes one only when a printed figure proves the change: a repair must
// make a figure hold that did not hold before.
//
// Signs. Amounts are signed as everywhere (negative = money out of the
// account). Balances are signed the same way: on a bank statement an
// overdrawn balance ("123.45 D", "123.45 DR", "-123.45") is negative; on a
// card statement the printed balance is what the holder owes, so the check
// works with its negation (previous balance + charges - payments = new
// balance becomes opening + signed rows = closing), and a balance marked
// "CR" is money the card holds for its holder. Running balances on the
// transactions (Balance) are taken as already signed; a row has one when
// its reader says it was printed (BalancePrinted, so 0.00 counts) or when it
// is not 0.
//
// The rules run in this order:
//   1. FindFigures, FiguresOf: labelled figures on every line of every page
//      as printed (a label before or after its amount on one line, or over
//      it in a summary box; brought/carried forward lines): the first
//      opening-balance figure and the closing-balance figure (a summary label
//      wins over the last carried-forward line), money in and money out
//      totals with the number of rows each counts where it is printed beside
//      it, and day balances ("Saldo do dia", a day header above the day's
//      rows) with their days.
//   2. Verify: opening + signed sum = closing; every printed running balance
//      = the one before it + the rows between them (statements listed newest
//      first are chained from the bottom), or, where a statement prints its
//      rows in several tables (deposits, withdrawals, checks paid) and each
//      balance counts every table's rows by date, = the one before it + the
//      rows of all tables dated between them; every day balance = the one
//      before it + the rows dated after that day up to its own, in whatever
//      order the rows are listed; total in and total out, and the number of
//      rows of each where it is printed.
//      And every row dated within the printed period, when one is labelled:
//      no earlier than kDaysBeforePeriod before it (a card books a purchase
//      weeks after it was made), no later than kDaysAfterPeriod after it. A
//      reading with a wrong year on every row, or with day and month
//      swapped, sums up all the same; its dates give it away.
//   3. Repair, while something breaks, each only when it makes the broken
//      figure hold: all signs reversed (or money in and out swapped); the
//      sign of the one row that explains the difference; dropping the one
//      row whose amount explains the difference (a balance or total read as a
//      row, or a row read twice). None is made when another repair of the
//      same kind explains the difference as well.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class TPage;
class TParsedAccount;
class TParsedTransaction;

namespace StatementCheck {

// How far a row's date may stand before the printed period's first day and
// after its last.
constexpr int kDaysBeforePeriod = 45;
constexpr int kDaysAfterPeriod = 5;

// A balance printed for the end of a day ("Saldo do dia", "Balance at end of
// day", a day header above the day's rows): the opening balance plus every
// row dated up to that day. Date: a day number as DateNumber gives it.
struct TDayBalance {
  double Date = 0;
  double Balance = 0;
};

struct TFigures {
  std::optional<double> Opening;
  std::optional<double> Closing;
  std::optional<double> TotalIn;   // positive
  std::optional<double> TotalOut;  // positive
  // The number of rows of money in and of money out, where the totals are
  // printed with it ("No. Credit Transactions 13", "148 Dt 86,477.54").
  std::optional<int> CountIn, CountOut;
  // Day balances, by date, one a day.
  QList<TDayBalance> DayBalances;
  // The statement is a credit card's: its printed balances were negated.
  bool Card = false;
  // The statement period as labelled on it ("Statement period 1 March 2021
  // to 31 March 2021"), never one guessed from dates that stand unlabelled;
  // day numbers as DateNumber gives them.
  std::optional<double> PeriodFrom, PeriodTo;

  bool Any() const { return Opening || Closing || TotalIn || TotalOut || !DayBalances.isEmpty(); }
};

enum class TOutcome { NothingToCheck, Reconciled, NotReconciled };

// A printed figure that did not hold, named in a repair.
struct TFigureRef {
  enum class TKind { None, RunningBalance, ClosingBalance, MoneyIn, MoneyOut, DayBalance, CreditsCount, DebitsCount };
  TKind Kind = TKind::None;
  double Value = 0;  // as printed (a count of rows for the counts)
  double Date = 0;   // a day balance's day
  bool Empty() const { return Kind == TKind::None; }
};

// One repair the check made.
struct TRepair {
  enum class TKind {
    EverySign,  // every sign reversed (a table read as the wrong kind)
    Sign,       // the sign of row Row flipped
    Drop,       // row Row, of Amount, dropped (a balance or total read as a row, a row read twice)
  };
  TKind Kind = TKind::Sign;
  int Row = 0;  // 1-based, as the list shows it once the rows dropped before it are gone
  double Amount = 0;
  TFigureRef Figure;  // the figure that did not hold before the repair
  QString Account;    // on a statement of several accounts: the account's name
};

// The phrases of the check's line. The check writes English; a shell that
// shows the line in the user's language passes a TWording that looks each
// phrase up. EnglishOf gives the English of each; phrases that count
// something (TWording::Count) hold one English form per number, "%1 row|%1
// rows".
enum class TPhrase {
  Reconciled,              // a verdict
  NotReconciled,           // a verdict
  NothingToCheck,          // a verdict
  Verdict,                 // a verdict and what it rests on
  AccountsCount,           // counted
  AccountName,
  Repaired,
  OnlyClosing,
  OnlyOpening,
  NoFigures,
  RowsCount,               // counted
  OpeningRowsClosing,
  AgainstRunningBalances,  // counted (the balances)
  RowsInOut,
  OutsidePeriod,           // counted
  Short,
  Over,
  BreaksAfterRow,
  BreaksFromFirstRow,
  InOutPrinted,
  RunningBalance,
  ClosingBalance,
  MoneyIn,
  MoneyOut,
  EverySignReversed,
  RowDropped,
  RowSignFlipped,
  RowRuleFlipped,          // the rule a flipped row carries
  RowRuleFlippedWithAll,   // the rule every row carries when all signs were reversed
  AgainstDayBalances,      // counted (the balances)
  DayBreaks,
  ClosingAfterDays,
  CreditsCounted,          // counted (the credits printed)
  DebitsCounted,           // counted (the debits printed)
  DayBalance,
  CreditsNumber,
  DebitsNumber,
  Count_                   // the number of phrases
};

// The English of a phrase, as the line writes it.
QString EnglishOf(TPhrase phrase);
// Whether a phrase counts something (its English holds "one|other").
bool IsCounted(TPhrase phrase);

// The words the line is written in. This one is English; a shell overrides
// it to speak the user's language.
class TWording {
 public:
  virtual ~TWording() = default;
  // The text of `phrase`; `english` is EnglishOf(phrase).
  virtual QString Text(TPhrase phrase, const QString& english) const;
  // The form of a counted phrase for the number `n`, its placeholders still
  // in it; `english` holds the English forms "one|other".
  virtual QString Count(TPhrase phrase, int n, const QString& english) const;
  // An amount ("1,315.61", FormatFigure's).
  virtual QString Amount(double value) const;
  // A day of the printed period ("1 Mar 2021"), as DateNumber counts days.
  virtual QString Day(double dateNumber) const;
};

struct TReport {
  TOutcome Outcome = TOutcome::NothingToCheck;
  TFigures Figures;
  int Rows = 0;
  // Closing - (opening + signed sum) when both balances were read: positive
  // when the rows fall short of the closing balance.
  std::optional<double> Difference;
  // The last row (1-based) up to which the running balance held before it
  // first broke; 0 when it never broke (or none was printed).
  int FirstBreakAfterRow = 0;
  // A printed running balance did not hold (FirstBreakAfterRow 0: already
  // the first one).
  bool BalanceBroken = false;
  // The row (1-based, in the list as the report leaves it) where the chain of
  // printed balances first broke: the first row after the last balance that
  // held, in the chain's order (from the bottom on a list printed newest
  // first), or the first row of the day whose day balance did not follow;
  // 0 when no chain broke.
  int BrokenRow = 0;
  // Rows whose running balance was checked (0: none printed).
  int BalancesChecked = 0;
  // Day balances checked, and the first that did not hold (its date; 0:
  // none broke).
  int DayBalancesChecked = 0;
  double FirstBrokenDay = 0;
  // Rows of money in and of money out read, for the counts printed.
  int RowsIn = 0, RowsOut = 0;
  // Rows dated outside the printed period (see kDaysBeforePeriod): a reading
  // with such rows does not reconcile, whatever its sums.
  int RowsOutsidePeriod = 0;
  // The repairs made, in order (RepairText: "sign of row 5 flipped (running
  // balance 354.39)").
  QList<TRepair> Repairs;
  // A statement of several accounts, each checked against the figures of
  // its own section: one report per account with rows (row numbers count in
  // the whole list), and the accounts' names (their numbers: the line says
  // "account 1111"). Empty for a single account.
  QList<TReport> Accounts;
  QStringList AccountNames;

  // Both an opening and a closing balance were read (for every account).
  bool OpeningAndClosing() const;

  bool Reconciled() const { return Outcome == TOutcome::Reconciled; }
  // The line batch mode prints, e.g. "reconciled: opening 1,315.61 + 103 rows
  // = closing 608.78" or "does not reconcile: 41.20 short; the running
  // balance first breaks after row 17".
  // `words`: the language it is written in (English unless given).
  QString Line(const TWording& words = TWording()) const;
};

// A repair as the line names it: "sign of row 5 flipped (running balance
// 354.39)", "account 1111: row 3 of 12.00 dropped (closing balance 80.00)".
QString RepairText(const TRepair& repair, const TWording& words = TWording());
// A figure as the line names it: "closing balance 608.78".
QString FigureText(const TFigureRef& figure, const TWording& words = TWording());
// The repair a row carries (TParsedTransaction::RepairRule and RepairFigure,
// which the check writes in English) in the language of `words`: the rule,
// and the figure it was made for.
QPair<QString, QString> RowRepairText(const QString& rule, const QString& figure, const TWording& words);

// A printed amount with what marks its sign.
struct TMoney {
  double Magnitude = 0;
  bool Minus = false;   // "-", "( )", and every debit-side marker
  bool Credit = false;  // a credit-side marker: "CR", "Cr", "C", "Kt", "H", "Haben", "créditeur"
  bool Debit = false;   // a debit-side marker: "DR", "Dr", "D", "Dt", "S", "Soll", "débiteur"
};
// Reads "1,234.56", "£1,234.56", "R$ 10.000,00", "2 087,15 EUR", "+1.204,90 €",
// "-412,30 Euro", "1,234.56CR", "1,234.56 D", "88,943.29 Dt", "-1,234.56",
// "(1,234.56)"; nothing for text that is no amount with decimals.
std::optional<TMoney> ReadMoney(const QString& value);
// Where a figure's label stood: before the amount on its line, after it, or
// on the line above in a summary box (a row of labels over a row of values).
enum class TLabelPlace { Before, After, Above };

enum class TFigureKind {
  Opening,
  Closing,
  BroughtForward,
  CarriedForward,
  EitherBalance,
  DayBalance,
  TotalIn,
  TotalOut,
  CardIn,
  CardOut,
};

// One figure as printed: the amount with its label, on page `Page` (index
// in the list read) in the line at `Top` (an element's Top: the lower edge
// of its characters) `Height` high, the amount from `Left` to `Right`.
struct TPrintedFigure {
  TFigureKind Kind = TFigureKind::Opening;
  TMoney Money;
  QString Label;
  TLabelPlace Place = TLabelPlace::Before;
  int Page = 0;
  int Top = 0;
  int Left = 0;
  int Right = 0;
  int Height = 0;
  // The date the figure is given for, as printed in its label or on its
  // line ("Saldo em 03/11/2025", "20/10/2025 Saldo do dia 177,84").
  QString DateText;
  // The number of rows a total counts, printed beside it.
  std::optional<int> Count;
};

// Every figure printed on the pages, and the label-like texts beside an
// amount that gave none, each with the reason (for the trace).
struct TPrintedFigures {
  QList<TPrintedFigure> Figures;
  QStringList NotTaken;
};

// Rule 1, first half: the figures as printed. Read them from the pages as
// extracted, before a reader joins or moves elements (a label joined to the
// row above is gone from its line afterwards).
TPrintedFigures FindFigures(const QList<TPage*>& pages);

// Rule 1, second half: the statement's figures from those printed, signed
// for a bank or a card statement (`card`, the reader's verdict). The first
// opening label wins, else the first brought-forward line, else the first
// of two balances printed in one wording; the first closing label, else the
// last carried-forward line, else the last of those two; totals count only
// in pairs (money in beside money out).
TFigures FiguresOf(const TPrintedFigures& printed, bool card);

// The same on a statement of several accounts: the figures of each account's
// section, `sectionOf(pageIndex, top)` naming the account (0 to accounts - 1,
// or -1 for none) a printed figure stands in.
QList<TFigures> FiguresOf(const TPrintedFigures& printed, bool card, int accounts,
                          const std::function<int(int pageIndex, int top)>& sectionOf);

// The trace lines of FindFigures: each figure with its label, value and
// place, each label-like text not taken with why.
QStringList TraceLines(const TPrintedFigures& printed);

// Rule 1 in one step, on pages no reader has changed.
TFigures ReadFigures(const QList<TPage*>& pages, bool card);

// Rule 2 alone: how the transactions stand against the figures; nothing is
// changed.
TReport Verify(const QList<TParsedTransaction*>& transactions, const TFigures& figures);

// Rules 2 and 3: verifies, repairs what the figures prove and verifies again.
// Dropped rows are deleted and taken out of the list; changed rows carry the
// repair (SetRepair).
TReport CheckAndRepair(QList<TParsedTransaction*>& transactions, const TFigures& figures);

// One account of a combined statement and the figures printed in its
// section; Name stands for it in the report (its number, "1111222233": the
// line says "account 1111222233").
struct TAccountFigures {
  const TParsedAccount* Account = nullptr;
  QString Name;
  TFigures Figures;
};

// Rules 2 and 3 on a statement of several accounts: each account's rows
// against its own figures, and the one report (TReport::Accounts). When the
// rows are all one account's, or some row belongs to none of `accounts`,
// the rows are checked whole against `whole`.
TReport CheckAndRepair(QList<TParsedTransaction*>& transactions, const TFigures& whole,
                       const QList<TAccountFigures>& accounts);

// A printed balance with the signs of the check (see the header paragraph).
double SignedBalance(const TMoney& money, bool card);

// "1,315.61", "-41.20": how the check writes amounts.
QString FormatFigure(double value);

}  // namespace StatementCheck
