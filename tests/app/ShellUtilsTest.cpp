/*
 * Checks three helpers. The app version gains a tag from the first line of an origin.txt in the
 * given folder. The running program reports a dotted version, and a file that cannot be read gives
 * an empty string. A data folder is created together with its parents, under a given base or under
 * the documents folder. The folder test swaps in fixed known folders and restores the platform's
 * own with nullptr at its end.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "app/ShellUtils.h"
#include "platform/KnownFolders.h"

namespace {

// The cases show how the tag is formed. Only the first line counts, and it is cut to 50 characters
// before trimming. In the long case the 50th character is the space, so trimming leaves 49 digits.
// An empty or blank first line adds no tag, just as a missing file adds none.
TEST(ShellUtils, OriginTagFollowsTheVersionWhenItsFirstLineHoldsText) {
  const struct {
    const char* Name;
    const char* Origin;  // nullptr: no origin.txt
    const char* Version;
  } cases[] = {
      {"no origin file", nullptr, "3.0.6.7"},
      {"tag", "store\n", "3.0.6.7-store"},
      {"windows line end, second line ignored", "store\r\nother\r\n", "3.0.6.7-store"},
      {"no line end", "  mirror  ", "3.0.6.7-mirror"},
      {"empty first line", "\nstore\n", "3.0.6.7"},
      {"blank first line", "   \n", "3.0.6.7"},
      {"first 50 characters, then trimmed", "0123456789012345678901234567890123456789012345678 9tail\n",
       "3.0.6.7-0123456789012345678901234567890123456789012345678"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case gets a fresh directory, so no origin.txt from an earlier case is seen.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    if (c.Origin) {
      QFile file(dir.filePath(QStringLiteral("origin.txt")));
      // WriteOnly without the Text flag writes the bytes as given, so the "\r\n" cases reach the
      // file unchanged.
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(c.Origin);
    }
    EXPECT_EQ(ShellUtils::ComposeAppVersion(QStringLiteral("3.0.6.7"), dir.path()),
              QString::fromUtf8(c.Version));
  }
}

TEST(ShellUtils, RunningProgramVersionIsTheBuildVersion) {
  // Only the start is anchored: three dot-separated numbers, with anything after them allowed.
  EXPECT_TRUE(ShellUtils::GetAppVersion().contains(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+"))))
      << ShellUtils::GetAppVersion().toStdString();
  // Another program file has no version this platform can read.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // This path is never created, so the lookup has nothing to read and must return an empty string
  // rather than the running program's version.
  EXPECT_EQ(ShellUtils::GetAppVersion(dir.filePath(QStringLiteral("other"))), QString());
}

}  // namespace

namespace {

TEST(ShellUtils, ForceDataFolderMakesTheFolderWithItsParents) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Fixed folders make the no-base call below land inside the temporary directory.
  Platform::TFixedKnownFolders folders;
  folders.DocumentsPath = dir.filePath(QStringLiteral("Documents"));
  Platform::SetKnownFolders(&folders);

  const QString base = dir.filePath(QStringLiteral("config/Quillbrook"));
  // Both spellings of the base must give base + "/CSV Mappings/", ending in exactly one slash. The
  // second pass finds the folder already made and still returns the same path.
  for (const QString& given : {base, base + QLatin1Char('/')}) {
    SCOPED_TRACE(given.toStdString());
    const QString folder = ShellUtils::ForceDataFolder(QStringLiteral("CSV Mappings"), given);
    EXPECT_EQ(folder, base + QStringLiteral("/CSV Mappings/"));
    EXPECT_TRUE(QFileInfo(folder).isDir());
  }
  // DocumentsPath itself was never created, so this call must make the parent folders too.
  const QString documents = ShellUtils::ForceDataFolder(QStringLiteral("VARNOKA"));
  EXPECT_EQ(documents, folders.DocumentsPath + QStringLiteral("/VARNOKA/"));
  EXPECT_TRUE(QFileInfo(documents).isDir());
  Platform::SetKnownFolders(nullptr);
}

}  // namespace
