// A small PDF writer for test fixtures: pages of a chosen size and rotation
// with strings placed at given points in Helvetica (WinAnsi encoding) in a
// given colour and size, written with a correct cross-reference table. It
// writes the PDF objects itself so that tests control every byte, and can
// encrypt a written file with the qpdf tool.
//
// Positions are those of the upright page as a reader sees it on screen, in
// points from its lower-left corner, y up, and name the start of the text's
// baseline; a rotated page gets a turned media box and content turned to
// match, so its text still reads left to right when displayed. Helvetica's
// descender is about 0.21 em, so text of size s at baseline y has its lower
// edge near y - 0.21 s.
//
//   TestSupport::TPdfWriter w;
//   auto& p = w.AddPage(612, 792);
//   p.Text(72, 700, "01/15");
//   p.TextRight(540, 700, "1,234.56", 0xCC0000, 10);
//   w.Save(path);
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <deque>

namespace TestSupport {

class TPdfPage {
 public:
  TPdfPage(double width, double height, int rotation);

  // Text whose baseline starts at (x, y). rgb is 0xRRGGBB.
  TPdfPage& Text(double x, double y, const QString& text, std::uint32_t rgb = 0x000000, double size = 10);
  // Text whose right edge lies at x.
  TPdfPage& TextRight(double right, double y, const QString& text, std::uint32_t rgb = 0x000000,
                      double size = 10);
  // Raw content operators in the upright page's coordinates (y up), for
  // cases the helpers above do not cover (rules, odd text matrices).
  TPdfPage& Raw(const QByteArray& operators);
  // Shows only this part of the media box (x0 y0 x1 y1 in media box
  // coordinates), as some scanned statements do.
  TPdfPage& CropBox(double x0, double y0, double x1, double y1);

  double Width() const { return FWidth; }
  double Height() const { return FHeight; }
  int Rotation() const { return FRotation; }

 private:
  friend class TPdfWriter;
  double FWidth;
  double FHeight;
  int FRotation;
  QByteArray FContent;
  QByteArray FCropBox;
};

class TPdfWriter {
 public:
  // width and height of the page as displayed; rotation 0, 90, 180 or 270.
  TPdfPage& AddPage(double width = 612, double height = 792, int rotation = 0);

  QByteArray ToBytes() const;
  bool Save(const QString& path) const;

  // Width of text in Helvetica at the given size, in points.
  static double TextWidth(const QString& text, double size);
  // The WinAnsi bytes the writer puts in a string for text ("?" where
  // WinAnsi has no code).
  static QByteArray WinAnsi(const QString& text);

  // Whether the qpdf tool is there to encrypt files.
  static bool CanEncrypt();
  // Writes an AES-256 encrypted copy of source to target; false on failure.
  static bool Encrypt(const QString& source, const QString& target, const QString& userPassword,
                      const QString& ownerPassword);

 private:
  std::deque<TPdfPage> FPages;  // a deque keeps the references AddPage hands out valid
};

}  // namespace TestSupport
