#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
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

QByteArray ReadNative(const QByteArray& path) {
  QByteArray bytes;
  FILE* file = std::fopen(path.constData(), "rb");
  if (!file) return "<missing>";
  char buffer[256];
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
    bytes.append(buffer, qsizetype(got));
  std::fclose(file);
  return bytes;
}

// Qt leaves out names it cannot decode, so the folder is listed here.
QList<QByteArray> ListNative(const QByteArray& folder) {
  QList<QByteArray> names;
  if (DIR* dir = ::opendir(folder.constData())) {
    while (const dirent* entry = ::readdir(dir))
      if (entry->d_name[0] != '.') names << QByteArray(entry->d_name);
    ::closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool WriteNative(const QByteArray& path, const QByteArray& bytes) {
  FILE* file = std::fopen(path.constData(), "wb");
  if (!file) return false;
  const bool ok = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), file) == size_t(bytes.size());
  return std::fclose(file) == 0 && ok;
}

TEST(FileNames, EveryByteStringComesBackAsItWas) {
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
  EXPECT_EQ(FileNames::FromNative("caf\xC3\xA9.pdf"), QStringLiteral("caf\u00E9.pdf"));
  EXPECT_EQ(FileNames::ToNative(QStringLiteral("caf\u00E9 \U0001F4B0.pdf")),
            QByteArray("caf\xC3\xA9 \xF0\x9F\x92\xB0.pdf"));

  QRandomGenerator random(11);
  for (int round = 0; round < 2000; ++round) {
    QByteArray bytes(qsizetype(random.bounded(1, 12)), Qt::Uninitialized);
    for (char& byte : bytes) byte = char(random.bounded(1, 256));
    ASSERT_EQ(FileNames::ToNative(FileNames::FromNative(bytes)), bytes) << bytes.toHex().toStdString();
  }
}

TEST(FileNames, NamesThatAreNoUtf8LeadToTheirFiles) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray folder = QFile::encodeName(dir.path()) + '/';
  ASSERT_TRUE(WriteNative(folder + "caf\xE9.pdf", "statement"));
  const QString name = FileNames::FromNative(folder + "caf\xE9.pdf");
  EXPECT_TRUE(FileNames::IsFile(name));
  EXPECT_FALSE(FileNames::IsFile(FileNames::FromNative(folder + "caf\xC3\xA9.pdf")));

  ASSERT_TRUE(FileNames::WriteWhole(FileNames::FromNative(folder + "caf\xE9.qfx"), "<OFX>"));
  EXPECT_EQ(ReadNative(folder + "caf\xE9.qfx"), QByteArray("<OFX>"));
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
  ASSERT_EQ(::link(QFile::encodeName(a).constData(),
                   QFile::encodeName(dir.filePath(QStringLiteral("hard.qfx"))).constData()),
            0);

  EXPECT_TRUE(FileNames::SameFile(a, a));
  EXPECT_TRUE(FileNames::SameFile(a, dir.path() + QStringLiteral("/./a.pdf")));
  EXPECT_TRUE(FileNames::SameFile(a, dir.filePath(QStringLiteral("soft.qfx"))));
  EXPECT_TRUE(FileNames::SameFile(dir.filePath(QStringLiteral("hard.qfx")), a));
  EXPECT_FALSE(FileNames::SameFile(a, b)) << "same content is not the same file";
  EXPECT_FALSE(FileNames::SameFile(a, dir.filePath(QStringLiteral("missing.qfx"))));
}

TEST(FileNames, WriteWholeReplacesTheFileOrLeavesItAsItWas) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString target = dir.filePath(QStringLiteral("out.qfx"));
  const QByteArray native = QFile::encodeName(target);
  ASSERT_TRUE(WriteNative(native, "old"));
  ASSERT_EQ(::chmod(native.constData(), 0640), 0);

  ASSERT_TRUE(FileNames::WriteWhole(target, "new content"));
  EXPECT_EQ(ReadNative(native), QByteArray("new content"));
  struct stat info {};
  ASSERT_EQ(::stat(native.constData(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u) << "an existing file keeps its permissions";
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file left";

  // A link stays a link; its target gets the content.
  const QString link = dir.filePath(QStringLiteral("link.qfx"));
  ASSERT_TRUE(QFile::link(target, link));
  ASSERT_TRUE(FileNames::WriteWhole(link, "through the link"));
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(ReadNative(native), QByteArray("through the link"));

  EXPECT_FALSE(FileNames::WriteWhole(dir.filePath(QStringLiteral("no-such-folder/out.qfx")), "x"));
  EXPECT_FALSE(FileNames::WriteWhole(dir.path(), "a folder is never replaced"));
  EXPECT_TRUE(QFileInfo(dir.path()).isDir());
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no temporary file left";
}

}  // namespace
