/*
 * Reads a zip archive from a seekable QIODevice. TCentralDirectory::Parse finds the end record by
 * a backwards search, walks the central records into TZipEntries, which indexes them by
 * case-folded normalised name, and then reads each entry's local header to learn where its data
 * starts and how long it is. TZipArchive owns or borrows the device. OpenFile and ExtractFile hand
 * an entry's bytes out through a TZipSubStream, wrapped in TZipInflateStream when the entry is
 * deflated. Every stream shares the one archive device and repositions it on each read, so Parse
 * must have succeeded first and the device must outlive the streams.
 */
#include "services/ZipArchive.h"

#include <zlib.h>

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <cstring>

#include "platform/CodePages.h"

namespace {

// Record signatures, compared with memcmp against the first four bytes of a record by HasSignature
// and by the end-record search.
const char kEndSignature[] = {'P', 'K', 5, 6};
const char kCentralSignature[] = {'P', 'K', 1, 2};
const char kLocalSignature[] = {'P', 'K', 3, 4};

// The fixed part of each record, before its variable-length name, extra field or comment.
constexpr qint64 kEndRecordSize = 22;
constexpr qint64 kCentralRecordSize = 46;
constexpr qint64 kLocalRecordSize = 30;
// The end record with the longest comment the format allows.
constexpr qint64 kEndSearchRange = kEndRecordSize + 65535;
// The end record is searched in reads of at most this many bytes, walking backwards from the
// file's end.
constexpr qint64 kSearchWindow = 256;
// Neighbouring search windows share this many bytes, so that a signature
// cut by a window's edge is still whole in the next one.
constexpr qint64 kWindowOverlap = 3;

constexpr quint32 kDirectoryAttribute = 0x10;
// General-purpose flag bit 11: the entry's name is UTF-8.
constexpr quint16 kUtf8NameFlag = 0x0800;

// The one text for every way OpenArchive(QIODevice*) can fail, whether the device is unusable or
// the directory is damaged.
QString OpenFailure() { return QStringLiteral("Can't open zip archive"); }

// Little-endian fields read one after another from a record's bytes.
class TRecordReader {
 public:
  // Holds a reference, so the byte array must outlive the reader. Callers build it only over
  // arrays that ReadExactly filled to the full record size, because the reads themselves do not
  // check the length.
  explicit TRecordReader(const QByteArray& bytes) : FBytes(bytes) {}
  quint16 U16() {
    const auto* p = reinterpret_cast<const uchar*>(FBytes.constData()) + FPos;
    FPos += 2;
    return quint16(p[0] | (p[1] << 8));
  }
  // Low half first: the bytes 01 02 03 04 give 0x04030201.
  quint32 U32() {
    const quint32 low = U16();
    return low | (quint32(U16()) << 16);
  }
  void Skip(int count) { FPos += count; }

