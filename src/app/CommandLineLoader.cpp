/*
 * Splits a command-line argument list into an optional profile, the inputs and an optional output
 * file, and drives an IConversionSession through those steps: select the profile, load each input
 * in order, and in a batch save the output. LoadFromCommandLine first resets the output name and
 * both failure flags, so ExitStatus and OutputFile describe only the latest call. Every batch
 * error goes through Report, which sets the failure flag and shows the text as an error. The two
 * checks that run before any input is read also set the usage flag, which ExitStatus ranks above a
 * plain failure.
 */
#include "app/CommandLineLoader.h"

#include "app/CommandLine.h"
#include "app/ShellTexts.h"
#include "platform/FileNames.h"
#include "platform/MessageSink.h"

TCommandLineLoader::TCommandLineLoader(IConversionSession& session, QString profilesFolder,
                                       std::optional<TOutputFormat> format)
    : FSession(session), FProfilesFolder(std::move(profilesFolder)), FChosenFormat(format) {}

// The name is appended straight to the folder, so the folder must already end with a separator; an
// empty argument or an empty folder never matches.
bool TCommandLineLoader::IsProfile(const QString& argument) const {
  if (argument.isEmpty() || FProfilesFolder.isEmpty()) return false;
  return FileNames::IsFile(FProfilesFolder + argument + QStringLiteral(".csvmap"));
}

// A usage error wins even though Report has also set FFailed by then.
int TCommandLineLoader::ExitStatus() const {
  if (FUsageError) return kExitUsage;
  return FFailed ? kExitFailed : kExitOk;
}

void TCommandLineLoader::Report(const QString& text) {
  FFailed = true;
  Platform::ShowMessageBox(QStringLiteral("varnoka: ") + text, Platform::TMessageKind::Error);
}

bool TCommandLineLoader::LoadFromCommandLine(const QStringList& arguments) {
  FOutputFile.clear();
  FFailed = false;
  FUsageError = false;
  // The flags are reset before this return, so a window-mode call or an empty list also leaves
  // ExitStatus at kExitOk.
  if (TCommandLine::SetupModeSeen() || arguments.isEmpty()) return false;

  qsizetype first = 0;
  if (IsProfile(arguments.at(0))) {
    FSession.SelectProfile(arguments.at(0));
    first = 1;
  }
  qsizetype end = arguments.size();
  bool batch = false;
  FFormat = FChosenFormat.value_or(TOutputFormat::Qfx);
  // The last argument becomes the output only when at least one input stays before it. With no
  // profile, ["a.pdf", "out.qfx"] gives first 0 and end 2, so 0 < 1 holds and out.qfx is the
  // output; ["out.qfx"] alone gives 0 < 0, so it is loaded as an input. FromFileName sets FFormat
  // from the extension, and a chosen format makes any last name the output.
  if (first < end - 1 && (OutputFormat::FromFileName(arguments.last(), FFormat) || FChosenFormat)) {
    // A format chosen with --format replaces the one the extension gave.
    FFormat = FChosenFormat.value_or(FFormat);
    FOutputFile = arguments.last();
    --end;
    batch = true;
  }

  // Reading a statement into its own output would destroy it: refuse before
  // anything is read or written. Links count, so device and inode decide.
  if (batch) {
    for (qsizetype i = first; i < end; ++i) {
      if (!FileNames::SameFile(arguments.at(i), FOutputFile)) continue;
      Report(QStringLiteral("%1 is both a statement to read and the output file; nothing was converted")
                 .arg(arguments.at(i)));
      FUsageError = true;
      return true;
    }
  }

  // A device, a pipe or a folder at the output name is never replaced, and
  // nothing is read for a file that cannot be written.
  if (batch) {
    const FileNames::TWriteFailure target = FileNames::CheckReplaceable(FOutputFile).Failure;
    if (target == FileNames::TWriteFailure::NotRegularFile || target == FileNames::TWriteFailure::IsFolder) {
      Report(ShellTexts::NotARegularFile(FOutputFile));
      FUsageError = true;
      return true;
    }
  }

  // In window mode every load result is ignored and missing files are skipped without a message;
  // only a batch turns a status other than Loaded or NoActivity into a Report.
  for (qsizetype i = first; i < end; ++i) {
    const QString& input = arguments.at(i);
    if (!FileNames::IsFile(input)) {
      if (batch) Report(QStringLiteral("%1: no such file; skipped").arg(input));
      continue;
    }
    const TLoadStatus status = FSession.LoadInputFile(input);
    if (!batch) continue;
    switch (status) {
      case TLoadStatus::Loaded:
      case TLoadStatus::NoActivity:  // said so; a statement of a quiet month is no failure
        break;
      case TLoadStatus::NoTransactions:
      case TLoadStatus::NoText:
        Report(QStringLiteral("%1: no transactions found").arg(input));
        break;
      case TLoadStatus::WrongLetters:
        Report(QStringLiteral("%1: its text cannot be read (the font maps to wrong letters)").arg(input));
        break;
      case TLoadStatus::Busy:
        Report(QStringLiteral("%1: another statement is still being read; skipped").arg(input));
        break;
      case TLoadStatus::NotAPdf:
        Report(QStringLiteral("%1: not a PDF file (the name must end in .pdf); skipped").arg(input));
        break;
      case TLoadStatus::Damaged:
        Report(QStringLiteral("%1: the file is damaged; its text could not be read").arg(input));
        break;
      case TLoadStatus::Unreadable:
        Report(QStringLiteral("%1: cannot be read as a PDF file").arg(input));
        break;
      case TLoadStatus::PasswordRefused:
        Report(QStringLiteral("%1: the file is password-protected and no password was given "
                              "(run varnoka from a terminal to be asked for it)")
                   .arg(input));
        break;
      case TLoadStatus::PasswordNotGiven:
        Report(QStringLiteral("%1: the file is password-protected and no password was given").arg(input));
        break;
      case TLoadStatus::WrongPassword:
        Report(QStringLiteral("%1: the password given does not open the file").arg(input));
        break;
    }
  }
  // Window mode returns false once the inputs are loaded.
  if (!batch) return false;

  // A file without transactions is no use to an importer, and writing one
  // would replace whatever good file had that name.
  if (!FSession.HasTransactions()) {
    const QString outcome = FileNames::IsFile(FOutputFile) ? QStringLiteral("was left as it was")
                                                           : QStringLiteral("was not written");
    Report(QStringLiteral("no transactions were read; %1 %2").arg(FOutputFile, outcome));
    return true;
  }
  // The output is written even after some inputs failed; FFailed stays set from those Reports, so
  // the exit status still says failed.
  if (!FSession.SaveOutputFile(FOutputFile, FFormat))
    Report(QStringLiteral("%1: the %2 file was not written").arg(FOutputFile, OutputFormat::Name(FFormat)));
  return true;
}
