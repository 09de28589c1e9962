// A small reader for zip archives: single-disk archives without ZIP64
// extensions, entries stored or deflated. The self-update takes the new
// program out of the downloaded archive with it. Nothing is written to the
// archive.
//
// Opening reads the end-of-central-directory record (searched backwards
// from the end of the file, through a comment of up to 65,535 bytes), then
// every central-directory record and every entry's local header. An entry
// is found by its normalised name: "\" becomes "/", everything up to and
// including a ":/" after the first character is dropped (a drive letter),
// then one leading "/"; the lookup ignores the case of the ASCII letters. When
// two entries share a name the later one wins.
//
// An entry's data is handed out as a read-only stream over the archive
// stream: the stored bytes as they are, or inflated from raw deflate data
// with zlib. The data length is the one in the local header (an archive that
// puts the sizes in a data descriptor after the data gives empty data). CRC-32
// values are not checked: damaged data shows as an inflate error or as short
// data; whoever needs more checks the bytes themselves (the self-update
// checks a signature).
//
// Nothing here throws: a failure returns false or null and leaves its text
// in ErrorString(). The texts are fixed: "Can't open zip archive" for an
// archive whose directory cannot be read, "Cannot open file <name>" for a
// file that cannot be opened, "Can't get the stream for folder",
// "Unsupported compression method", and for the entry stream "negative
// position", "invalid position" and "Unsupported feature" (writing).
#pragma once

#include <QHash>
#include <QIODevice>
#include <QString>
#include <memory>
#include <vector>

// The compression methods of the format, by their numbers 0 to 11. Only
// cmStored and cmDeflated can be read.
enum class TCompressionMethod : quint8 {
  cmStored,
  cmShrunk,
  cmReduced1,
  cmReduced2,
  cmReduced3,
  cmReduced4,
  cmImploded,
  cmTokenizingReserved,
  cmDeflated,
  cmDeflated64,
  cmDCLImploding,
  cmPKWAREReserved
};

enum class TArchiveMode { ArchiveModeNone, ArchiveModeOpen, ArchiveModeCreate };

// The end-of-central-directory record (22 bytes and the comment, which is
// not read). FOffsetEOCD is the record's file offset, -1 until found.
struct TEndOfCentralDirectoryRecord {
  quint16 FDiskNumber = 0;
  quint16 FStartDisk = 0;
  quint16 FThisDiskEntries = 0;
  quint16 FTotalEntries = 0;
  quint32 FSizeOfCD = 0;
  quint32 FOffsetOfStartCD = 0;
  quint16 FCommentLen = 0;
  qint32 FOffsetEOCD = -1;
};

// One central-directory record (46 bytes, the name, then the extra field and
// the comment, which are skipped).
struct TCentralDirectoryFile {
  quint16 FVersionMadeBy = 0;
  quint16 FVersionNeededToExtract = 0;
  quint16 FGeneralPurposeBitFlags = 0;
  quint16 FCompressionMethod = 0;
  quint32 FLastmodFileTimeDate = 0;
  quint32 FCrc32 = 0;
  quint32 FCompressedSize = 0;
  quint32 FUnCompressedSize = 0;
  quint16 FFileNameLength = 0;
  quint16 FExtraFieldLength = 0;
  quint16 FFileCommentLength = 0;
  quint16 FDiscNumberStart = 0;
  quint16 FInternalFileAttributes = 0;
  quint32 FExternalFileAttributes = 0;
  quint32 FRelativeOffsetOfLocalHeader = 0;
  QString FFileName;
};

// One local file header (30 bytes, the name and the extra field).
struct TLocalFile {
  quint16 FVersionNeededToExtract = 0;
  quint16 FGeneralPurposeBitFlags = 0;
  quint16 FCompressionMethod = 0;
  quint32 FLastModFileTimeDate = 0;
  quint32 FCrc32 = 0;
  quint32 FCompressedSize = 0;
  quint32 FUncompressedSize = 0;
  quint16 FFilenameLength = 0;
  quint16 FExtrafieldLength = 0;
  QString FFileName;
};

class TZipEntry {
 public:
  explicit TZipEntry(const TCentralDirectoryFile& cdFile);

  // The name as stored, and the normalised one the index uses.
  const QString& FileName() const { return FCdFile.FFileName; }
  QString ZipFileName() const;
  // The MS-DOS directory attribute (16) is set.
  bool IsFolder() const;
  // The low byte of the central record's method; values above 11 stay as read.
  TCompressionMethod CompressionMethod() const;
  quint32 UncompressedSize() const { return FCdFile.FUnCompressedSize; }
  const TCentralDirectoryFile& CdFile() const { return FCdFile; }
  // Set once the local header was read.
  const TLocalFile* LFile() const { return FLFile.get(); }
  qint64 DataOffset() const { return FDataOffset; }
  qint64 DataLength() const { return FLFile ? FLFile->FCompressedSize : 0; }