 private:
  const QByteArray& FBytes;
  int FPos = 0;
};

// False for a failed seek, a short read or an offset outside 0..size, so every caller can treat
// false as a damaged archive. A count of 0 at an offset in range succeeds with an empty array.
bool ReadExactly(QIODevice& stream, qint64 offset, qint64 count, QByteArray& bytes) {
  // Offsets come from the archive: one past the end is refused here, before
  // the device warns about it.
  if (offset < 0 || offset > stream.size() || !stream.seek(offset)) return false;
  bytes = stream.read(count);
  return bytes.size() == count;
}

// False for arrays shorter than four bytes, so a truncated record never matches.
bool HasSignature(const QByteArray& bytes, const char (&signature)[4]) {
  return bytes.size() >= 4 && std::memcmp(bytes.constData(), signature, 4) == 0;
}

// Names are in the system's ANSI code page, as the archivers of the
// program's home platform write them, unless the archive marks them UTF-8.
QString DecodeName(const QByteArray& bytes, quint16 flags) {
  if (flags & kUtf8NameFlag) return QString::fromUtf8(bytes);
  return Platform::DecodeText(bytes, Platform::TCodePage::Windows1252);
}

// The entry's deflated data, inflated as it is read. Owns the sub-stream
// it reads from.
class TZipInflateStream : public QIODevice {
 public:
  // Takes ownership of the sub-stream. The inflater is set up at once, but a failure is only
  // reported on the first read, through FReady.
  explicit TZipInflateStream(std::unique_ptr<QIODevice> source) : FSource(std::move(source)) {
    std::memset(&FZ, 0, sizeof FZ);
    // Negative window bits: raw deflate data, no zlib header or check value.
    FReady = inflateInit2(&FZ, -MAX_WBITS) == Z_OK;
    // Opened unbuffered, so each read goes straight to readData. QIODevice refuses reads on a
    // device that is not open.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  }
  ~TZipInflateStream() override {
    // inflateEnd is called only after a successful inflateInit2.
    if (FReady) inflateEnd(&FZ);
  }
  // Sequential: no seeking and no size, since the inflated length is known only by reading to the
  // end.
  bool isSequential() const override { return true; }

 protected:
  // Refills FInput from the source and inflates into the caller's buffer until maxSize bytes are
  // produced or the deflate stream ends. Input not yet consumed stays in FInput between calls
  // (avail_in), so a small maxSize never loses data.
  qint64 readData(char* data, qint64 maxSize) override {
    if (!FReady) {
      setErrorString(QStringLiteral("The inflater could not be set up"));
      return -1;
    }
    qint64 produced = 0;
    while (produced < maxSize && !FEnded) {
      if (FZ.avail_in == 0) {
        const qint64 got = FSource->read(FInput, sizeof FInput);
        if (got < 0) {
          setErrorString(FSource->errorString());
          // Bytes already inflated in this call are handed back rather than dropped; -1 is
          // returned only when there are none.
          return produced > 0 ? produced : -1;
        }
        // Truncated data: what was inflated so far is all there is.
        if (got == 0) break;
        FZ.next_in = reinterpret_cast<Bytef*>(FInput);
        FZ.avail_in = uInt(got);
      }
      // Capped at 2^30 so the count fits zlib's unsigned avail_out. For example, a maxSize of 3
      // GiB gives a first pass of 1 GiB, and the loop goes on while produced is below maxSize.
      const uInt room = uInt(std::min<qint64>(maxSize - produced, 1 << 30));
      FZ.next_out = reinterpret_cast<Bytef*>(data + produced);
      FZ.avail_out = room;
      // Z_BUF_ERROR only means no progress was possible with this input or output, so the loop
      // continues. The next pass fetches more input, or the loop stops once produced reaches
      // maxSize.
      const int status = inflate(&FZ, Z_NO_FLUSH);
      produced += room - FZ.avail_out;
      if (status == Z_STREAM_END) {
        // After the end, later calls skip the loop and return 0, which QIODevice takes as end of
        // data.
        FEnded = true;
      } else if (status != Z_OK && status != Z_BUF_ERROR) {
        setErrorString(QString::fromLatin1(FZ.msg ? FZ.msg : "data error"));
        // Set so that later reads return 0 instead of feeding zlib again after a data error.
        FEnded = true;
        return produced > 0 ? produced : -1;
      }
    }
    return produced;
  }
  qint64 writeData(const char*, qint64) override {
    setErrorString(QStringLiteral("Unsupported feature"));
    return -1;
  }

 private:
  std::unique_ptr<QIODevice> FSource;
  z_stream FZ;
  bool FReady = false;
  bool FEnded = false;
  // 64 KiB of compressed input per source read. The array lives inside the object, so each inflate
  // stream is at least that large.
  char FInput[64 * 1024];
};

}  // namespace

namespace ZipNames {

// Example: "C:\dir\a.txt" becomes "C:/dir/a.txt", then ":/" is found at index 1 and the result is
// "dir/a.txt". The drive part goes only when ":/" is found after the first character, so ":/x"
// stays as it is.
QString Normalise(const QString& name) {
  QString result = name;
  result.replace(QLatin1Char('\\'), QLatin1Char('/'));
  const qsizetype drive = result.indexOf(QLatin1String(":/"));
  if (drive > 0) result.remove(0, drive + 2);
  if (result.startsWith(QLatin1Char('/'))) result.remove(0, 1);
  return result;
}

// Only A to Z are folded, independent of locale. "README.TXT" and "readme.txt" give the same key,
// but non-ASCII letters keep their case.
QString IndexKey(const QString& name) {
  QString key = Normalise(name);
  for (QChar& c : key)
    if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + ('a' - 'A'));
  return key;
}

}  // namespace ZipNames

