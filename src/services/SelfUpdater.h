// The update check and the self-update.
//
// "Check for updates" fetches a small information file from the maker's
// download server over HTTPS (name=value lines; `version` and `description`
// are read), compares its version with the running one code unit by code
// unit (so 3.0.10.0 is older than 3.0.9.0, as the maker's numbering has
// always been compared), and, when the server's is newer, offers it. An
// accepted offer downloads the zip archive and its detached Ed25519
// signature (the archive's address with ".sig" added to its path), checks the
// signature against the maker's public key in the application identity,
// takes the new program out of the archive and starts it with the command
// line `setup <installed program>`; this program then ends. The new program,
// in setup mode, copies itself over the installed one (the old one kept as a
// "_previous" backup) and starts it.
//
// Nothing downloaded is started or copied unless its signature verifies; a
// download that fails the check is deleted and the reason shown. A program
// file the user cannot replace (one the system's package manager installed)
// is never touched: the new version is reported and its download page
// opened. A build that names no update server or no key makes no request.
//
// The window, the waits, starting programs and ending this one are behind
// interfaces, so that all of this runs in tests without a window.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// The download's progress in percent (0-100).
using TUpdateProgressProc = std::function<void(int position)>;
// True when the user asked to stop.
using TUpdateCancelProc = std::function<bool()>;
// The attempt ended without starting the new program.
using TUpdateFailureProc = std::function<void()>;
// What the offer runs when the user accepts; true when the new program was started.
using TUpdateProceedProc =
    std::function<bool(const TUpdateProgressProc&, const TUpdateCancelProc&, const TUpdateFailureProc&)>;

// Results of DoUpdate.
namespace UpdateResult {
constexpr quint16 kUpToDate = 0;
constexpr quint16 kStarted = 1;   // the new program runs and this one is ending
constexpr quint16 kFailed = 2;    // accepted, but download, check, extraction or start failed or was stopped
constexpr quint16 kNoUpdate = 3;  // no answer from the server, or the offer was declined
}  // namespace UpdateResult

// Modal results of the offer.
namespace UpdateOfferResult {
constexpr quint16 kOk = 1;
constexpr quint16 kCancel = 2;
constexpr quint16 kAbort = 3;
}  // namespace UpdateOfferResult

// The offer to the user: the dialog in the window, a scripted fake in tests.
class IUpdateOffer {
 public:
  virtual ~IUpdateOffer() = default;
  // Shows the new version and its description with a link to the download
  // page; "Update Now" runs aProceedProc. Returns the modal result.
  virtual quint16 ShowUpdate(const QString& aVersion, const QString& Description,
                             const TUpdateProceedProc& aProceedProc, const QString& ProductURLLabel,
                             const QString& ProductURL) = 0;
};

// What the update does to the system beyond files: waiting, starting a
// program, ending this one, and whether a file may be replaced.
class IUpdateSystem {
 public:
  virtual ~IUpdateSystem() = default;
  virtual void Wait(int milliseconds) = 0;
  // Starts `program` with `arguments`, detached; false when it did not start.
  virtual bool StartProgram(const QString& program, const QStringList& arguments) = 0;
  // Asks the application to end once control returns to its event loop.
  virtual void Terminate() = 0;
  // Whether this process may replace `file`: an existing file, and the
  // superuser or a user who can write the file and its folder.
  virtual bool MayReplace(const QString& file) = 0;
};

class TSystemUpdateSystem : public IUpdateSystem {
 public:
  void Wait(int milliseconds) override;
  bool StartProgram(const QString& program, const QStringList& arguments) override;
  void Terminate() override;
  bool MayReplace(const QString& file) override;
};

IUpdateSystem& UpdateSystem();
// Installs a system the caller keeps alive; nullptr goes back to the real one.
void SetUpdateSystem(IUpdateSystem* system);

// What the check needs from the application identity.
struct TUpdateSource {
  QString Version;
  QString VersionURL;  // empty: no update server configured
  QString DownloadURL;
  QString DownloadWebURL;
  QString SetupFileName;
  QString PublicKey;    // the maker's Ed25519 public key, base64 of its 32 bytes
  QString ProgramFile;  // the installed program the update replaces
};

