// All positioned elements of one statement page, with the page's number and
// size. The page owns its elements.
//
// Elements taken off the page while it is read (a value glued to its
// neighbour, glyph debris) stay alive until the page is destroyed: a row or a
// header may still refer to one, and freeing it at once would leave that
// reference dangling.
#pragma once

#include <QList>
#include <QString>

#include "pdf/TextElement.h"

class TPage {
 public:
  TPage() = default;
  ~TPage();
  TPage(const TPage&) = delete;
  TPage& operator=(const TPage&) = delete;

  // Appends an element; the page takes ownership.
  TTextElement* Add(TTextElement* t);
  // Takes the element at index off the page (see the header paragraph).
  void Remove(qsizetype index);

  // Owned; the list may be reordered (sorting), but elements leave it only
  // through Remove.
  QList<TTextElement*> Texts;
  int Number = 0;  // from 1
  int Width = 0;
  int Height = 0;
  QString Filename;  // the PDF file's path; set on page 1 only

  // A horizontal rule drawn on the page (a stroked line, a thin filled
  // rectangle, a stroked box's top or bottom edge), in the elements'
  // coordinates: y grows downward.
  struct TRule {
    int Left = 0;
    int Right = 0;
    int Y = 0;
  };
  QList<TRule> Rules;  // in drawing order

 private:
  QList<TTextElement*> FRemoved;
};
