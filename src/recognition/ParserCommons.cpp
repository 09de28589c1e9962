/*
 * Builds memos, payee names and check numbers from statement descriptions using fixed phrase
 * tables and plain string scans. Each phrase table gets a letter-set table computed at compile
 * time and an upper-cased copy built on first use. CleanDescription and DescriptionToPayee use
 * these to skip any phrase whose letters the text lacks, or whose upper-cased form is absent from
 * an all-ASCII text. DescriptionToPayee starts from CleanDescription's result and then removes
 * trailer phrases with what follows them, fixed phrases, and leading number runs. It falls back to
 * the cleaned description when nothing is left. ExtractCheckNumber passes its result through
 * CleanCheckNumber.
 */
#include "recognition/ParserCommons.h"

#include <array>
#include <optional>
#include <string>

#include "recognition/DateHelper.h"
#include "recognition/LetterSet.h"

namespace ParserCommons {
namespace {

// Payment-kind phrases in front of a payee in the descriptions of some banks.
constexpr std::array<const char16_t*, 7> kDescriptionPhrases = {
    u"On-line Banking bill payment to",
    u"Direct Debit to",
    u"Credit Payment to",
    u"Debit Card Purchase at",
    u"Debit Card Purchase,",
    u"Online Bill Payment,",
    u"^",
};

// Tried in this order, each phrase once: a longer phrase stands before a shorter one it begins
// with ("VISA DDA PUR AUT" before "VISA DDA PUR") so that the longer one is taken whole. Only a
// phrase's first occurrence is looked at; if no trailer follows it, later occurrences are not
// searched.
constexpr std::array<const char16_t*, 50> kTrailerPhrases = {u"REF NO",
                                                             u"VISA DDA PUR AUT",
                                                             u"VISA DDA REF AUT",
                                                             u"VISA DDA PUR",
                                                             u"VISA DDA REF",
                                                             u"CASH WITHDRAWAL",
                                                             u"DDA WITHDRAW AUT",
                                                             u"DDA PURCHASE AUT",
                                                             u"DEBIT CARD PURCHASE, AUT",
                                                             u"DEBIT CARD PAYMENT, AUT",
                                                             u"DEBIT CARD PURCHASE",
                                                             u"PENDING DEBIT PIN PURCHASE",
                                                             u"PENDING MOBILE WALLET AUTHORIZATION",
                                                             u"PENDING MOBILE WALLET PURCHASE",
                                                             u"MOBILE PURCHASE SIGN BASED",
                                                             u"MOBILE PURCHASE",
                                                             u"DEBIT POS, AUT",
                                                             u"POS PURCHASE",
                                                             u"CHECK CRD PURCHASE",
                                                             u"PAYPAL TRANSFER",
                                                             u"ONLINE TRANSFER FROM",
                                                             u"ONLINE TRANSFER TO",
                                                             u"RECURRING TRANSFER FROM",
                                                             u"RECURRING TRANSFER TO",
                                                             u"XXXXXX",
                                                             u"DBT CRD",
                                                             u"CARD NO",
                                                             u"DEPOSIT",
                                                             u"MACH ID",
                                                             u"AUT",
                                                             u"AT ",
                                                             u"JAN",
                                                             u"FEB",
                                                             u"MAR",
                                                             u"APR",
                                                             u"MAY",
                                                             u"JUN",
                                                             u"JUL",
                                                             u"AUG",
                                                             u"SEP",
                                                             u"OCT",
                                                             u"NOV",
                                                             u"DEC",
                                                             u"EUR",
                                                             u"MYR",
                                                             u"GBP",
                                                             u"KRW",
                                                             u"USD",
                                                             u"AUD",
                                                             u"?MCC="};

// The last eleven carry their trailing space, so that the words are removed
// only where they stand before another word.
constexpr std::array<const char16_t*, 48> kFixedPhrases = {u"VISA DDA REF AUT",
                                                           u"VISA DDA PUR AUT",
                                                           u"VISA DDA PUR",
                                                           u"DDA PURCHASE AUT",
                                                           u"DDA WITHDRAW AUT",
                                                           u"DDA WITHDRAW",
                                                           u"DDA PURCHASE",
                                                           u"CCD DEBIT",
                                                           u"WITHDRAWAL DEBIT CARD VISA CHECK",
                                                           u"RECURRING WITHDRAWAL",
                                                           u"CCD DEPOSIT",
                                                           u"CCD DEBIT",
                                                           u"ACH DEBIT",
                                                           u"ACH CREDIT",
                                                           u"POS DEBIT",
                                                           u"ACH ELECTRONIC DEBIT",
                                                           u"ACH ELECTRONIC CREDIT",
                                                           u"Bill Payment",
                                                           u"Incoming wire Transfer",
                                                           u"Incoming Wire Transactions",
                                                           u"Wire From",
                                                           u"ELECTRONIC PMT-WEB",
                                                           u"eTransfer Debit",
                                                           u"Store Purchase",
                                                           u"DEBIT CARD PURCHASE",
                                                           u"DEBIT PIN PURCHASE",
                                                           u"ACH PMT",
                                                           u"Pending DEBIT PURCHASE",
                                                           u"DIRECT DEBIT",
                                                           u"PENDING AUTHORIZATION",
                                                           u"PENDING DEBIT PIN PURCHASE",
                                                           u"PENDING PIN PURCHASE",
                                                           u"PENDING MOBILE WALLET AUTHORIZATION",
                                                           u"ACB CREDIT",
                                                           u"IBANK PAYMENT TO ABSA BANK",
                                                           u"CREDIT TRANSFER",
                                                           u"PAYMENT RECEIVED",
                                                           u"CHECKCARD ",
                                                           u"CKCD ",
                                                           u"XXXX ",
                                                           u"DEBIT ",
                                                           u"CARD ",
                                                           u"PURCHASE ",
                                                           u"OUTWARD ",
                                                           u"INWARD ",
                                                           u"PAYMENT ",
                                                           u"RECEIVED ",
                                                           u"CHQ "};

// Searched in this order by ExtractCheckNumber; after a word is found, any later word is looked
// for only in the text that follows it.
constexpr std::array<const char*, 4> kCheckWords = {"CHECK", "CHEQUE", "CHQ", "CHK"};

// Every entry of a table filled in: a table given fewer entries than its size
// would hold null pointers, which read as empty phrases.
template <typename T, std::size_t N>
constexpr bool AllFilled(const std::array<T, N>& table) {
  for (const T& entry : table) {
    if (!entry) return false;
  }
  return true;
}
static_assert(AllFilled(kDescriptionPhrases) && AllFilled(kTrailerPhrases) && AllFilled(kFixedPhrases) &&
              AllFilled(kCheckWords));

// One letter set per phrase, from LetterSet::OfWord, at the same index as in its table; because
// the results initialise constexpr variables, they are computed at compile time.
template <std::size_t N>
constexpr std::array<quint32, N> PhraseLetters(const std::array<const char16_t*, N>& phrases) {
  std::array<quint32, N> sets{};
  for (std::size_t i = 0; i < N; ++i) sets[i] = LetterSet::OfWord(phrases[i]);
  return sets;
}
constexpr auto kDescriptionPhraseLetters = PhraseLetters(kDescriptionPhrases);
constexpr auto kTrailerPhraseLetters = PhraseLetters(kTrailerPhrases);
constexpr auto kFixedPhraseLetters = PhraseLetters(kFixedPhrases);

// The phrases upper-cased, for searching an upper-cased ASCII text.
template <std::size_t N>
std::array<std::string, N> UpperPhrases(const std::array<const char16_t*, N>& phrases) {
  // Maps only a to z; the AllAscii static_assert below keeps the cast to char from cutting off any
  // character. Callers keep the result in function-local statics, so it is built once, on first
  // use.
  std::array<std::string, N> upper;
  for (std::size_t i = 0; i < N; ++i) {
    for (const char16_t* c = phrases[i]; *c; ++c)
      upper[i].push_back(static_cast<char>(*c >= u'a' && *c <= u'z' ? *c - u'a' + u'A' : *c));
  }
  return upper;
}
template <std::size_t N>
constexpr bool AllAscii(const std::array<quint32, N>& letterSets) {
  // A phrase whose set carries LetterSet::kNotAscii fails the whole table.
  for (const quint32 set : letterSets) {
    if (set & LetterSet::kNotAscii) return false;
  }
  return true;
}
// The upper-cased search below holds for ASCII phrases only.
static_assert(AllAscii(kDescriptionPhraseLetters) && AllAscii(kTrailerPhraseLetters) &&
              AllAscii(kFixedPhraseLetters));

// The text upper-cased when it holds ASCII characters only. An ASCII phrase
// is found in such a text ignoring case exactly where its upper-cased form
// stands in this (case folding maps ASCII to ASCII only, see LetterSet.h), so
// a phrase that is not in it need not be searched for. A text holding any
// other character gives nothing: every phrase is searched in it.
std::optional<std::string> AsciiUpper(const QString& text) {
  std::string upper;
  // One char per UTF-16 unit, since every kept unit is below 0x80.
  upper.reserve(static_cast<std::size_t>(text.size()));
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    // Any unit from 0x80 up, such as the é of "Café", gives nullopt at once and drops what was
    // built so far.
    if (u >= 0x80) return std::nullopt;
    upper.push_back(static_cast<char>(u >= u'a' && u <= u'z' ? u - u'a' + u'A' : u));
  }
  return upper;
}

bool MayStandIn(const std::optional<std::string>& upperText, const std::string& upperPhrase) {
  // With no upper-cased text nothing can be ruled out, so every phrase may stand; otherwise a
  // plain substring search decides.
  return !upperText || upperText->find(upperPhrase) != std::string::npos;
}

// Keeps the table order, which DescriptionToPayee relies on: entry i of the list is entry i of the
// letter-set and upper-cased tables.
QStringList ToList(const auto& phrases) {
  QStringList list;
  for (const char16_t* phrase : phrases) list << QString::fromUtf16(phrase);
  return list;
}

// ASCII digits only; other Unicode digits count neither as trailer nor as run characters.
bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// What may follow a trailer phrase and goes with it: separators, digits,
// times ("12:30", "10:30A"), and a letter that starts a reference number
// ("X1234").
bool IsTrailer(const QString& text, qsizetype at, qsizetype first) {
  const QChar c = text.at(at);
  switch (c.unicode()) {
    case u' ':
    case u'#':
    case u',':
    case u'.':
    case u'/':
    case u':':
      return true;
    default:
      break;
  }
  if (IsDigit(c)) return true;
  // The character right after the phrase may only be a separator or digit: a letter there means
  // the phrase ends inside a word, and nothing is removed.
  if (at == first) return false;
  const QChar before = text.at(at - 1);
  const bool hasAfter = at + 1 < text.size();
  const QChar after = hasAfter ? text.at(at + 1) : QChar();
  const bool meridiem =
      c == QLatin1Char('A') || c == QLatin1Char('P') || c == QLatin1Char('a') || c == QLatin1Char('p');
  // An A or P after a non-space and before a space closes a time: in "10:30A BAKERY" the A is
  // taken. A final A at the end of the text has no space after it and stays.
  if (meridiem && before != QLatin1Char(' ') && hasAfter && after == QLatin1Char(' ')) return true;
  // A letter after a space and before a digit starts a reference, so " X1234" is taken, while the
  // B of " BAKERY" ends the trailer.
  return c.isLetter() && before == QLatin1Char(' ') && hasAfter && IsDigit(after);
}

// Removes the first occurrence of `phrase` (ignoring case) together with the
// trailer that follows it; leaves the text alone when no trailer follows.
// Returns whether the text changed.
bool RemoveWithTrailer(QString& text, const QString& phrase) {
  // Only the first case-insensitive occurrence is tried.
  const qsizetype found = text.indexOf(phrase, 0, Qt::CaseInsensitive);
  if (found < 0) return false;
  const qsizetype first = found + phrase.size();
  qsizetype end = first;
  while (end < text.size() && IsTrailer(text, end, first)) ++end;
  // A phrase at the end of the text, or one followed directly by a letter, has no trailer and is
  // kept.
  if (end == first) return false;
  // Checked case-sensitively after the trailer: "REF NO 1234 AT BAKERY" loses everything before
  // BAKERY.
  if (text.mid(end, 3) == QLatin1String("AT ")) end += 3;
  // A single space replaces the span so the words on both sides stay apart, for example "REF NO
  // 1234 BAKERY" becomes " BAKERY"; DescriptionToPayee later collapses doubled spaces and trims.
  text.replace(found, end - found, QStringLiteral(" "));
  return true;
}

bool IsRunCharacter(QChar c) { return IsDigit(c) || c == QLatin1Char('/'); }

// Deletes words that start with digits and "/" (dates, reference numbers)
// when something follows them; a number at the very end stays.
void RemoveNumberRuns(QString& text) {
  qsizetype i = 0;
  while (i < text.size()) {
    // A run counts only where a word begins, at the start or after a space, so "A12" keeps its
    // digits.
    const bool wordStart = i == 0 || text.at(i - 1) == QLatin1Char(' ');
    if (!wordStart || !IsRunCharacter(text.at(i))) {
      ++i;
      continue;
    }
    qsizetype end = i;
    while (end < text.size() && IsRunCharacter(text.at(end))) ++end;
    // A run reaching the end of the text ends the scan and is kept: "01/15 BAKERY 1234" becomes "
    // BAKERY 1234".
    if (end >= text.size()) break;
    // Only the run goes, not the rest of the word or the space after it, so "12AB CD" gives "AB
    // CD". i stays put, and the next pass sees the character that followed the run.
    text.remove(i, end - i);
  }
}

}  // namespace

