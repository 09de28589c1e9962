#include "recognition/DateHelper.h"

#include <QDate>
#include <QHash>
#include <algorithm>
#include <array>
#include <optional>

#include "platform/Clock.h"
#include "platform/LocaleData.h"
#include "recognition/DateNumber.h"
#include "recognition/LetterSet.h"
#include "recognition/MatchHelper.h"

namespace {

// A recognised date carries 13:00 so that a time-zone shift of a few hours
// in the finance program never moves it to another day.
constexpr double kDateTimeOfDay = 780.0 / (24 * 60);

// Every entry of a table filled in: a table given fewer entries than its size
// would hold null pointers, which read as empty texts and match everywhere.
template <typename T, std::size_t N>
constexpr bool AllFilled(const std::array<T, N>& table) {
  for (const T& entry : table) {
    if constexpr (requires { entry.first; }) {
      if (!entry.first || !entry.second) return false;
    } else if constexpr (requires { entry.Find; }) {
      if (!entry.Find || !entry.Replace) return false;
    } else {
      if (!entry) return false;
    }
  }
  return true;
}

const QString kMonthAbbreviations =
    QStringLiteral(R"("JAN","FEB","MAR","APR","MAY","JUN","JUL","AUG","SEP","OCT","NOV","DEC")");
// Words a date may start with when looking for one inside a longer text; the
// Spanish "DIC" too, which MonthToEnglish turns into December.
const QString kMonthStarts =
    QStringLiteral(R"("JAN","FEB","MAR","APR","MAY","JUN","JUL","AUG","SEP","OCT","NOV","DEC","DIC")");

// What converting one text gives: the result, the order it proves, and what
// the trace hears of (see TDateHelper::ConvertDate).
struct TConversion {
  bool IsDate = false;
  double Date = 0;
  // Whether the orders were tried at all; only then is the year flag set,
  // to whether a year was refused for lying too far ahead.
  bool OrdersTried = false;
  bool YearBeyondBound = false;
  int Shows = -1;     // the order index the text can only be read in; -1 none
  int ClockYear = 0;  // the clock's year, when Shows depended on it
};

// A conversion's question: the text and what of the state it reads.
struct TQuestion {
  QString Text;
  qsizetype Start = 0;  // the order tried first
  int YearToUse = 0;
  int CurrentYear = 0;
  bool DotIsSeparator = true;
  bool operator==(const TQuestion&) const = default;
};

size_t qHash(const TQuestion& q, size_t seed = 0) {
  return qHashMulti(seed, q.Text, q.Start, q.YearToUse, q.CurrentYear, q.DotIsSeparator);
}

// Conversions by their question. The statement reader converts the same
// texts again and again (classifying an element, copying a page, reading a
// row's date, checking the statement), and reading a text as a date costs
// more than the rest of the recognisers together. What a conversion reads
// besides its question is checked before an answer is reused: the locale
// data, and the clock's year where the order shown depended on it. Bounded: emptied
// when full.
class TConversions {
 public:
  const TConversion* Find(const TQuestion& question) {
    const int generation = Platform::LocaleDataGeneration();
    if (generation != FLocaleGeneration) {
      FAnswers.clear();
      FLocaleGeneration = generation;
      return nullptr;
    }
    const auto found = FAnswers.constFind(question);
    if (found == FAnswers.constEnd()) return nullptr;
    if (found->ClockYear != 0 && found->ClockYear != Platform::CurrentYear()) return nullptr;
    return &found.value();
  }

  const TConversion& Insert(const TQuestion& question, const TConversion& conversion) {
    if (FAnswers.size() >= kMaxAnswers) FAnswers.clear();
    return *FAnswers.insert(question, conversion);
  }

 private:
  static constexpr qsizetype kMaxAnswers = 16384;
  QHash<TQuestion, TConversion> FAnswers;
  int FLocaleGeneration = -1;
};

struct TState {
  QString PreferredDateFormat;
  int CurrentYear = 0;
  int DefaultYear = 0;
  bool DotIsSeparator = true;
  std::optional<QStringList> Separators;  // built on first use
  QChar SeparatorsLocaleSeparator;        // the locale's date separator they hold
  TConversions Conversions;
};

void StartUp(TState& state);

TState& State() {
  static TState state;
  static bool started = false;
  if (!started) {
    started = true;
    StartUp(state);
  }
  return state;
}

// Replaces the first occurrence of `find` only. Views, so that the tables
// below are searched without building a string for every entry.
void ReplaceFirst(QString& s, QStringView find, QStringView replacement,
                  Qt::CaseSensitivity cs = Qt::CaseSensitive) {
  const qsizetype at = s.indexOf(find, 0, cs);
  if (at >= 0) s.replace(at, find.size(), replacement.data(), replacement.size());
}

void RemoveFirst(QString& s, QStringView find, Qt::CaseSensitivity cs = Qt::CaseSensitive) {
  ReplaceFirst(s, find, QStringView(), cs);
}

// The integer value of a text, 0 when it is not a whole number.
int IntValue(const QString& s) {
  bool ok = false;
  const int value = s.toInt(&ok);
  return ok ? value : 0;
}

bool IsPlainInteger(const QString& s) {
  if (s.isEmpty()) return false;
  for (const QChar c : s) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  }
  return true;
}

// Exactly JAN ... DEC once punctuation, spaces and case are set aside.
bool IsMonthAbbreviation(const QString& s) { return TMatchHelper::Match(s, kMonthAbbreviations, true, true); }

