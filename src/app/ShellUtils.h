// Small shell services the window and batch mode share: the program's
// version string and the data folders made on demand.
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

}  // namespace ShellUtils
