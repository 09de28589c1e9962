#include "pdf/StatementAccounts.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "pdf/Page.h"
#include "pdf/StatementColumnMatches.h"
#include "pdf/TextElement.h"
#include "recognition/MatchHelper.h"

namespace StatementAccounts {
namespace {

constexpr int kMinDigits = 4;
// A label longer than this is a sentence that happens to start with one.
constexpr int kMaxLabelText = 60;
// How far above its number label an account's name may stand (points).
constexpr int kNameReach = 40;

// Upper case without the marks that labels are printed with or without.
bool IsLabelMark(QChar c) {
  return c.isSpace() || c == QLatin1Char('.') || c == QLatin1Char(':') || c == QLatin1Char('-') ||
         c == QChar(0x00B0) || c == QChar(0x00BA);
}

QString Normalized(const QString& s) {
  QString out;
  out.reserve(s.size());
  for (QChar c : s) {
    if (IsLabelMark(c)) continue;
    out += c.toUpper();
  }
  return out;
}

const QStringList& NormalizedLabels() {
  static const QStringList labels = [] {
    QStringList list;
    for (const QString& item : TMatchHelper::SplitCommaText(StatementColumnMatches::AccountNumberLabelMatches)) {
      const QString label = Normalized(item);
      if (!label.isEmpty()) list << label;
    }
    return list;
  }();
  return labels;
}

bool SameLine(const TTextElement& a, const TTextElement& b) {
  return std::abs(a.Top - b.Top) <= std::max(2, a.Height / 3);
}

// The value a label's element carries after the label itself.
QString TrailingNumber(const QString& text, bool* masked, bool* iban) {
  static const QRegularExpression trailing(
      QStringLiteral("([A-Za-z]{2}\\d{2}(?: ?[A-Za-z0-9]){10,30}|[0-9Xx*\u2022#][0-9Xx*\u2022 -]*[0-9])\\s*$"));
  const QRegularExpressionMatch match = trailing.match(text);
  return match.hasMatch() ? NumberOf(match.captured(1), masked, iban) : QString();
}

// What the texts in `context` call the account: savings, current (a current
// account word wins), or nothing. A bank's own name ("Harbor Point Savings
// Bank") says nothing about the account, nor does a sentence.
void KindOf(const QStringList& context, TMention& mention) {
  static const QString bankNames =
      QStringLiteral("\"SAVINGS BANK\",\"SAVINGS AND LOAN\",\"SAVINGS & LOAN\",\"SAVINGS INSTITUTION\"");
  for (const QString& text : context) {
    if (text.size() > kMaxLabelText || TMatchHelper::Match(text, bankNames, false, false)) continue;
    if (TMatchHelper::Match(text, StatementColumnMatches::CurrentAccountMatches, false, false)) mention.Current = true;
    if (TMatchHelper::Match(text, StatementColumnMatches::SavingsAccountMatches, false, false)) mention.Savings = true;
  }
  if (mention.Current) mention.Savings = false;
}

// A number printed in groups ("3333 2222 1111 0000") may come as one text
// per group: `e` joined with the groups beside it on its line.
QString WithItsGroups(const QList<TTextElement*>& texts, const TTextElement* e) {
  static const QRegularExpression group(QStringLiteral("^[0-9Xx*\u2022][0-9Xx*\u2022 ]*$"));
  if (!group.match(e->Value().trimmed()).hasMatch()) return e->Value();
  QList<const TTextElement*> line;
  for (const TTextElement* t : texts) {
    if (SameLine(*e, *t) && group.match(t->Value().trimmed()).hasMatch()) line << t;
  }
  std::sort(line.begin(), line.end(), [](const TTextElement* a, const TTextElement* b) { return a->Left < b->Left; });
  const qsizetype at = line.indexOf(e);
  qsizetype first = at;
  qsizetype last = at;
  const int gap = std::max(6, e->Height);
  while (first > 0 && line[first]->Left - line[first - 1]->Right() <= gap) --first;
  while (last + 1 < line.size() && line[last + 1]->Left - line[last]->Right() <= gap) ++last;
  QString joined;
  for (qsizetype k = first; k <= last; ++k) joined += line[k]->Value().trimmed() + QLatin1Char(' ');
  return joined.trimmed();
}

// Whether `t` stands on a line without dates and amounts: a title, not a row.
bool TitleLine(const QList<TTextElement*>& texts, const TTextElement& t) {
  for (const TTextElement* e : texts) {
    if (SameLine(t, *e) && (e->isDate() || e->isAmount())) return false;
  }
  return true;
}

bool Before(int pageA, int topA, int pageB, int topB) {
  return pageA < pageB || (pageA == pageB && topA < topB);
}

}  // namespace

QString NumberOf(const QString& text, bool* masked, bool* iban) {
  if (masked) *masked = false;
  if (iban) *iban = false;
  QString compact = text.trimmed();
  compact.remove(QLatin1Char(' '));
  static const QRegularExpression ibanForm(QStringLiteral("^[A-Z]{2}\\d{2}[A-Z0-9]{10,30}$"));
  if (ibanForm.match(compact.toUpper()).hasMatch()) {
    if (iban) *iban = true;
    return compact.toUpper();
  }
  QString digits;
  bool hidden = false;
  for (QChar c : compact) {
    if (c.isDigit()) {
      digits += c;
    } else if (c == QLatin1Char('X') || c == QLatin1Char('x') || c == QLatin1Char('*') ||
               c == QChar(0x2022) || c == QLatin1Char('#')) {
      hidden = true;
    } else if (c != QLatin1Char('-')) {
      return {};
    }
  }
  if (digits.size() < kMinDigits) return {};
  // Zeros only: a number the issuer blanked, which names no account.
  if (std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c == QLatin1Char('0'); })) return {};
  if (masked) *masked = hidden;
  return digits;
}

