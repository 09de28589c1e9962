/*
 * Builds a whole PDF in memory: Write numbers the catalog, page tree and font as objects 1 to 3,
 * adds a page object and a compressed content stream for each page, and ends with a
 * cross-reference table of byte offsets. Content turns a page into drawing operators, mapping each
 * character to a byte through WinAnsi and sizing it with HelveticaWidth.
 */
#include "pdf/PositionedTextPdf.h"

#include <cmath>

namespace PositionedTextPdf {
namespace {

// Helvetica advance widths (1/1000 em) of the WinAnsi codes 32 to 255 (the
// font's AFM metrics).
constexpr int kHelveticaWidths[224] = {
    278,  278, 355, 556, 556, 889,  667,  191,  333, 333,  389, 584, 278,  333, 278, 278,  // 32
    556,  556, 556, 556, 556, 556,  556,  556,  556, 556,  278, 278, 584,  584, 584, 556,  // 48
    1015, 667, 667, 722, 722, 667,  611,  778,  722, 278,  500, 667, 556,  833, 722, 778,  // 64
    667,  778, 722, 667, 611, 722,  667,  944,  667, 667,  611, 278, 278,  278, 469, 556,  // 80
    333,  556, 556, 500, 556, 556,  278,  556,  556, 222,  222, 500, 222,  833, 556, 556,  // 96
    556,  556, 333, 500, 278, 556,  500,  722,  500, 500,  500, 334, 260,  334, 584, 278,  // 112
    556,  278, 222, 556, 333, 1000, 556,  556,  333, 1000, 667, 333, 1000, 278, 611, 278,  // 128
    278,  222, 222, 333, 333, 350,  556,  1000, 333, 1000, 500, 333, 944,  278, 500, 667,  // 144
    278,  333, 556, 556, 556, 556,  260,  556,  333, 737,  370, 556, 584,  333, 737, 333,  // 160
    400,  584, 333, 333, 333, 556,  537,  278,  333, 333,  365, 556, 834,  834, 834, 611,  // 176
    667,  667, 667, 667, 667, 667,  1000, 722,  667, 667,  667, 667, 278,  278, 278, 278,  // 192
    722,  722, 778, 778, 778, 778,  778,  584,  778, 722,  722, 722, 722,  667, 667, 611,  // 208
    556,  556, 556, 556, 556, 556,  889,  500,  556, 556,  556, 556, 278,  278, 278, 278,  // 224
    556,  556, 556, 556, 556, 556,  556,  584,  611, 556,  556, 556, 556,  500, 556, 500,  // 240
};

// Unicode of the WinAnsi codes 128 to 159 (0 where WinAnsi has none).
constexpr char32_t kWinAnsiHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

QByteArray Number(double v) {
  QByteArray s = QByteArray::number(v, 'f', 3);
  while (s.contains('.') && (s.endsWith('0') || s.endsWith('.'))) s.chop(1);
  return s == "-0" ? QByteArray("0") : s;
}

// Each 8-bit channel is scaled to 0..1 for rg: 0xFF8000 gives "1 0.502 0".
QByteArray Colour(std::uint32_t rgb) {
  return Number(((rgb >> 16) & 0xFF) / 255.0) + ' ' + Number(((rgb >> 8) & 0xFF) / 255.0) + ' ' +
         Number((rgb & 0xFF) / 255.0);
}

// One page's drawing: y turned upward for PDF space.
QByteArray Content(const TPage& page) {
  QByteArray out;
  out.reserve(qsizetype(page.Glyphs.size()) * 40 + 64);
  // A rule is a filled bar 0.5 point high centred on the flipped Y: Y 100 on a 792-point page
  // spans 691.75 to 692.25.
  if (!page.Rules.empty()) {
    out += "0 0 0 rg\n";
    for (const TRule& rule : page.Rules)
      out += Number(rule.X0) + ' ' + Number(page.Height - rule.Y - 0.25) + ' ' + Number(rule.X1 - rule.X0) +
             " 0.5 re f\n";
  }
  out += "BT\n/F1 1 Tf\n";
  // Starts at black to match the rg below, so rg is written only when a glyph's colour differs
  // from the one before it.
  std::uint32_t colour = 0;
  out += "0 0 0 rg\n";
  for (const TGlyph& g : page.Glyphs) {
    if (g.Colour != colour) {
      colour = g.Colour;
      out += Colour(colour) + " rg\n";
    }
    // The direction (Dx, Dy) runs in y-down space: turned upward it is
    // (Dx, -Dy), and the text matrix scales it by the size.
    const char c = WinAnsi(g.Code);
    const double natural = HelveticaWidth(c) / 1000.0 * g.Size;
    // Makes the drawn advance equal Width: a natural width of 5 points and a Width of 6 give 1.2;
    // a zero on either side gives 1.
    const double stretch = g.Width > 0 && natural > 0 ? g.Width / natural : 1;
    // The font is set at size 1, so the matrix carries the size; only the baseline row (a, b) is
    // stretched, keeping the height: upright size 10 writes "10 0 0 10 x y Tm".
    const double a = g.Size * g.Dx, b = -g.Size * g.Dy;
    out += Number(a * stretch) + ' ' + Number(b * stretch) + ' ' + Number(-b) + ' ' + Number(a) + ' ' + Number(g.X) +
           ' ' + Number(page.Height - g.Y) + " Tm (";
    // Parentheses and backslash would end or escape the literal string, so they get a backslash;
    // other bytes go in as they are.
    if (c == '(' || c == ')' || c == '\\') out += '\\';
    out += c;
    out += ") Tj\n";
  }
  out += "ET\n";
  return out;
}

}  // namespace

char WinAnsi(char32_t code) {
  // Printable ASCII and 0xA0 to 0xFF keep their value as the byte; anything else is searched in
  // the table for 128 to 159, else '?'.
  if (code >= 0x20 && code < 0x7F) return char(code);
  if (code >= 0xA0 && code <= 0xFF) return char(code);
  for (int i = 0; i < 32; ++i)
    if (kWinAnsiHigh[i] && kWinAnsiHigh[i] == code) return char(128 + i);
  return '?';
}

int HelveticaWidth(char byte) {
  // The cast lets bytes from 128 up, negative as char, index the upper table; bytes below 32 give
  // 0.
  const int code = static_cast<unsigned char>(byte);
  return code >= 32 ? kHelveticaWidths[code - 32] : 0;
}

QByteArray Write(const QList<TPage>& pages) {
  // Objects: 1 catalog, 2 page tree, 3 font, then a page and its content per page.
  QList<QByteArray> objects;
  QByteArray kids;
  // Page i is object 4 + 2i and its content 5 + 2i: two pages give Kids [4 0 R 6 0 R]; none give
  // an empty Kids and Count 0.
  for (qsizetype i = 0; i < pages.size(); ++i) kids += QByteArray::number(4 + 2 * i) + " 0 R ";
  objects.append("<< /Type /Catalog /Pages 2 0 R >>");
  objects.append("<< /Type /Pages /Kids [" + kids.trimmed() + "] /Count " + QByteArray::number(pages.size()) +
                 " >>");
  objects.append("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  for (qsizetype i = 0; i < pages.size(); ++i) {
    const TPage& page = pages[i];
    objects.append("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + Number(page.Width) + ' ' +
                   Number(page.Height) + "] /Resources << /Font << /F1 3 0 R >> >> /Contents " +
                   QByteArray::number(5 + 2 * i) + " 0 R >>");
    // qCompress puts the length in front of a zlib stream: FlateDecode
    // wants the stream alone.
    const QByteArray packed = qCompress(Content(page), 6).mid(4);
    objects.append("<< /Length " + QByteArray::number(packed.size()) + " /Filter /FlateDecode >>\nstream\n" +
                   packed + "\nendstream");
  }

  QByteArray out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  QList<qsizetype> offsets;
  for (qsizetype i = 0; i < objects.size(); ++i) {
    offsets.append(out.size());
    out += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const qsizetype xref = out.size();
  out += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
  // Each entry is exactly 20 bytes: a zero-padded 10-digit offset, generation 00000, flag n, space
  // and newline.
  for (qsizetype offset : offsets) out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
  out += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         QByteArray::number(xref) + "\n%%EOF\n";
  return out;
}

}  // namespace PositionedTextPdf