const QStringList& PayeeTrailerPhrases() {
  // Built on first call and shared afterwards, in table order.
  static const QStringList phrases = ToList(kTrailerPhrases);
  return phrases;
}

const QStringList& PayeeFixedPhrases() {
  static const QStringList phrases = ToList(kFixedPhrases);
  return phrases;
}

QString CleanDescription(const QString& text) {
  static const auto kUpper = UpperPhrases(kDescriptionPhrases);
  QString t = text;
  // The phrases are only looked for where all their letters are present;
  // removing text never adds a letter, so the set of the text stays good.
  // Removing one phrase may join the text around it into another, so the
  // upper-cased text follows every change.
  const quint32 letters = LetterSet::OfText(t);
  // Becomes nullopt as soon as a non-ASCII character is present, leaving the letter-set test as
  // the only filter.
  std::optional<std::string> upper = AsciiUpper(t);
  for (std::size_t i = 0; i < kDescriptionPhrases.size(); ++i) {
    // Both tests only skip phrases that cannot be present; a phrase that passes is still searched
    // for by QString::remove.
    if (!LetterSet::MayContain(letters, kDescriptionPhraseLetters[i]) || !MayStandIn(upper, kUpper[i]))
      continue;
    const qsizetype before = t.size();
    // Removes every occurrence, not just the first.
    t.remove(QString::fromUtf16(kDescriptionPhrases[i]), Qt::CaseInsensitive);
    // Refreshed only when the text shrank, since a removal always shortens it.
    if (t.size() != before) upper = AsciiUpper(t);
  }
  // Done after phrase removal and followed by a trim, so the date checks below see the real first
  // and last words.
  t.replace(QLatin1Char('#'), QLatin1Char(' '));
  t = t.trimmed();

  const qsizetype space = t.indexOf(QLatin1Char(' '));
  // Drops a first word of at least eight characters that TDateHelper::IsDate accepts, with its
  // space; with no space, indexOf gives -1 and nothing is dropped.
  if (space >= 8 && TDateHelper::IsDate(t.left(space))) t = t.mid(space + 1);

  // Drops a final space and ten-character date, but only when the original text is longer than
  // eleven characters and the cleaned text holds at least eleven; a date of another length at the
  // end stays.
  if (text.size() > 11 && t.size() >= 11 && t.at(t.size() - 11) == QLatin1Char(' ') &&
      TDateHelper::IsDate(t.right(10))) {
    t.chop(11);
  }
  return t.trimmed();
}

