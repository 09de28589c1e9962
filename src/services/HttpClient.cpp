#include "services/HttpClient.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

THttpResult THttpClient::Get(const QString& address, const THttpHeaders& headers) const {
  return Send(address, nullptr, headers);
}

THttpResult THttpClient::Post(const QString& address, const QByteArray& body,
                              const THttpHeaders& headers) const {
  return Send(address, &body, headers);
}

THttpResult THttpClient::Send(const QString& address, const QByteArray* body,
                              const THttpHeaders& headers) const {
  THttpResult result;
  const QUrl url(address, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || url.host().isEmpty() ||
      (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
    result.Error = QStringLiteral("not an http or https address: %1").arg(address);
    return result;
  }
  if (!QCoreApplication::instance()) {
    result.Error = QStringLiteral("no application object");
    return result;
  }

  QNetworkAccessManager manager;
  if (QHostAddress(url.host()).isLoopback()) manager.setProxy(QNetworkProxy::NoProxy);
  QNetworkRequest request(url);
  request.setTransferTimeout(FTimeoutMs);
  for (const auto& [name, value] : headers) request.setRawHeader(name, value);

  QNetworkReply* reply = body ? manager.post(request, *body) : manager.get(request);
  QEventLoop loop;
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  QObject::connect(&deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
  deadline.start(FTimeoutMs);
  if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
  deadline.stop();

  // An error status (404, 500) is an answer; a connection cut short is not,
  // even when the status line had arrived.
  const QNetworkReply::NetworkError error = reply->error();
  const bool statusError =
      (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError) ||
      (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (status.isValid() && (error == QNetworkReply::NoError || statusError)) {
    result.Answered = true;
    result.Status = status.toInt();
  }
  if (result.Answered) result.Body = reply->readAll();
  if (error != QNetworkReply::NoError) result.Error = reply->errorString();
  delete reply;
  return result;
}
