// The keyword lists the statement reader matches text against: column
// headers, section titles, total and summary lines, in the languages of the
// statements seen so far. Each list is one string in the comma-separated,
// double-quoted form TMatchHelper takes ("DATE","DATUM",...). Case and blanks
// inside a keyword do not matter (the matcher upper-cases keywords and drops
// their blanks); order does, since MatchList tries keywords in order.
// Duplicates are harmless and kept.
//
// The composed lists at the end join base lists in a fixed order. All lists
// are namespace-scope constants: use them at run time, never from another
// unit's static initialiser.
#pragma once

#include <QString>

namespace StatementColumnMatches {

extern const QString DateColumnMatches;
extern const QString DateStartMatches;
extern const QString DateShortMatches;
extern const QString DateHeaderWords;
extern const QString DebitColumnMatches;
extern const QString CreditColumnMatches;
extern const QString AmountColumnMatches;
extern const QString DescriptionColumnMatches;
extern const QString DescriptionExactMatches;
extern const QString CheckColumnMatches;
extern const QString BalanceColumnMatches;
extern const QString OtherColumnMatches;
extern const QString TypeColumnMatches;
extern const QString CurrencyColumnMatches;
extern const QString MonthMatches;
extern const QString TotalLineMatches;
extern const QString NonTransactionSectionMatches;
extern const QString ActivitySectionMatches;
extern const QString CheckSectionMatches;
extern const QString CreditSectionMatches;
extern const QString DebitSectionMatches;
extern const QString SummaryLineMatches;
// Labels of a closing balance, matched at the start of a text: the line ends
// its table.
extern const QString ClosingBalanceMatches;
// Labels of the statement's own account or card number (matched at the start
// of a text, with blanks, dots, colons, dashes and degree signs dropped).
extern const QString AccountNumberLabelMatches;
// Names of a savings account, and of a current account (anywhere in a text).
extern const QString SavingsAccountMatches;
extern const QString CurrentAccountMatches;
// Summary lines that start with a count: "3 credits this period".
extern const QString CountedSummaryLineMatches;
// Labels of the one date a statement prints when it prints no period (the
// statement or closing date), matched at the start of a text.
extern const QString StatementDateMatches;
// The transaction-kind codes bank code 4 prints in front of each row ("VIS",
// "BP", "TFR", ...; ")))" for a contactless payment is matched apart).
extern const QString TransactionKindCodes;

// Composed lists.
extern const QString HeaderWordsAll;
extern const QString HeaderWordsSure;
extern const QString AmountColumnWordsAll;
extern const QString DescriptionTypeMatches;
extern const QString DebitCreditMatches;
extern const QString SectionTitleMatches;
extern const QString RowEndMatches;
extern const QString DebitSectionAllMatches;

}  // namespace StatementColumnMatches