constexpr std::array<const char16_t*, 7> kWeekdays = {u"MONDAY", u"TUESDAY",  u"WEDNESDAY", u"THURSDAY",
                                                      u"FRIDAY", u"SATURDAY", u"SUNDAY"};

// Noise around the parts of a date, cleared before they are split (the
// Spanish/Portuguese "DE", quote marks used as separators, what a UTF-8
// no-break space leaves behind when read as Windows-1252). Ordinal suffixes
// go separately (RemoveOrdinalSuffixes).
struct TReplacement {
  const char16_t* Find;
  const char16_t* Replace;
  bool All;
};
constexpr std::array<TReplacement, 15> kNoise = {{
    {u"#", u"", true},
    {u" - ", u"/", false},
    {u"-", u"/", false},
    {u"/ ", u"/", false},
    {u"DE C", u"DEC", true},
    {u"DE ", u"", false},
    {u"THURSDAY", u"", false},
    {u"THUR", u"", false},
    {u"THU", u"", false},
    {u"' ", u"/", false},
    {u"'", u"/", false},
    {u"'", u"/", false},
    {u"\u00C2", u"", true},
    {u"\u00A0", u"", true},
    {u"*", u"", true},
}};

bool IsAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// "1st", "2ND", "3rd", "16th" in any case, only right after a day number (one
// or two digits) and before a non-letter: "3rd May 2022" and "3RD MAY 2022"
// read alike, while the letters of AUGUST or a payee stay as they are.
void RemoveOrdinalSuffixes(QString& t) {
  static constexpr std::array<const char16_t*, 4> kSuffixes = {u"ST", u"ND", u"RD", u"TH"};
  for (qsizetype i = 1; i + 1 < t.size(); ++i) {
    if (!IsAsciiDigit(t.at(i - 1))) continue;
    const qsizetype digits = (i >= 2 && IsAsciiDigit(t.at(i - 2))) ? 2 : 1;
    if (i - digits - 1 >= 0 && IsAsciiDigit(t.at(i - digits - 1))) continue;
    const QStringView pair = QStringView(t).mid(i, 2);
    const bool suffix = std::any_of(kSuffixes.begin(), kSuffixes.end(), [pair](const char16_t* s) {
      return pair.compare(QStringView(s), Qt::CaseInsensitive) == 0;
    });
    if (!suffix || (i + 2 < t.size() && t.at(i + 2).isLetter())) continue;
    t.remove(i, 2);
  }
}

// Month words of other languages, each replaced once, ignoring case, in this
// order (longer words before the shorter ones they contain).
constexpr std::array<std::pair<const char16_t*, const char16_t*>, 51> kForeignMonths = {{
    {u"Januarie", u"January"},
    {u"Februarie", u"February"},
    {u"Maart", u"March"},
    {u"Mei", u"May"},
    {u"Junie", u"June"},
    {u"Julie", u"July"},
    {u"Augustus", u"August"},
    {u"Desember", u"December"},
    {u"janeiro", u"January"},
    {u"fevereiro", u"February"},
    {u"mar\u00E7o", u"March"},
    {u"abril", u"April"},
    {u"maio", u"May"},
    {u"junho", u"June"},
    {u"julho", u"July"},
    {u"agosto", u"August"},
    {u"setembro", u"September"},
    {u"outubro", u"October"},
    {u"novembro", u"November"},
    {u"dezembro", u"December"},
    {u"enero", u"January"},
    {u"febrero", u"February"},
    {u"marzo", u"March"},
    {u"abril", u"April"},
    {u"mayo", u"May"},
    {u"junio", u"June"},
    {u"julio", u"July"},
    {u"agosto", u"August"},
    {u"septiembre", u"September"},
    {u"octubre", u"October"},
    {u"noviembre", u"November"},
    {u"diciembre", u"December"},
    {u"janvier", u"January"},
    {u"f\u00E9vrier", u"February"},
    {u"mars", u"March"},
    {u"avril", u"April"},
    {u"mai", u"May"},
    {u"juin", u"June"},
    {u"juillet", u"July"},
    {u"ao\u00FBt", u"August"},
    {u"septembre", u"September"},
    {u"octobre", u"October"},
    {u"novembre", u"November"},
    {u"d\u00E9cembre", u"December"},
    {u"f\u00E9v", u"Feb"},
    {u"avr", u"Apr"},
    {u"ao\u00FB", u"Aug"},
    {u"d\u00E9c", u"Dec"},
    {u"dic", u"Dec"},
    {u"juin", u"Jun"},
    {u"juil", u"Jul"},
}};

// German, Malay and Dutch words applied after the table.
constexpr std::array<std::pair<const char16_t*, const char16_t*>, 6> kLateMonths = {{
    {u"M\u00E4rz", u"March"},
    {u"MYE", u"May"},
    {u"Juni", u"June"},
    {u"Juli", u"July"},
    {u"Oktober", u"October"},
    {u"Dezember", u"December"},
}};

// The letter sets of the words searched for in the tables above.
template <std::size_t N>
constexpr std::array<quint32, N> FindLetters(
    const std::array<std::pair<const char16_t*, const char16_t*>, N>& table) {
  std::array<quint32, N> sets{};
  for (std::size_t i = 0; i < N; ++i) sets[i] = LetterSet::OfWord(table[i].first);
  return sets;
}
constexpr auto kForeignMonthLetters = FindLetters(kForeignMonths);
constexpr auto kLateMonthLetters = FindLetters(kLateMonths);
constexpr quint32 kBalanceLetters = LetterSet::OfWord(u"BALANCE");
constexpr std::array<quint32, kWeekdays.size()> WeekdayLetters(std::size_t length) {
  std::array<quint32, kWeekdays.size()> sets{};
  for (std::size_t i = 0; i < kWeekdays.size(); ++i)
    sets[i] = LetterSet::OfWord(std::u16string_view(kWeekdays[i]).substr(0, length));
  return sets;
}
constexpr auto kWeekdayLetters = WeekdayLetters(std::u16string_view::npos);
constexpr auto kWeekdayStartLetters = WeekdayLetters(3);
constexpr quint32 kJanuarLetters = LetterSet::OfWord(u"Januar");
constexpr quint32 kFebruarLetters = LetterSet::OfWord(u"Februar");

