// The search for the directory file below the data folders' start patterns.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "services/MyFileSearcher.h"

namespace {

// Each test gets its own empty temporary directory, which is removed with everything in it when
// the fixture is destroyed, so files made by one test are never seen by another.
class MyFileSearcherTest : public ::testing::Test {
 protected:
  // Creates any missing parent folders and an empty file below the temporary directory and returns
  // its absolute path; a failure is only recorded by EXPECT, so the path is returned even then.
  QString Make(const QString& relative) {
    const QString path = FDir.filePath(relative);
    EXPECT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return path;
  }
  // Builds an absolute start pattern inside the temporary directory without creating anything on
  // disk.
  QString Pattern(const char* relative) const { return FDir.filePath(QString::fromUtf8(relative)); }

  QTemporaryDir FDir;
};

TEST_F(MyFileSearcherTest, FindsTheFileDeepBelowAMatchingFolderInPatternOrder) {
  const QString books = Make(QStringLiteral("Intuit/QuickBooks 2020/Components/fidir.txt"));
  // Only the QuickBooks file exists yet, so the first pattern matches no folder holding the file
  // and the second pattern's result is returned.
  EXPECT_EQ(TMyFileSearcher::SearchForFile({Pattern("Intuit/Quicken*"), Pattern("Intuit/QuickBook*")},
                                           QStringLiteral("fidir.txt")),
            books);
  // Pattern order wins over depth: once a file exists five levels below the Quicken folder, the
  // first pattern's match is returned.
  const QString quicken = Make(QStringLiteral("Intuit/Quicken/Inet/Common/Localweb/fidir.txt"));
  EXPECT_EQ(TMyFileSearcher::SearchForFile({Pattern("Intuit/Quicken*"), Pattern("Intuit/QuickBook*")},
                                           QStringLiteral("fidir.txt")),
            quicken);
  // A file in the start folder itself is found before its subfolders.
  const QString top = Make(QStringLiteral("Intuit/Quicken/fidir.txt"));
  // SearchForFileInDirectory takes one concrete folder rather than a pattern.
  EXPECT_EQ(TMyFileSearcher::SearchForFileInDirectory(Pattern("Intuit/Quicken"), QStringLiteral("fidir.txt")),
            top);
}

TEST_F(MyFileSearcherTest, NamesMatchInAnyCaseAndNothingFoundIsEmpty) {
  EXPECT_EQ(TMyFileSearcher::SearchForFile({Pattern("Intuit/Quicken*")}, QStringLiteral("fidir.txt")),
            QString());
  // A pattern whose parent folder does not exist and an empty pattern both give an empty result
  // rather than an error.
  EXPECT_EQ(
      TMyFileSearcher::SearchForFile({Pattern("missing/Quicken*"), QString()}, QStringLiteral("fidir.txt")),
      QString());
  // Upper-case folder and file names still match the mixed-case pattern and the lower-case name,
  // and the returned path is the spelling found on disk.
  const QString upper = Make(QStringLiteral("Intuit/QUICKEN/FIDIR.TXT"));
  EXPECT_EQ(TMyFileSearcher::SearchForFile({Pattern("Intuit/Quicken*")}, QStringLiteral("fidir.txt")), upper);
}

TEST_F(MyFileSearcherTest, ALinkThatLoopsBackIsSearchedOnce) {
  ASSERT_TRUE(QDir().mkpath(FDir.filePath(QStringLiteral("Intuit/Quicken/a"))));
  // The symbolic link points back at its own ancestor, so a search that followed links without
  // remembering visited folders would never end.
  ASSERT_TRUE(QFile::link(FDir.filePath(QStringLiteral("Intuit/Quicken")),
                          FDir.filePath(QStringLiteral("Intuit/Quicken/a/loop"))));
  EXPECT_EQ(TMyFileSearcher::SearchForFile({Pattern("Intuit/Quicken*")}, QStringLiteral("fidir.txt")),
            QString());
  // The file sits in a sibling of the looping folder, so the search must leave the loop and go on
  // to it.
  const QString file = Make(QStringLiteral("Intuit/Quicken/z/fidir.txt"));
  EXPECT_EQ(TMyFileSearcher::SearchForFile({Pattern("Intuit/Quicken*")}, QStringLiteral("fidir.txt")), file);
}

}  // namespace
