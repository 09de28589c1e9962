/*
 * Finds the ping helper from the given folder and launches it detached with the identity's ping
 * address, name and version, or does nothing when either the address or the helper is missing.
 */
#include "app/FirstStart.h"

#include <QProcess>

#include "app/MyApp.h"
#include "app/ProgramFolders.h"

namespace FirstStart {

bool StartInstallPing(const QString& folder) {
  const TMyApp& identity = MyApp();
  const QString address = identity.InstallPingURL();
  const QString program = ProgramFolders::FindHelper(folder, QLatin1String(kPingProgram));
  if (address.isEmpty() || program.isEmpty()) return false;
  QProcess ping;
  ping.setProgram(program);
  ping.setArguments({address, identity.Name, identity.Version});
  ping.setStandardOutputFile(QProcess::nullDevice());
  ping.setStandardErrorFile(QProcess::nullDevice());
  return ping.startDetached();
}

}  // namespace FirstStart
