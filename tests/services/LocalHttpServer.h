// A small HTTP server on 127.0.0.1 for the tests of the network services:
// it records every request (method, path, headers, body) and answers with a
// fixed status and body, or not at all (to test time limits). It runs on the
// test's own thread: the client's wait lets it answer.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTcpServer>

struct TRecordedRequest {
  QByteArray Method;
  QByteArray Path;
  QMap<QByteArray, QByteArray> Headers;  // names lower-cased
  QByteArray Body;
};

class TLocalHttpServer : public QObject {
 public:
  TLocalHttpServer();
  bool Listening() const { return FServer.isListening(); }
  // "http://127.0.0.1:PORT" + path.
  QString Address(const QString& path) const;
  // Runs events until `count` requests arrived or `timeoutMs` passed.
  bool WaitForRequests(int count, int timeoutMs);

  QList<TRecordedRequest> Requests;
  int AnswerStatus = 200;
  QByteArray AnswerBody = "OK";
  bool Silent = false;  // read requests but never answer

 private:
  void Read(QTcpSocket* socket);

  QTcpServer FServer;
  QMap<QTcpSocket*, QByteArray> FPending;
};
