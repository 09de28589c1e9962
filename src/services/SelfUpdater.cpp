/*
 * Runs the update check, the download of a signed archive and the setup copy. DoUpdate fetches the
 * information file and compares versions. It then either reports a version it cannot install or
 * hands Proceed to the offer. Proceed downloads to the temporary folder, checks the Ed25519
 * signature with OpenSSL, extracts the program and starts it with SetupArguments before asking
 * this one to end. Each wait, start, end and replace check goes through UpdateSystem(), which
 * tests swap with SetUpdateSystem.
 */
#include "services/SelfUpdater.h"

#include <openssl/evp.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QUrl>
#include <cmath>
#include <memory>

#include "platform/CodePages.h"
#include "platform/FileNames.h"
#include "platform/KnownFolders.h"
#include "platform/MessageSink.h"
#include "platform/Shell.h"
#include "services/HttpClient.h"
#include "services/SelfUpdateTexts.h"
#include "services/ZipArchive.h"

namespace {

// Null means the built-in TSystemUpdateSystem is used; the pointer is not owned.
IUpdateSystem* gSystem = nullptr;

constexpr int kCopyAttempts = 4;
constexpr int kCopyPauseMs = 1000;
constexpr int kStartPauseMs = 500;
constexpr int kEd25519KeySize = 32;
constexpr int kEd25519SignatureSize = 64;

// Sets *ok to whether the file opened; the bytes are empty when it did not.
QByteArray ReadFile(const QString& name, bool* ok) {
  QFile file(name);
  *ok = file.open(QIODevice::ReadOnly);
  return *ok ? file.readAll() : QByteArray();
}

// Copies a whole file: written beside the target and renamed over it, so a
// target that cannot be replaced stays as it was, and a running program can
// be replaced (its old inode lives on until it ends). The copy keeps the
// source's permissions, the execute bits above all.
bool CopyWhole(const QString& from, const QString& to) {
  // Fails when the source cannot be read or the target cannot be written; the result of copying
  // the permissions is not checked.
  bool ok = false;
  const QByteArray bytes = ReadFile(from, &ok);
  if (!ok || !FileNames::WriteWhole(to, bytes)) return false;
  QFile::setPermissions(to, QFileInfo(from).permissions());
  return true;
}

// The 32 bytes of an Ed25519 public key given in base64; empty when it is no such key.
QByteArray DecodeKey(const QString& base64) {
  // Any character outside base64 makes the decode fail and yields an empty array, so a malformed
  // key fails the size check just as a short one does.
  const QByteArray key = QByteArray::fromBase64(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  return key.size() == kEd25519KeySize ? key : QByteArray();
}

}  // namespace

// ---------------------------------------------------------------------------
// The system

void TSystemUpdateSystem::Wait(int milliseconds) {
  // Blocks the calling thread: no events run during the pause.
  QThread::msleep(static_cast<unsigned long>(milliseconds));
}

bool TSystemUpdateSystem::StartProgram(const QString& program, const QStringList& arguments) {
  return QProcess::startDetached(program, arguments);
}

void TSystemUpdateSystem::Terminate() {
  // Without an application object there is no loop to end, so nothing happens.
  if (QCoreApplication::instance()) QCoreApplication::quit();
}

// Only an existing program file is ever replaced: a setup request naming
// any other path (a typo, a folder, a new name) changes nothing, even for
// the superuser.
bool TSystemUpdateSystem::MayReplace(const QString& file) {
  const QFileInfo info(file);
  if (!info.isFile()) return false;
  // Effective user id 0 may replace any existing file. Others need write access to both the file
  // and its folder, since the copy is renamed over it.
  if (::geteuid() == 0) return true;
  return info.isWritable() && QFileInfo(info.absolutePath()).isWritable();
}

IUpdateSystem& UpdateSystem() {
  static TSystemUpdateSystem system;
  // The built-in system is one static object, created on first use.
  return gSystem ? *gSystem : system;
}

void SetUpdateSystem(IUpdateSystem* system) { gSystem = system; }

// ---------------------------------------------------------------------------
// Texts

namespace UpdateTexts {
QString UpToDate() { return QStringLiteral("The application is up to date"); }
QString NotAvailable() { return QStringLiteral("Updates are not available at this moment"); }
QString NoServer() {
  return QStringLiteral("No update server is configured in this build, so nothing was checked.");
}
}  // namespace UpdateTexts

// ---------------------------------------------------------------------------
// The information file and the version

TUpdateInformation TSelfUpdater::ParseInformation(const QByteArray& body) {
  // CR LF is replaced first, then a lone CR, so a CR LF pair does not become two line ends.
  QString text = Platform::DecodeText(body, Platform::TCodePage::Windows1252);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  const QStringList lines = text.split(QLatin1Char('\n'));
  return {InformationValue(lines, QStringLiteral("version")),
          InformationValue(lines, QStringLiteral("description"))};
}

QString TSelfUpdater::InformationValue(const QStringList& lines, const QString& name) {
  for (const QString& line : lines) {
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0) continue;
    // Only the text before the first = is compared; the value keeps its blanks and any later =.
    // Example: VERSION=3.1 matches version and yields 3.1.
    if (QStringView(line).left(equals).compare(name, Qt::CaseInsensitive) == 0) return line.mid(equals + 1);
  }
  return {};
}

