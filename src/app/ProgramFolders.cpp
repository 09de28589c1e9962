/*
 * Finds a helper program by trying the given folder first, then the compiled-in helper folder
 * below it; the first executable file found is returned as a cleaned absolute path.
 */
#include "app/ProgramFolders.h"

#include <QDir>
#include <QFileInfo>

namespace ProgramFolders {

QString HelperFolder() { return QStringLiteral(VARNOKA_HELPER_FOLDER); }

QString FindHelper(const QString& ownFolder, const QString& name) {
  for (const QString& folder : {ownFolder, ownFolder + QLatin1Char('/') + HelperFolder()}) {
    const QFileInfo program(folder + QLatin1Char('/') + name);
    if (program.isFile() && program.isExecutable()) return QDir::cleanPath(program.absoluteFilePath());
  }
  return {};
}

}  // namespace ProgramFolders
