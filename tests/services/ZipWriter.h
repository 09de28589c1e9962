// Writes zip archives for the zip reader's tests, byte by byte, so that a test
// can make exactly the archive it needs: entries stored, deflated or marked
// with any other method, folder attributes, names with drive letters or "..",
// comments holding the end record's signature, sizes left to a data
// descriptor.
#pragma once

#include <QByteArray>
#include <QList>

namespace TestSupport {

struct TZipWriterEntry {
  QByteArray Name;
  QByteArray Data;     // the uncompressed bytes
  quint16 Method = 0;  // 0 stored, 8 deflated (compressed here), any other: Data written as it is
  quint32 ExternalAttributes = 0;
  quint16 Flags = 0;
  // Leaves the sizes in the local header at 0 (as a writer that follows the
  // data with a data descriptor does, flag bit 3).
  bool SizesInDescriptor = false;
};

class TZipWriter {
 public:
  TZipWriter& Add(const QByteArray& name, const QByteArray& data, quint16 method = 0);
  TZipWriter& Add(const TZipWriterEntry& entry);
  TZipWriter& Folder(const QByteArray& name);
  TZipWriter& Comment(const QByteArray& comment);

  QByteArray Bytes() const;
  bool Save(const QString& fileName) const;

 private:
  QList<TZipWriterEntry> FEntries;
  QByteArray FComment;
};

// `data` as raw deflate data (no zlib header), as zip archives hold it.
QByteArray RawDeflate(const QByteArray& data);

// Bytes that do not compress: a fixed pseudo-random sequence.
QByteArray NoiseBytes(int count, quint32 seed = 1);

}  // namespace TestSupport
