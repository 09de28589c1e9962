/*
 * Orders page text elements with four pointer comparers and sorts lists of them through
 * QuickSort::Sort. A process-wide bank code is kept here, and the top comparer reads it on every
 * comparison.
 */
#include "pdf/PDFElements.h"

#include <cstdlib>

#include "pdf/QuickSort.h"

namespace PDFElements {

namespace {

// Set it before a sort starts, so that the one-point tolerance is on or off for the whole sort.
quint8 GElementsBankCode = 0;

// Elements at the same top and left with the same text compare as equal, so the column and top
// comparers skip their distance tests.
bool SamePlace(const TTextElement* a, const TTextElement* b) {
  return a->Top == b->Top && a->Left == b->Left && a->Value() == b->Value();
}

}  // namespace

int TextElementLeftComparer(TTextElement* a, TTextElement* b) {
  if (a == nullptr || b == nullptr || a == b) return 0;
  if (a->Left != b->Left) return a->Left < b->Left ? -1 : 1;
  if (a->Top != b->Top) return a->Top < b->Top ? -1 : 1;
  return 0;
}

int TextElementLineComparer(TTextElement* a, TTextElement* b) {
  if (a == nullptr || b == nullptr || a == b) return 0;
  if (a->Top != b->Top) return a->Top < b->Top ? -1 : 1;
  if (a->Left != b->Left) return a->Left < b->Left ? -1 : 1;
  return 0;
}

int TextElementColumnComparer(TTextElement* a, TTextElement* b) {
  if (a == nullptr || b == nullptr || a == b || SamePlace(a, b)) return 0;
  // The values are widened to 64 bits before subtracting. Example: middles 100 and 104 and tops 10
  // and 40 give 4 < 30, so the elements share a column and Top orders them.
  const qint64 middleDistance = std::llabs(qint64(a->HMiddle()) - b->HMiddle());
  const qint64 topDistance = std::llabs(qint64(a->Top) - b->Top);
  const bool oneColumn = a->Left == b->Left || a->Right() == b->Right() || middleDistance < topDistance;
  if (oneColumn) {
    if (a->Top != b->Top) return a->Top < b->Top ? -1 : 1;
    return 0;
  }
  return a->Left < b->Left ? -1 : 1;
}

int TextElementTopComparer(TTextElement* a, TTextElement* b) {
  if (a == nullptr || b == nullptr || a == b || SamePlace(a, b)) return 0;
  qint64 d = qint64(a->Top) - b->Top;
  // Example: tops 100 and 101, heights 10 and 11. d is -1, the height gap is 1, and 1 < 10*3/10 =
  // 3, so d becomes 0, b->Top becomes 100 and Left decides.
  if (d != 0 && std::llabs(d) < 2 && GElementsBankCode != 8 &&
      std::llabs(qint64(a->Height) - b->Height) < 2 && std::llabs(d) < qint64(a->Height) * 3 / 10) {
    d = 0;
    if (a->Top < b->Top) b->Top = a->Top;
  }
  if (d != 0) return d < 0 ? -1 : 1;
  if (a->Left != b->Left) return a->Left < b->Left ? -1 : 1;
  return 0;
}

void SortElements(QList<TTextElement*>& list, TTextElementComparer comparer) {
  QuickSort::Sort(list, comparer);
}

void SetElementsBankCode(quint8 code) { GElementsBankCode = code; }

quint8 ElementsBankCode() { return GElementsBankCode; }

void ResetElementsBankCode() { GElementsBankCode = 0; }

}  // namespace PDFElements
