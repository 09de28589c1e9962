// The helper programs are found beside varnoka (the build tree) or in the
// installation's libexec folder, and only as executable files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "app/ProgramFolders.h"
#include "support/QtPrinters.h"

namespace {

// Checks that ProgramFolders::FindHelper, given a temporary prefix's bin folder and a helper name,
// returns the helper's cleaned absolute path from bin or from the libexec helper folder, or an
// empty string when neither holds an executable file of that name. MakeFile creates each case's
// file and its parent folders, writes one shell line and sets owner-only permissions, with or
// without execute. Each table case builds a fresh prefix, so files from one case never reach the
// next.
void MakeFile(const QString& path, bool executable) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("#!/bin/sh\n");
  file.close();
  QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
  if (executable) permissions |= QFile::ExeOwner;
  ASSERT_TRUE(file.setPermissions(permissions));
}

TEST(ProgramFoldersTest, HelperBesideTheProgramOrInTheLibexecFolder) {
  // The helper folder is relative to the program's folder, so from prefix/bin it resolves to
  // prefix/libexec/varnoka, which is where the libexec cases put their files.
  EXPECT_EQ(ProgramFolders::HelperFolder(), QStringLiteral("../libexec/varnoka"));
  struct TCase {
    const char* Name;
    QList<QPair<QString, bool>> Files;  // relative to the prefix, executable
    QString Found;                      // relative to the prefix, empty: none
  };
  const QString name = QStringLiteral("varnoka-window");
  // The last two cases give the name only where it must not match: as a folder in bin, and
  // directly in libexec rather than inside libexec/varnoka.
  const TCase cases[] = {
      {"build tree: beside the program", {{"bin/varnoka-window", true}}, "bin/varnoka-window"},
      {"installed: in libexec", {{"libexec/varnoka/varnoka-window", true}}, "libexec/varnoka/varnoka-window"},
      {"beside the program first",
       {{"bin/varnoka-window", true}, {"libexec/varnoka/varnoka-window", true}},
       "bin/varnoka-window"},
      {"a file that cannot run is passed over",
       {{"bin/varnoka-window", false}, {"libexec/varnoka/varnoka-window", true}},
       "libexec/varnoka/varnoka-window"},
      {"a folder of that name is no program", {{"bin/varnoka-window/x", true}}, ""},
      {"nowhere", {{"libexec/varnoka-window", true}}, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    QTemporaryDir prefix;
    // bin is created even when a case puts nothing there, so the folder passed to FindHelper
    // exists in every case.
    QDir().mkpath(prefix.filePath(QStringLiteral("bin")));
    for (const auto& [file, executable] : c.Files) MakeFile(prefix.filePath(file), executable);
    const QString found = ProgramFolders::FindHelper(prefix.filePath(QStringLiteral("bin")), name);
    // The expected path goes through cleanPath, so a result found as bin/../libexec/... matches
    // only once cleaned; an empty Found stands for a null QString.
    EXPECT_EQ(found, c.Found.isEmpty() ? QString() : QDir::cleanPath(prefix.filePath(c.Found)));
  }
}

}  // namespace
