/*
 * Finds a file by name with a depth-first walk. Each start pattern expands to the folders it
 * matches, and Search looks in a folder's own files first, then in its subfolders in name order.
 * One set of canonical paths is shared by the whole search, so each folder is visited once, even
 * when two patterns reach it.
 */
#include "services/MyFileSearcher.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

constexpr QDir::Filters kFolders = QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden;

QString Search(const QString& directory, const QString& fileName, QSet<QString>& seen) {
  const QString canonical = QFileInfo(directory).canonicalFilePath();
  // An empty canonical path means the folder does not exist.
  if (canonical.isEmpty() || seen.contains(canonical)) return QString();
  seen.insert(canonical);

  const QDir dir(directory);
  const QFileInfoList files = dir.entryInfoList({fileName}, QDir::Files | QDir::Hidden, QDir::Name);
  if (!files.isEmpty()) return files.first().filePath();
  for (const QFileInfo& folder : dir.entryInfoList(kFolders, QDir::Name)) {
    const QString found = Search(folder.filePath(), fileName, seen);
    if (!found.isEmpty()) return found;
  }
  return QString();
}

}  // namespace

QString TMyFileSearcher::SearchForFile(const QStringList& DirectoriesToStart, const QString& aFileName) {
  QSet<QString> seen;
  for (const QString& pattern : DirectoriesToStart) {
    const QFileInfo start(pattern);
    const QDir parent = start.dir();
    // A pattern that ends in a slash has no last part to match, so it is skipped.
    if (start.fileName().isEmpty() || !parent.exists()) continue;
    for (const QFileInfo& folder : parent.entryInfoList({start.fileName()}, kFolders, QDir::Name)) {
      const QString found = Search(folder.filePath(), aFileName, seen);
      if (!found.isEmpty()) return found;
    }
  }
  return QString();
}

QString TMyFileSearcher::SearchForFileInDirectory(const QString& aDirectory, const QString& aFileName) {
  QSet<QString> seen;
  return Search(aDirectory, aFileName, seen);
}
