/*
 * Returns the English update-offer texts by key.
 */
#include "services/SelfUpdateTexts.h"

namespace SelfUpdateTexts {

QString Text(TKey key) {
  switch (key) {
    case kCaption:
      return QStringLiteral("Auto Update");
    case kVersionLine:
      return QStringLiteral("New version %s is available!");
    case kDetails:
      return QStringLiteral("Additional details:");
    case kUpdateNow:
      return QStringLiteral("Update Now");
    case kLater:
      return QStringLiteral("Later");
  }
  // Reached only for a value outside the enum.
  return {};
}

QString VersionLine(const QString& version) {
  // Every %s is replaced; for version 3.1 the line reads New version 3.1 is available!
  return Text(kVersionLine).replace(QLatin1String("%s"), version);
}

}  // namespace SelfUpdateTexts
