/*
 * Groups a page's elements into printed lines: sorted by vertical middle, each element joins the
 * current line until its middle passes the bottom of that line's first element, then each line is
 * sorted by left edge.
 */
#include "pdf/PrintedLines.h"

#include <algorithm>

#include "pdf/Page.h"
#include "pdf/TextElement.h"

namespace PrintedLines {

QList<TPrintedLine> Of(const TPage& page) {
  QList<TTextElement*> elements(page.Texts.begin(), page.Texts.end());
  std::stable_sort(elements.begin(), elements.end(),
                   [](const TTextElement* a, const TTextElement* b) { return a->Middle() < b->Middle(); });
  QList<TPrintedLine> lines;
  int bandBottom = -1;
  for (TTextElement* e : elements) {
    // The band stays fixed: first bottom 105 takes middles up to 105, and a middle of 106 opens a
    // new line.
    if (lines.isEmpty() || e->Middle() > bandBottom) {
      lines.append(TPrintedLine());
      bandBottom = e->Bottom();
    }
    lines.last().append(e);
  }
  for (TPrintedLine& line : lines)
    std::stable_sort(line.begin(), line.end(),
                     [](const TTextElement* a, const TTextElement* b) { return a->Left < b->Left; });
  return lines;
}

}  // namespace PrintedLines
