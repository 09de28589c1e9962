#include "app/StoredSettings.h"

#include <QLocale>
#include <QStringList>

#include "app/SettingsKeys.h"
#include "app/Storage.h"
#include "ofx/OFXParser.h"
#include "platform/Clock.h"
#include "recognition/DateNumber.h"

namespace StoredSettings {
namespace {

// The stored text when it is one of `entries` (compared as the list boxes
// compare: exactly), else the first entry.
QString OneOf(const TStorage& storage, const QString& key, const QString& fallback,
              const QStringList& entries) {
  const QString stored = storage.ReadString(key, fallback);
  return entries.contains(stored) ? stored : entries.first();
}

// The stored text, or the default when nothing usable is stored: an empty
// value, or one that is no text at all ("@Rect(...)" reads as empty), would
// leave out an element the QFX file must hold.
QString TextOrDefault(const TStorage& storage, const QString& key, const QString& fallback) {
  const QString stored = storage.ReadString(key, fallback);
  return stored.trimmed().isEmpty() ? fallback : stored;
}

}  // namespace

TInputSettings ReadInputSettings(const TStorage& storage) {
  TInputSettings settings;
  settings.NoBodyDetection =
      storage.ReadBoolean(SettingsKeys::kNoBodyDetection, SettingsDefaults::kNoBodyDetection);
  settings.CreditCardDetection =
      storage.ReadBoolean(SettingsKeys::kCreditCardDetection, SettingsDefaults::kCreditCardDetection);
  settings.InputDateFormat =
      OneOf(storage, SettingsKeys::kInputDateFormat, settings.InputDateFormat,
            {QStringLiteral("M/D/Y"), QStringLiteral("D/M/Y"), QStringLiteral("Y/M/D")});
  return settings;
}

TOFXOutputSettings ReadOutputSettings(const TStorage& storage, const QString& countryCode) {
  TOFXOutputSettings settings;
  const bool canada = countryCode == QLatin1String("ca");
  settings.Currency = canada ? QStringLiteral("CAD") : QStringLiteral("USD");
  settings.INTUBID = canada ? QStringLiteral("2") : QStringLiteral("3000");

  settings.Encoding = OneOf(storage, SettingsKeys::kEncoding, SettingsDefaults::kEncoding,
                            {QStringLiteral("Western"), QStringLiteral("Unicode"), QStringLiteral("Hebrew"),
                             QStringLiteral("Japanese")});
  settings.AccountType =
      TextOrDefault(storage, SettingsKeys::kDefaultAccountType, SettingsDefaults::kDefaultAccountType);
  settings.BankID = storage.ReadString(SettingsKeys::kDefaultBankID, settings.BankID);
  settings.AccountNumber =
      TextOrDefault(storage, SettingsKeys::kDefaultAccountNumber, SettingsDefaults::kDefaultAccountNumber);
  settings.BranchID = storage.ReadString(SettingsKeys::kBranchNumber, settings.BranchID);
  settings.PayeeMemoDuplicate =
      storage.ReadBoolean(SettingsKeys::kPayeeMemoDuplicate, SettingsDefaults::kPayeeMemoDuplicate);
  settings.Currency = OneOf(storage, SettingsKeys::kDefaultCurrency, settings.Currency,
                            QStringLiteral("USD,GBP,EUR,AUD,CAD,NZD,BRL").split(QLatin1Char(',')));
  settings.DeterministicReference =
      storage.ReadBoolean(SettingsKeys::kDeterministicReference, SettingsDefaults::kDeterministicReference);
  settings.INTUBID = TextOrDefault(storage, SettingsKeys::kINTUBID, settings.INTUBID);

  QStringList targets;
  TOFXParser::FillQFXVersions(targets);
  const qsizetype target = targets.indexOf(storage.ReadString(SettingsKeys::kQFXVersion, QString()));
  settings.TargetIndex = target < 0 ? 0 : static_cast<int>(target);
  settings.OpenAfterSave =
      storage.ReadBoolean(SettingsKeys::kOpenAfterSave, SettingsDefaults::kOpenAfterSave);
  return settings;
}

QString SystemCountryCode() {
  const QString name = QLocale::system().name();  // "en_CA"
  const qsizetype separator = name.indexOf(QLatin1Char('_'));
  return separator < 0 ? QString() : name.mid(separator + 1).toLower();
}

bool RememberFirstStart(TStorage& storage) {
  if (!storage.ReadString(SettingsKeys::kInstalled, QString()).isEmpty()) return false;
  const qint64 day = DateNumber::Epoch().daysTo(Platform::Today());
  // The line is added to the file as it stands: a hand-edited file keeps its
  // comments and every line the store itself does not read.
  storage.AddString(SettingsKeys::kInstalled, QString::number(day));
  return true;
}

}  // namespace StoredSettings
