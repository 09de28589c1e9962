/*
 * Builds a small PDF in memory from TPdfPage objects. Each page collects content-stream operators
 * through Text, TextRight and Raw. TPdfWriter::ToBytes makes the catalog, the page tree and one
 * shared Helvetica font objects 1 to 3, then writes a page dictionary and a content stream for
 * each page, recording byte offsets for the cross-reference table. Text is turned into WinAnsi
 * bytes and measured with PositionedTextPdf's widths, so TextRight and the font's /Widths array
 * agree. Encrypt works on a file already written, so Save must run before it.
 */
#include "support/PdfWriter.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <vector>

#include "pdf/PositionedTextPdf.h"

namespace TestSupport {
namespace {

// Formats with four decimals, then trims. 12.5 gives "12.5000", then "12.5". 612 gives "612". A
// tiny negative such as -0.00001 gives "-0.0000", trims to "-0" and is mapped to "0".
QByteArray Number(double v) {
  QByteArray s = QByteArray::number(v, 'f', 4);
  while (s.contains('.') && (s.endsWith('0') || s.endsWith('.'))) s.chop(1);
  return s == "-0" ? QByteArray("0") : s;
}

// Puts a backslash before the three bytes that end or escape a PDF literal string, so "(a)"
// becomes "\(a\)"; every other byte passes through unchanged.
QByteArray Escaped(const QByteArray& bytes) {
  QByteArray out;
  for (char c : bytes) {
    if (c == '(' || c == ')' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

// Maps the upright page's coordinates onto the media box for each rotation
// (the page is shown turned clockwise by its /Rotate).
QByteArray RotationMatrix(int rotation, double width, double height) {
  // With cm [a b c d e f], x' = a x + c y + e and y' = b x + d y + f. For 90 that gives x' = h - y
  // and y' = x. So on a 612x792 page the upright point (72, 700) lands at (92, 72) in the 792x612
  // media box.
  switch (rotation) {
    case 90:
      return "0 1 -1 0 " + Number(height) + " 0 cm\n";
    case 180:
      return "-1 0 0 -1 " + Number(width) + " " + Number(height) + " cm\n";
    case 270:
      return "0 -1 1 0 0 " + Number(width) + " cm\n";
    default:
      // Rotation 0 and any other value add no transform, so the content stays in media box
      // coordinates.
      return QByteArray();
  }
}

// Splits 0xRRGGBB into three channels scaled to 0..1 for the rg fill operator. For example,
// 0xCC0000 gives "0.8 0 0 rg".
QByteArray Colour(std::uint32_t rgb) {
  return Number(((rgb >> 16) & 0xFF) / 255.0) + " " + Number(((rgb >> 8) & 0xFF) / 255.0) + " " +
         Number((rgb & 0xFF) / 255.0) + " rg";
}

}  // namespace

TPdfPage::TPdfPage(double width, double height, int rotation)
    : FWidth(width), FHeight(height), FRotation(rotation) {}

// Each call appends a complete BT/ET block, so font, colour and position never carry over between
// calls. Td inside a fresh BT moves from the origin, which makes (x, y) absolute in the upright
// page space set up by ToBytes.
TPdfPage& TPdfPage::Text(double x, double y, const QString& text, std::uint32_t rgb, double size) {
  FContent += "BT /F1 " + Number(size) + " Tf " + Colour(rgb) + " " + Number(x) + " " + Number(y) + " Td (" +
              Escaped(TPdfWriter::WinAnsi(text)) + ") Tj ET\n";
  return *this;
}

// Starts the text its own width to the left of right. The width is measured with the same table
// the font dictionary declares, so a viewer ends the last glyph's advance at right.
TPdfPage& TPdfPage::TextRight(double right, double y, const QString& text, std::uint32_t rgb, double size) {
  return Text(right - TPdfWriter::TextWidth(text, size), y, text, rgb, size);
}

// The added newline keeps later operators from running into the last token.
TPdfPage& TPdfPage::Raw(const QByteArray& operators) {
  FContent += operators;
  if (!FContent.endsWith('\n')) FContent += '\n';
  return *this;
}

// Stored already formatted; ToBytes copies it into the page dictionary only when it is not empty.
TPdfPage& TPdfPage::CropBox(double x0, double y0, double x1, double y1) {
  FCropBox = "[" + Number(x0) + " " + Number(y0) + " " + Number(x1) + " " + Number(y1) + "]";
  return *this;
}

// The rotation is stored as given. ToBytes swaps width and height for the media box at 90 and 270.
TPdfPage& TPdfWriter::AddPage(double width, double height, int rotation) {
  FPages.emplace_back(width, height, rotation);
  return FPages.back();
}

// Converts one QChar at a time through PositionedTextPdf::WinAnsi; Text escapes the result and
// TextWidth measures it.
QByteArray TPdfWriter::WinAnsi(const QString& text) {
  QByteArray bytes;
  for (QChar c : text) bytes += PositionedTextPdf::WinAnsi(c.unicode());
  return bytes;
}

// Adds up the per-byte widths, in thousandths of an em as /Widths uses them, and scales by size /
// 1000. A byte of width 556 at size 10 adds 5.56 points.
double TPdfWriter::TextWidth(const QString& text, double size) {
  double units = 0;
  for (char c : WinAnsi(text)) units += PositionedTextPdf::HelveticaWidth(c);
  return units * size / 1000.0;
}

QByteArray TPdfWriter::ToBytes() const {
  // Objects: 1 catalog, 2 page tree, 3 font, then a page and its content per page.
  std::vector<QByteArray> objects;
  QByteArray kids;
  // Page i is object 4 + 2i and its content is 5 + 2i, so two pages give "4 0 R 6 0 R". These
  // formulas must match the push order below.
  for (std::size_t i = 0; i < FPages.size(); ++i) kids += QByteArray::number(4 + 2 * i) + " 0 R ";
  objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
  objects.push_back("<< /Type /Pages /Kids [" + kids.trimmed() + "] /Count " +
                    QByteArray::number(static_cast<qsizetype>(FPages.size())) + " >>");
  // Makes one entry for each code from 32 to 255, 224 in all, to match /FirstChar and /LastChar.
  QByteArray widths;
  for (int code = 32; code <= 255; ++code)
    widths += QByteArray::number(PositionedTextPdf::HelveticaWidth(char(code))) + " ";
  objects.push_back(
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding /FirstChar 32 "
      "/LastChar 255 /Widths [" +
      widths.trimmed() + "] >>");
  for (std::size_t i = 0; i < FPages.size(); ++i) {
    const TPdfPage& page = FPages[i];
    // At 90 and 270 the media box is the displayed size turned, so 612x792 with rotation 90 gets
    // MediaBox [0 0 792 612].
    const bool turned = page.FRotation == 90 || page.FRotation == 270;
    const double mediaWidth = turned ? page.FHeight : page.FWidth;
    const double mediaHeight = turned ? page.FWidth : page.FHeight;
    QByteArray dict =
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + Number(mediaWidth) + " " + Number(mediaHeight) + "]";
    if (!page.FCropBox.isEmpty()) dict += " /CropBox " + page.FCropBox;
    if (page.FRotation) dict += " /Rotate " + QByteArray::number(page.FRotation);
    dict += " /Resources << /Font << /F1 3 0 R >> >> /Contents " + QByteArray::number(5 + 2 * i) + " 0 R >>";
    objects.push_back(dict);
    // q and Q confine the rotation cm to this page's content. FContent, including Raw operators,
    // comes after the matrix and so is read in upright coordinates.
    const QByteArray content =
        "q\n" + RotationMatrix(page.FRotation, page.FWidth, page.FHeight) + page.FContent + "Q\n";
    // /Length counts exactly the content bytes, which end with the newline after Q.
    objects.push_back("<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content +
                      "endstream");
  }

  QByteArray out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  std::vector<qsizetype> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // Each offset is taken before the "N 0 obj" header, because the xref entry must point at that
    // header.
    offsets.push_back(out.size());
    out += QByteArray::number(static_cast<qsizetype>(i + 1)) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const qsizetype xref = out.size();
  // The count is one more than the number of objects, because entry 0 is the head of the free
  // list.
  out += "xref\n0 " + QByteArray::number(static_cast<qsizetype>(objects.size() + 1)) + "\n";
  out += "0000000000 65535 f \n";
  // Every entry is 20 bytes: a ten-digit offset, a five-digit generation, n, and a two-byte space
  // and newline ending.
  for (qsizetype offset : offsets) out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
  out += "trailer\n<< /Size " + QByteArray::number(static_cast<qsizetype>(objects.size() + 1)) +
         " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
  return out;
}

// Returns false if the file cannot be opened or the write is short. Truncate replaces any existing
// file.
bool TPdfWriter::Save(const QString& path) const {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  const QByteArray bytes = ToBytes();
  return file.write(bytes) == bytes.size();
}

// Only checks that qpdf can be found on the executable search path.
bool TPdfWriter::CanEncrypt() { return !QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty(); }

// Passes the arguments as a list, so passwords containing spaces reach qpdf unchanged; "--" ends
// the encryption options.
bool TPdfWriter::Encrypt(const QString& source, const QString& target, const QString& userPassword,
                         const QString& ownerPassword) {
  QProcess qpdf;
  qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--encrypt"), userPassword, ownerPassword,
                                      QStringLiteral("256"), QStringLiteral("--"), source, target});
  // Returns false if qpdf fails to start or runs longer than 30 seconds.
  if (!qpdf.waitForFinished(30000)) return false;
  // qpdf exits with 3 when it succeeded with warnings.
  return qpdf.exitStatus() == QProcess::NormalExit && (qpdf.exitCode() == 0 || qpdf.exitCode() == 3);
}

}  // namespace TestSupport
