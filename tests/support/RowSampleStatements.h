// Statement PDFs, made at test time, whose layouts once misled the reader
// about which lines are transactions and which column an amount stands in;
// each with the transactions a person reading it would write down.
#pragma once

#include "support/SampleStatements.h"

namespace TestSupport::RowSampleStatements {

// The activity table, closed by a "Total Deposits and Withdrawals" line, then
// a table of daily balances titled "Date" and "Balance" only.
TSampleStatement DailyBalancesBelowTheActivity();
// "Details  Money Out  Money In": no date title, so the header is incomplete
// and every row is read under titles made from it.
TSampleStatement UntitledDateColumn();
// Activity over two pages; page 2 opens with the running head "Total Checking
// Account ..." and goes on without repeating the titles.
TSampleStatement TotalCheckingRunningHead();

// A heading printed in two pieces, its last word "details" a title word,
// just above the titles "Date  Payment type and details  £ Paid out  £ Paid
// in  £ Balance"; the date printed on a day's first row only.
TSampleStatement HeadingOverTheTitles();

}  // namespace TestSupport::RowSampleStatements
