// Statement PDFs drawn the way banks draw them, made at test time, each with
// the transactions a person reading it would write down.
//
// Every cell is its own string at its own x; amounts are right-aligned under
// right-aligned titles; page 1 carries the bank's name and address, the
// customer's address, the statement period and a summary box whose balances
// and totals are no transactions. Descriptions avoid texts that name one of
// the banks the reader knows, so that no bank-specific rule applies.
//
// Used by the end-to-end tests of the statement reader, by the batch tests
// and by the benchmark (LongChecking).
#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "support/PdfWriter.h"

namespace TestSupport {

struct TExpectedTransaction {
  QDate Date;
  double Amount = 0;
  QString Memo;
  QString CheckNum;
};

struct TSampleStatement {
  QString Name;
  TPdfWriter Pdf;
  QList<TExpectedTransaction> Expected;
  // What the user has chosen before reading: the date order box and the year
  // box, and the locale's decimal mark.
  QString PreferredDateFormat = QStringLiteral("M/D/Y");
  int CurrentYear = 2018;
  QChar DecimalMark = QLatin1Char('.');
};

namespace SampleStatements {

// Checking account: Date | Description | Withdrawals | Deposits | Balance,
// dates without a year, the year from the statement period line.
TSampleStatement CheckingWithoutYears();
// Deposits, checks paid (Check # | Date Paid | Amount) and card withdrawals,
// each section closed by its "Total ..." line.
TSampleStatement Sections();
// Credit card: Trans Date | Post Date | Description | Amount, a payment
// printed "-500.00" and a refund printed "23.99 CR".
TSampleStatement CreditCard();
// The same with a "TOTAL PURCHASES FOR THIS PERIOD" line under the rows.
TSampleStatement CreditCardWithTotalLine();
// Date | Description | Withdrawals | Deposits | Balance over pages 1 and 2,
// closed by a totals line; the checks paid (Check # | Date Paid | Amount) at
// the top of page 3, under the bank's running head or with none, or on page 2
// under a "Total Withdrawals and Deposits" line.
TSampleStatement ChecksOnNextPage();
TSampleStatement ChecksOnNextPageWithoutHead();
TSampleStatement ChecksAfterTotalLine();
// A statement period from 15 December to 14 January.
TSampleStatement YearEnd();
// Descriptions printed on two and three lines; two pages.
TSampleStatement MultiLineDescriptions();
// Dates printed day first (15/01/2017) while the user's order is month first.
TSampleStatement DayFirstDates();
// Amounts 1.234,56 and dates 15.01.2017 with a decimal comma locale.
TSampleStatement EuropeanAmounts();

// A savings account: "Online Savings Account" over its number.
TSampleStatement Savings();
// A combined statement: a checking and a savings account, each section under
// its name and "Account Number", the rows of each under it.
TSampleStatement TwoAccounts();
// Euro amounts in the summary ("€ 4.000,00"), the account given by its IBAN.
TSampleStatement EuroStatement();

QList<TSampleStatement> All();

// A checking statement of `pages` pages with `rowsPerPage` rows each, every
// page under a repeated header; for timing and memory measurements. Row r
// (counted from 0 over the whole statement) has amount 10.00 + r/100 as a
// withdrawal when r is odd and as a deposit when r is even.
TPdfWriter LongChecking(int pages, int rowsPerPage = 30);

}  // namespace SampleStatements
}  // namespace TestSupport
