// Verifying a reading against the statement's figures, the report line, and
// the repairs the figures prove (and those they do not).
#include <gtest/gtest.h>

#include "check/StatementCheck.h"
#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "recognition/DateNumber.h"

namespace {

using StatementCheck::TFigures;
using StatementCheck::TOutcome;

struct TRowSpec {
  double Amount;
  double Balance = 0;
  int Day = 0;  // of March 2022; 0: no date read
  bool Printed = false;  // the balance was printed, even 0.00
};

// Owns the transactions a test checks.
struct TReading {
  QList<TParsedTransaction*> Rows;
  explicit TReading(const QList<TRowSpec>& specs) {
    int n = 0;
    for (const TRowSpec& s : specs) {
      auto* t = new TParsedTransaction();
      t->SetAmount(s.Amount);
      t->SetBalance(s.Balance);
      t->SetBalancePrinted(s.Printed);
      if (s.Day > 0) t->SetDate(DateNumber::FromDate(QDate(2022, 3, s.Day)));
      t->SetMemo(QStringLiteral("row %1").arg(++n));
      Rows.append(t);
    }
  }
  ~TReading() { qDeleteAll(Rows); }
  QList<double> Amounts() const {
    QList<double> out;
    for (const TParsedTransaction* t : Rows) out << t->Amount();
    return out;
  }
};

// A language of the tests' own, to show the line takes every word from the
// wording it is given: every phrase in capitals, and counts with one form for
// one, another for two to four and a third for more (as Polish has them).
class TCapitals : public StatementCheck::TWording {
 public:
  QString Text(StatementCheck::TPhrase, const QString& english) const override { return english.toUpper(); }
  QString Count(StatementCheck::TPhrase, int n, const QString& english) const override {
    const QString one = english.section(QLatin1Char('|'), 0, 0).toUpper();
    return n == 1 ? one : one + (n < 5 ? QStringLiteral("(FEW)") : QStringLiteral("(MANY)"));
  }
  QString Day(double) const override { return QStringLiteral("DAY"); }
};

TFigures Balances(double opening, double closing) {
  TFigures f;
  f.Opening = opening;
  f.Closing = closing;
  return f;
}

TEST(StatementCheckVerify, OutcomesAndTheirLines) {
  struct TCase {
    const char* Name;
    QList<TRowSpec> Rows;
    TFigures Figures;
    TOutcome Outcome;
    const char* Line;
  };
  TFigures totals;
  totals.TotalIn = 100;
  totals.TotalOut = 303;
  TFigures runningOnly;
  TFigures closingOnly;
  closingOnly.Closing = 12.50;
  const TCase cases[] = {
      {"opening and closing hold",
       {{-12.0}, {100.0}, {-1403.22}},
       Balances(1315.61, 0.39),
       TOutcome::Reconciled,
       "reconciled: opening 1,315.61 + 3 rows = closing 0.39"},
      {"rows fall short, running balance breaks after row 1",
       {{-12.0, 354.39}, {-10.0, 344.39}, {-50.0, 284.39}, {-20.0, 264.39}},
       Balances(366.39, 315.59),
       TOutcome::NotReconciled,
       "does not reconcile: 41.20 short; the running balance first breaks after row 2"},
      {"rows over the closing balance",
       {{-12.0}},
       Balances(100, 80),
       TOutcome::NotReconciled,
       "does not reconcile: 8.00 over"},
      {"totals only",
       {{-203.0}, {100.0}, {-100.0}},
       totals,
       TOutcome::Reconciled,
       "reconciled: 3 rows = money in 100.00, money out 303.00"},
      {"running balances only",
       {{-12.0, 354.39}, {-10.0, 344.39}, {5.0, 349.39}},
       runningOnly,
       TOutcome::Reconciled,
       "reconciled: 3 rows against 3 printed running balances"},
      {"newest first",
       {{5.0, 349.39}, {-10.0, 344.39}, {-12.0, 354.39}},
       Balances(366.39, 349.39),
       TOutcome::Reconciled,
       "reconciled: opening 366.39 + 3 rows = closing 349.39"},
      {"an overdrawn running balance read without its mark",
       {{-20.0, 10.0}, {-15.0, 5.0}, {12.0, 7.0}},
       Balances(30, 7),
       TOutcome::Reconciled,
       "reconciled: opening 30.00 + 3 rows = closing 7.00"},
      {"nothing printed", {{-12.0}}, runningOnly, TOutcome::NothingToCheck,
       "nothing to check against: the statement prints no balance or totals that were found"},
      {"only the closing balance printed", {{-12.0}}, closingOnly, TOutcome::NothingToCheck,
       "only the closing balance is printed: nothing to check it against"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TReading reading(c.Rows);
    const StatementCheck::TReport r = StatementCheck::Verify(reading.Rows, c.Figures);
    EXPECT_EQ(r.Outcome, c.Outcome);
    if (c.Line) {
      EXPECT_EQ(r.Line().toStdString(), c.Line);
    }
  }
}

TEST(StatementCheckVerify, CardStatementPreviousPlusChargesMinusPaymentsIsNew) {
  // Previous balance 2,549.97 owed, charges 2,562.50, payment 2,549.97, new
  // balance 2,562.50 owed: with the card's signs (charges negative) the
  // figures are negated.
  TFigures f = Balances(-2549.97, -2562.50);
  f.Card = true;
  TReading reading({{-2000.00}, {2549.97}, {-562.50}});
  EXPECT_TRUE(StatementCheck::Verify(reading.Rows, f).Reconciled());
}

TEST(StatementCheckRepair, ProvenRepairsAreMadeAndRecorded) {
  struct TCase {
    const char* Name;
    QList<TRowSpec> Rows;
    TFigures Figures;
    QList<double> After;
    const char* Repair;
  };
  TFigures totals;
  totals.TotalIn = 100;
  totals.TotalOut = 62;
  const TCase cases[] = {
      {"one row's sign, found by the running balance",
       {{-12.0, 354.39}, {10.0, 344.39}, {-50.0, 294.39}},
       Balances(366.39, 294.39),
       {-12.0, -10.0, -50.0},
       "sign of row 2 flipped (running balance 344.39)"},
      {"every sign (a card read the bank's way)",
       {{12.0}, {10.0}, {-50.0}},
       Balances(100, 128),
       {-12.0, -10.0, 50.0},
       "every sign reversed (closing balance 128.00)"},
      {"the carried-forward balance read as a row",
       {{-12.0, 354.39}, {-10.0, 344.39}, {344.39}},
       Balances(366.39, 344.39),
       {-12.0, -10.0},
       "row 3 of 344.39 dropped (closing balance 344.39)"},
      {"one row's sign, found by the totals",
       {{-12.0}, {50.0}, {100.0}},
       totals,
       {-12.0, -50.0, 100.0},
       "sign of row 2 flipped (money in 100.00)"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TReading reading(c.Rows);
    const StatementCheck::TReport r = StatementCheck::CheckAndRepair(reading.Rows, c.Figures);
    EXPECT_TRUE(r.Reconciled()) << r.Line().toStdString();
    EXPECT_EQ(reading.Amounts(), c.After);
    ASSERT_EQ(r.Repairs.size(), 1);
    EXPECT_EQ(StatementCheck::RepairText(r.Repairs.first()).toStdString(), c.Repair);
  }
}

TEST(StatementCheckRepair, TheRepairedRowCarriesRuleAndFigure) {
  TReading reading({{-12.0, 354.39}, {10.0, 344.39}});
  StatementCheck::CheckAndRepair(reading.Rows, Balances(366.39, 344.39));
  EXPECT_TRUE(reading.Rows[0]->RepairRule().isEmpty());
  EXPECT_EQ(reading.Rows[1]->RepairRule(), QStringLiteral("sign flipped"));
  EXPECT_EQ(reading.Rows[1]->RepairFigure(), QStringLiteral("running balance 344.39"));
  EXPECT_DOUBLE_EQ(reading.Rows[1]->AmountOut(), 10.0);
}

TEST(StatementCheckRepair, NothingIsChangedThatTheFiguresDoNotProve) {
  struct TCase {
    const char* Name;
    QList<TRowSpec> Rows;
    TFigures Figures;
  };
  const TCase cases[] = {
      // Either 7.90 could be the one with the wrong sign.
      {"two equal candidates", {{-7.90}, {7.90}, {7.90}, {-20.0}}, Balances(100, 72.10)},
      // A row is missing: no flip or drop explains 41.20.
      {"a missing row", {{-12.0}, {-10.0}}, Balances(100, 36.80)},
      {"nothing to check against", {{-12.0}, {10.0}}, TFigures()},
      // The chain breaks because a printed balance was misread, and a flip
      // elsewhere would only move the break.
      {"balance misread", {{-12.0, 88.0}, {-10.0, 78.5}, {-8.0, 70.0}}, Balances(100, 70)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TReading reading(c.Rows);
    QList<double> before = reading.Amounts();
    const StatementCheck::TReport r = StatementCheck::CheckAndRepair(reading.Rows, c.Figures);
    EXPECT_EQ(reading.Amounts(), before);
    EXPECT_TRUE(r.Repairs.isEmpty());
    EXPECT_FALSE(r.Reconciled());
  }
}

// Readings that sum up right and are wrong all the same: the check must not
// call them reconciled, and repairs nothing it cannot tell apart.
TEST(StatementCheckVerify, TrapsThatSumUpRightAreNotReconciled) {
  struct TCase {
    const char* Name;
    QList<TRowSpec> Rows;
    int Year;  // of every row's date
    bool DayMonthSwapped;
    const char* Line;
  };
  // Rows of 2, 5 and 11 March 2022 against a printed period of March 2022.
  const TCase cases[] = {
      {"as printed", {{-12.0, 0, 2}, {100.0, 0, 5}, {-50.0, 0, 11}}, 2022, false,
       "reconciled: opening 1,000.00 + 3 rows = closing 1,038.00"},
      {"wrong year on every row", {{-12.0, 0, 2}, {100.0, 0, 5}, {-50.0, 0, 11}}, 2021, false,
       "does not reconcile: 3 rows dated outside the printed period 1 Mar 2022 \u2013 31 Mar 2022"},
      {"day and month swapped", {{-12.0, 0, 2}, {100.0, 0, 5}, {-50.0, 0, 11}}, 2022, true,
       "does not reconcile: 2 rows dated outside the printed period 1 Mar 2022 \u2013 31 Mar 2022"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TReading reading(c.Rows);
    for (qsizetype k = 0; k < c.Rows.size(); ++k) {
      const int day = c.Rows[k].Day;
      reading.Rows[k]->SetDate(DateNumber::FromDate(c.DayMonthSwapped ? QDate(c.Year, day, 3) : QDate(c.Year, 3, day)));
    }
    TFigures f = Balances(1000, 1038);
    f.PeriodFrom = DateNumber::FromDate(QDate(2022, 3, 1));
    f.PeriodTo = DateNumber::FromDate(QDate(2022, 3, 31));
    const StatementCheck::TReport r = StatementCheck::CheckAndRepair(reading.Rows, f);
    EXPECT_EQ(r.Line().toStdString(), QString::fromUtf8(c.Line).toStdString());
  }
  // Two identical rows, either of which could be the one read with the
  // wrong sign: nothing is repaired, nothing reconciled.
  TReading twins({{-7.90, 0, 4}, {-7.90, 0, 4}, {-20.0, 0, 9}});
  const StatementCheck::TReport r = StatementCheck::CheckAndRepair(twins.Rows, Balances(100, 80));
  EXPECT_FALSE(r.Reconciled());
  EXPECT_TRUE(r.Repairs.isEmpty());
  EXPECT_EQ(r.Line().toStdString(), "does not reconcile: 15.80 short");
}

// Deposits, withdrawals and checks printed in tables of their own, each row
// with the account's balance by date: the balance on 15 March is the day's
// closing one, printed in all three tables.
QList<TRowSpec> TablesWithBalancesByDate() {
  return {
      {1500.00, 2500.00, 1}, {1500.00, 2654.50, 15},  // deposits
      {-900.00, 1600.00, 3}, {-120.50, 1279.50, 10},
      {-80.00, 2654.50, 15}, {-64.25, 2590.25, 22},  // withdrawals
      {-200.00, 1400.00, 8}, {-45.00, 2654.50, 15},  // checks
  };
}

TEST(StatementCheckVerify, RunningBalancesByDateAcrossTables) {
  struct TCase {
    const char* Name;
    QList<TRowSpec> Rows;
    TFigures Figures;
    const char* Line;
  };
  // The checks printed without balances after a table whose balance takes
  // each check on the day it was paid.
  const QList<TRowSpec> checksApart = {
      {-100.00, 900.00, 2}, {-50.00, 550.00, 6}, {20.00, 570.00, 9}, {-300.00, 0, 4}, {-75.00, 0, 9}};
  QList<TRowSpec> newestFirst = TablesWithBalancesByDate();
  std::reverse(newestFirst.begin(), newestFirst.end());
  const TCase cases[] = {
      {"three tables", TablesWithBalancesByDate(), Balances(1000, 2590.25),
       "reconciled: opening 1,000.00 + 8 rows = closing 2,590.25"},
      {"three tables, no opening or closing printed", TablesWithBalancesByDate(), TFigures(),
       "reconciled: 8 rows against 8 printed running balances"},
      {"three tables listed newest first", newestFirst, Balances(1000, 2590.25),
       "reconciled: opening 1,000.00 + 8 rows = closing 2,590.25"},
      {"checks apart, without balances", checksApart, Balances(1000, 495),
       "reconciled: opening 1,000.00 + 5 rows = closing 495.00"},
      {"checks apart, without the closing balance", checksApart, Balances(1000, 570),
       "does not reconcile: 75.00 short"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TReading reading(c.Rows);
    EXPECT_EQ(StatementCheck::Verify(reading.Rows, c.Figures).Line().toStdString(), c.Line);
  }
}

TEST(StatementCheckRepair, ByDateTheRowThatBreaksIsStillFoundInAnyTable) {
  struct TCase {
    const char* Name;
    int Row;  // 0-based, read with the wrong sign
    const char* Repair;
  };
  const TCase cases[] = {
      // In list order the first balance after these rows is the deposits'
      // on 15 March.
      {"a withdrawal with a balance", 3, "sign of row 4 flipped (running balance 2,654.50)"},
      {"a check with a balance", 6, "sign of row 7 flipped (running balance 2,654.50)"},
      {"a deposit on a day the other tables print", 1, "sign of row 2 flipped (running balance 2,654.50)"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    QList<TRowSpec> rows = TablesWithBalancesByDate();
    QList<double> want;
    for (const TRowSpec& r : rows) want << r.Amount;
    rows[c.Row].Amount = -rows[c.Row].Amount;
    TReading reading(rows);
    EXPECT_FALSE(StatementCheck::Verify(reading.Rows, Balances(1000, 2590.25)).Reconciled());
    const StatementCheck::TReport r = StatementCheck::CheckAndRepair(reading.Rows, Balances(1000, 2590.25));
    EXPECT_TRUE(r.Reconciled()) << r.Line().toStdString();
    EXPECT_EQ(reading.Amounts(), want);
    ASSERT_EQ(r.Repairs.size(), 1);
    EXPECT_EQ(StatementCheck::RepairText(r.Repairs.first()).toStdString(), c.Repair);
  }
  // A check printed without a balance, read as money in: only the balances
  // by date name it.
  TReading apart(
      {{-100.00, 900.00, 2}, {-50.00, 550.00, 6}, {20.00, 570.00, 9}, {300.00, 0, 4}, {-75.00, 0, 9}});
  const StatementCheck::TReport r = StatementCheck::CheckAndRepair(apart.Rows, Balances(1000, 495));
  EXPECT_TRUE(r.Reconciled()) << r.Line().toStdString();
  EXPECT_EQ(apart.Amounts(), (QList<double>{-100.00, -50.00, 20.00, -300.00, -75.00}));
}

TEST(StatementCheckRepair, ARunningBalanceOfZeroIsChecked) {
  // Opening 100.00: -70.00 leaves 30.00, -30.00 leaves 0.00, +30.00 30.00;
  // the second is read as +30.00. Were the 0.00 no balance, either 30.00
  // could be the one with the wrong sign.
  TReading reading({{-70.0, 30.0}, {30.0, 0.0, 0, true}, {30.0, 30.0}});
  EXPECT_EQ(StatementCheck::Verify(reading.Rows, TFigures()).Line(),
            QStringLiteral("does not reconcile: the running balance first breaks after row 1"));
  const StatementCheck::TReport r = StatementCheck::CheckAndRepair(reading.Rows, Balances(100, 30));
  EXPECT_EQ(r.Line(),
            QStringLiteral("reconciled: opening 100.00 + 3 rows = closing 30.00 (repaired: sign of row 2 "
                           "flipped (running balance 0.00))"));
  EXPECT_EQ(reading.Amounts(), (QList<double>{-70.0, -30.0, 30.0}));
  // A balance of 0 its reader did not say was printed is none.
  TReading unsaid({{-70.0, 30.0}, {-30.0, 0.0}, {30.0, 30.0}});
  EXPECT_EQ(StatementCheck::Verify(unsaid.Rows, TFigures()).Line(),
            QStringLiteral("reconciled: 3 rows against 2 printed running balances"));
}

TEST(StatementCheckRepair, EachAccountAgainstItsOwnFigures) {
  // Rows 1-2 checking, 3-5 savings; row 5 is read with the wrong sign.
  TParsedAccount checking, savings;
  TReading reading({});
  const QList<TRowSpec> specs = {
      {-12.0, 88.0}, {-8.0, 80.0}, {300.0, 1300.0}, {2.1, 1302.1}, {-50.0, 1352.1}};
  for (int i = 0; i < specs.size(); ++i) {
    auto* t = new TParsedTransaction(i < 2 ? &checking : &savings);
    t->SetAmount(specs[i].Amount);
    t->SetBalance(specs[i].Balance);
    reading.Rows.append(t);
  }
  const QList<StatementCheck::TAccountFigures> accounts = {
      {&checking, QStringLiteral("1111"), Balances(100, 80)},
      {&savings, QStringLiteral("2222"), Balances(1000, 1352.1)}};
  const StatementCheck::TReport r = StatementCheck::CheckAndRepair(reading.Rows, Balances(100, 80), accounts);
  EXPECT_EQ(
      r.Line().toStdString(),
      "reconciled: 2 accounts: account 1111 opening 100.00 + 2 rows = closing 80.00; account 2222 opening "
      "1,000.00 + 3 rows = closing 1,352.10 (repaired: account 2222: sign of row 5 flipped (running balance "
      "1,352.10))");
  // In another language the accounts that reconcile are named without the
  // verdict all the same.
  EXPECT_EQ(r.Line(TCapitals()).toStdString(),
            "RECONCILED: 2 ACCOUNT(FEW): ACCOUNT 1111 OPENING 100.00 + 2 ROW(FEW) = CLOSING 80.00; ACCOUNT 2222 "
            "OPENING 1,000.00 + 3 ROW(FEW) = CLOSING 1,352.10 (REPAIRED: ACCOUNT 2222: SIGN OF ROW 5 FLIPPED "
            "(RUNNING BALANCE 1,352.10))");
  EXPECT_EQ(reading.Amounts(), (QList<double>{-12.0, -8.0, 300.0, 2.1, 50.0}));
  // Against the one set of figures, the savings rows break the chain.
  EXPECT_FALSE(StatementCheck::Verify(reading.Rows, Balances(100, 80)).Reconciled());
  qDeleteAll(reading.Rows);  // before their accounts
  reading.Rows.clear();
}

TEST(StatementCheckRepair, FormatFigure) {
  EXPECT_EQ(StatementCheck::FormatFigure(1315.61), QStringLiteral("1,315.61"));
  EXPECT_EQ(StatementCheck::FormatFigure(-1234567.5), QStringLiteral("-1,234,567.50"));
  EXPECT_EQ(StatementCheck::FormatFigure(0.004), QStringLiteral("0.00"));
  EXPECT_EQ(StatementCheck::FormatFigure(999.999), QStringLiteral("1,000.00"));
}

}  // namespace

namespace {

// Every part of the line comes from the wording: verdicts, counts with their
// number, the days of the period, the figures a repair names, and the rule a
// repaired row carries.
TEST(StatementCheckWording, EveryPartOfTheLineIsTheWordingsOwn) {
  using StatementCheck::TPhrase;
  for (int p = 0; p < int(TPhrase::Count_); ++p) {
    SCOPED_TRACE(p);
    const QString english = StatementCheck::EnglishOf(TPhrase(p));
    EXPECT_FALSE(english.isEmpty());
    EXPECT_EQ(english.count(QLatin1Char('|')), StatementCheck::IsCounted(TPhrase(p)) ? 1 : 0);
    EXPECT_EQ(english, english.trimmed());
  }

  StatementCheck::TReport r;
  r.Outcome = TOutcome::NotReconciled;
  r.Figures = Balances(100, 50);
  r.Figures.PeriodFrom = DateNumber::FromDate(QDate(2022, 3, 1));
  r.Figures.PeriodTo = DateNumber::FromDate(QDate(2022, 3, 31));
  r.Difference = -8;
  r.RowsOutsidePeriod = 7;
  r.BalanceBroken = true;
  r.FirstBreakAfterRow = 3;
  r.Repairs = {{StatementCheck::TRepair::TKind::Drop, 4, -12.5, {StatementCheck::TFigureRef::TKind::MoneyOut, 300}, {}},
               {StatementCheck::TRepair::TKind::EverySign, 0, 0, {StatementCheck::TFigureRef::TKind::MoneyIn, 20}, {}}};
  EXPECT_EQ(r.Line().toStdString(),
            "does not reconcile: 7 rows dated outside the printed period 1 Mar 2022 \u2013 31 Mar 2022; 8.00 over; "
            "the running balance first breaks after row 3 (repaired: row 4 of -12.50 dropped (money out 300.00), "
            "every sign reversed (money in 20.00))");
  EXPECT_EQ(r.Line(TCapitals()).toStdString(),
            "DOES NOT RECONCILE: 7 ROW DATED OUTSIDE THE PRINTED PERIOD DAY \u2013 DAY(MANY); 8.00 OVER; THE RUNNING "
            "BALANCE FIRST BREAKS AFTER ROW 3 (REPAIRED: ROW 4 OF -12.50 DROPPED (MONEY OUT 300.00), EVERY SIGN "
            "REVERSED (MONEY IN 20.00))");

  // The repair a row carries is written in English by the check and said in
  // the wording's language where it is shown.
  TReading reading({{-12.0, 354.39}, {10.0, 344.39}});
  StatementCheck::CheckAndRepair(reading.Rows, Balances(366.39, 344.39));
  const QPair<QString, QString> said =
      StatementCheck::RowRepairText(reading.Rows[1]->RepairRule(), reading.Rows[1]->RepairFigure(), TCapitals());
  EXPECT_EQ(said.first, QStringLiteral("SIGN FLIPPED"));
  EXPECT_EQ(said.second, QStringLiteral("RUNNING BALANCE 344.39"));
}

}  // namespace
