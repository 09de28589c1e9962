// The keys of the main window's settings in AppStorage, with the value each
// takes when nothing is stored. A batch run reads them as the window would so
// that it converts with the user's last choices; only "installed" is written.
//
// Values shown as "box text" start from the control's own content: the country
// preset fills currency and INTU.BID ("USD"/"3000" for the US, "CAD"/"2" for
// Canada) before the stored values are read, and a stored value overrides it.
#pragma once

#include <QLatin1String>

namespace SettingsKeys {

// Start-up.
inline constexpr QLatin1String kInstalled("installed");  // day number text; missing = first start
inline constexpr QLatin1String kLanguage("language");    // language code; default: current language

// Input settings, read in this order.
inline constexpr QLatin1String kLoadPath("loadpath");                        // text, default empty
inline constexpr QLatin1String kSavePath("savepath");                        // text, default empty
inline constexpr QLatin1String kNoBodyDetection("nobodydetection");          // Boolean, default false
inline constexpr QLatin1String kCreditCardDetection("creditcarddetection");  // Boolean, default true
// One of "M/D/Y", "D/M/Y", "Y/M/D"; anything else selects the first.
inline constexpr QLatin1String kInputDateFormat("inputdateformat");

// Output settings, read in this order.
// One of the four encoding names; anything else selects "Western".
inline constexpr QLatin1String kEncoding("encoding");
inline constexpr QLatin1String kDefaultAccountType("DefaultAccountType");      // text, default "CHECKING"
inline constexpr QLatin1String kDefaultBankID("DefaultBankID");                // text, default empty
inline constexpr QLatin1String kDefaultAccountNumber("DefaultAccountNumber");  // text, default "10000001"
inline constexpr QLatin1String kBranchNumber("BranchNumber");                  // text, default empty
inline constexpr QLatin1String kPayeeMemoDuplicate("payeememoduplicate");      // Boolean, default true
// Currency code; default the country preset's; not in the list selects the first entry.
inline constexpr QLatin1String kDefaultCurrency("DefaultCurrency");
inline constexpr QLatin1String kDeterministicReference("deterministicreference");  // Boolean, default true
inline constexpr QLatin1String kINTUBID("INTUBID");  // text, default the country preset's
// Target name ("Quicken 2017", ... "As regular QFX"); not found selects the first.
inline constexpr QLatin1String kQFXVersion("qfxversion");
inline constexpr QLatin1String kOpenAfterSave("OpenAfterSave");    // Boolean, default false
inline constexpr QLatin1String kCurrentProfile("CurrentProfile");  // CSV profile name, default none

// Window only.
inline constexpr QLatin1String kFormTop("formtop");
inline constexpr QLatin1String kFormLeft("formleft");
inline constexpr QLatin1String kFormWidth("formwidth");
inline constexpr QLatin1String kFormHeight("formheight");
inline constexpr QLatin1String kMaximized("Maximized");  // written, never read

// Written at close, never read: drop-down entries of the identifier boxes and
// the hidden QIF format boxes.
inline constexpr QLatin1String kBankIDList("BankIDList");
inline constexpr QLatin1String kAccountNumberList("AccountNumberList");
inline constexpr QLatin1String kINTUBIDList("INTUBIDList");
inline constexpr QLatin1String kCurrencyFormatList("CurrencyFormatList");
inline constexpr QLatin1String kCurrencyFormat("CurrencyFormat");
inline constexpr QLatin1String kSharesFormatList("SharesFormatList");
inline constexpr QLatin1String kSharesFormat("SharesFormat");

}  // namespace SettingsKeys

// The values the window starts from when nothing is stored (those not listed
// are empty or come from the country preset).
namespace SettingsDefaults {

inline constexpr bool kNoBodyDetection = false;
inline constexpr bool kCreditCardDetection = true;
inline constexpr QLatin1String kEncoding("Western");
inline constexpr QLatin1String kDefaultAccountType("CHECKING");
inline constexpr QLatin1String kDefaultAccountNumber("10000001");
inline constexpr bool kPayeeMemoDuplicate = true;
inline constexpr bool kDeterministicReference = true;
inline constexpr bool kOpenAfterSave = false;

}  // namespace SettingsDefaults
