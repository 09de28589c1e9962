// Where on the statement a reading found what it found: the box each
// transaction was read from (kept on the transaction, see
// TParsedTransaction::Source), and beside the transactions the tables with
// their columns and header line, the printed lines a reader set aside with
// its reason, and the figures the statement check read. The readers fill it
// as they go; the Source view and `--annotate` draw it over the pages.
//
// Boxes are in the text elements' page coordinates (points, y growing
// downward from the page's top), pages counted from 1; a box on page 0 is no
// box (a transaction a test made by hand, a title the reader made up).
#pragma once

#include <QList>
#include <QString>
#include <utility>

class TParsedTransaction;

struct TSourceBox {
  int Page = 0;
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  bool IsNull() const { return Page <= 0; }
  // Grows the box around `other` (a box on another page, or none, leaves it
  // as it is; a null box takes `other` as it is).
  void Unite(const TSourceBox& other);
  bool Intersects(const TSourceBox& other) const;
  bool operator==(const TSourceBox&) const = default;
};

// A column of a table: its span and its role, one of "date",
// "description", "money out", "money in", "amount", "balance" or
// "reference" (a check number, a type), as the reader understood it.
struct TMapColumn {
  int Left = 0;
  int Right = 0;
  QString Role;
};

// One table as read, on one page (a table carried over a page break is one
// entry per page): its bounds, its header line (null when the header was
// printed on an earlier page or made up) and its columns.
struct TMapTable {
  TSourceBox Box;
  TSourceBox Header;
  QList<TMapColumn> Columns;
};

// A printed line no transaction was made of, and why ("balance line",
// "summary line", "no amount", "outside any table", ...).
struct TMapLine {
  TSourceBox Box;
  QString Reason;
};

// A figure the statement check read: the amount's box and its label.
struct TMapFigure {
  TSourceBox Box;
  QString Label;
};

struct TReadingMap {
  QList<TMapTable> Tables;
  QList<TMapLine> SetAside;
  QList<TMapFigure> Figures;

  void Clear() { *this = TReadingMap(); }
};

namespace ReadingMap {

// The role names the map uses for the columns.
inline const QString kDate = QStringLiteral("date");
inline const QString kDescription = QStringLiteral("description");
inline const QString kMoneyOut = QStringLiteral("money out");
inline const QString kMoneyIn = QStringLiteral("money in");
inline const QString kAmount = QStringLiteral("amount");
inline const QString kBalance = QStringLiteral("balance");
inline const QString kReference = QStringLiteral("reference");

inline const QString kMovesNoMoney = QStringLiteral("moves no money (a failed collection)");

// The rows of a list with their boxes, taken before a step that may drop
// rows, so that the dropped rows' lines can be set aside after it.
using TSnapshot = QList<std::pair<const TParsedTransaction*, TSourceBox>>;
TSnapshot Snapshot(const QList<TParsedTransaction*>& rows);
// Sets aside, for `reason`, the line of every row of `before` that `after`
// no longer holds. The dropped records are gone: only addresses are
// compared.
void SetAsideDropped(const TSnapshot& before, const QList<TParsedTransaction*>& after, const QString& reason,
                     TReadingMap& map);

}  // namespace ReadingMap
