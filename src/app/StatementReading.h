// Reading one PDF statement: the text is extracted once, the keyword reader
// reads it, the statement check verifies (and repairs) the reading against
// the statement's own balances, and where that reading does not reconcile the
// layout reader reads the same pages too. This is the one place that chooses
// between the two readers:
//   - a reading that reconciles wins (the keyword reader's first); a layout
//     reading with fewer rows than the keyword reader's wins only when it
//     reconciles with the opening and closing balance, since running
//     balances alone do not show rows missing between accounts;
//   - otherwise the keyword reader's stands, unless it found no rows and the
//     layout reader did.
// A combined statement (rows of several accounts) is checked account by
// account, each against the figures printed in its own section. The closing
// balance, when the statement prints one, becomes the balance of the account
// the transactions belong to, each account's its own on a combined statement
// (0 when none is printed, so a balance from an earlier statement never
// carries over).
#pragma once

#include <QList>
#include <QString>

#include "check/StatementCheck.h"
#include "model/ReadingMap.h"
#include "pdf/PDFStatementParser.h"

class TParsedTransaction;

enum class TReaderChoice { Auto, Keywords, Layout };

struct TStatementReading {
  StatementCheck::TReport Report;
  QString Reader;  // "keywords" or "layout": whose transactions these are
  int TextCount = 0;  // text elements on all pages: 0 for a scan or an unreadable file
  // The statement's period as printed (0 when none was read).
  double PeriodFrom = 0, PeriodTo = 0;
  // Rows refused for a date or amount no file can carry: the refused text of each.
  QStringList RowsRefused;
  // No transactions were read, and the text layer's font maps to wrong
  // letters (see pdf/TextLayer.h).
  bool WrongLetters = false;
  // Where the chosen reader found its tables, which printed lines it set
  // aside and why (a line of no table: "outside any table"; a row the check
  // dropped: the check's repair), and the figures the check read. Each
  // transaction carries its own box.
  TReadingMap Map;
  // The check's line, naming the layout reader when its reading was kept.
  QString Line() const;
};

namespace StatementReading {

// Reads `fileName` with the reader(s) `choice` allows and appends the chosen
// transactions to `transactions` (the caller owns them).
// `progress` hears the pages being read and passed, as Parse's callback does.
TStatementReading Read(const QString& fileName, QList<TParsedTransaction*>& transactions,
                       TReaderChoice choice = TReaderChoice::Auto,
                       const TPDFStatementParser::TPDFParserCallback& progress = {});

// "auto", "keywords", "layout"; false for anything else.
bool ReaderChoiceFromText(const QString& text, TReaderChoice& choice);

}  // namespace StatementReading
