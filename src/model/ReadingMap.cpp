/*
 * Box arithmetic for the reading map, and a before-and-after pair that records the rows a
 * filtering step removed as set-aside lines. Call Snapshot before the step and SetAsideDropped
 * after it, with the step's result.
 */
#include "model/ReadingMap.h"

#include <QSet>
#include <algorithm>

#include "model/ParsedTransaction.h"

void TSourceBox::Unite(const TSourceBox& other) {
  if (other.IsNull()) return;
  if (IsNull()) {
    *this = other;
    return;
  }
  if (other.Page != Page) return;
  Left = std::min(Left, other.Left);
  Top = std::min(Top, other.Top);
  Right = std::max(Right, other.Right);
  Bottom = std::max(Bottom, other.Bottom);
}

// The comparisons are inclusive, so boxes that only share an edge intersect. If either box is null
// the result is false: `other` could only match this page if it were positive.
bool TSourceBox::Intersects(const TSourceBox& other) const {
  return !IsNull() && Page == other.Page && Left <= other.Right && other.Left <= Right && Top <= other.Bottom &&
         other.Top <= Bottom;
}

namespace ReadingMap {

TSnapshot Snapshot(const QList<TParsedTransaction*>& rows) {
  TSnapshot out;
  out.reserve(rows.size());
  // The box is stored by value beside the address, so it is still there after the step drops the
  // row.
  for (const TParsedTransaction* t : rows) out.append({t, t->Source()});
  return out;
}

void SetAsideDropped(const TSnapshot& before, const QList<TParsedTransaction*>& after, const QString& reason,
                     TReadingMap& map) {
  // Only the count is checked, so a step that keeps the count sets nothing aside.
  if (before.size() == after.size()) return;
  const QSet<const TParsedTransaction*> kept(after.cbegin(), after.cend());
  for (const auto& [t, box] : before)
    if (!kept.contains(t) && !box.IsNull()) map.SetAside.append({box, reason});
}

}  // namespace ReadingMap
