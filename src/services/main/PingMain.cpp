// varnoka-ping ADDRESS NAME VERSION: sends the installation ping and ends.
// Batch mode starts it on its first start and goes on without waiting; the
// ping ends within its own time limit, and whatever happens to it is
// dropped silently (the exit status is always 0).
#include <QCoreApplication>

#include "services/InstallPing.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() == 4) InstallPing::SendInstallPing(arguments[1], arguments[2], arguments[3]);
  return 0;
}
