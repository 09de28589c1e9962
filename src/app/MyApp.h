// The application identity: the program's name and version and the addresses
// of the maker's web site and servers that the update check, the installation
// ping, the help page and the About box use. One instance for the process,
// filled from the build while the program loads; tests replace it (a local
// server's address, a fixed version) and put the default back afterwards.
//
// The addresses are settings of the build (CMake cache variables
// VARNOKA_WEB_SITE, VARNOKA_APP_SERVER, VARNOKA_MANUAL_URL,
// VARNOKA_UPDATE_HOST), not of the code that uses them. A build that names no server gets empty addresses,
// and an empty address is never contacted: the default build sends nothing anywhere.
#pragma once

#include <QString>

class TMyApp {
 public:
  QString Name = QStringLiteral("VARNOKA");
  QString Version;  // the build's version with its origin tag (ShellUtils::GetAppVersion)

  // Scheme and host of the maker's sites, without a trailing "/"
  // ("https://www.example.org"); empty when the build names none.
  QString WebSite;    // product page, help page, About box
  QString AppServer;  // installation ping
  // A manual page the build names; empty: the web site's help page, and
  // without a web site the README's usage section (the window finds it).
  QString ManualPage;
  // The update server and the key its downloads are signed with (base64 of
  // the 32 bytes of an Ed25519 public key). Both come from the build
  // (VARNOKA_UPDATE_HOST, VARNOKA_UPDATE_PUBLIC_KEY) and are empty by
  // default: such a build makes no update request at all.
  QString DownloadHost;
  QString UpdatePublicKey;
  QString SupportAddress = QStringLiteral("support@quillbrook.example");

  // Name + " (" + Version + ")": the window's and the application's title.
  QString Caption() const;
  // The addresses below are empty when their site is.
  QString ProductURL() const;      // web site, path /varnoka/
  QString ManualURL() const;       // ManualPage, else web site, path /varnoka/help
  QString DownloadWebURL() const;  // web site, path /varnoka/download
  QString InstallPingURL() const;  // application server, path /activate
  QString VersionURL() const;      // download server, /varnoka.inf?version=; empty without one
  QString DownloadURL() const;     // download server, /varnoka.zip?version=; empty without one
  QString SetupFileName() const { return QStringLiteral("VARNOKA.zip"); }
};

// The identity of this build, with the running program's version.
TMyApp BuildIdentity();

// The identity in force (the build's, created on first use).
TMyApp& MyApp();
// Replaces the identity (tests); ResetMyApp goes back to the build's.
void SetMyApp(const TMyApp& identity);
void ResetMyApp();
