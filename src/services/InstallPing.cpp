/*
 * Builds the installation ping's form body and posts it once, discarding the answer.
 */
#include "services/InstallPing.h"

#include <QSysInfo>

#include "services/HttpClient.h"

namespace InstallPing {

QString PlatformName() {
#ifdef Q_OS_WIN
  return QStringLiteral("windows");
#else
  // QSysInfo::kernelType gives the kernel's name in lower case, such as linux or darwin.
  return QSysInfo::kernelType();
#endif
}

QByteArray Body(const QString& appName, const QString& version, const QString& os) {
  const QString body = QStringLiteral("app=") + appName + QStringLiteral("&version=") + version +
                       QStringLiteral("&installed=1&os=") + os + QLatin1Char('&');
  return body.toUtf8();
}

void SendInstallPing(const QString& address, const QString& appName, const QString& version) {
  if (address.isEmpty()) return;
  const THttpClient::THeaders headers = {
      {"Content-Type", "application/x-www-form-urlencoded; charset=UTF-8"},
      {"Accept-Charset", "UTF-8"},
  };
  // The result is dropped: a failed or refused post changes nothing for the caller.
  THttpClient::Post(address, Body(appName, version), headers, kTimeoutMs);
}

}  // namespace InstallPing
