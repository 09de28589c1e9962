/*
 * Classes a statement table's header texts into column kind codes, and shapes the table's header
 * around its rows. Texts are matched against the StatementColumnMatches word lists in three modes
 * (exact, start, anywhere), and each answer is memoised per text. HeaderMap ors the codes so that
 * HeaderComplete can test for a date plus one other kind. FirstInLine judges whether a page
 * element begins a row, and the header builders add or invent titles from such a row. Titles and
 * rows the table invents stay alive in its own vectors and are handed out as plain pointers.
 */
#include "pdf/CompleteTable.h"

#include <QHash>
#include <QStringList>
#include <algorithm>

#include "pdf/PDFElements.h"
#include "pdf/StatementColumnMatches.h"
#include "recognition/MatchHelper.h"

namespace SCM = StatementColumnMatches;

namespace {

bool Matches(const QString& s, const QString& list, bool exact, bool start) {
  return TMatchHelper::Match(s, list, exact, start);
}
bool Exact(const QString& s, const QString& list) { return TMatchHelper::Match(s, list, true, true); }
bool Start(const QString& s, const QString& list) { return TMatchHelper::Match(s, list, false, true); }
bool Anywhere(const QString& s, const QString& list) { return TMatchHelper::Match(s, list, false, false); }

// A lone "^" or "*" in a row is taken as a check mark, and ArtificialHeader gives it no column.
bool IsCheckMark(const QString& value) { return value == QLatin1String("^") || value == QLatin1String("*"); }

// A title's column kind depends on its text alone, and row building asks for
// it for every title of every row: each answer is kept per text. The memo is
// emptied when it grows large, so no statement can make it grow without end.
template <typename T, typename F>
T Remembered(QHash<QString, T>& memo, const QString& s, F compute) {
  const auto it = memo.constFind(s);
  if (it != memo.constEnd()) return *it;
  if (memo.size() >= 4096) memo.clear();
  const T value = compute();
  memo.insert(s, value);
  return value;
}

}  // namespace

TCompleteTable::TCompleteTable() = default;
TCompleteTable::~TCompleteTable() = default;

int TCompleteTable::HeaderTextMapPrecise(const QString& s, bool fullmatch, bool start) {
  // fullmatch alone is never asked for; it reads as exact.
  const bool exact = fullmatch;
  const bool atStart = fullmatch || start;
  // The combined date-and-description kind needs exact mode and an exact description match. It
  // also needs no short date word anywhere in the text.
  if (fullmatch && Matches(s, SCM::DescriptionExactMatches, exact, atStart) &&
      !Anywhere(s, SCM::DateShortMatches))
    return kDateDescriptionColumn;
  if (fullmatch) {
    if (Exact(s, SCM::DateColumnMatches)) return kDateColumn;
  } else if (start) {
    if (Start(s, SCM::DateStartMatches)) return kDateColumn;
  } else if (Anywhere(s, SCM::DateShortMatches)) {
    return kDateColumn;
  }
  // These kinds are tried in a fixed order and the first match wins. A text that matches both the
  // debit and the amount lists is therefore classed as debit.
  if (Matches(s, SCM::DebitColumnMatches, exact, atStart)) return kDebitColumn;
  if (Matches(s, SCM::CreditColumnMatches, exact, atStart)) return kCreditColumn;
  if (Matches(s, SCM::AmountColumnMatches, exact, atStart)) return kAmountColumn;
  if (Matches(s, SCM::BalanceColumnMatches, exact, atStart)) return kBalanceColumn;
  if (Matches(s, SCM::DescriptionTypeMatches, exact, atStart)) return kDescriptionColumn;
  return kNoColumn;
}

// Tries each split point k from 1 upward, comparing the leading words with the rest. side gives 0
// for the signed amount code 6 and for non-money kinds, so only a credit title paired with a debit
// title, in either order, counts. A one-word text never enters the loop and yields 0.
qsizetype TCompleteTable::TwoMoneyTitlesSplit(const QString& s) {
  const QStringList words = s.simplified().split(QLatin1Char(' '));
  const auto side = [](const QString& title) {
    const int kind = HeaderTextMap(title);
    return kind == kCreditColumn ? 1 : kind == kDebitColumn ? -1 : 0;
  };
  for (qsizetype k = 1; k < words.size(); ++k) {
    const int a = side(words.first(k).join(QLatin1Char(' ')));
    if (a != 0 && a == -side(words.sliced(k).join(QLatin1Char(' ')))) return k;
  }
  return 0;
}

