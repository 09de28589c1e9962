// A search for a file by name below a set of start folders, depth first,
// the way the institution lookup finds the directory file an installed
// finance program keeps somewhere below its data folder. It keeps no state
// between searches.
//
// A start pattern is a folder whose last part may hold wildcards
// ("/data/Intuit/Quicken*"); every folder it matches is searched in turn,
// in name order. Names (the pattern's last part and the file name) match
// without regard to case, as they do on the system that writes these files.
// A folder reached twice (through a link) is searched once, so a link that
// loops back cannot make the search run forever.
#pragma once

#include <QString>
#include <QStringList>

class TMyFileSearcher {
 public:
  // The full path of the first file found, or empty.
  static QString SearchForFile(const QStringList& DirectoriesToStart, const QString& aFileName);
  // The file in aDirectory itself, else in its subfolders; empty when none.
  static QString SearchForFileInDirectory(const QString& aDirectory, const QString& aFileName);
};
