#include "pdf/StatementAnonymiser.h"

#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "pdf/MuPdfText.h"
#include "pdf/PositionedTextPdf.h"
#include "pdf/TextElement.h"
#include "platform/FileNames.h"

namespace StatementAnonymiser {
namespace {

struct TCloseDocument {
  void operator()(MuPdfText::TDocument* d) const { MuPdfText::Close(d); }
};

// A word: the characters [From, To) of a page, none a space.
struct TWord {
  std::size_t From = 0;
  std::size_t To = 0;
  std::u32string Text;
};

double Along(const MuPdfText::TPoint& p, const MuPdfText::TChar& c) { return p.X * c.Direction.X + p.Y * c.Direction.Y; }
double Across(const MuPdfText::TPoint& p, const MuPdfText::TChar& c) { return p.Y * c.Direction.X - p.X * c.Direction.Y; }

// Words break at spaces, at a change of baseline or direction, and at a gap
// of more than a third of the size (MuPDF is told not to invent spaces).
QList<TWord> WordsOf(const std::vector<MuPdfText::TChar>& chars) {
  QList<TWord> words;
  TWord word;
  auto close = [&] {
    if (word.To > word.From) words.append(word);
    word = TWord();
  };
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const MuPdfText::TChar& c = chars[i];
    if (c.IsSpace || c.Code == U' ' || c.Code == U'\t') {
      close();
      continue;
    }
    if (word.To > word.From) {
      const MuPdfText::TChar& p = chars[word.To - 1];
      const double em = std::max({c.Size, p.Size, 1.0});
      const bool sameDirection = std::abs(c.Direction.X - p.Direction.X) < 0.01 &&
                                 std::abs(c.Direction.Y - p.Direction.Y) < 0.01;
      const double gap = Along(c.Quad.Ll, c) - Along(p.Quad.Lr, c);
      if (!sameDirection || std::abs(Across(c.Origin, c) - Across(p.Origin, c)) > 0.3 * em || gap > 0.3 * em ||
          gap < -em)
        close();
    }
    if (word.To == word.From) word.From = word.To = i;
    word.Text.push_back(c.Code);
    word.To = i + 1;
  }
  close();
  return words;
}

QString ToQString(const std::u32string& s) { return QString::fromUcs4(s.data(), qsizetype(s.size())); }

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

int Digits(const std::u32string& s) { return int(std::count_if(s.begin(), s.end(), IsDigit)); }

QString DigitsOf(const QString& s) {
  QString out;
  for (QChar c : s)
    if (c.isDigit()) out += c;
  return out;
}

bool DateOrAmount(const std::u32string& word) {
  const QString s = ToQString(word);
  return TTextElement::CheckIfDate(s) || TTextElement::CheckIfAmount(s);
}

// A piece of a number printed in groups: digits and the marks between
// groups only.
bool NumberGroup(const std::u32string& word) {
  return Digits(word) > 0 && std::all_of(word.begin(), word.end(), [](char32_t c) {
           return IsDigit(c) || c == U'-' || c == U'.' || c == U'/' || c == U'*';
         });
}

class TReplacer {
 public:
  TReplacer(const TOptions& options)
      : FOptions(options),
        FRandom(options.Seed ? QRandomGenerator(quint32(options.Seed ^ (options.Seed >> 32)))
                             : QRandomGenerator::securelySeeded()) {
    for (const QString& account : options.Accounts) {
      const QString digits = DigitsOf(account);
      if (digits.size() >= 4) FAccounts.append(digits);
    }
  }

  // The word's letters replaced run by run (a run of letters the keyword
  // lists know stays), and its digits when `digits`.
  std::u32string Replace(const std::u32string& word, bool digits) {
    std::u32string out = word;
    for (std::size_t i = 0; i < out.size();) {
      if (!QChar::isLetter(out[i])) {
        if (digits && IsDigit(out[i])) out[i] = U'0' + char32_t(FRandom.bounded(10));
        ++i;
        continue;
      }
      std::size_t end = i;
      while (end < out.size() && QChar::isLetter(out[end])) ++end;
      const std::u32string run = word.substr(i, end - i);
      out.replace(i, end - i, Letters(run));
      i = end;
    }
    return out;
  }

  // Whether the digits of these words make an account number the statement
  // names, or six or more digits.
  bool SecretDigits(const QString& digits) const {
    if (digits.size() >= 6) return true;
    for (const QString& account : FAccounts)
      if (digits.size() >= 4 && account.contains(digits)) return true;
    return false;
  }

 private:
  std::u32string Letters(const std::u32string& run) {
    const QString original = ToQString(run);
    if (FOptions.Known && FOptions.Known(original.toUpper())) return run;
    const auto found = FLetters.constFind(original);
    if (found != FLetters.cend()) return *found;
    // Drawn again while the draw spells a word the statement prints or the
    // keyword lists know: the copy must neither show another line's word nor
    // gain a word the readers act on.
    std::u32string out = run;
    for (int attempt = 0; attempt < 64; ++attempt) {
      for (char32_t& c : out) {
        const char32_t base = QChar::isUpper(c) ? U'A' : U'a';
        c = base + char32_t(FRandom.bounded(26));
      }
      const QString drawn = ToQString(out).toUpper();
      if (!FPrinted.contains(drawn) && !(FOptions.Known && FOptions.Known(drawn))) break;
    }
    FLetters.insert(original, out);
    return out;
  }

 public:
  // Every run of letters the statement prints, upper-cased, read before
  // anything is replaced.
  void RememberPrinted(const std::u32string& word) {
    for (std::size_t i = 0; i < word.size();) {
      if (!QChar::isLetter(word[i])) {
        ++i;
        continue;
      }
      std::size_t end = i;
      while (end < word.size() && QChar::isLetter(word[end])) ++end;
      FPrinted.insert(ToQString(word.substr(i, end - i)).toUpper());
      i = end;
    }
  }