// First three letters of the month words a five-character text such as
// "Jan15" may start with.
constexpr std::array<const char16_t*, 20> kFiveCharacterMonths = {
    u"JAN", u"FEB", u"MAR", u"APR", u"MAY", u"JUN", u"JUL", u"AUG",      u"SEP",      u"OCT",
    u"NOV", u"DEC", u"FEV", u"AVR", u"MAI", u"JUI", u"JUI", u"AO\u00DB", u"D\u00C9C", u"MEI"};

constexpr std::array<const char*, 12> kEnglishShort = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                       "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
constexpr std::array<const char*, 12> kEnglishLong = {"JANUARY",   "FEBRUARY", "MARCH",    "APRIL",
                                                      "MAY",       "JUNE",     "JULY",     "AUGUST",
                                                      "SEPTEMBER", "OCTOBER",  "NOVEMBER", "DECEMBER"};

static_assert(AllFilled(kWeekdays) && AllFilled(kNoise) && AllFilled(kForeignMonths) &&
              AllFilled(kLateMonths) && AllFilled(kFiveCharacterMonths) && AllFilled(kEnglishShort) &&
              AllFilled(kEnglishLong));

// Character classes for splitting runs ("15JAN2017"): digits, separators,
// everything else.
int CharacterClass(QChar c) {
  if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return 1;
  switch (c.unicode()) {
    case u' ':
    case u',':
    case u'-':
    case u'.':
    case u'/':
      return 0;
    default:
      return 2;
  }
}

// Every currency sign of Unicode ($, the euro U+20AC as MuPDF gives it, £,
// ¥, ¤, ₹ ...), the plus, and the Windows-1252 euro taken as a Unicode
// character.
bool IsMoneySign(QChar c) {
  return c == QLatin1Char('+') || c.unicode() == 0x0080 || c.category() == QChar::Symbol_Currency;
}

// The year rule: a year lies less than 30 years past the current year;
// written with four digits it must also be after 1901. The upper bound keeps
// a five-digit "year" (an amount or a reference glued to a date) from
// becoming a date that no OFX reader accepts, or none at all.
bool gYearBeyondBound = false;  // set when a year was refused for lying too far ahead
TDateHelper::TRefusalObserver gRefusalObserver = nullptr;

// `beyondBound` is set when the year is refused for lying too far ahead.
bool YearIsPlausible(int y, int currentYear, bool& beyondBound) {
  if (y > 1901) {
    if (y < currentYear + 30) return true;
    beyondBound = true;
    return false;
  }
  if (y < 70) return 2000 + y < currentYear + 30;
  return 1900 + y < currentYear + 30;
}

struct TDayMonthYear {
  int Day = 0;
  int Month = 0;
  bool MonthWord = false;  // the month was written as a word
  int Year = 0;         // widened
  int WrittenYear = 0;  // as written
};

// One order of the order loop: which part is the day, the month, the year.
std::optional<TDayMonthYear> ReadInOrder(const QString& pattern, const QStringList& parts, int currentYear,
                                         bool& yearBeyondBound) {
  QString dayText, monthText, yearText;
  int i = 0;
  for (const QStringView letter : QStringView(pattern).tokenize(QLatin1Char('/'))) {
    if (i >= 3) break;
    if (letter.compare(QLatin1String("d"), Qt::CaseInsensitive) == 0) dayText = parts.at(i).trimmed();
    if (letter.compare(QLatin1String("m"), Qt::CaseInsensitive) == 0) monthText = parts.at(i).trimmed();
    if (letter.compare(QLatin1String("y"), Qt::CaseInsensitive) == 0) yearText = parts.at(i).trimmed();
    ++i;
  }
  TDayMonthYear result;
  if (dayText.size() > 2) return std::nullopt;
  result.Day = IntValue(dayText);
  if (result.Day < 1) return std::nullopt;

  // "STORE 04/12" and "Page 1/2" split into a word and two numbers: a part
  // that is not a number is no year (it would read as 0, the year 2000).
  if (!IsPlainInteger(yearText)) return std::nullopt;
  result.WrittenYear = IntValue(yearText);
  if (!YearIsPlausible(result.WrittenYear, currentYear, yearBeyondBound)) return std::nullopt;
  result.Year = result.WrittenYear;
  if (result.Year < 100) result.Year += result.Year < 50 ? 2000 : 1900;

  if (monthText.isEmpty()) return std::nullopt;
  result.Month = IntValue(monthText);
  if (result.Month == 0) {
    result.Month = TDateHelper::LocateMonth(monthText);
    result.MonthWord = true;
  }
  if (result.Month < 1) return std::nullopt;

  if (QDate::isValid(result.Year, result.Month, result.Day)) return result;
  // 29 February of a year without one still counts as a date (the caller
  // learns that the text is a date, but gets no day number).
  if (result.Day == 29 && result.Month == 2) return result;
  return std::nullopt;
}

