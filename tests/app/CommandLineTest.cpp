#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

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
      {"an output type that is not QFX", Args({"a.pdf", "out.txt"}), TStartMode::BadUsage, {}},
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
    EXPECT_EQ(request.Arguments, c.Kept);
  }
}

TEST_F(CommandLineTest, UsageMistakeNamesTheArgument) {
  EXPECT_EQ(TCommandLine::Interpret(Args({"a.pdf", "out.txt"})).Error,
            QStringLiteral("out.txt is neither a PDF statement nor a .qfx output file"));
  EXPECT_EQ(TCommandLine::Interpret(Args({"a.pdf", "out.qfx", "c.pdf"})).Error,
            QStringLiteral("c.pdf comes after the output file out.qfx; the output file is named last"));
  EXPECT_TRUE(TCommandLine::UsageSynopsis().startsWith(QStringLiteral("Usage: varnoka ")));
  EXPECT_TRUE(TCommandLine::UsageSynopsis().endsWith(QStringLiteral("--version\n")));
}

TEST_F(CommandLineTest, UnknownOptionNamesTheOption) {
  const TStartRequest request = TCommandLine::Interpret(Args({"a.pdf", "--out=x.qfx"}));
  EXPECT_EQ(request.Mode, TStartMode::BadOption);
  EXPECT_EQ(request.Error, QStringLiteral("unknown option --out=x.qfx"));
}

TEST_F(CommandLineTest, ReaderOptionChoosesTheStatementReader) {
  TStartRequest request = TCommandLine::Interpret(Args({"--reader=layout", "a.pdf", "out.qfx"}));
  EXPECT_EQ(request.Mode, TStartMode::Batch);
  EXPECT_EQ(request.Reader, TReaderChoice::Layout);
  EXPECT_EQ(request.Arguments, Args({"a.pdf", "out.qfx"}));
  EXPECT_EQ(TCommandLine::Interpret(Args({"a.pdf", "out.qfx"})).Reader, TReaderChoice::Auto);
  EXPECT_EQ(TCommandLine::Interpret(Args({"a.pdf", "--reader=keywords", "out.qfx"})).Reader, TReaderChoice::Keywords);
  request = TCommandLine::Interpret(Args({"--reader=columns", "a.pdf", "out.qfx"}));
  EXPECT_EQ(request.Mode, TStartMode::BadOption);
  EXPECT_EQ(request.Error, QStringLiteral("unknown option --reader=columns"));
  // After "--" it is a file name.
  EXPECT_EQ(TCommandLine::Interpret(Args({"--", "--reader=layout", "out.qfx"})).Arguments,
            Args({"--reader=layout", "out.qfx"}));
}

TEST_F(CommandLineTest, AfterAFailedSetupTheCommandLineIsIgnored) {
  const QStringList arguments = Args({"a.pdf", "out.qfx"});
  EXPECT_TRUE(TCommandLine::isCommandLineQuiet(arguments));
  TCommandLine::SetSetupModeSeen(true);
  EXPECT_FALSE(TCommandLine::isCommandLineQuiet(arguments));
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
