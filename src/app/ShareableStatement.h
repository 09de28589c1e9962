// A statement a user can send with a bug report: the statement anonymised
// (StatementAnonymiser), read again and compared with the reading of the
// original before anything is written. The copy must read to the same
// rows (same count, and row by row the same date, amount and sign) and the
// same check verdict; when it does not, the reading depended on a word that
// was replaced, nothing is written and the message names that word.
//
// Words the readers look for stay: every word of the keyword lists (column
// titles, section and summary words, figure labels, month names, bank names)
// and the sign markers of amounts.
#pragma once

#include <QString>
#include <functional>

#include "app/StatementReading.h"

namespace ShareableStatement {

// Whether the upper-cased word is one the readers look for.
bool IsKeyword(const QString& word);

struct TOutcome {
  bool Written = false;
  // What to tell the user: the file written, or why not.
  QString Message;
  // The replaced word the reading depended on (empty when none was found
  // or the copy read the same).
  QString Word;
};

// Anonymises `input` into `output` (written whole, or not at all). `known`
// replaces IsKeyword (tests).
TOutcome Export(const QString& input, const QString& output, TReaderChoice reader = TReaderChoice::Auto,
                const std::function<bool(const QString&)>& known = {});

}  // namespace ShareableStatement
