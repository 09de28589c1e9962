// A horizontal band of page elements that the statement reader treats as one
// row (or as a table's header line): the elements in the order added, their
// bounding box, and the first date and the first amount among them. The line
// refers to its elements; they belong to their page or to the table that made
// them up.
#pragma once

#include <QList>
#include <QString>

#include "pdf/TextElement.h"

class TLine {
 public:
  // Records the first date and the first non-whole number as the line's date
  // and amount, appends the element and grows the box around it. Middle is
  // measured from the new bottom by the height of the element just added.
  void AddText(TTextElement* t);
  // Forgets the elements and the box. The date, the amount, Middle and
  // LastLineHeight keep their values: row building reads them after a clear.
  void Clear();
  // Whether any keyword of the comma-separated list s occurs in the
  // upper-cased value of any element (s is upper-cased too).
  bool HasText(const QString& s) const;

  int Left = 0;
  int Right = 0;
  int Top = 0;
  int Bottom = 0;
  int Middle = 0;
  int LastLineHeight = 0;
  QList<TTextElement*> Texts;
  TTextElement* DateText = nullptr;
  TTextElement* AmountText = nullptr;
};
