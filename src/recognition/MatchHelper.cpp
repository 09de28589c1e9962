#include "recognition/MatchHelper.h"

#include <QHash>
#include <vector>

#include "recognition/LetterSet.h"

namespace {

// Characters Match drops from a text before comparing: brackets, separators
// and currency signs that statements put around the words of a header or a
// balance line.
bool IsCleanedAway(QChar c) {
  switch (c.unicode()) {
    case u'(':
    case u')':
    case u':':
    case u'/':
    case u'$':
    case u'\u20AC':  // euro sign
    case u'\u00A3':  // pound sign
    case u'\u00A5':  // yen sign
    case u'\u00C2':  // what a UTF-8 no-break space leaves behind when read as Windows-1252
    case u'\u2122':  // trade mark sign
    case u'\u00AE':  // registered sign
    case u'*':
    case u'&':
    case u'\\':
    case u'|':
    case u'.':
    case u'=':
    case u'#':
      return true;
    default:
      return false;
  }
}

bool KeywordMatches(const QString& text, const QString& keyword, bool hasToBeExact, bool hasToStartWith) {
  if (hasToBeExact) return text == keyword;
  if (keyword.isEmpty()) return false;
  return hasToStartWith ? text.startsWith(keyword) : text.contains(keyword);
}

QString WithoutSpaces(QString s) {
  s.remove(QLatin1Char(' '));
  return s;
}

// Split lists by their list string. The lists are a few dozen constants, so
// the cache stays small; should a caller build lists on the fly, it is simply
// emptied when it grows past the bound.
class TKeywordCache {
 public:
  QStringList Get(const QString& matchesAsString) {
    // Callers pass the same constant again and again: the same string data
    // is the cheapest hit. The cached key shares that data, so it cannot have
    // been freed and reused in between.
    if (FLastKey.size() == matchesAsString.size() &&
        (FLastKey.constData() == matchesAsString.constData() || FLastKey == matchesAsString) && FHasLast) {
      return FLastKeywords;
    }
    auto found = FByList.constFind(matchesAsString);
    QStringList keywords;
    if (found != FByList.constEnd()) {
      keywords = found.value();
    } else {
      keywords = TMatchHelper::SplitCommaText(WithoutSpaces(matchesAsString.toUpper()));
      if (FByList.size() >= kMaxLists) FByList.clear();
      FByList.insert(matchesAsString, keywords);
    }
    FLastKey = matchesAsString;
    FLastKeywords = keywords;
    FHasLast = true;
    return keywords;
  }

 private:
  static constexpr qsizetype kMaxLists = 256;
  QHash<QString, QStringList> FByList;
  QString FLastKey;
  QStringList FLastKeywords;
  bool FHasLast = false;
};

TKeywordCache& Cache() {
  thread_local TKeywordCache cache;
  return cache;
}

// Answers of Match by their question. Match depends on its arguments alone,
// and the statement reader asks the same few questions again and again (is
// this header text an amount column, a date column, ...) for every row of
// every page; cleaning the text and scanning a long list each time cost more
// than the rest of the parsing run. Bounded like the keyword cache.
struct TMatchQuestion {
  QString Text;
  QString List;
  QString Extra;
  bool Exact = false;
  bool StartWith = false;
  bool operator==(const TMatchQuestion&) const = default;
};

// The list is hashed by where its text lies, not by its text: the lists are
// long constants, and hashing one cost as much as answering. The question
// holds the list, so its text stays where it is while the answer is kept;
// equality still compares the text.
size_t qHash(const TMatchQuestion& q, size_t seed = 0) {
  return qHashMulti(seed, q.Text, quintptr(q.List.constData()), q.List.size(), q.Extra, q.Exact, q.StartWith);
}

class TAnswerCache {
 public:
  const bool* Find(const TMatchQuestion& question) const {
    auto found = FAnswers.constFind(question);
    return found == FAnswers.constEnd() ? nullptr : &found.value();
  }
  void Insert(const TMatchQuestion& question, bool answer) {
    if (FAnswers.size() >= kMaxAnswers) FAnswers.clear();
    FAnswers.insert(question, answer);
  }

 private:
  static constexpr qsizetype kMaxAnswers = 4096;
  QHash<TMatchQuestion, bool> FAnswers;
};

TAnswerCache& Answers() {
  thread_local TAnswerCache answers;
  return answers;
}

}  // namespace

