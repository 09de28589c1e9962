/*
 * Assembles PDF source text piece by piece. Stream, Deflated, Page and TextContent produce object
 * bodies. Document numbers those bodies from 1 in list order, adds the header and writes a
 * cross-reference table from the byte offsets it records. Page's parent and contents numbers must
 * match the positions of those objects in the list passed to Document.
 */
#include "support/RawPdf.h"

namespace TestSupport::RawPdf {

QByteArray Document(const QList<QByteArray>& objects) {
  QByteArray out = "%PDF-1.7\n";
  QList<qsizetype> offsets;
  for (qsizetype i = 0; i < objects.size(); ++i) {
    offsets << out.size();
    out += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const qsizetype xref = out.size();
  // The size is one more than the object count so that it covers free entry 0.
  out += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (qsizetype offset : offsets) out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
  out += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         QByteArray::number(xref) + "\n%%EOF\n";
  return out;
}

// /Length counts data only; the newline before endstream lies outside it.
QByteArray Stream(const QByteArray& dictionary, const QByteArray& data) {
  return "<< /Length " + QByteArray::number(data.size()) + " " + dictionary + " >>\nstream\n" + data +
         "\nendstream";
}

// Each pass compresses the previous output, and the filter gains one /FlateDecode per pass. With
// times 0 the data comes back unchanged and the filter is "/Filter [ ]".
QByteArray Deflated(const QByteArray& data, int times, QByteArray& filter) {
  QByteArray out = data;
  filter = "/Filter [";
  for (int i = 0; i < times; ++i) {
    // qCompress is zlib's format behind a four-byte length of its own.
    out = qCompress(out, 9).mid(4);
    filter += " /FlateDecode";
  }
  filter += " ]";
  return out;
}

QByteArray Page(int parent, int contents) {
  return "<< /Type /Page /Parent " + QByteArray::number(parent) +
         " 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 << /Type /Font /Subtype /Type1 "
         "/BaseFont /Helvetica /Encoding /WinAnsiEncoding >> >> >> /Contents " +
         QByteArray::number(contents) + " 0 R >>";
}

QByteArray TextContent(const QByteArray& text) { return "BT /F1 10 Tf 72 700 Td (" + text + ") Tj ET"; }

}  // namespace TestSupport::RawPdf
