#include "pdf/DiagnosticTrace.h"

#include <utility>

namespace DiagnosticTrace {

namespace {
TSink& Sink() {
  static TSink sink;
  return sink;
}
}  // namespace

void SetSink(TSink sink) { Sink() = std::move(sink); }

bool Enabled() { return static_cast<bool>(Sink()); }

void Write(const QString& line) {
  if (Sink()) Sink()(line);
}

}  // namespace DiagnosticTrace
