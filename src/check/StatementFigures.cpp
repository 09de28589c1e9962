// Rule 1 of the statement check: the figures a statement prints about itself.
//
// A figure is an amount with a label: before it on its line ("Opening
// Balance 366.39", "BALANCE BROUGHT FORWARD . 366.39", a label far left of
// its amount in a panel beside the table), after it ("512,40 SALDO
// INIZIALE"), or above it in a summary box, a row of labels over a row of
// values ("Previous balance  Payments  Purchases  New balance" over
// "820.15 - 820.15 + 1,210.44 = 1,210.44"). Labels are compared with their
// letters only, upper-cased and without accents, because statements kern
// them into pieces ("Ope ning Balance") and print them with and without
// colons; they are found on whole words inside a text, which may say more:
// a few words before the label ("Your closing balance"), and after it
// nothing but a date, a currency and the words that join them ("Nouveau
// solde en EUR au 31.03.2021", "Saldo em 03/11/2025"). A sentence that only
// mentions a balance ("Your closing balance may change") is no label.
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>

#include "check/FigureLabels.h"
#include "check/StatementCheck.h"
#include "pdf/Page.h"
#include "pdf/PrintedLines.h"
#include "pdf/StatementColumnMatches.h"
#include "pdf/TextElement.h"
#include "recognition/AmountHelper.h"
#include "recognition/DateHelper.h"
#include "recognition/MatchHelper.h"

namespace StatementCheck {
namespace {

QString Letters(const QString& s) {
  QString out;
  // Plain ASCII, most texts, decomposes into itself.
  if (std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 0x80; })) {
    out.reserve(s.size());
    for (const QChar c : s) {
      const char16_t u = c.unicode();
      if (u >= u'A' && u <= u'Z')
        out += c;
      else if (u >= u'a' && u <= u'z')
        out += QChar(u - u'a' + u'A');
    }
    return out;
  }
  for (const QChar c : s.normalized(QString::NormalizationForm_D))
    if (c.isLetter()) out += c.toUpper();
  return out;
}

bool IsBalanceKind(TFigureKind kind) {
  return kind == TFigureKind::Opening || kind == TFigureKind::Closing || kind == TFigureKind::BroughtForward ||
         kind == TFigureKind::CarriedForward || kind == TFigureKind::EitherBalance;
}

// The label lists by their letters.
struct TLabelTable {
  QHash<QString, TFigureKind> Kinds;
  QSet<QString> Pairs;  // totals lines printing money out and in side by side
  QSet<QString> Leading, Connectors;
  qsizetype Longest = 0;

  TLabelTable() {
    const auto add = [this](const QString& list, TFigureKind kind) {
      for (const QString& keyword : TMatchHelper::SplitCommaText(list)) {
        const QString letters = Letters(keyword);
        if (letters.isEmpty() || Kinds.contains(letters)) continue;
        Kinds.insert(letters, kind);
        Longest = std::max(Longest, letters.size());
      }
    };
    add(FigureLabels::OpeningLabels, TFigureKind::Opening);
    add(FigureLabels::ClosingLabels, TFigureKind::Closing);
    add(FigureLabels::BroughtForwardLabels, TFigureKind::BroughtForward);
    add(FigureLabels::CarriedForwardLabels, TFigureKind::CarriedForward);
    add(FigureLabels::EitherBalanceLabels, TFigureKind::EitherBalance);
    add(FigureLabels::TotalInLabels, TFigureKind::TotalIn);
    add(FigureLabels::TotalOutLabels, TFigureKind::TotalOut);
    add(FigureLabels::CardInLabels, TFigureKind::CardIn);
    add(FigureLabels::CardOutLabels, TFigureKind::CardOut);
    for (const QString& keyword : TMatchHelper::SplitCommaText(FigureLabels::TotalPairLabels)) {
      const QString letters = Letters(keyword);
      Pairs.insert(letters);
      Longest = std::max(Longest, letters.size());
    }
    for (const QString& keyword : TMatchHelper::SplitCommaText(FigureLabels::LeadingWords))
      Leading.insert(Letters(keyword));
    for (const QString& keyword : TMatchHelper::SplitCommaText(FigureLabels::ConnectorWords))
      Connectors.insert(Letters(keyword));
  }
};

const TLabelTable& Labels() {
  static const TLabelTable table;
  return table;
}

// ---- Amounts ----

enum class TSide { None, Credit, Debit };

