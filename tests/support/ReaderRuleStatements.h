// Statement PDFs that each show one rule of reading a statement the readers
// have never seen: lines that are not transactions, debit and credit
// markers, a time printed with the date. Each comes with the transactions a
// person reading it would write down; without the rule it shows, the
// statement reads wrong (a line that is no posting taken as a row, signs
// lost, rows cut off).
#pragma once

#include "support/SampleStatements.h"

namespace TestSupport::ReaderRuleStatements {

// Date | Description | Amount | Balance in Afrikaans, credits marked "Kt"
// after the amount, debits unmarked; the balance overdrawn (unmarked) on the
// first row, in credit ("Kt") after it.
TSampleStatement CreditsMarkedKt();
// A closing-balance line without a date under the last row, then a turnover
// box (counts of credits and debits with their sums in the amount column)
// and an interest line: the closing balance ends the table.
TSampleStatement TurnoverBoxAfterClosingBalance();
// A debit order and, under it, its failed collection attempt printed as a
// credit of the same amount whose balance repeats the row above's: the
// attempt moved no money.
TSampleStatement CollectionAttemptRepeatsBalance();
// Data | Descrição | Crédito | Débito | Saldo with amounts "R$ 1.000,00" and
// "-R$ 17,90", the time of day ("00h00") printed under each date in the date
// column, a second description line under the first.
TSampleStatement TimeUnderTheDate();

QList<TSampleStatement> All();

}  // namespace TestSupport::ReaderRuleStatements
