/*
 * Makes throwaway TLS material with OpenSSL and serves fixed HTTPS replies on loopback. Start
 * creates a P-256 key and a self-signed certificate, loads them into Qt and listens on a
 * system-chosen port, so Origin has a port only after Start. Each accepted socket gets a readyRead
 * handler that gathers the request and records its target, head and body. The handler then answers
 * from the reply table keyed by path. TSigningKey separately wraps an Ed25519 key used to sign
 * test data.
 */
#include "services/LocalHttpsServer.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <QHostAddress>
#include <QSslConfiguration>
#include <QSslSocket>
#include <memory>

namespace TestSupport {
namespace {

// BIO_get_mem_data points into the BIO's own buffer. The bytes are copied into the QByteArray
// before the caller frees the BIO.
QByteArray BioText(BIO* bio) {
  char* data = nullptr;
  const long size = BIO_get_mem_data(bio, &data);
  return QByteArray(data, size);
}

// The context names the certificate as both subject and issuer, as a self-signed certificate
// needs. The extension is freed whether or not adding it succeeded.
bool AddExtension(X509* certificate, int nid, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
  if (!extension) return false;
  const bool added = X509_add_ext(certificate, extension, -1) == 1;
  X509_EXTENSION_free(extension);
  return added;
}

// A P-256 key and a certificate for 127.0.0.1 signed by that key, in PEM.
bool MakeCertificate(QByteArray& certificatePem, QByteArray& keyPem) {
  // Version value 2 means X.509 v3. Validity runs from one hour back to one day ahead, so small
  // clock differences do not matter. The IP subject-alternative name lets a client check the
  // certificate against 127.0.0.1. CA:TRUE lets it serve as its own trust anchor.
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
  std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), &X509_free);
  if (!key || !certificate) return false;
  X509* x = certificate.get();
  X509_set_version(x, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
  X509_gmtime_adj(X509_getm_notBefore(x), -3600);
  X509_gmtime_adj(X509_getm_notAfter(x), 24 * 3600);
  X509_set_pubkey(x, key.get());
  X509_NAME* name = X509_get_subject_name(x);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                             -1, -1, 0);
  X509_set_issuer_name(x, name);
  if (!AddExtension(x, NID_subject_alt_name, "IP:127.0.0.1") ||
      !AddExtension(x, NID_basic_constraints, "critical,CA:TRUE") ||
      X509_sign(x, key.get(), EVP_sha256()) == 0)
    return false;
  std::unique_ptr<BIO, decltype(&BIO_free)> certificateBio(BIO_new(BIO_s_mem()), &BIO_free);
  std::unique_ptr<BIO, decltype(&BIO_free)> keyBio(BIO_new(BIO_s_mem()), &BIO_free);
  // The private key is written without a cipher, so Qt can load it without a passphrase.
  if (PEM_write_bio_X509(certificateBio.get(), x) != 1 ||
      PEM_write_bio_PrivateKey(keyBio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
    return false;
  certificatePem = BioText(certificateBio.get());
  keyPem = BioText(keyBio.get());
  return true;
}

}  // namespace

TLocalHttpsServer::TLocalHttpsServer() {
  // Sockets from a QSslServer are QSslSocket objects, so the cast holds. The loop drains every
  // connection waiting at once.
  QObject::connect(&FServer, &QTcpServer::pendingConnectionAvailable, &FServer, [this] {
    while (QTcpSocket* socket = FServer.nextPendingConnection()) Serve(static_cast<QSslSocket*>(socket));
  });
}

// Closing stops new connections. Open sockets are children of FServer and go with it.
TLocalHttpsServer::~TLocalHttpsServer() { FServer.close(); }

bool TLocalHttpsServer::Start() {
  QByteArray certificatePem;
  QByteArray keyPem;
  if (!MakeCertificate(certificatePem, keyPem)) return false;
  FCertificate = QSslCertificate(certificatePem, QSsl::Pem);
  FKey = QSslKey(keyPem, QSsl::Ec, QSsl::Pem);
  if (FCertificate.isNull() || FKey.isNull()) return false;
  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  tls.setLocalCertificate(FCertificate);
  tls.setPrivateKey(FKey);
  // VerifyNone: the server asks no certificate of the client.
  tls.setPeerVerifyMode(QSslSocket::VerifyNone);
  FServer.setSslConfiguration(tls);
  return FServer.listen(QHostAddress::LocalHost, 0);
}

QString TLocalHttpsServer::Origin() const {
  return QStringLiteral("https://127.0.0.1:%1").arg(FServer.serverPort());
}

void TLocalHttpsServer::Serve(QSslSocket* socket) {
  // Parenting to the server deletes stalled or held sockets, which never disconnect themselves,
  // when the server is destroyed.
  socket->setParent(&FServer);
  // The buffer and flag live in shared pointers held by the lambda, so each connection keeps its
  // own state for as long as its handler exists.
  auto request = std::make_shared<QByteArray>();
  auto answered = std::make_shared<bool>(false);
  QObject::connect(socket, &QSslSocket::readyRead, socket, [this, socket, request, answered] {
    // Once answered, any later bytes on this connection are ignored.
    if (*answered) return;
    request->append(socket->readAll());
    const qsizetype headEnd = request->indexOf("\r\n\r\n");
    if (headEnd < 0) return;
    const QByteArray requestHead = request->left(headEnd);
    // A body announced by its length is read whole before the answer.
    qint64 length = 0;
    for (const QByteArray& line : requestHead.split('\n'))
      if (line.trimmed().toLower().startsWith("content-length:"))
        length = line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
    // For example, with content-length 4 and only 2 body bytes received, the handler waits for the
    // next readyRead.
    if (request->size() - (headEnd + 4) < length) return;
    const QList<QByteArray> words = request->left(request->indexOf("\r\n")).split(' ');
    const QString target = words.size() > 1 ? QString::fromLatin1(words[1]) : QString();
    FRequests << target;
    FHeads << requestHead;
    FBodies << request->mid(headEnd + 4, length);
    *answered = true;
    request->clear();
    // The query is dropped for the lookup, so "/a?x=1" uses the reply for "/a" but is recorded in
    // full. An unregistered path gets 404 "not here".
    const QString path = target.section(QLatin1Char('?'), 0, 0);
    const auto found = FReplies.constFind(path);
    const TLocalReply reply = found == FReplies.constEnd() ? TLocalReply{404, "not here"} : *found;
    // A stalled request is already recorded. The socket stays open until the server is destroyed.
    if (reply.Stall) return;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.Status) + " Reply\r\nConnection: close\r\n";
    // Without a length, the client can find the end of the body only when the connection closes.
    if (reply.AnnounceLength) head += "Content-Length: " + QByteArray::number(reply.Body.size()) + "\r\n";
    head += "\r\n";
    // For example, with a 10-byte body and HoldAfter 4, the head and 4 bytes are sent and the
    // connection stays open, so the client waits for the rest.
    if (reply.HoldAfter >= 0) {
      socket->write(head + reply.Body.left(reply.HoldAfter));
      return;
    }
    socket->write(head + reply.Body);
    socket->disconnectFromHost();
  });
}