  // Reads the local header at the central record's offset; false when it is
  // missing or does not start with its signature.
  bool ReadLocalFile(QIODevice& inputstream);
  // A stream of the entry's uncompressed bytes over `inputstream`, which
  // must outlive it; null with the reason in `error` for a folder or a
  // method other than stored or deflated.
  std::unique_ptr<QIODevice> GetStream(QIODevice* inputstream, QString* error) const;

 private:
  TCentralDirectoryFile FCdFile;
  std::unique_ptr<TLocalFile> FLFile;
  qint64 FDataOffset = 0;
};

// The entries in central-directory order, with the name index.
class TZipEntries {
 public:
  int Count() const { return int(FEntries.size()); }
  const TZipEntry& Entry(int index) const { return *FEntries[std::size_t(index)]; }
  TZipEntry& Entry(int index) { return *FEntries[std::size_t(index)]; }
  void Add(std::unique_ptr<TZipEntry> entry);

  // The entry found under `filename` (normalised as above), or null.
  const TZipEntry* Find(const QString& filename) const;
  bool Exists(const QString& filename) const { return Find(filename) != nullptr; }
  // The central directory's uncompressed size of the entry; 0 when not found.
  qint32 GetUncompressedSize(const QString& FileName) const;

 private:
  std::vector<std::unique_ptr<TZipEntry>> FEntries;
  QHash<QString, int> FNameIndex;
};

class TCentralDirectory {
 public:
  // Reads the end record, the central directory and the local headers.
  // False when any of them is missing or damaged.
  bool Parse(QIODevice& stream);

  const TEndOfCentralDirectoryRecord& EOCD() const { return FEOCD; }
  const TZipEntries& Entries() const { return FZes; }

 private:
  bool FindEndOfCentralDirectory(QIODevice& stream);

  TEndOfCentralDirectoryRecord FEOCD;
  TZipEntries FZes;
};

class TZipArchive {
 public:
  TZipArchive() = default;
  ~TZipArchive();
  TZipArchive(const TZipArchive&) = delete;
  TZipArchive& operator=(const TZipArchive&) = delete;

  // Opens the file for reading and parses its directory.
  bool OpenArchive(const QString& filename);
  // The same over a stream the caller keeps owning (and keeps alive while
  // this archive and the streams it handed out live).
  bool OpenArchive(QIODevice* stream);

  TArchiveMode Mode() const { return FMode; }
  const TZipEntries& ZipEntries() const { return Fcd.Entries(); }
  const TCentralDirectory& CentralDirectory() const { return Fcd; }
  // The reason of the last failure; empty when OpenFile found no entry.
  const QString& ErrorString() const { return FError; }

  // The stream of the entry named `filename`, which the caller frees before
  // the archive; null when no entry has that name or it cannot be read.
  std::unique_ptr<QIODevice> OpenFile(const QString& filename);

  // Writes the entry named `entryName` to the file `target` (whole or not at
  // all), refusing an entry whose stored name would leave the folder it is
  // unpacked to, and one whose data is shorter than its stated size.
  bool ExtractFile(const QString& entryName, const QString& target);

  // A stored name that stays inside the folder it is unpacked to: relative
  // (no leading "/" or "\", no drive letter) and without a ".." part.
  static bool IsSafeEntryName(const QString& storedName);

 private:
  QIODevice* FInputStream = nullptr;
  TCentralDirectory Fcd;
  TArchiveMode FMode = TArchiveMode::ArchiveModeNone;
  bool FFreeOnDestroy = false;
  QString FError;
};

// A read-only stream over the part of another stream that starts at
// `offset` and holds `size` bytes. Every read positions the base stream
// first, so several sub-streams can share one base stream.
class TZipSubStream : public QIODevice {
 public:
  enum class TSeekOrigin { Begin, Current, End };

  TZipSubStream(QIODevice* baseStream, qint64 offset, qint64 size);

  // Positions from 0 to the size inclusive are accepted; a negative one
  // fails with "negative position", one beyond the size with "invalid
  // position".
  bool Seek(qint64 offset, TSeekOrigin origin);
  bool seek(qint64 pos) override { return Seek(pos, TSeekOrigin::Begin); }
  qint64 size() const override { return FSize; }
  bool isSequential() const override { return false; }

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char* data, qint64 maxSize) override;

 private:
  QIODevice* FBaseStream;
  qint64 FOffset;
  qint64 FPosition = 0;
  qint64 FSize;
};

namespace ZipNames {

// The index form of an entry name (normalised, ASCII letters lower-cased).
QString IndexKey(const QString& name);
// The normalised form without the case folding.
QString Normalise(const QString& name);

}  // namespace ZipNames
