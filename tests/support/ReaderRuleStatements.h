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
// Date | Type | Description | Money in | Money out | Balance where the PDF
// prints one row's amount in the same text run as its description (the
// extractor reads them as one text), and another row quotes an amount inside
// its description.
TSampleStatement AmountInTheDescriptionRun();
// Datum | Beschreibung | Zahlungseingang | Zahlungsausgang | Saldo whose two
// money titles the PDF prints as one text, amounts set left under them.
TSampleStatement MoneyTitlesInOneText();
// Date | Description | Document | Amount | Balance with the amounts marked
// "C" and "D" after them, continued on a second page without its titles or
// a balance: the document numbers ("1.338") have no cents and are no money.
TSampleStatement DocumentNumbersBesideAmounts();
// Datum | Typ | Beschreibung | Zahlungseingang Zahlungsausgang (one text) |
// Saldo under a box of labels over values, each date printed over three
// lines (the day, "Jan." on the amounts' line, the year), a description line
// set above the amounts' line between the day and the month; the user's year
// is the year before the statement's.
TSampleStatement DateOverThreeLines();
// Datum | Beschreibung | Zahlungseingang | Zahlungsausgang | Saldo with
// amounts "12,50 €" set left under their titles, one row's money-in amount
// printed in the same text as its description.
TSampleStatement AmountGluedToTheDescription();
// Opening and closing balance and the totals in a box, the account's table
// with its running balance, then an overview of fund purchases and sales
// (Datum | Art | Fonds | Stück | Betrag, unsigned amounts, no balance) that
// moves no money of the account.
TSampleStatement FundTableBesideTheAccount();

// Page | Details | Service Fee | Debit | Credit | Date | Balance over two
// pages: titles set left, amounts set right before the next title, each
// row's date printed after its amounts as eight digits year first
// ("20240302"), debits printed negative, a service fee beside some rows that
// the running balance leaves out, a brought-forward line at each page's top
// and a print date in the footer.
TSampleStatement DatesAfterTheAmounts();

QList<TSampleStatement> All();

}  // namespace TestSupport::ReaderRuleStatements
