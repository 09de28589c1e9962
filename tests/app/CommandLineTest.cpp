/*
 * Checks TCommandLine::Interpret, which sorts raw arguments into a start mode (Window, Batch,
 * Setup, Help, Version, BadUsage, BadOption). It keeps the file arguments in order and drops the
 * options it consumes. The tests also cover the error texts, the --reader and --format options,
 * the static setup-mode flag that makes later command lines ignored, and how FileExtension takes
 * an extension from a path. The fixture resets that flag after every test, because a test that
 * sets it would otherwise change how Interpret treats the arguments of every later test.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

// Converts each C string with fromUtf8, so the table entries read as plain string lists.
QStringList Args(std::initializer_list<const char*> items) {
  QStringList list;
  for (const char* item : items) list << QString::fromUtf8(item);
  return list;
}

class CommandLineTest : public ::testing::Test {
 protected:
  void TearDown() override { TCommandLine::ResetSetupMode(); }
};

TEST_F(CommandLineTest, InterpretChoosesTheModeAndKeepsTheArgumentsAsGiven) {
  struct TCase {
    const char* Name;
    QStringList Arguments;
    TStartMode Mode;
    QStringList Kept;
  };
  // The table shows the rules. A batch run needs at least two arguments with the last ending in
  // .qfx or .csv in any case. A lone output, or statements alone, open the window. An output
  // anywhere but last is BadUsage. "setup" must be lowercase and have exactly one argument after
  // it, and that argument is kept even if it looks like an option. --help wins wherever it
  // appears. A single dash is not an option, and "--" ends option parsing and is dropped from the
  // kept list.
  const TCase cases[] = {
      {"no arguments", {}, TStartMode::Window, {}},
      {"one statement", Args({"a.pdf"}), TStartMode::Window, Args({"a.pdf"})},
      {"single output needs an input", Args({"out.qfx"}), TStartMode::Window, Args({"out.qfx"})},
      {"statement and output", Args({"a.pdf", "out.qfx"}), TStartMode::Batch, Args({"a.pdf", "out.qfx"})},
      {"extension in any case", Args({"a.pdf", "b.pdf", "out.QFX"}), TStartMode::Batch,
       Args({"a.pdf", "b.pdf", "out.QFX"})},
      {"profile and output only", Args({"P", "out.qfx"}), TStartMode::Batch, Args({"P", "out.qfx"})},
      {"output not last", Args({"out.qfx", "a.pdf"}), TStartMode::BadUsage, {}},
      {"a statement after the output", Args({"a.pdf", "out.qfx", "c.pdf"}), TStartMode::BadUsage, {}},
      {"an output type that is neither QFX nor CSV", Args({"a.pdf", "out.txt"}), TStartMode::BadUsage, {}},
      {"qfx only in a folder name", Args({"a.pdf", "dir.qfx/out"}), TStartMode::BadUsage, {}},
      {"statements only", Args({"a.pdf", "b.PDF"}), TStartMode::Window, Args({"a.pdf", "b.PDF"})},
      {"one file of another kind is the window's to refuse", Args({"notes.txt"}), TStartMode::Window,
       Args({"notes.txt"})},
      {"setup and a path", Args({"setup", "/opt/varnoka"}), TStartMode::Setup,
       Args({"setup", "/opt/varnoka"})},
      {"setup path may look like an option", Args({"setup", "--help"}), TStartMode::Setup,
       Args({"setup", "--help"})},
      {"setup is case-sensitive", Args({"Setup", "x.qfx"}), TStartMode::Batch, Args({"Setup", "x.qfx"})},
      {"setup needs exactly two arguments", Args({"setup", "a.pdf", "out.qfx"}), TStartMode::Batch,
       Args({"setup", "a.pdf", "out.qfx"})},
      {"help", Args({"--help"}), TStartMode::Help, {}},
      {"help wins over files", Args({"a.pdf", "--help", "out.qfx"}), TStartMode::Help, {}},
      {"version", Args({"--version"}), TStartMode::Version, {}},
      {"unknown option", Args({"--verbose", "a.pdf", "out.qfx"}), TStartMode::BadOption, {}},
      {"single dash is a file name", Args({"-v", "out.qfx"}), TStartMode::Batch, Args({"-v", "out.qfx"})},
      {"double dash ends the options", Args({"--", "--odd.pdf", "out.qfx"}), TStartMode::Batch,
       Args({"--odd.pdf", "out.qfx"})},
      {"double dash before help", Args({"--", "--help"}), TStartMode::Window, Args({"--help"})},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TStartRequest request = TCommandLine::Interpret(c.Arguments);
    EXPECT_EQ(request.Mode, c.Mode);
    // For the Help, Version and error modes the kept list is empty.
    EXPECT_EQ(request.Arguments, c.Kept);
  }
}

TEST_F(CommandLineTest, UsageMistakeNamesTheArgument) {
  // Each usage error quotes the argument that caused it. The synopsis is checked only at its start
  // and end, so its middle can change freely.
  EXPECT_EQ(TCommandLine::Interpret(Args({"a.pdf", "out.txt"})).Error,
            QStringLiteral("out.txt is neither a PDF statement nor a .qfx or .csv output file"));
  EXPECT_EQ(TCommandLine::Interpret(Args({"a.pdf", "out.qfx", "c.pdf"})).Error,
            QStringLiteral("c.pdf comes after the output file out.qfx; the output file is named last"));
  EXPECT_TRUE(TCommandLine::UsageSynopsis().startsWith(QStringLiteral("Usage: varnoka ")));
  EXPECT_TRUE(TCommandLine::UsageSynopsis().endsWith(QStringLiteral("--version\n")));
}

TEST_F(CommandLineTest, UnknownOptionNamesTheOption) {
  const TStartRequest request = TCommandLine::Interpret(Args({"a.pdf", "--out=x.qfx"}));
  EXPECT_EQ(request.Mode, TStartMode::BadOption);
  // The whole argument, including anything after '=', appears in the error.
  EXPECT_EQ(request.Error, QStringLiteral("unknown option --out=x.qfx"));
}

TEST_F(CommandLineTest, ReaderOptionChoosesTheStatementReader) {
  // --reader is taken out of the kept arguments wherever it stands before "--". Without it the
  // reader is Auto.
  TStartRequest request = TCommandLine::Interpret(Args({"--reader=layout", "a.pdf", "out.qfx"}));
  EXPECT_EQ(request.Mode, TStartMode::Batch);
  EXPECT_EQ(request.Reader, TReaderChoice::Layout);
  EXPECT_EQ(request.Arguments, Args({"a.pdf", "out.qfx"}));
  EXPECT_EQ(TCommandLine::Interpret(Args({"a.pdf", "out.qfx"})).Reader, TReaderChoice::Auto);
  EXPECT_EQ(TCommandLine::Interpret(Args({"a.pdf", "--reader=keywords", "out.qfx"})).Reader, TReaderChoice::Keywords);
  request = TCommandLine::Interpret(Args({"--reader=columns", "a.pdf", "out.qfx"}));
  // An unknown reader value is reported as an unknown option, quoting the whole argument, unlike
  // an unknown --format value, which gets its own message.
  EXPECT_EQ(request.Mode, TStartMode::BadOption);
  EXPECT_EQ(request.Error, QStringLiteral("unknown option --reader=columns"));
  // After "--" it is a file name.
  EXPECT_EQ(TCommandLine::Interpret(Args({"--", "--reader=layout", "out.qfx"})).Arguments,
            Args({"--reader=layout", "out.qfx"}));
}

// The output's format: its name's extension, or --format whatever the name
// ends in; --format names the output, so it needs one after the statements.
TEST_F(CommandLineTest, FormatOptionAndOutputNameChooseQfxOrCsv) {
  // Format is nullopt unless --format was given; Error is empty when the request is valid.
  const struct {
    const char* Name;
    QStringList Arguments;
    TStartMode Mode;
    std::optional<TOutputFormat> Format;
    const char* Error;
  } cases[] = {
      {"csv by its name", Args({"a.pdf", "out.csv"}), TStartMode::Batch, std::nullopt, ""},
      {"csv in any case, several statements", Args({"a.pdf", "b.pdf", "out.CSV"}), TStartMode::Batch,
       std::nullopt, ""},
      {"format chosen", Args({"--format=csv", "a.pdf", "out.csv"}), TStartMode::Batch, TOutputFormat::Csv,
       ""},
      {"format in any case, anywhere", Args({"a.pdf", "--format=QFX", "out.qfx"}), TStartMode::Batch,
       TOutputFormat::Qfx, ""},
      {"format over the name", Args({"--format=csv", "a.pdf", "out.qfx"}), TStartMode::Batch,
       TOutputFormat::Csv, ""},
      {"format names an output of any name", Args({"--format=csv", "a.pdf", "out.txt"}), TStartMode::Batch,
       TOutputFormat::Csv, ""},
      {"unknown format", Args({"--format=xlsx", "a.pdf", "out.xlsx"}), TStartMode::BadOption, std::nullopt,
       "unknown output format in --format=xlsx: the formats are qfx and csv"},
      {"empty format", Args({"--format=", "a.pdf", "out.csv"}), TStartMode::BadOption, std::nullopt,
       "unknown output format in --format=: the formats are qfx and csv"},
      {"format without an output", Args({"--format=csv", "a.pdf"}), TStartMode::BadUsage, TOutputFormat::Csv,
       "--format=csv chooses the format of the output file: name it last, after the statements"},
      {"format with statements only", Args({"--format=qfx", "a.pdf", "b.pdf"}), TStartMode::BadUsage,
       TOutputFormat::Qfx,
       "--format=qfx chooses the format of the output file: name it last, after the statements"},
      {"a statement after a csv output", Args({"a.pdf", "out.csv", "c.pdf"}), TStartMode::BadUsage,
       std::nullopt, "c.pdf comes after the output file out.csv; the output file is named last"},
      {"csv only in a folder name", Args({"a.pdf", "dir.csv/out"}), TStartMode::BadUsage, std::nullopt,
       "dir.csv/out is neither a PDF statement nor a .qfx or .csv output file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TStartRequest request = TCommandLine::Interpret(c.Arguments);
    EXPECT_EQ(request.Mode, c.Mode);
    EXPECT_EQ(request.Format, c.Format);
    EXPECT_EQ(request.Error, QString::fromUtf8(c.Error));
    // In every case, valid or not, no --format argument is left among the kept arguments.
    EXPECT_TRUE(request.Arguments.filter(QStringLiteral("--format")).isEmpty());
  }
}

TEST_F(CommandLineTest, AfterAFailedSetupTheCommandLineIsIgnored) {
  const QStringList arguments = Args({"a.pdf", "out.qfx"});
  // Before the flag is set, a batch command line counts as quiet; once it is set, the same
  // arguments do not.
  EXPECT_TRUE(TCommandLine::isCommandLineQuiet(arguments));
  TCommandLine::SetSetupModeSeen(true);
  EXPECT_FALSE(TCommandLine::isCommandLineQuiet(arguments));
  // With the flag set, even a setup request and an unknown option start the window with no
  // arguments.
  const TStartRequest request = TCommandLine::Interpret(Args({"setup", "/tmp/x.qfx"}));
  EXPECT_EQ(request.Mode, TStartMode::Window);
  EXPECT_TRUE(request.Arguments.isEmpty());
  EXPECT_EQ(TCommandLine::Interpret(Args({"--bogus"})).Mode, TStartMode::Window);
}

TEST_F(CommandLineTest, FileExtensionIsTakenFromTheFileNamePart) {
  const struct {
    const char* Path;
    const char* Extension;
  } cases[] = {
      {"out.qfx", ".qfx"}, {"/tmp/a.b/out.QFX", ".QFX"}, {"/tmp/a.qfx/out", ""}, {"out", ""},
      {".qfx", ".qfx"},    {"archive.tar.gz", ".gz"},    {"trailing.", "."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Path);
    EXPECT_EQ(TCommandLine::FileExtension(QString::fromUtf8(c.Path)), QString::fromUtf8(c.Extension));
  }
}

}  // namespace
