// Batch mode: converts the statements named on the command line into the
// QFX or CSV file named last, with the settings the window saved, and no window.
#pragma once

#include <QStringList>
#include <optional>

#include "app/StatementReading.h"
#include "ofx/OutputFormat.h"

namespace BatchMode {

// Sets the process's heap up for a conversion: the first part of the heap a
// conversion uses is faulted in at once, and freed memory stays with the
// process. Each first touch of a page otherwise costs a page fault, and on
// virtual machines those faults are what a one-page conversion spends the
// most time on. Call it once, before the work starts.
void ReserveWorkingMemory();

// What Run does once the conversion is over.
enum class TEnding {
  Return,      // tears everything down and returns the exit status
  EndProcess,  // ends the process with the exit status, see Run
};

// Runs the conversion for the program's arguments; returns the exit status.
// Needs a QCoreApplication and no display. With TEnding::EndProcess the
// process ends as soon as the output is written and the settings are on
// disk and standard output and error are flushed: the statements read, the
// caches and the libraries' global state are left to the system rather
// than taken apart piece by piece, which costs a one-page conversion more
// than reading its page.
// `format` is the one --format chose; without it the output name's
// extension decides.
int Run(const QStringList& arguments, TReaderChoice reader = TReaderChoice::Auto,
        TEnding ending = TEnding::Return, std::optional<TOutputFormat> format = std::nullopt);

// `--annotate` and `--anonymise`: reads arguments[0] with the saved date
// order and writes the annotated or the shareable PDF to arguments[1].
// Messages go to the message sink; 0 when the file was written, 1 when not,
// 2 when the output names the statement itself.
int RunAnnotate(const QStringList& arguments, TReaderChoice reader = TReaderChoice::Auto);
int RunAnonymise(const QStringList& arguments, TReaderChoice reader = TReaderChoice::Auto);

}  // namespace BatchMode
