// The clock: today, the current year and the local time zone's offset from
// UTC. The program uses the system clock; tests install a fixed one so that
// two-digit years, default years and OFX time stamps are repeatable.
#pragma once

#include <QDateTime>

namespace Platform {

class IClock {
 public:
  virtual ~IClock() = default;
  virtual QDateTime Now() const = 0;            // local time
  virtual int UtcOffsetSeconds() const = 0;     // local minus UTC, in seconds
};

class TSystemClock : public IClock {
 public:
  QDateTime Now() const override;
  int UtcOffsetSeconds() const override;
};

// A clock that always says the same thing.
class TFixedClock : public IClock {
 public:
  explicit TFixedClock(QDateTime now, int utcOffsetSeconds = 0)
      : FNow(std::move(now)), FUtcOffsetSeconds(utcOffsetSeconds) {}
  QDateTime Now() const override { return FNow; }
  int UtcOffsetSeconds() const override { return FUtcOffsetSeconds; }

 private:
  QDateTime FNow;
  int FUtcOffsetSeconds;
};

// The clock in force (the system clock unless one was installed).
const IClock& Clock();
// Installs a clock the caller keeps alive; nullptr goes back to the system clock.
void SetClock(const IClock* clock);

int CurrentYear();
QDate Today();

}  // namespace Platform