int TCompleteTable::HeaderTextMap(const QString& s) {
  static QHash<QString, int> memo;
  // A looser mode runs only when the stricter one found nothing, so an exact match always outranks
  // a start or anywhere match.
  return Remembered(memo, s, [&s] {
    int kind = HeaderTextMapPrecise(s, true, true);
    if (kind == kNoColumn) kind = HeaderTextMapPrecise(s, false, true);
    if (kind == kNoColumn) kind = HeaderTextMapPrecise(s, false, false);
    return kind;
  });
}

quint8 TCompleteTable::HeaderMap() const {
  // The kind codes or together to at most 63, so quint8 keeps every bit.
  int map = 0;
  for (const TTextElement* title : Header.Texts) map |= HeaderTextMap(title->Value());
  return quint8(map);
}

// Date alone gives 48 and is incomplete; Date plus Amount gives 48|6 = 54 and is complete. Without
// a date the map never exceeds 15.
bool TCompleteTable::HeaderComplete() const { return HeaderMap() > kDateColumn; }

bool TCompleteTable::HeaderFound() const { return Header.Texts.size() > 1; }

bool TCompleteTable::IsDateColumn(const QString& s) {
  static QHash<QString, bool> memo;
  return Remembered(memo, s, [&s] {
    const bool date = Exact(s, SCM::DateColumnMatches) || Start(s, SCM::DateStartMatches) ||
                      Anywhere(s, SCM::DateShortMatches);
    return date && !Anywhere(s, SCM::OtherColumnMatches) && !Anywhere(s, SCM::DescriptionColumnMatches);
  });
}

bool TCompleteTable::IsAmountColumn(const QString& s) {
  static QHash<QString, bool> memo;
  return Remembered(memo, s, [&s] {
    // Dates are excluded here too, so a title that matches both the amount and the date lists is
    // fitted as a date.
    return Anywhere(s, SCM::AmountColumnWordsAll) && !Anywhere(s, SCM::DescriptionColumnMatches) &&
           !Anywhere(s, SCM::OtherColumnMatches) && !IsDateColumn(s);
  });
}

bool TCompleteTable::InLines(const TTextElement* element) const {
  if (Header.Texts.contains(element)) return true;
  for (const TLine* row : Lines)
    if (row->Texts.contains(element)) return true;
  return false;
}

// Collects only the elements after ifirst in page order, stopping at the first whose middle lies
// below the growing line's bottom. The sort by left then shows whether first really leads the
// line.
bool TCompleteTable::FirstInLine(const TPage& page, TTextElement* first, int ifirst) {
  if (first == nullptr) return false;
  TLine line;
  line.AddText(first);
  bool collect = true;
  if (ifirst > 0 && ifirst - 1 < page.Texts.size()) {
    const TTextElement* p = page.Texts[ifirst - 1];
    // A number just before may be a check mark or reference printed a little
    // higher; the element before it tells the line better.
    if (p->ElementType() == TTextElementType::tenumber && ifirst > 1) p = page.Texts[ifirst - 2];
    // When the element before reaches first's top and does not start right of first's right edge,
    // nothing is collected. The line keeps a single element, so the result is false.
    if (p->Middle() >= first->Top && !(first->Right() < p->Left)) collect = false;
  }
  if (collect) {
    for (qsizetype k = ifirst + 1; k < page.Texts.size(); ++k) {
      TTextElement* t = page.Texts[k];
      if (t->Middle() > line.Bottom) break;
      line.AddText(t);
    }
  }
  PDFElements::SortElements(line.Texts, PDFElements::TextElementLeftComparer);
  if (line.Texts.first() != first) return false;
  return line.Texts.size() > 2 || (line.Texts.size() == 2 && first->isDate());
}

void TCompleteTable::AddDateToHeader(const TLine& line) {
  if (line.Texts.size() < 2 || !line.Texts.first()->isDate()) return;
  // A header without titles has no height to copy; a title is one point high
  // as elsewhere.
  const int height = Header.Texts.isEmpty() ? 1 : Header.Texts.first()->Height;
  // The title takes the row date's width at the header's top and left. The former leading title is
  // then moved to start at the row's second element. Because the title is prepended directly, the
  // header's box does not grow as it would with AddText.
  TTextElement* date =
      NewTitle(QStringLiteral("Date"), Header.Top, Header.Left, height, line.Texts.first()->Width);
  Header.Texts.prepend(date);
  Header.Texts[1]->Left = line.Texts[1]->Left;
}

