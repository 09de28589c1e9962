#include "recognition/AmountHelper.h"

#include <QHash>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "platform/LocaleData.h"

namespace {

constexpr double kLargestAmount = 999999999999.99;

AmountHelper::TRefusalObserver gRefusalObserver = nullptr;
bool gRefusedForSize = false;  // the last conversion failed on the size of its value

bool IsAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

QString UpperAsciiLetters(const QString& s) {
  QString result = s;
  for (QChar& c : result) {
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - u'a' + u'A');
  }
  return result;
}

void ReplaceFirst(QString& text, const QString& what, const QString& with) {
  const qsizetype at = text.indexOf(what);
  if (at >= 0) text.replace(at, what.size(), with);
}

// Currency signs and codes, dropped in this order. The order matters:
// "US$" must go before "$", and the mis-decoded euro sign before its parts.
const QString kRemoved[] = {
    QStringLiteral("--"),
    QStringLiteral("+"),
    QStringLiteral("("),
    QStringLiteral(")"),
    QStringLiteral("US$"),
    QStringLiteral("USD"),
    QStringLiteral("GBP"),
    QStringLiteral("EUR"),
    QStringLiteral("\u00E2\u201A\u00AC"),  // a UTF-8 euro sign read as Windows-1252
    QStringLiteral("$"),
    QStringLiteral("\u20AC"),  // euro sign
    QStringLiteral("\u00A3"),  // pound sign
    QStringLiteral("\u00A5"),  // yen sign
    QStringLiteral("\u00C2"),  // left of a UTF-8 no-break space read as Windows-1252
    QStringLiteral("\u00A8"),
    QStringLiteral("\u00A4"),  // currency sign
    QStringLiteral("POS"),
};

// Bank markers for debits and credits: each becomes a minus (a trailing one is
// moved to the front afterwards) or disappears.
void ApplyMarkers(QString& text) {
  const QString minus = QStringLiteral("-");
  if (text.endsWith(QLatin1String(" DR"))) text.replace(QLatin1String(" DR"), minus);
  if (text.endsWith(QLatin1String("OD"))) text.replace(QLatin1String("OD"), minus);
  if (text.endsWith(QLatin1String(" D"))) text.replace(QLatin1String(" D"), minus);
  if (text.endsWith(QLatin1Char('D'))) {
    text.chop(1);
    text.prepend(QLatin1Char('-'));
  }
  if (text.endsWith(QLatin1Char('C'))) text.chop(1);
  ReplaceFirst(text, QStringLiteral(" CR"), minus);
  ReplaceFirst(text, QStringLiteral("CR "), minus);
  if (text.endsWith(QLatin1String("CR"))) ReplaceFirst(text, QStringLiteral("CR"), minus);
  text.remove(QLatin1String("KT"));
  text.remove(QChar(0x00A0));
  text.remove(QLatin1Char('\''));
}

// Thousands and decimal separators into a plain "1234.56" form; the first
// rule that fits is used.
void NormaliseSeparators(QString& text) {
  const qsizetype p = text.indexOf(QLatin1Char('.'));
  const qsizetype c = text.indexOf(QLatin1Char(','));
  const qsizetype b = text.indexOf(QLatin1Char(' '));
  if (p >= 0 && c >= 0) {
    if (c < p) {  // 1,234.56
      text.remove(QLatin1Char(','));
    } else {  // 1.234.567,8
      text.remove(QLatin1Char('.'));
      text.replace(QLatin1Char(','), QLatin1Char('.'));
    }
  } else if (b >= 0 && c >= 0 && b < c) {  // 1 234,5
    text.remove(QLatin1Char(' '));
    text.replace(QLatin1Char(','), QLatin1Char('.'));
  } else if (c >= 0 && p < 0) {
    // One, two or four digits after a comma make it a decimal comma (12,5
    // and 0,1234); three (1,234) leave it to act as a thousands separator.
    const qsizetype following = text.size() - c - 1;
    if (following == 1 || following == 2 || following == 4) text.replace(QLatin1Char(','), QLatin1Char('.'));
  }
}

// A plain decimal number with `mark` as decimal mark: an optional sign, then
// digits with at most one mark among them; no grouping, no exponent.
bool ReadDecimal(const QString& text, QChar mark, double& value) {
  std::string plain;
  plain.reserve(static_cast<size_t>(text.size()));
  qsizetype i = 0;
  if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
    if (text[i] == QLatin1Char('-')) plain += '-';
    ++i;
  }
  bool anyDigit = false;
  bool seenMark = false;
  for (; i < text.size(); ++i) {
    const QChar c = text[i];
    if (IsAsciiDigit(c)) {
      plain += static_cast<char>(c.unicode());
      anyDigit = true;
    } else if (c == mark && !seenMark) {
      plain += '.';
      seenMark = true;
    } else {
      return false;
    }
  }
  if (!anyDigit) return false;
  const char* first = plain.data();
  const char* last = first + plain.size();
  const auto [end, error] = std::from_chars(first, last, value, std::chars_format::fixed);
  return error == std::errc() && end == last;
}

