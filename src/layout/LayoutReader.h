// The layout reader: reads a statement's transaction tables from the page
// geometry alone, for statements whose column titles the keyword lists do not
// know, or whose tables the keyword reader splits or sets aside.
//
// What goes in: the pages as they were extracted (not as the keyword reader
// left them: it moves and joins elements), whether the statement is a
// credit card's, the statement's date facts (TStatementDates: the order and
// year are also the date reader's while it reads) and the figures the
// statement check read.
// What comes out: the same TParsedTransaction records the keyword reader
// makes (date, signed amount, memo and payee, running balance), attached to
// the account labelled "Default", in statement order. It never reads a row
// without a date of its own or inherited from the row above, nor an amount
// outside an amount column.
//
// The rules run in this order (LayoutReader.cpp):
//   1. Lines: the elements of each page grouped into printed lines; a row
//      takes every element of its line band, also those left of its date.
//   2. Blocks: a page printed in two column blocks with a gutter between
//      them is read as two pages side by side.
//   3. Tables: runs of dated lines with amounts, bounded by vertical gaps,
//      header-like lines, rules drawn between regions (a rule under every
//      row bounds rows only) and a change of column structure (a date in
//      another column; amounts and texts where no column of the table
//      stands); a line without a date continues the row above (a second
//      description line).
//   4. Columns: the right edges of amounts clustered over the table's lines;
//      the header is the nearest line above whose short texts stand over
//      those clusters (right edges over amounts, left edges over texts),
//      joined with the line above it when titles are printed on two lines.
//      Titles the keyword lists know name a column (debit, credit, amount,
//      balance); unknown words still make a header. A column whose every
//      value matches the running balance chain is the balance column.
//   5. Signs of two unsigned amount columns: by their titles where known;
//      otherwise the assignment that makes the running balance or the
//      statement's totals reconcile; otherwise money out left of money in.
//      A table of dates and balances alone (no description) yields nothing.
//   6. Transactions: one per row with an amount; balance, total and summary
//      lines are not transactions.
#pragma once

#include <QList>

#include "check/StatementCheck.h"
#include "model/ReadingMap.h"
#include "pdf/StatementDates.h"

class TPage;
class TParsedTransaction;

namespace LayoutReader {

// What the keyword reader's run learned about the statement.
struct TReadContext {
  bool Card = false;
  TStatementDates Dates;
  StatementCheck::TFigures Figures;
};

// Appends the transactions read from `pages` to `transactions` (the caller
// owns them), each with the box it was read from. `map`, when given, gets
// the tables read and the lines of those tables that gave no transaction.
void Read(const QList<TPage*>& pages, const TReadContext& context, QList<TParsedTransaction*>& transactions,
          TReadingMap* map = nullptr);

}  // namespace LayoutReader
