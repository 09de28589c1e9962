/*
 * Checks QuickSort::Sort with three-way comparers that return negative, zero or positive. A true
 * order must sort shuffled ranges and lists with repeats. Comparers that are no order, or that
 * rewrite the elements, need only end and keep each element once. Shuffled makes reproducible
 * inputs from a seed, and IsPermutationOfRange is the check the weaker tests rely on.
 */
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "pdf/QuickSort.h"

namespace {

QList<int> Shuffled(int n, quint32 seed) {
  QList<int> list;
  for (int i = 0; i < n; ++i) list.append(i);
  QRandomGenerator random(seed);
  // Fisher-Yates: each position from the end swaps with a random index in 0..i, so one seed always
  // yields the same permutation.
  for (int i = n - 1; i > 0; --i) list.swapItemsAt(i, random.bounded(i + 1));
  return list;
}

// Taken by value so that sorting here leaves the caller's list untouched.
bool IsPermutationOfRange(QList<int> list, int n) {
  std::sort(list.begin(), list.end());
  for (int i = 0; i < n; ++i)
    if (list.value(i, -1) != i) return false;
  return list.size() == n;
}

}  // namespace

TEST(QuickSort, SortsWithAStrictOrder) {
  for (int n : {0, 1, 2, 3, 10, 257}) {
    SCOPED_TRACE(n);
    QList<int> list = Shuffled(n, 7);
    QuickSort::Sort(list, [](int a, int b) { return a - b; });
    for (int i = 0; i < n; ++i) EXPECT_EQ(list[i], i);
  }
  QList<int> withRepeats{3, 1, 3, 2, 1, 3, 2, 2};
  QuickSort::Sort(withRepeats, [](int a, int b) { return a - b; });
  EXPECT_EQ(withRepeats, (QList<int>{1, 1, 2, 2, 2, 3, 3, 3}));
}

// Comparers that are no order at all must neither crash, read outside the
// list, nor loop: the sort ends and keeps every element exactly once.
TEST(QuickSort, EndsAndKeepsEveryElementForAnyComparer) {
  QRandomGenerator random(42);
  struct THostile {
    const char* Name;
    std::function<int(int, int)> Compare;
  };
  const QList<THostile> comparers{
      {"always before", [](int, int) { return -1; }},
      {"always after", [](int, int) { return 1; }},
      {"random", [&random](int, int) { return int(random.bounded(3)) - 1; }},
      {"not transitive", [](int a, int b) { return (a - b + 3) % 3 - 1; }},
      {"inconsistent with itself", [](int a, int b) { return a == b ? -1 : b - a; }},
  };
  for (const THostile& hostile : comparers) {
    for (int n : {2, 3, 5, 64, 1000}) {
      SCOPED_TRACE(std::string(hostile.Name) + " n=" + std::to_string(n));
      QList<int> list = Shuffled(n, quint32(n));
      QuickSort::Sort(list, hostile.Compare);
      EXPECT_TRUE(IsPermutationOfRange(list, n));
    }
  }
}

// A comparer may change what it compares (the top comparer moves the second
// operand): the sort still ends and loses nothing.
TEST(QuickSort, ToleratesAComparerThatChangesTheElements) {
  struct TItem {
    int Key;
    int Id;
  };
  QList<TItem*> list;
  std::vector<std::unique_ptr<TItem>> items;
  for (int i = 0; i < 500; ++i) {
    items.push_back(std::make_unique<TItem>(TItem{(i * 37) % 101, i}));
    list.append(items.back().get());
  }
  QuickSort::Sort(list, [](TItem* a, TItem* b) {
    // Each call rewrites b's key, so keys differ between comparisons; only the ids, which never
    // change, are checked.
    b->Key = (b->Key * 7 + a->Key) % 101;
    return a->Key - b->Key;
  });
  QList<int> ids;
  for (TItem* item : list) ids.append(item->Id);
  EXPECT_TRUE(IsPermutationOfRange(ids, 500));
}
