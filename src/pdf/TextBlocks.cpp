#include "pdf/TextBlocks.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

std::vector<TRow> BuildRows(const std::vector<TChar>& chars) {
  std::vector<TRow> rows;
  for (const TChar& c : chars) {
    const double baseline = Across(c.Direction, c.Origin);
    const TPlaced placed = Place(c, c.Direction);
    // The nearest row that takes the character; rows are few, a scan is fine.
    TRow* best = nullptr;
    double bestDistance = std::numeric_limits<double>::max();
    for (TRow& row : rows) {
      if (!SameDirection(row.Direction, c.Direction)) continue;
      const double distance = std::fabs(row.Baseline - baseline);
      if (distance <= 0.3 * std::min(row.Em, placed.Em) && distance < bestDistance) {
        best = &row;
        bestDistance = distance;
      }
    }
    if (!best) {
      rows.push_back(TRow{c.Direction, baseline, placed.Em, {}});
      best = &rows.back();
    }
    best->Chars.push_back(placed);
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
  std::vector<TPlaced> kept;
  kept.reserve(chars.size());
  for (const TPlaced& c : chars) {
    if (!kept.empty()) {
      const TPlaced& last = kept.back();
      if (c.Char->Code == last.Char->Code && c.Start < (last.Start + last.End) / 2) continue;
    }
    kept.push_back(c);
  }
  chars.swap(kept);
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
  const char32_t code = c.Code;
  block.Text.append(QString::fromUcs4(&code, 1));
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
        blocks.push_back(block);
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
  if (last) blocks.push_back(block);
}

}  // namespace

std::vector<TTextBlock> Build(const std::vector<TChar>& chars) {
  // Characters under 2 points cannot be read on paper: they are marks hidden
  // beside the rows (a 1-point "0" between a deposit and its balance), and
  // taken as text they sit in an amount column and push the cells of the row
  // out of line.
  std::vector<TChar> visible;
  visible.reserve(chars.size());
  for (const TChar& c : chars)
    if (Place(c, c.Direction).Em >= kSmallestReadableEm) visible.push_back(c);
  std::vector<TTextBlock> blocks;
  for (TRow& row : BuildRows(visible)) {
    DropFakeBold(row.Chars);
    BuildRowBlocks(row.Chars, blocks);
  }
  return blocks;
}

}  // namespace TextBlocks