// `refusedForSize` is set when the text reads as a number too large for an
// amount.
bool Convert(const QString& s, double& amountValue, bool strict, bool& refusedForSize) {
  const QChar mark = Platform::LocaleData().DecimalSeparator;

  QString text = UpperAsciiLetters(s.trimmed());
  const bool inParentheses = text.contains(QLatin1Char('(')) && text.contains(QLatin1Char(')'));

  text.replace(QChar(0x0096), QLatin1Char('-'));  // en dash as Windows-1252 code
  for (const QString& removed : kRemoved) text.remove(removed);

  ApplyMarkers(text);

  // Decimal comma with two decimals: 1.234,56 becomes 1234.56.
  if (text.size() >= 3 && text[text.size() - 3] == QLatin1Char(',')) {
    const qsizetype comma = text.size() - 3;
    QString withPoint;
    withPoint.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
      if (i == comma) {
        withPoint += QLatin1Char('.');
      } else if (text[i] != QLatin1Char('.')) {
        withPoint += text[i];
      }
    }
    text = withPoint;
  }

  // Trailing minus: 50.00- becomes -50.00.
  if (text.endsWith(QLatin1Char('-'))) {
    text.chop(1);
    text.prepend(QLatin1Char('-'));
  }

  if (!strict) {
    qsizetype start = 0;
    while (start < text.size()) {
      const QChar c = text[start];
      if (IsAsciiDigit(c) || c == QLatin1Char('+') || c == QLatin1Char(',') || c == QLatin1Char('-') ||
          c == QLatin1Char('.')) {
        break;
      }
      ++start;
    }
    text.remove(0, start);
  }
  text = text.trimmed();

  NormaliseSeparators(text);

  if (mark != QLatin1Char(' ')) text.remove(QLatin1Char(' '));
  if (mark != QLatin1Char(',')) text.remove(QLatin1Char(','));
  if (mark != QLatin1Char('.')) {
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point >= 0) text[point] = mark;
  }

  if (!strict) {
    qsizetype end = text.size();
    while (end > 0) {
      const QChar c = text[end - 1];
      if (IsAsciiDigit(c) || c == QLatin1Char('-') || c == QLatin1Char('E') || c == QLatin1Char('e') ||
          c == mark) {
        break;
      }
      --end;
    }
    text.truncate(end);
  }

  if (text.isEmpty() || text == QString(mark) || text.contains(QLatin1Char('E'), Qt::CaseInsensitive)) {
    return false;
  }
  double value = 0;
  if (!ReadDecimal(text, mark, value)) return false;
  if (std::abs(value) > kLargestAmount) {
    refusedForSize = true;
    return false;
  }

  // A zero amount has no sign: "0.00-" must not come out as -0.
  if (value == 0) value = 0;
  if (inParentheses && value > 0) value = -value;
  amountValue = value;
  return true;
}

// The plain forms most amounts of a statement take, read directly: an
// optional minus, digits, optionally grouped by commas in threes, and
// optionally a point with decimals ("-1,234.56", "100010.15", "7"). Only
// under a point as the decimal mark, where Convert reads them exactly so:
// none of its removals, markers or separator rules touches such a text.
// Empty when the text has another form, or a value beyond the largest
// amount (Convert tells that refusal).
std::optional<double> ReadPlainAmount(const QString& s) {
  const qsizetype n = s.size();
  qsizetype i = s.startsWith(QLatin1Char('-')) ? 1 : 0;
  const qsizetype digitsStart = i;
  std::string plain;
  plain.reserve(static_cast<size_t>(n));
  if (i == 1) plain += '-';
  qsizetype groupDigits = 0;  // digits since the start or the last comma
  bool grouped = false;
  for (; i < n && s[i] != QLatin1Char('.'); ++i) {
    const QChar c = s[i];
    if (IsAsciiDigit(c)) {
      plain += static_cast<char>(c.unicode());
      ++groupDigits;
    } else if (c == QLatin1Char(',')) {
      // A comma after one to three leading digits, or after a group of three.
      if (groupDigits == 0 || groupDigits > 3 || (grouped && groupDigits != 3)) return std::nullopt;
      grouped = true;
      groupDigits = 0;
    } else {
      return std::nullopt;
    }
  }
  if (i == digitsStart || groupDigits == 0 || (grouped && groupDigits != 3)) return std::nullopt;
  if (i < n) {
    plain += '.';
    if (++i == n) return std::nullopt;
    for (; i < n; ++i) {
      if (!IsAsciiDigit(s[i])) return std::nullopt;
      plain += static_cast<char>(s[i].unicode());
    }
  }
  double value = 0;
  const char* first = plain.data();
  const char* last = first + plain.size();
  const auto [end, error] = std::from_chars(first, last, value, std::chars_format::fixed);
  if (error != std::errc() || end != last || std::abs(value) > kLargestAmount) return std::nullopt;
  // A zero amount has no sign, as in Convert.
  if (value == 0) value = 0;
  return value;
}

