// The one HTTP client of the services: GET requests over HTTPS only, on the
// calling (user-interface) thread. A request runs a local event loop until it
// ends, so the window keeps repainting and its buttons keep working while it
// waits; nothing else of the program runs on another thread.
//
// Addresses that are not https:// are refused before anything leaves the
// machine (a Post may also go over plain http:// to a loopback address such
// as 127.0.0.1, which never leaves it: the tests' local servers), and a
// redirect may not lead to a less safe address. Certificates
// are checked against the system's authorities; tests add the certificate
// of their local server (AddTrustedCertificate), which nothing else does.
//
// Time-outs of Get are idle time-outs: a request fails when no byte arrived
// for that long (connecting included), however long the whole transfer
// takes. Post has one limit for the whole request.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QPair>
#include <QSslCertificate>
#include <QString>
#include <functional>

struct THttpResult {
  bool Ok = false;
  int Status = 0;   // the HTTP status, 0 when none arrived
  QByteArray Body;  // Get only
  QString Error;    // why it failed, for the user
  bool TimedOut = false;
  bool Stopped = false;  // the progress callback asked to stop
};

class THttpClient {
 public:
  // Called for every block received with the bytes so far and the announced
  // length (-1 when none was announced), and about ten times a second while
  // nothing arrives; returning false stops the transfer.
  using TProgress = std::function<bool(qint64 received, qint64 total)>;

  // The body of `url`; idleTimeoutMs <= 0 waits for ever.
  static THttpResult Get(const QString& url, int idleTimeoutMs);
  // Writes the body of `url` into `out` as it arrives.
  static THttpResult GetToDevice(const QString& url, QIODevice& out, int idleTimeoutMs,
                                 const TProgress& progress);

  // Posts `body` with the given request headers; the whole request, answered
  // or not, ends within timeoutMs. The answer comes back as Get's does.
  using THeaders = QList<QPair<QByteArray, QByteArray>>;
  static THttpResult Post(const QString& url, const QByteArray& body, const THeaders& headers, int timeoutMs);

  // Tests: trust the certificate of a local server besides the system's
  // authorities. ResetTrust goes back to the system's only.
  static void AddTrustedCertificate(const QSslCertificate& certificate);
  static void ResetTrust();
};
