#include "recognition/MatchHelper.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>
#include <memory>
#include <unordered_map>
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

// The keywords Match compares with, arranged so that a text is held against
// the few that can match it rather than the whole list: the exact ones as a
// set, the others by their first character (an empty keyword is never
// contained, so it is left out of these).
class TKeywordIndex {
 public:
  void Add(const QString& keyword) {
    FExact.insert(keyword);
    if (keyword.isEmpty()) return;
    const char16_t first = keyword.front().unicode();
    if (first < kAsciiEnd) {
      FByAsciiFirst[first].push_back(keyword);
    } else {
      FByOtherFirst[first].push_back(keyword);
    }
  }

  bool Equals(const QString& text) const { return FExact.contains(text); }

  // Whether a keyword starts at `at` of `text`.
  bool StartsAt(QStringView text, qsizetype at) const {
    const char16_t first = text[at].unicode();
    const std::vector<QString>* keywords = nullptr;
    if (first < kAsciiEnd) {
      keywords = &FByAsciiFirst[first];
    } else {
      const auto found = FByOtherFirst.find(first);
      if (found == FByOtherFirst.end()) return false;
      keywords = &found->second;
    }
    const QStringView rest = text.mid(at);
    return std::any_of(keywords->begin(), keywords->end(),
                       [rest](const QString& keyword) { return rest.startsWith(keyword); });
  }

  bool Starts(const QString& text) const { return !text.isEmpty() && StartsAt(text, 0); }

  bool Contained(const QString& text) const {
    for (qsizetype at = 0; at < text.size(); ++at)
      if (StartsAt(text, at)) return true;
    return false;
  }

 private:
  static constexpr char16_t kAsciiEnd = 0x80;
  QSet<QString> FExact;
  std::array<std::vector<QString>, kAsciiEnd> FByAsciiFirst;
  std::unordered_map<char16_t, std::vector<QString>> FByOtherFirst;
};

// One list, split, in the forms the two operations compare.
struct TKeywordLists {
  // The list text itself: holding it keeps its characters where they are
  // (see TKeywordCache).
  QString Source;
  // Upper-cased, spaces removed.
  QStringList Keywords;
  // Also cleaned as Match cleans its texts and with accents folded: "CHECK
  // NO." must meet the cleaned text CHECKNO, "DÉBIT" the text DEBIT.
  TKeywordIndex ForMatch;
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

std::unique_ptr<TKeywordLists> Prepare(const QString& matchesAsString) {
  auto lists = std::make_unique<TKeywordLists>();
  lists->Source = matchesAsString;
  lists->Keywords = TMatchHelper::SplitCommaText(WithoutSpaces(matchesAsString.toUpper()));
  for (const QString& keyword : lists->Keywords) {
    const QString folded = TMatchHelper::FoldAccents(keyword);
    lists->ForMatchList.append(folded);
    const QString cleaned = WithoutCleanedCharacters(folded);
    // A keyword of cleaned characters only ("$") would turn into the empty
    // keyword, which equals every text that is nothing but such characters.
    if (cleaned.isEmpty() && !keyword.isEmpty()) continue;
    lists->ForMatch.Add(cleaned);
  }
  return lists;
}

// Split lists by their list string. The lists are a few dozen constants, so
// the cache stays small; should a caller build lists on the fly, it is simply
// emptied when it grows past the bound.
class TKeywordCache {
 public:
  const TKeywordLists& Get(const QString& matchesAsString) {
    // Callers pass the same constants again and again: where the text lies
    // is the cheapest key. An entry holds its list text, so those characters
    // cannot have been freed and reused for another text in between, and a
    // text that shares them shares its content.
    const auto byPlace = FByPlace.constFind(matchesAsString.constData());
    if (byPlace != FByPlace.constEnd() && byPlace.value()->Source.size() == matchesAsString.size())
      return *byPlace.value();
    TKeywordLists*& lists = FByText[matchesAsString];
    if (!lists) {
      if (FEntries.size() >= kMaxLists) {
        FByPlace.clear();
        FByText.clear();
        FEntries.clear();
        return Get(matchesAsString);
      }
      FEntries.push_back(Prepare(matchesAsString));
      lists = FEntries.back().get();
    }
    // Only the entry's own text is known by where it lies: another text of
    // the same content may be freed, and its place reused, while the entry
    // lives.
    if (lists->Source.constData() == matchesAsString.constData())
      FByPlace.insert(matchesAsString.constData(), lists);
    return *lists;
  }

 private:
  static constexpr std::size_t kMaxLists = 256;
  std::vector<std::unique_ptr<TKeywordLists>> FEntries;
  QHash<QString, TKeywordLists*> FByText;
  QHash<const QChar*, TKeywordLists*> FByPlace;
};

TKeywordCache& Cache() {
  thread_local TKeywordCache cache;
  return cache;
}

// The cleaned form of the text Match saw last. The statement reader asks
// several questions about one text in a row (is it a summary line, a balance
// line, a total ...); the text is cleaned once for all of them. Recognised by
// where its characters lie, which the kept copy pins as the lists do.
class TCleanedText {
 public:
  const QString& Of(const QString& s) {
    if (FSource.constData() != s.constData() || FSource.size() != s.size() || !FKnown) {
      FCleaned = TMatchHelper::CleanText(s);
      FSource = s;
      FKnown = true;
    }
    return FCleaned;
  }

 private:
  QString FSource;
  QString FCleaned;
  bool FKnown = false;
};

TCleanedText& LastCleaned() {
  thread_local TCleanedText cleaned;
  return cleaned;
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

bool TMatchHelper::Match(const QString& s, const QString& matchesAsString, bool hasToBeExact,
                         bool hasToStartWith, const QString& extraValue) {
  const TKeywordIndex& keywords = Cache().Get(matchesAsString).ForMatch;
  const QString& text = LastCleaned().Of(s);
  bool found = false;
  if (hasToBeExact) {
    found = keywords.Equals(text);
  } else if (hasToStartWith) {
    found = keywords.Starts(text);
  } else {
    found = keywords.Contained(text);
  }
  if (found) return true;
  // An extra value already in the list would have matched above, so trying
  // it again last changes nothing.
  if (!extraValue.isEmpty())
    return KeywordMatches(text, FoldAccents(extraValue.toUpper()), hasToBeExact, hasToStartWith);
  return false;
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
