// What the Source view and `--annotate` draw over a statement's pages: the
// reading map (ReadingMap.h) and the rows read, as marks of one colour each.
//   - each table's bounds and its columns with their role as a label,
//     purple, and its header line, purple and thicker;
//   - each printed line that became a transaction, green, labelled with its
//     row number (1-based, the list's order); a row the statement check
//     repaired amber, the row where the printed running balance breaks red;
//   - each line set aside, grey, labelled with the reason;
//   - each figure the check read, blue, labelled with its label.
// The annotated PDF is the statement's own pages with the marks drawn over
// them as vector drawings: the same page count, the same content.
#pragma once

#include <QList>
#include <QString>
#include <cstdint>

#include "model/ReadingMap.h"

class TParsedTransaction;

struct TReadingMark {
  enum class TKind { Table, Column, Header, Row, Repaired, Broken, SetAside, Figure };
  TKind Kind = TKind::Row;
  TSourceBox Box;
  QString Label;  // drawn over the box's top left corner
  QString Hint;   // what the mark means, for the hint panel
  int Row = -1;   // the row's index in the list, for Row, Repaired, Broken
};

namespace ReadingDrawing {

std::uint32_t ColourOf(TReadingMark::TKind kind);
// Outline width in points.
double WidthOf(TReadingMark::TKind kind);

// The marks of a reading: `rows` in the list's order, `brokenRow` the index
// of the row whose running balance breaks (-1: none). The rows are labelled
// from `firstNumber` on (a statement listed after another continues its
// numbers); a mark's Row stays the index into `rows`.
QList<TReadingMark> Marks(const TReadingMap& map, const QList<TParsedTransaction*>& rows, int brokenRow,
                          int firstNumber = 1);

// Writes `input`'s pages with the marks drawn over them to `output` (whole
// or not at all). False, with the reason in `error`, when it cannot.
bool Annotate(const QString& input, const QString& output, const QList<TReadingMark>& marks, QString* error);

// The colours explained, for the hint panel.
QString Legend();

}  // namespace ReadingDrawing
