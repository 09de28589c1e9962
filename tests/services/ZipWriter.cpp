/*
 * Builds zip archives in memory for tests. Add, Folder and Comment only queue entries; Bytes lays
 * them out, writing each entry's local header and data, then the central directory, then the end
 * record. Data is deflated with zlib when the method is 8 and copied as it is otherwise, and the
 * CRC always covers the uncompressed bytes. Times, extra fields and per-entry comments are written
 * as zero or empty. Save writes what Bytes returns to a file.
 */
#include "services/ZipWriter.h"

#include <zlib.h>

#include <QFile>

namespace TestSupport {
namespace {

// Writes the low 16 bits little-endian, low byte first, so 0x1234 appends 0x34 then 0x12.
void U16(QByteArray& out, quint32 value) {
  out.append(char(value & 0xFF));
  out.append(char((value >> 8) & 0xFF));
}

// A 32-bit value goes out as two 16-bit halves, low half first.
void U32(QByteArray& out, quint32 value) {
  U16(out, value & 0xFFFF);
  U16(out, value >> 16);
}

}  // namespace

QByteArray RawDeflate(const QByteArray& data) {
  z_stream z{};
  // Negative window bits give raw deflate with no zlib header or trailer.
  deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  // deflateBound sizes the buffer for the worst case, so the single Z_FINISH call can finish the
  // stream and total_out gives the length actually used.
  QByteArray out(int(deflateBound(&z, uLong(data.size()))), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
  z.avail_in = uInt(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(out.size());
  deflate(&z, Z_FINISH);
  out.resize(qsizetype(z.total_out));
  deflateEnd(&z);
  return out;
}

QByteArray NoiseBytes(int count, quint32 seed) {
  QByteArray out;
  out.reserve(count);
  quint32 x = seed;
  for (int i = 0; i < count; ++i) {
    // Linear congruential step that wraps modulo 2^32. The same seed and count always give the
    // same bytes, and only the top byte of each state is kept.
    x = x * 1664525u + 1013904223u;
    out.append(char(x >> 24));
  }
  return out;
}

TZipWriter& TZipWriter::Add(const QByteArray& name, const QByteArray& data, quint16 method) {
  TZipWriterEntry entry;
  entry.Name = name;
  entry.Data = data;
  entry.Method = method;
  return Add(entry);
}

TZipWriter& TZipWriter::Add(const TZipWriterEntry& entry) {
  FEntries << entry;
  return *this;
}

TZipWriter& TZipWriter::Folder(const QByteArray& name) {
  TZipWriterEntry entry;
  entry.Name = name;
  // 0x10 is the MS-DOS directory attribute. The entry keeps empty data and method 0.
  entry.ExternalAttributes = 0x10;
  return Add(entry);
}

TZipWriter& TZipWriter::Comment(const QByteArray& comment) {
  FComment = comment;
  return *this;
}

QByteArray TZipWriter::Bytes() const {
  QByteArray out;
  QByteArray central;
  for (const TZipWriterEntry& e : FEntries) {
    const QByteArray stored = e.Method == 8 ? RawDeflate(e.Data) : e.Data;
    const quint32 crc =
        quint32(crc32(0, reinterpret_cast<const Bytef*>(e.Data.constData()), uInt(e.Data.size())));
    // The offset of this entry's local header, which its central record points back to.
    const quint32 offset = quint32(out.size());
    out.append("PK\x03\x04", 4);
    U16(out, 20);
    U16(out, e.Flags);
    U16(out, e.Method);
    U32(out, 0);
    // With SizesInDescriptor the CRC and sizes are zero here and follow the data in a descriptor,
    // while the central record below still gets the real values. Flags is written as given and is
    // not changed to match.
    U32(out, e.SizesInDescriptor ? 0 : crc);
    U32(out, e.SizesInDescriptor ? 0 : quint32(stored.size()));
    U32(out, e.SizesInDescriptor ? 0 : quint32(e.Data.size()));
    U16(out, quint32(e.Name.size()));
    U16(out, 0);
    out.append(e.Name);
    out.append(stored);
    if (e.SizesInDescriptor) {
      out.append("PK\x07\x08", 4);
      U32(out, crc);
      U32(out, quint32(stored.size()));
      U32(out, quint32(e.Data.size()));
    }

    central.append("PK\x01\x02", 4);
    U16(central, 20);
    U16(central, 20);
    U16(central, e.Flags);
    U16(central, e.Method);
    U32(central, 0);
    U32(central, crc);
    U32(central, quint32(stored.size()));
    U32(central, quint32(e.Data.size()));
    U16(central, quint32(e.Name.size()));
    U16(central, 0);
    U16(central, 0);
    U16(central, 0);
    U16(central, 0);
    U32(central, e.ExternalAttributes);
    U32(central, offset);
    central.append(e.Name);
  }
  const quint32 centralOffset = quint32(out.size());
  out.append(central);
  out.append("PK\x05\x06", 4);
  U16(out, 0);
  U16(out, 0);
  U16(out, quint32(FEntries.size()));
  U16(out, quint32(FEntries.size()));
  U32(out, quint32(central.size()));
  U32(out, centralOffset);
  U16(out, quint32(FComment.size()));
  out.append(FComment);
  return out;
}

bool TZipWriter::Save(const QString& fileName) const {
  QFile file(fileName);
  const QByteArray bytes = Bytes();
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace TestSupport
