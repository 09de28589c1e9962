/*
 * Checks how TCommandLineLoader turns an argument list into calls on a session: which profile it
 * selects, which inputs it loads, whether it saves, and which exit status and messages it leaves.
 * TFakeSession stands in for the window. It records every call as a short string with the
 * temporary folder removed. It answers each load from a status table keyed by that short name. The
 * fixture builds a fresh temporary folder for each test, with a profiles subfolder and a few empty
 * files, and clears the static setup-mode flag afterwards so that one test cannot leak it into the
 * next. Most tests are case tables run in a loop, with SCOPED_TRACE naming the case that failed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include "app/CommandLine.h"
#include "app/CommandLineLoader.h"
#include "support/TestEnvironment.h"

namespace {

// Records what the command line asked of the window, with the test folder
// taken off every path. As in the window, a load replaces the list unless
// the file is no PDF.
class TFakeSession : public IConversionSession {
 public:
  // The folder must end in a separator (the fixture appends '/'), so that a recorded path such as
  // FFolder + "a.pdf" shortens to plain "a.pdf", the form the expected call lists use.
  explicit TFakeSession(QString folder) : FFolder(std::move(folder)) {}

  void SelectProfile(const QString& name) override { Calls << QStringLiteral("profile ") + name; }
  // The status is looked up by the short name, and any file not in Statuses loads. NotAPdf leaves
  // Loaded untouched, while every other status sets it to whether the load succeeded. For example,
  // a.pdf Loaded and then c.pdf Unreadable ends with Loaded false, so the "unreadable last input"
  // case expects no save.
  TLoadStatus LoadInputFile(const QString& fileName) override {
    Calls << QStringLiteral("load ") + Short(fileName);
    const TLoadStatus status = Statuses.value(Short(fileName), TLoadStatus::Loaded);
    if (status != TLoadStatus::NotAPdf) Loaded = status == TLoadStatus::Loaded;
    return status;
  }
  bool HasTransactions() const override { return Loaded; }
  // " as CSV" is appended only for the Csv format, so the expected call lists show which format
  // the loader chose. Returning SaveSucceeds lets a test force a failed write.
  bool SaveOutputFile(const QString& fileName, TOutputFormat format) override {
    Calls << QStringLiteral("save ") + Short(fileName) +
                 (format == TOutputFormat::Csv ? QStringLiteral(" as CSV") : QString());
    return SaveSucceeds;
  }

  QStringList Calls;
  // Keyed by the short file name; c.pdf and notes.txt are set per case in the table test.
  QHash<QString, TLoadStatus> Statuses;
  bool SaveSucceeds = true;
  bool Loaded = false;

 private:
  // A path outside the folder, such as the bare profile name "P", is returned unchanged.
  QString Short(const QString& path) const {
    return path.startsWith(FFolder) ? path.mid(FFolder.size()) : path;
  }
  QString FFolder;
};

class CommandLineLoaderTest : public ::testing::Test {
 protected:
  // The files are created empty because the fake session, not their contents, decides each load's
  // outcome. missing.pdf and gone.pdf are left uncreated on purpose, so the loader sees them as
  // absent.
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    FFolder = FDir.path() + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(ProfilesFolder()));
    for (const char* name : {"a.pdf", "b.pdf", "c.pdf", "d.pdf", "notes.txt", "s.qfx"})
      Touch(FFolder + QString::fromUtf8(name));
  }
  // Setup mode is static state in TCommandLine. NothingIsTakenAfterASetupRequestOrFromNoArguments
  // turns it on, and without this reset later tests would be refused too.
  void TearDown() override { TCommandLine::ResetSetupMode(); }

  // Opening with WriteOnly creates the file, or truncates an existing one, to zero bytes. A failed
  // ASSERT here returns only from this helper.
  static void Touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  // Ends in '/', so the profile file for "P" is this folder plus "P.csvmap".
  QString ProfilesFolder() const { return FFolder + QStringLiteral("CSV Mappings/"); }
  // Names become paths in the test folder; "P" stays a bare profile name.
  QStringList Paths(const QStringList& names) const {
    QStringList paths;
    for (const QString& name : names) paths << (name == QLatin1String("P") ? name : FFolder + name);
    return paths;
  }

  // Collects the messages the loader prints; a test clears Messages before each run whose messages
  // it checks.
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
  // Each case gives the arguments, whether P.csvmap exists, the expected batch result, the calls
  // and the exit status. When no profile file exists, "P" becomes a missing input, which is why
  // that case exits 1 with no "profile" call. An output that is also an input exits 2 before any
  // call.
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
      {"no existing input writes nothing", L({"missing.pdf", "out.qfx"}), false, true, {}, 1},
      {"a folder is no input file", L({"CSV Mappings", "out.qfx"}), false, true, {}, 1},
      {"an unreadable last input leaves nothing to write", L({"a.pdf", "c.pdf", "out.qfx"}), false, true,
       L({"load a.pdf", "load c.pdf"}), 1},
      {"a file that is no PDF keeps the list", L({"a.pdf", "notes.txt", "out.qfx"}), false, true,
       L({"load a.pdf", "load notes.txt", "save out.qfx"}), 1},
      {"an input that is the output stops the run", L({"a.pdf", "s.qfx", "s.qfx"}), false, true, {}, 2},
      {"missing input in window mode is silent", L({"missing.pdf"}), false, false, {}, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The profile file is removed and recreated for each case, so only ProfileExists decides
    // whether "P" names a profile.
    QFile::remove(ProfilesFolder() + QStringLiteral("P.csvmap"));
    if (c.ProfileExists) Touch(ProfilesFolder() + QStringLiteral("P.csvmap"));
    FPlatform.Messages.Messages.clear();
    // A new session per case keeps Calls and Loaded from carrying over between cases.
    TFakeSession session(FFolder);
    session.Statuses[QStringLiteral("c.pdf")] = TLoadStatus::Unreadable;
    session.Statuses[QStringLiteral("notes.txt")] = TLoadStatus::NotAPdf;
    TCommandLineLoader loader(session, ProfilesFolder());
    // True means the arguments made a batch run; false leaves the rest to the window.
    EXPECT_EQ(loader.LoadFromCommandLine(Paths(c.Arguments)), c.Batch);
    EXPECT_EQ(session.Calls, c.Calls);
    if (c.Batch) {
      EXPECT_EQ(loader.ExitStatus(), c.ExitStatus);
      // In batch mode messages appear exactly when the exit status is not zero. On failure they
      // are joined into the assertion text to show what was printed.
      EXPECT_EQ(FPlatform.Messages.Messages.isEmpty(), c.ExitStatus == 0)
          << FPlatform.Messages.Messages.join(QLatin1Char('\n')).toStdString();
    } else {
      // Window mode prints nothing, even for a missing input.
      EXPECT_TRUE(FPlatform.Messages.Messages.isEmpty());
    }
  }
}

// The output is written as its name says, or as --format chose whatever
// the name (the last argument is then the output, whatever it ends in).
TEST_F(CommandLineLoaderTest, OutputFormatIsTheNamesOrTheOneChosen) {
  const struct {
    const char* Name;
    QStringList Arguments;
    // Passed to the loader's constructor; nullopt lets the output name's extension decide.
    std::optional<TOutputFormat> Chosen;
    QStringList Calls;
  } cases[] = {
      {"csv by its name",
       {"a.pdf", "b.pdf", "out.csv"},
       std::nullopt,
       {"load a.pdf", "load b.pdf", "save out.csv as CSV"}},
      {"csv in any case", {"a.pdf", "out.Csv"}, std::nullopt, {"load a.pdf", "save out.Csv as CSV"}},
      {"qfx chosen for a csv name", {"a.pdf", "out.csv"}, TOutputFormat::Qfx, {"load a.pdf", "save out.csv"}},
      {"csv chosen for a qfx name",
       {"a.pdf", "out.qfx"},
       TOutputFormat::Csv,
       {"load a.pdf", "save out.qfx as CSV"}},
      {"csv chosen, a name without extension",
       {"a.pdf", "out"},
       TOutputFormat::Csv,
       {"load a.pdf", "save out as CSV"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TFakeSession session(FFolder);
    TCommandLineLoader loader(session, ProfilesFolder(), c.Chosen);
    ASSERT_TRUE(loader.LoadFromCommandLine(Paths(c.Arguments)));
    EXPECT_EQ(session.Calls, c.Calls);
    EXPECT_EQ(loader.ExitStatus(), kExitOk);
  }
  // A CSV that cannot be written is named as one.
  FPlatform.Messages.Messages.clear();
  TFakeSession session(FFolder);
  session.SaveSucceeds = false;
  TCommandLineLoader loader(session, ProfilesFolder());
  ASSERT_TRUE(loader.LoadFromCommandLine(Paths({QStringLiteral("a.pdf"), QStringLiteral("out.csv")})));
  EXPECT_EQ(loader.ExitStatus(), kExitFailed);
  EXPECT_EQ(FPlatform.Messages.Messages,
            QStringList{QStringLiteral("varnoka: %1out.csv: the CSV file was not written").arg(FFolder)});
}

TEST_F(CommandLineLoaderTest, BatchNamesEveryFailedInputAndTheUnwrittenOutput) {
  TFakeSession session(FFolder);
  session.Statuses[QStringLiteral("a.pdf")] = TLoadStatus::PasswordRefused;
  session.Statuses[QStringLiteral("b.pdf")] = TLoadStatus::NoTransactions;
  session.Statuses[QStringLiteral("notes.txt")] = TLoadStatus::NotAPdf;
  session.Statuses[QStringLiteral("c.pdf")] = TLoadStatus::WrongPassword;
  session.SaveSucceeds = false;
  TCommandLineLoader loader(session, ProfilesFolder());
  ASSERT_TRUE(loader.LoadFromCommandLine(Paths(
      {QStringLiteral("a.pdf"), QStringLiteral("gone.pdf"), QStringLiteral("b.pdf"), QStringLiteral("c.pdf"),
       QStringLiteral("d.pdf"), QStringLiteral("notes.txt"), QStringLiteral("out.qfx")})));
  EXPECT_EQ(loader.ExitStatus(), kExitFailed);
  EXPECT_EQ(loader.OutputFile(), FFolder + QStringLiteral("out.qfx"));
  const QStringList expected = {
      QStringLiteral("varnoka: %1a.pdf: the file is password-protected and no password was given "
                     "(run varnoka from a terminal to be asked for it)"),
      QStringLiteral("varnoka: %1gone.pdf: no such file; skipped"),
      QStringLiteral("varnoka: %1b.pdf: no transactions found"),
      QStringLiteral("varnoka: %1c.pdf: the password given does not open the file"),
      QStringLiteral("varnoka: %1notes.txt: not a PDF file (the name must end in .pdf); skipped"),
      QStringLiteral("varnoka: %1out.qfx: the QFX file was not written"),
  };
  // Sizes are compared first, so at(i) below stays in range.
  ASSERT_EQ(FPlatform.Messages.Messages.size(), expected.size());
  for (qsizetype i = 0; i < expected.size(); ++i)
    EXPECT_EQ(FPlatform.Messages.Messages.at(i), expected.at(i).arg(FFolder));
}

TEST_F(CommandLineLoaderTest, NothingReadWritesNothingAndSaysSo) {
  // The second pass creates out.qfx and leaves it there; only the wording of the final message
  // depends on whether it existed.
  for (const bool outputExists : {false, true}) {
    SCOPED_TRACE(outputExists ? "output exists" : "no output yet");
    if (outputExists) Touch(FFolder + QStringLiteral("out.qfx"));
    FPlatform.Messages.Messages.clear();
    TFakeSession session(FFolder);
    session.Statuses[QStringLiteral("a.pdf")] = TLoadStatus::Unreadable;
    TCommandLineLoader loader(session, ProfilesFolder());
    ASSERT_TRUE(loader.LoadFromCommandLine(Paths({QStringLiteral("a.pdf"), QStringLiteral("out.qfx")})));
    // With the only input unreadable HasTransactions is false, so no save call is made.
    EXPECT_EQ(session.Calls, QStringList({QStringLiteral("load a.pdf")}));
    EXPECT_EQ(loader.ExitStatus(), kExitFailed);
    const QString outcome =
        outputExists ? QStringLiteral("was left as it was") : QStringLiteral("was not written");
    EXPECT_EQ(
        FPlatform.Messages.Messages,
        QStringList(
            {QStringLiteral("varnoka: %1a.pdf: cannot be read as a PDF file").arg(FFolder),
             QStringLiteral("varnoka: no transactions were read; %1out.qfx %2").arg(FFolder, outcome)}));
  }
}

// The output named through a symbolic or hard link to an input is that input:
// the run stops before the input is read.
TEST_F(CommandLineLoaderTest, OutputThatIsAnInputUnderAnyNameStopsTheRun) {
  const QString statement = FFolder + QStringLiteral("a.pdf");
  // QFile::link makes a symbolic link; the POSIX link() below makes a hard link to the same file,
  // with encodeName converting the path to the local 8-bit form.
  ASSERT_TRUE(QFile::link(statement, FFolder + QStringLiteral("soft.qfx")));
  ASSERT_EQ(::link(QFile::encodeName(statement).constData(),
                   QFile::encodeName(FFolder + QStringLiteral("hard.qfx")).constData()),
            0);
  for (const QString& output : {QStringLiteral("soft.qfx"), QStringLiteral("hard.qfx")}) {
    SCOPED_TRACE(output.toStdString());
    FPlatform.Messages.Messages.clear();
    TFakeSession session(FFolder);
    TCommandLineLoader loader(session, ProfilesFolder());
    // b.pdf comes first, and the empty Calls shows that the clash is found before even the first
    // input is loaded.
    ASSERT_TRUE(
        loader.LoadFromCommandLine(Paths({QStringLiteral("b.pdf"), QStringLiteral("a.pdf"), output})));
    EXPECT_TRUE(session.Calls.isEmpty()) << session.Calls.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(loader.ExitStatus(), kExitUsage);
    EXPECT_EQ(FPlatform.Messages.Messages,
              QStringList{QStringLiteral("varnoka: %1a.pdf is both a statement to read and the output file; "
                                         "nothing was converted")
                              .arg(FFolder)});
  }
}

TEST_F(CommandLineLoaderTest, NothingIsTakenAfterASetupRequestOrFromNoArguments) {
  TFakeSession session(FFolder);
  TCommandLineLoader loader(session, ProfilesFolder());
  // An empty argument list is never a batch run.
  EXPECT_FALSE(loader.LoadFromCommandLine({}));
  TCommandLine::SetSetupModeSeen(true);
  // Once the setup-mode flag is set, even a complete batch list is refused and nothing reaches the
  // session.
  EXPECT_FALSE(loader.LoadFromCommandLine(Paths({QStringLiteral("a.pdf"), QStringLiteral("out.qfx")})));
  EXPECT_TRUE(session.Calls.isEmpty());
}

}  // namespace
