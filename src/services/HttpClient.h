// The one HTTP client of the program: a request over Qt Network that ends
// within a time limit, answered or not. It runs a local event loop while it
// waits, so the window keeps repainting, and returns what happened as a
// value: nothing it meets (no network, a refused connection, a server error,
// a stalled answer) is thrown at the caller.
//
// Only http and https addresses are requested; anything else (an empty
// address, file:, a relative path) fails at once without touching the
// network. A request to the loopback address never goes through a proxy.
// A QCoreApplication must exist.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

struct THttpResult {
  bool Answered = false;  // a complete answer arrived (any status)
  int Status = 0;         // the HTTP status code, 0 without an answer
  QByteArray Body;
  QString Error;  // why there is no usable answer, for the caller's log

  bool Ok() const { return Answered && Status >= 200 && Status < 300; }
};

using THttpHeaders = QList<QPair<QByteArray, QByteArray>>;

class THttpClient {
 public:
  // timeoutMs: the whole request, from the first connection attempt to the
  // last byte of the answer.
  explicit THttpClient(int timeoutMs) : FTimeoutMs(timeoutMs) {}

  THttpResult Get(const QString& address, const THttpHeaders& headers = {}) const;
  THttpResult Post(const QString& address, const QByteArray& body, const THttpHeaders& headers) const;

 private:
  THttpResult Send(const QString& address, const QByteArray* body, const THttpHeaders& headers) const;

  int FTimeoutMs;
};