// A balance-side marker standing after an amount, upper-cased letters
// ("CR", "KT", "HABEN", "DEBITEUR"); single letters only as printed in
// capitals, except "d" which statements print either way.
TSide SideOfMarker(const QString& letters, bool capitals) {
  static const QSet<QString> credit = {QStringLiteral("CR"), QStringLiteral("KT"), QStringLiteral("HABEN"),
                                       QStringLiteral("CREDITEUR")};
  static const QSet<QString> debit = {QStringLiteral("DR"), QStringLiteral("DT"), QStringLiteral("SOLL"),
                                      QStringLiteral("DEBITEUR")};
  if (credit.contains(letters)) return TSide::Credit;
  if (debit.contains(letters)) return TSide::Debit;
  if (letters == QLatin1String("D")) return TSide::Debit;
  if (capitals && (letters == QLatin1String("C") || letters == QLatin1String("H"))) return TSide::Credit;
  if (capitals && letters == QLatin1String("S")) return TSide::Debit;
  return TSide::None;
}

bool IsCurrencySign(QChar c) {
  return c == QChar(0x20AC) || c == QLatin1Char('$') || c == QChar(0x00A3) || c == QChar(0x00A5);
}

// A currency named after or before an amount: a sign, an ISO code, "Euro".
bool IsCurrencyWord(const QString& word) {
  static const QSet<QString> words = {QStringLiteral("EURO"), QStringLiteral("EUROS"), QStringLiteral("REAIS"),
                                      QStringLiteral("RAND")};
  if (word.isEmpty()) return false;
  if (word.size() == 1) return IsCurrencySign(word[0]);
  if (word == QLatin1String("R$") || word == QLatin1String("US$")) return true;
  if (word.size() == 3 && std::all_of(word.begin(), word.end(), [](QChar c) { return c >= u'A' && c <= u'Z'; }))
    return true;
  return words.contains(word.toUpper());
}

bool IsBlank(QChar c) { return c == QLatin1Char(' ') || (c.unicode() >= u'\t' && c.unicode() <= u'\r') || c.unicode() == 0xA0; }

bool IsLetterChar(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= 0xC0 && u <= 0x24F && u != 0xD7 && u != 0xF7);
}

// "2 087,15", "1 177.79": thousands grouped by blanks.
bool BlankGrouped(const QString& v) {
  const qsizetype mark = std::max(v.lastIndexOf(QLatin1Char('.')), v.lastIndexOf(QLatin1Char(',')));
  if (mark < 1 || v.size() - mark != 3) return false;
  const QStringList groups = v.left(mark).split(QLatin1Char(' '));
  if (groups.size() < 2 || groups.first().isEmpty() || groups.first().size() > 3) return false;
  for (qsizetype k = 0; k < groups.size(); ++k) {
    const QString& g = groups[k];
    if ((k > 0 && g.size() != 3) || !std::all_of(g.begin(), g.end(), [](QChar c) { return c.isDigit(); }))
      return false;
  }
  return v[mark + 1].isDigit() && v[mark + 2].isDigit();
}

