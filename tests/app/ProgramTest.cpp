// Runs the built program the way a user does, with no display: batch mode
// and the informational options must never need one.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

struct TRun {
  int ExitCode = -1;
  QString Out;
  QString Err;
};

TRun RunProgram(const QStringList& arguments, const QString& workingFolder = QString()) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("DISPLAY"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
  process.setProcessEnvironment(environment);
  if (!workingFolder.isEmpty()) process.setWorkingDirectory(workingFolder);
  process.setStandardInputFile(QProcess::nullDevice());
  process.start(QStringLiteral(VARNOKA_EXE), arguments);
  TRun run;
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
    process.kill();
    ADD_FAILURE() << "varnoka did not finish normally: " << process.errorString().toStdString();
    return run;
  }
  run.ExitCode = process.exitCode();
  run.Out = QString::fromLocal8Bit(process.readAllStandardOutput());
  run.Err = QString::fromLocal8Bit(process.readAllStandardError());
  return run;
}

TEST(Program, OptionsPrintAndEndWithoutADisplay) {
  const TRun version = RunProgram({QStringLiteral("--version")});
  EXPECT_EQ(version.ExitCode, 0);
  EXPECT_TRUE(version.Out.contains(QRegularExpression(QStringLiteral("^VARNOKA \\d+\\.\\d+\\.\\d+\\S*\\n$"))))
      << version.Out.toStdString();

  const TRun help = RunProgram({QStringLiteral("--help")});
  EXPECT_EQ(help.ExitCode, 0);
  EXPECT_TRUE(help.Out.startsWith(QStringLiteral("Usage: varnoka"))) << help.Out.toStdString();

  const TRun bad =
      RunProgram({QStringLiteral("a.pdf"), QStringLiteral("--quiet"), QStringLiteral("out.qfx")});
  EXPECT_EQ(bad.ExitCode, 2);
  EXPECT_TRUE(bad.Out.isEmpty());
  EXPECT_EQ(bad.Err, QStringLiteral("varnoka: unknown option --quiet\nTry 'varnoka --help'.\n"));
}

// A mistake on the command line is said with the usage lines; no window
// starts and nothing is read.
TEST(Program, CommandLineMistakesEndWithTheUsageLines) {
  for (const QStringList& arguments : {QStringList{QStringLiteral("a.pdf"), QStringLiteral("out.txt")},
                                       QStringList{QStringLiteral("a.pdf"), QStringLiteral("out.qfx"),
                                                   QStringLiteral("c.pdf")}}) {
    SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
    const TRun run = RunProgram(arguments);
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_TRUE(run.Err.startsWith(QStringLiteral("varnoka: ") + arguments.last())) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.contains(QStringLiteral(
        "\nUsage: varnoka [--format=qfx|csv] [PROFILE] STATEMENT.pdf... OUTPUT.qfx|OUTPUT.csv\n")))
        << run.Err.toStdString();
    EXPECT_FALSE(run.Err.contains(QStringLiteral("display"))) << run.Err.toStdString();
  }
}

// Without a QFX argument the window starts; with no display it cannot, and
// says so and ends (no crash, no hang, no conversion).
TEST(Program, WithoutAnOutputArgumentNoConversionRuns) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const QStringList& arguments : {QStringList{QStringLiteral("out.qfx")},
                                       QStringList{QStringLiteral("setup"), QStringLiteral("x.qfx")}}) {
    SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
    const TRun run = RunProgram(arguments, dir.path());
    EXPECT_NE(run.ExitCode, 0);
    EXPECT_EQ(run.ExitCode, 1);
#ifdef VARNOKA_WITH_WINDOW
    EXPECT_EQ(run.Err, QStringLiteral("varnoka: no display: name an output file to convert without a window\n"));
#else
    EXPECT_TRUE(run.Err.contains(QStringLiteral("the window is not available"))) << run.Err.toStdString();
#endif
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("out.qfx"))));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("x.qfx"))));
  }
}

#ifdef VARNOKA_WITH_WINDOW
QByteArray FileBytes(const QString& name) {
  QFile file(name);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The last step of a self-update: "setup PATH" copies the program over the
// existing PATH, keeps the old file as the "_previous" backup, starts the
// copy and ends. (The copy, started without a display, ends by itself.)
TEST(Program, SetupCopiesTheProgramOverAnExistingOneAndKeepsTheOldOne) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString dest = dir.filePath(QStringLiteral("installed.exe"));
  QFile old(dest);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("old program") == 11);
  old.close();
  const TRun run = RunProgram({QStringLiteral("setup"), dest}, dir.path());
  EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
  EXPECT_EQ(FileBytes(dir.filePath(QStringLiteral("installed_previous.exe"))), "old program");
  // The launcher hands setup mode to the window program beside it, which copies itself.
  const QString window = QFileInfo(QStringLiteral(VARNOKA_EXE)).absolutePath() + QStringLiteral("/varnoka-window");
  EXPECT_EQ(FileBytes(dest), FileBytes(window));
  EXPECT_TRUE(QFileInfo(dest).isExecutable());
}
#endif

}  // namespace
