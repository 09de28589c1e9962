/*
 * Builds, once per process, an ordered list of currency code and description pairs from a fixed
 * table, folding repeated codes into their first position, and answers lookups and display texts
 * from that list. GetList is the single source: GetDescription scans it with a case-insensitive
 * comparison, and DisplayText joins the caller's code with that description. The list is a
 * function-local static, so the first call to any of the three methods pays for building it and
 * later calls reuse it.
 */
#include "app/CurrencyList.h"

#include <algorithm>

namespace {

// The box's seven first, then the full table in alphabetical order; a code
// given twice keeps its first place and takes the later description.
const char* const kTable[][2] = {
    {"USD", "United States Dollar"}, {"GBP", "United Kingdom Pound"}, {"EUR", "Euro Member Countries"},
    {"AUD", "Australia Dollar"}, {"CAD", "Canada Dollar"}, {"NZD", "New Zealand Dollar"},
    {"BRL", "Brazil Real"},
    {"AED", "United Arab Emirates Dirham"}, {"AFN", "Afghanistan Afghani"}, {"ALL", "Albania Lek"},
    {"AMD", "Armenia Dram"}, {"ANG", "Netherlands Antilles Guilder"}, {"AOA", "Angola Kwanza"},
    {"ARS", "Argentina Peso"}, {"AUD", "Australia Dollar"}, {"AWG", "Aruba Guilder"},
    {"AZN", "Azerbaijan New Manat"}, {"BAM", "Bosnia and Herzegovina Convertible Marka"},
    {"BBD", "Barbados Dollar"}, {"BDT", "Bangladesh Taka"}, {"BGN", "Bulgaria Lev"},
    {"BHD", "Bahrain Dinar"}, {"BIF", "Burundi Franc"}, {"BMD", "Bermuda Dollar"},
    {"BND", "Brunei Darussalam Dollar"}, {"BOB", "Bolivia Boliviano"}, {"BRL", "Brazil Real"},
    {"BSD", "Bahamas Dollar"}, {"BTN", "Bhutan Ngultrum"}, {"BWP", "Botswana Pula"},
    {"BYR", "Belarus Ruble"}, {"BZD", "Belize Dollar"}, {"CAD", "Canada Dollar"},
    {"CDF", "Congo/Kinshasa Franc"}, {"CHF", "Switzerland Franc"}, {"CLP", "Chile Peso"},
    {"CNY", "China Yuan Renminbi"}, {"COP", "Colombia Peso"}, {"CRC", "Costa Rica Colon"},
    {"CUC", "Cuba Convertible Peso"}, {"CUP", "Cuba Peso"}, {"CVE", "Cape Verde Escudo"},
    {"CZK", "Czech Republic Koruna"}, {"DJF", "Djibouti Franc"}, {"DKK", "Denmark Krone"},
    {"DOP", "Dominican Republic Peso"}, {"DZD", "Algeria Dinar"}, {"EGP", "Egypt Pound"},
    {"ERN", "Eritrea Nakfa"}, {"ETB", "Ethiopia Birr"}, {"EUR", "Euro Member Countries"},
    {"FJD", "Fiji Dollar"}, {"FKP", "Falkland Islands (Malvinas) Pound"}, {"GBP", "United Kingdom Pound"},
    {"GEL", "Georgia Lari"}, {"GGP", "Guernsey Pound"}, {"GHS", "Ghana Cedi"},
    {"GIP", "Gibraltar Pound"}, {"GMD", "Gambia Dalasi"}, {"GNF", "Guinea Franc"},
    {"GTQ", "Guatemala Quetzal"}, {"GYD", "Guyana Dollar"}, {"HKD", "Hong Kong Dollar"},
    {"HNL", "Honduras Lempira"}, {"HRK", "Croatia Kuna"}, {"HTG", "Haiti Gourde"},
    {"HUF", "Hungary Forint"}, {"IDR", "Indonesia Rupiah"}, {"ILS", "Israel Shekel"},
    {"IMP", "Isle of Man Pound"}, {"INR", "India Rupee"}, {"IQD", "Iraq Dinar"},
    {"IRR", "Iran Rial"}, {"ISK", "Iceland Krona"}, {"JEP", "Jersey Pound"},
    {"JMD", "Jamaica Dollar"}, {"JOD", "Jordan Dinar"}, {"JPY", "Japan Yen"},
    {"KES", "Kenya Shilling"}, {"KGS", "Kyrgyzstan Som"}, {"KHR", "Cambodia Riel"},
    {"KMF", "Comoros Franc"}, {"KPW", "Korea (North) Won"}, {"KRW", "Korea (South) Won"},
    {"KWD", "Kuwait Dinar"}, {"KYD", "Cayman Islands Dollar"}, {"KZT", "Kazakhstan Tenge"},
    {"LAK", "Laos Kip"}, {"LBP", "Lebanon Pound"}, {"LKR", "Sri Lanka Rupee"},
    {"LRD", "Liberia Dollar"}, {"LSL", "Lesotho Loti"}, {"LTL", "Lithuania Litas"},
    {"LVL", "Latvia Lat"}, {"LYD", "Libya Dinar"}, {"MAD", "Morocco Dirham"},
    {"MDL", "Moldova Leu"}, {"MGA", "Madagascar Ariary"}, {"MKD", "Macedonia Denar"},
    {"MMK", "Myanmar (Burma) Kyat"}, {"MNT", "Mongolia Tughrik"}, {"MOP", "Macau Pataca"},
    {"MRO", "Mauritania Ouguiya"}, {"MUR", "Mauritius Rupee"}, {"MVR", "Maldives (Maldive Islands) Rufiyaa"},
    {"MWK", "Malawi Kwacha"}, {"MXN", "Mexico Peso"}, {"MXP", "Mexico Peso (old)"},
    {"MYR", "Malaysia Ringgit"}, {"MZN", "Mozambique Metical"}, {"NAD", "Namibia Dollar"},
    {"NGN", "Nigeria Naira"}, {"NIO", "Nicaragua Cordoba"}, {"NOK", "Norway Krone"},
    {"NPR", "Nepal Rupee"}, {"NZD", "New Zealand Dollar"}, {"OMR", "Oman Rial"},
    {"PAB", "Panama Balboa"}, {"PEN", "Peru Nuevo Sol"}, {"PGK", "Papua New Guinea Kina"},
    {"PHP", "Philippines Peso"}, {"PKR", "Pakistan Rupee"}, {"PLN", "Poland Zloty"},
    {"PLZ", "Poland Zloty (old)"}, {"PYG", "Paraguay Guarani"}, {"QAR", "Qatar Riyal"},
    {"RON", "Romania New Leu"}, {"RSD", "Serbia Dinar"}, {"RUB", "Russia Ruble"},
    {"RWF", "Rwanda Franc"}, {"SAR", "Saudi Arabia Riyal"}, {"SBD", "Solomon Islands Dollar"},
    {"SCR", "Seychelles Rupee"}, {"SDG", "Sudan Pound"}, {"SEK", "Sweden Krona"},
    {"SGD", "Singapore Dollar"}, {"SHP", "Saint Helena Pound"}, {"SLL", "Sierra Leone Leone"},
    {"SOS", "Somalia Shilling"}, {"SPL", "Seborga Luigino"}, {"SRD", "Suriname Dollar"},
    {"STD", "Sao Tome and Principe Dobra"}, {"SVC", "El Salvador Colon"}, {"SYP", "Syria Pound"},
    {"SZL", "Swaziland Lilangeni"}, {"THB", "Thailand Baht"}, {"TJS", "Tajikistan Somoni"},
    {"TMT", "Turkmenistan Manat"}, {"TND", "Tunisia Dinar"}, {"TOP", "Tonga Pa'anga"},
    {"TRY", "Turkey Lira"}, {"TTD", "Trinidad and Tobago Dollar"}, {"TVD", "Tuvalu Dollar"},
    {"TWD", "Taiwan New Dollar"}, {"TZS", "Tanzania Shilling"}, {"UAH", "Ukraine Hryvnia"},
    {"UGX", "Uganda Shilling"}, {"USD", "United States Dollar"}, {"UYU", "Uruguay Peso"},
    {"UZS", "Uzbekistan Som"}, {"VEF", "Venezuela Bolivar"}, {"VND", "Viet Nam Dong"},
    {"VUV", "Vanuatu Vatu"}, {"WST", "Samoa Tala"},
    {"XAF", "Communaute Financiere Africaine (BEAC) CFA Franc BEAC"}, {"XCD", "East Caribbean Dollar"},
    {"XDR", "International Monetary Fund (IMF) Special Drawing Rights"},
    {"XOF", "Communaute Financiere Africaine (BCEAO) Franc"}, {"XPF", "Comptoirs Francais du Pacifique (CFP) Franc"},
    {"YER", "Yemen Rial"}, {"ZAR", "South Africa Rand"}, {"ZMK", "Zambia Kwacha"},
    {"ZWD", "Zimbabwe Dollar"},
};

}  // namespace

