/*
 * Tests the known-folder lookups. Roaming app data follows XDG_CONFIG_HOME, common app data is the
 * WINEPREFIX's drive_c/ProgramData once that folder exists, and a TFixedKnownFolders given to
 * SetKnownFolders overrides the lookups until nullptr restores them. Each folder returned ends in
 * a single '/'.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "platform/KnownFolders.h"
#include "support/TestEnvironment.h"

namespace {

using TestSupport::TScopedEnvironmentVariable;

TEST(KnownFolders, RoamingAppDataFollowsXdgConfigHome) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  TScopedEnvironmentVariable config("XDG_CONFIG_HOME", dir.path());
  EXPECT_EQ(Platform::RoamingAppDataFolder(), dir.path() + u'/');
}

TEST(KnownFolders, CommonAppDataIsTheWinePrefixProgramDataWhenItExists) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  TScopedEnvironmentVariable prefix("WINEPREFIX", dir.path());
  const QString programData = dir.path() + QStringLiteral("/drive_c/ProgramData");
  // Before the folder is created, the prefix's ProgramData is not chosen.
  EXPECT_NE(Platform::CommonAppDataFolder(), programData + u'/');
  ASSERT_TRUE(QDir().mkpath(programData));
  EXPECT_EQ(Platform::CommonAppDataFolder(), programData + u'/');
}

TEST(KnownFolders, FoldersEndInOneSeparatorAndUnknownOnesStayEmpty) {
  Platform::TFixedKnownFolders fixed;
  fixed.DocumentsPath = QStringLiteral("/home/u/Documents");
  // This path already ends in '/', and the result shows that no second one is added.
  fixed.TempPath = QStringLiteral("/tmp/");
  Platform::SetKnownFolders(&fixed);
  EXPECT_EQ(Platform::DocumentsFolder(), QStringLiteral("/home/u/Documents/"));
  EXPECT_EQ(Platform::TempFolder(), QStringLiteral("/tmp/"));
  // A field left unset stays empty and falls back to nothing.
  EXPECT_EQ(Platform::RoamingAppDataFolder(), QString());
  Platform::SetKnownFolders(nullptr);
  // After SetKnownFolders(nullptr), the system lookups are used again.
  EXPECT_FALSE(Platform::TempFolder().isEmpty());
  EXPECT_TRUE(Platform::DownloadsFolder().endsWith(u'/'));
}

}  // namespace
