#include "app/BatchMode.h"

#include "app/CommandLine.h"
#include "platform/MessageSink.h"

namespace BatchMode {

int Run(const QStringList& arguments) {
  (void)arguments;
  Platform::ShowMessageBox(QStringLiteral("varnoka: batch conversion is not available in this build yet"),
                           Platform::TMessageKind::Error);
  return kExitFailed;
}

}  // namespace BatchMode
