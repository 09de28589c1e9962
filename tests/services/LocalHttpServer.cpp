/*
 * Serves HTTP/1.1 on a loopback port chosen by the system. The constructor listens on port 0 and
 * wires each accepted socket to Read. Read buffers bytes per socket in FPending until the head and
 * the announced body have arrived, then records the request. Unless Silent, it writes one reply
 * and closes the connection. Everything runs through the event loop, so requests appear only while
 * a client call or WaitForRequests processes events.
 */
#include "LocalHttpServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTcpSocket>
#include <QThread>

TLocalHttpServer::TLocalHttpServer() {
  FServer.listen(QHostAddress::LocalHost, 0);
  connect(&FServer, &QTcpServer::newConnection, this, [this] {
    while (QTcpSocket* socket = FServer.nextPendingConnection()) {
      connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
      connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
  });
}

QString TLocalHttpServer::Address(const QString& path) const {
  return QStringLiteral("http://127.0.0.1:%1%2").arg(FServer.serverPort()).arg(path);
}

bool TLocalHttpServer::WaitForRequests(int count, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  while (Requests.size() < count && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return Requests.size() >= count;
}

void TLocalHttpServer::Read(QTcpSocket* socket) {
  QByteArray& data = FPending[socket];
  data += socket->readAll();
  const qsizetype end = data.indexOf("\r\n\r\n");
  if (end < 0) return;
  TRecordedRequest request;
  const QList<QByteArray> lines = data.left(end).split('\n');
  const QList<QByteArray> first = lines.first().trimmed().split(' ');
  request.Method = first.value(0);
  request.Path = first.value(1);
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const qsizetype colon = lines[i].indexOf(':');
    if (colon > 0)
      request.Headers[lines[i].left(colon).trimmed().toLower()] = lines[i].mid(colon + 1).trimmed();
  }
  // A missing content-length counts as 0, so a request with only a head is recorded at once. With
  // "content-length: 4" and body "x=1&", the request completes only when data holds end + 4 + 4
  // bytes.
  const qsizetype length = request.Headers.value("content-length", "0").toLongLong();
  if (data.size() - (end + 4) < length) return;  // the body is still coming
  request.Body = data.mid(end + 4, length);
  FPending.remove(socket);
  Requests << request;
  if (Silent) return;
  socket->write("HTTP/1.1 " + QByteArray::number(AnswerStatus) + " Answer\r\nContent-Type: text/plain\r\n" +
                "Content-Length: " + QByteArray::number(AnswerBody.size()) + "\r\nConnection: close\r\n\r\n" +
                AnswerBody);
  // Connection: close and the disconnect end each exchange, and the socket then deletes itself
  // through the connection made in the constructor.
  socket->disconnectFromHost();
}
