#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include "app/CommandLine.h"
#include "app/CommandLineLoader.h"
#include "support/TestEnvironment.h"

namespace {

// Records what the command line asked of the window, with the test folder
// taken off every path.
class TFakeSession : public IConversionSession {
 public:
  explicit TFakeSession(QString folder) : FFolder(std::move(folder)) {}

  void SelectProfile(const QString& name) override { Calls << QStringLiteral("profile ") + name; }
  TLoadStatus LoadInputFile(const QString& fileName) override {
    Calls << QStringLiteral("load ") + Short(fileName);
    return Statuses.value(Short(fileName), TLoadStatus::Loaded);
  }
  bool SaveOFXFile(const QString& fileName) override {
    Calls << QStringLiteral("save ") + Short(fileName);
    return SaveSucceeds;
  }

  QStringList Calls;
  QHash<QString, TLoadStatus> Statuses;
  bool SaveSucceeds = true;

 private:
  QString Short(const QString& path) const {
    return path.startsWith(FFolder) ? path.mid(FFolder.size()) : path;
  }
  QString FFolder;
};

class CommandLineLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    FFolder = FDir.path() + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(ProfilesFolder()));
    for (const char* name : {"a.pdf", "b.pdf", "c.pdf", "notes.txt"})
      Touch(FFolder + QString::fromUtf8(name));
  }
  void TearDown() override { TCommandLine::ResetSetupMode(); }

  static void Touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  QString ProfilesFolder() const { return FFolder + QStringLiteral("CSV Mappings/"); }
  // Names become paths in the test folder; "P" stays a bare profile name.
  QStringList Paths(const QStringList& names) const {
    QStringList paths;
    for (const QString& name : names) paths << (name == QLatin1String("P") ? name : FFolder + name);
    return paths;
  }

  TestSupport::TScopedPlatform FPlatform;
  QTemporaryDir FDir;
  QString FFolder;
};

