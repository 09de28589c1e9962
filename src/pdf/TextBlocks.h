// Builds the text blocks of a page from its characters: the pieces of a line
// that a statement sets apart (a date, a payee, an amount), each with its box
// and colour. A statement prints its columns with wide gaps and its words
// with narrow ones, so a block ends where the gap between two characters is
// wider than half an em (or one and a half of the line's own spaces), or
// where the colour changes. Characters whose em is under 2 points are hidden
// marks, not text, and are dropped first.
//  1. Rows: characters of one direction whose baselines lie within 0.3 em
//     (of the smaller of the two) of the row's first character, ordered along
//     the baseline. A character's em is the larger of its size and half its
//     box height (some files report a size of 1 and scale the glyphs).
//  2. Fake bold, drawn as the same glyph twice a little apart: a character
//     equal to the last kept one that starts before that one's middle is
//     dropped.
//  3. Between neighbouring non-space characters A and B: gap = B.start -
//     A.end, em = the larger of both, sw = the mean width of the real spaces
//     between them (0 if none). B starts a new block when gap > max(0.5 em,
//     1.5 sw) or its colour differs from the block's; otherwise it joins,
//     after one space when a real space lay between them or gap >= 0.15 em.
//  4. A block's box is the union of its characters' boxes; its colour is
//     theirs.
// Horizontal rows come top to bottom, blocks of a row left to right; rows of
// other directions follow in the order they were first drawn.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "pdf/MuPdfText.h"

namespace TextBlocks {

struct TTextBlock {
  QString Text;
  // Box in the page's coordinates (points, upright, y down).
  double X0 = 0;
  double Y0 = 0;
  double X1 = 0;
  double Y1 = 0;
  std::uint32_t Colour = 0;  // 0xRRGGBB
};

std::vector<TTextBlock> Build(const std::vector<MuPdfText::TChar>& chars);

}  // namespace TextBlocks
