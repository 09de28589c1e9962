#include "recognition/MatchHelper.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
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

QString WithoutCleanedCharacters(const QString& s) {
  // Most texts hold none: they come back as they are, uncopied.
  if (std::none_of(s.begin(), s.end(), IsCleanedAway)) return s;
  QString text(s.size(), Qt::Uninitialized);
  QChar* out = text.data();
  for (QChar c : s) {
    if (!IsCleanedAway(c)) *out++ = c;
  }
  text.truncate(out - text.constData());
  return text;
}

// The keywords Match compares with, arranged so that a text is held against
// the few that can match it rather than the whole list: grouped by their
// first character (an empty keyword is never contained, so it is only
// noted). A few dozen lists of up to a few hundred keywords are prepared in
// every run: all keywords of a list share one buffer.
class TKeywordIndex {
 public:
  explicit TKeywordIndex(const std::vector<QString>& keywords) {
    std::vector<const QString*> placed;
    placed.reserve(keywords.size());
    std::size_t characters = 0;
    for (const QString& keyword : keywords) {
      if (keyword.isEmpty()) {
        FHasEmpty = true;
        continue;
      }
      placed.push_back(&keyword);
      characters += static_cast<std::size_t>(keyword.size());
    }
    std::stable_sort(placed.begin(), placed.end(), [](const QString* a, const QString* b) {
      return a->front().unicode() < b->front().unicode();
    });
    FCharacters.reserve(characters);
    FKeywords.reserve(placed.size());
    for (const QString* keyword : placed) {
      FKeywords.push_back(TPlace{static_cast<std::uint32_t>(FCharacters.size()),
                                 static_cast<std::uint32_t>(keyword->size())});
      FCharacters.insert(FCharacters.end(), keyword->utf16(), keyword->utf16() + keyword->size());
    }
    // FAsciiStart[c] up to FAsciiStart[c + 1] are the keywords starting with
    // c; those starting with other characters follow, in the same order.
    std::size_t next = 0;
    for (char16_t c = 0; c <= kAsciiEnd; ++c) {
      while (next < FKeywords.size() && First(FKeywords[next]) < c) ++next;
      FAsciiStart[c] = static_cast<std::uint32_t>(next);
    }
  }

  bool Equals(QStringView text) const {
    if (text.isEmpty()) return FHasEmpty;
    const auto [begin, end] = Bucket(text.front().unicode());
    return std::any_of(begin, end, [this, text](const TPlace& keyword) {
      return keyword.Length == static_cast<std::size_t>(text.size()) && StartsWith(text, keyword);
    });
  }

  // Whether a keyword starts at `at` of `text`.
  bool StartsAt(QStringView text, qsizetype at) const {
    const auto [begin, end] = Bucket(text[at].unicode());
    const QStringView rest = text.mid(at);
    return std::any_of(begin, end, [this, rest](const TPlace& keyword) { return StartsWith(rest, keyword); });
  }

  bool Starts(QStringView text) const { return !text.isEmpty() && StartsAt(text, 0); }

  bool Contained(QStringView text) const {
    for (qsizetype at = 0; at < text.size(); ++at)
      if (StartsAt(text, at)) return true;
    return false;
  }

 private:
  static constexpr char16_t kAsciiEnd = 0x80;

  // Where a keyword's characters lie in FCharacters.
  struct TPlace {
    std::uint32_t Offset;
    std::uint32_t Length;
  };
  using TIterator = std::vector<TPlace>::const_iterator;

  struct TByFirst {
    const TKeywordIndex* Index;
    bool operator()(const TPlace& keyword, char16_t c) const { return Index->First(keyword) < c; }
    bool operator()(char16_t c, const TPlace& keyword) const { return c < Index->First(keyword); }
  };

  char16_t First(const TPlace& keyword) const { return FCharacters[keyword.Offset]; }

  // The keywords whose first character is `first`.
  std::pair<TIterator, TIterator> Bucket(char16_t first) const {
    if (first < kAsciiEnd)
      return {FKeywords.begin() + FAsciiStart[first], FKeywords.begin() + FAsciiStart[first + 1]};
    return std::equal_range(FKeywords.begin() + FAsciiStart[kAsciiEnd], FKeywords.end(), first, TByFirst{this});
  }

