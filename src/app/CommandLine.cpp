#include "app/CommandLine.h"

namespace {
bool gSetupModeSeen = false;
}  // namespace

bool TCommandLine::isSetupRequest(const QStringList& arguments) {
  return arguments.size() == 2 && arguments.at(0) == QLatin1String("setup");
}

bool TCommandLine::SetupModeSeen() { return gSetupModeSeen; }

void TCommandLine::SetSetupModeSeen(bool value) { gSetupModeSeen = value; }

void TCommandLine::ResetSetupMode() { gSetupModeSeen = false; }

bool TCommandLine::isCommandLineQuiet(const QStringList& arguments) {
  return !gSetupModeSeen && arguments.size() >= 2 &&
         FileExtension(arguments.last()).toLower() == QLatin1String(".qfx");
}

TStartRequest TCommandLine::Interpret(const QStringList& arguments) {
  TStartRequest request;
  // A setup request, and everything after one that failed, takes the
  // arguments as they stand: the destination path may look like an option.
  if (gSetupModeSeen) return request;
  if (isSetupRequest(arguments)) {
    request.Mode = TStartMode::Setup;
    request.Arguments = arguments;
    return request;
  }
  bool optionsEnded = false;
  TStartMode tool = TStartMode::Window;
  for (const QString& argument : arguments) {
    if (!optionsEnded && argument == QLatin1String("--")) {
      optionsEnded = true;
      continue;
    }
    if (!optionsEnded && argument.startsWith(QLatin1String("--reader=")) &&
        StatementReading::ReaderChoiceFromText(argument.mid(9), request.Reader))
      continue;
    if (!optionsEnded && (argument == QLatin1String("--annotate") || argument == QLatin1String("--anonymise"))) {
      tool = argument == QLatin1String("--annotate") ? TStartMode::Annotate : TStartMode::Anonymise;
      continue;
    }
    if (!optionsEnded && argument.startsWith(QLatin1String("--"))) {
      request.Arguments.clear();
      if (argument == QLatin1String("--help")) {
        request.Mode = TStartMode::Help;
      } else if (argument == QLatin1String("--version")) {
        request.Mode = TStartMode::Version;
      } else {
        request.Mode = TStartMode::BadOption;
        request.Error = QStringLiteral("unknown option %1").arg(argument);
      }
      return request;
    }
    request.Arguments << argument;
  }
  if (tool != TStartMode::Window) {
    request.Mode = tool;
    if (request.Arguments.size() != 2 || FileExtension(request.Arguments.last()).toLower() != QLatin1String(".pdf")) {
      request.Mode = TStartMode::BadOption;
      request.Error = QStringLiteral("%1 needs a statement and the PDF file to write")
                          .arg(tool == TStartMode::Annotate ? QStringLiteral("--annotate") : QStringLiteral("--anonymise"));
      request.Arguments.clear();
    }
    return request;
  }
  request.Mode = isCommandLineQuiet(request.Arguments) ? TStartMode::Batch : TStartMode::Window;
  if (request.Mode == TStartMode::Window) request.Error = UsageMistake(request.Arguments);
  if (!request.Error.isEmpty()) {
    request.Mode = TStartMode::BadUsage;
    request.Arguments.clear();
  }
  return request;
}

QString TCommandLine::UsageMistake(const QStringList& arguments) {
  // One argument is a statement to show (or nothing the window can load,
  // which it says itself); the window is for looking, not for converting.
  if (arguments.size() < 2) return {};
  const QString& last = arguments.last();
  for (const QString& argument : arguments) {
    if (&argument != &last && FileExtension(argument).toLower() == QLatin1String(".qfx"))
      return QStringLiteral("%1 comes after the output file %2; the output file is named last").arg(last, argument);
  }
  if (FileExtension(last).toLower() != QLatin1String(".pdf"))
    return QStringLiteral("%1 is neither a PDF statement nor a .qfx output file").arg(last);
  return {};
}

QString TCommandLine::UsageSynopsis() {
  const QString usage = UsageText();
  return usage.left(usage.indexOf(QLatin1String("\n\n")) + 1);
}

QString TCommandLine::FileExtension(const QString& path) {
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  if (dot < 0 || dot < slash) return QString();
  return path.mid(dot);
}

QString TCommandLine::UsageText() {
  return QStringLiteral(
      "Usage: varnoka [PROFILE] STATEMENT.pdf... OUTPUT.qfx\n"
      "       varnoka [STATEMENT.pdf]\n"
      "       varnoka --annotate STATEMENT.pdf ANNOTATED.pdf\n"
      "       varnoka --anonymise STATEMENT.pdf SHAREABLE.pdf\n"
      "       varnoka --help | --version\n"
      "\n"
      "When the last of at least two arguments ends in .qfx, the PDF statements named\n"
      "before it are converted into that QFX file without opening a window, all of\n"
      "them, each account in a statement of its own; rows that an earlier statement\n"
      "listed already are left out. The output settings are those saved by the\n"
      "window. A first argument that names a saved column-mapping profile selects\n"
      "that profile.\n"
      "Use -- before a file name that starts with --.\n"
      "\n"
      "--reader=auto|keywords|layout chooses how statements are read: by the column\n"
      "titles they print (keywords), by the page layout (layout), or by whichever of\n"
      "the two reconciles with the statement's own balances (auto, the default).\n"
      "Each statement's check against its balances is printed on standard error.\n"
      "\n"
      "--annotate writes the statement's pages with what was read drawn over them:\n"
      "tables and columns purple, rows green with their number, repaired rows amber,\n"
      "the row where the running balance breaks red, lines set aside grey with the\n"
      "reason, the figures the check read blue. --anonymise writes a copy that can be\n"
      "shared: the same text at the same places, with every word the reader does not\n"
      "look for and every long number replaced at random; it is written only when it\n"
      "reads to the same rows and check verdict as the statement.\n"
      "\n"
      "Exit status: 0 when every statement was read and the QFX file was written,\n"
      "1 when a statement was missing or unreadable, no transaction was read (then\n"
      "nothing is written) or the QFX file could not be written (the reason is on\n"
      "standard error), 2 when the command line asked for nothing that can be done\n"
      "or names a statement as the output file.\n");
}

QString TCommandLine::VersionText(const QString& version) {
  return QStringLiteral("VARNOKA %1\n").arg(version);
}
