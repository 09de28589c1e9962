/*
 * Keeps one process-wide identity in a lazily filled optional. MyApp() builds it from the build's
 * macros on first use, SetMyApp overwrites it, and ResetMyApp empties it so the next MyApp()
 * rebuilds it. The URL getters derive addresses from its fields and give an empty string whenever
 * their base is empty.
 */
#include "app/MyApp.h"

#include <optional>

#include "app/ShellUtils.h"

// VARNOKA_WEB_SITE, VARNOKA_APP_SERVER, VARNOKA_MANUAL_URL, VARNOKA_UPDATE_HOST
// and VARNOKA_UPDATE_PUBLIC_KEY come from the build (src/app/CMakeLists.txt).

namespace {

std::optional<TMyApp>& Instance() {
  static std::optional<TMyApp> instance;
  return instance;
}

// site + path, or empty when no site is named.
QString OnSite(const QString& site, const QString& path) {
  if (site.isEmpty()) return QString();
  QString base = site;
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  return base + path;
}

}  // namespace

QString TMyApp::Caption() const { return Name + QStringLiteral(" (") + Version + QLatin1Char(')'); }

QString TMyApp::ProductURL() const { return OnSite(WebSite, QStringLiteral("/varnoka/")); }

QString TMyApp::ManualURL() const {
  return ManualPage.isEmpty() ? OnSite(WebSite, QStringLiteral("/varnoka/help")) : ManualPage;
}

QString TMyApp::DownloadWebURL() const { return OnSite(WebSite, QStringLiteral("/varnoka/download")); }

QString TMyApp::InstallPingURL() const { return OnSite(AppServer, QStringLiteral("/activate")); }

QString TMyApp::VersionURL() const {
  // DownloadHost holds only a host, so the scheme is fixed to https and the version goes into the
  // query.
  if (DownloadHost.isEmpty()) return {};
  return QStringLiteral("https://%1/varnoka.inf?version=%2").arg(DownloadHost, Version);
}

QString TMyApp::DownloadURL() const {
  if (DownloadHost.isEmpty()) return {};
  return QStringLiteral("https://%1/varnoka.zip?version=%2").arg(DownloadHost, Version);
}

TMyApp BuildIdentity() {
  TMyApp identity;
  identity.Version = ShellUtils::GetAppVersion();
  identity.WebSite = QStringLiteral(VARNOKA_WEB_SITE);
  identity.AppServer = QStringLiteral(VARNOKA_APP_SERVER);
  identity.ManualPage = QStringLiteral(VARNOKA_MANUAL_URL);
  identity.DownloadHost = QStringLiteral(VARNOKA_UPDATE_HOST);
  identity.UpdatePublicKey = QStringLiteral(VARNOKA_UPDATE_PUBLIC_KEY);
  return identity;
}

TMyApp& MyApp() {
  std::optional<TMyApp>& instance = Instance();
  if (!instance) instance = BuildIdentity();
  return *instance;
}

void SetMyApp(const TMyApp& identity) { Instance() = identity; }

// Destroys the held identity, so references earlier returned by MyApp() must not be used after
// this call. SetMyApp, by contrast, assigns into the existing object when one is held.
void ResetMyApp() { Instance().reset(); }
