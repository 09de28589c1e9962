/*
 * Finds installer.ini under the app's name in the roaming application data folder, reads at most
 * its first 64 KiB as UTF-8, and returns the trimmed value of the first "name=value" line whose
 * key matches, ignoring case.
 */
#include "platform/InstallerSettings.h"

#include <QFile>
#include <QStringDecoder>

#include "platform/KnownFolders.h"

namespace Platform {

QString InstallerSettingsFile(const QString& appName) {
  const QString folder = RoamingAppDataFolder();
  if (folder.isEmpty() || appName.isEmpty()) return {};
  return folder + appName + QStringLiteral("/installer.ini");
}

QString InstallerSetting(const QString& appName, const QString& name) {
  const QString path = InstallerSettingsFile(appName);
  if (path.isEmpty()) return {};
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  // The file is a few lines long; anything beyond 64 KiB is not the
  // installer's and is not read.
  const QByteArray bytes = file.read(64 * 1024);
  const QString text = QStringDecoder(QStringDecoder::Utf8)(bytes);
  for (QString line : text.split(QLatin1Char('\n'))) {
    line = line.trimmed();
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // Skips lines without "=" and lines starting with it, so an empty key never matches.
    if (eq <= 0) continue;
    // With the line "Lang = de" and name "lang", the result is "de"; later duplicates are ignored.
    if (line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
      return line.mid(eq + 1).trimmed();
  }
  // A missing file, an unreadable file and an absent key all give an empty string, just as an
  // empty value does.
  return {};
}

}  // namespace Platform
