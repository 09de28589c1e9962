/*
 * Tests FileNames on raw byte paths: FromNative and ToNative must give back every byte string
 * unchanged, names that are not UTF-8 must still reach their files, SameFile compares file
 * identity, and WriteWhole either replaces a regular file or leaves the target as it was. The
 * helpers go straight to stdio, dirent and unistd with byte paths, so what FileNames did on disk
 * is checked without going through FileNames or QFile name decoding. Every test works inside its
 * own QTemporaryDir.
 */
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "platform/FileNames.h"

namespace {

// Reads the whole file through stdio using the native byte path.
QByteArray ReadNative(const QByteArray& path) {
  QByteArray bytes;
  FILE* file = std::fopen(path.constData(), "rb");
  // A file that cannot be opened reads as "<missing>", so it compares unequal to the expected
  // content.
  if (!file) return "<missing>";
  char buffer[256];
  // Reads 256-byte chunks until fread returns 0, at end of file or on an error.
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
    bytes.append(buffer, qsizetype(got));
  std::fclose(file);
  return bytes;
}

// Qt leaves out names it cannot decode, so the folder is listed here.
QList<QByteArray> ListNative(const QByteArray& folder) {
  QList<QByteArray> names;
  // Names starting with '.' are skipped, which leaves out "." and ".." as well as any hidden file.
  if (DIR* dir = ::opendir(folder.constData())) {
    while (const dirent* entry = ::readdir(dir))
      if (entry->d_name[0] != '.') names << QByteArray(entry->d_name);
    ::closedir(dir);
  }
  // Sorted, so the result can be compared with a fixed list whatever order readdir returns.
  std::sort(names.begin(), names.end());
  return names;
}

// Returns true only if every byte was written and the file closed without error.
bool WriteNative(const QByteArray& path, const QByteArray& bytes) {
  FILE* file = std::fopen(path.constData(), "wb");
  if (!file) return false;
  const bool ok = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), file) == size_t(bytes.size());
  // fclose is the left operand, so the file is closed even after a short write.
  return std::fclose(file) == 0 && ok;
}

TEST(FileNames, EveryByteStringComesBackAsItWas) {
  // Apart from the first two, each case is a byte string that is not valid UTF-8, so the round
  // trip must keep bytes that no decoder accepts.
  const QByteArray cases[] = {
      "statement.pdf",
      "caf\xC3\xA9.pdf",       // UTF-8 é
      "caf\xE9.pdf",           // Latin-1 é: no valid UTF-8
      "\xF0\x9F\x92\xB0.qfx",  // a character outside the BMP
      "\xED\xB3\xA9",          // an encoded surrogate is no valid UTF-8 either
      "\xC0\xAF\xE0\x80\xAF",  // overlong forms
      "\xF4\x90\x80\x80",      // above U+10FFFF
      "\xC3",                  // cut short
      "\x80\xBF\xFE\xFF",
  };
  for (const QByteArray& bytes : cases) {
    SCOPED_TRACE(bytes.toHex().toStdString());
    EXPECT_EQ(FileNames::ToNative(FileNames::FromNative(bytes)), bytes);
  }
  // Valid UTF-8 decodes to the characters themselves and is not escaped.
  EXPECT_EQ(FileNames::FromNative("caf\xC3\xA9.pdf"), QStringLiteral("caf\u00E9.pdf"));
  EXPECT_EQ(FileNames::ToNative(QStringLiteral("caf\u00E9 \U0001F4B0.pdf")),
            QByteArray("caf\xC3\xA9 \xF0\x9F\x92\xB0.pdf"));

  // A fixed seed makes any failing byte string turn up again on every run.
  QRandomGenerator random(11);
  for (int round = 0; round < 2000; ++round) {
    // bounded excludes its upper end, so the lengths run from 1 to 11 bytes.
    QByteArray bytes(qsizetype(random.bounded(1, 12)), Qt::Uninitialized);
    // Bytes run from 1 to 255 and never include NUL, which a native name cannot hold.
    for (char& byte : bytes) byte = char(random.bounded(1, 256));
    ASSERT_EQ(FileNames::ToNative(FileNames::FromNative(bytes)), bytes) << bytes.toHex().toStdString();
  }
}

TEST(FileNames, NamesThatAreNoUtf8LeadToTheirFiles) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // encodeName gives the folder's native bytes, so raw name bytes can be appended to it.
  const QByteArray folder = QFile::encodeName(dir.path()) + '/';
  ASSERT_TRUE(WriteNative(folder + "caf\xE9.pdf", "statement"));
  const QString name = FileNames::FromNative(folder + "caf\xE9.pdf");
  EXPECT_TRUE(FileNames::IsFile(name));
  // The UTF-8 spelling of the same name is a different name on disk, so it must not find the
  // Latin-1 file.
  EXPECT_FALSE(FileNames::IsFile(FileNames::FromNative(folder + "caf\xC3\xA9.pdf")));

  ASSERT_TRUE(FileNames::WriteWhole(FileNames::FromNative(folder + "caf\xE9.qfx"), "<OFX>"));
  EXPECT_EQ(ReadNative(folder + "caf\xE9.qfx"), QByteArray("<OFX>"));
  // Exactly the two raw names are on disk, and no UTF-8 spelling was created beside them.
  EXPECT_EQ(ListNative(folder), QList<QByteArray>({"caf\xE9.pdf", "caf\xE9.qfx"}));
  // QTemporaryDir cannot remove what it cannot name.
  for (const QByteArray& entry : ListNative(folder)) ::unlink(folder + entry);
}