// The key may be null if generation fails. Both methods check FKey and return an empty value then.
TSigningKey::TSigningKey() : FKey(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519")) {}

TSigningKey::~TSigningKey() { EVP_PKEY_free(static_cast<EVP_PKEY*>(FKey)); }

QString TSigningKey::PublicKeyBase64() const {
  unsigned char raw[32];
  std::size_t size = sizeof raw;
  // An Ed25519 public key is 32 raw bytes. size is updated to the count actually written.
  if (!FKey || EVP_PKEY_get_raw_public_key(static_cast<EVP_PKEY*>(FKey), raw, &size) != 1) return {};
  return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(raw), qsizetype(size)).toBase64());
}

QByteArray TSigningKey::Sign(const QByteArray& data) const {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  unsigned char signature[64];
  std::size_t size = sizeof signature;
  // Ed25519 takes no separate digest, hence the null digest in DigestSignInit and the one-shot
  // EVP_DigestSign. Any failure gives an empty array.
  if (!FKey || !context ||
      EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, static_cast<EVP_PKEY*>(FKey)) != 1 ||
      EVP_DigestSign(context.get(), signature, &size,
                     reinterpret_cast<const unsigned char*>(data.constData()), std::size_t(data.size())) != 1)
    return {};
  return QByteArray(reinterpret_cast<const char*>(signature), qsizetype(size));
}

}  // namespace TestSupport