// ---------------------------------------------------------------------------
// TZipEntry

TZipEntry::TZipEntry(const TCentralDirectoryFile& cdFile) : FCdFile(cdFile) {}

QString TZipEntry::ZipFileName() const { return ZipNames::Normalise(FCdFile.FFileName); }

bool TZipEntry::IsFolder() const { return (FCdFile.FExternalFileAttributes & kDirectoryAttribute) != 0; }

TCompressionMethod TZipEntry::CompressionMethod() const {
  return TCompressionMethod(quint8(FCdFile.FCompressionMethod & 0xFF));
}

// Reads the 30-byte local header at the offset the central record gives, then its name.
// FDataOffset uses the local name and extra-field lengths, not the central ones: a header at 100
// with name 9 and extra 28 puts the data at 100+30+9+28 = 167. FLFile is set only on success, so
// DataLength stays 0 after a failure.
bool TZipEntry::ReadLocalFile(QIODevice& inputstream) {
  const qint64 offset = FCdFile.FRelativeOffsetOfLocalHeader;
  QByteArray bytes;
  if (!ReadExactly(inputstream, offset, kLocalRecordSize, bytes) || !HasSignature(bytes, kLocalSignature))
    return false;
  auto local = std::make_unique<TLocalFile>();
  TRecordReader r(bytes);
  r.Skip(4);
  local->FVersionNeededToExtract = r.U16();
  local->FGeneralPurposeBitFlags = r.U16();
  local->FCompressionMethod = r.U16();
  local->FLastModFileTimeDate = r.U32();
  local->FCrc32 = r.U32();
  local->FCompressedSize = r.U32();
  local->FUncompressedSize = r.U32();
  local->FFilenameLength = r.U16();
  local->FExtrafieldLength = r.U16();
  QByteArray name;
  if (!ReadExactly(inputstream, offset + kLocalRecordSize, local->FFilenameLength, name)) return false;
  local->FFileName = DecodeName(name, local->FGeneralPurposeBitFlags);
  FDataOffset = offset + kLocalRecordSize + local->FFilenameLength + local->FExtrafieldLength;
  FLFile = std::move(local);
  return true;
}

// The stored case reads DataLength raw bytes from DataOffset. The deflated case reads the same
// range through an inflater that owns its sub-stream. Both rely on ReadLocalFile having run, since
// both values come from the local header.
std::unique_ptr<QIODevice> TZipEntry::GetStream(QIODevice* inputstream, QString* error) const {
  if (IsFolder()) {
    if (error) *error = QStringLiteral("Can't get the stream for folder");
    return nullptr;
  }
  switch (CompressionMethod()) {
    case TCompressionMethod::cmStored:
      return std::make_unique<TZipSubStream>(inputstream, FDataOffset, DataLength());
    case TCompressionMethod::cmDeflated:
      return std::make_unique<TZipInflateStream>(
          std::make_unique<TZipSubStream>(inputstream, FDataOffset, DataLength()));
    default:
      if (error) *error = QStringLiteral("Unsupported compression method");
      return nullptr;
  }
}

