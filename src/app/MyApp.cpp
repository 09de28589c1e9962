#include "app/MyApp.h"

#include <optional>

#include "app/ShellUtils.h"

namespace {

std::optional<TMyApp>& Instance() {
  static std::optional<TMyApp> instance;
  return instance;
}

}  // namespace

QString TMyApp::Caption() const { return Name + QStringLiteral(" (") + Version + QLatin1Char(')'); }

QString TMyApp::ProductURL() const { return QStringLiteral("https://%1/varnoka/").arg(WebHost); }

QString TMyApp::ManualURL() const { return ProductURL() + QStringLiteral("help"); }

QString TMyApp::DownloadWebURL() const { return ProductURL() + QStringLiteral("download"); }

QString TMyApp::InstallPingURL() const { return QStringLiteral("https://%1/activate").arg(AppServerHost); }

QString TMyApp::VersionURL() const {
  if (DownloadHost.isEmpty()) return {};
  return QStringLiteral("https://%1/varnoka.inf?version=%2").arg(DownloadHost, Version);
}

QString TMyApp::DownloadURL() const {
  if (DownloadHost.isEmpty()) return {};
  return QStringLiteral("https://%1/varnoka.zip?version=%2").arg(DownloadHost, Version);
}

TMyApp& MyApp() {
  std::optional<TMyApp>& instance = Instance();
  if (!instance) {
    instance.emplace();
    instance->Version = ShellUtils::GetAppVersion();
    instance->DownloadHost = QStringLiteral(VARNOKA_UPDATE_HOST);
    instance->UpdatePublicKey = QStringLiteral(VARNOKA_UPDATE_PUBLIC_KEY);
  }
  return *instance;
}

void SetMyApp(const TMyApp& identity) { Instance() = identity; }

void ResetMyApp() { Instance().reset(); }
