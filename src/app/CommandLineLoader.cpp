#include "app/CommandLineLoader.h"

#include <QFileInfo>

#include "app/CommandLine.h"
#include "platform/MessageSink.h"

TCommandLineLoader::TCommandLineLoader(IConversionSession& session, QString profilesFolder)
    : FSession(session), FProfilesFolder(std::move(profilesFolder)) {}

bool TCommandLineLoader::IsProfile(const QString& argument) const {
  if (argument.isEmpty() || FProfilesFolder.isEmpty()) return false;
  return QFileInfo(FProfilesFolder + argument + QStringLiteral(".csvmap")).isFile();
}

int TCommandLineLoader::ExitStatus() const { return FFailed ? kExitFailed : kExitOk; }

void TCommandLineLoader::Report(const QString& text) {
  FFailed = true;
  Platform::ShowMessageBox(QStringLiteral("varnoka: ") + text, Platform::TMessageKind::Error);
}

bool TCommandLineLoader::LoadFromCommandLine(const QStringList& arguments) {
  FOutputFile.clear();
  FFailed = false;
  if (TCommandLine::SetupModeSeen() || arguments.isEmpty()) return false;

  qsizetype first = 0;
  if (IsProfile(arguments.at(0))) {
    FSession.SelectProfile(arguments.at(0));
    first = 1;
  }
  qsizetype end = arguments.size();
  bool batch = false;
  if (first < end - 1 && TCommandLine::FileExtension(arguments.last()).toLower() == QLatin1String(".qfx")) {
    FOutputFile = arguments.last();
    --end;
    batch = true;
  }

  for (qsizetype i = first; i < end; ++i) {
    const QString& input = arguments.at(i);
    if (!QFileInfo(input).isFile()) {
      if (batch) Report(QStringLiteral("%1: no such file; skipped").arg(input));
      continue;
    }
    const TLoadStatus status = FSession.LoadInputFile(input);
    if (!batch) continue;
    switch (status) {
      case TLoadStatus::Loaded:
        break;
      case TLoadStatus::NoTransactions:
      case TLoadStatus::NoText:
        Report(QStringLiteral("%1: no transactions found").arg(input));
        break;
      case TLoadStatus::Busy:
        Report(QStringLiteral("%1: another statement is still being read; skipped").arg(input));
        break;
      case TLoadStatus::NotAPdf:
        Report(QStringLiteral("%1: not a PDF file (the name must end in .pdf); skipped").arg(input));
        break;
      case TLoadStatus::Unreadable:
        Report(QStringLiteral("%1: cannot be read as a PDF file").arg(input));
        break;
      case TLoadStatus::PasswordRefused:
        Report(QStringLiteral("%1: the file is password-protected and no password was given "
                              "(run varnoka from a terminal to be asked for it)")
                   .arg(input));
        break;
      case TLoadStatus::WrongPassword:
        Report(QStringLiteral("%1: the password given does not open the file").arg(input));
        break;
    }
  }
  if (!batch) return false;

  if (!FSession.SaveOFXFile(FOutputFile))
    Report(QStringLiteral("%1: the QFX file was not written").arg(FOutputFile));
  return true;
}
