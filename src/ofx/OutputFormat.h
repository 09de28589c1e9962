// The two kinds of file a conversion writes: QFX (OFX 1.02, for Quicken and
// the programs that import its files) and CSV (for spreadsheets, hledger,
// Firefly III and the like). A file name says which by its extension; the
// command line's --format and the save dialog's file types choose one for a
// name that does not.
#pragma once

#include <QString>

enum class TOutputFormat { Qfx, Csv };

namespace OutputFormat {

// The format a file name's extension names (".qfx" or ".csv", any case);
// false for any other extension or none. Only the file name part counts:
// "dir.csv/out" names none.
bool FromFileName(const QString& fileName, TOutputFormat& format);
// The format "qfx" or "csv" (any case) names; false for any other text.
bool FromText(const QString& text, TOutputFormat& format);

// ".qfx", ".csv".
QString Extension(TOutputFormat format);
// "QFX", "CSV": the name a message gives the file's kind.
QString Name(TOutputFormat format);

// The file a save dialog's answer leads to: a name ending in ".qfx" or
// ".csv" (any case) is written in that format as it stands; any other name
// takes the extension of `chosenType` (the file type chosen in the dialog),
// replacing an extension it has. `format` receives the format written.
QString SaveTarget(const QString& chosenName, TOutputFormat chosenType, TOutputFormat& format);

}  // namespace OutputFormat
