#include "pdf/TextElement.h"

#include "pdf/Line.h"
#include "platform/LocaleData.h"
#include "recognition/AmountHelper.h"
#include "recognition/DateHelper.h"
#include "recognition/MatchHelper.h"

namespace {

const QString kNil = QStringLiteral("\"NIL\"");

QString WithoutCheckMarks(const QString& s) {
  QString rest = s;
  rest.remove(QLatin1Char('^'));
  rest.remove(QLatin1Char('*'));
  return rest.trimmed();
}

bool ReadsAsPositiveInteger(const QString& s) { return TTextElement::ReadInteger(s, 0) > 0; }

// The decimals test of CheckIfAmount: the (at most) two characters after the
// first mark read as an integer of 0 or more.
bool HasDecimalsAfter(const QString& s, QChar mark) {
  const qsizetype p = s.indexOf(mark);
  return p >= 0 && TTextElement::ReadInteger(s.mid(p + 1, 2), -1) >= 0;
}

}  // namespace

TTextElement::TTextElement(const QString& aValue) { SetValue(aValue); }

TTextElement::TTextElement(const QString& aValue, int aTop, int aLeft, int aHeight, int aWidth)
    : TTextElement(aValue) {
  Top = aTop;
  Left = aLeft;
  Height = aHeight;
  Width = aWidth;
}

void TTextElement::SetValue(const QString& aValue) {
  FValue = aValue;
  FAmountKnown = false;
  const qsizetype firstDot = FValue.indexOf(QLatin1Char('.'));
  const bool twoDots = firstDot >= 0 && FValue.indexOf(QLatin1Char('.'), firstDot + 1) >= 0;

  if (TMatchHelper::Match(FValue, kNil, true, true, QString())) {
    FElementType = TTextElementType::tenumber;
    return;
  }

  const bool readsAsDate = TDateHelper::IsDate(FValue);
  bool isDateValue = readsAsDate && !FValue.contains(QLatin1Char('$'));
  if (isDateValue && !twoDots && !FValue.contains(QLatin1Char('/')) && !FValue.contains(QLatin1Char('-')) &&
      !FValue.contains(QLatin1Char(' '))) {
    // Without a separator the reader takes plain numbers such as account or
    // reference numbers for dates; only the compact lengths of 15JAN, 15JAN17
    // or 15JAN2017 are kept.
    const qsizetype n = FValue.size();
    isDateValue = (n == 5 || n == 7 || n == 9) && !FValue.contains(QLatin1Char(',')) &&
                  !FValue.contains(QLatin1Char('.'));
  }
  // Whether a "." separates date parts is the date reader's decision for
  // each text (two dots make 31.12.2016 a date, one dot makes 12.50 none): a
  // page number "1/2" or a decimal amount seen before must not switch dotted
  // dates off for the rest of the statement.
  if (isDateValue) {
    FElementType = TTextElementType::tedate;
    return;
  }

  if (AmountHelper::IsAmount(FValue)) {
    FElementType = TTextElementType::tenumber;
    return;
  }

  FElementType = TTextElementType::tetext;
}

double TTextElement::AmountValue() const { return AmountHelper::AmountOf(FValue); }

double TTextElement::DateValue() const {
  double date = 0;
  if (!TDateHelper::ConvertDate(FValue, date, Year)) return 0;
  return date;
}

bool TTextElement::isAmount() const {
  const QChar mark = Platform::LocaleData().DecimalSeparator;
  if (!FAmountKnown || FAmountMark != mark) {
    FIsAmount = CheckIfAmount(FValue);
    FAmountMark = mark;
    FAmountKnown = true;
  }
  return FIsAmount;
}

bool TTextElement::isWholeNumber() const {
  if (FElementType == TTextElementType::tenumber && !FValue.contains(QLatin1Char('.')) &&
      !FValue.contains(QLatin1Char(',')) && FValue.size() < 6)
    return true;
  return ReadsAsPositiveInteger(WithoutCheckMarks(FValue));
}

QString TTextElement::ElementTypeAsString() const {
  switch (FElementType) {
    case TTextElementType::tedate:
      return QStringLiteral("date");
    case TTextElementType::tenumber:
      return QStringLiteral("number");
    default:
      return QStringLiteral("text");
  }
}

