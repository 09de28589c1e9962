// Fixed surroundings for tests: English locale data with a chosen decimal
// mark, a fixed clock, a recording message sink. A test fixture creates one
// and everything goes back to the defaults when it is destroyed.
#pragma once

#include <QDateTime>

#include "platform/Clock.h"
#include "platform/LocaleData.h"
#include "platform/MessageSink.h"
#include "platform/Shell.h"

namespace TestSupport {

class TScopedPlatform {
 public:
  explicit TScopedPlatform(QDate today = QDate(2017, 6, 15), QChar decimalMark = QLatin1Char('.'),
                           int utcOffsetSeconds = 0);
  ~TScopedPlatform();
  TScopedPlatform(const TScopedPlatform&) = delete;
  TScopedPlatform& operator=(const TScopedPlatform&) = delete;

  void SetDecimalMark(QChar mark);
  void SetLocale(const Platform::TLocaleData& data);

  Platform::TRecordingMessageSink Messages;

 private:
  Platform::TFixedClock FClock;
};

// Records what the shell is asked to open, and opens nothing, for its lifetime.
class TRecordingShell : public Platform::IShell {
 public:
  TRecordingShell() { Platform::SetShell(this); }
  ~TRecordingShell() override { Platform::SetShell(nullptr); }
  TRecordingShell(const TRecordingShell&) = delete;
  TRecordingShell& operator=(const TRecordingShell&) = delete;
  bool OpenDocument(const QString& pathOrUrl) override {
    Opened << pathOrUrl;
    return true;
  }
  QStringList Opened;
};

// Sets (or, with a null value, unsets) an environment variable for the
// lifetime of the object and restores its old value afterwards.
class TScopedEnvironmentVariable {
 public:
  TScopedEnvironmentVariable(const char* name, const QString& value);
  ~TScopedEnvironmentVariable();
  TScopedEnvironmentVariable(const TScopedEnvironmentVariable&) = delete;
  TScopedEnvironmentVariable& operator=(const TScopedEnvironmentVariable&) = delete;

 private:
  const char* FName;
  bool FWasSet;
  QByteArray FOldValue;
};

}  // namespace TestSupport
