// The statement reader's diagnostic trace: lines that say what the reader saw
// and decided (the extractor's elements with their type and geometry, tables
// flushed, headers found, rows built, cells read). Nothing in the conversion
// depends on it; the lines go nowhere unless a sink is attached. The program
// attaches a file when VARNOKA_TRACE names one, so that a user can show why a
// statement was misread. Callers test Enabled() before building a line, so
// that a run without a sink pays nothing for the texts.
//
// Adding a trace line anywhere in the reader: `if (DiagnosticTrace::Enabled())
// DiagnosticTrace::Write(...)`, a short word first ("row:", "header:") so
// that the file can be searched.
#pragma once

#include <QString>
#include <functional>

namespace DiagnosticTrace {

using TSink = std::function<void(const QString& line)>;

// Attaches a sink (an empty function detaches it).
void SetSink(TSink sink);
bool Enabled();
// Hands the line to the sink, if one is attached.
void Write(const QString& line);

// Attaches a sink writing each line to `path` (UTF-8, one line each, written
// through at once so that a crash keeps what came before). The file is
// emptied first. False, and nothing attached, when it cannot be opened.
bool WriteToFile(const QString& path);

}  // namespace DiagnosticTrace