// ---------------------------------------------------------------------------
// TZipEntries

void TZipEntries::Add(std::unique_ptr<TZipEntry> entry) {
  // A later entry with the same key overwrites the index slot while both stay in FEntries. The
  // index stores positions, which stay valid because FEntries only grows through Add.
  FNameIndex.insert(ZipNames::IndexKey(entry->FileName()), int(FEntries.size()));
  FEntries.push_back(std::move(entry));
}

const TZipEntry* TZipEntries::Find(const QString& filename) const {
  const auto found = FNameIndex.constFind(ZipNames::IndexKey(filename));
  return found == FNameIndex.constEnd() ? nullptr : FEntries[std::size_t(*found)].get();
}

// 0 for a missing entry, the same as for an empty one.
qint32 TZipEntries::GetUncompressedSize(const QString& FileName) const {
  const TZipEntry* entry = Find(FileName);
  return entry ? qint32(entry->UncompressedSize()) : 0;
}

// ---------------------------------------------------------------------------
// TCentralDirectory

bool TCentralDirectory::FindEndOfCentralDirectory(QIODevice& stream) {
  // Scans backwards in windows of up to 256 bytes, never further back than the 22-byte record plus
  // the longest comment. Each next window ends 3 bytes into the previous one. For a 1000-byte file
  // the windows are 744..1000, 491..747, 238..494 and 0..241.
  const qint64 size = stream.size();
  // A file of 22 bytes or less is refused before any read.
  if (size <= kEndRecordSize) return false;
  const qint64 rangeStart = size - std::min(size, kEndSearchRange);
  qint64 windowEnd = size;
  for (;;) {
    const qint64 windowStart = std::max(rangeStart, windowEnd - kSearchWindow);
    QByteArray window;
    if (windowEnd - windowStart < 4 || !ReadExactly(stream, windowStart, windowEnd - windowStart, window))
      return false;
    // The occurrence nearest the end wins: a comment may hold the signature.
    for (qsizetype i = window.size() - 4; i >= 0; --i) {
      if (std::memcmp(window.constData() + i, kEndSignature, 4) != 0) continue;
      const qint64 offset = windowStart + i;
      QByteArray record;
      // A hit closer than 22 bytes to the end cannot hold the whole record, so ReadExactly fails
      // and the whole search returns false.
      if (!ReadExactly(stream, offset, kEndRecordSize, record)) return false;
      TRecordReader r(record);
      r.Skip(4);
      FEOCD.FDiskNumber = r.U16();
      FEOCD.FStartDisk = r.U16();
      FEOCD.FThisDiskEntries = r.U16();
      FEOCD.FTotalEntries = r.U16();
      FEOCD.FSizeOfCD = r.U32();
      FEOCD.FOffsetOfStartCD = r.U32();
      FEOCD.FCommentLen = r.U16();
      FEOCD.FOffsetEOCD = qint32(offset);
      return true;
    }
    // Once the window reaching rangeStart has been searched, no signature lies in the allowed
    // range.
    if (windowStart == rangeStart) return false;
    windowEnd = windowStart + kWindowOverlap;
  }
}

