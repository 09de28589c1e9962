#include "recognition/MatchHelper.h"

#include <QHash>
#include <algorithm>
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

// One list, split, in the forms the two operations compare.
struct TKeywordLists {
  // Upper-cased, spaces removed.
  QStringList Keywords;
  // Also cleaned as Match cleans its texts and with accents folded: "CHECK
  // NO." must meet the cleaned text CHECKNO, "DÉBIT" the text DEBIT.
  QStringList ForMatch;
  // With accents folded, for MatchList, whose texts are not cleaned.
  QStringList ForMatchList;
};

QString WithoutCleanedCharacters(const QString& s) {
  QString text(s.size(), Qt::Uninitialized);
  QChar* out = text.data();
  for (QChar c : s) {
    if (!IsCleanedAway(c)) *out++ = c;
  }
  text.truncate(out - text.constData());
  return text;
}

TKeywordLists Prepare(const QString& matchesAsString) {
  TKeywordLists lists;
  lists.Keywords = TMatchHelper::SplitCommaText(WithoutSpaces(matchesAsString.toUpper()));
  for (const QString& keyword : lists.Keywords) {
    const QString folded = TMatchHelper::FoldAccents(keyword);
    lists.ForMatchList.append(folded);
    const QString cleaned = WithoutCleanedCharacters(folded);
    // A keyword of cleaned characters only ("$") would turn into the empty
    // keyword, which equals every text that is nothing but such characters.
    if (cleaned.isEmpty() && !keyword.isEmpty()) continue;
    lists.ForMatch.append(cleaned);
  }
  return lists;
}

// Split lists by their list string. The lists are a few dozen constants, so
// the cache stays small; should a caller build lists on the fly, it is simply
// emptied when it grows past the bound.
class TKeywordCache {
 public:
  const TKeywordLists& Get(const QString& matchesAsString) {
    // Callers pass the same constant again and again: the same string data
    // is the cheapest hit. The cached key shares that data, so it cannot have
    // been freed and reused in between.
    if (FLastKey.size() == matchesAsString.size() &&
        (FLastKey.constData() == matchesAsString.constData() || FLastKey == matchesAsString) && FHasLast) {
      return FLast;
    }
    auto found = FByList.constFind(matchesAsString);
    if (found != FByList.constEnd()) {
      FLast = found.value();
    } else {
      FLast = Prepare(matchesAsString);
      if (FByList.size() >= kMaxLists) FByList.clear();
      FByList.insert(matchesAsString, FLast);
    }
    FLastKey = matchesAsString;
    FHasLast = true;
    return FLast;
  }

 private:
  static constexpr qsizetype kMaxLists = 256;
  QHash<QString, TKeywordLists> FByList;
  QString FLastKey;
  TKeywordLists FLast;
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

QStringList TMatchHelper::Keywords(const QString& matchesAsString) {
  return Cache().Get(matchesAsString).Keywords;
}

QString TMatchHelper::FoldAccents(const QString& s) {
  // Most texts are plain ASCII: they come back as they are, unchanged and
  // uncopied.
  if (std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 0x80; })) return s;
  const QString decomposed = s.normalized(QString::NormalizationForm_D);
  QString folded;
  folded.reserve(decomposed.size());
  for (const QChar c : decomposed) {
    if (c.category() == QChar::Mark_NonSpacing) continue;
    switch (c.unicode()) {
      case u'\u00DF':  // sharp s
        folded += QLatin1String("ss");
        break;
      case u'\u1E9E':  // capital sharp s
        folded += QLatin1String("SS");
        break;
      case u'\u0152':  // OE ligature
        folded += QLatin1String("OE");
        break;
      case u'\u0153':
        folded += QLatin1String("oe");
        break;
      case u'\u00C6':  // AE ligature
        folded += QLatin1String("AE");
        break;
      case u'\u00E6':
        folded += QLatin1String("ae");
        break;
      case u'\u00D8':  // O with stroke
        folded += QLatin1Char('O');
        break;
      case u'\u00F8':
        folded += QLatin1Char('o');
        break;
      default:
        folded += c;
    }
  }
  return folded;
}

QString TMatchHelper::CleanText(const QString& s) {
  // Written in place: the statement reader cleans every text it matches.
  QString text = WithoutCleanedCharacters(s);
  // "Payment Sent" must not contain the keyword PAYMENTS once its space is
  // gone. Looked for only where all its letters are present.
  static constexpr quint32 kPaymentLetters = LetterSet::OfWord(u"payment s");
  if (LetterSet::MayContain(LetterSet::OfText(text), kPaymentLetters))
    text.replace(QStringLiteral("payment s"), QStringLiteral("payment_s"), Qt::CaseInsensitive);
  text.remove(QLatin1Char(' '));
  return FoldAccents(text.toUpper());
}

namespace {

// Match without the answer cache.
bool Answer(const QString& s, const QString& matchesAsString, bool hasToBeExact, bool hasToStartWith,
            const QString& extraValue) {
  const QString text = TMatchHelper::CleanText(s);
  const QStringList keywords = Cache().Get(matchesAsString).ForMatch;
  for (const QString& keyword : keywords) {
    if (KeywordMatches(text, keyword, hasToBeExact, hasToStartWith)) return true;
  }
  // An extra value already in the list would have matched above, so trying
  // it again last changes nothing.
  if (!extraValue.isEmpty())
    return KeywordMatches(text, TMatchHelper::FoldAccents(extraValue.toUpper()), hasToBeExact, hasToStartWith);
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
  QStringList keywords = Cache().Get(matchesAsString).ForMatchList;
  if (!extraValue.isEmpty()) keywords.append(FoldAccents(extraValue.toUpper()));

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
    compared.append(FoldAccents(WithoutSpaces(up)));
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