TEST(FileNames, SameFileByPathLinkOrHardLink) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString a = dir.filePath(QStringLiteral("a.pdf"));
  const QString b = dir.filePath(QStringLiteral("b.pdf"));
  ASSERT_TRUE(WriteNative(QFile::encodeName(a), "a"));
  ASSERT_TRUE(WriteNative(QFile::encodeName(b), "a"));
  ASSERT_TRUE(QFile::link(a, dir.filePath(QStringLiteral("soft.qfx"))));
  // ::link makes a second name for the same inode, which QFile::link cannot do because it makes
  // only symbolic links.
  ASSERT_EQ(::link(QFile::encodeName(a).constData(),
                   QFile::encodeName(dir.filePath(QStringLiteral("hard.qfx"))).constData()),
            0);

  EXPECT_TRUE(FileNames::SameFile(a, a));
  // A path that differs only by "/./" still names the same file.
  EXPECT_TRUE(FileNames::SameFile(a, dir.path() + QStringLiteral("/./a.pdf")));
  EXPECT_TRUE(FileNames::SameFile(a, dir.filePath(QStringLiteral("soft.qfx"))));
  EXPECT_TRUE(FileNames::SameFile(dir.filePath(QStringLiteral("hard.qfx")), a));
  // b was written with the same bytes as a, so a content comparison would wrongly report a match.
  EXPECT_FALSE(FileNames::SameFile(a, b)) << "same content is not the same file";
  // When one side is missing, the answer is false.
  EXPECT_FALSE(FileNames::SameFile(a, dir.filePath(QStringLiteral("missing.qfx"))));
}

