#include "pdf/PDFTextExtractor.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "pdf/DiagnosticTrace.h"
#include "pdf/MuPdfText.h"
#include "pdf/Page.h"
#include "pdf/TextBlocks.h"
#include "pdf/TextElement.h"
#include "platform/FileNames.h"
#include "platform/MessageSink.h"

namespace {

// The core cannot see the application identity; the prompt's caption is the
// program's name.
const QString kApplicationName = QStringLiteral("VARNOKA");

struct TCloseDocument {
  void operator()(MuPdfText::TDocument* document) const { MuPdfText::Close(document); }
};
using TDocumentPtr = std::unique_ptr<MuPdfText::TDocument, TCloseDocument>;

// Truncation toward zero that stays defined for coordinates far outside the
// int range (a damaged file can place text anywhere).
int Trunc(double v) {
  if (!std::isfinite(v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(v);
}

// Page sizes are rounded to the nearest point, halves to even.
int RoundHalfEven(double v) { return Trunc(std::nearbyint(v)); }

QString TrimBlanks(const QString& s) {
  qsizetype start = 0;
  qsizetype end = s.size();
  while (start < end && s.at(start).unicode() <= ' ') ++start;
  while (end > start && s.at(end - 1).unicode() <= ' ') --end;
  return s.mid(start, end - start);
}

// Some fonts hand out the en and em dash as their Windows codes 150 and 151,
// others as the Unicode dashes; both are a minus or a hyphen on a statement.
QString NormaliseDashes(QString s) {
  for (QChar& c : s) {
    const char16_t u = c.unicode();
    if (u == 150 || u == 151 || u == 0x2013 || u == 0x2014) c = QLatin1Char('-');
  }
  return s;
}

bool IsRuleLine(const QString& s) {
  if (s.size() < 6 || s.size() > 200) return false;
  const QChar first = s.at(0);
  if (first != QLatin1Char('-') && first != QLatin1Char('*') && first != QLatin1Char('_')) return false;
  return std::all_of(s.begin(), s.end(), [first](QChar c) { return c == first; });
}

bool IsAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

bool IsValue(const QString& s) {
  return TTextElement::CheckIfAmount(s) || TTextElement::CheckIfDate(s) || TTextElement::CheckIfNumber(s);
}

void TraceElement(int pageNumber, const TTextElement* e) {
  if (!DiagnosticTrace::Enabled()) return;
  // Concatenated, not QString::arg: a value may itself hold "%1".
  const auto n = [](int v) { return QString::number(v); };
  DiagnosticTrace::Write(QStringLiteral("extract: p. ") + n(pageNumber) + QLatin1Char(':') + e->Value() +
                         QStringLiteral(";(t:") + n(e->Top) + QStringLiteral(";b:") + n(e->Bottom()) +
                         QStringLiteral(";l:") + n(e->Left) + QStringLiteral(";r:") + n(e->Right()) +
                         QStringLiteral(";h:") + n(e->Height) + QStringLiteral(";t:") +
                         (e->isAmount() ? QStringLiteral("amount") : e->ElementTypeAsString()) +
                         QLatin1Char(')'));
}

// Width of a value that was glued together: 5/8 of the height per character.
int GluedWidth(const TTextElement* e) {
  return Trunc(e->Height * static_cast<double>(e->Value().size()) * 5 / 8);
}

// What Process carries from block to block and across pages.
struct TRunState {
  TTextElement* Previous = nullptr;  // created last; owned by its page
  int BlanksInserted = 0;            // blanks glued into Previous
};

void ProcessBlock(const TextBlocks::TTextBlock& block, bool lastBlock, double pageHeight, TPage& page,
                  TRunState& state) {
  QString text = TrimBlanks(block.Text);
  if (text.isEmpty()) return;
  text = NormaliseDashes(text);
  if (IsRuleLine(text)) return;

  // Corners measured up from the page's bottom edge; a block's Top is the
  // distance from the top edge to its lower edge.
  const double minX = std::min(std::fabs(block.X0), std::fabs(block.X1));
  const double maxX = std::max(std::fabs(block.X0), std::fabs(block.X1));
  const double yA = std::fabs(pageHeight - block.Y1);
  const double yB = std::fabs(pageHeight - block.Y0);
  const double minY = std::min(yA, yB);
  const double maxY = std::max(yA, yB);
  if (maxX > page.Width) return;
  const int top = page.Height - Trunc(minY);
  const int left = Trunc(minX);
  int w = Trunc(maxX - minX);
  int h = Trunc(maxY - minY);

  // Boxes of odd fonts come out far too low or too high; a box narrower than
  // 5/8 of its height holds no character, so it is widened per character.
  if (h < 8)
    h = 8;
  else if (h > 40)
    h = 10;
  if (Trunc(w * 8.0 / 5) < h) w = (h * 5 / 8) * static_cast<int>(text.size());
  if (w < 5) w = 5;

  // White single characters are hidden marks, not text.
  if (text.size() == 1 && block.Colour == 0xFFFFFFu) return;

  // A short piece right after the element before it on the same line is the
  // rest of that element ("12" + ".50"); a blank goes between letters and
  // digits, and at most two are added so that separate words stay separate.
  bool merged = false;
  TTextElement* previous = state.Previous;
  if (previous && TPDFTextExtractor::alphaonly(text).size() < 4 && previous->Top == top &&
      left - previous->Right() < 3 && state.BlanksInserted < 2 && !previous->isDate() &&
      !previous->isAmount()) {
    text.remove(QLatin1Char(' '));
    const QString& old = previous->Value();
    if (!old.isEmpty() && !text.isEmpty() &&
        ((old.back().unicode() > '9') != (text.front().unicode() > '9'))) {
      text.prepend(QLatin1Char(' '));
      ++state.BlanksInserted;
    }
    if (text == QLatin1String("by")) text = QStringLiteral(" by");
    previous->SetValue(old + text);
    previous->Width = GluedWidth(previous);
    merged = true;
    if (DiagnosticTrace::Enabled()) DiagnosticTrace::Write(QStringLiteral("added: ") + previous->Value());
  }

  // The second half of a date range ("01/15 to" + "02/14"), wherever it
  // is: a date followed by the word "to". A block glued just above is not
  // appended a second time.
  if (!merged && previous && previous->Value().right(3).toUpper() == QLatin1String(" TO") &&
      TTextElement::CheckIfDate(previous->Value().chopped(3))) {
    previous->SetValue(previous->Value() + text);
    previous->Width = GluedWidth(previous);
    merged = true;
    if (DiagnosticTrace::Enabled()) DiagnosticTrace::Write(QStringLiteral("added: ") + previous->Value());
  }

  // A glued block ends here, unless it is the page's last block, which is
  // also kept as an element of its own.
  if (merged && !lastBlock) return;

  state.BlanksInserted = 0;
  TTextElement* element = page.Add(new TTextElement(text, top, left, h, w));
  state.Previous = element;

  // A block holding two or three values ("01/15 12.50 1,000.00") is cut
  // into one element each, sharing its width by character count.
  qsizetype k = text.indexOf(QLatin1Char('*'));
  if (k < 0) k = text.indexOf(QLatin1Char(' '));
  if (k < 1 || TPDFTextExtractor::IsBlankGroupedAmount(text)) {  // none, at the very start, or one amount
    TraceElement(page.Number, element);
    return;
  }
  const QString part1 = text.left(k);
  const QString rest = text.mid(k + 1);
  const qsizetype blank = rest.indexOf(QLatin1Char(' '));
  const QString part2 = blank < 0 ? rest : rest.left(blank);
  const QString part3 = blank < 0 ? QString() : rest.mid(blank + 1);
  if (!IsValue(part1) || !IsValue(part2)) {
    TraceElement(page.Number, element);
    return;
  }
  const double length = static_cast<double>(text.size());
  const double l1 = static_cast<double>(part1.size());
  const double l2 = static_cast<double>(part2.size());
  const double l3 = static_cast<double>(part3.size());
  element->SetValue(part1);
  element->Width = Trunc(w * l1 / length);
  TraceElement(page.Number, element);
  TTextElement* second = page.Add(
      new TTextElement(part2, top, left + Trunc((1 - (l2 + l3) / length) * w), h, Trunc(w * l2 / length)));
  state.Previous = second;
  TraceElement(page.Number, second);
  if (!part3.isEmpty()) {
    TTextElement* third = page.Add(
        new TTextElement(part3, top, left + Trunc((1 - l3 / length) * w), h, Trunc(w * l3 / length)));
    state.Previous = third;
    TraceElement(page.Number, third);
  }
}

TPDFTextExtractor::TReport& Report() {
  static TPDFTextExtractor::TReport report;
  return report;
}

void NoteDamage(int pageNumber, const std::string& problem) {
  TPDFTextExtractor::TReport& report = Report();
  if (pageNumber > 0 && !report.DamagedPages.contains(pageNumber)) report.DamagedPages << pageNumber;
  if (!report.Damage.isEmpty() || problem.empty()) return;
  const QString what = QString::fromUtf8(problem.data(), qsizetype(problem.size()));
  report.Damage = pageNumber > 0 ? QStringLiteral("page %1: %2").arg(pageNumber).arg(what) : what;
}

// Opens the file, asking once for a password when it needs one.
TDocumentPtr OpenDocument(const QString& fileName) {
  MuPdfText::TOpenStatus status = MuPdfText::TOpenStatus::Damaged;
  TDocumentPtr document(MuPdfText::Open(FileNames::ToNative(fileName).constData(), &status));
  if (status == MuPdfText::TOpenStatus::Ok) return document;
  if (status != MuPdfText::TOpenStatus::NeedsPassword) return nullptr;
  QString password;
  if (!Platform::PasswordPrompt().Ask(kApplicationName, QStringLiteral("PDF Password:"), fileName, password))
    return nullptr;
  // Newer encryption takes the password as UTF-8, older as Latin-1 bytes.
  if (MuPdfText::Authenticate(document.get(), password.toUtf8().constData()) == MuPdfText::TOpenStatus::Ok)
    return document;
  if (MuPdfText::Authenticate(document.get(), password.toLatin1().constData()) == MuPdfText::TOpenStatus::Ok)
    return document;
  return nullptr;
}

}  // namespace

QString TPDFTextExtractor::alphaonly(const QString& s) {
  QString out;
  out.reserve(s.size());
  for (QChar c : s)
    if (c != QLatin1Char(' ') && c != QLatin1Char('(') && c != QLatin1Char(')') && c != QLatin1Char('-'))
      out += c;
  return out;
}

const TPDFTextExtractor::TReport& TPDFTextExtractor::LastReport() { return Report(); }

void TPDFTextExtractor::Process(const QString& fileName, QList<TPage*>& pages,
                                const std::function<void(int page, int count)>& onPage) {
  Report() = {};
  if (!FileNames::IsFile(fileName)) return;
  TDocumentPtr document = OpenDocument(fileName);
  if (!document) return;

  TRunState state;
  // One page's characters at a time, in one buffer: a page holds thousands,
  // and a buffer that size, allocated and freed per page, costs more in
  // fresh memory than the reading itself.
  MuPdfText::TPageText text;
  const int count = MuPdfText::PageCount(document.get());
  NoteDamage(0, MuPdfText::DocumentProblem(document.get()));
  for (int number = 1; number <= count; ++number) {
    // Reported before reading the next page, so that an unreadable page is
    // counted as well.
    if (onPage && number > 1) onPage(number - 1, count);
    TPage* page = nullptr;
    try {
      if (!MuPdfText::ReadPage(document.get(), number - 1, &text)) {
        if (text.Status == MuPdfText::TPageStatus::TooLarge)
          Report().TooLargePages << number;
        else
          NoteDamage(number, text.Problem);
        continue;
      }
      if (!text.Problem.empty()) NoteDamage(number, text.Problem);
      page = new TPage();
      page->Number = number;
      page->Width = RoundHalfEven(text.Width);
      page->Height = RoundHalfEven(text.Height);
      if (number == 1) page->Filename = fileName;
      pages.append(page);

      // Rules in the elements' coordinates (see ProcessBlock).
      for (const MuPdfText::TRule& rule : text.Rules)
        page->Rules.append(
            {Trunc(rule.X0), Trunc(rule.X1), page->Height - Trunc(std::fabs(text.Height - rule.Y))});

      const std::vector<TextBlocks::TTextBlock> blocks = TextBlocks::Build(text.Chars);
      for (std::size_t i = 0; i < blocks.size(); ++i)
        ProcessBlock(blocks[i], i + 1 == blocks.size(), text.Height, *page, state);
    } catch (const std::bad_alloc&) {
      // More than memory holds: the page is left out whole, and nothing
      // read from it stays behind to be glued to.
      if (page) {
        pages.removeOne(page);
        delete page;
      }
      state = TRunState();
      text = MuPdfText::TPageText();
      Report().TooLargePages << number;
    }
  }
  if (onPage && count > 0) onPage(count, count);
  if (DiagnosticTrace::Enabled()) DiagnosticTrace::Write(QStringLiteral("extract done"));
}

bool TPDFTextExtractor::IsBlankGroupedAmount(const QString& s) {
  if (s.isEmpty() || s.front().isLetter()) return false;
  QStringView text(s);
  // Like a pattern's end anchor, a final line feed is let pass.
  if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  const qsizetype n = text.size();
  qsizetype at = 0;
  const auto digits = [&](qsizetype count) {
    for (qsizetype i = 0; i < count; ++i, ++at)
      if (at >= n || !IsAsciiDigit(text[at])) return false;
    return true;
  };
  if (at < n && (text[at] == QLatin1Char('-') || text[at] == QLatin1Char('('))) ++at;
  if (at < n && (text[at] == QLatin1Char('$') || text[at] == QChar(0x20AC) || text[at] == QChar(0x00A3))) ++at;
  // One to three digits, then groups of a blank and three digits.
  const qsizetype lead = at;
  while (at < n && IsAsciiDigit(text[at])) ++at;
  if (at == lead || at - lead > 3) return false;
  int groups = 0;
  while (at < n && text[at] == QLatin1Char(' ')) {
    ++at;
    if (!digits(3)) return false;
    ++groups;
  }
  if (groups == 0) return false;
  // Decimal comma and two decimals, then a closing bracket or a minus.
  if (at >= n || text[at] != QLatin1Char(',')) return false;
  ++at;
  if (!digits(2)) return false;
  if (at < n && text[at] == QLatin1Char(')')) ++at;
  if (at < n && text[at] == QLatin1Char('-')) ++at;
  return at == n;
}