// Reads an amount with its signs, markers and currency; `next`, the element
// after it, may hold its marker or currency, and then counts as used.
std::optional<TMoney> ReadMoneyBeside(QString value, const QString& next, bool* usedNext) {
  *usedNext = false;
  // Most texts of a page hold no digit at all.
  if (std::none_of(value.begin(), value.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) return std::nullopt;
  TMoney money;
  value = value.trimmed();
  bool marked = false;
  const auto mark = [&money, &marked](TSide side) {
    marked = true;
    if (side == TSide::Credit) money.Credit = true;
    if (side == TSide::Debit) money.Minus = money.Debit = true;
  };
  // What follows the number: a marker, a currency, a trailing minus.
  for (int round = 0; round < 3 && !value.isEmpty(); ++round) {
    const QChar last = value.back();
    if (last == QLatin1Char('-') && value.size() > 1) {
      money.Minus = true;
      value.chop(1);
    } else if (IsCurrencySign(last)) {
      value.chop(1);
    } else if (IsLetterChar(last)) {
      qsizetype from = value.size();
      while (from > 0 && IsLetterChar(value[from - 1])) --from;
      if (from == 0) return std::nullopt;
      const QString word = value.mid(from);
      const QString letters = Letters(word);
      const bool capitals = word == word.toUpper();
      TSide side = marked ? TSide::None : SideOfMarker(letters, capitals);
      qsizetype cut = word.size();
      // "12.00CD": a marker at the end of the letters.
      if (side == TSide::None && !marked && word.size() == 2 && value[from - 1].isDigit()) {
        side = SideOfMarker(letters.right(1), capitals);
        if (letters.right(1) != QLatin1String("D")) side = TSide::None;
        cut = 1;
      }
      if (side != TSide::None) {
        mark(side);
        value.chop(cut);
      } else if (IsCurrencyWord(word) && (IsBlank(value[from - 1]) || value[from - 1].isDigit())) {
        value.chop(word.size());
      } else {
        break;
      }
    } else {
      break;
    }
    while (!value.isEmpty() && IsBlank(value.back())) value.chop(1);
  }
  if (!marked && !next.isEmpty()) {
    const QString n = next.trimmed();
    if (n.size() <= 9 && std::all_of(n.begin(), n.end(), IsLetterChar)) {
      const TSide side = SideOfMarker(Letters(n), n == n.toUpper());
      if (side != TSide::None) {
        mark(side);
        *usedNext = true;
      }
    }
  }
  if (value.startsWith(QLatin1Char('(')) && value.endsWith(QLatin1Char(')'))) {
    money.Minus = true;
    value = value.mid(1, value.size() - 2);
  }
  // Before the number: a sign and a currency sign or code ("£", "EUR",
  // "R$", "-R146.10", "R$ -1,00"); any longer text makes it no amount of
  // its own.
  qsizetype start = 0;
  while (start < value.size() && !value[start].isDigit()) {
    const QChar c = value[start];
    if (c == QLatin1Char('-') || c == QChar(0x2212)) money.Minus = true;
    ++start;
  }
  if (start > 0) {
    QString prefix = value.left(start);
    prefix.remove(QLatin1Char('-')).remove(QChar(0x2212)).remove(QLatin1Char('+'));
    if (prefix.trimmed().size() > 3) return std::nullopt;
    value.remove(0, start);
  }
  if (value.isEmpty()) return std::nullopt;
  if (value.contains(QLatin1Char(' ')) && BlankGrouped(value)) value.remove(QLatin1Char(' '));
  if (!TTextElement::CheckIfAmount(value)) return std::nullopt;
  money.Magnitude = std::abs(AmountHelper::AmountOf(value));
  return money;
}

// An amount the PDF printed in two pieces ("10,0" "08.25", "653.1" "3",
// "1,31" "5.61", or "10,0 08.25" in one block).
bool IsSplitAmount(const QString& first, const QString& second) {
  // The cheap conditions first: most pairs are no amount at all.
  if (second.isEmpty() || !second[0].isDigit() || first.isEmpty() || !first[0].isDigit()) return false;
  static const QRegularExpression kPiece(QStringLiteral("^\\d[\\d,.]*$"));
  static const QRegularExpression kComplete(QStringLiteral("[.,]\\d\\d$"));
  // Thousands grouped with the other mark than the decimals: "1,31" "5.61"
  // can only be 1,315.61.
  static const QRegularExpression kGrouped(
      QStringLiteral("^\\d{1,3}((,\\d{3})+\\.|(\\.\\d{3})+,)\\d\\d(CR|DR|D)?$"));
  static const QRegularExpression kPlain(QStringLiteral("^\\d+[.,]\\d\\d(CR|DR|D)?$"));
  if (!first.contains(kPiece)) return false;
  const QString joined = first + second;
  return joined.contains(kGrouped) || (!first.contains(kComplete) && joined.contains(kPlain));
}

// ---- Tokens ----

// One token of a printed line: text (possibly a date), or an amount, with
// where its element stands.
struct TToken {
  QString Text;
  std::optional<TMoney> Money;
  bool Date = false;
  int Left = 0;
  int Right = 0;
  QString Printed;  // the amount as printed, for the trace
};

// Signs printed between the values of a summary box: no text of their own.
bool IsOperator(const QString& v) {
  return v == QLatin1String("+") || v == QLatin1String("-") || v == QString(QChar(0x2212)) ||
         v == QLatin1String("=") || v == QLatin1String("./.");
}

// A text with its parenthetical remarks taken out ("Nouveau solde (en
// francs : 24 123,45)"); "(12.00)", an amount, stays.
QString WithoutRemarks(const QString& v) {
  if (!v.contains(QLatin1Char('('))) return v;
  QString out;
  qsizetype k = 0;
  while (k < v.size()) {
    const qsizetype open = v.indexOf(QLatin1Char('('), k);
    if (open < 0) break;
    const qsizetype close = v.indexOf(QLatin1Char(')'), open);
    const QString inside = v.mid(open + 1, close < 0 ? -1 : close - open - 1);
    if (!std::any_of(inside.begin(), inside.end(), IsLetterChar)) {
      out += v.mid(k, (close < 0 ? v.size() : close + 1) - k);
    } else {
      out += v.mid(k, open - k);
    }
    if (close < 0) return out;
    k = close + 1;
  }
  return out + v.mid(k);
}

bool HasDigit(const QString& s) {
  return std::any_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Whether words holding digits are one number: one word, or thousands
// grouped by blanks ("2 087,15"), not "10, 2021" or "12.00 3.00".
bool OneNumber(const QStringList& words) {
  QStringList digits;
  for (const QString& w : words)
    if (HasDigit(w)) digits.append(w);
  if (digits.size() < 2) return true;
  QString joined = digits.join(QLatin1Char(' '));
  while (!joined.isEmpty() && !joined.front().isDigit()) joined.remove(0, 1);
  while (!joined.isEmpty() && !joined.back().isDigit()) joined.chop(1);
  return BlankGrouped(joined);
}

QList<TToken> Tokens(const PrintedLines::TPrintedLine& line) {
  QList<TToken> tokens;
  for (int k = 0; k < line.size(); ++k) {
    const TTextElement* e = line[k];
    const TToken place{QString(), std::nullopt, false, e->Left, e->Right(), QString()};
    if (e->isDate()) {
      TToken t = place;
      t.Text = e->Value();
      t.Date = true;
      tokens.append(t);
      continue;
    }
    QString value = e->Value().trimmed();
    if (IsOperator(value)) continue;
    if (k + 1 < line.size()) {
      const TTextElement* n = line[k + 1];
      if (n->Left - e->Right() <= e->Height && IsSplitAmount(value, n->Value().trimmed())) {
        value += n->Value().trimmed();
        ++k;
      }
    }
    if (const qsizetype blank = value.indexOf(QLatin1Char(' '));
        blank > 0 && IsSplitAmount(value.left(blank), value.mid(blank + 1)))
      value.remove(blank, 1);
    const QString next = k + 1 < line.size() ? line[k + 1]->Value() : QString();
    bool usedNext = false;
    if (std::optional<TMoney> money = ReadMoneyBeside(value, next, &usedNext)) {
      TToken t = place;
      t.Money = money;
      t.Printed = value;
      tokens.append(t);
      if (usedNext) ++k;
      continue;
    }
    value = WithoutRemarks(value);
    if (!HasDigit(value)) {
      TToken t = place;
      t.Text = value;
      tokens.append(t);
      continue;
    }
    // Amounts inside a text: "Previous Balance 2,549.97", "512,40 SALDO
    // INIZIALE", "Saldo em 03/11/2025 R$ 529.651,65 C".
    const QStringList words = value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString text;
    const auto flushText = [&] {
      if (text.isEmpty()) return;
      TToken t = place;
      t.Text = text;
      tokens.append(t);
      text.clear();
    };
    for (qsizetype w = 0; w < words.size();) {
      qsizetype taken = 0;
      const bool start = HasDigit(words[w]) || (w + 1 < words.size() && words[w].size() <= 3 && HasDigit(words[w + 1]));
      for (qsizetype n = std::min<qsizetype>(4, words.size() - w); start && n >= 1 && !taken; --n) {
        const QString piece = words.mid(w, n).join(QLatin1Char(' '));
        if (!HasDigit(piece) || !OneNumber(words.mid(w, n))) continue;
        bool unused = false;
        if (std::optional<TMoney> money = ReadMoneyBeside(piece, QString(), &unused)) {
          flushText();
          TToken t = place;
          t.Money = money;
          t.Printed = piece;
          tokens.append(t);
          taken = n;
        }
      }
      if (taken) {
        w += taken;
        continue;
      }
      if (!text.isEmpty()) text += QLatin1Char(' ');
      text += words[w];
      ++w;
    }
    flushText();
  }
  return tokens;
}

// ---- Labels ----

// A label found in a text.
struct TLabelHit {
  TFigureKind Kind = TFigureKind::Opening;
  bool Pair = false;
  bool DebitSide = false;  // "Solde débiteur"
  QString Text;
};

// Whether the words from `from` on are nothing but dates, currencies,
// markers, connectors and punctuation; `debit` learns a debit-side word.
bool OnlyQualifiers(const QStringList& words, const QStringList& letters, qsizetype from, bool* debit,
                    QString* stray) {
  const TLabelTable& table = Labels();
  for (qsizetype i = from; i < words.size();) {
    const QString& l = letters[i];
    if (l.isEmpty() || table.Connectors.contains(l) || IsCurrencyWord(words[i])) {
      ++i;
      continue;
    }
    const TSide side = SideOfMarker(l, words[i] == words[i].toUpper());
    if (side != TSide::None) {
      if (side == TSide::Debit) *debit = true;
      ++i;
      continue;
    }
    // A date in words: "31 Mar 2021", "June 10, 2021", "1. März".
    qsizetype dateEnd = -1;
    for (qsizetype first = std::max<qsizetype>(from, i - 1); first <= i && dateEnd < 0; ++first)
      for (qsizetype n = std::min<qsizetype>(3, words.size() - first); n >= 1 && dateEnd < 0; --n)
        if (first + n > i && TDateHelper::ReadsAsDate(words.mid(first, n).join(QLatin1Char(' '))))
          dateEnd = first + n;
    if (dateEnd < 0) {
      *stray = words[i];
      return false;
    }
    i = dateEnd;
  }
  return true;
}

// The label in `text`: whole words whose letters are a label's, after them
// only qualifiers (OnlyQualifiers), before them only words of their own
// elements (`firstWordOfElement` marks where each element's words start;
// empty: all one element) or leading words ("Total", "Your"). `whyNot`
// learns why a label found was not taken.
std::optional<TLabelHit> FindLabel(const QStringList& words, const QList<bool>& firstWordOfElement,
                                   QString* whyNot) {
  const TLabelTable& table = Labels();
  QStringList letters;
  letters.reserve(words.size());
  for (const QString& w : words) letters.append(w == QLatin1String("&") ? QStringLiteral("AND") : Letters(w));
  // Words before the label within its element: leading words or none.
  bool freeBefore = true;  // all words so far are free to stand before a label
  for (qsizetype s = 0; s < words.size(); ++s) {
    if (!firstWordOfElement.isEmpty() && firstWordOfElement[s]) freeBefore = true;
    const bool startOk = freeBefore && !letters[s].isEmpty();
    if (!letters[s].isEmpty() && !table.Leading.contains(letters[s])) freeBefore = false;
    if (!startOk) continue;
    QString joined;
    qsizetype best = -1;
    for (qsizetype e = s; e < words.size() && joined.size() + letters[e].size() <= table.Longest; ++e) {
      joined += letters[e];
      if (table.Kinds.contains(joined) || table.Pairs.contains(joined)) best = e + 1;
    }
    // The longest label from here that has only qualifiers after it.
    for (qsizetype e = best; e > s; --e) {
      QString label;
      for (qsizetype k = s; k < e; ++k) label += letters[k];
      const bool pair = table.Pairs.contains(label);
      if (!pair && !table.Kinds.contains(label)) continue;
      bool debit = false;
      QString stray;
      if (!OnlyQualifiers(words, letters, e, &debit, &stray)) {
        if (whyNot && whyNot->isEmpty())
          *whyNot = QStringLiteral("\"%1\" follows the label").arg(stray);
        continue;
      }
      TLabelHit hit;
      hit.Pair = pair;
      hit.Kind = pair ? TFigureKind::TotalIn : table.Kinds.value(label);
      hit.DebitSide = debit || label.endsWith(QLatin1String("DEBITEUR"));
      hit.Text = words.mid(s).join(QLatin1Char(' '));
      return hit;
    }
  }
  return std::nullopt;
}

std::optional<TLabelHit> FindLabel(const QList<TToken>& tokens, qsizetype from, qsizetype to, bool apart,
                                   QString* whyNot) {
  QStringList words;
  QList<bool> first;
  for (qsizetype k = from; k < to; ++k) {
    const QStringList w = tokens[k].Text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < w.size(); ++i) {
      words.append(w[i]);
      first.append(apart && i == 0);
    }
  }
  return FindLabel(words, apart ? first : QList<bool>(), whyNot);
}

QString PlaceText(TLabelPlace place) {
  switch (place) {
    case TLabelPlace::Before:
      return QStringLiteral("same line");
    case TLabelPlace::After:
      return QStringLiteral("after");
    case TLabelPlace::Above:
      return QStringLiteral("above");
  }
  return QString();
}

QString KindText(TFigureKind kind) {
  switch (kind) {
    case TFigureKind::Opening:
      return QStringLiteral("opening");
    case TFigureKind::Closing:
      return QStringLiteral("closing");
    case TFigureKind::BroughtForward:
      return QStringLiteral("brought forward");
    case TFigureKind::CarriedForward:
      return QStringLiteral("carried forward");
    case TFigureKind::EitherBalance:
      return QStringLiteral("balance");
    case TFigureKind::TotalIn:
    case TFigureKind::CardIn:
      return QStringLiteral("money in");
    case TFigureKind::TotalOut:
    case TFigureKind::CardOut:
      return QStringLiteral("money out");
  }
  return QString();
}

// Whether the amount column at `left`..`right` is titled as money in (true)
// or money out (false) by the nearest title above it on the page.
std::optional<bool> ColumnIsMoneyIn(const QList<QList<TToken>>& lines, qsizetype lineIndex, int left, int right) {
  for (qsizetype l = lineIndex - 1; l >= 0; --l) {
    for (const TToken& t : lines[l]) {
      if (t.Money || t.Date || t.Right < left - 20 || t.Left > right + 20) continue;
      if (TMatchHelper::Match(t.Text, StatementColumnMatches::CreditColumnMatches, false, false)) return true;
      if (TMatchHelper::Match(t.Text, StatementColumnMatches::DebitColumnMatches, false, false)) return false;
    }
  }
  return std::nullopt;
}

class TPageReader {
 public:
  TPageReader(const TPage& page, int pageIndex, TPrintedFigures& out) : FPageIndex(pageIndex), FOut(out) {
    for (const PrintedLines::TPrintedLine& line : PrintedLines::Of(page)) {
      if (line.isEmpty()) continue;
      FLines.append(Tokens(line));
      FTops.append(line.first()->Top);
      FHeights.append(line.first()->Height);
    }
  }

  void Read() {
    QList<QList<int>> unlabelled(FLines.size());
    for (qsizetype l = 0; l < FLines.size(); ++l) unlabelled[l] = ReadLine(l);
    for (qsizetype l = 1; l < FLines.size(); ++l)
      if (!unlabelled[l].isEmpty()) ReadBelowLabels(l, unlabelled[l]);
  }

 private:
  void Add(TFigureKind kind, const TToken& amount, const TLabelHit& hit, TLabelPlace place, qsizetype line) {
    TPrintedFigure f;
    f.Kind = kind;
    f.Money = *amount.Money;
    if (hit.DebitSide) f.Money.Minus = f.Money.Debit = true;
    f.Label = hit.Text;
    f.Place = place;
    f.Page = FPageIndex;
    f.Top = FTops[line];
    f.Left = amount.Left;
    f.Right = amount.Right;
    f.Height = FHeights[line];
    FOut.Figures.append(f);
  }

  void NotTaken(const QString& text, const TToken& amount, const QString& why) {
    FOut.NotTaken.append(QStringLiteral("\"%1\" beside %2 on page %3: %4")
                             .arg(text.simplified(), amount.Printed.simplified())
                             .arg(FPageIndex + 1)
                             .arg(why));
  }

  // The figures of one line whose label stands on it; gives the amounts
  // (token indexes) left without a label.
  QList<int> ReadLine(qsizetype l) {
    const QList<TToken>& tokens = FLines[l];
    // Runs of amounts (a date between two amounts stays in the run) and the
    // texts between them.
    struct TGroup {
      bool Money;
      qsizetype From, To;  // token range
    };
    QList<TGroup> groups;
    for (qsizetype k = 0; k < tokens.size(); ++k) {
      const bool money = tokens[k].Money.has_value() ||
                         (tokens[k].Date && !groups.isEmpty() && groups.last().Money && k + 1 < tokens.size() &&
                          tokens[k + 1].Money);
      if (groups.isEmpty() || groups.last().Money != money)
        groups.append({money, k, k + 1});
      else
        groups.last().To = k + 1;
    }
    QList<int> unlabelled;
    for (qsizetype g = 0; g < groups.size(); ++g) {
      if (!groups[g].Money) continue;
      QList<int> amounts;
      for (qsizetype k = groups[g].From; k < groups[g].To; ++k)
        if (tokens[k].Money) amounts.append(int(k));
      QString whyNot;
      std::optional<TLabelHit> hit;
      TLabelPlace place = TLabelPlace::Before;
      if (g > 0) hit = FindLabel(tokens, groups[g - 1].From, groups[g - 1].To, true, &whyNot);
      if (!hit && g + 1 < groups.size()) {
        // The label after the amount, unless it is the next amount's.
        const TGroup& after = groups[g + 1];
        const bool nextsOwn =
            g + 2 < groups.size() && FindLabel(tokens, after.From, after.To, true, nullptr).has_value();
        if (!nextsOwn) {
          hit = FindLabel(tokens, after.From, after.To, false, &whyNot);
          place = TLabelPlace::After;
        }
      }
      if (!hit) {
        if (!whyNot.isEmpty() && g > 0) {
          QString text;
          for (qsizetype k = groups[g - 1].From; k < groups[g - 1].To; ++k) text += tokens[k].Text + QLatin1Char(' ');
          NotTaken(text, tokens[amounts.first()], whyNot);
        }
        unlabelled.append(amounts);
        continue;
      }
      if (hit->Pair) {
        // Money out and money in side by side, in their columns' order.
        if (amounts.size() < 2) {
          NotTaken(hit->Text, tokens[amounts.first()], QStringLiteral("a totals line with one amount"));
          continue;
        }
        const TToken& a = tokens[amounts[0]];
        const TToken& b = tokens[amounts[1]];
        const std::optional<bool> firstIn = ColumnIsMoneyIn(FLines, l, a.Left, a.Right);
        const std::optional<bool> secondIn = ColumnIsMoneyIn(FLines, l, b.Left, b.Right);
        const bool inFirst = (firstIn && *firstIn) || (secondIn && !*secondIn);
        Add(TFigureKind::TotalIn, inFirst ? a : b, *hit, place, l);
        Add(TFigureKind::TotalOut, inFirst ? b : a, *hit, place, l);
        continue;
      }
      // A balance is the run's last amount (a totals row ending in the
      // balance: "Saldo Final 5.743.837,97 5.744.000,00 16.277,36"), a
      // total its first.
      Add(hit->Kind, tokens[IsBalanceKind(hit->Kind) ? amounts.last() : amounts.first()], *hit, place, l);
    }
    return unlabelled;
  }

  // A summary box: the labels on the line above, the values on this one,
  // each value under its label.
  void ReadBelowLabels(qsizetype l, const QList<int>& amounts) {
    const qsizetype above = l - 1;
    if (FTops[l] - FTops[above] > 3 * std::max(FHeights[l], 1)) return;
    struct TTitle {
      TLabelHit Hit;
      int Left, Right;
    };
    QList<TTitle> titles;
    bool anyBalance = false;
    for (const TToken& t : FLines[above]) {
      if (t.Money) return;  // a line of figures, no labels
      if (t.Date) continue;
      const std::optional<TLabelHit> hit =
          FindLabel(t.Text.split(QLatin1Char(' '), Qt::SkipEmptyParts), QList<bool>(), nullptr);
      if (!hit || hit->Pair) continue;
      titles.append({*hit, t.Left, t.Right});
      anyBalance = anyBalance || IsBalanceKind(hit->Kind);
    }
    if (titles.isEmpty()) return;
    // A table's column titles ("Money in  Money out  Balance") are no
    // summary: a summary box names a balance, and more than one figure.
    if (titles.size() < 2 || !anyBalance) {
      NotTaken(titles.first().Hit.Text, FLines[l][amounts.first()],
               QStringLiteral("the line above names no balance and one more figure"));
      return;
    }
    const QList<TToken>& tokens = FLines[l];
    QList<int> titleOf(amounts.size(), -1);
    if (titles.size() == amounts.size()) {
      for (qsizetype k = 0; k < amounts.size(); ++k) titleOf[k] = int(k);
    } else {
      // Each value under the title it overlaps most, or whose middle is
      // nearest.
      for (qsizetype k = 0; k < amounts.size(); ++k) {
        const TToken& a = tokens[amounts[k]];
        double best = 1e9;
        for (qsizetype t = 0; t < titles.size(); ++t) {
          const int overlap = std::min(a.Right, titles[t].Right) - std::max(a.Left, titles[t].Left);
          const double distance = overlap > 0 ? -overlap
                                              : std::abs((a.Left + a.Right) / 2.0 -
                                                         (titles[t].Left + titles[t].Right) / 2.0);
          if (distance < best && distance < (titles[t].Right - titles[t].Left) + (a.Right - a.Left)) {
            best = distance;
            titleOf[k] = int(t);
          }
        }
      }
    }
    for (qsizetype k = 0; k < amounts.size(); ++k)
      if (titleOf[k] >= 0) Add(titles[titleOf[k]].Hit.Kind, tokens[amounts[k]], titles[titleOf[k]].Hit,
                               TLabelPlace::Above, l);
  }

  int FPageIndex;
  TPrintedFigures& FOut;
  QList<QList<TToken>> FLines;
  QList<int> FTops, FHeights;
};

}  // namespace

