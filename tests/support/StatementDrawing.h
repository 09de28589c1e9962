// Drawing helpers shared by the statement PDFs the tests make: positions
// measured from the top edge, as a statement's layout is usually described
// (`top` is the baseline), and a transaction table drawn cell by cell.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "support/PdfWriter.h"

namespace TestSupport::StatementDrawing {

constexpr double kPageWidth = 612;
constexpr double kPageHeight = 792;
constexpr double kRowPitch = 13;

class TDrawer {
 public:
  explicit TDrawer(TPdfPage& page) : FPage(page) {}
  void At(double x, double top, const QString& s, double size = 9) {
    FPage.Text(x, kPageHeight - top, s, 0, size);
  }
  void Right(double right, double top, const QString& s, double size = 9) {
    FPage.TextRight(right, kPageHeight - top, s, 0, size);
  }

 private:
  TPdfPage& FPage;
};

// A column of a transaction table: its title and where it stands. Amount
// columns are right-aligned at `x`, the others start at `x`.
struct TColumn {
  QString Title;
  double X;
  bool RightAligned;
};

// One row: a cell per column; a cell may hold several lines separated by "\n"
// (the lines after the first are printed under it).
using TRow = QStringList;

// Draws a table's title line and rows from `top`; returns the top of the line
// after the last row.
double DrawTable(TDrawer& d, double top, const QList<TColumn>& columns, const QList<TRow>& rows);

}  // namespace TestSupport::StatementDrawing
