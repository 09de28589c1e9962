// The application identity: the program's name and version and the addresses
// of the maker's web site and servers that the update check, the installation
// ping, the help page and the About box use. One instance for the process,
// filled from the build while the program loads; tests replace it (a local
// server's address, a fixed version) and put the default back afterwards.
//
// The host names are settings of this identity, not of the code that uses
// them: the ".example" names below reach no real server.
#pragma once

#include <QString>

class TMyApp {
 public:
  QString Name = QStringLiteral("VARNOKA");
  QString Version;  // the build's version with its origin tag (ShellUtils::GetAppVersion)
  QString WebHost = QStringLiteral("www.quillbrook.example");
  // The update server and the key its downloads are signed with (base64 of
  // the 32 bytes of an Ed25519 public key). Both come from the build
  // (VARNOKA_UPDATE_HOST, VARNOKA_UPDATE_PUBLIC_KEY) and are empty by
  // default: such a build makes no update request at all.
  QString DownloadHost;
  QString UpdatePublicKey;
  QString AppServerHost = QStringLiteral("app.quillbrook.example");
  QString SupportAddress = QStringLiteral("support@quillbrook.example");

  // Name + " (" + Version + ")": the window's and the application's title.
  QString Caption() const;
  QString ProductURL() const;  // web site, path /varnoka/
  QString ManualURL() const;   // web site, path /varnoka/help
  QString DownloadWebURL() const;
  QString InstallPingURL() const;  // application server, path /activate
  QString VersionURL() const;      // download server, /varnoka.inf?version=; empty without one
  QString DownloadURL() const;     // download server, /varnoka.zip?version=; empty without one
  QString SetupFileName() const { return QStringLiteral("VARNOKA.zip"); }
};

// The identity in force (created with the build's version on first use).
TMyApp& MyApp();
// Replaces the identity (tests); ResetMyApp goes back to the build's.
void SetMyApp(const TMyApp& identity);
void ResetMyApp();