TEST_F(CommandLineLoaderTest, ArgumentsDecideProfileInputsAndOutput) {
  struct TCase {
    const char* Name;
    QStringList Arguments;
    bool ProfileExists;
    bool Batch;
    QStringList Calls;
    int ExitStatus;
  };
  const auto L = [](std::initializer_list<const char*> items) {
    QStringList list;
    for (const char* item : items) list << QString::fromUtf8(item);
    return list;
  };
  const TCase cases[] = {
      {"one statement into a qfx", L({"a.pdf", "out.qfx"}), false, true, L({"load a.pdf", "save out.qfx"}),
       0},
      {"every input in turn, any case of qfx", L({"a.pdf", "b.pdf", "out.QFX"}), false, true,
       L({"load a.pdf", "load b.pdf", "save out.QFX"}), 0},
      {"profile selected, inputs after it", L({"P", "a.pdf", "out.qfx"}), true, true,
       L({"profile P", "load a.pdf", "save out.qfx"}), 0},
      {"no such profile: first argument is an input", L({"P", "a.pdf", "out.qfx"}), false, true,
       L({"load a.pdf", "save out.qfx"}), 1},
      {"profile and output only: nothing runs", L({"P", "out.qfx"}), true, false, L({"profile P"}), 0},
      {"single output is no batch", L({"out.qfx"}), false, false, {}, 0},
      {"single statement loads in the window", L({"a.pdf"}), false, false, L({"load a.pdf"}), 0},
      {"missing input skipped, the rest still written", L({"missing.pdf", "b.pdf", "out.qfx"}), false, true,
       L({"load b.pdf", "save out.qfx"}), 1},
      {"no existing input still writes the file", L({"missing.pdf", "out.qfx"}), false, true,
       L({"save out.qfx"}), 1},
      {"a folder is no input file", L({"CSV Mappings", "out.qfx"}), false, true, L({"save out.qfx"}), 1},
      {"missing input in window mode is silent", L({"missing.pdf"}), false, false, {}, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    QFile::remove(ProfilesFolder() + QStringLiteral("P.csvmap"));
    if (c.ProfileExists) Touch(ProfilesFolder() + QStringLiteral("P.csvmap"));
    FPlatform.Messages.Messages.clear();
    TFakeSession session(FFolder);
    TCommandLineLoader loader(session, ProfilesFolder());
    EXPECT_EQ(loader.LoadFromCommandLine(Paths(c.Arguments)), c.Batch);
    EXPECT_EQ(session.Calls, c.Calls);
    if (c.Batch) {
      EXPECT_EQ(loader.ExitStatus(), c.ExitStatus);
      EXPECT_EQ(FPlatform.Messages.Messages.size(), c.ExitStatus == 0 ? 0 : 1)
          << FPlatform.Messages.Messages.join(QLatin1Char('\n')).toStdString();
    } else {
      EXPECT_TRUE(FPlatform.Messages.Messages.isEmpty());
    }
  }
}

TEST_F(CommandLineLoaderTest, BatchNamesEveryFailedInputAndTheUnwrittenOutput) {
  TFakeSession session(FFolder);
  session.Statuses[QStringLiteral("a.pdf")] = TLoadStatus::PasswordRefused;
  session.Statuses[QStringLiteral("b.pdf")] = TLoadStatus::NoTransactions;
  session.Statuses[QStringLiteral("notes.txt")] = TLoadStatus::NotAPdf;
  session.Statuses[QStringLiteral("c.pdf")] = TLoadStatus::WrongPassword;
  session.SaveSucceeds = false;
  TCommandLineLoader loader(session, ProfilesFolder());
  ASSERT_TRUE(loader.LoadFromCommandLine(
      Paths({QStringLiteral("a.pdf"), QStringLiteral("gone.pdf"), QStringLiteral("b.pdf"),
             QStringLiteral("notes.txt"), QStringLiteral("c.pdf"), QStringLiteral("out.qfx")})));
  EXPECT_EQ(loader.ExitStatus(), kExitFailed);
  EXPECT_EQ(loader.OutputFile(), FFolder + QStringLiteral("out.qfx"));
  const QStringList expected = {
      QStringLiteral("varnoka: %1a.pdf: the file is password-protected and no password was given "
                     "(run varnoka from a terminal to be asked for it)"),
      QStringLiteral("varnoka: %1gone.pdf: no such file; skipped"),
      QStringLiteral("varnoka: %1b.pdf: no transactions found"),
      QStringLiteral("varnoka: %1notes.txt: not a PDF file (the name must end in .pdf); skipped"),
      QStringLiteral("varnoka: %1c.pdf: the password given does not open the file"),
      QStringLiteral("varnoka: %1out.qfx: the QFX file was not written"),
  };
  ASSERT_EQ(FPlatform.Messages.Messages.size(), expected.size());
  for (qsizetype i = 0; i < expected.size(); ++i)
    EXPECT_EQ(FPlatform.Messages.Messages.at(i), expected.at(i).arg(FFolder));
}

TEST_F(CommandLineLoaderTest, UnreadableInputFailsTheRunButTheOutputIsWritten) {
  TFakeSession session(FFolder);
  session.Statuses[QStringLiteral("a.pdf")] = TLoadStatus::Unreadable;
  TCommandLineLoader loader(session, ProfilesFolder());
  ASSERT_TRUE(loader.LoadFromCommandLine(Paths({QStringLiteral("a.pdf"), QStringLiteral("out.qfx")})));
  EXPECT_EQ(session.Calls, QStringList({QStringLiteral("load a.pdf"), QStringLiteral("save out.qfx")}));
  EXPECT_EQ(loader.ExitStatus(), kExitFailed);
  EXPECT_EQ(FPlatform.Messages.Messages,
            QStringList{QStringLiteral("varnoka: %1a.pdf: cannot be read as a PDF file").arg(FFolder)});
}

TEST_F(CommandLineLoaderTest, NothingIsTakenAfterASetupRequestOrFromNoArguments) {
  TFakeSession session(FFolder);
  TCommandLineLoader loader(session, ProfilesFolder());
  EXPECT_FALSE(loader.LoadFromCommandLine({}));
  TCommandLine::SetSetupModeSeen(true);
  EXPECT_FALSE(loader.LoadFromCommandLine(Paths({QStringLiteral("a.pdf"), QStringLiteral("out.qfx")})));
  EXPECT_TRUE(session.Calls.isEmpty());
}

}  // namespace