namespace {

template <typename Accepts>
bool SplitAfterPrefix(const QString& value, Accepts accepts, QString& prefix, QString& rest) {
  // Positions are 1-based as in "the blank at position i"; the longest
  // qualifying prefix wins.
  for (qsizetype i = qMin<qsizetype>(20, value.size()); i >= 2; --i) {
    if (value.at(i - 1) != QLatin1Char(' ')) continue;
    const QString head = value.left(i - 1);
    if (!accepts(head)) continue;
    prefix = head;
    rest = value.mid(i).trimmed();
    return true;
  }
  return false;
}

// The date reader takes a last part without digits for the year 2000
// ("01/15 PAYMENT" reads as 15 January 2000), so the longest prefix it accepts
// can swallow the first words of the memo. A date prefix must end in a word
// with a digit or in a month name.
bool EndsLikeADate(const QString& prefix) {
  const QString lastWord = prefix.mid(prefix.lastIndexOf(QLatin1Char(' ')) + 1);
  for (const QChar c : lastWord)
    if (c.isDigit()) return true;
  return TDateHelper::HasMonth(lastWord);
}

}  // namespace

bool TTextElement::ExtractDate(QString& sdate, QString& smemo) const {
  return SplitAfterPrefix(
      FValue, [](const QString& s) { return EndsLikeADate(s) && TDateHelper::IsDate(s, false); }, sdate,
      smemo);
}

bool TTextElement::ExtractAmount(QString& samount, QString& smemo) const {
  return SplitAfterPrefix(
      FValue, [](const QString& s) { return AmountHelper::IsAmount(s); }, samount, smemo);
}

bool TTextElement::StartsWithDate() const {
  QString sdate;
  QString smemo;
  return ExtractDate(sdate, smemo);
}

bool TTextElement::CheckIfAmount(const QString& s) {
  if (!AmountHelper::IsAmount(s)) return false;
  // A value without decimals (a check or reference number) is no amount.
  if (HasDecimalsAfter(s, QLatin1Char('.'))) return true;
  return HasDecimalsAfter(s, QLatin1Char(','));
}

bool TTextElement::CheckIfDate(const QString& s) { return TDateHelper::IsDate(s, false); }

bool TTextElement::CheckIfNumber(const QString& s) { return ReadsAsPositiveInteger(WithoutCheckMarks(s)); }

int TTextElement::ReadInteger(const QString& s, int defaultValue) {
  qsizetype i = 0;
  const qsizetype n = s.size();
  while (i < n && s.at(i) == QLatin1Char(' ')) ++i;
  bool negative = false;
  if (i < n && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-'))) {
    negative = s.at(i) == QLatin1Char('-');
    ++i;
  }
  int base = 10;
  if (i < n && s.at(i) == QLatin1Char('$')) {
    base = 16;
    ++i;
  } else if (i + 1 < n && s.at(i) == QLatin1Char('0') &&
             (s.at(i + 1) == QLatin1Char('x') || s.at(i + 1) == QLatin1Char('X'))) {
    base = 16;
    i += 2;
  }
  if (i >= n) return defaultValue;
  const qint64 limit = base == 16 ? 0xFFFFFFFFLL : 2147483648LL;
  qint64 magnitude = 0;
  for (; i < n; ++i) {
    const char16_t c = s.at(i).unicode();
    int digit = -1;
    if (c >= u'0' && c <= u'9') {
      digit = c - u'0';
    } else if (base == 16 && c >= u'a' && c <= u'f') {
      digit = c - u'a' + 10;
    } else if (base == 16 && c >= u'A' && c <= u'F') {
      digit = c - u'A' + 10;
    }
    if (digit < 0) return defaultValue;
    magnitude = magnitude * base + digit;
    if (magnitude > limit) return defaultValue;
  }
  if (base == 16) {
    // Hexadecimal digits give the 32-bit pattern: $FFFFFFFF reads as -1.
    const quint32 pattern = quint32(magnitude);
    return qint32(negative ? 0u - pattern : pattern);
  }
  if (!negative && magnitude > 2147483647LL) return defaultValue;
  return int(negative ? -magnitude : magnitude);
}

bool TTextElement::FitsElementVertically(const TTextElement& t) const {
  return Right() >= t.Left && t.Right() >= Left;
}

bool TTextElement::FitsLineHorizontally(const TLine& line) const {
  return Bottom() >= line.Top && line.Bottom >= Top;
}

bool TTextElement::FitsLineVertically(const TLine& header) const {
  return Right() >= header.Left && header.Right >= Left;
}

bool TTextElement::UnderLine(const TLine& line) const {
  return line.Left < Right() && Left < line.Right && line.Left < HMiddle();
}
