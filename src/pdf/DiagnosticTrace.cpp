#include "pdf/DiagnosticTrace.h"

#include <QFile>
#include <memory>
#include <utility>

#include "recognition/AmountHelper.h"
#include "recognition/DateHelper.h"

namespace DiagnosticTrace {

namespace {
TSink& Sink() {
  static TSink sink;
  return sink;
}
}  // namespace

void SetSink(TSink sink) {
  Sink() = std::move(sink);
  // Dates and amounts refused for their size are told here, so that a row
  // that lost its date or amount can be traced back.
  AmountHelper::SetRefusalObserver(Sink() ? &Write : nullptr);
  TDateHelper::SetRefusalObserver(Sink() ? &Write : nullptr);
}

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
