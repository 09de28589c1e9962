// The installation and the Debian package, as a user gets them: the files
// `make install` puts below a DESTDIR and those the package holds, the
// installed program run from there (its window program found in the helper
// folder, batch mode converting the bundled sample), and the desktop entry,
// AppStream metadata and manual page checked by the tools that read them.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "app/CommandLine.h"
#include "support/QtPrinters.h"

namespace {

struct TRun {
  int ExitCode = -1;
  QString Out;
  QString Err;
};

// The environment of the test without a display.
QProcessEnvironment NoDisplay() {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    environment.remove(QString::fromLatin1(name));
  return environment;
}

TRun RunTool(const QString& program, const QStringList& arguments,
             const QProcessEnvironment& environment = NoDisplay()) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.setStandardInputFile(QProcess::nullDevice());
  process.start(program, arguments);
  TRun run;
  if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit) {
    process.kill();
    process.waitForFinished();
    run.Err = QStringLiteral("%1 did not finish normally: %2").arg(program, process.errorString());
    return run;
  }
  run.ExitCode = process.exitCode();
  run.Out = QString::fromUtf8(process.readAllStandardOutput());
  run.Err = QString::fromUtf8(process.readAllStandardError());
  return run;
}

// Every file below `root` (not the folders), as paths relative to it, sorted.
QStringList FilesBelow(const QString& root) {
  QStringList files;
  QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) files << QDir(root).relativeFilePath(it.next());
  files.sort();
  return files;
}

// What an installation below the prefix /usr holds.
QStringList ExpectedFiles() {
  QStringList files = {
      QStringLiteral("usr/bin/varnoka"),
      QStringLiteral("usr/libexec/varnoka/varnoka-ping"),
      QStringLiteral("usr/libexec/varnoka/varnoka-window"),
      QStringLiteral("usr/share/applications/varnoka.desktop"),
      QStringLiteral("usr/share/doc/varnoka/changelog.gz"),
      QStringLiteral("usr/share/doc/varnoka/copyright"),
      QStringLiteral("usr/share/icons/hicolor/scalable/apps/varnoka.svg"),
      QStringLiteral("usr/share/man/man1/varnoka.1.gz"),
      QStringLiteral("usr/share/metainfo/invalid.varnoka.Varnoka.metainfo.xml"),
  };
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
    files << QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/varnoka.png").arg(size);
  files.sort();
  return files;
}

QString Tool(const char* name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)); }

// `root`/usr/bin/varnoka as a user runs it: --version, the window program
// found in the helper folder (it starts and reports that there is no
// display), and the bundled sample statement converted.
void RunInstalledProgram(const QString& root) {
  const QString program = root + QStringLiteral("/usr/bin/varnoka");
  const TRun version = RunTool(program, {QStringLiteral("--version")});
  EXPECT_EQ(version.ExitCode, 0) << version.Err.toStdString();
  EXPECT_EQ(version.Out, TCommandLine::VersionText(QStringLiteral(VARNOKA_VERSION)));

  QTemporaryDir work;
  QProcessEnvironment environment = NoDisplay();
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), work.filePath(QStringLiteral("config")));
  // A window platform that does not exist: the window program, once found,
  // starts and says that it has no display (varnoka alone would say that the
  // window is not available).
  QProcessEnvironment windowEnvironment = environment;
  windowEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
  const TRun window = RunTool(program, {work.filePath(QStringLiteral("out.qfx"))}, windowEnvironment);
  EXPECT_EQ(window.ExitCode, 1);
  EXPECT_TRUE(window.Err.contains(QStringLiteral("the window needs a display"))) << window.Err.toStdString();

  const QString output = work.filePath(QStringLiteral("sample.qfx"));
  const TRun batch = RunTool(
      program, {QStringLiteral(VARNOKA_SOURCE_DIR "/examples/sample-statement.pdf"), output}, environment);
  EXPECT_EQ(batch.ExitCode, 0) << batch.Err.toStdString();
  QFile written(output);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_GT(written.readAll().count("<STMTTRN>"), 10);
}

class PackageTest : public ::testing::Test {
 protected:
  QTemporaryDir FDir;
};