// Looks for a date after leading words, converting the rest with the given
// year rule.
bool FindDateWithYear(const QString& s, double& d1, int yearToUse) {
  QString rest = s;
  qsizetype space;
  while ((space = rest.indexOf(QLatin1Char(' '))) >= 0) {
    const QString word = rest.left(space);
    const bool digitFirst =
        !word.isEmpty() && word.at(0) >= QLatin1Char('0') && word.at(0) <= QLatin1Char('9');
    if (digitFirst || TMatchHelper::Match(word, kMonthStarts, false, true)) {
      return TDateHelper::ConvertDate(rest, d1, yearToUse);
    }
    rest = rest.mid(space + 1);
  }
  return TDateHelper::ConvertDate(rest, d1, yearToUse);
}

int YearOf(double dayNumber) { return DateNumber::ToDate(dayNumber).year(); }

// One split of a range text at `at`, the right side starting `skip`
// characters further. True when either side holds a date.
bool TryRange(const QString& text, qsizetype at, int skip, double& d1, double& d2) {
  const QString left = text.left(at);
  const QString right = text.mid(at + skip);
  double first = 0;
  double second = 0;
  FindDateWithYear(left, first, -1);
  FindDateWithYear(right, second, -1);
  if (first <= 0 && second <= 0) return false;

  // "OCTOBER 1 THROUGH OCTOBER 31, 2017" and "du 1 janvier au 31 janvier
  // 2017" write the year once: the side without one takes it from the other,
  // across the year end when the period spans it.
  if (first <= 0) {
    const int year = YearOf(second);
    double borrowed = 0;
    if (FindDateWithYear(left, borrowed, year) && borrowed > second) {
      FindDateWithYear(left, borrowed, year - 1);
    }
    if (borrowed > 0) first = borrowed;
  } else if (second <= 0) {
    const int year = YearOf(first);
    double borrowed = 0;
    if (FindDateWithYear(right, borrowed, year) && borrowed > 0 && borrowed < first) {
      FindDateWithYear(right, borrowed, year + 1);
    }
    if (borrowed > 0) second = borrowed;
  }
  if (first <= 0) first = second;
  if (second <= 0) second = first;
  d1 = first;
  d2 = second;
  return true;
}

// The first occurrence of `word` standing on its own: neither neighbour is a
// letter or a digit. -1 when there is none.
qsizetype FindWholeWord(const QString& text, const QString& word, qsizetype from = 0) {
  for (qsizetype at = text.indexOf(word, from); at >= 0; at = text.indexOf(word, at + 1)) {
    const qsizetype after = at + word.size();
    const bool openBefore = at == 0 || !text.at(at - 1).isLetterOrNumber();
    const bool openAfter = after >= text.size() || !text.at(after).isLetterOrNumber();
    if (openBefore && openAfter) return at;
  }
  return -1;
}

void StartUp(TState& state) {
  state = TState();
  state.CurrentYear = Platform::CurrentYear();
  state.DefaultYear = state.CurrentYear;
  const QString pattern = Platform::LocaleData().ShortDatePattern;
  // A year-first system pattern still starts month-first: statements that
  // write the year first are recognised by their four-digit year anyway.
  const bool yearFirst = pattern.startsWith(QLatin1Char('y'), Qt::CaseInsensitive);
  TDateHelper::SetPreferredDateFormat(yearFirst ? QStringLiteral("M/D/Y") : pattern);
}

