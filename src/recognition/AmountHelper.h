// Amounts as statements print them: currency signs and codes, thousands
// separators of several kinds, a decimal comma or point, a minus in front or
// behind, parentheses for negatives and bank markers ("CR", "DR", "OD", a
// trailing "D"), all turned into one signed double.
//
// "CR", "DR", "OD" and a trailing "D" all make the value negative alike: the
// statement reader decides a transaction's final sign from its column and the
// kind of statement. The user's decimal mark (Platform::LocaleData) is read at
// every call. Values beyond 999 999 999 999.99 either way are refused, so
// "-99999999999999999999.99" is no amount just as its positive and bracketed
// forms are; each such refusal is told to the refusal observer (the reader's
// trace), if one is set. Nothing else is kept between calls and nothing is
// thrown: a text that is no amount gives false and 0.
#pragma once

#include <QString>

namespace AmountHelper {

// Converts `s`; on false `amountValue` is 0. With `strict` the text must be the
// amount and its markers only; otherwise leading and trailing words are cut
// off ("Total 12.50" gives 12.5).
bool ConvertAmount(const QString& s, double& amountValue, bool strict);

// The value of a fragment already known to hold an amount; 0 when it holds none.
double AmountOf(const QString& s);

// Whether the whole fragment is an amount (the strict conversion).
bool IsAmount(const QString& s);

// Hears of every text refused for the size of its value (nullptr: nobody).
using TRefusalObserver = void (*)(const QString& line);
void SetRefusalObserver(TRefusalObserver observer);
// Whether the whole fragment would be an amount but for the size of its value.
bool RefusedForSize(const QString& s);

}  // namespace AmountHelper