struct TUpdateInformation {
  QString Version;
  QString Description;
};

class TSelfUpdater {
 public:
  static constexpr int kInformationTimeoutMs = 15000;

  explicit TSelfUpdater(IUpdateOffer& offer);

  // The public key (base64) and the installed program file; set before DoUpdate.
  void SetPublicKey(const QString& base64) { FPublicKey = base64; }
  void SetProgramFile(const QString& file) { FProgramFile = file; }
  // Tests shorten the wait for the information file.
  void SetInformationTimeout(int milliseconds) { FInformationTimeoutMs = milliseconds; }

  // Checks for a newer version and offers it; see UpdateResult.
  quint16 DoUpdate(const QString& Version, const QString& VersionURL, const QString& SetupURL,
                   const QString& SetupName, const QString& ProductURL);
  // Downloads, checks, unpacks and starts the new program (the offer's
  // "Update Now"). True when the new program was started.
  bool Proceed(const TUpdateProgressProc& aProgressProc, const TUpdateCancelProc& aCancelProc,
               const TUpdateFailureProc& aFailureProc);

  // Why the last check or update did not go on, for the user; empty when it
  // ended by the user's choice. Notice() is a report the check shows instead
  // of an offer (a version this copy cannot install).
  const QString& LastError() const { return FLastError; }
  const QString& Notice() const { return FNotice; }
  // Where the archive is downloaded to (the temporary folder + setup name).
  QString ArchivePath() const;

  // The information file: lines of name=value in the ANSI code page.
  static TUpdateInformation ParseInformation(const QByteArray& body);
  // The value of the first line whose text before its first "=" is `name`,
  // compared without regard to case and not trimmed; empty when none.
  static QString InformationValue(const QStringList& lines, const QString& name);
  // Ordinal comparison, code unit by code unit; a prefix is the smaller.
  static bool IsNewerVersion(const QString& server, const QString& installed);
  // Whether `signature` (64 bytes) is the Ed25519 signature of `data` by the
  // key whose 32 bytes `publicKeyBase64` holds; the reason in `error` if not.
  static bool VerifySignature(const QByteArray& data, const QByteArray& signature,
                              const QString& publicKeyBase64, QString* error);
  // The address of an archive's detached signature.
  static QString SignatureURL(const QString& archiveURL);

  // Setup mode, in the new program: copies `source` over `dest` (keeping the
  // old one as the backup), up to four attempts a second apart.
  static bool CopyMe(const QString& source, const QString& dest);
  // Starts the installed copy half a second later.
  static bool StartMe(const QString& location);
  // dest without its extension + "_previous" + its extension.
  static QString BackupName(const QString& dest);
  // The new program's command line.
  static QStringList SetupArguments(const QString& programFile) {
    return {QStringLiteral("setup"), programFile};
  }

 private:
  IUpdateOffer& FOffer;
  QString FPublicKey;
  QString FProgramFile;
  int FInformationTimeoutMs = kInformationTimeoutMs;
  QString FSetupName;
  QString FSetupURL;
  QStringList FParameters;
  TUpdateProgressProc FProgressProc;
  TUpdateCancelProc FCancelProc;
  TUpdateFailureProc FFailureProc;
  QString FLastError;
  QString FNotice;
};

// Takes the program out of the archive `zipFileName`: the entry named like
// the archive with ".exe" for its extension, written beside it under that
// name and made executable. The program's path, or empty (the reason in
// `error`) when there is no such entry or it cannot be read.
QString ExtractUpdateProgram(const QString& zipFileName, QString* error = nullptr);

// The Help menu's check: DoUpdate with the identity's values, then the
// outcome as a message ("The application is up to date", "Updates are not
// available at this moment", or why the check could not be made). Returns
// DoUpdate's result (kNoUpdate when no server is configured).
quint16 RunUpdateCheck(const TUpdateSource& source, IUpdateOffer& offer,
                       int informationTimeoutMs = TSelfUpdater::kInformationTimeoutMs);

// The texts of the check's messages.
namespace UpdateTexts {
QString UpToDate();
QString NotAvailable();
QString NoServer();
}  // namespace UpdateTexts