// Returns a reference to a list that lives until the program ends, so callers may keep it. C++
// guarantees the lambda below runs once even if the first calls race on several threads.
const QList<QPair<QString, QString>>& TCurrencyList::GetList() {
  static const QList<QPair<QString, QString>> list = [] {
    QList<QPair<QString, QString>> pairs;
    // Entries are processed in table order, so the leading short-list codes take the first
    // positions and the alphabetical part follows them.
    for (const auto& entry : kTable) {
      // The table holds ASCII only, so Latin-1 conversion reproduces it exactly.
      const QString code = QString::fromLatin1(entry[0]);
      const QString description = QString::fromLatin1(entry[1]);
      // A linear search over the pairs built so far, comparing codes exactly (case matters).
      // Example: "USD" enters at position 0. When the alphabetical "USD" entry comes much later,
      // the search finds position 0 and replaces only its description, so the code does not appear
      // twice.
      auto it = std::find_if(pairs.begin(), pairs.end(), [&](const auto& p) { return p.first == code; });
      if (it != pairs.end())
        it->second = description;
      else
        pairs.append({code, description});
    }
    // Each code appears once, and a later duplicate never moves its pair.
    return pairs;
  }();
  return list;
}

// Scans the whole list in order and returns the first pair whose code equals the argument,
// ignoring case: "usd" and "USD" both give "United States Dollar". An empty or unknown code
// matches nothing and yields an empty string.
QString TCurrencyList::GetDescription(const QString& currency) {
  for (const auto& pair : GetList())
    if (pair.first.compare(currency, Qt::CaseInsensitive) == 0) return pair.second;
  return {};
}

QString TCurrencyList::DisplayText(const QString& currency) {
  // The argument is used as given, not replaced by the table's spelling: "usd" gives "usd - United
  // States Dollar". An unknown code still gets the separator, so "XYZ" gives "XYZ - ".
  return currency + QStringLiteral(" - ") + GetDescription(currency);
}
