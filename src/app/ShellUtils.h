// Small shell services the window and batch mode share: the program's
// version string and the data folders made on demand.
//
// A data folder is a named folder under a base folder (the user's documents
// when no base is given), created with every missing parent when it is asked
// for, so that callers can put files in it at once.
//
// The version is the build's version, followed by "-" and a tag when a file
// "origin.txt" beside the program has a non-blank first line (its first 50
// characters, trimmed): a distributor marks its builds that way and the tag
// travels with the version to the update check. A part that cannot be read is
// left out.
#pragma once

#include <QString>

namespace ShellUtils {

// The version of the running program (an empty name), or of the program file
// named. Only the running program carries a version this platform can read;
// for another file only its origin tag is found.
QString GetAppVersion(const QString& fileName = QString());

// fileVersion, plus "-" and the tag of folder + "origin.txt" when there is one.
QString ComposeAppVersion(const QString& fileVersion, const QString& folder);

// baseFolder + name + "/", the folder created when missing. An empty base
// is the documents folder. When the folder cannot be created the path is
// still returned; writing into it then fails where the writer reports it.
QString ForceDataFolder(const QString& name, const QString& baseFolder = QString());

}  // namespace ShellUtils
