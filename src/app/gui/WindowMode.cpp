#include "app/gui/WindowMode.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "app/MyApp.h"
#include "app/Storage.h"
#include "app/gui/DesktopServices.h"
#include "app/gui/MainWindow.h"
#include "model/AccountRegistry.h"
#include "platform/MessageSink.h"
#include "services/gui/ConverterFirstNotice.h"

namespace WindowMode {
namespace {

QtMessageHandler gPreviousHandler = nullptr;

// Qt ends the process with abort() when no window system can be reached
// (no display): a crash report for what is a plain "cannot start". Its
// message is printed, and the program ends with status 1 instead.
void StartUpMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    if (gPreviousHandler) gPreviousHandler(type, context, message);
    return;
  }
  std::fprintf(stderr, "%s\nvarnoka: the window needs a display; without one, convert with "
                       "'varnoka STATEMENT.pdf OUTPUT.qfx'\n",
               message.toLocal8Bit().constData());
  std::fflush(stderr);
  std::_Exit(1);
}

}  // namespace

int Run(int& argc, char** argv, const QStringList& arguments) {
  gPreviousHandler = qInstallMessageHandler(StartUpMessages);
  QApplication app(argc, argv);
  qInstallMessageHandler(gPreviousHandler);

  QApplication::setApplicationName(MyApp().Name);
  QApplication::setApplicationDisplayName(MyApp().Caption());
  // The menu entry and the icon the package installs: desktops match the
  // window to the entry by this name (Wayland by nothing else). Run from the
  // build tree, where no icon is installed, the window keeps the default.
  QGuiApplication::setDesktopFileName(QStringLiteral("varnoka"));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("varnoka")));
  Platform::SetMessageCaption(MyApp().Name);
  TDesktopServices desktop;
  InitStorages(MyApp().Name);
  ReportUnreadableStorages();

  int status = 0;
  {
    TfmMain::ShowFirstRunNotice = [](QWidget* window) { TConverterFirstNotice::Show(window); };
    TfmMain window(AppStorage(), arguments);
    desktop.SetParent(&window);
    window.show();
    // The command line is applied once the window shows, so that a long
    // statement is read in view, with its progress; then, with nothing
    // named, Browse opens by itself.
    QTimer::singleShot(0, &window, [&window] {
      window.LoadFromCommandLine();
      window.ApplicationEvents1Idle();
    });
    status = app.exec();
    desktop.SetParent(nullptr);
  }
  AppStorage().Flush();
  CompanyStorage().Flush();
  TAccountRegistry::DestroyAll();
  return status;
}

}  // namespace WindowMode