void TCompleteTable::AddAmountToHeader(const TLine& line) {
  if (line.Texts.size() < 2 || !line.Texts.last()->isAmount()) return;
  const int height = Header.Texts.isEmpty() ? 1 : Header.Texts.first()->Height;
  const TTextElement* last = line.Texts.last();
  // Appended with AddText, so the header's box widens over the amount.
  Header.AddText(NewTitle(QStringLiteral("Amount"), Header.Top, last->Left, height, last->Width));
}

void TCompleteTable::ArtificialHeader(const TLine& line, int bankCode) {
  // A header with two or more titles is left alone. A lone title only lends its top before being
  // cleared.
  if (HeaderFound()) return;
  const int titleTop = Header.Texts.isEmpty() ? line.Top - 2 : Header.Top;
  Header.Clear();
  const bool debitAndCredit = DebitColumn != nullptr && CreditColumn != nullptr;
  if (debitAndCredit) {
    Header.AddText(NewTitle(QStringLiteral("Debit"), titleTop, DebitColumn->Left, 1, DebitColumn->Width));
    Header.AddText(NewTitle(QStringLiteral("Credit"), titleTop, CreditColumn->Left, 1, CreditColumn->Width));
  }
  int amounts = 0;
  int dates = 0;
  int memos = 0;
  for (qsizetype k = 0; k < line.Texts.size(); ++k) {
    const TTextElement* e = line.Texts[k];
    if (IsCheckMark(e->Value())) continue;
    // An element under a title already made (the debit and credit columns,
    // or an element overlapping the one before) gets no title of its own.
    // Under a title, not under the header's whole span: with the debit and
    // credit titles on the right, the span from the date's title reached
    // over the description, which then had no column.
    if (std::any_of(Header.Texts.cbegin(), Header.Texts.cend(),
                    [e](const TTextElement* title) { return e->FitsElementVertically(*title); }))
      continue;

    int width = e->Width;
    // The width is cut when the next element starts inside this one, above its bottom and more
    // than two points in. For example, Left 100, Width 60 and next Left 150 give a width of 49. No
    // title is ever wider than 100.
    if (k + 1 < line.Texts.size()) {
      const TTextElement* next = line.Texts[k + 1];
      if (next->Left <= e->Right() && next->Top < e->Bottom() && next->Left > e->Left + 2)
        width = next->Left - e->Left - 1;
    }
    width = qMin(width, 100);

    QString title;
    // The order of tests matters. Because whole numbers under seven characters become Check except
    // on code 5, Row # is reached only on code 5 statements. Only the first non-date text gets
    // Memo; later ones get no title.
    if (e->isWholeNumber() && e->Value().size() < 7 && bankCode != 5) {
      title = QStringLiteral("Check");
    } else if (k == 0 && e->isWholeNumber() && e->Value().size() < 5) {
      title = QStringLiteral("Row #");
    } else if (e->isAmount() && !debitAndCredit) {
      ++amounts;
      title = amounts == 1 ? QStringLiteral("Amount") : QStringLiteral("Amount %1").arg(amounts);
    } else if (!e->isDate() || (dates > 0 && bankCode == 6)) {
      ++memos;
      if (memos == 1) title = QStringLiteral("Memo");
    } else {
      ++dates;
      title = dates == 1 ? QStringLiteral("Date") : QStringLiteral("Date %1").arg(dates);
    }
    if (!title.isEmpty()) Header.AddText(NewTitle(title, titleTop, e->Left, 1, width));
  }
  // The debit and credit titles went in first, so sorting by left restores reading order.
  PDFElements::SortElements(Header.Texts, PDFElements::TextElementLeftComparer);
  IsHeaderArtificial = true;
}

TTextElement* TCompleteTable::NewTitle(const QString& value, int top, int left, int height, int width) {
  // Each title sits in its own unique_ptr, so the returned pointer survives vector growth and
  // lasts as long as the table.
  FTitles.push_back(std::make_unique<TTextElement>(value, top, left, height, width));
  return FTitles.back().get();
}

TLine* TCompleteTable::NewRow() {
  // The row's address lasts as long as the table; the caller still has to add it to Lines.
  FRows.push_back(std::make_unique<TLine>());
  return FRows.back().get();
}
