// Applies the command line to a conversion session, the same way in window
// and batch mode:
//   [profile] input... [output.qfx|output.csv]
// A first argument that names a profile file (profiles folder + name +
// ".csvmap") selects that profile and the inputs start after it. When an
// input precedes a last argument ending in ".qfx" or ".csv" (any case), that
// argument is the output and the run is a batch writing QFX or CSV; with a
// format chosen on the command line (--format) the last argument is the
// output whatever it ends in, written in that format. Every input that exists is loaded in
// turn, as Browse loads several files: each statement's rows are added to
// those read before (rows another statement listed already are left out),
// and all of them are converted, each account in a statement of its own.
//
// Window mode skips missing inputs without a word. A batch run has no one to
// look at a window, so it says on standard error (through ShowMessageBox)
// which input was missing or unreadable and whether the output was written,
// and its exit status tells success from failure. The output is still written
// when an input failed, from whatever was loaded last, but never when no
// transaction was read: an existing file of that name is left as it was.
// An input that is the output file itself (by name or through a link), or an
// output name that leads to a device, a pipe, a socket or a folder, stops
// the run before any file is read or written (exit status 2).
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "app/ConversionSession.h"
#include "ofx/OutputFormat.h"

class TCommandLineLoader {
 public:
  // profilesFolder ends with a separator; empty means no profiles exist.
  // format: the one --format chose, if any.
  TCommandLineLoader(IConversionSession& session, QString profilesFolder,
                     std::optional<TOutputFormat> format = std::nullopt);

  // Returns true when it ran a batch conversion. Nothing is taken from the
  // command line once a setup request was seen, nor from an empty one.
  bool LoadFromCommandLine(const QStringList& arguments);

  // After a batch: kExitOk; kExitFailed when an input or the output failed
  // or nothing was read; kExitUsage when an input is the output file.
  int ExitStatus() const;
  const QString& OutputFile() const { return FOutputFile; }
  TOutputFormat Format() const { return FFormat; }

 private:
  bool IsProfile(const QString& argument) const;
  void Report(const QString& text);

  IConversionSession& FSession;
  QString FProfilesFolder;
  std::optional<TOutputFormat> FChosenFormat;
  QString FOutputFile;
  TOutputFormat FFormat = TOutputFormat::Qfx;
  bool FFailed = false;
  bool FUsageError = false;
};
