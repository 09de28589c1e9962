// The installation ping: one form POST that tells the maker's application
// server that the program was installed, sent once per settings file on the
// first start (the "installed" setting is stored before it is sent, so a
// ping that fails is not repeated).
//
// The body is four name=value pairs in a fixed order, each followed by "&",
// values as they are (not percent-encoded), for example
//   app=VARNOKA&version=3.0.6.7&installed=1&os=linux&
// "os" names the platform the program runs on. The answer is ignored and
// every failure is swallowed. An empty address sends nothing: that is the
// default build, which names no server.
#pragma once

#include <QByteArray>
#include <QString>

namespace InstallPing {

// The whole request, answered or not, ends within this time.
inline constexpr int kTimeoutMs = 5000;

// "windows", "linux", "darwin", ...: the kernel the program runs on.
QString PlatformName();

QByteArray Body(const QString& appName, const QString& version, const QString& os = PlatformName());

// Posts Body to `address` as UTF-8 form data and waits for the answer at most
// kTimeoutMs (the window's events keep running meanwhile).
void SendInstallPing(const QString& address, const QString& appName, const QString& version);

}  // namespace InstallPing