// Reads the text as a date. `firstOrder` is the index of the order tried first,
// `yearToUse` the year for a text without one (negative: a year must be
// written). Changes nothing outside.
TConversion Convert(const QString& s, qsizetype firstOrder, int yearToUse, int currentYear,
                    bool dotIsSeparator) {
  const quint32 letters = LetterSet::OfText(s);
  QString t = s;

  // A time of day after a space or a "T" (ISO) goes; a text that starts with
  // one is left empty and refused.
  {
    const qsizetype colon = t.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
      qsizetype lastBreak = -1;
      for (qsizetype i = 0; i < colon; ++i) {
        if (t.at(i) == QLatin1Char(' ') || t.at(i) == QLatin1Char('T')) lastBreak = i;
      }
      const qsizetype distance = colon - lastBreak;
      if (distance >= 1 && distance <= 3) t = lastBreak < 0 ? QString() : t.left(lastBreak);
    }
  }

  // A time zone in brackets: "01/02/2017 (UTC+01:00)".
  {
    const qsizetype space = t.indexOf(QLatin1Char(' '));
    const qsizetype bracket = t.indexOf(QLatin1Char('('));
    const qsizetype utc = t.indexOf(QLatin1String("UTC"));
    if (space >= 0 && bracket >= 0 && utc >= 0 && space < bracket && bracket < utc) t = t.left(space);
  }

  // t is s or a part of it here, so the letters of s cover it.
  for (std::size_t i = 0; i < kWeekdays.size(); ++i) {
    const QStringView full(kWeekdays[i]);
    if (LetterSet::MayContain(letters, kWeekdayLetters[i])) RemoveFirst(t, full, Qt::CaseInsensitive);
    if (LetterSet::MayContain(letters, kWeekdayStartLetters[i]))
      RemoveFirst(t, full.left(3), Qt::CaseInsensitive);
  }
  // "Monday, January 16, 2017" leaves a comma in front once the weekday is
  // gone; it would become an empty first part and refuse the date.
  t = t.trimmed();
  while (t.startsWith(QLatin1Char(','))) t = t.mid(1).trimmed();

  RemoveOrdinalSuffixes(t);
  for (const TReplacement& r : kNoise) {
    if (r.All) {
      // Looked for first: most texts hold none of the noise, and replacing
      // builds the strings it replaces with.
      const QStringView find(r.Find);
      if (t.indexOf(find) < 0) continue;
      const QStringView replacement(r.Replace);
      t.replace(find.data(), find.size(), replacement.data(), replacement.size());
    } else {
      ReplaceFirst(t, QStringView(r.Find), QStringView(r.Replace));
    }
  }

  const QChar slash = QLatin1Char('/');
  const QChar space = QLatin1Char(' ');
  const QChar comma = QLatin1Char(',');

  // "Jan. 15": the abbreviation's dot separates, unless a year follows it
  // ("Jan. 2017" is not a day).
  {
    const qsizetype dot = t.indexOf(QLatin1Char('.'));
    if (dot >= 1 && !t.contains(slash) && !t.contains(comma) &&
        IsMonthAbbreviation(TDateHelper::MonthToEnglish(t.left(dot)))) {
      if (IntValue(t.mid(dot + 2).trimmed()) < 32) t.replace(QLatin1Char('.'), slash);
    }
  }

  // "15 JAN": day then month abbreviation.
  {
    const qsizetype firstSpace = t.indexOf(space);
    if (firstSpace >= 1 && !t.contains(slash) && !t.contains(comma)) {
      const QString rest = t.mid(firstSpace + 1);
      if (IsMonthAbbreviation(TDateHelper::MonthToEnglish(rest))) {
        const bool restHasSpace = rest.indexOf(space, 1) >= 0;
        if (restHasSpace || IntValue(t.left(firstSpace)) < 32) t.replace(space, slash);
      }
    }
  }

  // "JAN 15 2017": month abbreviation, day, year.
  {
    const qsizetype firstSpace = t.indexOf(space);
    if (firstSpace >= 1) {
      const QString word = t.left(firstSpace);
      const QString rest = t.mid(firstSpace + 1);
      const qsizetype restSpace = rest.indexOf(space);
      if (IsMonthAbbreviation(TDateHelper::MonthToEnglish(word)) && restSpace >= 0 &&
          IntValue(rest.mid(restSpace + 1)) > 0) {
        t.replace(space, slash);
      }
    }
  }

  t.remove(space);

  // "DEC31/DEC31": a statement column that repeats the date.
  {
    const qsizetype firstSlash = t.indexOf(slash);
    if (firstSlash >= 4 && firstSlash <= 6 && t.left(3) == t.mid(firstSlash + 1, 3) &&
        IsMonthAbbreviation(TDateHelper::MonthToEnglish(t.left(3)))) {
      t = t.left(firstSlash);
    }
  }

  // Money is no date: a currency sign or plus before the first significant
  // digit, or no significant digit at all.
  {
    bool digitFound = false;
    for (const QChar c : t) {
      if (c >= QLatin1Char('1') && c <= QLatin1Char('9')) {
        digitFound = true;
        break;
      }
      if (IsMoneySign(c)) return {};
    }
    if (!digitFound) return {};
  }

  t = TDateHelper::MonthToEnglish(t);

  // "15JAN2017" becomes "15/JAN/2017".
  {
    QString split;
    split.reserve(t.size() + 4);
    for (qsizetype i = 0; i < t.size(); ++i) {
      if (i > 0) {
        const int before = CharacterClass(t.at(i - 1));
        const int here = CharacterClass(t.at(i));
        if (before != 0 && here != 0 && before != here) split += slash;
      }
      split += t.at(i);
    }
    t = split;
  }

  if (t.contains(QLatin1Char('.'))) {
    if (!dotIsSeparator) return {};
    const qsizetype dot = t.indexOf(QLatin1Char('.'));
    if (TDateHelper::LocateMonth(t.left(dot)) > 0) {
      // The dot of "Jan." is the separator; where one already follows it
      // ("Jan./15" from "Jan. 15, 2017") it simply goes.
      if (dot + 1 < t.size() && t.at(dot + 1) == slash) {
        t.remove(dot, 1);
      } else {
        t[dot] = slash;
      }
    }
    if (t.indexOf(QLatin1Char('.')) == 2) t.replace(QLatin1Char('.'), slash);
    // Decided per text: without a month word, only two dots make a date
    // (15.01.2017, 31.12.); one dot is a decimal or grouping mark (12.05,
    // 1.234,56), and so are three or more.
    if (std::none_of(t.begin(), t.end(), [](QChar c) { return c.isLetter(); }) &&
        s.count(QLatin1Char('.')) != 2)
      return {};
  }

  // "JAN 15, 2017" reached here as "JAN/15,/2017": a comma that stands
  // before a separator is no separator of its own, or the day and the year
  // would be kept apart by an empty part and the date refused.
  t.replace(QLatin1String(",/"), QString(slash));
  t.replace(QLatin1String(", "), QString(slash));
  t.replace(comma, slash);

  if (t.size() == 5 && !t.contains(slash) && t.at(3) >= QLatin1Char('0') && t.at(3) <= QLatin1Char('3')) {
    const QString start = t.left(3).toUpper();
    for (const char16_t* month : kFiveCharacterMonths) {
      if (start == QString::fromUtf16(month)) {
        t = start + slash + t.mid(3, 2);
        break;
      }
    }
  }

  for (const QString& separator : TDateHelper::GetDateSeparators()) {
    if (separator != QString(slash)) t.replace(separator, QString(slash));
  }

  if (!t.contains(slash) && t.size() == 8 && IntValue(t.left(4)) > 1900) {
    t = t.left(4) + slash + t.mid(4, 2) + slash + t.mid(6, 2);
  }

  // "31.12." as German statements print booking dates: one trailing
  // separator is no empty year part.
  if (t.size() > 1 && t.endsWith(slash)) t.chop(1);

  QStringList parts = t.split(slash);
  const bool yearWritten = parts.size() != 2;
  if (parts.size() == 2) {
    if (yearToUse < 1) return {};
    parts << QString::number(yearToUse);
  }
  if (parts.size() != 3) {
    if (t.size() == 6) {
      parts = QStringList{t.mid(0, 2), t.mid(2, 2), t.mid(4, 2)};
    } else if (t.size() == 8) {
      parts = QStringList{t.mid(0, 2), t.mid(2, 2), t.mid(4, 4)};
    } else {
      return {};
    }
  }

  const QStringList& orders = TDateHelper::GetDefaultDateFormats();
  TConversion conversion;
  conversion.OrdersTried = true;
  for (qsizetype k = 0; k < orders.size(); ++k) {
    const qsizetype orderIndex = (firstOrder + k) % orders.size();
    const std::optional<TDayMonthYear> read =
        ReadInOrder(orders.at(orderIndex), parts, currentYear, conversion.YearBeyondBound);
    if (!read) continue;

    // Only a date that cannot be read in another order shows one: a day
    // of 13 or more, a written year that cannot be mistaken for a day (four
    // digits, or this year's two), and date separators or a month word. A
    // percentage (4,15) or a day and month with the statement's year added
    // prove nothing. The statement's order is the one most such dates of the
    // whole statement show (StatementDates), so one stray date late in a
    // statement cannot swap day and month of every ambiguous date before it.
    const QChar localeSeparator = Platform::LocaleData().DateSeparator;
    const bool separated = s.contains(slash) || s.contains(QLatin1Char('.')) ||
                           s.contains(QLatin1Char('-')) || (!localeSeparator.isLetterOrNumber() && s.contains(localeSeparator));
    if (yearWritten && read->Day >= 13 && read->Day <= 31 && !IsPlainInteger(t) &&
        (separated || read->MonthWord)) {
      bool unambiguousYear = read->WrittenYear > 100;
      if (!unambiguousYear) {
        conversion.ClockYear = Platform::CurrentYear();
        unambiguousYear = read->WrittenYear == conversion.ClockYear % 100;
      }
      if (unambiguousYear) conversion.Shows = static_cast<int>(orderIndex);
    }

    const QDate day(read->Year, read->Month, read->Day);
    const double dayNumber = DateNumber::FromDate(day);
    conversion.IsDate = true;
    if (day.isValid() && dayNumber > 0) conversion.Date = dayNumber + kDateTimeOfDay;
    return conversion;
  }
  return conversion;
}