// Reads FTotalEntries central records one after another from the offset the end record gives. Each
// record spans 46 bytes plus its name, extra-field and comment lengths: 46+12+24+0 = 82 bytes to
// the next one. A failure returns false, with the entries parsed so far left in FZes.
bool TCentralDirectory::Parse(QIODevice& stream) {
  if (!FindEndOfCentralDirectory(stream)) return false;
  qint64 offset = FEOCD.FOffsetOfStartCD;
  for (int i = 0; i < FEOCD.FTotalEntries; ++i) {
    QByteArray bytes;
    if (!ReadExactly(stream, offset, kCentralRecordSize, bytes) || !HasSignature(bytes, kCentralSignature))
      return false;
    TCentralDirectoryFile cd;
    TRecordReader r(bytes);
    r.Skip(4);
    cd.FVersionMadeBy = r.U16();
    cd.FVersionNeededToExtract = r.U16();
    cd.FGeneralPurposeBitFlags = r.U16();
    cd.FCompressionMethod = r.U16();
    cd.FLastmodFileTimeDate = r.U32();
    cd.FCrc32 = r.U32();
    cd.FCompressedSize = r.U32();
    cd.FUnCompressedSize = r.U32();
    cd.FFileNameLength = r.U16();
    cd.FExtraFieldLength = r.U16();
    cd.FFileCommentLength = r.U16();
    cd.FDiscNumberStart = r.U16();
    cd.FInternalFileAttributes = r.U16();
    cd.FExternalFileAttributes = r.U32();
    cd.FRelativeOffsetOfLocalHeader = r.U32();
    QByteArray name;
    if (!ReadExactly(stream, offset + kCentralRecordSize, cd.FFileNameLength, name)) return false;
    cd.FFileName = DecodeName(name, cd.FGeneralPurposeBitFlags);
    offset += kCentralRecordSize + cd.FFileNameLength + cd.FExtraFieldLength + cd.FFileCommentLength;
    FZes.Add(std::make_unique<TZipEntry>(cd));
  }
  // Every entry's local header must be read, so one damaged header fails the whole open.
  for (int i = 0; i < FZes.Count(); ++i)
    if (!FZes.Entry(i).ReadLocalFile(stream)) return false;
  return true;
}

// ---------------------------------------------------------------------------
// TZipArchive

TZipArchive::~TZipArchive() {
  // Only a QFile that OpenArchive(const QString&) created is deleted; a caller's stream is left to
  // the caller.
  if (FFreeOnDestroy) delete FInputStream;
}

// The QFile moves into FInputStream only when parsing succeeded. On failure, unique_ptr closes and
// frees it, and the stream overload has already set FInputStream back to null.
bool TZipArchive::OpenArchive(const QString& filename) {
  auto file = std::make_unique<QFile>(filename);
  if (!file->open(QIODevice::ReadOnly)) {
    FError = QStringLiteral("Cannot open file %1").arg(filename);
    return false;
  }
  if (!OpenArchive(file.get())) return false;
  FInputStream = file.release();
  FFreeOnDestroy = true;
  return true;
}

bool TZipArchive::OpenArchive(QIODevice* stream) {
  FInputStream = stream;
  FMode = TArchiveMode::ArchiveModeOpen;
  // Parse seeks to offsets taken from the archive, so a sequential device is refused before Parse
  // is tried. All four failures give the same text.
  if (stream == nullptr || !stream->isReadable() || stream->isSequential() || !Fcd.Parse(*stream)) {
    FError = OpenFailure();
    FInputStream = nullptr;
    return false;
  }
  FError.clear();
  return true;
}

std::unique_ptr<QIODevice> TZipArchive::OpenFile(const QString& filename) {
  FError.clear();
  // With no open archive or no such name, the result is null and FError stays empty. Callers can
  // tell this apart from an entry whose stream cannot be built.
  const TZipEntry* entry = FInputStream ? Fcd.Entries().Find(filename) : nullptr;
  if (entry == nullptr) return nullptr;
  return entry->GetStream(FInputStream, &FError);
}

// Works on the name as given, not the normalised one. "a\..\b" becomes "a/../b" and is refused for
// its ".." part, and any colon is refused. "..b/c" passes, since only whole parts equal to ".."
// count.
bool TZipArchive::IsSafeEntryName(const QString& storedName) {
  QString name = storedName;
  name.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char(':'))) return false;
  const QStringList parts = name.split(QLatin1Char('/'));
  return !parts.contains(QStringLiteral(".."));
}

