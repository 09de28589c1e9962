// An HTTPS server on 127.0.0.1 for the update and translation tests, with
// keys and a self-signed certificate made at test time (OpenSSL): reads each
// request with its body and answers its path with a fixed reply, or stalls,
// or sends part of a body and holds the connection open. It runs on the
// test's thread: the client's local event loop serves it.
//
// Also the Ed25519 signing key the tests sign update archives with.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QString>
#include <QStringList>

namespace TestSupport {

struct TLocalReply {
  int Status = 200;
  QByteArray Body;
  bool AnnounceLength = true;
  // Never answers: the request is read and the connection left open.
  bool Stall = false;
  // Sends only this many bytes of the body, then holds the connection (-1: all).
  qint64 HoldAfter = -1;
};

class TLocalHttpsServer {
 public:
  TLocalHttpsServer();
  ~TLocalHttpsServer();

  // False when the certificate could not be made or no port was free.
  bool Start();
  // https://127.0.0.1:<port>
  QString Origin() const;
  const QSslCertificate& Certificate() const { return FCertificate; }

  void Reply(const QString& path, const TLocalReply& reply) { FReplies.insert(path, reply); }
  // Every request line's target (path and query), in order.
  const QStringList& Requests() const { return FRequests; }
  // Every request's head (request line and headers) and body, in order.
  const QList<QByteArray>& Heads() const { return FHeads; }
  const QList<QByteArray>& Bodies() const { return FBodies; }

 private:
  void Serve(QSslSocket* socket);

  QSslServer FServer;
  QSslCertificate FCertificate;
  QSslKey FKey;
  QHash<QString, TLocalReply> FReplies;
  QStringList FRequests;
  QList<QByteArray> FHeads;
  QList<QByteArray> FBodies;
};

class TSigningKey {
 public:
  TSigningKey();
  ~TSigningKey();
  TSigningKey(const TSigningKey&) = delete;
  TSigningKey& operator=(const TSigningKey&) = delete;

  // The public key's 32 bytes in base64, as the application identity holds it.
  QString PublicKeyBase64() const;
  // The detached Ed25519 signature of `data` (64 bytes).
  QByteArray Sign(const QByteArray& data) const;

 private:
  void* FKey;  // EVP_PKEY
};

}  // namespace TestSupport