bool TSelfUpdater::IsNewerVersion(const QString& server, const QString& installed) {
  // Example: 3.1 against 3.0.9 compares 1 with 0, so it is newer; an empty server version is never
  // newer than a non-empty one.
  return QString::compare(server, installed, Qt::CaseSensitive) > 0;
}

// ---------------------------------------------------------------------------
// The signature

bool TSelfUpdater::VerifySignature(const QByteArray& data, const QByteArray& signature,
                                   const QString& publicKeyBase64, QString* error) {
  // Records the reason when one is asked for and always yields false, so each check below ends in
  // one line.
  auto fail = [error](const QString& why) {
    if (error) *error = why;
    return false;
  };
  const QByteArray key = DecodeKey(publicKeyBase64);
  if (key.isEmpty()) return fail(QStringLiteral("This build holds no valid update key."));
  // The size is checked before OpenSSL is called; an Ed25519 signature is always 64 bytes.
  if (signature.size() != kEd25519SignatureSize)
    return fail(QStringLiteral("The download's signature is missing or malformed."));
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(
      EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                  reinterpret_cast<const unsigned char*>(key.constData()),
                                  std::size_t(key.size())),
      &EVP_PKEY_free);
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  // A key that OpenSSL refuses is reported the same way as one that did not decode. Ed25519 takes
  // no digest, hence the null type and the one-shot EVP_DigestVerify.
  if (!pkey || !context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, pkey.get()) != 1)
    return fail(QStringLiteral("This build holds no valid update key."));
  const int verdict =
      EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                       std::size_t(signature.size()),
                       reinterpret_cast<const unsigned char*>(data.constData()), std::size_t(data.size()));
  // Any result other than 1, an OpenSSL error included, counts as a mismatch.
  if (verdict != 1) return fail(QStringLiteral("The download's signature does not match the maker's key."));
  return true;
}

QString TSelfUpdater::SignatureURL(const QString& archiveURL) {
  QUrl url(archiveURL);
  url.setPath(url.path() + QStringLiteral(".sig"));
  return url.toString();
}

// ---------------------------------------------------------------------------
// The check and the download

TSelfUpdater::TSelfUpdater(IUpdateOffer& offer) : FOffer(offer) {}

// The two parts are joined as they are, with no separator added.
QString TSelfUpdater::ArchivePath() const { return Platform::TempFolder() + FSetupName; }

