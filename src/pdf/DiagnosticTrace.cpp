#include "pdf/DiagnosticTrace.h"

#include <QFile>
#include <memory>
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

bool WriteToFile(const QString& path) {
  auto file = std::make_shared<QFile>(path);
  if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  SetSink([file](const QString& line) {
    file->write(line.toUtf8());
    file->write("\n", 1);
    file->flush();
  });
  return true;
}

}  // namespace DiagnosticTrace