// Money and plain numbers ("-1,234.56", "100010.15", "1.234.567"): without
// a letter or a colon nothing is cut off the text and no month word is read,
// so its dots last to the point where Convert lets only two of them make a
// date. One dot, or three and more, refuse it whatever the state, and it
// shows no order.
bool RefusedForItsDots(const QString& s) {
  qsizetype dots = 0;
  for (const QChar c : s) {
    if (c == QLatin1Char('.')) {
      ++dots;
    } else if (c == QLatin1Char(':') || c.isLetter()) {
      return false;
    }
  }
  return dots == 1 || dots >= 3;
}

// The locale's month names upper-cased, made anew when the locale data
// changes: LocateMonth holds every month part of every text against them.
struct TUpperMonthNames {
  QStringList Short;
  QStringList Long;
  int Generation = -1;
};

const TUpperMonthNames& UpperLocaleMonthNames() {
  static TUpperMonthNames names;
  const int generation = Platform::LocaleDataGeneration();
  if (names.Generation != generation) {
    const Platform::TLocaleData& locale = Platform::LocaleData();
    names.Short.clear();
    names.Long.clear();
    for (const QString& name : locale.ShortMonthNames) names.Short.append(name.toUpper());
    for (const QString& name : locale.LongMonthNames) names.Long.append(name.toUpper());
    names.Generation = generation;
  }
  return names;
}

// The index of the order `format` names (case ignored); 0 when it names none.
qsizetype OrderIndex(const QString& format) {
  const QStringList& orders = TDateHelper::GetDefaultDateFormats();
  for (qsizetype i = 0; i < orders.size(); ++i) {
    if (orders.at(i).compare(format, Qt::CaseInsensitive) == 0) return i;
  }
  return 0;
}

}  // namespace

namespace {

// The conversion of `s` as ConvertDate asks it, answered from the kept
// conversions where it can be; nullptr for the texts refused before any
// conversion, which change nothing either.
const TConversion* Answer(TState& state, const QString& s, const QString& dateFormat, int yearToUse) {
  // Every date holds a significant digit (the money test refuses the rest),
  // and none of the steps before that test brings one in: most texts of a
  // statement page, its words, are settled here.
  if (std::none_of(s.begin(), s.end(),
                   [](QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('9'); }))
    return nullptr;
  if (RefusedForItsDots(s)) return nullptr;
  if (LetterSet::MayContain(LetterSet::OfText(s), kBalanceLetters) &&
      s.toUpper().contains(QLatin1String("BALANCE")))
    return nullptr;
  if (yearToUse == 0) yearToUse = state.DefaultYear;
  const qsizetype start = OrderIndex(dateFormat.isEmpty() ? state.PreferredDateFormat : dateFormat);

  const TQuestion question{s, start, yearToUse, state.CurrentYear, state.DotIsSeparator};
  if (const TConversion* known = state.Conversions.Find(question)) return known;
  return &state.Conversions.Insert(question,
                                   Convert(s, start, yearToUse, state.CurrentYear, state.DotIsSeparator));
}

// ConvertDate; `refusedForYear` says whether the text was refused for its
// year alone, which is what the refusal observer hears of.
bool Ask(const QString& s, double& date, const QString& dateFormat, int yearToUse, bool& refusedForYear) {
  date = 0;
  refusedForYear = false;
  TState& state = State();
  const TConversion* conversion = Answer(state, s, dateFormat, yearToUse);
  if (!conversion) return false;
  refusedForYear = !conversion->IsDate && conversion->YearBeyondBound;
  if (conversion->OrdersTried) gYearBeyondBound = conversion->YearBeyondBound;
  if (refusedForYear && gRefusalObserver)
    gRefusalObserver(QStringLiteral("date refused, year out of range: ") + s);
  date = conversion->Date;
  return conversion->IsDate;
}

}  // namespace