bool TZipArchive::ExtractFile(const QString& entryName, const QString& target) {
  const TZipEntry* entry = FInputStream ? Fcd.Entries().Find(entryName) : nullptr;
  if (entry == nullptr) {
    FError = QStringLiteral("The archive holds no entry %1").arg(entryName);
    return false;
  }
  // The stored name is checked rather than entryName, because the lookup normalises away leading
  // slashes and drives that the stored name may still carry.
  if (!IsSafeEntryName(entry->FileName())) {
    FError = QStringLiteral("The entry name %1 leaves the folder it is unpacked to").arg(entry->FileName());
    return false;
  }
  std::unique_ptr<QIODevice> data = entry->GetStream(FInputStream, &FError);
  if (!data) return false;
  // QSaveFile writes to a temporary file and replaces target only on commit, so a failed or short
  // extraction leaves an earlier target untouched.
  QSaveFile out(target);
  if (!out.open(QIODevice::WriteOnly)) {
    FError = QStringLiteral("Cannot create file %1").arg(target);
    return false;
  }
  // The central directory's uncompressed size bounds the loop, so no more than that is written.
  // Data that ends sooner gives got 0 and the "Stream read error" text.
  qint64 left = entry->UncompressedSize();
  char buffer[64 * 1024];
  while (left > 0) {
    const qint64 got = data->read(buffer, std::min<qint64>(left, sizeof buffer));
    if (got <= 0) {
      FError = got < 0 ? data->errorString() : QStringLiteral("Stream read error");
      out.cancelWriting();
      return false;
    }
    // A short write leaves left above 0, which the check below turns into the write error. Without
    // commit, QSaveFile discards its temporary file.
    if (out.write(buffer, got) != got) break;
    left -= got;
  }
  if (left > 0 || !out.commit()) {
    FError = QStringLiteral("Cannot write file %1").arg(target);
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// TZipSubStream

TZipSubStream::TZipSubStream(QIODevice* baseStream, qint64 offset, qint64 size)
    : FBaseStream(baseStream), FOffset(offset), FSize(std::max<qint64>(size, 0)) {
  // Opened for writing too, so that a write reaches writeData and fails with
  // its own text instead of Qt's warning about a read-only device.
  open(QIODevice::ReadWrite | QIODevice::Unbuffered);
}

// Begin, Current and End are resolved to a position from the start of the part. With FSize 100 and
// FPosition 40, Current -50 gives -10 and fails, and End -30 gives 70.
bool TZipSubStream::Seek(qint64 offset, TSeekOrigin origin) {
  qint64 target = offset;
  if (origin == TSeekOrigin::Current) target = FPosition + offset;
  if (origin == TSeekOrigin::End) target = FSize + offset;
  if (target < 0) {
    setErrorString(QStringLiteral("negative position"));
    return false;
  }
  if (target > FSize) {
    setErrorString(QStringLiteral("invalid position"));
    return false;
  }
  FPosition = target;
  // Calls the base QIODevice::seek, not the override, so there is no recursion. This keeps
  // QIODevice's own pos() in step with FPosition.
  return QIODevice::seek(target);
}

qint64 TZipSubStream::readData(char* data, qint64 maxSize) {
  // Reads are clipped to the part's end. With FSize 100, FPosition 90 and maxSize 64, 10 bytes are
  // read, and the next call returns 0, which QIODevice takes as end of data.
  const qint64 count = std::min(maxSize, FSize - FPosition);
  if (count <= 0) return 0;
  const qint64 at = FOffset + FPosition;
  // The base stream is repositioned before every read, since other sub-streams may have moved it.
  // An offset past its end reads as end of data, not as an error.
  if (at > FBaseStream->size() || !FBaseStream->seek(at)) return 0;
  const qint64 got = FBaseStream->read(data, count);
  if (got < 0) {
    setErrorString(FBaseStream->errorString());
    return -1;
  }
  FPosition += got;
  return got;
}

qint64 TZipSubStream::writeData(const char*, qint64) {
  setErrorString(QStringLiteral("Unsupported feature"));
  return -1;
}
