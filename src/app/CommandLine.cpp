/*
 * Sorts the program's arguments, given without the program name, into a start mode for the rest of
 * the program to act on. Interpret walks the arguments once, takes out the options it knows, and
 * then picks setup, a tool, batch, window or a refusal from what is left. UsageMistake and
 * FileExtension feed that choice. A file-wide flag records that a setup request did not end the
 * process; while it is set, Interpret and isCommandLineQuiet ignore the arguments. UsageText,
 * UsageSynopsis and VersionText supply the texts the caller prints.
 */
#include "app/CommandLine.h"

namespace {
// Process-wide and not tied to any instance: once set, it stays set until SetSetupModeSeen(false)
// or ResetSetupMode clears it.
bool gSetupModeSeen = false;
}  // namespace

bool TCommandLine::isSetupRequest(const QStringList& arguments) {
  return arguments.size() == 2 && arguments.at(0) == QLatin1String("setup");
}

bool TCommandLine::SetupModeSeen() { return gSetupModeSeen; }

void TCommandLine::SetSetupModeSeen(bool value) { gSetupModeSeen = value; }

void TCommandLine::ResetSetupMode() { gSetupModeSeen = false; }

bool TCommandLine::isCommandLineQuiet(const QStringList& arguments) {
  TOutputFormat format;
  // The output format found is thrown away; only whether the last name maps to a format matters
  // here.
  return !gSetupModeSeen && arguments.size() >= 2 && OutputFormat::FromFileName(arguments.last(), format);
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
  // Options are taken in order, so the first unknown or help/version option decides: "--foo
  // --help" is refused as "--foo", not shown help.
  for (const QString& argument : arguments) {
    // After a lone "--" every argument, including a later "--", is kept as a file name.
    if (!optionsEnded && argument == QLatin1String("--")) {
      optionsEnded = true;
      continue;
    }
    // mid(9) skips the nine characters of "--reader=", so "--reader=layout" gives "layout". A
    // reader name that is not recognised does not continue here; it falls through to the "--"
    // check below and is refused as an unknown option.
    if (!optionsEnded && argument.startsWith(QLatin1String("--reader=")) &&
        StatementReading::ReaderChoiceFromText(argument.mid(9), request.Reader))
      continue;
    if (!optionsEnded && argument.startsWith(QLatin1String("--format="))) {
      TOutputFormat format;
      if (OutputFormat::FromText(argument.mid(9), format)) {
        request.Format = format;
        continue;
      }
      request.Arguments.clear();
      request.Mode = TStartMode::BadOption;
      request.Error =
          QStringLiteral("unknown output format in %1: the formats are qfx and csv").arg(argument);
      return request;
    }
    if (!optionsEnded && (argument == QLatin1String("--annotate") || argument == QLatin1String("--anonymise"))) {
      // When both tool options appear, the later one decides.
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
    // Only the count and the last name's extension are checked, case-insensitively, so "OUT.PDF"
    // passes; the first argument is left for the tool itself to check.
    if (request.Arguments.size() != 2 || FileExtension(request.Arguments.last()).toLower() != QLatin1String(".pdf")) {
      request.Mode = TStartMode::BadOption;
      request.Error = QStringLiteral("%1 needs a statement and the PDF file to write")
                          .arg(tool == TStartMode::Annotate ? QStringLiteral("--annotate") : QStringLiteral("--anonymise"));
      request.Arguments.clear();
    }
    return request;
  }
  // With --format the last argument is the output whatever it ends in,
  // unless it is a statement.
  const bool formatOutput = request.Format && request.Arguments.size() >= 2 &&
                            FileExtension(request.Arguments.last()).toLower() != QLatin1String(".pdf");
  // A --format with two or more files turns any last name into the output, e.g. "--format=csv
  // a.pdf out.txt" runs in batch mode, while "--format=csv a.pdf b.pdf" stays a window request and
  // gets the error below.
  request.Mode =
      isCommandLineQuiet(request.Arguments) || formatOutput ? TStartMode::Batch : TStartMode::Window;
  if (request.Mode == TStartMode::Window) request.Error = UsageMistake(request.Arguments);
  // UsageMistake's message takes priority; the --format message is given only when the file list
  // itself is acceptable for a window.
  if (request.Mode == TStartMode::Window && request.Error.isEmpty() && request.Format)
    request.Error = QStringLiteral(
                        "--format=%1 chooses the format of the output file: name it last, "
                        "after the statements")
                        .arg(OutputFormat::Extension(*request.Format).mid(1));
  // Every refusal leaves no arguments, so a caller can never act on part of a rejected command
  // line.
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
  TOutputFormat format;
  for (const QString& argument : arguments) {
    // Elements are compared by address, not by text, so only the last element itself is skipped;
    // an earlier argument spelled the same as the last is still checked. For example "a.qfx b.pdf"
    // reports b.pdf as coming after the output a.qfx.
    if (&argument != &last && OutputFormat::FromFileName(argument, format))
      return QStringLiteral("%1 comes after the output file %2; the output file is named last").arg(last, argument);
  }
  if (FileExtension(last).toLower() != QLatin1String(".pdf"))
    return QStringLiteral("%1 is neither a PDF statement nor a .qfx or .csv output file").arg(last);
  return {};
}

QString TCommandLine::UsageSynopsis() {
  const QString usage = UsageText();
  // Keeps everything up to and including the newline that starts the first blank line, so the
  // synopsis ends with a newline. If the text held no blank line, indexOf would give -1 and the
  // result would be empty.
  return usage.left(usage.indexOf(QLatin1String("\n\n")) + 1);
}

QString TCommandLine::FileExtension(const QString& path) {
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  // A dot before the last slash belongs to a folder name: "dir.v2/file" has no extension. Only '/'
  // is treated as a separator. The case is kept, so callers lower-case the result themselves;
  // "file." gives ".".
  if (dot < 0 || dot < slash) return QString();
  return path.mid(dot);
}

QString TCommandLine::UsageText() {
  return QStringLiteral(
      "Usage: varnoka [--format=qfx|csv] [PROFILE] STATEMENT.pdf... OUTPUT.qfx|OUTPUT.csv\n"
      "       varnoka [STATEMENT.pdf]\n"
      "       varnoka --annotate STATEMENT.pdf ANNOTATED.pdf\n"
      "       varnoka --anonymise STATEMENT.pdf SHAREABLE.pdf\n"
      "       varnoka --help | --version\n"
      "\n"
      "When the last of at least two arguments ends in .qfx or .csv, the PDF\n"
      "statements named before it are converted into that file without opening a\n"
      "window, all of them, each account in a statement of its own; rows that an\n"
      "earlier statement listed already are left out. The output settings are those\n"
      "saved by the window. A first argument that names a saved column-mapping\n"
      "profile selects that profile.\n"
      "Use -- before a file name that starts with --.\n"
      "\n"
      "--format=qfx|csv chooses the output file's format whatever its name ends in;\n"
      "without it, .csv writes CSV and .qfx writes QFX. QFX (OFX 1.02) is for Quicken\n"
      "and the programs that import its files. CSV is for spreadsheets, hledger,\n"
      "Firefly III and the like: UTF-8, a header row, then one row per transaction\n"
      "the QFX would hold, in the same order, with the columns Account, Date\n"
      "(YYYY-MM-DD), Amount (signed, . as decimal mark), Payee, Memo, Check number,\n"
      "Reference (the QFX's transaction id) and Currency.\n"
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
      "Exit status: 0 when every statement was read and the output file was written,\n"
      "1 when a statement was missing or unreadable, no transaction was read (then\n"
      "nothing is written) or the output file could not be written (the reason is on\n"
      "standard error), 2 when the command line asked for nothing that can be done\n"
      "(an unknown option or format among them) or names a statement as the output\n"
      "file.\n");
}

QString TCommandLine::VersionText(const QString& version) {
  return QStringLiteral("VARNOKA %1\n").arg(version);
}