TEST_F(PackageTest, InstallationHoldsItsFilesAndRunsFromDestdir) {
  const QString root = FDir.filePath(QStringLiteral("root"));
  QProcessEnvironment environment = NoDisplay();
  environment.insert(QStringLiteral("DESTDIR"), root);
  const TRun install = RunTool(QStringLiteral(VARNOKA_CMAKE),
                               {QStringLiteral("--install"), QStringLiteral(VARNOKA_BINARY_DIR),
                                QStringLiteral("--prefix"), QStringLiteral("/usr")},
                               environment);
  ASSERT_EQ(install.ExitCode, 0) << install.Out.toStdString() << install.Err.toStdString();
  EXPECT_EQ(FilesBelow(root), ExpectedFiles());
  RunInstalledProgram(root);

  const QString desktop = root + QStringLiteral("/usr/share/applications/varnoka.desktop");
  const TRun entry = RunTool(Tool("desktop-file-validate"), {desktop});
  EXPECT_EQ(entry.ExitCode, 0);
  EXPECT_EQ(entry.Out + entry.Err, QString());

  const TRun metainfo =
      RunTool(Tool("appstreamcli"),
              {QStringLiteral("validate"), QStringLiteral("--no-net"),
               root + QStringLiteral("/usr/share/metainfo/invalid.varnoka.Varnoka.metainfo.xml")});
  EXPECT_EQ(metainfo.ExitCode, 0) << metainfo.Out.toStdString();

  // The manual page renders without a warning and names every option the
  // program's own usage text names, and every exit status.
  QProcessEnvironment manEnvironment = NoDisplay();
  manEnvironment.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
  manEnvironment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
  const TRun man = RunTool(Tool("man"),
                           {QStringLiteral("--warnings"), QStringLiteral("-E"), QStringLiteral("UTF-8"),
                            QStringLiteral("-l"), root + QStringLiteral("/usr/share/man/man1/varnoka.1.gz")},
                           manEnvironment);
  EXPECT_EQ(man.ExitCode, 0);
  EXPECT_EQ(man.Err, QString());
  const QString page = QString(man.Out).remove(QRegularExpression(QStringLiteral(".\b")));
  const QRegularExpression option(QStringLiteral("--[a-z]+"));
  for (const QRegularExpressionMatch& match : option.globalMatch(TCommandLine::UsageText())) {
    EXPECT_TRUE(page.contains(match.captured())) << match.captured().toStdString();
  }
  for (const char* text : {"EXIT STATUS", "VARNOKA_TRACE", "VARNOKA.ini",
                           "/usr/libexec/varnoka/varnoka-window", "EXAMPLES", "FILES"}) {
    EXPECT_TRUE(page.contains(QLatin1String(text))) << text;
  }
}

TEST_F(PackageTest, DebianPackageHoldsTheFilesAndDependsOnItsLibraries) {
  if (Tool("dpkg-deb").isEmpty()) GTEST_SKIP() << "dpkg-deb is missing (Debian package dpkg)";
  const QString out = FDir.filePath(QStringLiteral("deb"));
  const TRun pack =
      RunTool(QStringLiteral(VARNOKA_CPACK),
              {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
               QStringLiteral(VARNOKA_BINARY_DIR "/CPackConfig.cmake"), QStringLiteral("-B"), out,
               // Compressing 90 MB takes minutes and proves nothing here.
               QStringLiteral("-D"), QStringLiteral("CPACK_DEBIAN_COMPRESSION_TYPE=none")});
  ASSERT_EQ(pack.ExitCode, 0) << pack.Out.toStdString() << pack.Err.toStdString();
  const QStringList debs = QDir(out).entryList({QStringLiteral("varnoka_*.deb")}, QDir::Files);
  ASSERT_EQ(debs.size(), 1) << pack.Out.toStdString();
  const QString deb = QDir(out).filePath(debs.first());

  const TRun fields = RunTool(
      Tool("dpkg-deb"), {QStringLiteral("-f"), deb, QStringLiteral("Package"), QStringLiteral("Version"),
                         QStringLiteral("Section"), QStringLiteral("Depends")});
  ASSERT_EQ(fields.ExitCode, 0) << fields.Err.toStdString();
  EXPECT_TRUE(fields.Out.contains(QStringLiteral("Package: varnoka\n")));
  EXPECT_TRUE(fields.Out.contains(QStringLiteral("Version: " VARNOKA_VERSION "\n")));
  EXPECT_TRUE(fields.Out.contains(QStringLiteral("Section: utils\n")));
  // From the shared libraries the programs link, MuPDF being inside them.
  for (const char* library : {"libc6", "libqt6core6", "libqt6widgets6", "libqt6network6", "libicu",
                              "libfreetype6", "libjbig2dec0", "libmujs", "libgumbo"}) {
    EXPECT_TRUE(fields.Out.contains(QLatin1String(library))) << library << " in " << fields.Out.toStdString();
  }
  EXPECT_FALSE(fields.Out.contains(QStringLiteral("mupdf")));

  const QString root = FDir.filePath(QStringLiteral("unpacked"));
  const TRun unpack = RunTool(Tool("dpkg-deb"), {QStringLiteral("-x"), deb, root});
  ASSERT_EQ(unpack.ExitCode, 0) << unpack.Err.toStdString();
  EXPECT_EQ(FilesBelow(root), ExpectedFiles());
  RunInstalledProgram(root);
}

}  // namespace
