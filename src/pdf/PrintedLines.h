// A page's elements grouped into the lines a reader sees: elements whose
// vertical middles fall into one band (the band of the line's first element,
// top to bottom), each line ordered left to right. Used by the readers that
// look at a page line by line rather than row by row: the statement check's
// figures and the layout reader.
#pragma once

#include <QList>

class TPage;
class TTextElement;

namespace PrintedLines {

using TPrintedLine = QList<TTextElement*>;

QList<TPrintedLine> Of(const TPage& page);

}  // namespace PrintedLines
