// Well-known folders: where the settings live (the roaming application-data
// folder, on Linux the XDG config folder), the user's documents and downloads,
// the temporary folder, the user's own data folder (on Linux the XDG data
// folder, ~/.local/share), and the all-users application-data folder where an
// installed Windows finance program keeps its files (the ProgramData folder
// of the Wine prefix when there is one).
//
// The folders come from an IKnownFolders that tests can replace. Its paths
// carry no trailing separator and are empty when a folder cannot be
// determined; the free functions below add the trailing "/" that callers
// joining file names expect (and stay empty when the folder is unknown).
#pragma once

#include <QString>

namespace Platform {

class IKnownFolders {
 public:
  virtual ~IKnownFolders() = default;
  virtual QString RoamingAppData() const = 0;
  virtual QString Documents() const = 0;
  virtual QString Downloads() const = 0;
  virtual QString Temp() const = 0;
  virtual QString CommonAppData() const = 0;
  virtual QString LocalAppData() const = 0;
};

// The folders of this computer, looked up at every call (so XDG_CONFIG_HOME
// and WINEPREFIX set later still count):
// - roaming application data: QStandardPaths::GenericConfigLocation;
// - downloads: the XDG download folder when it exists, else documents;
// - common application data: $WINEPREFIX (else ~/.wine) + "/drive_c/ProgramData"
//   when that folder exists, else the system-wide XDG data folder;
// - the user's data folder: QStandardPaths::GenericDataLocation.
class TSystemKnownFolders : public IKnownFolders {
 public:
  QString RoamingAppData() const override;
  QString Documents() const override;
  QString Downloads() const override;
  QString Temp() const override;
  QString CommonAppData() const override;
  QString LocalAppData() const override;
};

// Fixed folders for tests.
class TFixedKnownFolders : public IKnownFolders {
 public:
  QString RoamingAppData() const override { return RoamingAppDataPath; }
  QString Documents() const override { return DocumentsPath; }
  QString Downloads() const override { return DownloadsPath; }
  QString Temp() const override { return TempPath; }
  QString CommonAppData() const override { return CommonAppDataPath; }
  QString LocalAppData() const override { return LocalAppDataPath; }

  QString RoamingAppDataPath, DocumentsPath, DownloadsPath, TempPath, CommonAppDataPath, LocalAppDataPath;
};

const IKnownFolders& KnownFolders();
// Installs folders the caller keeps alive; nullptr goes back to the system's.
void SetKnownFolders(const IKnownFolders* folders);

// With trailing separator, or empty when unknown.
QString RoamingAppDataFolder();
QString DocumentsFolder();
QString DownloadsFolder();
QString TempFolder();
QString CommonAppDataFolder();
QString LocalAppDataFolder();

}  // namespace Platform