// Example: "POS PURCHASE 1234 BAKERY" loses "POS PURCHASE 1234 " as a trailer phrase with its
// trailer, which leaves " BAKERY", trimmed to "BAKERY".
QString DescriptionToPayee(const QString& text) {
  static const auto kTrailerUpper = UpperPhrases(kTrailerPhrases);
  static const auto kFixedUpper = UpperPhrases(kFixedPhrases);
  // The cleaned description is both the starting text and the result when the removals leave
  // nothing.
  const QString fallback = CleanDescription(text);
  QString t = fallback;
  // Removing phrases (and their trailers, for a blank) never adds a letter:
  // the set of the cleaned description covers the text throughout. The
  // upper-cased text follows every change (see CleanDescription).
  const quint32 letters = LetterSet::OfText(t);
  std::optional<std::string> upper = AsciiUpper(t);
  for (std::size_t i = 0; i < kTrailerPhrases.size(); ++i) {
    if (!LetterSet::MayContain(letters, kTrailerPhraseLetters[i]) || !MayStandIn(upper, kTrailerUpper[i]))
      continue;
    // Works on the QStringList entry at index i, which is the same phrase as the table entry by
    // ToList's order; the upper-cased text is refreshed only when something was removed.
    if (RemoveWithTrailer(t, PayeeTrailerPhrases().at(static_cast<qsizetype>(i)))) upper = AsciiUpper(t);
  }
  for (std::size_t i = 0; i < kFixedPhrases.size(); ++i) {
    if (!LetterSet::MayContain(letters, kFixedPhraseLetters[i]) || !MayStandIn(upper, kFixedUpper[i]))
      continue;
    const qsizetype before = t.size();
    // Unlike trailer phrases, fixed phrases are removed wherever they stand, every occurrence,
    // with nothing put in their place.
    t.remove(PayeeFixedPhrases().at(static_cast<qsizetype>(i)), Qt::CaseInsensitive);
    if (t.size() != before) upper = AsciiUpper(t);
  }
  // Runs before any trim, so "AT " (matched case-sensitively) or a comma is dropped only when it
  // is the very first character, and only once each.
  if (t.startsWith(QLatin1String("AT "))) t.remove(0, 3);
  if (t.startsWith(QLatin1Char(','))) t.remove(0, 1);
  RemoveNumberRuns(t);

  t = t.trimmed();
  while (t.startsWith(QLatin1Char('-'))) t.remove(0, 1);
  while (t.contains(QLatin1String("  "))) t.replace(QLatin1String("  "), QLatin1String(" "));
  t = t.trimmed();
  return t.isEmpty() ? fallback : t;
}