// Whether the text holds a letter that no step of Convert takes away: only
// the letters of the currency codes and bank markers it drops can go (in
// either case). Such a letter leaves a strict conversion no amount, and
// descriptions, most texts of a page that hold a digit, all have one.
bool HoldsALetterThatStays(const QString& s) {
  static constexpr std::u16string_view kDroppedLetters = u"USDGBPEROCKT";
  return std::any_of(s.begin(), s.end(), [](QChar c) {
    char16_t u = c.unicode();
    if (u >= u'a' && u <= u'z') u = static_cast<char16_t>(u - u'a' + u'A');
    return u >= u'A' && u <= u'Z' && kDroppedLetters.find(u) == std::u16string_view::npos;
  });
}

// What converting one text gives.
struct TAnswer {
  bool IsAmount = false;
  double Value = 0;
  bool RefusedForSize = false;
};

struct TQuestion {
  QString Text;
  bool Strict = false;
  bool operator==(const TQuestion&) const = default;
};

size_t qHash(const TQuestion& q, size_t seed = 0) { return qHashMulti(seed, q.Text, q.Strict); }

// Answers by their question. Row building, the layout reader, the statement
// check and the writer read the same amounts many times over. The conversion
// reads nothing else but the decimal mark, so the answers are forgotten when
// the locale data changes. Bounded: emptied when full.
class TAnswers {
 public:
  const TAnswer& Get(const QString& s, bool strict) {
    const int generation = Platform::LocaleDataGeneration();
    if (generation != FLocaleGeneration) {
      FAnswers.clear();
      FLocaleGeneration = generation;
    }
    const TQuestion question{s, strict};
    const auto found = FAnswers.constFind(question);
    if (found != FAnswers.constEnd()) return found.value();
    TAnswer answer;
    answer.IsAmount = Convert(s, answer.Value, strict, answer.RefusedForSize);
    if (FAnswers.size() >= kMaxAnswers) FAnswers.clear();
    return *FAnswers.insert(question, answer);
  }

 private:
  static constexpr qsizetype kMaxAnswers = 16384;
  QHash<TQuestion, TAnswer> FAnswers;
  int FLocaleGeneration = -1;
};

TAnswers& Answers() {
  thread_local TAnswers answers;
  return answers;
}

}  // namespace

namespace AmountHelper {

bool ConvertAmount(const QString& s, double& amountValue, bool strict) {
  amountValue = 0;
  // Every amount holds a digit, and the conversion brings none in unless the
  // decimal mark is one: the words of a statement page end here.
  const QChar mark = Platform::LocaleData().DecimalSeparator;
  if (!IsAsciiDigit(mark) && std::none_of(s.begin(), s.end(), IsAsciiDigit)) return false;
  // Most amounts are plain and most are read once: they need no answer kept.
  if (mark == QLatin1Char('.')) {
    if (const std::optional<double> plain = ReadPlainAmount(s)) {
      amountValue = *plain;
      return true;
    }
  }
  if (strict && HoldsALetterThatStays(s)) return false;
  try {
    const TAnswer& answer = Answers().Get(s, strict);
    if (answer.RefusedForSize) {
      gRefusedForSize = true;
      if (gRefusalObserver) gRefusalObserver(QStringLiteral("amount refused, beyond 999999999999.99: ") + s);
    }
    amountValue = answer.Value;
    return answer.IsAmount;
  } catch (...) {
    // Recognisers never throw to their callers (out of memory included).
    amountValue = 0;
    return false;
  }
}

double AmountOf(const QString& s) {
  double value = 0;
  ConvertAmount(s, value, false);
  return value;
}

bool IsAmount(const QString& s) {
  double value = 0;
  return ConvertAmount(s, value, true);
}

void SetRefusalObserver(TRefusalObserver observer) { gRefusalObserver = observer; }

bool RefusedForSize(const QString& s) {
  gRefusedForSize = false;
  double value = 0;
  return !ConvertAmount(s, value, true) && gRefusedForSize;
}

}  // namespace AmountHelper