// Each call starts with an empty LastError and Notice. It keeps the setup name, the address and
// the command line for Proceed, which the offer may call later.
quint16 TSelfUpdater::DoUpdate(const QString& Version, const QString& VersionURL, const QString& SetupURL,
                               const QString& SetupName, const QString& ProductURL) {
  FLastError.clear();
  FNotice.clear();
  FSetupName = SetupName;
  FSetupURL = SetupURL;
  FParameters = SetupArguments(FProgramFile);

  const THttpResult answer = THttpClient::Get(VersionURL, FInformationTimeoutMs);
  // An unreachable server gives kNoUpdate with the reason in LastError, not kFailed.
  if (!answer.Ok) {
    FLastError = answer.Error;
    return UpdateResult::kNoUpdate;
  }
  const TUpdateInformation information = ParseInformation(answer.Body);
  if (!IsNewerVersion(information.Version, Version)) return UpdateResult::kUpToDate;

  // A copy this process cannot replace, or a build without the key that
  // proves a download genuine, only learns of the new version.
  const bool noKey = DecodeKey(FPublicKey).isEmpty();
  // Both cases report instead of offering: FNotice holds the version, the description and the
  // reason, and the download page is opened.
  if (noKey || !UpdateSystem().MayReplace(FProgramFile)) {
    FNotice =
        SelfUpdateTexts::VersionLine(information.Version) + QStringLiteral("\n\n") + information.Description +
        QStringLiteral("\n\n") +
        (noKey ? QStringLiteral("This build cannot check downloads, so it does not install updates itself.")
               : QStringLiteral("This copy of the program (%1) cannot be replaced from here; it was "
                                "installed for the whole system.")
                     .arg(FProgramFile)) +
        QStringLiteral(" The download page %1 is opened.").arg(ProductURL);
    Platform::OpenDocument(ProductURL);
    return UpdateResult::kNoUpdate;
  }

  // The proceed lambda captures this, so the updater must outlive the offer's dialog.
  const quint16 modal = FOffer.ShowUpdate(
      information.Version, information.Description,
      [this](const TUpdateProgressProc& progress, const TUpdateCancelProc& cancel,
             const TUpdateFailureProc& failure) { return Proceed(progress, cancel, failure); },
      ProductURL, ProductURL);
  if (modal == UpdateOfferResult::kOk) return UpdateResult::kStarted;
  if (modal == UpdateOfferResult::kAbort) return UpdateResult::kFailed;
  // A declined offer shows nothing afterwards; kCancel and any other modal result end here.
  FLastError.clear();  // declined: "Later" or the close button
  return UpdateResult::kNoUpdate;
}

bool TSelfUpdater::Proceed(const TUpdateProgressProc& aProgressProc, const TUpdateCancelProc& aCancelProc,
                           const TUpdateFailureProc& aFailureProc) {
  // The callbacks are kept in members so that the download's progress lambda can reach them.
  FProgressProc = aProgressProc;
  FCancelProc = aCancelProc;
  FFailureProc = aFailureProc;
  FLastError.clear();
  bool started = false;

  const QString archive = ArchivePath();
  if (QFile::exists(archive) && !QFile::remove(archive) && FFailureProc) FFailureProc();

  bool stopped = false;
  {
    QFile file(archive);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      FLastError = QStringLiteral("The download cannot be written to %1.").arg(archive);
      stopped = true;
    } else {
      // An idle time-out of 0 waits for ever, so only the cancel callback can stop a stalled
      // download.
      const THttpResult download =
          THttpClient::GetToDevice(FSetupURL, file, 0, [this](qint64 received, qint64 total) {
            // Example: 512 of 2048 bytes gives 25. An unknown length (-1), a length of 0, or a
            // count past the announced length gives 100.
            const int percent = total != 0 && total >= received
                                    ? int(std::lround(double(received) * 100.0 / double(total)))
                                    : 100;
            if (FProgressProc) FProgressProc(percent);
            return !(FCancelProc && FCancelProc());
          });
      if (!download.Ok) {
        stopped = true;
        // A stop the user asked for leaves LastError empty, so it reads as the user's own choice.
        if (!download.Stopped) FLastError = download.Error;
      }
      file.close();
    }
    // A partial download, or a file that could not be opened, is removed here after the file is
    // closed.
    if (stopped) QFile::remove(archive);
  }

  if (!stopped && QFile::exists(archive)) {
    // The signature is fetched only now, with the information file's time-out, and is checked
    // against the bytes read back from disk.
    const THttpResult signature = THttpClient::Get(SignatureURL(FSetupURL), FInformationTimeoutMs);
    bool read = false;
    const QByteArray bytes = ReadFile(archive, &read);
    QString why;
    if (!signature.Ok) {
      why = QStringLiteral("The download's signature could not be fetched: %1").arg(signature.Error);
    } else if (!read) {
      why = QStringLiteral("The download cannot be read back.");
    } else {
      VerifySignature(bytes, signature.Body, FPublicKey, &why);
    }
    // An empty reason means every step passed; any reason deletes the archive before anything is
    // extracted.
    if (!why.isEmpty()) {
      QFile::remove(archive);
      FLastError = why + QStringLiteral(" The download was deleted.");
    } else {
      QString extractError;
      const QString program = ExtractUpdateProgram(archive, &extractError);
      // When extraction fails, the archive is kept and the zip reader's reason is copied into
      // LastError.
      if (program.isEmpty() || !QFileInfo(program).isFile()) {
        FLastError = extractError;
      } else {
        // The user's answer to starting the new program does not matter any
        // more: this program ends either way, as the offer promised.
        if (!UpdateSystem().StartProgram(program, FParameters))
          FLastError = QStringLiteral("The new program %1 could not be started.").arg(program);
        UpdateSystem().Terminate();
        started = true;
      }
    }
  }

  if (FFailureProc) FFailureProc();
  return started;
}

