// The installation ping and the HTTP client under it, against a server of
// the test's own on 127.0.0.1; and batch mode's way of sending it (the
// varnoka-ping program, started and not waited for).
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "LocalHttpServer.h"
#include "app/FirstStart.h"
#include "app/MyApp.h"
#include "services/HttpClient.h"
#include "services/InstallPing.h"

namespace {

TEST(InstallPing, BodyHoldsTheFourPairsInOrderWithValuesAsTheyAre) {
  const struct {
    const char* Version;
    const char* Os;
    const char* Body;
  } cases[] = {
      {"3.0.6.7", "windows", "app=VARNOKA&version=3.0.6.7&installed=1&os=windows&"},
      {"3.0.6.7-abc", "linux", "app=VARNOKA&version=3.0.6.7-abc&installed=1&os=linux&"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Body);
    EXPECT_EQ(
        InstallPing::Body(QStringLiteral("VARNOKA"), QString::fromUtf8(c.Version), QString::fromUtf8(c.Os)),
        QByteArray(c.Body));
  }
}

// The two-argument Body takes os from PlatformName(). On platforms other than these two, only the
// suffix check runs.
TEST(InstallPing, OsIsThePlatformTheProgramRunsOn) {
#ifdef Q_OS_LINUX
  EXPECT_EQ(InstallPing::PlatformName(), QStringLiteral("linux"));
#elif defined(Q_OS_WIN)
  EXPECT_EQ(InstallPing::PlatformName(), QStringLiteral("windows"));
#endif
  EXPECT_TRUE(InstallPing::Body(QStringLiteral("VARNOKA"), QStringLiteral("1.0"))
                  .endsWith("&os=" + InstallPing::PlatformName().toUtf8() + '&'));
}

TEST(InstallPing, IsAUtf8FormPostToTheAddress) {
  TLocalHttpServer server;
  ASSERT_TRUE(server.Listening());
  // The request has been recorded as soon as the call returns, so the send waits for the server's
  // answer while running events.
  InstallPing::SendInstallPing(server.Address(QStringLiteral("/activate")), QStringLiteral("VARNOKA"),
                               QStringLiteral("3.0.6.7-abc"));
  ASSERT_EQ(server.Requests.size(), 1);
  const TRecordedRequest& request = server.Requests.first();
  EXPECT_EQ(request.Method, "POST");
  EXPECT_EQ(request.Path, "/activate");
  // The header names are the lower-cased keys the test server records.
  EXPECT_EQ(request.Headers.value("content-type"), "application/x-www-form-urlencoded; charset=UTF-8");
  EXPECT_EQ(request.Headers.value("accept-charset"), "UTF-8");
  EXPECT_EQ(request.Body,
            "app=VARNOKA&version=3.0.6.7-abc&installed=1&os=" + InstallPing::PlatformName().toUtf8() + '&');
}

// A 500 answer is still one recorded request and nothing escapes the call. An empty address adds
// no request, so the count stays at 1.
TEST(InstallPing, FailuresAreSwallowedAndAnEmptyAddressSendsNothing) {
  TLocalHttpServer server;
  server.AnswerStatus = 500;
  InstallPing::SendInstallPing(server.Address(QStringLiteral("/activate")), QStringLiteral("VARNOKA"),
                               QStringLiteral("1.0"));
  EXPECT_EQ(server.Requests.size(), 1);
  // A port nothing listens on: refused at once, nothing thrown.
  InstallPing::SendInstallPing(QStringLiteral("http://127.0.0.1:1/activate"), QStringLiteral("VARNOKA"),
                               QStringLiteral("1.0"));
  InstallPing::SendInstallPing(QString(), QStringLiteral("VARNOKA"), QStringLiteral("1.0"));
  EXPECT_EQ(server.Requests.size(), 1);
}

TEST(HttpClient, PostsAnswersAndErrorsComeBackAsValues) {
  TLocalHttpServer server;
  server.AnswerBody = "hello";
  const THttpClient::THeaders form = {{"Content-Type", "application/x-www-form-urlencoded"}};
  // 2000 is the time limit in milliseconds. Status and body come back in the result, not through
  // exceptions.
  THttpResult result = THttpClient::Post(server.Address(QStringLiteral("/a")), "x=1&", form, 2000);
  EXPECT_TRUE(result.Ok);
  EXPECT_EQ(result.Status, 200);
  EXPECT_EQ(result.Body, "hello");

  server.AnswerStatus = 404;
  result = THttpClient::Post(server.Address(QStringLiteral("/b")), "x=1&", form, 2000);
  // A 404 makes Ok false but keeps the server's status.
  EXPECT_FALSE(result.Ok);
  EXPECT_EQ(result.Status, 404);

  // Plain http only to the loopback address; nothing else is even tried.
  for (const char* address : {"", "http://example.org/activate", "http://localhost:1/activate",
                              "file:///etc/passwd", "ftp://127.0.0.1/", "/relative"}) {
    SCOPED_TRACE(address);
    result = THttpClient::Post(QString::fromUtf8(address), "x=1&", form, 2000);
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Status, 0);
    EXPECT_TRUE(result.Error.startsWith(QStringLiteral("Only https://")));
  }
  // The two posts counted are the ones to /a and /b.
  EXPECT_EQ(server.Requests.size(), 2);
}

