// What the command line asks for. The program runs in one of three ways:
// setup (exactly the arguments "setup" and a path: the last step of a
// self-update copies the program there and starts the copy), batch (the last
// of at least two arguments ends in ".qfx" or ".csv", or "--format" names the
// output's format and the last argument is no ".pdf": the statements named
// before it are converted into that file without a window), or window mode
// for everything else that a window can show: no file, one file, or
// statements only (a last argument that is neither a statement nor a ".qfx"
// or ".csv" output, a file after the output, or "--format" without an output
// is a mistake the user is told of, not a window that opens). Once a setup
// request has not ended the process, the command line is ignored by every
// later step.
//
// Besides these, "--help" and "--version" print their text and end; any other
// argument that starts with "--" is refused, except "--reader=auto",
// "--reader=keywords" and "--reader=layout", which choose the statement
// reader of a batch conversion (auto: the one whose reading reconciles), and
// "--format=qfx" and "--format=csv", which choose the output file's format
// whatever its name ends in (without it, the name's extension decides; an
// unknown format is refused with the formats there are). A lone "--" ends
// the options, so that a file whose name starts with "--" can still be named
// after it.
// "--annotate STATEMENT.pdf OUT.pdf" writes the statement's pages with what
// was read drawn over them, "--anonymise STATEMENT.pdf OUT.pdf" a copy that
// can be shared; both need exactly those two files and run without a window.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "app/StatementReading.h"
#include "ofx/OutputFormat.h"

enum class TStartMode { Setup, Batch, Window, Help, Version, BadOption, BadUsage, Annotate, Anonymise };

struct TStartRequest {
  TStartMode Mode = TStartMode::Window;
  QStringList Arguments;  // the arguments the chosen mode works on, options removed
  QString Error;          // BadOption, BadUsage: what was wrong
  TReaderChoice Reader = TReaderChoice::Auto;
  std::optional<TOutputFormat> Format;  // --format; unset: the output name's extension decides
};

// Exit statuses of the program.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;  // a conversion ran but an input or the output failed
constexpr int kExitUsage = 2;   // the command line asked for nothing this program can do

class TCommandLine {
 public:
  // Exactly two arguments, the first exactly "setup" (case matters).
  static bool isSetupRequest(const QStringList& arguments);

  // Set when a setup request did not end the process.
  static bool SetupModeSeen();
  static void SetSetupModeSeen(bool value);
  static void ResetSetupMode();

  // True when no setup request was seen, there are at least two arguments
  // and the last one's extension, lower-cased, is ".qfx" or ".csv".
  static bool isCommandLineQuiet(const QStringList& arguments);

  // Chooses the mode for the program's arguments (without the program name).
  static TStartRequest Interpret(const QStringList& arguments);

  // The extension with its dot: the text from the last "." of the file name
  // part; empty when there is none.
  static QString FileExtension(const QString& path);

  // What is wrong with a command line of files that names no output last:
  // with two or more files, the last must be a statement (".pdf") to show in
  // the window, and no ".qfx" or ".csv" may stand before it (a file after
  // the output).
  // Empty when nothing is wrong.
  static QString UsageMistake(const QStringList& arguments);

  static QString UsageText();
  // The usage lines of UsageText, without the explanation after them.
  static QString UsageSynopsis();
  static QString VersionText(const QString& version);
};
