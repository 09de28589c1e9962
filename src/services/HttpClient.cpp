/*
 * Runs every request through Run: Allowed checks the address, then a per-call
 * QNetworkAccessManager issues the reply and a local QEventLoop runs until it finishes. Each block
 * goes to the caller's device or into the result's body. An idle timer restarted per block, an
 * optional total deadline and a progress poll can each abort the reply. The outcome is then sorted
 * into a single error, or Ok.
 */
#include "services/HttpClient.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

namespace {

// A function-local static created on first use, shared by every request; when it is not empty its
// certificates are added to the default authorities.
QList<QSslCertificate>& ExtraCertificates() {
  static QList<QSslCertificate> certificates;
  return certificates;
}

// While nothing arrives the progress callback still gets a turn this often,
// so that a stop asked for during a stalled download is seen.
constexpr int kPollMs = 100;

// What a request sends besides its address: a POST's body and headers.
struct TSend {
  const QByteArray* Body = nullptr;  // nullptr: GET
  THttpClient::THeaders Headers;
  int TotalTimeoutMs = 0;  // the whole request; 0: no limit
};

bool Allowed(const QUrl& url, const TSend& send) {
  if (!url.isValid() || url.host().isEmpty()) return false;
  if (url.scheme() == QLatin1String("https")) return true;
  // A post carries nothing secret and nothing runs from its answer: plain
  // http is allowed for it to the loopback address, which never leaves the
  // machine. Downloads stay https only.
  return send.Body && url.scheme() == QLatin1String("http") && QHostAddress(url.host()).isLoopback();
}

THttpResult Run(const QString& address, const TSend& send, QIODevice* out, int idleTimeoutMs,
                const THttpClient::TProgress& progress) {
  THttpResult result;
  const QUrl url(address);
  if (!Allowed(url, send)) {
    result.Error = QStringLiteral("Only https:// addresses are used, not %1").arg(address);
    return result;
  }

  QNetworkAccessManager manager;
  QNetworkRequest request(url);
  // Redirects are followed but never from https to http, so a redirect cannot undo the scheme
  // check above.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  if (!ExtraCertificates().isEmpty()) {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.addCaCertificates(ExtraCertificates());
    request.setSslConfiguration(tls);
  }
  // A loopback request skips any configured proxy, which could not reach a server on this machine.
  if (QHostAddress(url.host()).isLoopback()) manager.setProxy(QNetworkProxy::NoProxy);
  for (const auto& [name, value] : send.Headers) request.setRawHeader(name, value);
  QNetworkReply* reply = send.Body ? manager.post(request, *send.Body) : manager.get(request);

  QEventLoop loop;
  QTimer idle;
  idle.setSingleShot(true);
  QTimer poll;
  qint64 received = 0;
  qint64 total = -1;
  bool failedWrite = false;

  // Aborting makes the reply emit finished, which quits the loop; the timers are stopped first so
  // none of them fires again.
  auto stop = [&] {
    idle.stop();
    poll.stop();
    reply->abort();
  };
  auto report = [&] {
    if (progress && !progress(received, total)) {
      result.Stopped = true;
      stop();
    }
  };
  QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
    const QByteArray block = reply->readAll();
    received += block.size();
    if (out) {
      if (out->write(block) != block.size()) {
        failedWrite = true;
        stop();
        return;
      }
    } else {
      result.Body += block;
    }
    // Restarting the single-shot timer on each block makes the limit the gap between blocks, not
    // the length of the transfer.
    if (idleTimeoutMs > 0) idle.start(idleTimeoutMs);
    report();
  });
  QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    // Without a Content-Length header, total stays -1, which the progress callback reads as
    // unknown.
    total = length.isValid() ? length.toLongLong() : -1;
  });
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  QObject::connect(&idle, &QTimer::timeout, &loop, [&] {
    result.TimedOut = true;
    stop();
  });
  if (progress) {
    QObject::connect(&poll, &QTimer::timeout, &loop, report);
    poll.start(kPollMs);
  }
  if (idleTimeoutMs > 0) idle.start(idleTimeoutMs);
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
    result.TimedOut = true;
    stop();
  });
  if (send.TotalTimeoutMs > 0) deadline.start(send.TotalTimeoutMs);
  // A reply that has already finished needs no loop; exec is entered only while the reply still
  // runs.
  if (!reply->isFinished()) loop.exec();
  idle.stop();
  poll.stop();
  deadline.stop();

  result.Status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  // The first matching cause wins: time-out, stop, write failure, a non-2xx status, then a network
  // error or no status at all. Example: a Post with a 5000 ms limit reports 5 seconds, and a Get
  // reports its idle limit.
  if (result.TimedOut) {
    result.Error = QStringLiteral("The server %1 did not answer within %2 seconds")
                       .arg(url.host())
                       .arg(double(send.TotalTimeoutMs > 0 ? send.TotalTimeoutMs : idleTimeoutMs) / 1000.0);
  } else if (result.Stopped) {
    result.Error = QStringLiteral("Stopped");
  } else if (failedWrite) {
    result.Error = QStringLiteral("The download could not be written: %1").arg(out->errorString());
  } else if (result.Status != 0 && (result.Status < 200 || result.Status > 299)) {
    result.Error = QStringLiteral("The server answered with status %1").arg(result.Status);
  } else if (reply->error() != QNetworkReply::NoError || result.Status == 0) {
    result.Error = reply->errorString();
  } else {
    result.Ok = true;
  }
  // A failed result never carries a partial body.
  if (!result.Ok) result.Body.clear();
  return result;
}

}  // namespace

THttpResult THttpClient::Get(const QString& url, int idleTimeoutMs) {
  return Run(url, TSend(), nullptr, idleTimeoutMs, {});
}

THttpResult THttpClient::GetToDevice(const QString& url, QIODevice& out, int idleTimeoutMs,
                                     const TProgress& progress) {
  return Run(url, TSend(), &out, idleTimeoutMs, progress);
}

THttpResult THttpClient::Post(const QString& url, const QByteArray& body, const THeaders& headers,
                              int timeoutMs) {
  TSend send;
  send.Body = &body;
  send.Headers = headers;
  send.TotalTimeoutMs = timeoutMs;
  return Run(url, send, nullptr, 0, {});
}

void THttpClient::AddTrustedCertificate(const QSslCertificate& certificate) {
  ExtraCertificates() << certificate;
}

void THttpClient::ResetTrust() { ExtraCertificates().clear(); }
