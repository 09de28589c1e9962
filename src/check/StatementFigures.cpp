// Rule 1 of the statement check: the figures a statement prints about itself.
//
// A figure is an amount with a label standing right before it on the same
// line: "Opening Balance 366.39", "BALANCE BROUGHT FORWARD . 366.39",
// "Previous Balance 2,549.97". Labels are compared with their letters only,
// upper-cased and without accents, because statements kern them into pieces
// ("Ope ning Balance") and print them with and without colons; the label is
// the whole text between the amount and the element before the label (a
// date, another amount or the line's start), or a tail of it, so that an
// address printed on the same line left of a summary box does not hide it.
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>

#include "check/StatementCheck.h"
#include "pdf/Page.h"
#include "pdf/PrintedLines.h"
#include "pdf/TextElement.h"
#include "recognition/AmountHelper.h"
#include "recognition/DateHelper.h"

namespace StatementCheck {
namespace {

enum class TKind { None, Opening, Closing, BroughtForward, CarriedForward, TotalIn, TotalOut };

struct TLabel {
  const char* Letters;
  TKind Kind;
};

// Letters only, upper case. English first, then the languages the reader's
// keyword lists know.
const TLabel kLabels[] = {
    {"OPENINGBALANCE", TKind::Opening},
    {"PREVIOUSBALANCE", TKind::Opening},
    {"BEGINNINGBALANCE", TKind::Opening},
    {"STARTINGBALANCE", TKind::Opening},
    {"PREVIOUSSTATEMENTBALANCE", TKind::Opening},
    {"BALANCEFROMPREVIOUSSTATEMENT", TKind::Opening},
    {"BALANCEONPREVIOUSSTATEMENT", TKind::Opening},
    {"LASTSTATEMENTBALANCE", TKind::Opening},
    {"SALDOANTERIOR", TKind::Opening},
    {"SALDOINICIAL", TKind::Opening},
    {"SALDOINIZIALE", TKind::Opening},
    {"SALDOPRECEDENTE", TKind::Opening},
    {"ANCIENSOLDE", TKind::Opening},
    {"SOLDEPRECEDENT", TKind::Opening},
    {"SOLDEINITIAL", TKind::Opening},
    {"ALTERKONTOSTAND", TKind::Opening},
    {"ANFANGSSALDO", TKind::Opening},
    {"ALTERSALDO", TKind::Opening},
    {"BEGINSALDO", TKind::Opening},
    {"OUDSALDO", TKind::Opening},
    {"VORIGSALDO", TKind::Opening},
    {"BALANCEBROUGHTFORWARD", TKind::BroughtForward},
    {"BROUGHTFORWARD", TKind::BroughtForward},
    {"BALANCEFORWARD", TKind::BroughtForward},
    {"SALDOVORTRAG", TKind::BroughtForward},
    {"REPORTSOLDE", TKind::BroughtForward},
    {"CLOSINGBALANCE", TKind::Closing},
    {"NEWBALANCE", TKind::Closing},
    {"ENDINGBALANCE", TKind::Closing},
    {"STATEMENTCLOSINGBALANCE", TKind::Closing},
    {"SALDOFINAL", TKind::Closing},
    {"SALDOACTUAL", TKind::Closing},
    {"SALDOFINALE", TKind::Closing},
    {"SALDOATUAL", TKind::Closing},
    {"NOUVEAUSOLDE", TKind::Closing},
    {"SOLDEFINAL", TKind::Closing},
    {"NEUERKONTOSTAND", TKind::Closing},
    {"NEUERSALDO", TKind::Closing},
    {"ENDSALDO", TKind::Closing},
    {"EINDSALDO", TKind::Closing},
    {"NIEUWSALDO", TKind::Closing},
    {"BALANCECARRIEDFORWARD", TKind::CarriedForward},
    {"CARRIEDFORWARD", TKind::CarriedForward},
    {"PAYMENTSIN", TKind::TotalIn},
    {"TOTALPAYMENTSIN", TKind::TotalIn},
    {"MONEYIN", TKind::TotalIn},
    {"TOTALMONEYIN", TKind::TotalIn},
    {"PAIDIN", TKind::TotalIn},
    {"TOTALPAIDIN", TKind::TotalIn},
    {"CREDITS", TKind::TotalIn},
    {"TOTALCREDITS", TKind::TotalIn},
    {"TOTALDEPOSITS", TKind::TotalIn},
    {"DEPOSITSANDADDITIONS", TKind::TotalIn},
    {"DEPOSITSANDOTHERCREDITS", TKind::TotalIn},
    {"PAYMENTSANDCREDITS", TKind::TotalIn},
    {"PAYMENTSANDOTHERCREDITS", TKind::TotalIn},
    {"PAYMENTSOUT", TKind::TotalOut},
    {"TOTALPAYMENTSOUT", TKind::TotalOut},
    {"MONEYOUT", TKind::TotalOut},
    {"TOTALMONEYOUT", TKind::TotalOut},
    {"PAIDOUT", TKind::TotalOut},
    {"TOTALPAIDOUT", TKind::TotalOut},
    {"DEBITS", TKind::TotalOut},
    {"TOTALDEBITS", TKind::TotalOut},
    {"TOTALWITHDRAWALS", TKind::TotalOut},
    {"WITHDRAWALSANDSUBTRACTIONS", TKind::TotalOut},
    {"WITHDRAWALSANDOTHERDEBITS", TKind::TotalOut},
};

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

TKind KindOf(const QString& letters) {
  if (letters.isEmpty()) return TKind::None;
  for (const TLabel& label : kLabels)
    if (letters == QLatin1String(label.Letters)) return label.Kind;
  return TKind::None;
}

// The length of a marker at the end of `value` ("CR", "DR", "D", Afrikaans
// "KT" and "DT", in any case, or "-") with the blanks before it; 0 when there
// is none.
qsizetype TrailingMarkerLength(const QString& value) {
  const auto is = [&value](qsizetype fromEnd, char16_t upper) {
    return value.size() >= fromEnd && value[value.size() - fromEnd].toUpper().unicode() == upper &&
           value[value.size() - fromEnd].unicode() < 0x80;
  };
  qsizetype length = 0;
  if ((is(1, u'R') && (is(2, u'C') || is(2, u'D'))) || (is(1, u'T') && (is(2, u'K') || is(2, u'D'))))
    length = 2;
  else if (is(1, u'D') || is(1, u'-'))
    length = 1;
  else
    return 0;
  // Blanks as a regular expression's \s sees them without Unicode properties.
  const auto blank = [](QChar c) {
    return c == QLatin1Char(' ') || (c.unicode() >= u'\t' && c.unicode() <= u'\r');
  };
  while (length < value.size() && blank(value[value.size() - length - 1])) ++length;
  return length;
}

// Reads "1,234.56", "£1,234.56", "1,234.56CR", "1,234.56 D", "-1,234.56",
// "(1,234.56)", "-R$ 1.234,56"; a marker may also be the next element (`next`), which then
// counts as used.
std::optional<TMoney> ReadMoneyBeside(QString value, const QString& next, bool* usedNext) {
  *usedNext = false;
  TMoney money;
  value = value.trimmed();
  auto applyMarker = [&money](const QString& marker) {
    const QString m = marker.trimmed().toUpper();
    if (m == QLatin1String("CR") || m == QLatin1String("KT")) money.Credit = true;
    if (m == QLatin1String("DR") || m == QLatin1String("DT") || m == QLatin1String("D") || m == QLatin1String("-"))
      money.Minus = true;
  };
  if (const qsizetype trailer = TrailingMarkerLength(value); trailer > 0) {
    applyMarker(value.right(trailer));
    value.chop(trailer);
  } else {
    const QString n = next.trimmed().toUpper();
    if (n == QLatin1String("CR") || n == QLatin1String("DR") || n == QLatin1String("D") || n == QLatin1String("KT") ||
        n == QLatin1String("DT")) {
      applyMarker(n);
      *usedNext = true;
    }
  }
  if (value.startsWith(QLatin1Char('(')) && value.endsWith(QLatin1Char(')'))) {
    money.Minus = true;
    value = value.mid(1, value.size() - 2);
  }
  // A minus may stand before a currency sign ("-R$ 17,90").
  if (value.size() > 1 && value[0] == QLatin1Char('-') && !value[1].isDigit()) {
    money.Minus = true;
    value.remove(0, 1);
  }
  // A currency sign or code may stand before the number ("£", "EUR"); any
  // longer text makes it no amount of its own.
  qsizetype start = 0;
  while (start < value.size() && !value[start].isDigit() && value[start] != QLatin1Char('-')) ++start;
  if (value.left(start).trimmed().size() > 3) return std::nullopt;
  value.remove(0, start);
  if (value.startsWith(QLatin1Char('-'))) {
    money.Minus = true;
    value.remove(0, 1);
  }
  value = value.trimmed();
  if (value.isEmpty() || !TTextElement::CheckIfAmount(value)) return std::nullopt;
  money.Magnitude = std::abs(AmountHelper::AmountOf(value));
  return money;
}

// Words that join a balance's label to the date it is given for ("Beginning
// balance on 7/20", "Ending Balance, as of 08/20/2021"), in the languages the
// labels are known in; upper case, letters only.
const char* const kDateConnectors[] = {"ON", "ASOF", "ASAT", "AT", "PER", "FOR", "AM", "ZUM", "VOM",
                                       "AU", "DU",   "LE",   "AL", "DEL", "EM",  "A",  "OP",  "PER"};

bool IsConnectorLetters(const QString& letters) {
  return std::any_of(std::begin(kDateConnectors), std::end(kDateConnectors),
                     [&letters](const char* connector) { return letters == QLatin1String(connector); });
}

bool IsDateConnector(const QString& word) { return IsConnectorLetters(Letters(word)); }

// The label of a balance given for a date: the text without the date at its
// end (`hasDate`; else the date was an element of its own) and without the
// words joining it to the label. Text that ends in no date stays as it is.
QString WithoutDate(const QString& text, bool hasDate) {
  QStringList words = text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (hasDate) {
    // The longest tail of up to four words that is a date: "7/20",
    // "08/20/2021", "June 10, 2021", "1 March 2022".
    qsizetype cut = -1;
    for (qsizetype n = 1; n <= std::min<qsizetype>(4, words.size() - 1); ++n) {
      const QString tail = words.mid(words.size() - n).join(QLatin1Char(' '));
      const bool digit = std::any_of(tail.begin(), tail.end(),
                                     [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
      if (digit && TDateHelper::ReadsAsDate(tail)) cut = words.size() - n;
    }
    if (cut < 0) return text;
    words.resize(cut);
  }
  // "on", "as of"; a comma may stand between label and connector.
  if (words.size() > 2 && IsDateConnector(words[words.size() - 2] + words.last()))
    words.resize(words.size() - 2);
  else if (words.size() > 1 && IsDateConnector(words.last()))
    words.removeLast();
  return words.join(QLatin1Char(' '));
}

// Whether some label ends with these letters (upper case, not empty).
bool EndsALabel(const QString& letters) {
  static const QSet<QString> endings = [] {
    QSet<QString> all;
    for (const TLabel& label : kLabels) {
      const QString whole = QString::fromLatin1(label.Letters);
      for (qsizetype from = 0; from < whole.size(); ++from) all.insert(whole.mid(from));
    }
    return all;
  }();
  return endings.contains(letters);
}

// Whether the label of an amount can end with `text` (WithoutDate of it,
// with a date at its end): whatever tail of it reads as a date, the letters
// left either end a label or are none, and the label is looked for further
// left. A text for which neither holds gives its amount no figure, and most
// texts before an amount are such descriptions: they are settled here
// without asking which of their tails are dates.
bool MayEndALabel(const QString& text) {
  const QStringList words = text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
  QStringList letters;
  letters.reserve(words.size());
  for (const QString& word : words) letters.append(Letters(word));
  const auto endsOne = [&letters](qsizetype count) {
    QString joined;
    for (qsizetype i = 0; i < count; ++i) joined += letters[i];
    return joined.isEmpty() || EndsALabel(joined);
  };
  // No date at the end: the text stays whole.
  if (endsOne(words.size())) return true;
  for (qsizetype n = 1; n <= std::min<qsizetype>(4, words.size() - 1); ++n) {
    qsizetype keep = words.size() - n;
    // The letters of two words are those of the two joined.
    if (keep > 2 && IsConnectorLetters(letters[keep - 2] + letters[keep - 1]))
      keep -= 2;
    else if (keep > 1 && IsConnectorLetters(letters[keep - 1]))
      keep -= 1;
    if (endsOne(keep)) return true;
  }
  return false;
}

// One token of a printed line: text, or an amount (possibly split off the
// end of a text element: "Previous Balance 2,549.97" in one block).
struct TToken {
  QString Text;
  std::optional<TMoney> Money;
  bool Date = false;
};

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

QList<TToken> Tokens(const PrintedLines::TPrintedLine& line) {
  QList<TToken> tokens;
  for (int k = 0; k < line.size(); ++k) {
    const TTextElement* e = line[k];
    if (e->isDate()) {
      tokens.append({e->Value(), std::nullopt, true});
      continue;
    }
    QString value = e->Value().trimmed();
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
      tokens.append({QString(), money, false});
      if (usedNext) ++k;
      continue;
    }
    const qsizetype blank = value.lastIndexOf(QLatin1Char(' '));
    if (blank > 0) {
      bool unused = false;
      if (std::optional<TMoney> money = ReadMoneyBeside(value.mid(blank + 1), QString(), &unused)) {
        tokens.append({value.left(blank), std::nullopt, false});
        tokens.append({QString(), money, false});
        continue;
      }
    }
    tokens.append({value, std::nullopt, false});
  }
  return tokens;
}

}  // namespace

std::optional<TMoney> ReadMoney(const QString& value) {
  bool unused = false;
  return ReadMoneyBeside(value, QString(), &unused);
}

double SignedBalance(const TMoney& money, bool card) {
  // A card's printed balance is owed money; marked CR (or minus) it is money
  // the card holds for its holder.
  if (card) return money.Credit || money.Minus ? money.Magnitude : -money.Magnitude;
  return money.Minus ? -money.Magnitude : money.Magnitude;
}

QList<TFigures> ReadFigures(const QList<TPage*>& pages, bool card, int accounts,
                            const std::function<int(int pageIndex, int top)>& sectionOf) {
  struct TFound {
    std::optional<double> opening, summaryClosing, broughtForward, carriedForward, in, out;
  };
  QList<TFound> sections(accounts);
  for (int p = 0; p < pages.size(); ++p) {
    for (const auto& line : PrintedLines::Of(*pages[p])) {
      if (line.isEmpty()) continue;
      const int section = sectionOf(p, line.first()->Top);
      if (section < 0 || section >= accounts) continue;
      auto& [opening, summaryClosing, broughtForward, carriedForward, in, out] = sections[section];
      const QList<TToken> tokens = Tokens(line);
      for (int k = 1; k < tokens.size(); ++k) {
        if (!tokens[k].Money) continue;
        // The label: a tail of the texts between this amount and the date,
        // amount or start of line before them.
        TKind kind = TKind::None;
        QString letters;
        // A date between label and amount is the day the balance is given
        // for: "Ending balance on" "8/19" "1,273.70".
        int j = k - 1;
        const bool dateApart = tokens[j].Date && j > 0 && !tokens[j - 1].Money && !tokens[j - 1].Date;
        if (dateApart) --j;
        if (!dateApart && j >= 0 && !tokens[j].Money && !tokens[j].Date && !MayEndALabel(tokens[j].Text))
          continue;
        for (const int last = j; j >= 0 && !tokens[j].Money && !tokens[j].Date; --j) {
          const QString piece = Letters(j == last ? WithoutDate(tokens[j].Text, !dateApart) : tokens[j].Text);
          if (piece.isEmpty()) continue;
          letters = piece + letters;
          if (const TKind found = KindOf(letters); found != TKind::None) {
            kind = found;
            break;
          }
        }
        const TMoney& money = *tokens[k].Money;
        const double balance = SignedBalance(money, card);
        switch (kind) {
          case TKind::Opening:
            if (!opening) opening = balance;
            break;
          case TKind::BroughtForward:
            if (!broughtForward) broughtForward = balance;
            break;
          case TKind::Closing:
            if (!summaryClosing) summaryClosing = balance;
            break;
          case TKind::CarriedForward:
            carriedForward = balance;
            break;
          case TKind::TotalIn:
            if (!in) in = money.Magnitude;
            break;
          case TKind::TotalOut:
            if (!out) out = money.Magnitude;
            break;
          case TKind::None:
            break;
        }
      }
    }
  }
  QList<TFigures> all;
  for (const TFound& f : sections) {
    TFigures figures;
    figures.Card = card;
    figures.Opening = f.opening ? f.opening : f.broughtForward;
    figures.Closing = f.summaryClosing ? f.summaryClosing : f.carriedForward;
    // A total counts only beside its partner: a lone "Credits 12.00" may be
    // anything, money in and out printed together are the statement's totals.
    if (f.in && f.out) {
      figures.TotalIn = f.in;
      figures.TotalOut = f.out;
    }
    all.append(figures);
  }
  return all;
}

TFigures ReadFigures(const QList<TPage*>& pages, bool card) {
  return ReadFigures(pages, card, 1, [](int, int) { return 0; }).first();
}

}  // namespace StatementCheck
