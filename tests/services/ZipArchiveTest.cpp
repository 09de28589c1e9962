/*
 * Tests the zip reader on archives built in memory or on disk by TZipWriter, and once by Python's
 * zipfile module. It covers finding the end record behind comments of any length, listing entries
 * and finding them under normalised names, streaming stored and deflated data, and seeking within
 * an entry stream. It also covers refusing folders, other methods and names that leave the target
 * folder, and failing without a crash on cut or damaged bytes. The fixture keeps each in-memory
 * buffer alive as long as the archive opened over it, and streams are read in 1000-byte pieces.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "services/ZipArchive.h"
#include "services/ZipWriter.h"
#include "support/QtPrinters.h"

using TestSupport::NoiseBytes;
using TestSupport::TZipWriter;
using TestSupport::TZipWriterEntry;

namespace {

// Everything the stream gives, read in small pieces so that reads cross the
// inflater's and the sub-stream's block edges.
QByteArray ReadAll(QIODevice& stream, qint64 limit = 1 << 24) {
  QByteArray all;
  // 1000 bytes, not a power of two, so reads end in the middle of internal blocks.
  char buffer[1000];
  for (;;) {
    const qint64 got = stream.read(buffer, sizeof buffer);
    // Stops when read returns 0 or -1, or once more than limit bytes are collected; the limit is
    // checked before appending, so up to one buffer more can come back, and a stream claiming a
    // huge size still ends.
    if (got <= 0 || all.size() > limit) break;
    all.append(buffer, got);
  }
  return all;
}

class ZipArchiveTest : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return FDir.filePath(name); }

  // Opens `bytes` as an archive over a buffer kept by the fixture.
  bool Open(TZipArchive& archive, const QByteArray& bytes) {
    // The buffer is owned by FBuffers, not the archive, because the archive and its streams read
    // from it after Open returns; it lives until FBuffers is cleared or the fixture is destroyed.
    FBuffers.push_back(std::make_unique<QBuffer>());
    FBuffers.back()->setData(bytes);
    FBuffers.back()->open(QIODevice::ReadOnly);
    return archive.OpenArchive(FBuffers.back().get());
  }

  QByteArray EntryBytes(TZipArchive& archive, const QString& name) {
    std::unique_ptr<QIODevice> stream = archive.OpenFile(name);
    // A missing stream is a test failure reported with the archive's error text, and the entry
    // reads as empty bytes.
    if (!stream) {
      ADD_FAILURE() << "no stream for " << name.toStdString() << ": " << archive.ErrorString().toStdString();
      return {};
    }
    return ReadAll(*stream);
  }

  QTemporaryDir FDir;
  std::vector<std::unique_ptr<QBuffer>> FBuffers;
};

TEST_F(ZipArchiveTest, StoredAndDeflatedEntriesReadBackWhole) {
  // Repetitive text deflates to far fewer bytes, noise hardly at all, so both kinds of deflate
  // output are read; method 0 stores, 8 deflates.
  const QByteArray text = QByteArray("Statement converter, line after line.\n").repeated(4000);
  const QByteArray noise = NoiseBytes(300000);
  TZipWriter zip;
  zip.Add("readme.txt", text, 0)
      .Add("VARNOKA.exe", noise, 8)
      .Add("notes/text.txt", text, 8)
      .Add("empty", "", 8);
  ASSERT_TRUE(zip.Save(Path("a.zip")));

  TZipArchive archive;
  ASSERT_TRUE(archive.OpenArchive(Path("a.zip"))) << archive.ErrorString().toStdString();
  EXPECT_EQ(archive.Mode(), TArchiveMode::ArchiveModeOpen);
  const TZipEntries& entries = archive.ZipEntries();
  ASSERT_EQ(entries.Count(), 4);
  EXPECT_EQ(entries.Entry(0).FileName(), "readme.txt");
  EXPECT_EQ(entries.Entry(1).CompressionMethod(), TCompressionMethod::cmDeflated);
  EXPECT_EQ(entries.Entry(0).CompressionMethod(), TCompressionMethod::cmStored);
  // Sizes are looked up by name; a name not in the archive gives 0.
  EXPECT_EQ(entries.GetUncompressedSize(QStringLiteral("VARNOKA.exe")), noise.size());
  EXPECT_EQ(entries.GetUncompressedSize(QStringLiteral("missing.exe")), 0);
  EXPECT_TRUE(entries.Exists(QStringLiteral("notes/text.txt")));
  // Exists needs the whole stored path; the bare file name does not find notes/text.txt.
  EXPECT_FALSE(entries.Exists(QStringLiteral("text.txt")));

  EXPECT_EQ(EntryBytes(archive, QStringLiteral("readme.txt")), text);
  EXPECT_EQ(EntryBytes(archive, QStringLiteral("VARNOKA.exe")), noise);
  EXPECT_EQ(EntryBytes(archive, QStringLiteral("notes/text.txt")), text);
  EXPECT_EQ(EntryBytes(archive, QStringLiteral("empty")), QByteArray());
  // A missing entry gives no stream and leaves ErrorString empty.
  EXPECT_EQ(archive.OpenFile(QStringLiteral("missing.exe")), nullptr);
  EXPECT_EQ(archive.ErrorString(), "");

  // The lower-case name finds the entry stored with capitals, and the bytes are written to the
  // given path.
  ASSERT_TRUE(archive.ExtractFile(QStringLiteral("varnoka.exe"), Path("out.exe")));
  QFile out(Path("out.exe"));
  ASSERT_TRUE(out.open(QIODevice::ReadOnly));
  EXPECT_EQ(out.readAll(), noise);
}

TEST_F(ZipArchiveTest, StreamsOfOneArchiveCanBeReadInTurn) {
  TZipArchive archive;
  ASSERT_TRUE(Open(archive, TZipWriter().Add("a", "first entry", 0).Add("b", "second entry", 0).Bytes()));
  // Both streams read from the one buffer, yet each keeps its own position, so interleaved reads
  // give each entry's bytes in order.
  std::unique_ptr<QIODevice> a = archive.OpenFile(QStringLiteral("a"));
  std::unique_ptr<QIODevice> b = archive.OpenFile(QStringLiteral("b"));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->read(6), "first ");
  EXPECT_EQ(b->read(7), "second ");
  EXPECT_EQ(a->read(100), "entry");
  EXPECT_EQ(b->read(100), "entry");
}

TEST_F(ZipArchiveTest, ArchivesWrittenByPythonsZipfileRead) {
  const QString script = QStringLiteral(
      "import sys, zipfile\n"
      "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
      "    z.writestr('docs/', '')\n"
      "    z.writestr(zipfile.ZipInfo('plain.txt'), 'stored text ' * 50, zipfile.ZIP_STORED)\n"
      "    z.writestr('packed.txt', 'deflated text ' * 500, zipfile.ZIP_DEFLATED)\n"
      "    z.comment = b'made by zipfile'\n");
  QProcess python;
  // Needs python3 on the PATH; the script writes a folder entry, a stored and a deflated entry,
  // and an archive comment.
  python.start(QStringLiteral("python3"), {QStringLiteral("-c"), script, Path("py.zip")});
  ASSERT_TRUE(python.waitForFinished(30000));
  ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();

  TZipArchive archive;
  ASSERT_TRUE(archive.OpenArchive(Path("py.zip")));
  ASSERT_EQ(archive.ZipEntries().Count(), 3);
  // Entries keep central directory order, so docs/ is entry 0.
  EXPECT_TRUE(archive.ZipEntries().Entry(0).IsFolder());
  EXPECT_EQ(EntryBytes(archive, QStringLiteral("plain.txt")), QByteArray("stored text ").repeated(50));
  EXPECT_EQ(EntryBytes(archive, QStringLiteral("packed.txt")), QByteArray("deflated text ").repeated(500));
}

// The end record is searched backwards in windows of 256 bytes that overlap
// by 3: comment lengths that put its signature across a window's edge, and
// the longest comment the format allows.
TEST_F(ZipArchiveTest, CommentsOfAnyLengthUpTo65535BytesOpen) {
  // Lengths cluster where the signature of the 22-byte record falls across a window edge, and
  // include the largest comment, 65535.
  for (const int length : {0,   1,   20,  21,  230, 231, 232, 233, 234,  235,   236,  253,
                           254, 255, 256, 485, 486, 487, 488, 489, 1000, 65534, 65535}) {
    SCOPED_TRACE(length);
    TZipArchive archive;
    const QByteArray bytes = TZipWriter().Add("x.txt", "payload", 8).Comment(QByteArray(length, 'c')).Bytes();
    ASSERT_TRUE(Open(archive, bytes));
    // The record sits 22 bytes plus the comment before the end: with length 1000 it starts at size
    // - 1022.
    EXPECT_EQ(archive.CentralDirectory().EOCD().FOffsetEOCD, bytes.size() - 22 - length);
    EXPECT_EQ(archive.CentralDirectory().EOCD().FCommentLen, length);
    EXPECT_EQ(EntryBytes(archive, QStringLiteral("x.txt")), "payload");
  }
}

TEST_F(ZipArchiveTest, TheEndSignatureNearestTheEndWins) {
  // A comment that carries an end record of its own (an archive of no
  // entries): that one, nearest the end, is taken.
  const QByteArray fake = TZipWriter().Bytes();
  // An archive with no entries is just the 22-byte end record.
  ASSERT_EQ(fake.size(), 22);
  const QByteArray comment = QByteArray(3000, 'c') + fake + QByteArray(500, 'd');
  const QByteArray bytes = TZipWriter().Add("x.txt", "payload").Comment(comment).Bytes();
  TZipArchive archive;
  ASSERT_TRUE(Open(archive, bytes));
  // The embedded record starts 500 + 22 bytes before the end, nearer than the real one, so the
  // archive opens with that record's zero entries.
  EXPECT_EQ(archive.CentralDirectory().EOCD().FOffsetEOCD, bytes.size() - 500 - 22);
  EXPECT_EQ(archive.ZipEntries().Count(), 0);

  // A signature in the comment's last 21 bytes leaves no room for the record
  // it announces: the archive does not open.
  TZipArchive cut;
  // The comment's signature lies 9 bytes from the end, too few for a 22-byte record, and opening
  // fails even though a real record lies before it.
  EXPECT_FALSE(Open(cut, TZipWriter().Add("x.txt", "payload").Comment("PK\x05\x06 tail").Bytes()));
  EXPECT_EQ(cut.ErrorString(), "Can't open zip archive");
}

TEST_F(ZipArchiveTest, FilesOf22BytesOrLessAndFilesWithoutAnEndRecordDoNotOpen) {
  const QByteArray emptyArchive = TZipWriter().Bytes();
  // Empty, 2 bytes, the bare 22-byte record, 5000 bytes without a signature, and 70000 filler
  // bytes followed by the first 10 bytes of an archive.
  for (const QByteArray& bytes : {QByteArray(), QByteArray("PK"), emptyArchive, QByteArray(5000, 'x'),
                                  QByteArray(70000, 'x') + TZipWriter().Add("x", "y").Bytes().left(10)}) {
    SCOPED_TRACE(bytes.size());
    TZipArchive archive;
    EXPECT_FALSE(Open(archive, bytes));
    EXPECT_EQ(archive.ErrorString(), "Can't open zip archive");
    // After a failed open, OpenFile gives no stream.
    EXPECT_EQ(archive.OpenFile(QStringLiteral("x")), nullptr);
  }
  // One byte more than the bare end record opens, as an archive of no entries.
  TZipArchive one;
  // 23 bytes: the record plus one comment byte.
  EXPECT_TRUE(Open(one, TZipWriter().Comment("c").Bytes()));
  EXPECT_EQ(one.ZipEntries().Count(), 0);
  // An end record whose signature lies more than 65557 bytes before the end is not found.
  TZipArchive far;
  // The record starts 22 + 65536 = 65558 bytes before the end, one more than the 65557 searched
  // (65535 comment bytes plus the record).
  EXPECT_FALSE(Open(far, TZipWriter().Add("x", "y").Bytes() + QByteArray(65536, 'c')));
}

TEST_F(ZipArchiveTest, AFileThatCannotBeOpenedIsNamed) {
  TZipArchive archive;
  const QString name = Path("missing.zip");
  EXPECT_FALSE(archive.OpenArchive(name));
  // The message names the path as it was given.
  EXPECT_EQ(archive.ErrorString(), QStringLiteral("Cannot open file %1").arg(name));
}

TEST_F(ZipArchiveTest, NamesAreFoundInTheirNormalisedForm) {
  TZipWriter zip;
  zip.Add("varnoka.exe", "program")
      .Add("Sub\\Notes.TXT", "notes")
      .Add("dup.txt", "first")
      .Add("DUP.TXT", "second")
      .Add("\xC9t\xE9.txt", "latin")  // Windows-1252 bytes
      .Add("a:b.txt", "colon");
  TZipArchive archive;
  ASSERT_TRUE(Open(archive, zip.Bytes()));
  struct TCase {
    const char* Lookup;
    const char* Expected;  // nullptr: not found
  } cases[] = {
      {"varnoka.exe", "program"},
      {"VARNOKA.EXE", "program"},
      {"/varnoka.exe", "program"},
      {"C:\\varnoka.exe", "program"},
      {"C:/varnoka.exe", "program"},
      {"\\varnoka.exe", "program"},
      {"//varnoka.exe", nullptr},
      {":/varnoka.exe", nullptr},
      {"sub/notes.txt", "notes"},
      {"SUB\\NOTES.TXT", "notes"},
      {"D:\\sub\\notes.txt", "notes"},
      {"dup.txt", "second"},
      {"ét\xC3\xA9.txt", nullptr},
      {"Été.txt", "latin"},
      {"a:b.txt", "colon"},
      {"notes.txt", nullptr},
  };
  // Case is ignored for these ASCII names, backslash equals slash, and one leading slash,
  // backslash or drive such as C: or D: is dropped; a doubled slash or a bare colon prefix finds
  // nothing; of dup.txt and DUP.TXT the later entry wins; É and é are not matched to each other.
  for (const TCase& c : cases) {
    const QString lookup = QString::fromUtf8(c.Lookup);
    SCOPED_TRACE(c.Lookup);
    EXPECT_EQ(archive.ZipEntries().Exists(lookup), c.Expected != nullptr);
    if (c.Expected) {
      EXPECT_EQ(EntryBytes(archive, lookup), c.Expected);
    }
  }
  // FileName keeps the stored backslash; ZipFileName gives the name with forward slashes.
  EXPECT_EQ(archive.ZipEntries().Entry(1).FileName(), "Sub\\Notes.TXT");
  EXPECT_EQ(archive.ZipEntries().Entry(1).ZipFileName(), "Sub/Notes.TXT");
  // Without the UTF-8 flag the stored bytes are read as Windows-1252, as the entry's expected name
  // shows.
  EXPECT_EQ(archive.ZipEntries().Entry(4).FileName(), "Été.txt");

  // A name the archive marks as UTF-8 (flag bit 11) is read as UTF-8.
  TZipWriterEntry utf8;
  utf8.Name = "\xC3\xA9t\xC3\xA9.txt";
  utf8.Data = "utf8";
  utf8.Flags = 0x0800;
  TZipArchive marked;
  ASSERT_TRUE(Open(marked, TZipWriter().Add(utf8).Bytes()));
  EXPECT_EQ(marked.ZipEntries().Entry(0).FileName(), "été.txt");
}

TEST_F(ZipArchiveTest, FoldersAndOtherMethodsGiveNoStream) {
  TZipWriter zip;
  // One folder entry plus entries with methods 12, 9 and 1, none of which the reader streams.
  zip.Folder("docs/")
      .Add("bzip2.bin", "BZh9...", 12)
      .Add("deflate64.bin", "....", 9)
      .Add("shrunk.bin", "..", 1);
  TZipArchive archive;
  ASSERT_TRUE(Open(archive, zip.Bytes()));
  const TZipEntry& folder = archive.ZipEntries().Entry(0);
  EXPECT_TRUE(folder.IsFolder());
  EXPECT_FALSE(archive.ZipEntries().Entry(1).IsFolder());
  // The folder lookup ignores case too; its stream is refused with a message of its own.
  EXPECT_EQ(archive.OpenFile(QStringLiteral("DOCS/")), nullptr);
  EXPECT_EQ(archive.ErrorString(), "Can't get the stream for folder");
  for (const char* name : {"bzip2.bin", "deflate64.bin", "shrunk.bin"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(archive.OpenFile(QString::fromLatin1(name)), nullptr);
    EXPECT_EQ(archive.ErrorString(), "Unsupported compression method");
    // ExtractFile fails with the same error and writes no file, checked after the loop.
    EXPECT_FALSE(archive.ExtractFile(QString::fromLatin1(name), Path("out.bin")));
    EXPECT_EQ(archive.ErrorString(), "Unsupported compression method");
  }
  EXPECT_FALSE(QFile::exists(Path("out.bin")));
}

TEST_F(ZipArchiveTest, EntryStreamSeeksFromZeroToItsSizeInclusive) {
  TZipArchive archive;
  ASSERT_TRUE(Open(archive, TZipWriter().Add("pad", "padding before").Add("ten.txt", "0123456789").Bytes()));
  std::unique_ptr<QIODevice> device = archive.OpenFile(QStringLiteral("ten.txt"));
  // OpenFile hands back a TZipSubStream, whose Seek takes an origin besides the plain QIODevice
  // seek.
  auto* stream = dynamic_cast<TZipSubStream*>(device.get());
  ASSERT_NE(stream, nullptr);
  using O = TZipSubStream::TSeekOrigin;
  EXPECT_EQ(stream->size(), 10);

  // The position may equal the size, 10; reading there gives no bytes.
  EXPECT_TRUE(stream->seek(10));
  EXPECT_EQ(stream->read(5), "");
  // Trace: End - 4 is 6, reading "67" leaves 8, Current - 5 is 3, and the rest from 3 is
  // "3456789".
  EXPECT_TRUE(stream->Seek(-4, O::End));
  EXPECT_EQ(stream->read(2), "67");
  EXPECT_TRUE(stream->Seek(-5, O::Current));
  EXPECT_EQ(stream->read(100),
            "345678"
            "9");
  EXPECT_TRUE(stream->Seek(0, O::End));
  EXPECT_EQ(stream->pos(), 10);

  struct TCase {
    qint64 Offset;
    O Origin;
    const char* Error;
  } refused[] = {
      {11, O::Begin, "invalid position"},  {1, O::End, "invalid position"},
      {-1, O::Begin, "negative position"}, {-11, O::End, "negative position"},
      {1, O::Current, "invalid position"},
  };
  // From position 10, Begin 11 and End + 1 give 11, Current + 1 gives 11: "invalid position";
  // Begin -1 and End - 11 give -1: "negative position". A refused seek leaves the position at 10.
  for (const TCase& c : refused) {
    SCOPED_TRACE(c.Offset);
    EXPECT_FALSE(stream->Seek(c.Offset, c.Origin));
    EXPECT_EQ(stream->errorString(), c.Error);
    EXPECT_EQ(stream->pos(), 10);
  }
  EXPECT_TRUE(stream->seek(2));
  EXPECT_EQ(stream->read(3), "234");

  // Entry streams are read-only; a write returns -1.
  EXPECT_EQ(stream->write("x", 1), -1);
  EXPECT_EQ(stream->errorString(), "Unsupported feature");
}

// Every name that climbs out of the folder it is unpacked to is refused,
// however it is found.
TEST_F(ZipArchiveTest, EntriesWhoseNamesLeaveTheTargetFolderAreNotExtracted) {
  // Parent steps that climb out, absolute paths, a drive with or without a slash, and a name
  // ending in .. are all refused.
  const char* refused[] = {"../evil1.exe", "..\\evil2.exe", "sub/../../evil3.exe", "/etc/evil4.exe",
                           "\\evil5.exe",  "C:\\evil6.exe", "C:evil7.exe",         "sub/.."};
  TZipWriter zip;
  for (const char* name : refused) zip.Add(name, "evil");
  // Names that stay inside are accepted, including ..ok.exe, whose dots are part of the name
  // rather than a path step.
  zip.Add("sub/ok.exe", "fine").Add("..ok.exe", "fine too");
  TZipArchive archive;
  ASSERT_TRUE(Open(archive, zip.Bytes()));
  for (const char* name : refused) {
    SCOPED_TRACE(name);
    const QString stored = QString::fromLatin1(name);
    // IsSafeEntryName is static and judges the stored name alone; ExtractFile refuses the same
    // names and writes nothing.
    EXPECT_FALSE(TZipArchive::IsSafeEntryName(stored));
    EXPECT_FALSE(archive.ExtractFile(stored, Path("target.exe")));
    EXPECT_EQ(archive.ErrorString(),
              QStringLiteral("The entry name %1 leaves the folder it is unpacked to").arg(stored));
    EXPECT_FALSE(QFile::exists(Path("target.exe")));
  }
  // Found through the normalised name, the stored absolute name still counts.
  EXPECT_FALSE(archive.ExtractFile(QStringLiteral("etc/evil4.exe"), Path("target.exe")));
  EXPECT_TRUE(archive.ExtractFile(QStringLiteral("sub/ok.exe"), Path("target.exe")));
  EXPECT_TRUE(archive.ExtractFile(QStringLiteral("..ok.exe"), Path("target2.exe")));
}

TEST_F(ZipArchiveTest, DamagedOrShortEntryDataIsNotExtracted) {
  const QByteArray text = QByteArray("some program bytes ").repeated(200);
  TZipWriterEntry descriptor;
  descriptor.Name = "descriptor.exe";
  descriptor.Data = text;
  descriptor.Method = 8;
  // Flag bit 3 with SizesInDescriptor leaves the local header's sizes at 0.
  descriptor.Flags = 0x0008;
  descriptor.SizesInDescriptor = true;
  QByteArray bytes = TZipWriter().Add("deflated.exe", text, 8).Add(descriptor).Bytes();
  // The 30-byte local header and the 12-byte name deflated.exe put the data at offset 42, so index
  // 47 is its sixth byte.
  bytes[30 + 12 + 5] = char(0xFF);  // inside the first entry's deflate data

  TZipArchive archive;
  ASSERT_TRUE(Open(archive, bytes));
  EXPECT_FALSE(archive.ExtractFile(QStringLiteral("deflated.exe"), Path("a.exe")));
  // The error text is not fixed here; only that there is one.
  EXPECT_FALSE(archive.ErrorString().isEmpty());
  // Sizes left to a data descriptor: the local header's length 0 gives no data.
  EXPECT_EQ(EntryBytes(archive, QStringLiteral("descriptor.exe")), "");
  // Though the stream yields nothing, ExtractFile still fails rather than writing an empty file,
  // and no output is left for either entry.
  EXPECT_FALSE(archive.ExtractFile(QStringLiteral("descriptor.exe"), Path("b.exe")));
  EXPECT_EQ(archive.ErrorString(), "Stream read error");
  EXPECT_FALSE(QFile::exists(Path("a.exe")));
  EXPECT_FALSE(QFile::exists(Path("b.exe")));
}

// Every cut and every damaged byte of a small archive: opening and reading
// fail cleanly or give some bytes, and never crash or hang.
TEST_F(ZipArchiveTest, TruncatedAndCorruptArchivesNeverCrash) {
  // Small archive: one deflated entry, one stored, a folder and a 4-byte comment.
  const QByteArray good = TZipWriter()
                              .Add("a.txt", QByteArray("alpha ").repeated(40), 8)
                              .Add("b.txt", "bravo", 0)
                              .Folder("c/")
                              .Comment("note")
                              .Bytes();
  // For an archive that opens, every entry is opened by name and read up to 1 MiB; an archive that
  // fails to open must give the generic error.
  auto exercise = [this](const QByteArray& bytes) {
    TZipArchive archive;
    if (!Open(archive, bytes)) {
      EXPECT_EQ(archive.ErrorString(), "Can't open zip archive");
      return;
    }
    for (int i = 0; i < archive.ZipEntries().Count(); ++i) {
      std::unique_ptr<QIODevice> stream = archive.OpenFile(archive.ZipEntries().Entry(i).FileName());
      if (stream) ReadAll(*stream, 1 << 20);
    }
  };
  int opened = 0;
  for (int cut = 0; cut < good.size(); ++cut) {
    TZipArchive archive;
    // Counts cuts that still open; each cut is then exercised again in a fresh archive.
    opened += Open(archive, good.left(cut));
    exercise(good.left(cut));
  }
  // Cuts inside the comment leave the end record whole: those open.
  EXPECT_EQ(opened, 4);
  // Each byte is set to 0x00, 0xFF and itself with the low bit flipped, so signatures, sizes,
  // offsets and data are all hit.
  for (int at = 0; at < good.size(); ++at) {
    for (const char value : {char(0x00), char(0xFF), char(good[at] ^ 0x01)}) {
      QByteArray bad = good;
      bad[at] = value;
      exercise(bad);
    }
  }
  // Frees the buffers of the thousands of archives opened above at once, not at fixture teardown.
  FBuffers.clear();
}

}  // namespace
