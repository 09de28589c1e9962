#include "pdf/TextBlocks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace TextBlocks {
namespace {

using MuPdfText::TChar;
using MuPdfText::TPoint;

constexpr double kSmallestReadableEm = 2;

double Dot(const TPoint& d, const TPoint& p) { return d.X * p.X + d.Y * p.Y; }

// Distance of p from the line through the origin along d (signed).
double Across(const TPoint& d, const TPoint& p) { return d.X * p.Y - d.Y * p.X; }

bool SameDirection(const TPoint& a, const TPoint& b) {
  return std::fabs(a.X - b.X) < 0.01 && std::fabs(a.Y - b.Y) < 0.01;
}

// One character measured along its row's direction.
struct TPlaced {
  const TChar* Char;
  double Start;
  double End;
  double Em;
};

TPlaced Place(const TChar& c, const TPoint& d) {
  const double a = Dot(d, c.Quad.Ll);
  const double b = Dot(d, c.Quad.Lr);
  const double boxHeight = std::hypot(c.Quad.Ul.X - c.Quad.Ll.X, c.Quad.Ul.Y - c.Quad.Ll.Y);
  return TPlaced{&c, std::min(a, b), std::max(a, b), std::max(c.Size, boxHeight / 2)};
}

struct TRow {
  TPoint Direction;
  double Baseline;  // of the first character
  double Em;        // of the first character
  std::vector<TPlaced> Chars;
};

bool IsHorizontal(const TPoint& d) { return SameDirection(d, TPoint{1, 0}); }

// The nearest row of the character's direction within 0.3 em of its
// baseline (the smaller em of the two); the first such row on a tie; null
// when there is none.
TRow* NearestRow(std::vector<TRow>& rows, const TPoint& direction, double baseline, double em) {
  TRow* best = nullptr;
  double bestDistance = std::numeric_limits<double>::max();
  for (TRow& row : rows) {
    if (!SameDirection(row.Direction, direction)) continue;
    const double distance = std::fabs(row.Baseline - baseline);
    if (distance <= 0.3 * std::min(row.Em, em) && distance < bestDistance) {
      best = &row;
      bestDistance = distance;
    }
  }
  return best;
}

std::vector<TRow> BuildRows(const std::vector<TChar>& chars) {
  std::vector<TRow> rows;
  std::size_t lastRow = 0;  // where the character before went
  for (const TChar& c : chars) {
    const TPlaced placed = Place(c, c.Direction);
    // Characters under 2 points cannot be read on paper: they are marks
    // hidden beside the rows (a 1-point "0" between a deposit and its
    // balance), and taken as text they sit in an amount column and push the
    // cells of the row out of line.
    if (!(placed.Em >= kSmallestReadableEm)) continue;
    const double baseline = Across(c.Direction, c.Origin);
    // The characters of a line mostly come one after another on one
    // baseline. A row of exactly their direction and baseline is the only
    // row at distance 0 (the first character of any other such row would
    // have joined it instead), so the search is needed only where the line
    // changes.
    if (lastRow < rows.size()) {
      TRow& last = rows[lastRow];
      if (last.Direction.X == c.Direction.X && last.Direction.Y == c.Direction.Y &&
          last.Baseline == baseline) {
        last.Chars.push_back(placed);
        continue;
      }
    }
    TRow* best = NearestRow(rows, c.Direction, baseline, placed.Em);
    if (!best) {
      rows.push_back(TRow{c.Direction, baseline, placed.Em, {}});
      best = &rows.back();
    }
    best->Chars.push_back(placed);
    lastRow = static_cast<std::size_t>(best - rows.data());
  }
  std::stable_sort(rows.begin(), rows.end(), [](const TRow& a, const TRow& b) {
    const bool ha = IsHorizontal(a.Direction);
    const bool hb = IsHorizontal(b.Direction);
    if (ha != hb) return ha;
    return ha && a.Baseline < b.Baseline;
  });
  for (TRow& row : rows) {
    std::stable_sort(row.Chars.begin(), row.Chars.end(),
                     [](const TPlaced& a, const TPlaced& b) { return a.Start < b.Start; });
  }
  return rows;
}

void DropFakeBold(std::vector<TPlaced>& chars) {
  std::size_t kept = 0;
  for (const TPlaced& c : chars) {
    if (kept > 0) {
      const TPlaced& last = chars[kept - 1];
      if (c.Char->Code == last.Char->Code && c.Start < (last.Start + last.End) / 2) continue;
    }
    chars[kept++] = c;
  }
  chars.resize(kept);
}

void AddToBox(TTextBlock& block, const TChar& c) {
  const TPoint corners[] = {c.Quad.Ul, c.Quad.Ur, c.Quad.Ll, c.Quad.Lr};
  for (const TPoint& p : corners) {
    block.X0 = std::min(block.X0, p.X);
    block.Y0 = std::min(block.Y0, p.Y);
    block.X1 = std::max(block.X1, p.X);
    block.Y1 = std::max(block.Y1, p.Y);
  }
}

TTextBlock StartBlock(const TChar& c) {
  TTextBlock block;
  block.X0 = block.Y0 = std::numeric_limits<double>::max();
  block.X1 = block.Y1 = std::numeric_limits<double>::lowest();
  block.Colour = c.Colour;
  return block;
}

void Append(TTextBlock& block, const TChar& c) {
  // As QString::fromUcs4 writes a code point, without a string for each.
  if (QChar::requiresSurrogates(c.Code)) {
    block.Text.append(QChar(QChar::highSurrogate(c.Code)));
    block.Text.append(QChar(QChar::lowSurrogate(c.Code)));
  } else {
    block.Text.append(QChar(static_cast<char16_t>(c.Code)));
  }
  AddToBox(block, c);
}

void BuildRowBlocks(const std::vector<TPlaced>& chars, std::vector<TTextBlock>& blocks) {
  TTextBlock block;
  const TPlaced* last = nullptr;  // last non-space character of the open block
  double spaceWidth = 0;
  int spaceCount = 0;
  for (const TPlaced& c : chars) {
    if (c.Char->IsSpace) {
      if (last) {
        spaceWidth += c.End - c.Start;
        ++spaceCount;
      }
      continue;
    }
    if (last) {
      const double gap = c.Start - last->End;
      const double em = std::max(last->Em, c.Em);
      const double sw = spaceCount ? spaceWidth / spaceCount : 0;
      if (gap > std::max(0.5 * em, 1.5 * sw) || c.Char->Colour != block.Colour) {
        blocks.push_back(std::move(block));
        last = nullptr;
      } else if (spaceCount > 0 || gap >= 0.15 * em) {
        block.Text.append(QLatin1Char(' '));
      }
    }
    if (!last) block = StartBlock(*c.Char);
    Append(block, *c.Char);
    last = &c;
    spaceWidth = 0;
    spaceCount = 0;
  }
  if (last) blocks.push_back(std::move(block));
}

}  // namespace

std::vector<TTextBlock> Build(const std::vector<TChar>& chars) {
  std::vector<TTextBlock> blocks;
  for (TRow& row : BuildRows(chars)) {
    DropFakeBold(row.Chars);
    BuildRowBlocks(row.Chars, blocks);
  }
  return blocks;
}

}  // namespace TextBlocks
