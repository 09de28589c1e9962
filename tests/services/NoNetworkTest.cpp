// The built programs, started as a user starts them for the first time, with
// a library preloaded that records and refuses every internet socket: a
// build that names no server must not open one, in batch mode or in the
// window. The first test shows that the library does catch a socket.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "LocalHttpServer.h"
#include "app/MyApp.h"

namespace {

class NoNetworkTest : public ::testing::Test {
 protected:
  QProcessEnvironment Environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), FDir.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), FDir.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), FDir.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(VARNOKA_NO_NETWORK));
    environment.insert(QStringLiteral("VARNOKA_SOCKET_LOG"), SocketLog());
    return environment;
  }
  QString SocketLog() const { return FDir.filePath(QStringLiteral("sockets.log")); }
  QString Program(const char* name) const {
    return QStringLiteral(VARNOKA_PROGRAM_DIR "/") + QLatin1String(name);
  }
  QByteArray Settings() const {
    QFile file(FDir.filePath(QStringLiteral("config/Quillbrook/VARNOKA.ini")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  static bool DefaultBuild() {
    const TMyApp identity = BuildIdentity();
    return identity.AppServer.isEmpty() && identity.WebSite.isEmpty();
  }

  QTemporaryDir FDir;
};

TEST_F(NoNetworkTest, ThePreloadedLibraryCatchesASocket) {
  TLocalHttpServer server;
  QProcess ping;
  ping.setProcessEnvironment(Environment());
  ping.start(Program("varnoka-ping"), {server.Address(QStringLiteral("/activate")), "VARNOKA", "1.0"});
  ASSERT_TRUE(ping.waitForFinished(20000));
  EXPECT_TRUE(QFile::exists(SocketLog()));
  EXPECT_TRUE(server.Requests.isEmpty());
}

TEST_F(NoNetworkTest, BatchModesFirstStartOpensNoSocket) {
  if (!DefaultBuild()) GTEST_SKIP() << "this build names a server";
  QProcess batch;
  batch.setProcessEnvironment(Environment());
  batch.start(Program("varnoka"), {QStringLiteral(VARNOKA_SOURCE_DIR "/examples/sample-statement.pdf"),
                                   FDir.filePath(QStringLiteral("out.qfx"))});
  ASSERT_TRUE(batch.waitForFinished(60000));
  EXPECT_EQ(batch.exitCode(), 0) << batch.readAllStandardError().toStdString();
  EXPECT_TRUE(Settings().contains("installed="));
  EXPECT_FALSE(QFile::exists(SocketLog()));
}

TEST_F(NoNetworkTest, TheWindowsFirstStartOpensNoSocket) {
  if (!DefaultBuild()) GTEST_SKIP() << "this build names a server";
  QProcess window;
  window.setProcessEnvironment(Environment());
  window.start(Program("varnoka-window"), {});
  ASSERT_TRUE(window.waitForStarted(20000));
  // The ping would go right after "installed" is written; the first-run
  // notice then waits for the user.
  QDeadlineTimer deadline(30000);
  while (!Settings().contains("installed=") && !deadline.hasExpired() && window.state() == QProcess::Running)
    QThread::msleep(50);
  const bool installed = Settings().contains("installed=");
  QThread::msleep(1500);
  window.kill();
  window.waitForFinished(10000);
  EXPECT_TRUE(installed) << window.readAllStandardError().toStdString();
  EXPECT_FALSE(QFile::exists(SocketLog()));
}

}  // namespace
