// Statement PDFs whose tables only their geometry bounds and names: titles in
// a language no keyword list knows (or split over two lines), a summary box
// printed right under the table in columns of its own, a totals line set off
// from the rows by a rule, rows separated by rules. Each comes with the
// transactions a person reading it would write down; none of them prints an
// opening or closing balance a keyword list knows, so only the layout tells
// a row from a box or a total.
#pragma once

#include "support/SampleStatements.h"

namespace TestSupport::LayoutStatements {

// Date | description | signed amount | balance under unknown titles, and a
// box of two columns (label, amount) right under the last row, its label
// and amounts standing where no column of the table does.
TSampleStatement SummaryBoxUnderTable();
// Unknown titles over money out, money in and balance; a rule under the
// titles, a rule under the last row and a totals line under it whose label
// and amounts stand in the table's own columns.
TSampleStatement TotalsLineUnderRule();
// A rule under every row, the date printed on a day's first row only and a
// description on two lines inside its row: the rules bound rows, not tables.
TSampleStatement RuleUnderEveryRow();
// Money in printed left of money out, no balance column, the titles "Paid in"
// and "Paid out" each split over two lines ("Paid" above "in").
TSampleStatement TitlesOnTwoLines();
// Date | Description | Deposits | Withdrawals | Balance with every
// description blacked out (as a copy made for someone else may be): the
// titles tell the rows from a table of daily balances.
TSampleStatement DescriptionsBlackedOut();

QList<TSampleStatement> All();

}  // namespace TestSupport::LayoutStatements
