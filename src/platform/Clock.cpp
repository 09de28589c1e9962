#include "platform/Clock.h"

namespace Platform {
namespace {
const IClock* gInstalled = nullptr;
}

QDateTime TSystemClock::Now() const { return QDateTime::currentDateTime(); }

int TSystemClock::UtcOffsetSeconds() const { return QDateTime::currentDateTime().offsetFromUtc(); }

const IClock& Clock() {
  static const TSystemClock system;
  return gInstalled ? *gInstalled : system;
}

void SetClock(const IClock* clock) { gInstalled = clock; }

int CurrentYear() { return Clock().Now().date().year(); }

QDate Today() { return Clock().Now().date(); }

}  // namespace Platform