TEST(FileNames, WriteWholeReplacesTheFileOrLeavesItAsItWas) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString target = dir.filePath(QStringLiteral("out.qfx"));
  const QByteArray native = QFile::encodeName(target);
  ASSERT_TRUE(WriteNative(native, "old"));
  // The mode is changed first so the check below can show that the replaced file keeps it.
  ASSERT_EQ(::chmod(native.constData(), 0640), 0);

  ASSERT_TRUE(FileNames::WriteWhole(target, "new content"));
  EXPECT_EQ(ReadNative(native), QByteArray("new content"));
  struct stat info {};
  ASSERT_EQ(::stat(native.constData(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u) << "an existing file keeps its permissions";
  // Hidden is included so that a dot-named temporary file left behind would be counted.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file left";

  // A link stays a link; its target gets the content.
  const QString link = dir.filePath(QStringLiteral("link.qfx"));
  ASSERT_TRUE(QFile::link(target, link));
  // Writing through the symbolic link must change the file it points to while the link itself
  // stays.
  ASSERT_TRUE(FileNames::WriteWhole(link, "through the link"));
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(ReadNative(native), QByteArray("through the link"));

  FileNames::TWriteResult why;
  // Each failed call fills in why.Failure, so the cause can be told apart.
  EXPECT_FALSE(FileNames::WriteWhole(dir.filePath(QStringLiteral("no-such-folder/out.qfx")), "x", &why));
  EXPECT_EQ(why.Failure, FileNames::TWriteFailure::NoSuchFolder);
  EXPECT_FALSE(FileNames::WriteWhole(dir.path(), "a folder is never replaced", &why));
  EXPECT_EQ(why.Failure, FileNames::TWriteFailure::IsFolder);
  // The folder is still a folder after the refused write.
  EXPECT_TRUE(QFileInfo(dir.path()).isDir());
  // The two entries are out.qfx and link.qfx.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2)
      << "no temporary file left";
}

// What the output name leads to decides: a regular file or nothing at all is
// written, through any chain of links, dangling or not; a device, a pipe, a
// socket or a folder is never replaced, and stays what it was.
TEST(FileNames, OnlyRegularFilesAndNewNamesAreWritten) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // path gives a QString inside the temporary folder and native gives the same path as native
  // bytes.
  const auto path = [&](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
  const auto native = [&](const char* name) { return QFile::encodeName(path(name)); };
  ASSERT_EQ(::mkfifo(native("pipe"), 0600), 0);
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), path("null-link.qfx")));
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), path("full-link.qfx")));
  ASSERT_TRUE(QFile::link(path("pipe"), path("pipe-link.qfx")));
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.qfx")));
  ASSERT_TRUE(QFile::link(path("folder.qfx"), path("folder-link.qfx")));
  // The relative target resolves against the link's own folder, so writing through it creates
  // missing.qfx beside it.
  ASSERT_TRUE(QFile::link(QStringLiteral("missing.qfx"), path("dangling.qfx")));
  ASSERT_TRUE(QFile::link(path("dangling.qfx"), path("chain.qfx")));
  // loop-a first points at a name that does not exist yet, and the next line closes the loop.
  ASSERT_TRUE(QFile::link(path("loop-b.qfx"), path("loop-a.qfx")));
  ASSERT_TRUE(QFile::link(path("loop-a.qfx"), path("loop-b.qfx")));

  struct TCase {
    const char* Name;
    FileNames::TWriteFailure Failure;
  } const refused[] = {
      {"pipe", FileNames::TWriteFailure::NotRegularFile},
      {"pipe-link.qfx", FileNames::TWriteFailure::NotRegularFile},
      {"null-link.qfx", FileNames::TWriteFailure::NotRegularFile},
      {"full-link.qfx", FileNames::TWriteFailure::NotRegularFile},
      {"folder.qfx", FileNames::TWriteFailure::IsFolder},
      {"folder-link.qfx", FileNames::TWriteFailure::IsFolder},
      {"loop-a.qfx", FileNames::TWriteFailure::Other},
  };
  for (const TCase& c : refused) {
    SCOPED_TRACE(c.Name);
    // CheckReplaceable must report the same failure that WriteWhole then reports, without writing
    // anything.
    EXPECT_EQ(FileNames::CheckReplaceable(path(c.Name)).Failure, c.Failure);
    FileNames::TWriteResult why;
    EXPECT_FALSE(FileNames::WriteWhole(path(c.Name), "data", &why));
    EXPECT_EQ(why.Failure, c.Failure);
  }
  struct stat info {};
  // lstat examines the pipe entry itself rather than following it.
  ASSERT_EQ(::lstat(native("pipe"), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the pipe was replaced";
  // Checks that /dev/null, reached through null-link.qfx, is still a character device.
  ASSERT_EQ(::stat("/dev/null", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
  EXPECT_TRUE(QFileInfo(path("null-link.qfx")).isSymLink());

  // A dangling link is followed like a live one: its target is created and
  // the link stays, also at the end of a chain.
  EXPECT_TRUE(FileNames::CheckReplaceable(path("chain.qfx")).Written());
  ASSERT_TRUE(FileNames::WriteWhole(path("chain.qfx"), "through two links"));
  EXPECT_TRUE(QFileInfo(path("chain.qfx")).isSymLink());
  EXPECT_TRUE(QFileInfo(path("dangling.qfx")).isSymLink());
  // The content lands at the final target of the chain, while both links stay links.
  EXPECT_EQ(ReadNative(native("missing.qfx")), QByteArray("through two links"));

  QStringList hidden = QDir(dir.path()).entryList(QDir::Hidden | QDir::Files | QDir::System);
  // Only names holding ".varnoka-", the pattern of the temporary files, are kept, so any leftover
  // one is printed.
  hidden = hidden.filter(QStringLiteral(".varnoka-"));
  EXPECT_TRUE(hidden.isEmpty()) << hidden.join(QLatin1Char(' ')).toStdString();
}

// A write killed half-way may leave a temporary file of ours (where the file
// system has no unnamed files): the next write into that folder removes it
// once its process has ended, and never touches another's.
TEST(FileNames, StaleTemporaryFilesOfEndedProcessesAreRemoved) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The child exits at once, giving a process id whose process has ended.
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ASSERT_GT(ended, 0);
  int status = 0;
  // waitpid reaps the child, so its id no longer belongs to a live process.
  ASSERT_EQ(::waitpid(ended, &status, 0), ended);

  const QByteArray folder = QFile::encodeName(dir.path()) + '/';
  // The stale name is built from a dot, the target name, ".varnoka-", the ended process id and a
  // six-character suffix.
  const QByteArray stale = folder + ".out.qfx.varnoka-" + QByteArray::number(ended) + "-a1B2c3";
  // The parent of the test process is still running, so its file must survive.
  const QByteArray running = folder + ".out.qfx.varnoka-" + QByteArray::number(::getppid()) + "-a1B2c3";
  // The seven-character suffix differs from the six characters of the others, so this file must be
  // left alone.
  const QByteArray notOurs = folder + ".out.qfx.varnoka-" + QByteArray::number(ended) + "-toolong";
  for (const QByteArray& name : {stale, running, notOurs}) ASSERT_TRUE(WriteNative(name, "half a file"));

  // A write of another file in the same folder is what triggers the cleanup.
  ASSERT_TRUE(FileNames::WriteWhole(dir.filePath(QStringLiteral("other.qfx")), "content"));
  EXPECT_NE(::access(stale.constData(), F_OK), 0) << "the stale file is still there";
  EXPECT_EQ(::access(running.constData(), F_OK), 0) << "a running process's file was removed";
  EXPECT_EQ(::access(notOurs.constData(), F_OK), 0) << "a file of another name pattern was removed";
}

}  // namespace
