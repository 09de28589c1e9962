#include "app/FirstStart.h"

#include <QFileInfo>
#include <QProcess>

#include "app/MyApp.h"

namespace FirstStart {

bool StartInstallPing(const QString& folder) {
  const TMyApp& identity = MyApp();
  const QString address = identity.InstallPingURL();
  const QString program = folder + QLatin1Char('/') + QLatin1String(kPingProgram);
  if (address.isEmpty() || !QFileInfo(program).isExecutable()) return false;
  QProcess ping;
  ping.setProgram(program);
  ping.setArguments({address, identity.Name, identity.Version});
  ping.setStandardOutputFile(QProcess::nullDevice());
  ping.setStandardErrorFile(QProcess::nullDevice());
  return ping.startDetached();
}

}  // namespace FirstStart