bool TDateHelper::ConvertDate(const QString& s, double& date, const QString& dateFormat, int yearToUse) {
  bool refusedForYear = false;
  return Ask(s, date, dateFormat, yearToUse, refusedForYear);
}

bool TDateHelper::IsDateNotingRefusal(const QString& s, bool& refusedForYear) {
  double scratch = 0;
  return Ask(s, scratch, GetCurrentDateFormat(), 0, refusedForYear);
}

bool TDateHelper::ReadsAsDate(const QString& s) {
  const TConversion* conversion = Answer(State(), s, GetCurrentDateFormat(), 0);
  return conversion && conversion->IsDate;
}

bool TDateHelper::YearPrinted(const QString& s) {
  // A year to use below 1 refuses a text without one.
  const TConversion* conversion = Answer(State(), s, GetCurrentDateFormat(), -1);
  return conversion && conversion->IsDate;
}

void TDateHelper::SetRefusalObserver(TRefusalObserver observer) { gRefusalObserver = observer; }

bool TDateHelper::RefusedForYear(const QString& s) {
  gYearBeyondBound = false;
  double scratch = 0;
  return !ConvertDate(s, scratch, GetCurrentDateFormat(), 0) && gYearBeyondBound;
}

bool TDateHelper::ConvertDate(const QString& s, double& date, int yearToUse) {
  return ConvertDate(s, date, GetCurrentDateFormat(), yearToUse);
}

bool TDateHelper::IsDate(const QString& s, bool ignoreAlphas) {
  (void)ignoreAlphas;
  double scratch = 0;
  return ConvertDate(s, scratch, GetCurrentDateFormat(), 0);
}

bool TDateHelper::FindDate(const QString& s, double& d1) { return FindDateWithYear(s, d1, -1); }

bool TDateHelper::FindDateRange(const QString& s, double& d1, double& d2) {
  d1 = 0;
  d2 = 0;
  const QString text = s.toUpper();
  struct TRangeWord {
    QString Word;
    int Skip;
  };
  // English, French ("du 1 janvier au 31 janvier"), German ("vom ... bis"),
  // Italian and Spanish ("dal ... al", "de ... a"), Dutch ("van ... tot").
  // Words count only standing on their own: the TO of OCTOBER or KONTO, the
  // BIS of BISTRO, the AU of AUGUST, the AL of TOTAL would split the text
  // where no period is, and a wrong split can move a December-January
  // statement a year ahead.
  static const std::array<TRangeWord, 9> words = {{
      {QStringLiteral("TO"), 3},
      {QStringLiteral("THROUGH"), 8},
      {QStringLiteral("THRU"), 5},
      {QStringLiteral("-"), 1},
      {QStringLiteral("AU"), 3},
      {QStringLiteral("BIS"), 4},
      {QStringLiteral("AL"), 3},
      {QStringLiteral("TOT"), 4},
      {QStringLiteral("A"), 2},
  }};
  for (const TRangeWord& word : words) {
    // A "-" is no word: its first occurrence is tried as well; where that
    // lies inside a date (01-31-2017) the "-" standing on its own is the
    // range word.
    const qsizetype first = word.Word == QLatin1String("-") ? text.indexOf(word.Word) : -1;
    if (first >= 1 && TryRange(text, first, word.Skip, d1, d2)) return true;
    for (qsizetype whole = FindWholeWord(text, word.Word); whole >= 0;
         whole = FindWholeWord(text, word.Word, whole + 1)) {
      if (whole >= 1 && whole != first && TryRange(text, whole, word.Skip, d1, d2)) return true;
    }
  }
  return false;
}

int TDateHelper::LocateMonth(const QString& s) {
  const QString t = MonthToEnglish(s).toUpper().trimmed();
  if (t.size() < 3) return 0;
  const TUpperMonthNames& locale = UpperLocaleMonthNames();
  for (int n = 1; n <= 12; ++n) {
    if (QLatin1String(kEnglishShort[n - 1]).startsWith(t)) return n;
    if (QLatin1String(kEnglishLong[n - 1]).startsWith(t)) return n;
    if (n <= locale.Short.size() && locale.Short.at(n - 1).startsWith(t)) return n;
    if (n <= locale.Long.size() && locale.Long.at(n - 1).startsWith(t)) return n;
  }
  return 0;
}

bool TDateHelper::HasMonth(const QString& s) {
  const int month = LocateMonth(s);
  return month >= 1 && month <= 12;
}

