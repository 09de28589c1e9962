/*
 * Builds the program's version string and its data folders. GetAppVersion resolves the running
 * program's path, gives the build version only when the named file is that program, and passes its
 * folder to ComposeAppVersion, which appends the origin tag. ForceDataFolder joins base and name
 * and creates the folder.
 */
#include "app/ShellUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/KnownFolders.h"

namespace ShellUtils {
namespace {

QString RunningProgramPath() {
  if (QCoreApplication::instance()) return QCoreApplication::applicationFilePath();
  return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QString OriginTag(const QString& folder) {
  QFile file(QDir(folder).filePath(QStringLiteral("origin.txt")));
  if (!file.open(QIODevice::ReadOnly)) return QString();
  // readLine(4096) reads at most 4095 bytes of the first line.
  QString line = QString::fromUtf8(file.readLine(4096));
  while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r'))) line.chop(1);
  return line.left(50).trimmed();
}

}  // namespace

QString ComposeAppVersion(const QString& fileVersion, const QString& folder) {
  const QString tag = OriginTag(folder);
  return tag.isEmpty() ? fileVersion : fileVersion + QLatin1Char('-') + tag;
}

QString GetAppVersion(const QString& fileName) {
  const QString program = RunningProgramPath();
  const QString path = fileName.isEmpty() ? program : fileName;
  // Canonical paths let a link or relative name of the running program still count as running.
  const bool running =
      fileName.isEmpty() || QFileInfo(fileName).canonicalFilePath() == QFileInfo(program).canonicalFilePath();
  return ComposeAppVersion(running ? QStringLiteral(VARNOKA_VERSION) : QString(),
                           QFileInfo(path).absolutePath());
}

QString ForceDataFolder(const QString& name, const QString& baseFolder) {
  QString base = baseFolder.isEmpty() ? Platform::DocumentsFolder() : baseFolder;
  // An empty base stays empty, giving "name/" relative to the working folder.
  if (!base.isEmpty() && !base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
  const QString folder = base + name + QLatin1Char('/');
  // The mkpath result is ignored; the path is returned even when creation fails.
  QDir().mkpath(folder);
  return folder;
}

}  // namespace ShellUtils