QString ExtractCheckNumber(const QString& text) {
  // Upper-cased so that the noise and check words, all upper case, match any case.
  QString t = text.toUpper();
  // "PAYMENT FOR CHECKS 1234" orders checks; it is no check.
  if (t.contains(QLatin1String(" FOR CHE"))) return QString();
  // Noise words become spaces wherever they stand, even inside other words. NUMBER comes before
  // NUM and NO so that it goes whole.
  for (const char* noise : {"NUMBER", "NBR", "NUM", "NO"}) {
    const QLatin1String word(noise);
    if (t.contains(word)) t.replace(word, QLatin1String(" "));
  }
  // Traced: "Check No. 0056" is upper-cased to "CHECK NO. 0056", becomes "CHECK  . 0056" after the
  // noise words, and "CHECK    0056" here, which yields "0056".
  for (const char mark : {'.', ',', '#', ':', '-', '/'}) t.replace(QLatin1Char(mark), QLatin1Char(' '));
  QString result;
  for (const char* word : kCheckWords) {
    const qsizetype found = t.indexOf(QLatin1String(word));
    if (found < 0) continue;
    // The text is cut to what follows the word, so later check words are searched only there.
    t = t.mid(found + qsizetype(qstrlen(word))).trimmed();
    const qsizetype space = t.indexOf(QLatin1Char(' '));
    const QString candidate = space < 0 ? t : t.left(space);
    bool ok = false;
    // toInt fails on letters and on values beyond int range, and a zero is rejected as well; in
    // those cases the next check word is tried. The candidate string, not the number, is kept, so
    // leading zeros survive.
    const int number = candidate.toInt(&ok);
    if (ok && number != 0) {
      result = candidate;
      break;
    }
  }
  // Empty when no check word is followed by a nonzero number.
  return CleanCheckNumber(result);
}

QString CleanCheckNumber(const QString& text) {
  QString t = text;
  // Removes every "*", "^" and "|" wherever it stands, then trims.
  t.remove(QLatin1Char('*'));
  t.remove(QLatin1Char('^'));
  t.remove(QLatin1Char('|'));
  return t.trimmed();
}

}  // namespace ParserCommons
