#include "app/BatchMode.h"

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "app/BatchSession.h"
#include "app/CommandLine.h"
#include "app/CommandLineLoader.h"
#include "app/FirstStart.h"
#include "app/PdfStatementLoader.h"
#include "app/ReadingDrawing.h"
#include "app/ShareableStatement.h"
#include "app/SettingsKeys.h"
#include "app/ShellUtils.h"
#include "app/Storage.h"
#include "app/StoredSettings.h"
#include "model/AccountRegistry.h"
#include "platform/Clock.h"
#include "model/ParsedTransaction.h"
#include "platform/MessageSink.h"
#include "recognition/DateHelper.h"
#include "recognition/DateNumber.h"

namespace BatchMode {
namespace {

const QString kAppName = QStringLiteral("VARNOKA");

void FlushStorages() {
  AppStorage().Flush();
  CompanyStorage().Flush();
}

// About the heap a one-page conversion touches.
constexpr std::size_t kWorkingMemory = 768 * 1024;

[[noreturn]] void EndProcess(int status) {
  FlushStorages();
  ResetStorages();
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace

void ReserveWorkingMemory() {
#if defined(__linux__) && defined(__GLIBC__)
  // Large blocks come from the heap too, and the heap is not given back when
  // it shrinks: what is faulted in here serves the whole run.
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  void* block = std::malloc(kWorkingMemory);
  if (!block) return;
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t begin = (start + page - 1) & ~(page - 1);
  const std::uintptr_t end = (start + kWorkingMemory) & ~(page - 1);
  // One call instead of a fault per page; kernels before 5.14 refuse it and
  // the pages are faulted in as they are used.
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
  std::free(block);
#endif
}

int Run(const QStringList& arguments, TReaderChoice reader, TEnding ending,
        std::optional<TOutputFormat> format) {
  // Settings that cannot be read leave their defaults (and the user is told);
  // the conversion still runs.
  InitStorages(kAppName);
  ReportUnreadableStorages();
  if (StoredSettings::RememberFirstStart(AppStorage()))
    FirstStart::StartInstallPing(QCoreApplication::applicationDirPath());
  const TInputSettings input = StoredSettings::ReadInputSettings(AppStorage());
  const TOFXOutputSettings output =
      StoredSettings::ReadOutputSettings(AppStorage(), StoredSettings::SystemCountryCode());
  const QString profilesFolder =
      ShellUtils::ForceDataFolder(QStringLiteral("CSV Mappings"), CompanyStorage().StorageFolder());

  int status = kExitOk;
  {
    TPdfStatementLoader loader(reader);
    TBatchSession session(loader, input, output);
    TCommandLineLoader commandLine(session, profilesFolder, format);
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

namespace {

// The reader set up as a conversion sets it: the saved date order, this
// year. False, with the user told, when the output would overwrite the
// statement.
bool PrepareTool(const QStringList& arguments) {
  InitStorages(kAppName);
  ReportUnreadableStorages();
  const TInputSettings input = StoredSettings::ReadInputSettings(AppStorage());
  TDateHelper::SetCurrentYear(Platform::CurrentYear());
  TDateHelper::SetDefaultYear(Platform::CurrentYear());
  TDateHelper::SetPreferredDateFormat(input.InputDateFormat);
  const QFileInfo in(arguments[0]), out(arguments[1]);
  if (out.exists() && in.exists() && in.canonicalFilePath() == out.canonicalFilePath()) {
    Platform::ShowMessageBox(QStringLiteral("varnoka: %1 is the statement itself; nothing was written").arg(arguments[1]),
                             Platform::TMessageKind::Error);
    return false;
  }
  if (!in.exists()) {
    Platform::ShowMessageBox(QStringLiteral("varnoka: %1 does not exist").arg(arguments[0]), Platform::TMessageKind::Error);
    return false;
  }
  return true;
}

}  // namespace

int RunAnnotate(const QStringList& arguments, TReaderChoice reader) {
  if (!PrepareTool(arguments)) return QFileInfo::exists(arguments[0]) ? kExitUsage : kExitFailed;
  TPdfStatementLoader loader(reader);
  QList<TParsedTransaction*> rows;
  loader.Load(arguments[0], rows);
  QString error;
  const bool written =
      ReadingDrawing::Annotate(arguments[0], arguments[1], ReadingDrawing::Marks(loader.Map(), rows, loader.BrokenRow()), &error);
  Platform::ShowMessageBox(written ? QStringLiteral("varnoka: %1: %2 rows; annotated pages written to %3")
                                         .arg(arguments[0])
                                         .arg(rows.size())
                                         .arg(arguments[1])
                                   : QStringLiteral("varnoka: %1: nothing was written: %2").arg(arguments[0], error),
                           written ? Platform::TMessageKind::Information : Platform::TMessageKind::Error);
  qDeleteAll(rows);
  return written ? kExitOk : kExitFailed;
}

int RunAnonymise(const QStringList& arguments, TReaderChoice reader) {
  if (!PrepareTool(arguments)) return QFileInfo::exists(arguments[0]) ? kExitUsage : kExitFailed;
  const ShareableStatement::TOutcome outcome = ShareableStatement::Export(arguments[0], arguments[1], reader);
  Platform::ShowMessageBox(QStringLiteral("varnoka: ") + outcome.Message,
                           outcome.Written ? Platform::TMessageKind::Information : Platform::TMessageKind::Error);
  return outcome.Written ? kExitOk : kExitFailed;
}

}  // namespace BatchMode