QString TDateHelper::MonthToEnglish(const QString& s) {
  // Every month word holds a letter. The statement reader asks about every
  // text on a page, most of them amounts and numeric dates: those need none
  // of the searches below.
  if (std::none_of(s.begin(), s.end(), [](QChar c) { return c.isLetter(); })) return s;
  QString t = s;
  // The letters of t, kept a superset as words are replaced: a word whose
  // letters are not all there is not searched for (most texts hold a few
  // letters only, and the tables have sixty words).
  quint32 letters = LetterSet::OfText(t);
  const auto replaceFirst = [&t, &letters](QStringView find, quint32 findLetters, QStringView replacement) {
    if (!LetterSet::MayContain(letters, findLetters)) return;
    const qsizetype at = t.indexOf(find, 0, Qt::CaseInsensitive);
    if (at < 0) return;
    t.replace(at, find.size(), replacement.data(), replacement.size());
    letters |= LetterSet::OfText(replacement);
  };
  for (std::size_t i = 0; i < kForeignMonths.size(); ++i) {
    replaceFirst(kForeignMonths[i].first, kForeignMonthLetters[i], kForeignMonths[i].second);
  }
  // The German names are the English ones cut short: only where the English
  // word is not already there.
  if (LetterSet::MayContain(letters, kJanuarLetters) && !t.toUpper().contains(QLatin1String("JANUARY"))) {
    replaceFirst(u"Januar", kJanuarLetters, u"January");
  }
  if (LetterSet::MayContain(letters, kFebruarLetters) && !t.toUpper().contains(QLatin1String("FEBRUARY"))) {
    replaceFirst(u"Februar", kFebruarLetters, u"February");
  }
  for (std::size_t i = 0; i < kLateMonths.size(); ++i) {
    replaceFirst(kLateMonths[i].first, kLateMonthLetters[i], kLateMonths[i].second);
  }
  return t;
}

const QStringList& TDateHelper::GetDefaultDateFormats() {
  static const QStringList formats = QStringLiteral("m/d/y,d/m/y,y/m/d").split(QLatin1Char(','));
  return formats;
}

const QStringList& TDateHelper::GetDateSeparators() {
  TState& state = State();
  // The locale's separator is read at every call, as the platform promises:
  // a list built under another locale is built anew.
  const QChar localeSeparator = Platform::LocaleData().DateSeparator;
  if (!state.Separators || state.SeparatorsLocaleSeparator != localeSeparator) {
    state.SeparatorsLocaleSeparator = localeSeparator;
    QStringList separators;
    separators << QString(localeSeparator);
    QStringList candidates{QStringLiteral("/"), QStringLiteral("-")};
    if (state.DotIsSeparator) candidates << QStringLiteral(".");
    candidates << QStringLiteral("'");
    for (const QString& candidate : candidates) {
      if (!separators.contains(candidate)) separators << candidate;
    }
    state.Separators = separators;
  }
  return *state.Separators;
}

int TDateHelper::GetDateFormatIndex(const QString& shortDateFormat) {
  const QString pattern = shortDateFormat.isEmpty() ? State().PreferredDateFormat.trimmed() : shortDateFormat;
  if (pattern.isEmpty()) return -1;
  const QChar letter = pattern.at(0).toLower();
  const QStringList& formats = GetDefaultDateFormats();
  for (qsizetype i = 0; i < formats.size(); ++i) {
    if (formats.at(i).at(0) == letter) return static_cast<int>(i);
  }
  return -1;
}

QString TDateHelper::GetDateFormatByIndex(int i, const QStringList& list) {
  if (i < 0) i = 0;
  return i < list.size() ? list.at(i) : QString();
}

QString TDateHelper::GetDateFormatByIndex(int i) { return GetDateFormatByIndex(i, GetDefaultDateFormats()); }

QString TDateHelper::GetCurrentDateFormat() { return GetDateFormatByIndex(GetDateFormatIndex(QString())); }

void TDateHelper::SetPreferredDateFormat(const QString& s) {
  State().PreferredDateFormat = GetDateFormatByIndex(GetDateFormatIndex(s));
}

QString TDateHelper::PreferredDateFormat() { return State().PreferredDateFormat; }

QString TDateHelper::OrderShownBy(const QString& s, const QString& dateFormat, int yearToUse) {
  const TConversion* conversion = Answer(State(), s, dateFormat, yearToUse);
  if (!conversion || !conversion->IsDate || conversion->Shows < 0) return QString();
  return GetDefaultDateFormats().at(conversion->Shows);
}

void TDateHelper::BeginStatement(const QString& dateOrder, int year) {
  TState& state = State();
  state.CurrentYear = year;
  state.DefaultYear = year;
  SetPreferredDateFormat(dateOrder);
  ConsiderDotAsSeparator(true);
}

int TDateHelper::CurrentYear() { return State().CurrentYear; }

void TDateHelper::SetCurrentYear(int year) { State().CurrentYear = year; }

void TDateHelper::InitCurrentYear() { State().CurrentYear = Platform::CurrentYear(); }

int TDateHelper::DefaultYear() { return State().DefaultYear; }

void TDateHelper::SetDefaultYear(int year) { State().DefaultYear = year; }

void TDateHelper::ConsiderDotAsSeparator(bool value) {
  TState& state = State();
  state.DotIsSeparator = value;
  state.Separators.reset();
}

bool TDateHelper::DotConsideredAsSeparator() { return State().DotIsSeparator; }

QString TDateHelper::NormalizeDateFormat(const QString& s) {
  QString result;
  for (const QChar c : s) {
    if (c == QLatin1Char('"')) continue;
    const QChar upper = c.toUpper();
    if (upper == QLatin1Char('D') || upper == QLatin1Char('M') || upper == QLatin1Char('Y')) {
      result += c;
    } else {
      result += QLatin1Char('"');
      result += c;
      result += QLatin1Char('"');
    }
  }
  return result;
}

void TDateHelper::Reset() { StartUp(State()); }
