// The window's input and output settings as the user last saved them, read
// from a settings store the way the window restores its controls at start:
// batch mode converts with exactly these.
//
// Each value that names an entry of a fixed list falls back to the list's
// first entry when the stored text is none of them: the date order to
// "M/D/Y", the encoding to "Western", the currency to "USD", the target to
// "Quicken 2017". Currency and INTU.BID start from the country preset (US:
// "USD" and "3000"; Canada: "CAD" and "2") and a stored value overrides it.
#pragma once

#include <QString>

#include "ofx/OFXConversion.h"

class TStorage;

struct TInputSettings {
  QString InputDateFormat = QStringLiteral("M/D/Y");  // "M/D/Y", "D/M/Y" or "Y/M/D"
  bool NoBodyDetection = false;
  bool CreditCardDetection = true;
};

namespace StoredSettings {

TInputSettings ReadInputSettings(const TStorage& storage);

// countryCode: the user's country as a lower-case ISO 3166 code; "ca" takes
// the Canadian preset, anything else the US one.
TOFXOutputSettings ReadOutputSettings(const TStorage& storage, const QString& countryCode);

// The country of the system locale, lower-case ("us", "ca", ...).
QString SystemCountryCode();

// On the first start on this computer ("installed" missing or empty), stores
// today as "installed" (whole days since 30 December 1899); true then.
bool RememberFirstStart(TStorage& storage);

}  // namespace StoredSettings
