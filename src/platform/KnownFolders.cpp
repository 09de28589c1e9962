/*
 * Looks up the well-known folders through QStandardPaths and the Wine prefix, or hands back the
 * folders a test installed with SetKnownFolders. The free functions call KnownFolders() at every
 * call, so an installed set takes effect at once. They add the trailing separator to whatever the
 * lookup returns.
 */
#include "platform/KnownFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace Platform {
namespace {

// Not owned by this file; null means the system lookup is used.
const IKnownFolders* gInstalled = nullptr;

// An empty path means unknown and stays empty; any other path gets its separators and "." or ".."
// parts normalised.
QString Clean(const QString& path) { return path.isEmpty() ? QString() : QDir::cleanPath(path); }

QString WithSeparator(const QString& path) {
  // An unknown folder stays empty instead of becoming "/", the root. "/home/u/.config" becomes
  // "/home/u/.config/", and a path already ending in "/" is kept as it is.
  if (path.isEmpty() || path.endsWith(u'/')) return path;
  return path + u'/';
}

}  // namespace

QString TSystemKnownFolders::RoamingAppData() const {
  return Clean(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

QString TSystemKnownFolders::Documents() const {
  return Clean(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

QString TSystemKnownFolders::Downloads() const {
  const QString downloads = Clean(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
  // The XDG download folder can be named without having been created; documents serve in that
  // case.
  if (!downloads.isEmpty() && QFileInfo(downloads).isDir()) return downloads;
  return Documents();
}

QString TSystemKnownFolders::Temp() const { return Clean(QDir::tempPath()); }

QString TSystemKnownFolders::CommonAppData() const {
  QString prefix = qEnvironmentVariable("WINEPREFIX");
  // Wine's default prefix when the variable is unset.
  if (prefix.isEmpty()) prefix = QDir::homePath() + QStringLiteral("/.wine");
  const QString programData = Clean(prefix + QStringLiteral("/drive_c/ProgramData"));
  if (QFileInfo(programData).isDir()) return programData;
  // No Windows programs here: the all-users data folder is the nearest thing.
  const QStringList data = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
  // The first entry is the user's writable folder, so a single entry means there is no system-wide
  // folder and the result is empty; otherwise the last entry is used.
  return data.size() > 1 ? Clean(data.last()) : QString();
}

QString TSystemKnownFolders::LocalAppData() const {
  return Clean(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

const IKnownFolders& KnownFolders() {
  // Built on first use; an installed set takes precedence whenever one is set.
  static const TSystemKnownFolders system;
  return gInstalled ? *gInstalled : system;
}

void SetKnownFolders(const IKnownFolders* folders) { gInstalled = folders; }

QString RoamingAppDataFolder() { return WithSeparator(KnownFolders().RoamingAppData()); }
QString DocumentsFolder() { return WithSeparator(KnownFolders().Documents()); }
QString DownloadsFolder() { return WithSeparator(KnownFolders().Downloads()); }
QString TempFolder() { return WithSeparator(KnownFolders().Temp()); }
QString CommonAppDataFolder() { return WithSeparator(KnownFolders().CommonAppData()); }
QString LocalAppDataFolder() { return WithSeparator(KnownFolders().LocalAppData()); }

}  // namespace Platform
