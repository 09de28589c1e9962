// Batch mode: converts the statements named on the command line into the
// QFX file named last, with the settings the window saved, and no window.
#pragma once

#include <QStringList>

#include "app/StatementReading.h"

namespace BatchMode {

// Runs the conversion for the program's arguments; returns the exit status.
// Needs a QCoreApplication and no display.
int Run(const QStringList& arguments, TReaderChoice reader = TReaderChoice::Auto);

}  // namespace BatchMode
