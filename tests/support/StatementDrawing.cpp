/*
 * Draws each cell as its own string at its column's x, so the table resembles a printed statement
 * rather than joined text lines.
 */
#include "support/StatementDrawing.h"

#include <algorithm>

namespace TestSupport::StatementDrawing {

double DrawTable(TDrawer& d, double top, const QList<TColumn>& columns, const QList<TRow>& rows) {
  for (const TColumn& c : columns) {
    if (c.RightAligned)
      d.Right(c.X, top, c.Title, 9);
    else
      d.At(c.X, top, c.Title, 9);
  }
  // The title line takes one row pitch plus 3 points of gap before the first row.
  top += kRowPitch + 3;
  for (const TRow& row : rows) {
    int lines = 1;
    for (int k = 0; k < row.size() && k < columns.size(); ++k) {
      const QStringList parts = row[k].split(QLatin1Char('\n'));
      lines = std::max<int>(lines, parts.size());
      for (int l = 0; l < parts.size(); ++l) {
        if (parts[l].isEmpty()) continue;
        // Continuation lines sit 11 points apart, tighter than rows; empty lines are skipped but
        // still count toward the row's height.
        const double y = top + l * (kRowPitch - 2);
        if (columns[k].RightAligned)
          d.Right(columns[k].X, y, parts[l]);
        else
          d.At(columns[k].X, y, parts[l]);
      }
    }
    // A row whose tallest cell has three lines advances 13 + 2 * 11 = 35 points.
    top += kRowPitch + (lines - 1) * (kRowPitch - 2);
  }
  return top;
}

}  // namespace TestSupport::StatementDrawing
