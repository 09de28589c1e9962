// The program entry: setup, batch or window mode.
#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <cstdio>
#ifdef VARNOKA_WINDOW_PROGRAM
#include <unistd.h>

#include <QFileInfo>

#include "app/ProgramFolders.h"
#endif

#include "app/BatchMode.h"
#include "app/CommandLine.h"
#include "app/ShellUtils.h"
#include "pdf/DiagnosticTrace.h"
#include "platform/FileNames.h"
#ifdef VARNOKA_WITH_WINDOW
#include <QFileInfo>

#include "app/gui/WindowMode.h"
#include "services/SelfUpdater.h"
#endif

namespace {

void Print(FILE* stream, const QString& text) {
  std::fputs(FileNames::ToNative(text).constData(), stream);
  std::fflush(stream);
}

#if defined(VARNOKA_WINDOW_PROGRAM) || defined(VARNOKA_WITH_WINDOW)
// Whether a window system can be asked for a window: an X or Wayland
// display, or a Qt platform named outright (offscreen, for tests).
bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    if (!qEnvironmentVariableIsEmpty(name)) return true;
  return false;
}
#endif

#ifdef VARNOKA_WINDOW_PROGRAM
// The window lives in a program of its own beside this one, so that batch
// mode, --help and --version never load the window system's libraries: that
// loading alone cost more CPU than converting a one-page statement. The
// window program is found next to the running program or in the
// installation's helper folder, never on PATH, and gets the same arguments.
// Returns only when it could not be started.
void StartWindowProgram(char** argv) {
  const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
  if (self.isEmpty()) return;
  const QString window =
      ProgramFolders::FindHelper(QFileInfo(self).absolutePath(), QStringLiteral(VARNOKA_WINDOW_PROGRAM));
  if (window.isEmpty()) return;
  execv(FileNames::ToNative(window).constData(), argv);
}
#endif

}  // namespace

int main(int argc, char** argv) {
  // Every reading of the local time makes glibc look at /etc/localtime again
  // while TZ is unset, and a long statement reads it several times a row.
  // Naming the same zone file once keeps the answer and drops the checks.
  if (!qEnvironmentVariableIsSet("TZ") && QFile::exists(QStringLiteral("/etc/localtime")))
    qputenv("TZ", ":/etc/localtime");

  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << FileNames::FromNative(argv[i]);

  TStartRequest request = TCommandLine::Interpret(arguments);
  if (request.Mode == TStartMode::Setup) {
#ifdef VARNOKA_WITH_WINDOW
    // The last step of a self-update: this (new) program copies itself over
    // the installed one and starts it. A failed copy or start goes on as a
    // window with the command line ignored.
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (!self.isEmpty() && TSelfUpdater::CopyMe(self, arguments[1]) && TSelfUpdater::StartMe(arguments[1]))
      return kExitOk;
#elif defined(VARNOKA_WINDOW_PROGRAM)
    // The self-update lives in the window program beside this one.
    StartWindowProgram(argv);
#endif
    TCommandLine::SetSetupModeSeen(true);
    request = TCommandLine::Interpret(arguments);
  }
#if defined(VARNOKA_WINDOW_PROGRAM) || defined(VARNOKA_WITH_WINDOW)
  // Said before the window system is loaded, instead of its own lines about
  // platform plugins that a user without a display cannot act on.
  if ((request.Mode == TStartMode::Window || request.Mode == TStartMode::Setup) && !HasDisplay()) {
    Print(stderr, QStringLiteral("varnoka: no display: name an output file to convert without a window\n"));
    return kExitFailed;
  }
#endif
#ifdef VARNOKA_WINDOW_PROGRAM
  if (request.Mode == TStartMode::Window) StartWindowProgram(argv);
#endif

  // VARNOKA_TRACE=FILE writes what the statement reader saw and decided to
  // FILE, in batch and window mode alike: the way to see why a statement was
  // misread.
  const QString tracePath = qEnvironmentVariable("VARNOKA_TRACE");
  if (!tracePath.isEmpty() && !DiagnosticTrace::WriteToFile(tracePath))
    Print(stderr, QStringLiteral("varnoka: cannot write the trace to %1\n").arg(tracePath));

  switch (request.Mode) {
    case TStartMode::Help:
      Print(stdout, TCommandLine::UsageText());
      return kExitOk;
    case TStartMode::Version:
      Print(stdout, TCommandLine::VersionText(ShellUtils::GetAppVersion()));
      return kExitOk;
    case TStartMode::BadOption:
      Print(stderr, QStringLiteral("varnoka: %1\nTry 'varnoka --help'.\n").arg(request.Error));
      return kExitUsage;
    case TStartMode::BadUsage:
      Print(stderr, QStringLiteral("varnoka: %1\n").arg(request.Error) + TCommandLine::UsageSynopsis());
      return kExitUsage;
    case TStartMode::Batch: {
      // Batch mode never shows a window: a core application only, so it runs
      // where no display exists.
      BatchMode::ReserveWorkingMemory();
      QCoreApplication app(argc, argv);
      return BatchMode::Run(request.Arguments, request.Reader, BatchMode::TEnding::EndProcess,
                            request.Format);
    }
    case TStartMode::Annotate:
    case TStartMode::Anonymise: {
      QCoreApplication app(argc, argv);
      return request.Mode == TStartMode::Annotate ? BatchMode::RunAnnotate(request.Arguments, request.Reader)
                                                  : BatchMode::RunAnonymise(request.Arguments, request.Reader);
    }
    case TStartMode::Setup:
    case TStartMode::Window:
      break;
  }
#ifdef VARNOKA_WITH_WINDOW
  return WindowMode::Run(argc, argv, request.Arguments);
#else
  Print(stderr, QStringLiteral("varnoka: the window is not available in this build; convert with "
                               "'varnoka STATEMENT.pdf OUTPUT.qfx' (see 'varnoka --help')\n"));
  return kExitFailed;
#endif
}
