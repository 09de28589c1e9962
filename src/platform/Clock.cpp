#include "platform/Clock.h"

#include <limits>

namespace Platform {
namespace {
const IClock* gInstalled = nullptr;
}

QDateTime TSystemClock::Now() const { return QDateTime::currentDateTime(); }

int TSystemClock::UtcOffsetSeconds() const {
  // Asked for every date a QFX file holds. Offsets change only on whole
  // seconds, so within one second the answer stands.
  thread_local qint64 second = std::numeric_limits<qint64>::min();
  thread_local int offset = 0;
  const qint64 now = QDateTime::currentSecsSinceEpoch();
  if (now != second) {
    offset = QDateTime::fromSecsSinceEpoch(now).offsetFromUtc();
    second = now;
  }
  return offset;
}

const IClock& Clock() {
  static const TSystemClock system;
  return gInstalled ? *gInstalled : system;
}

void SetClock(const IClock* clock) { gInstalled = clock; }

int CurrentYear() { return Clock().Now().date().year(); }

QDate Today() { return Clock().Now().date(); }

}  // namespace Platform