QStringList TMatchHelper::SplitCommaText(const QString& text) {
  QStringList items;
  const qsizetype n = text.size();
  qsizetype pos = 0;
  while (pos < n) {
    QString item;
    if (text[pos] == QLatin1Char('"')) {
      // Quoted item: runs to the closing quote (or the end of the text); a
      // doubled quote inside stands for one quote. Anything between the
      // closing quote and the next comma is read as an item of its own.
      ++pos;
      while (pos < n) {
        if (text[pos] == QLatin1Char('"')) {
          if (pos + 1 < n && text[pos + 1] == QLatin1Char('"')) {
            item += QLatin1Char('"');
            pos += 2;
            continue;
          }
          ++pos;
          break;
        }
        item += text[pos];
        ++pos;
      }
    } else {
      const qsizetype start = pos;
      while (pos < n && text[pos] != QLatin1Char(',')) ++pos;
      item = text.mid(start, pos - start);
    }
    items.append(item);
    if (pos < n && text[pos] == QLatin1Char(',')) {
      ++pos;
      if (pos == n) items.append(QString());
    }
  }
  return items;
}

QStringList TMatchHelper::Keywords(const QString& matchesAsString) { return Cache().Get(matchesAsString); }

QString TMatchHelper::CleanText(const QString& s) {
  // Written in place: the statement reader cleans every text it matches.
  QString text(s.size(), Qt::Uninitialized);
  QChar* out = text.data();
  for (QChar c : s) {
    if (!IsCleanedAway(c)) *out++ = c;
  }
  text.truncate(out - text.constData());
  // "Payment Sent" must not contain the keyword PAYMENTS once its space is
  // gone. Looked for only where all its letters are present.
  static constexpr quint32 kPaymentLetters = LetterSet::OfWord(u"payment s");
  if (LetterSet::MayContain(LetterSet::OfText(text), kPaymentLetters))
    text.replace(QStringLiteral("payment s"), QStringLiteral("payment_s"), Qt::CaseInsensitive);
  text.remove(QLatin1Char(' '));
  return text.toUpper();
}

namespace {

// Match without the answer cache.
bool Answer(const QString& s, const QString& matchesAsString, bool hasToBeExact, bool hasToStartWith,
            const QString& extraValue) {
  const QString text = TMatchHelper::CleanText(s);
  const QStringList keywords = TMatchHelper::Keywords(matchesAsString);
  for (const QString& keyword : keywords) {
    if (KeywordMatches(text, keyword, hasToBeExact, hasToStartWith)) return true;
  }
  // An extra value already in the list would have matched above, so trying
  // it again last changes nothing.
  if (!extraValue.isEmpty()) return KeywordMatches(text, extraValue.toUpper(), hasToBeExact, hasToStartWith);
  return false;
}

}  // namespace

bool TMatchHelper::Match(const QString& s, const QString& matchesAsString, bool hasToBeExact,
                         bool hasToStartWith, const QString& extraValue) {
  const TMatchQuestion question{s, matchesAsString, extraValue, hasToBeExact, hasToStartWith};
  if (const bool* known = Answers().Find(question)) return *known;
  const bool answer = Answer(s, matchesAsString, hasToBeExact, hasToStartWith, extraValue);
  Answers().Insert(question, answer);
  return answer;
}

int TMatchHelper::MatchList(const QStringList& list, const QString& matchesAsString, bool hasToBeExact,
                            bool hasToStartWith, const QString& extraValue, QStringList* excludeList,
                            bool dry) {
  if (list.isEmpty()) return -1;
  QStringList keywords = Keywords(matchesAsString);
  if (!extraValue.isEmpty()) keywords.append(extraValue.toUpper());

  // The texts as the comparison sees them, prepared once: upper-cased,
  // skipped when excluded, spaces removed.
  QStringList upper;
  QStringList compared;
  std::vector<bool> excluded;
  upper.reserve(list.size());
  compared.reserve(list.size());
  excluded.reserve(list.size());
  for (const QString& entry : list) {
    const QString up = entry.toUpper();
    excluded.push_back(excludeList != nullptr && excludeList->contains(up, Qt::CaseInsensitive));
    compared.append(WithoutSpaces(up));
    upper.append(up);
  }

  for (const QString& keyword : keywords) {
    for (qsizetype i = 0; i < list.size(); ++i) {
      if (excluded[i]) continue;
      if (!KeywordMatches(compared[i], keyword, hasToBeExact, hasToStartWith)) continue;
      if (excludeList != nullptr && !dry) excludeList->append(upper[i]);
      return static_cast<int>(i);
    }
  }
  return -1;
}