// The silent server records the request but never answers. The 300 ms limit must end the call with
// TimedOut, and well before the 3000 ms bound.
TEST(HttpClient, APostThatIsNeverAnsweredIsGivenUpAtTheTimeLimit) {
  TLocalHttpServer server;
  server.Silent = true;
  QElapsedTimer clock;
  clock.start();
  const THttpResult result = THttpClient::Post(server.Address(QStringLiteral("/activate")), "x=1&",
                                               {{"Content-Type", "application/x-www-form-urlencoded"}}, 300);
  EXPECT_FALSE(result.Ok);
  EXPECT_TRUE(result.TimedOut);
  EXPECT_EQ(server.Requests.size(), 1);
  EXPECT_LT(clock.elapsed(), 3000);
}

class BatchPingTest : public ::testing::Test {
 protected:
  // Undoes SetMyApp, so the identity set here does not reach other tests.
  ~BatchPingTest() override { ResetMyApp(); }
};

TEST_F(BatchPingTest, FirstStartStartsThePingProgramWhichPostsTheBody) {
  TLocalHttpServer server;
  TMyApp identity;
  identity.Version = QStringLiteral("3.0.6.7");
  // The server origin is given with an empty path. The ping program adds "/activate" itself, as
  // the recorded path shows.
  identity.AppServer = server.Address(QString());
  SetMyApp(identity);
  ASSERT_TRUE(FirstStart::StartInstallPing(QStringLiteral(VARNOKA_PROGRAM_DIR)));
  // The post comes from a separate process. WaitForRequests runs events so the server can accept
  // it; 10 s leaves room for the process to start.
  ASSERT_TRUE(server.WaitForRequests(1, 10000));
  EXPECT_EQ(server.Requests.first().Path, "/activate");
  EXPECT_EQ(server.Requests.first().Body,
            "app=VARNOKA&version=3.0.6.7&installed=1&os=" + InstallPing::PlatformName().toUtf8() + '&');
}

TEST_F(BatchPingTest, NothingStartsWithoutAServerOrWithoutTheProgram) {
  TLocalHttpServer server;
  TMyApp identity;
  SetMyApp(identity);
  // Without AppServer, nothing starts even though the program directory is valid.
  EXPECT_FALSE(FirstStart::StartInstallPing(QStringLiteral(VARNOKA_PROGRAM_DIR)));
  identity.AppServer = server.Address(QString());
  SetMyApp(identity);
  EXPECT_FALSE(FirstStart::StartInstallPing(QStringLiteral("/nonexistent")));
  // Neither call sent anything: no request arrives within 300 ms.
  EXPECT_FALSE(server.WaitForRequests(1, 300));
}

}  // namespace
