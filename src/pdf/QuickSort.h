// The one sort used for lists of page elements: an unstable quicksort with the
// middle element as pivot and Hoare partitioning.
//
// The element comparers are not all strict orders: the column comparer can
// call a and b one column and b and c another while a and c are not, and the
// top comparer moves the second operand up by a point while it compares. A
// library sort given such a comparer may read past the list or never stop.
// This one keeps both scans inside the range being partitioned and shrinks the
// range on every pass, so it ends for any comparer; the result then simply
// follows what the comparer said. For a comparer that is a strict order it
// makes exactly the comparisons of the classic middle-pivot quicksort, so the
// elements the top comparer moves are the same ones.
//
// The comparer is called as compare(a, b) and answers below 0 when a comes
// first, above 0 when b comes first and 0 when either may.
#pragma once

#include <QList>

namespace QuickSort {

namespace Detail {

template <typename T, typename Compare>
void SortRange(QList<T>& list, qsizetype left, qsizetype right, Compare& compare) {
  while (left < right) {
    qsizetype i = left;
    qsizetype j = right;
    const T pivot = list[left + (right - left) / 2];
    do {
      // The bounds stop a comparer that never answers "not before the pivot".
      while (compare(list[i], pivot) < 0 && i < right) ++i;
      while (compare(list[j], pivot) > 0 && j > left) --j;
      if (i <= j) {
        if (i != j) list.swapItemsAt(i, j);
        ++i;
        --j;
      }
    } while (i <= j);
    // Here left < i and j < right, so both parts are smaller than the range.
    // Recursing into the smaller one keeps the stack depth logarithmic; the
    // parts hold different elements, so their order does not change results.
    if (j - left < right - i) {
      if (left < j) SortRange(list, left, j, compare);
      left = i;
    } else {
      if (i < right) SortRange(list, i, right, compare);
      right = j;
    }
  }
}

}  // namespace Detail

// Sorts the whole list in place.
template <typename T, typename Compare>
void Sort(QList<T>& list, Compare compare) {
  if (list.size() > 1) Detail::SortRange(list, 0, list.size() - 1, compare);
}

}  // namespace QuickSort
