// The element comparers the statement reader sorts page elements with, and
// the process-wide copy of the bank code that one of them reads.
//
// Each comparer answers below 0 when a comes first, above 0 when b does, 0
// when either may; a missing operand or the same object gives 0. Sort element
// lists with SortElements (our own quicksort): the column comparer is no
// strict order and the top comparer moves elements while it compares, which a
// library sort must never be given.
#pragma once

#include <QList>

#include "pdf/Line.h"
#include "pdf/Page.h"
#include "pdf/TextElement.h"

namespace PDFElements {

using TTextElementComparer = int (*)(TTextElement* a, TTextElement* b);

// Left ascending, then Top.
int TextElementLeftComparer(TTextElement* a, TTextElement* b);
// Top ascending, then Left: reading order without any tolerance.
int TextElementLineComparer(TTextElement* a, TTextElement* b);
// Column by column, left to right, and top to bottom inside a column. Two
// elements share a column when their lefts or their rights are equal, or when
// their horizontal middles are closer than their tops.
int TextElementColumnComparer(TTextElement* a, TTextElement* b);
// Reading order with a one-point tolerance: text of one printed line often
// comes out of the PDF with tops one point apart. Two elements of similar
// height whose tops differ by one point (and by less than 3/10 of a's height)
// count as one line ordered by Left, and b is moved up to a's top when it was
// the lower one; a is never moved. Bank code 8 prints lines so close that the
// tolerance would merge them, so it is off there.
int TextElementTopComparer(TTextElement* a, TTextElement* b);

// Sorts with our own quicksort (see QuickSort.h).
void SortElements(QList<TTextElement*>& list, TTextElementComparer comparer);

// The copy of the statement's bank code that TextElementTopComparer reads; the
// parsing run writes it as it learns the bank.
void SetElementsBankCode(quint8 code);
quint8 ElementsBankCode();
// Back to 0, the start value (test fixtures).
void ResetElementsBankCode();

}  // namespace PDFElements