 private:

  const TOptions& FOptions;
  QRandomGenerator FRandom;
  QStringList FAccounts;
  QHash<QString, std::u32string> FLetters;
  QSet<QString> FPrinted;
};

// The size to draw a character at in Helvetica: its own, unless its box
// says otherwise. A Type 3 font scaled by its font matrix reports a size
// of a fraction of a point for a character a line high; then the size that
// gives Helvetica's box (measured: 1.374 em high) the character's height.
double SizeOf(const MuPdfText::TChar& c) {
  constexpr double kHelveticaBox = 1.374;
  const double height = std::hypot(c.Quad.Ll.X - c.Quad.Ul.X, c.Quad.Ll.Y - c.Quad.Ul.Y);
  const double fromBox = height / kHelveticaBox;
  if (fromBox > 0 && (c.Size < 0.5 * fromBox || c.Size > 2 * fromBox)) return fromBox;
  return c.Size;
}

TSourceBox BoxOf(const std::vector<MuPdfText::TChar>& chars, const TWord& word, int page) {
  double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
  for (std::size_t i = word.From; i < word.To; ++i) {
    for (const MuPdfText::TPoint& p : {chars[i].Quad.Ul, chars[i].Quad.Ur, chars[i].Quad.Ll, chars[i].Quad.Lr}) {
      left = std::min(left, p.X);
      right = std::max(right, p.X);
      top = std::min(top, p.Y);
      bottom = std::max(bottom, p.Y);
    }
  }
  return {page, int(std::floor(left)), int(std::floor(top)), int(std::ceil(right)), int(std::ceil(bottom))};
}

}  // namespace

QString KeyOf(const QString& word) {
  qsizetype from = 0, to = word.size();
  while (from < to && !word.at(from).isLetterOrNumber()) ++from;
  while (to > from && !word.at(to - 1).isLetterOrNumber()) --to;
  return word.mid(from, to - from).toUpper();
}

TResult Anonymise(const QString& fileName, const TOptions& options) {
  TResult result;
  MuPdfText::TOpenStatus status = MuPdfText::TOpenStatus::Damaged;
  std::unique_ptr<MuPdfText::TDocument, TCloseDocument> document(
      MuPdfText::Open(FileNames::ToNative(fileName).constData(), &status));
  if (status == MuPdfText::TOpenStatus::NeedsPassword) {
    result.Error = QStringLiteral("the statement is protected by a password");
    return result;
  }
  if (status != MuPdfText::TOpenStatus::Ok || !document) {
    result.Error = QStringLiteral("the statement cannot be read");
    return result;
  }
  TReplacer replacer(options);
  QList<PositionedTextPdf::TPage> pages;
  MuPdfText::TPageText text;
  const int count = MuPdfText::PageCount(document.get());
  for (int index = 0; index < count; ++index)
    if (MuPdfText::ReadPage(document.get(), index, &text))
      for (const TWord& word : WordsOf(text.Chars)) replacer.RememberPrinted(word.Text);
  for (int index = 0; index < count; ++index) {
    PositionedTextPdf::TPage page;
    if (MuPdfText::ReadPage(document.get(), index, &text)) {
      page.Width = text.Width;
      page.Height = text.Height;
      std::vector<char32_t> codes;
      codes.reserve(text.Chars.size());
      for (const MuPdfText::TChar& c : text.Chars) codes.push_back(c.Code);

      const QList<TWord> words = WordsOf(text.Chars);
      // Numbers printed in groups: consecutive group words on one line
      // count together.
      QList<bool> secret(words.size(), false);
      for (qsizetype w = 0; w < words.size();) {
        if (!NumberGroup(words[w].Text) || DateOrAmount(words[w].Text)) {
          secret[w] = !DateOrAmount(words[w].Text) && replacer.SecretDigits(DigitsOf(ToQString(words[w].Text)));
          ++w;
          continue;
        }
        qsizetype end = w + 1;
        QString digits = DigitsOf(ToQString(words[w].Text));
        while (end < words.size() && NumberGroup(words[end].Text) && !DateOrAmount(words[end].Text) &&
               words[end].From <= words[end - 1].To + 1) {
          digits += DigitsOf(ToQString(words[end].Text));
          ++end;
        }
        const bool hidden = replacer.SecretDigits(digits);
        for (qsizetype k = w; k < end; ++k) secret[k] = hidden;
        w = end;
      }
      for (qsizetype w = 0; w < words.size(); ++w) {
        const TWord& word = words[w];
        const std::u32string replaced = replacer.Replace(word.Text, secret[w]);
        if (replaced == word.Text) continue;
        for (std::size_t k = 0; k < replaced.size(); ++k) codes[word.From + k] = replaced[k];
        result.Replaced.append({ToQString(word.Text), ToQString(replaced), BoxOf(text.Chars, word, index + 1)});
      }

      page.Glyphs.reserve(text.Chars.size());
      for (std::size_t i = 0; i < text.Chars.size(); ++i) {
        const MuPdfText::TChar& c = text.Chars[i];
        page.Glyphs.push_back(
            {codes[i], c.Origin.X, c.Origin.Y, c.Direction.X, c.Direction.Y, SizeOf(c), c.Colour,
             Along(c.Quad.Lr, c) - Along(c.Quad.Ll, c)});
      }
      for (const MuPdfText::TRule& rule : text.Rules) page.Rules.push_back({rule.X0, rule.X1, rule.Y});
    }
    pages.append(page);
  }
  result.Pdf = PositionedTextPdf::Write(pages);
  result.Pages = count;
  result.Ok = true;
  return result;
}

}  // namespace StatementAnonymiser
