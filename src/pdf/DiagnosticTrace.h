// The statement reader's diagnostic trace: lines that say what the reader saw
// and decided (tables flushed, headers found, cells read). Nothing in the
// conversion depends on it; the lines go nowhere unless a sink is attached,
// which a developer does to follow one statement through the reader. Callers
// test Enabled() before building a line, so that a run without a sink pays
// nothing for the texts.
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

}  // namespace DiagnosticTrace