std::optional<TMoney> ReadMoney(const QString& value) {
  bool unused = false;
  return ReadMoneyBeside(value, QString(), &unused);
}

double SignedBalance(const TMoney& money, bool card) {
  // A card's printed balance is owed money; marked CR (or minus) it is money
  // the card holds for its holder, marked DR it is owed all the same.
  if (card) return (money.Credit || money.Minus) && !money.Debit ? money.Magnitude : -money.Magnitude;
  return money.Minus ? -money.Magnitude : money.Magnitude;
}

TPrintedFigures FindFigures(const QList<TPage*>& pages) {
  TPrintedFigures printed;
  for (int p = 0; p < pages.size(); ++p) TPageReader(*pages[p], p, printed).Read();
  return printed;
}

QList<TFigures> FiguresOf(const TPrintedFigures& printed, bool card, int accounts,
                          const std::function<int(int pageIndex, int top)>& sectionOf) {
  struct TFound {
    std::optional<double> opening, summaryClosing, broughtForward, carriedForward, in, out, cardIn, cardOut;
    QList<double> either;
  };
  QList<TFound> sections(accounts);
  for (const TPrintedFigure& f : printed.Figures) {
    const int section = sectionOf(f.Page, f.Top);
    if (section < 0 || section >= accounts) continue;
    TFound& s = sections[section];
    const double balance = SignedBalance(f.Money, card);
    switch (f.Kind) {
      case TFigureKind::Opening:
        if (!s.opening) s.opening = balance;
        break;
      case TFigureKind::BroughtForward:
        if (!s.broughtForward) s.broughtForward = balance;
        break;
      case TFigureKind::Closing:
        if (!s.summaryClosing) s.summaryClosing = balance;
        break;
      case TFigureKind::CarriedForward:
        s.carriedForward = balance;
        break;
      case TFigureKind::EitherBalance:
        s.either.append(balance);
        break;
      case TFigureKind::TotalIn:
        if (!s.in) s.in = f.Money.Magnitude;
        break;
      case TFigureKind::TotalOut:
        if (!s.out) s.out = f.Money.Magnitude;
        break;
      case TFigureKind::CardIn:
        if (!s.cardIn) s.cardIn = f.Money.Magnitude;
        break;
      case TFigureKind::CardOut:
        if (!s.cardOut) s.cardOut = f.Money.Magnitude;
        break;
    }
  }
  QList<TFigures> all;
  for (const TFound& f : sections) {
    TFigures figures;
    figures.Card = card;
    // One wording for both balances: the first printed opens, the last
    // closes; a single one may be either.
    const bool twoEither = f.either.size() >= 2;
    figures.Opening = f.opening          ? f.opening
                      : f.broughtForward ? f.broughtForward
                      : twoEither        ? std::optional<double>(f.either.first())
                                         : std::nullopt;
    figures.Closing = f.summaryClosing   ? f.summaryClosing
                      : f.carriedForward ? f.carriedForward
                      : twoEither        ? std::optional<double>(f.either.last())
                                         : std::nullopt;
    // A total counts only beside its partner: a lone "Credits 12.00" may be
    // anything, money in and out printed together are the statement's totals.
    std::optional<double> in = f.in, out = f.out;
    if (card && !(in && out) && f.cardIn && f.cardOut) {
      in = f.cardIn;
      out = f.cardOut;
    }
    if (in && out) {
      figures.TotalIn = in;
      figures.TotalOut = out;
    }
    all.append(figures);
  }
  return all;
}

TFigures FiguresOf(const TPrintedFigures& printed, bool card) {
  return FiguresOf(printed, card, 1, [](int, int) { return 0; }).first();
}

TFigures ReadFigures(const QList<TPage*>& pages, bool card) { return FiguresOf(FindFigures(pages), card); }

QStringList TraceLines(const TPrintedFigures& printed) {
  QStringList lines;
  for (const TPrintedFigure& f : printed.Figures) {
    QString value = FormatFigure(f.Money.Magnitude);
    if (f.Money.Debit)
      value += QStringLiteral(" debit");
    else if (f.Money.Minus)
      value = QLatin1Char('-') + value;
    if (f.Money.Credit) value += QStringLiteral(" credit");
    lines << QStringLiteral("figure: %1 %2 \"%3\" (%4, page %5)")
                 .arg(KindText(f.Kind), value, f.Label.simplified(), PlaceText(f.Place))
                 .arg(f.Page + 1);
  }
  for (const QString& n : printed.NotTaken) lines << QStringLiteral("label not taken: ") + n;
  return lines;
}

}  // namespace StatementCheck