QString ExtractUpdateProgram(const QString& zipFileName, QString* error) {
  const QFileInfo zip(zipFileName);
  // Example: /tmp/Setup.zip gives the entry Setup.exe, written to /tmp/Setup.exe. For a.b.zip the
  // entry is a.b.exe, since only the last extension is dropped.
  const QString target = zip.path() + QLatin1Char('/') + zip.completeBaseName() + QStringLiteral(".exe");
  const QString entry = QFileInfo(target).fileName();
  TZipArchive archive;
  if (!archive.OpenArchive(zipFileName) || !archive.ExtractFile(entry, target)) {
    if (error) *error = archive.ErrorString();
    return {};
  }
  // The owner's read and execute bits are added to whatever the extractor set, so that
  // StartProgram can run the file.
  QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::ExeOwner | QFileDevice::ReadOwner);
  return target;
}

// ---------------------------------------------------------------------------
// Setup mode

QString TSelfUpdater::BackupName(const QString& dest) {
  const QFileInfo info(dest);
  const QString suffix = info.suffix();
  // Example: /opt/app/prog.bin gives /opt/app/prog_previous.bin, and /usr/bin/prog, which has no
  // extension, gives /usr/bin/prog_previous.
  return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("_previous") +
         (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
}

bool TSelfUpdater::CopyMe(const QString& source, const QString& dest) {
  // A target that may not be replaced is refused before any wait or copy.
  if (!UpdateSystem().MayReplace(dest)) return false;
  bool copied = false;
  for (int attempt = 0; attempt < kCopyAttempts && !copied; ++attempt) {
    // The old program may still be ending: give it a moment each time.
    UpdateSystem().Wait(kCopyPauseMs);
    // The backup is refreshed on every attempt and its result is ignored; only the copy of the
    // program decides success.
    CopyWhole(dest, BackupName(dest));
    copied = CopyWhole(source, dest);
  }
  return copied;
}

bool TSelfUpdater::StartMe(const QString& location) {
  UpdateSystem().Wait(kStartPauseMs);
  // A location that is not an existing file is never started.
  return QFileInfo(location).isFile() && UpdateSystem().StartProgram(location, {});
}

// ---------------------------------------------------------------------------
// The Help menu's check

quint16 RunUpdateCheck(const TUpdateSource& source, IUpdateOffer& offer, int informationTimeoutMs) {
  // With no update server the user is told so, and no request is made.
  if (source.VersionURL.isEmpty()) {
    Platform::ShowMessageBox(UpdateTexts::NoServer());
    return UpdateResult::kNoUpdate;
  }
  TSelfUpdater updater(offer);
  updater.SetPublicKey(source.PublicKey);
  updater.SetProgramFile(source.ProgramFile);
  updater.SetInformationTimeout(informationTimeoutMs);
  const quint16 result = updater.DoUpdate(source.Version, source.VersionURL, source.DownloadURL,
                                          source.SetupFileName, source.DownloadWebURL);
  const QString detail =
      updater.LastError().isEmpty() ? QString() : QStringLiteral("\n\n") + updater.LastError();
  switch (result) {
    case UpdateResult::kUpToDate:
      Platform::ShowMessageBox(UpdateTexts::UpToDate());
      break;
    case UpdateResult::kFailed:
      // A reason turns the message into a warning; without one it stays informational.
      Platform::ShowMessageBox(UpdateTexts::NotAvailable() + detail, detail.isEmpty()
                                                                         ? Platform::TMessageKind::Information
                                                                         : Platform::TMessageKind::Warning);
      break;
    case UpdateResult::kNoUpdate:
      // The notice comes before any error, and a declined offer, with both empty, shows nothing.
      if (!updater.Notice().isEmpty()) {
        Platform::ShowMessageBox(updater.Notice());
      } else if (!updater.LastError().isEmpty()) {
        Platform::ShowMessageBox(
            QStringLiteral("The update check could not reach the update server.") + detail,
            Platform::TMessageKind::Warning);
      }
      break;
    // kStarted shows nothing, since this program is ending.
    default:
      break;
  }
  return result;
}