  bool StartsWith(QStringView text, const TPlace& keyword) const {
    const auto begin = FCharacters.begin() + keyword.Offset;
    return static_cast<std::size_t>(text.size()) >= keyword.Length &&
           std::equal(begin, begin + keyword.Length, text.utf16());
  }

  bool FHasEmpty = false;
  std::vector<char16_t> FCharacters;
  std::vector<TPlace> FKeywords;  // by first character; in list order among those of one
  std::array<std::uint32_t, kAsciiEnd + 1> FAsciiStart{};
};

// One list, split, in the forms the operations compare. Only the form Match
// uses is built at once; the others at their first use.
class TKeywordLists {
 public:
  explicit TKeywordLists(const QString& matchesAsString) : Source(matchesAsString), ForMatch(Prepare()) {}

  // The list text itself: holding it keeps its characters where they are
  // (see TKeywordCache).
  const QString Source;
  // Cleaned as Match cleans its texts and with accents folded: "CHECK NO."
  // must meet the cleaned text CHECKNO, "DÉBIT" the text DEBIT.
  const TKeywordIndex ForMatch;

  // Upper-cased, spaces removed.
  const QStringList& Keywords() {
    if (!FKeywords) FKeywords = Split();
    return *FKeywords;
  }

  // With accents folded, for MatchList, whose texts are not cleaned.
  const QStringList& ForMatchList() {
    if (!FForMatchList) {
      QStringList folded;
      for (const QString& keyword : Keywords()) folded.append(TMatchHelper::FoldAccents(keyword));
      FForMatchList = std::move(folded);
    }
    return *FForMatchList;
  }

 private:
  QStringList Split() const { return TMatchHelper::SplitCommaText(WithoutSpaces(Source.toUpper())); }

  TKeywordIndex Prepare() const {
    std::vector<QString> cleaned;
    for (const QString& keyword : Split()) {
      QString folded = WithoutCleanedCharacters(TMatchHelper::FoldAccents(keyword));
      // A keyword of cleaned characters only ("$") would turn into the empty
      // keyword, which equals every text that is nothing but such characters.
      if (folded.isEmpty() && !keyword.isEmpty()) continue;
      cleaned.push_back(std::move(folded));
    }
    return TKeywordIndex(cleaned);
  }

  std::optional<QStringList> FKeywords;
  std::optional<QStringList> FForMatchList;
};

// Split lists by their list string. The lists are a few dozen constants, so
// the cache stays small; should a caller build lists on the fly, it is simply
// emptied when it grows past the bound.
class TKeywordCache {
 public:
  TKeywordLists& Get(const QString& matchesAsString) {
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
      FEntries.push_back(std::make_unique<TKeywordLists>(matchesAsString));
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
        const qsizetype run = pos;
        while (pos < n && text[pos] != QLatin1Char('"')) ++pos;
        item += QStringView(text).mid(run, pos - run);
        if (pos == n) break;
        if (pos + 1 < n && text[pos + 1] == QLatin1Char('"')) {
          item += QLatin1Char('"');
          pos += 2;
          continue;
        }
        ++pos;
        break;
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
  return Cache().Get(matchesAsString).Keywords();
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
  // "Payment Sent" must not contain the keyword PAYMENTS once its space is
  // gone. Looked for only where all its letters are present.
  static constexpr quint32 kPaymentLetters = LetterSet::OfWord(u"payment s");
  // Most texts are ASCII without those letters (only ASCII texts can lack
  // them): cleaned, rid of spaces and upper-cased in one pass.
  if (!s.isEmpty() && !LetterSet::MayContain(LetterSet::OfText(s), kPaymentLetters)) {
    QString text(s.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const QChar c : s) {
      if (c == QLatin1Char(' ') || IsCleanedAway(c)) continue;
      const char16_t u = c.unicode();
      *out++ = QChar(u >= u'a' && u <= u'z' ? char16_t(u - (u'a' - u'A')) : u);
    }
    text.truncate(out - text.constData());
    return text;
  }
  // Written in place: the statement reader cleans every text it matches.
  QString text = WithoutCleanedCharacters(s);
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
  QStringList keywords = Cache().Get(matchesAsString).ForMatchList();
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
