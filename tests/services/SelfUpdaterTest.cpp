/*
 * Tests the self-updater in three layers: pure rules (version comparison, parsing the information
 * file, signature checks and derived names), setup mode's copy and restart, and the whole update
 * check against a local HTTPS server. Fakes stand in for waiting, starting programs, ending the
 * process and the right to replace a file, so no test sleeps or ends itself, and a scripted offer
 * plays the dialog's buttons. Each fixture installs its fakes into global hooks in SetUp and
 * removes them in TearDown in reverse order, so no later test sees a pointer to a destroyed
 * member.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "platform/KnownFolders.h"
#include "platform/MessageSink.h"
#include "platform/Shell.h"
#include "services/HttpClient.h"
#include "services/LocalHttpsServer.h"
#include "services/SelfUpdater.h"
#include "services/ZipWriter.h"
#include "support/QtPrinters.h"

using TestSupport::TLocalHttpsServer;
using TestSupport::TLocalReply;
using TestSupport::TSigningKey;
using TestSupport::TZipWriter;

namespace {

// The argument count and array are static because the application object keeps referring to them;
// the object is made only when none exists and is never deleted.
void EnsureApplication() {
  static int argc = 1;
  static char name[] = "test_services";
  static char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
}

QByteArray FileBytes(const QString& name) {
  QFile file(name);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only when the file opened and every byte was written.
bool WriteFile(const QString& name, const QByteArray& bytes) {
  QFile file(name);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// ---------------------------------------------------------------------------
// Rules without a network

TEST(UpdateVersion, ComparesCodeUnitByCodeUnit) {
  struct TCase {
    const char* Server;
    const char* Installed;
    bool Newer;
  } cases[] = {
      {"3.0.9.1", "3.0.9.0", true},
      {"3.0.9.0", "3.0.9.0", false},
      {"3.0.10.0", "3.0.9.0", false},
      {"3.0.9.0", "3.0.9.0-abc", false},
      {"3.0.9.1", "3.0.9.0-abc", true},
      {"3.0.9.0-abc", "3.0.9.0", true},
      {"", "3.0.9.0", false},
      {"4", "3.9.9.9", true},
      {"3.0.9.0", "3.0.9", true},
      {"a", "B", true},
      {"B", "a", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Server) + " against " + c.Installed);
    EXPECT_EQ(TSelfUpdater::IsNewerVersion(QString::fromLatin1(c.Server), QString::fromLatin1(c.Installed)),
              c.Newer);
  }
}

TEST(UpdateInformation, NamesMatchWithoutCaseAndValuesStayAsTheyStand) {
  // Names match without regard to case and the first match wins; lines may end in CR, LF or CR LF;
  // the value is everything after the first '=', trailing blanks kept; a blank before the name or
  // around '=' makes the line match nothing; bytes that are not UTF-8 are read so that the given
  // bytes become "Café € 5".
  struct TCase {
    const char* Name;
    QByteArray Body;
    const char* Version;
    const char* Description;
  } cases[] = {
      {"CR LF", "version=3.0.9.1\r\ndescription=Faster reading\r\n", "3.0.9.1", "Faster reading"},
      {"LF and CR", "description=Two\rVERSION=3.1\nx=y", "3.1", "Two"},
      {"first match wins", "Version=1\nversion=2\nDescription=a=b = c \n", "1", "a=b = c "},
      {"blanks around =", "version = 3.0.9.1\ndescription =x", "", ""},
      {"blank before the name", " version=3\n", "", ""},
      {"missing", "other=1\n\n=\nversion\n", "", ""},
      {"ANSI code page", "description=Caf\xE9 \x80 5\nversion=5", "5", "Café € 5"},
      {"empty", "", "", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TUpdateInformation info = TSelfUpdater::ParseInformation(c.Body);
    EXPECT_EQ(info.Version, QString::fromUtf8(c.Version));
    EXPECT_EQ(info.Description, QString::fromUtf8(c.Description));
  }
}

TEST(UpdateSignature, OnlyTheMakersSignatureOfTheseBytesVerifies) {
  const TSigningKey maker;
  const TSigningKey other;
  const QByteArray archive = TestSupport::NoiseBytes(5000);
  const QByteArray signature = maker.Sign(archive);
  // A signature is always 64 bytes; anything shorter is refused as malformed before it is checked.
  ASSERT_EQ(signature.size(), 64);
  QString why;
  EXPECT_TRUE(TSelfUpdater::VerifySignature(archive, signature, maker.PublicKeyBase64(), &why))
      << why.toStdString();

  QByteArray changed = archive;
  // Flipping one bit in the middle of the data is enough for the signature to stop matching.
  changed[2500] = char(changed[2500] ^ 1);
  struct TCase {
    const char* Name;
    QByteArray Data;
    QByteArray Signature;
    QString Key;
    const char* Why;
  } refused[] = {
      {"changed data", changed, signature, maker.PublicKeyBase64(),
       "The download's signature does not match the maker's key."},
      {"another key", archive, other.Sign(archive), maker.PublicKeyBase64(),
       "The download's signature does not match the maker's key."},
      {"short signature", archive, signature.left(63), maker.PublicKeyBase64(),
       "The download's signature is missing or malformed."},
      {"no signature", archive, QByteArray(), maker.PublicKeyBase64(),
       "The download's signature is missing or malformed."},
      {"no key", archive, signature, QString(), "This build holds no valid update key."},
      {"key not base64", archive, signature, QStringLiteral("*not a key*"),
       "This build holds no valid update key."},
  };
  for (const TCase& c : refused) {
    SCOPED_TRACE(c.Name);
    why.clear();
    EXPECT_FALSE(TSelfUpdater::VerifySignature(c.Data, c.Signature, c.Key, &why));
    EXPECT_EQ(why, QString::fromUtf8(c.Why));
  }
}

TEST(UpdateNames, BackupSignatureAndCommandLine) {
  // "_previous" goes before the extension, or at the end of a name without one.
  EXPECT_EQ(TSelfUpdater::BackupName(QStringLiteral("/opt/v/VARNOKA.exe")), "/opt/v/VARNOKA_previous.exe");
  EXPECT_EQ(TSelfUpdater::BackupName(QStringLiteral("/opt/v/varnoka-window")),
            "/opt/v/varnoka-window_previous");
  // ".sig" goes before the query, which is kept.
  EXPECT_EQ(TSelfUpdater::SignatureURL(QStringLiteral("https://d.example/varnoka.zip?version=3.0")),
            "https://d.example/varnoka.zip.sig?version=3.0");
  // The program path stays one argument, its blank included.
  EXPECT_EQ(TSelfUpdater::SetupArguments(QStringLiteral("/opt/v/my program")),
            QStringList({QStringLiteral("setup"), QStringLiteral("/opt/v/my program")}));
}

// ---------------------------------------------------------------------------
// Fakes

class TFakeSystem : public IUpdateSystem {
 public:
  // Records each wait instead of sleeping and passes OnWait the number of waits so far, starting
  // at 1, so a test can change the disk between attempts.
  void Wait(int milliseconds) override {
    Waits << milliseconds;
    if (OnWait) OnWait(int(Waits.size()));
  }
  // Records the program followed by its arguments as one list.
  bool StartProgram(const QString& program, const QStringList& arguments) override {
    Started << (QStringList{program} + arguments);
    return StartSucceeds;
  }
  void Terminate() override { ++Terminated; }
  bool MayReplace(const QString& file) override {
    (void)file;
    return Replaceable;
  }

  QList<int> Waits;
  QList<QStringList> Started;
  int Terminated = 0;
  bool Replaceable = true;
  bool StartSucceeds = true;
  std::function<void(int)> OnWait;
};

// Records each opened address and always reports success.
class TRecordingShell : public Platform::IShell {
 public:
  bool OpenDocument(const QString& pathOrUrl) override {
    Opened << pathOrUrl;
    return true;
  }
  QStringList Opened;
};

// Plays the offer dialog: "Later", or "Update Now" (optionally pressing
// "Later" at the first progress report), with the dialog's modal results.
class TScriptedOffer : public IUpdateOffer {
 public:
  enum class TAction { Later, UpdateNow, UpdateNowThenStop };

  // Records what the dialog would show. "Later" returns cancel without calling the proceed
  // function. Otherwise the proceed function gets a progress callback, a stop query and an abort
  // callback; the result is ok when it reports a start, abort when the abort callback ran, and 0
  // otherwise.
  quint16 ShowUpdate(const QString& aVersion, const QString& aDescription,
                     const TUpdateProceedProc& aProceedProc, const QString& ProductURLLabel,
                     const QString& ProductURL) override {
    ++Shown;
    Version = aVersion;
    Description = aDescription;
    Link = ProductURLLabel;
    LinkTarget = ProductURL;
    if (Action == TAction::Later) return UpdateOfferResult::kCancel;
    quint16 modal = 0;
    bool stopAsked = false;
    const bool started = aProceedProc(
        [this, &stopAsked](int position) {
          Progress << position;
          if (Action == TAction::UpdateNowThenStop) stopAsked = true;
        },
        [&stopAsked] { return stopAsked; }, [&modal] { modal = UpdateOfferResult::kAbort; });
    // A reported start wins over an earlier abort.
    if (started) modal = UpdateOfferResult::kOk;
    return modal;
  }

  TAction Action = TAction::Later;
  int Shown = 0;
  QString Version, Description, Link, LinkTarget;
  QList<int> Progress;
};

// ---------------------------------------------------------------------------
// Setup mode

class SetupModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetUpdateSystem(&FSystem);
    FSource = FDir.filePath(QStringLiteral("new/VARNOKA.exe"));
    FDest = FDir.filePath(QStringLiteral("installed/VARNOKA.exe"));
    QDir().mkpath(QFileInfo(FSource).path());
    QDir().mkpath(QFileInfo(FDest).path());
    ASSERT_TRUE(WriteFile(FSource, "new program"));
    // Marks the new program executable so the tests can check that the copy keeps the flag.
    QFile::setPermissions(FSource, QFile::permissions(FSource) | QFileDevice::ExeOwner);
    ASSERT_TRUE(WriteFile(FDest, "old program"));
  }
  void TearDown() override { SetUpdateSystem(nullptr); }

  QString Backup() const { return FDir.filePath(QStringLiteral("installed/VARNOKA_previous.exe")); }
  // A destination that cannot be replaced: a folder stands where the file would go.
  void Lock() {
    QFile::remove(FDest);
    QDir().mkpath(FDest + QStringLiteral("/inside"));
  }
  void Unlock() {
    QDir(FDest).removeRecursively();
    WriteFile(FDest, "old program");
  }

  QTemporaryDir FDir;
  TFakeSystem FSystem;
  QString FSource, FDest;
};

// An older backup is overwritten. CopyMe waits 1000 ms once before copying, and StartMe waits 500
// ms and starts the copy with no arguments.
TEST_F(SetupModeTest, CopiesOverTheInstalledProgramAndKeepsTheOldOneAsBackup) {
  ASSERT_TRUE(WriteFile(Backup(), "an older backup"));
  EXPECT_TRUE(TSelfUpdater::CopyMe(FSource, FDest));
  EXPECT_EQ(FileBytes(FDest), "new program");
  EXPECT_EQ(FileBytes(Backup()), "old program");
  EXPECT_TRUE(QFileInfo(FDest).isExecutable());
  EXPECT_EQ(FSystem.Waits, QList<int>({1000}));

  EXPECT_TRUE(TSelfUpdater::StartMe(FDest));
  EXPECT_EQ(FSystem.Waits, QList<int>({1000, 500}));
  ASSERT_EQ(FSystem.Started.size(), 1);
  EXPECT_EQ(FSystem.Started[0], QStringList({FDest}));
}

TEST_F(SetupModeTest, ADestinationThatStaysLockedFailsAfterFourAttempts) {
  Lock();
  EXPECT_FALSE(TSelfUpdater::CopyMe(FSource, FDest));
  // Four attempts, each after a 1000 ms wait.
  EXPECT_EQ(FSystem.Waits, QList<int>({1000, 1000, 1000, 1000}));
  EXPECT_TRUE(QFileInfo(FDest).isDir());
  // No backup or other file is left behind in the destination folder.
  EXPECT_EQ(QDir(QFileInfo(FDest).path()).entryList(QDir::Files), QStringList());
}

TEST_F(SetupModeTest, ADestinationFreedBeforeTheThirdAttemptIsCopied) {
  Lock();
  FSystem.OnWait = [this](int attempt) {
    // Freeing the destination during the third wait lets the third attempt succeed, so there are
    // three waits.
    if (attempt == 3) Unlock();
  };
  EXPECT_TRUE(TSelfUpdater::CopyMe(FSource, FDest));
  EXPECT_EQ(FSystem.Waits.size(), 3);
  EXPECT_EQ(FileBytes(FDest), "new program");
  EXPECT_EQ(FileBytes(Backup()), "old program");
}

TEST_F(SetupModeTest, WithoutTheRightToReplaceNothingIsTriedAndNothingStarts) {
  FSystem.Replaceable = false;
  // Without the right to replace, CopyMe returns before any wait or backup.
  EXPECT_FALSE(TSelfUpdater::CopyMe(FSource, FDest));
  EXPECT_TRUE(FSystem.Waits.isEmpty());
  EXPECT_FALSE(QFile::exists(Backup()));
  EXPECT_EQ(FileBytes(FDest), "old program");

  // A missing program is not started, and a start the system refuses also gives false.
  EXPECT_FALSE(TSelfUpdater::StartMe(FDir.filePath(QStringLiteral("missing"))));
  FSystem.StartSucceeds = false;
  EXPECT_FALSE(TSelfUpdater::StartMe(FDest));
}

// The real system allows replacing only an existing file: not a missing name and not a folder.
TEST(UpdateSystem, OnlyAnExistingFileIsEverReplaced) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("VARNOKA.exe"));
  ASSERT_TRUE(WriteFile(file, "program"));
  TSystemUpdateSystem system;
  EXPECT_TRUE(system.MayReplace(file));
  EXPECT_FALSE(system.MayReplace(dir.filePath(QStringLiteral("x.qfx"))));
  EXPECT_FALSE(system.MayReplace(dir.path()));
}

// ---------------------------------------------------------------------------
// The check against a local HTTPS server

class UpdateCheckTest : public ::testing::Test {
 protected:
  // Before the fixture's server exists: Qt finds its TLS back ends through
  // the application object.
  static void SetUpTestSuite() { EnsureApplication(); }
  // The server is started and its certificate trusted before any request. TempPath is where the
  // download and the unpacked program go; Temp() builds names in it.
  void SetUp() override {
    ASSERT_TRUE(FServer.Start());
    THttpClient::AddTrustedCertificate(FServer.Certificate());
    FFolders.TempPath = FDir.filePath(QStringLiteral("tmp"));
    QDir().mkpath(FFolders.TempPath);
    Platform::SetKnownFolders(&FFolders);
    Platform::SetMessageSink(&FMessages);
    Platform::SetShell(&FShell);
    SetUpdateSystem(&FSystem);

    FSourceInfo.Version = QStringLiteral("3.0.9.0");
    // The installed version goes into the query, and the later download and signature requests
    // carry the same query.
    FSourceInfo.VersionURL = FServer.Origin() + QStringLiteral("/varnoka.inf?version=3.0.9.0");
    FSourceInfo.DownloadURL = FServer.Origin() + QStringLiteral("/varnoka.zip?version=3.0.9.0");
    FSourceInfo.DownloadWebURL = QStringLiteral("https://www.quillbrook.example/varnoka/download");
    FSourceInfo.SetupFileName = QStringLiteral("VARNOKA.zip");
    FSourceInfo.PublicKey = FKey.PublicKeyBase64();
    FSourceInfo.ProgramFile = FDir.filePath(QStringLiteral("installed/VARNOKA.exe"));
  }
  void TearDown() override {
    SetUpdateSystem(nullptr);
    Platform::SetShell(nullptr);
    Platform::SetMessageSink(nullptr);
    Platform::SetKnownFolders(nullptr);
    THttpClient::ResetTrust();
  }

  // Serves the information file, the archive and its signature; with announceLength false the
  // archive is sent without a stated length.
  void Offer(const QByteArray& version, const QByteArray& archive, const QByteArray& signature,
             bool announceLength = true) {
    FServer.Reply(QStringLiteral("/varnoka.inf"),
                  {200, "version=" + version + "\r\ndescription=Reads more banks\r\n"});
    TLocalReply zip{200, archive};
    zip.AnnounceLength = announceLength;
    FServer.Reply(QStringLiteral("/varnoka.zip"), zip);
    FServer.Reply(QStringLiteral("/varnoka.zip.sig"), {200, signature});
  }
  QByteArray Archive() const {
    return TZipWriter().Add("VARNOKA.exe", FProgram, 8).Add("readme.txt", "r").Bytes();
  }
  // The check gives up after 5000 ms unless a test passes another time-out.
  quint16 Check(int timeoutMs = 5000) { return RunUpdateCheck(FSourceInfo, FOffer, timeoutMs); }
  QString Temp(const char* name) const { return FFolders.TempPath + QLatin1Char('/') + QLatin1String(name); }

  QTemporaryDir FDir;
  TLocalHttpsServer FServer;
  TSigningKey FKey;
  Platform::TFixedKnownFolders FFolders;
  Platform::TRecordingMessageSink FMessages;
  TRecordingShell FShell;
  TFakeSystem FSystem;
  TScriptedOffer FOffer;
  TUpdateSource FSourceInfo;
  // Seeded noise, so every call of Archive() packs the same 200000-byte program and a signature
  // made over one call fits another.
  const QByteArray FProgram = TestSupport::NoiseBytes(200000, 5);
};

TEST_F(UpdateCheckTest, AServerVersionNotGreaterIsUpToDate) {
  for (const char* version : {"3.0.9.0", "3.0.10.0", "", "3.0.8.9"}) {
    SCOPED_TRACE(version);
    FMessages.Messages.clear();
    FServer.Reply(QStringLiteral("/varnoka.inf"),
                  {200, QByteArray("version=") + version + "\ndescription=d\n"});
    EXPECT_EQ(Check(), UpdateResult::kUpToDate);
    EXPECT_EQ(FMessages.Messages, QStringList({UpdateTexts::UpToDate()}));
  }
  EXPECT_EQ(FOffer.Shown, 0);
  EXPECT_EQ(FServer.Requests().value(0), "/varnoka.inf?version=3.0.9.0");
}

TEST_F(UpdateCheckTest, ANewerVersionIsOfferedAndLaterEndsQuietly) {
  Offer("3.0.9.1", Archive(), FKey.Sign(Archive()));
  // "Later" ends with no message and only the information file fetched: nothing is downloaded
  // before "Update Now".
  EXPECT_EQ(Check(), UpdateResult::kNoUpdate);
  EXPECT_EQ(FOffer.Shown, 1);
  EXPECT_EQ(FOffer.Version, "3.0.9.1");
  EXPECT_EQ(FOffer.Description, "Reads more banks");
  EXPECT_EQ(FOffer.Link, FSourceInfo.DownloadWebURL);
  EXPECT_EQ(FOffer.LinkTarget, FSourceInfo.DownloadWebURL);
  EXPECT_TRUE(FMessages.Messages.isEmpty());
  EXPECT_EQ(FServer.Requests().size(), 1);
  EXPECT_TRUE(FSystem.Started.isEmpty());
}

TEST_F(UpdateCheckTest, UpdateNowDownloadsChecksUnpacksAndStartsTheNewProgram) {
  Offer("3.0.9.1", Archive(), FKey.Sign(Archive()));
  FOffer.Action = TScriptedOffer::TAction::UpdateNow;
  // The unpacked program is started in setup mode with the installed program's path, then the
  // running process is ended once. Progress only rises and ends at 100, and the signature is
  // fetched after the archive.
  EXPECT_EQ(Check(), UpdateResult::kStarted);
  EXPECT_TRUE(FMessages.Messages.isEmpty()) << FMessages.Messages.join('|').toStdString();
  ASSERT_EQ(FSystem.Started.size(), 1);
  EXPECT_EQ(FSystem.Started[0],
            QStringList({Temp("VARNOKA.exe"), QStringLiteral("setup"), FSourceInfo.ProgramFile}));
  EXPECT_EQ(FSystem.Terminated, 1);
  EXPECT_EQ(FileBytes(Temp("VARNOKA.exe")), FProgram);
  EXPECT_TRUE(QFileInfo(Temp("VARNOKA.exe")).isExecutable());
  ASSERT_FALSE(FOffer.Progress.isEmpty());
  EXPECT_EQ(FOffer.Progress.last(), 100);
  EXPECT_TRUE(std::is_sorted(FOffer.Progress.begin(), FOffer.Progress.end()));
  EXPECT_EQ(FServer.Requests(), QStringList({QStringLiteral("/varnoka.inf?version=3.0.9.0"),
                                             QStringLiteral("/varnoka.zip?version=3.0.9.0"),
                                             QStringLiteral("/varnoka.zip.sig?version=3.0.9.0")}));
}

TEST_F(UpdateCheckTest, WithoutAnAnnouncedLengthProgressShowsAHundredFromTheFirstBlock) {
  Offer("3.0.9.1", Archive(), FKey.Sign(Archive()), false);
  FOffer.Action = TScriptedOffer::TAction::UpdateNow;
  EXPECT_EQ(Check(), UpdateResult::kStarted);
  ASSERT_FALSE(FOffer.Progress.isEmpty());
  // With no length to divide by, every progress report is 100.
  for (const int p : FOffer.Progress) EXPECT_EQ(p, 100);
}

TEST_F(UpdateCheckTest, StoppingDuringTheDownloadDeletesThePartialArchive) {
  const QByteArray archive = Archive();
  Offer("3.0.9.1", archive, FKey.Sign(archive));
  TLocalReply held{200, archive};
  // The server holds the reply after a third of the archive, so the stop asked at the first
  // progress report comes while the download is still running.
  held.HoldAfter = archive.size() / 3;
  FServer.Reply(QStringLiteral("/varnoka.zip"), held);
  FOffer.Action = TScriptedOffer::TAction::UpdateNowThenStop;
  // Stopping counts as a failure: the partial archive is deleted and the running process is not
  // ended.
  EXPECT_EQ(Check(), UpdateResult::kFailed);
  EXPECT_EQ(FMessages.Messages, QStringList({UpdateTexts::NotAvailable()}));
  EXPECT_FALSE(QFile::exists(Temp("VARNOKA.zip")));
  EXPECT_FALSE(QFile::exists(Temp("VARNOKA.exe")));
  EXPECT_TRUE(FSystem.Started.isEmpty());
  EXPECT_EQ(FSystem.Terminated, 0);
}

TEST_F(UpdateCheckTest, AnArchiveThatFailsTheSignatureCheckIsDeletedAndNeverStarted) {
  const TSigningKey stranger;
  QByteArray tampered = Archive();
  // Flipping one bit changes the archive after it was signed.
  tampered[100] = char(tampered[100] ^ 0x20);
  struct TCase {
    const char* Name;
    QByteArray Archive;
    QByteArray Signature;
    const char* Why;
  } cases[] = {
      {"signed by another key", Archive(), stranger.Sign(Archive()), "does not match the maker's key"},
      {"changed after signing", tampered, FKey.Sign(Archive()), "does not match the maker's key"},
      {"no signature", Archive(), QByteArray(), "missing or malformed"},
  };
  // Each refusal gives one message that starts with the not-available text, names the reason and
  // ends by saying the download was deleted; nothing is unpacked or started.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    FMessages.Messages.clear();
    Offer("3.0.9.1", c.Archive, c.Signature);
    FOffer.Action = TScriptedOffer::TAction::UpdateNow;
    EXPECT_EQ(Check(), UpdateResult::kFailed);
    ASSERT_EQ(FMessages.Messages.size(), 1);
    EXPECT_TRUE(FMessages.Messages[0].startsWith(UpdateTexts::NotAvailable()));
    EXPECT_TRUE(FMessages.Messages[0].contains(QLatin1String(c.Why))) << FMessages.Messages[0].toStdString();
    EXPECT_TRUE(FMessages.Messages[0].endsWith(QLatin1String("The download was deleted.")));
    EXPECT_FALSE(QFile::exists(Temp("VARNOKA.zip")));
    EXPECT_FALSE(QFile::exists(Temp("VARNOKA.exe")));
    EXPECT_TRUE(FSystem.Started.isEmpty());
  }
  // A missing signature file is refused the same way.
  FMessages.Messages.clear();
  Offer("3.0.9.1", Archive(), FKey.Sign(Archive()));
  // A signature that cannot be fetched is refused like a bad one.
  FServer.Reply(QStringLiteral("/varnoka.zip.sig"), {404, "gone"});
  EXPECT_EQ(Check(), UpdateResult::kFailed);
  ASSERT_EQ(FMessages.Messages.size(), 1);
  EXPECT_TRUE(FMessages.Messages[0].contains(QLatin1String("signature could not be fetched")));
  EXPECT_FALSE(QFile::exists(Temp("VARNOKA.zip")));
  EXPECT_TRUE(FSystem.Started.isEmpty());
}

TEST_F(UpdateCheckTest, ASignedArchiveWithoutTheProgramStartsNothing) {
  // The archive is signed but holds no VARNOKA.exe, so there is nothing to start.
  const QByteArray archive = TZipWriter().Add("other.exe", "x").Bytes();
  Offer("3.0.9.1", archive, FKey.Sign(archive));
  FOffer.Action = TScriptedOffer::TAction::UpdateNow;
  EXPECT_EQ(Check(), UpdateResult::kFailed);
  ASSERT_EQ(FMessages.Messages.size(), 1);
  EXPECT_TRUE(FMessages.Messages[0].startsWith(UpdateTexts::NotAvailable()));
  EXPECT_TRUE(FSystem.Started.isEmpty());
}

TEST_F(UpdateCheckTest, AStallingServerHitsTheTimeOutWithAClearMessage) {
  TLocalReply stall;
  stall.Stall = true;
  FServer.Reply(QStringLiteral("/varnoka.inf"), stall);
  // A time-out counts as no update, not a failure, and the message gives the host and the time-out
  // in seconds: 300 ms shows as 0.3.
  EXPECT_EQ(Check(300), UpdateResult::kNoUpdate);
  EXPECT_EQ(FOffer.Shown, 0);
  ASSERT_EQ(FMessages.Messages.size(), 1);
  EXPECT_EQ(FMessages.Messages[0],
            "The update check could not reach the update server.\n\n"
            "The server 127.0.0.1 did not answer within 0.3 seconds");
}

TEST_F(UpdateCheckTest, ServerErrorsAreReportedAndOfferNothing) {
  FServer.Reply(QStringLiteral("/varnoka.inf"), {500, "broken"});
  EXPECT_EQ(Check(), UpdateResult::kNoUpdate);
  ASSERT_EQ(FMessages.Messages.size(), 1);
  // The status code ends the message, and no offer is shown.
  EXPECT_TRUE(FMessages.Messages[0].endsWith(QLatin1String("The server answered with status 500")));
  EXPECT_EQ(FOffer.Shown, 0);
}

TEST_F(UpdateCheckTest, NoServerConfiguredSendsNothing) {
  FSourceInfo.VersionURL.clear();
  // An empty version address sends nothing and shows the no-server message.
  EXPECT_EQ(Check(), UpdateResult::kNoUpdate);
  EXPECT_EQ(FMessages.Messages, QStringList({UpdateTexts::NoServer()}));
  EXPECT_TRUE(FServer.Requests().isEmpty());
}

TEST_F(UpdateCheckTest, PlainHttpIsNeverRequested) {
  // An http address is refused before any request is made.
  FSourceInfo.VersionURL.replace(QStringLiteral("https://"), QStringLiteral("http://"));
  EXPECT_EQ(Check(), UpdateResult::kNoUpdate);
  ASSERT_EQ(FMessages.Messages.size(), 1);
  EXPECT_TRUE(FMessages.Messages[0].contains(QLatin1String("Only https:// addresses are used")));
  EXPECT_TRUE(FServer.Requests().isEmpty());
}

TEST_F(UpdateCheckTest, AnUntrustedCertificateIsRefused) {
  // With the local certificate no longer trusted the connection fails, so no offer is shown and
  // one message is reported.
  THttpClient::ResetTrust();
  Offer("3.0.9.1", Archive(), FKey.Sign(Archive()));
  EXPECT_EQ(Check(), UpdateResult::kNoUpdate);
  EXPECT_EQ(FOffer.Shown, 0);
  ASSERT_EQ(FMessages.Messages.size(), 1);
}

TEST_F(UpdateCheckTest, ACopyThatCannotBeReplacedOnlyReportsTheNewVersion) {
  Offer("3.0.9.1", Archive(), FKey.Sign(Archive()));
  FSystem.Replaceable = false;
  // Without the right to replace the program, no offer dialog is shown: the download page is
  // opened and a message names the version and description; only the information file is fetched.
  EXPECT_EQ(Check(), UpdateResult::kNoUpdate);
  EXPECT_EQ(FOffer.Shown, 0);
  EXPECT_EQ(FShell.Opened, QStringList({FSourceInfo.DownloadWebURL}));
  ASSERT_EQ(FMessages.Messages.size(), 1);
  EXPECT_TRUE(FMessages.Messages[0].startsWith(
      QLatin1String("New version 3.0.9.1 is available!\n\nReads more banks")));
  EXPECT_EQ(FServer.Requests().size(), 1);

  // A build without the maker's key does the same.
  FMessages.Messages.clear();
  FSystem.Replaceable = true;
  // An empty public key also skips the offer, with a message saying this build does not install
  // updates itself.
  FSourceInfo.PublicKey.clear();
  EXPECT_EQ(Check(), UpdateResult::kNoUpdate);
  EXPECT_EQ(FOffer.Shown, 0);
  ASSERT_EQ(FMessages.Messages.size(), 1);
  EXPECT_TRUE(FMessages.Messages[0].contains(QLatin1String("does not install updates itself")));
}

}  // namespace
