#include "services/HttpClient.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

namespace {

QList<QSslCertificate>& ExtraCertificates() {
  static QList<QSslCertificate> certificates;
  return certificates;
}

// While nothing arrives the progress callback still gets a turn this often,
// so that a stop asked for during a stalled download is seen.
constexpr int kPollMs = 100;

THttpResult Run(const QString& address, QIODevice* out, int idleTimeoutMs,
                const THttpClient::TProgress& progress) {
  THttpResult result;
  const QUrl url(address);
  if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty()) {
    result.Error = QStringLiteral("Only https:// addresses are used, not %1").arg(address);
    return result;
  }

  QNetworkAccessManager manager;
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  if (!ExtraCertificates().isEmpty()) {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.addCaCertificates(ExtraCertificates());
    request.setSslConfiguration(tls);
  }
  QNetworkReply* reply = manager.get(request);

  QEventLoop loop;
  QTimer idle;
  idle.setSingleShot(true);
  QTimer poll;
  qint64 received = 0;
  qint64 total = -1;
  bool failedWrite = false;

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
    if (idleTimeoutMs > 0) idle.start(idleTimeoutMs);
    report();
  });
  QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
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
  if (!reply->isFinished()) loop.exec();
  idle.stop();
  poll.stop();

  result.Status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (result.TimedOut) {
    result.Error = QStringLiteral("The server %1 did not answer within %2 seconds")
                       .arg(url.host())
                       .arg(double(idleTimeoutMs) / 1000.0);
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
  if (!result.Ok) result.Body.clear();
  return result;
}

}  // namespace

THttpResult THttpClient::Get(const QString& url, int idleTimeoutMs) {
  return Run(url, nullptr, idleTimeoutMs, {});
}

THttpResult THttpClient::GetToDevice(const QString& url, QIODevice& out, int idleTimeoutMs,
                                     const TProgress& progress) {
  return Run(url, &out, idleTimeoutMs, progress);
}

void THttpClient::AddTrustedCertificate(const QSslCertificate& certificate) {
  ExtraCertificates() << certificate;
}

void THttpClient::ResetTrust() { ExtraCertificates().clear(); }
