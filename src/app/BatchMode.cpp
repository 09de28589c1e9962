#include "app/BatchMode.h"

#include <cstdio>
#include <cstdlib>

#include "app/BatchSession.h"
#include "app/CommandLine.h"
#include "app/CommandLineLoader.h"
#include "app/PdfStatementLoader.h"
#include "app/SettingsKeys.h"
#include "app/ShellUtils.h"
#include "app/Storage.h"
#include "app/StoredSettings.h"
#include "model/AccountRegistry.h"
#include "platform/Clock.h"
#include "platform/MessageSink.h"
#include "recognition/DateNumber.h"

namespace BatchMode {
namespace {

const QString kAppName = QStringLiteral("VARNOKA");

void FlushStorages() {
  AppStorage().Flush();
  CompanyStorage().Flush();
}

[[noreturn]] void EndProcess(int status) {
  FlushStorages();
  ResetStorages();
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace

int Run(const QStringList& arguments, TReaderChoice reader, TEnding ending) {
  // Settings that cannot be read leave their defaults (and the user is told);
  // the conversion still runs.
  InitStorages(kAppName);
  ReportUnreadableStorages();
  StoredSettings::RememberFirstStart(AppStorage());
  const TInputSettings input = StoredSettings::ReadInputSettings(AppStorage());
  const TOFXOutputSettings output =
      StoredSettings::ReadOutputSettings(AppStorage(), StoredSettings::SystemCountryCode());
  const QString profilesFolder =
      ShellUtils::ForceDataFolder(QStringLiteral("CSV Mappings"), CompanyStorage().StorageFolder());

  int status = kExitOk;
  {
    TPdfStatementLoader loader(reader);
    TBatchSession session(loader, input, output);
    TCommandLineLoader commandLine(session, profilesFolder);
    if (commandLine.LoadFromCommandLine(arguments)) {
      status = commandLine.ExitStatus();
    } else {
      // Only a profile name stood before the output: there is nothing to convert.
      Platform::ShowMessageBox(
          QStringLiteral("varnoka: no statement file is named before %1; nothing was converted")
              .arg(arguments.last()),
          Platform::TMessageKind::Error);
      status = kExitUsage;
    }
    if (ending == TEnding::EndProcess) EndProcess(status);
  }
  FlushStorages();
  TAccountRegistry::DestroyAll();
  return status;
}

}  // namespace BatchMode
