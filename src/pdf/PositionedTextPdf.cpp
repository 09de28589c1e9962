#include "pdf/PositionedTextPdf.h"

#include <cmath>

namespace PositionedTextPdf {
namespace {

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

QByteArray Colour(std::uint32_t rgb) {
  return Number(((rgb >> 16) & 0xFF) / 255.0) + ' ' + Number(((rgb >> 8) & 0xFF) / 255.0) + ' ' +
         Number((rgb & 0xFF) / 255.0);
}

// One page's drawing: y turned upward for PDF space.
QByteArray Content(const TPage& page) {
  QByteArray out;
  out.reserve(qsizetype(page.Glyphs.size()) * 40 + 64);
  if (!page.Rules.empty()) {
    out += "0 0 0 rg\n";
    for (const TRule& rule : page.Rules)
      out += Number(rule.X0) + ' ' + Number(page.Height - rule.Y - 0.25) + ' ' + Number(rule.X1 - rule.X0) +
             " 0.5 re f\n";
  }
  out += "BT\n/F1 1 Tf\n";
  std::uint32_t colour = 0;
  out += "0 0 0 rg\n";
  for (const TGlyph& g : page.Glyphs) {
    if (g.Colour != colour) {
      colour = g.Colour;
      out += Colour(colour) + " rg\n";
    }
    // The direction (Dx, Dy) runs in y-down space: turned upward it is
    // (Dx, -Dy), and the text matrix scales it by the size.
    const double a = g.Size * g.Dx, b = -g.Size * g.Dy;
    out += Number(a) + ' ' + Number(b) + ' ' + Number(-b) + ' ' + Number(a) + ' ' + Number(g.X) + ' ' +
           Number(page.Height - g.Y) + " Tm (";
    const char c = WinAnsi(g.Code);
    if (c == '(' || c == ')' || c == '\\') out += '\\';
    out += c;
    out += ") Tj\n";
  }
  out += "ET\n";
  return out;
}

}  // namespace

char WinAnsi(char32_t code) {
  if (code >= 0x20 && code < 0x7F) return char(code);
  if (code >= 0xA0 && code <= 0xFF) return char(code);
  for (int i = 0; i < 32; ++i)
    if (kWinAnsiHigh[i] && kWinAnsiHigh[i] == code) return char(128 + i);
  return '?';
}

QByteArray Write(const QList<TPage>& pages) {
  // Objects: 1 catalog, 2 page tree, 3 font, then a page and its content per page.
  QList<QByteArray> objects;
  QByteArray kids;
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
  for (qsizetype offset : offsets) out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
  out += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         QByteArray::number(xref) + "\n%%EOF\n";
  return out;
}

}  // namespace PositionedTextPdf
