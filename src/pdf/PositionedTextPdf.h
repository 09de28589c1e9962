// Writes a PDF of positioned characters: each character drawn on its own at
// its baseline origin, in its direction, size and colour, in Helvetica (one
// of the standard fonts every reader carries, so nothing is embedded), plus
// the horizontal rules of each page as thin filled bars. The file carries
// nothing else: no document information, no XMP metadata, no images, no
// annotations. Used for the statement a user can share (StatementAnonymiser).
//
// Positions are those of the upright page as MuPdfText reports them (points,
// y growing downward from the top edge); the written pages are upright, of
// the same size. Characters WinAnsi has no code for are written as "?". A
// character given a width is scaled along its baseline to take exactly that
// width, so that the gaps between characters, which tell words and columns
// apart, stay as they were.
#pragma once

#include <QByteArray>
#include <QList>
#include <cstdint>
#include <vector>

namespace PositionedTextPdf {

struct TGlyph {
  char32_t Code = 0;
  double X = 0;  // baseline origin
  double Y = 0;
  double Dx = 1;  // unit vector along the baseline
  double Dy = 0;
  double Size = 10;
  std::uint32_t Colour = 0;  // 0xRRGGBB
  // The advance along the baseline the character must take, in points
  // (the glyph is drawn narrower or wider to fit); 0: Helvetica's own.
  double Width = 0;
};

struct TRule {
  double X0 = 0;
  double X1 = 0;
  double Y = 0;
};

struct TPage {
  double Width = 612;
  double Height = 792;
  std::vector<TGlyph> Glyphs;
  std::vector<TRule> Rules;
};

// The whole file, content streams compressed.
QByteArray Write(const QList<TPage>& pages);

// The WinAnsi byte of a character; '?' for one WinAnsi has no code for.
char WinAnsi(char32_t code);

// Helvetica's advance of a WinAnsi byte, in thousandths of an em.
int HelveticaWidth(char byte);

}  // namespace PositionedTextPdf