namespace {

// The word for account alone ("Konto", "Conto", "Cuenta" ...), with nothing
// after it but a number sign and the number: statements print their number
// so in header boxes. Followed by any other word it is a heading
// ("Kontoauszug", "Cuenta corriente"), which the label list covers where it
// names a number.
bool IsAccountWordLabel(const QString& text) {
  static const QRegularExpression word(QStringLiteral(
      "^\\s*(ACCOUNT|KONTO|CONTO|CUENTA|CONTA|COMPTE|REKENING)\\s*(?:(?:NR|NO|N|N\u00BA|N\u00B0|NUM)\\.?|#)?\\s*[:.]?"
      "\\s*[0-9Xx*\u2022 -]*$"));
  return text.size() <= kMaxLabelText && word.match(text.toUpper()).hasMatch();
}

}  // namespace

bool IsAccountLabel(const QString& text) {
  if (text.size() > kMaxLabelText) return false;
  if (IsAccountWordLabel(text)) return true;
  // "for Account Number: ...", "Your account number": a label after the
  // word that addresses it (a later page's header prints it so).
  static const QRegularExpression addressed(
      QStringLiteral("^\\s*(?:FOR|YOUR|IHRE|VOTRE|SU|SEU|SUA|UW)\\s+(.*)$"),
      QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch after = addressed.match(text);
  if (after.hasMatch() && IsAccountLabel(after.captured(1))) return true;
  // Most texts of a page are amounts, dates and words no label starts with:
  // the first character Normalized keeps rules them out.
  static const QString firsts = [] {
    QString chars;
    for (const QString& label : NormalizedLabels())
      if (!chars.contains(label.at(0))) chars += label.at(0);
    return chars;
  }();
  const auto kept = std::find_if_not(text.begin(), text.end(), IsLabelMark);
  if (kept == text.end() || !firsts.contains(kept->toUpper())) return false;
  const QString normalized = Normalized(text);
  for (const QString& label : NormalizedLabels()) {
    if (normalized.startsWith(label)) return true;
  }
  return false;
}

QList<TMention> FindMentions(const QList<TPage*>& pages) {
  QList<TMention> mentions;
  for (int p = 0; p < pages.size(); ++p) {
    QList<TTextElement*> texts = pages[p]->Texts;
    std::stable_sort(texts.begin(), texts.end(), [](const TTextElement* a, const TTextElement* b) {
      return a->Top != b->Top ? a->Top < b->Top : a->Left < b->Left;
    });
    int contextStart = 0;  // the savings context starts after the previous label
    for (int i = 0; i < texts.size(); ++i) {
      const TTextElement& label = *texts[i];
      if (!IsAccountLabel(label.Value())) continue;
      TMention mention;
      mention.Number = TrailingNumber(label.Value(), &mention.Masked, &mention.Iban);
      // Else the nearest text right of the label on its line.
      const TTextElement* right = nullptr;
      for (const TTextElement* e : texts) {
        if (mention.Number.isEmpty() && e != &label && SameLine(label, *e) && e->Left > label.Right() &&
            (!right || e->Left < right->Left))
          right = e;
      }
      if (mention.Number.isEmpty() && right)
        mention.Number = NumberOf(WithItsGroups(texts, right), &mention.Masked, &mention.Iban);
      // Else the text just below it, under the label's span (it may start
      // inside the label's box: labels are set in a taller box than values).
      // A bare word for account ("Konto") over a column of numbers is a
      // table's title, not a label: it takes a number on its own line only.
      if (mention.Number.isEmpty() && !IsAccountWordLabel(label.Value())) {
        const TTextElement* below = nullptr;
        for (const TTextElement* e : texts) {
          if (e->Top <= label.Middle() || SameLine(label, *e) ||
              e->Top > label.Bottom() + 3 * std::max(label.Height, 6))
            continue;
          if (e->Right() < label.Left || e->Left > label.Right()) continue;
          if (NumberOf(WithItsGroups(texts, e)).isEmpty()) continue;
          if (!below || e->Top < below->Top ||
              (e->Top == below->Top && e->Left < below->Left))
            below = e;
        }
        if (below) mention.Number = NumberOf(WithItsGroups(texts, below), &mention.Masked, &mention.Iban);
      }
      if (mention.Number.isEmpty()) continue;
      mention.PageIndex = p;
      mention.Top = label.Top;
      // An account's name stands on its number's line, just above it, or
      // under it as a title (a line without dates or amounts).
      QStringList context;
      for (int k = contextStart; k < texts.size(); ++k) {
        const TTextElement& t = *texts[k];
        if (t.Top > label.Bottom() + kNameReach) break;
        if (t.Top < label.Top - kNameReach) continue;
        if (k > i && !SameLine(label, t) && !TitleLine(texts, t)) continue;
        context << t.Value();
      }
      KindOf(context, mention);
      contextStart = i + 1;
      mentions << mention;
    }
  }
  return mentions;
}

QList<TAccount> Accounts(QList<TMention>& mentions) {
  QList<TAccount> accounts;
  auto digitsOf = [](const QString& number) {
    QString digits;
    for (QChar c : number)
      if (c.isDigit()) digits += c;
    return digits;
  };
  for (TMention& mention : mentions) {
    const QString digits = digitsOf(mention.Number);
    TAccount* same = nullptr;
    for (int i = 0; i < accounts.size(); ++i) {
      const QString known = digitsOf(accounts[i].Number);
      if (known.endsWith(digits) || digits.endsWith(known)) {
        same = &accounts[i];
        mention.Account = i;
        break;
      }
    }
    if (!same) {
      mention.Account = int(accounts.size());
      accounts << TAccount{mention.Number, mention.Masked, mention.Iban, mention.Savings, mention.Current};
      continue;
    }
    // Savings when one label's surroundings say so and none says current.
    same->Current = same->Current || mention.Current;
    same->Savings = !same->Current && (same->Savings || mention.Savings);
    // An account or card number before an IBAN, a full number before a masked one.
    const bool better = (same->Iban && !mention.Iban) ||
                        (same->Iban == mention.Iban && same->Masked && !mention.Masked);
    if (better) {
      same->Number = mention.Number;
      same->Masked = mention.Masked;
      same->Iban = mention.Iban;
    }
  }
  return accounts;
}

bool FirstPageNamesSavings(const QList<TPage*>& pages) {
  if (pages.isEmpty()) return false;
  QStringList titles;
  for (const TTextElement* t : pages.first()->Texts)
    if (TitleLine(pages.first()->Texts, *t)) titles << t->Value();
  TMention kind;
  KindOf(titles, kind);
  return kind.Savings;
}

int AccountAt(const QList<TMention>& mentions, int pageIndex, int top) {
  int owner = mentions.isEmpty() ? -1 : mentions.first().Account;
  for (const TMention& mention : mentions) {
    if (Before(pageIndex, top, mention.PageIndex, mention.Top)) break;
    owner = mention.Account;
  }
  return owner;
}

namespace {

// Whether a text holds a currency sign, three capital letters in a row, or
// a currency's name: a text without any counts for no currency (a count of 0
// never wins).
bool MayNameCurrency(const QString& v) {
  int capitals = 0;
  char16_t last = 0;
  char16_t beforeLast = 0;
  for (const QChar c : v) {
    const char16_t u = c.unicode();
    if (u == u'$' || u == 0x20AC || u == 0x00A3 || u == 0x00A5 || u == 0x20B9) return true;
    if (u == u'.' && last == u's' && beforeLast == u'R') return true;  // "Rs." for rupees
    if (u >= u'0' && u <= u'9' && (last == u'R' || (last == u' ' && beforeLast == u'R'))) return true;  // rand
    beforeLast = last;
    last = u;
    capitals = u >= u'A' && u <= u'Z' ? capitals + 1 : 0;
    if (capitals == 3) return true;
  }
  return v.contains(QLatin1String("euro"), Qt::CaseInsensitive) ||
         v.contains(QLatin1String("peso"), Qt::CaseInsensitive);
}

// The dollar (or peso) of the country the statement's addresses and
// letterhead point to: a country's name, a Canadian province with its postal
// code, an Australian state with its postcode, a Mexican "C.P." postal code,
// standing in the upper third of the first page (where the bank's and the
// holder's addresses are printed) on a line that is no amount. Empty when
// they point nowhere but the United States.
QString DollarOfCountry(const QList<TPage*>& pages) {
  if (pages.isEmpty()) return {};
  static const QRegularExpression canada(QStringLiteral(
      "(?<![A-Za-z])(?:CANADA|(?:AB|BC|MB|NB|NL|NS|NT|NU|ON|PE|QC|SK|YT)\\.?,?\\s+"
      "[ABCEGHJ-NPRSTVXY]\\d[ABCEGHJ-NPRSTV-Z]\\s?\\d[ABCEGHJ-NPRSTV-Z]\\d)(?![A-Za-z0-9])"),
      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression australia(
      QStringLiteral("(?<![A-Za-z])(?:AUSTRALIA|(?:NSW|VIC|QLD|TAS|ACT)\\s+\\d{4})(?![A-Za-z0-9])"),
      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression mexico(
      QStringLiteral("(?<![A-Za-z])(?:M[EÉ]XICO|C\\.\\s?P\\.\\s?\\d{5})(?![A-Za-z0-9])"),
      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression singapore(QStringLiteral("(?<![A-Za-z])SINGAPORE(?![A-Za-z])"),
                                            QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression newZealand(QStringLiteral("(?<![A-Za-z])NEW\\s+ZEALAND(?![A-Za-z])"),
                                             QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression amount(QStringLiteral("\\d[.,]\\d\\d(?!\\d)"));
  const TPage* first = pages.first();
  const int upperThird = first->Height > 0 ? first->Height / 3 : INT_MAX;
  QString found;
  for (const TTextElement* e : first->Texts) {
    if (e->Top > upperThird) continue;
    const QString& v = e->Value();
    if (v.size() < 4 || amount.match(v).hasMatch()) continue;
    QString country;
    if (canada.match(v).hasMatch()) country = QStringLiteral("CAD");
    else if (australia.match(v).hasMatch()) country = QStringLiteral("AUD");
    else if (mexico.match(v).hasMatch()) country = QStringLiteral("MXN");
    else if (singapore.match(v).hasMatch()) country = QStringLiteral("SGD");
    else if (newZealand.match(v).hasMatch()) country = QStringLiteral("NZD");
    if (country.isEmpty()) continue;
    // Addresses in two such countries say nothing of which one's money it is.
    if (!found.isEmpty() && found != country) return {};
    found = country;
  }
  return found;
}

}  // namespace

QString CurrencyOf(const QList<TPage*>& pages) {
  static const QRegularExpression code(
      QStringLiteral("(?<![A-Za-z])(EUR|GBP|USD|CAD|AUD|NZD|BRL|CHF|JPY|SEK|NOK|DKK|PLN|CZK|HUF|ZAR|INR|MXN|SGD|HKD)"
                     "(?![A-Za-z])"));
  static const QRegularExpression dollar(QStringLiteral("(US|CA|C|AU|A|NZ|R|S)?\\$"));
  static const QRegularExpression rupees(QStringLiteral("(?<![A-Za-z])Rs\\.\\s?\\d"));
  // A rand amount: "R" right before an amount written with cents.
  static const QRegularExpression rand(
      QStringLiteral("(?<![A-Za-z0-9])R\\s?\\d{1,3}(?:[ ,.]?\\d{3})*[.,]\\d\\d(?!\\d)"));
  static const QRegularExpression euros(QStringLiteral("(?<![A-Za-z])euros?(?![A-Za-z])"),
                                        QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression pesos(QStringLiteral("(?<![A-Za-z])pesos?(?![A-Za-z])"),
                                        QRegularExpression::CaseInsensitiveOption);
  QHash<QString, int> votes;
  // Bare "$" signs and the word "pesos": money of the country the statement
  // is from.
  int plainDollars = 0;
  for (const TPage* page : pages) {
    for (const TTextElement* e : page->Texts) {
      const QString& v = e->Value();
      if (!MayNameCurrency(v)) continue;
      votes[QStringLiteral("EUR")] += int(v.count(QChar(0x20AC)));
      votes[QStringLiteral("GBP")] += int(v.count(QChar(0x00A3)));
      votes[QStringLiteral("JPY")] += int(v.count(QChar(0x00A5)));
      votes[QStringLiteral("INR")] += int(v.count(QChar(0x20B9)));
      for (auto it = rupees.globalMatch(v); it.hasNext(); it.next()) votes[QStringLiteral("INR")] += 1;
      for (auto it = rand.globalMatch(v); it.hasNext(); it.next()) votes[QStringLiteral("ZAR")] += 1;
      for (auto it = euros.globalMatch(v); it.hasNext(); it.next()) votes[QStringLiteral("EUR")] += 1;
      for (auto it = pesos.globalMatch(v); it.hasNext(); it.next()) ++plainDollars;
      for (auto it = code.globalMatch(v); it.hasNext();) votes[it.next().captured(1)] += 1;
      for (auto it = dollar.globalMatch(v); it.hasNext();) {
        const QString country = it.next().captured(1);
        if (country.isEmpty())
          ++plainDollars;
        else if (country == QLatin1String("R"))
          votes[QStringLiteral("BRL")] += 1;
        else if (country.startsWith(QLatin1Char('C')))
          votes[QStringLiteral("CAD")] += 1;
        else if (country.startsWith(QLatin1Char('A')))
          votes[QStringLiteral("AUD")] += 1;
        else if (country == QLatin1String("NZ"))
          votes[QStringLiteral("NZD")] += 1;
        else if (country == QLatin1String("S"))
          votes[QStringLiteral("SGD")] += 1;
        else
          votes[QStringLiteral("USD")] += 1;
      }
    }
  }
  QString best;
  int bestVotes = 0;
  for (auto it = votes.cbegin(); it != votes.cend(); ++it) {
    if (it.value() > bestVotes || (it.value() == bestVotes && it.key() < best)) {
      best = it.key();
      bestVotes = it.value();
    }
  }
  // Plain dollar signs belong to the dollar the statement names, if it names
  // one; else to the country its addresses are in.
  const bool dollarCode = best == QLatin1String("USD") || best == QLatin1String("CAD") ||
                          best == QLatin1String("AUD") || best == QLatin1String("NZD") ||
                          best == QLatin1String("SGD") || best == QLatin1String("HKD") ||
                          best == QLatin1String("MXN");
  if (bestVotes == 0 || (!dollarCode && plainDollars >= bestVotes))
    return plainDollars > 0 ? DollarOfCountry(pages) : QString();
  return best;
}

namespace {

// A US routing number's check digit: 3, 7, 1 weights over its nine digits.
bool IsRoutingNumber(const QString& digits) {
  if (digits.size() != 9) return false;
  static const int weights[] = {3, 7, 1, 3, 7, 1, 3, 7, 1};
  int sum = 0;
  for (int i = 0; i < 9; ++i) sum += weights[i] * digits.at(i).digitValue();
  return sum % 10 == 0 && digits != QLatin1String("000000000");
}

// Where the bank code stands in an IBAN of the countries whose statements
// the reader knows: offset and length after the country code and check
// digits.
QString BankCodeOfIban(const QString& iban) {
  struct TPlace {
    const char* Country;
    int From;
    int Length;
  };
  static const TPlace places[] = {{"DE", 4, 8}, {"GB", 8, 6}, {"IE", 8, 6}, {"FR", 4, 5}, {"ES", 4, 4},
                                  {"PT", 4, 4}, {"IT", 5, 5}, {"NL", 4, 4}, {"BE", 4, 3}, {"AT", 4, 5},
                                  {"CH", 4, 5}, {"LU", 4, 3}};
  for (const TPlace& place : places) {
    if (iban.startsWith(QLatin1String(place.Country)) && iban.size() >= place.From + place.Length)
      return iban.mid(place.From, place.Length);
  }
  return {};
}

}  // namespace

QString BankIDOf(const QList<TPage*>& pages, const QList<TAccount>& accounts) {
  static const QRegularExpression sortCode(
      QStringLiteral("SORT\\s*CODE\\s*(?:NO\\.?|NUMBER)?\\s*[:.]?\\s*(\\d{2})[- ]?(\\d{2})[- ]?(\\d{2})(?!\\d)"));
  static const QRegularExpression routing(QStringLiteral(
      "(?:ROUTING|ABA|RTN)\\s*(?:TRANSIT\\s*)?(?:NUMBER|NO\\.?|NUM|#)?\\s*[:.]?\\s*(\\d{9})(?!\\d)"));
  static const QRegularExpression transit(
      QStringLiteral("TRANSIT\\s*(?:NUMBER|NO\\.?|#)?\\s*[:.]?\\s*(\\d{5})(?!\\d)"));
  static const QRegularExpression institution(
      QStringLiteral("INSTITUTION\\s*(?:NUMBER|NO\\.?|#)?\\s*[:.]?\\s*(\\d{3})(?!\\d)"));
  QString transitNumber;
  QString institutionNumber;
  for (const TPage* page : pages) {
    for (const TTextElement* e : page->Texts) {
      // The label with its value, or the label and the text right of it.
      QString text = e->Value().toUpper();
      if (!text.contains(QLatin1String("SORT")) && !text.contains(QLatin1String("ROUTING")) &&
          !text.contains(QLatin1String("ABA")) && !text.contains(QLatin1String("RTN")) &&
          !text.contains(QLatin1String("TRANSIT")) && !text.contains(QLatin1String("INSTITUTION")))
        continue;
      const TTextElement* right = nullptr;
      for (const TTextElement* t : page->Texts) {
        if (t != e && SameLine(*e, *t) && t->Left > e->Right() && (!right || t->Left < right->Left)) right = t;
      }
      if (right) text += QLatin1Char(' ') + right->Value();
      QRegularExpressionMatch m = sortCode.match(text);
      if (m.hasMatch()) return m.captured(1) + m.captured(2) + m.captured(3);
      m = routing.match(text);
      if (m.hasMatch() && IsRoutingNumber(m.captured(1))) return m.captured(1);
      m = transit.match(text);
      if (m.hasMatch() && transitNumber.isEmpty()) transitNumber = m.captured(1);
      m = institution.match(text);
      if (m.hasMatch() && institutionNumber.isEmpty()) institutionNumber = m.captured(1);
    }
  }
  if (!transitNumber.isEmpty() && !institutionNumber.isEmpty())
    return QLatin1Char('0') + institutionNumber + transitNumber;
  for (const TAccount& account : accounts) {
    if (!account.Iban) continue;
    const QString code = BankCodeOfIban(account.Number);
    if (!code.isEmpty()) return code;
  }
  return {};
}

QString BankName(int bankCode) {
  switch (bankCode) {
    case 1:
    case 15:
      return QStringLiteral("RBC Royal Bank");
    case 2:
      return QStringLiteral("TD Bank");
    case 3:
      return QStringLiteral("TD Canada Trust");
    case 4:
      return QStringLiteral("HSBC");
    case 5:
      return QStringLiteral("Capital One");
    case 6:
      return QStringLiteral("Chase");
    case 7:
      return QStringLiteral("NAB");
    case 10:
      return QStringLiteral("American Express");
    case 11:
      return QStringLiteral("NCB");
    case 13:
      return QStringLiteral("BB&T");
    case 16:
      return QStringLiteral("KeyBank");
    case 17:
      return QStringLiteral("Bank of America");
    case 19:
      return QStringLiteral("Citizens Bank");
    case 20:
      return QStringLiteral("First National Bank");
    case 21:
      return QStringLiteral("PNC Bank");
    case 22:
      return QStringLiteral("smile");
    case 23:
      return QStringLiteral("Santander");
    case 25:
      return QStringLiteral("Achieva Credit Union");
    case 26:
      return QStringLiteral("BMO Bank of Montreal");
    case 27:
      return QStringLiteral("ABSA");
    default:
      return {};
  }
}

}  // namespace StatementAccounts
