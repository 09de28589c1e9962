#include "pdf/RowBuilder.h"

#include <algorithm>
#include <cstdlib>

#include "pdf/PDFElements.h"
#include "pdf/StatementColumnMatches.h"
#include "recognition/DateHelper.h"
#include "recognition/MatchHelper.h"

namespace SCM = StatementColumnMatches;

namespace {

bool MatchExact(const QString& s, const QString& list) { return TMatchHelper::Match(s, list, true, true); }
bool MatchStart(const QString& s, const QString& list) { return TMatchHelper::Match(s, list, false, true); }
bool MatchAnywhere(const QString& s, const QString& list) {
  return TMatchHelper::Match(s, list, false, false);
}

void Trace(const RowBuilder::TTrace& trace, const QString& line) {
  if (trace) trace(line);
}

bool IsNumber(const TTextElement* e) { return e->ElementType() == TTextElementType::tenumber; }

bool IsPositiveInteger(const TTextElement* e) { return TTextElement::ReadInteger(e->Value(), 0) > 0; }

TTextElement* At(const QList<TTextElement*>& texts, qsizetype index) {
  return index >= 0 && index < texts.size() ? texts[index] : nullptr;
}

// The share of `width` that `part` takes of a value of `whole` characters;
// 1 when either length is 0.
int PartWidth(int width, qsizetype part, qsizetype whole) {
  if (part <= 0 || whole <= 0) return 1;
  return static_cast<int>(qint64(width) * part / whole);
}

// "JAN" followed on the same line by "15": one element "JAN 15", the day
// taken off the page.
void JoinMonthAndDay(TPage& page, TTextElement* month, qsizetype dayIndex) {
  TTextElement* day = At(page.Texts, dayIndex);
  if (day == nullptr || !month->isText() || !MatchExact(month->Value(), SCM::MonthMatches)) return;
  if (!IsPositiveInteger(day) || day->Top != month->Top) return;
  month->SetValue(month->Value() + QLatin1Char(' ') + day->Value());
  page.Remove(dayIndex);
}

// A value glued in front of a description ("01/15 COFFEE SHOP", "12.50
// FEE"): the front part becomes an element of its own, inserted into the
// page before p (the page owns it), and p keeps the rest, moved right by the
// front part's share of its width. Returns the new element, or null when p
// has no such front part.
TTextElement* SplitOffFront(TPage& page, qsizetype index, bool amount, bool withDecimals = false) {
  TTextElement* p = page.Texts[index];
  QString front;
  QString rest;
  if (!(amount ? p->ExtractAmount(front, rest) : p->ExtractDate(front, rest))) return nullptr;
  if (withDecimals && !TTextElement::CheckIfAmount(front)) return nullptr;
  const int width = PartWidth(p->Width, front.size(), p->Value().size());
  auto* split = new TTextElement(front, p->Top, p->Left, p->Height, width);
  page.Texts.insert(index, split);
  p->SetValue(rest);
  p->Left += width;
  return split;
}

// An amount the PDF glued to the end of a description ("... quantity: 11.6
// 1,023.04") whose part of the text starts under an amount title right of
// where the description starts: it becomes an element of its own, inserted
// into the page after p (the page owns it), and p keeps the rest. An amount
// quoted inside the description stays text. Returns the new element, or null.
TTextElement* SplitOffAmountBehind(TPage& page, qsizetype index, const TLine& header) {
  TTextElement* p = page.Texts[index];
  const QString value = p->Value();
  const qsizetype space = value.lastIndexOf(QLatin1Char(' '));
  if (space <= 0) return nullptr;
  const QString back = value.mid(space + 1);
  const qsizetype mark = std::max(back.lastIndexOf(QLatin1Char('.')), back.lastIndexOf(QLatin1Char(',')));
  if (mark < 0 || mark + 3 != back.size() || !TTextElement::CheckIfAmount(back)) return nullptr;
  const int width = PartWidth(p->Width, back.size(), value.size());
  const int backLeft = p->Right() - width;
  const bool underAnAmountTitle = std::any_of(header.Texts.begin(), header.Texts.end(), [&](const TTextElement* t) {
    const int kind = TCompleteTable::HeaderTextMap(t->Value());
    const bool amountTitle = kind == TCompleteTable::kDebitColumn || kind == TCompleteTable::kCreditColumn ||
                             kind == TCompleteTable::kAmountColumn;
    return amountTitle && t->Left > p->Left + width && t->Left <= backLeft + 10 && p->Right() <= t->Right() + 20;
  });
  if (!underAnAmountTitle) return nullptr;
  auto* split = new TTextElement(back, p->Top, backLeft, p->Height, width);
  page.Texts.insert(index + 1, split);
  p->SetValue(value.left(space).trimmed());
  p->Width -= width;
  return split;
}

// Whether the header has a description column at or after its first amount
// column: then description lines stand right of the amounts, and nothing on
// the right is out of the row's reach.
bool DescriptionAfterAmount(const TLine& header) {
  bool amountSeen = false;
  for (const TTextElement* title : header.Texts) {
    if (MatchExact(title->Value(), SCM::AmountColumnMatches)) amountSeen = true;
    if (amountSeen && MatchExact(title->Value(), SCM::DescriptionColumnMatches)) return true;
  }
  return false;
}

// A keyword test of a header title, kept for the title asked about last: the
// row loop asks it about the header's last title for every element.
class TTitleTest {
 public:
  TTitleTest(const QString& list, bool exact, bool start) : FList(list), FExact(exact), FStart(start) {}
  bool operator()(const QString& title) {
    if (!FKnown || title != FTitle) {
      FTitle = title;
      FAnswer = TMatchHelper::Match(title, FList, FExact, FStart);
      FKnown = true;
    }
    return FAnswer;
  }

 private:
  const QString& FList;
  const bool FExact;
  const bool FStart;
  bool FKnown = false;
  QString FTitle;
  bool FAnswer = false;
};

bool NamesBalance(const QString& title) {
  thread_local TTitleTest test(SCM::BalanceColumnMatches, true, true);
  return test(title);
}

bool NamesAmountWords(const QString& title) {
  thread_local TTitleTest test(SCM::AmountColumnWordsAll, false, false);
  return test(title);
}

// Step A: the row's first element, with a date split off or made up where
// the row has none of its own.
void TakeFirstElement(TCompleteTable& table, TPage& page, TTextElement* first, qsizetype ifirst, int bankCode,
                      int defaultYear, TLine& row) {
  TLine& header = table.Header;
  const QList<TTextElement*>& titles = header.Texts;
  QString date;
  QString memo;

  if (IsNumber(first) && bankCode == 5) {
    // Bank code 5 rows start with a reference number followed by the date
    // glued to the description.
    row.AddText(first);
    TTextElement* n = At(page.Texts, ifirst + 1);
    if (ifirst + 2 < page.Texts.size() && n->isText() && n->ExtractDate(date, memo)) {
      row.AddText(table.NewTitle(date, n->Top, n->Left, n->Height, 1));
      n->SetValue(memo);
      const int w = memo.isEmpty() ? n->Width - 1 : PartWidth(n->Width, date.size() + 1, memo.size());
      if (titles.size() > 2 && MatchAnywhere(titles[1]->Value(), SCM::DateShortMatches)) {
        n->Left = titles[2]->Left;
        n->Width = titles[2]->Width;
      } else {
        n->Left += w;
        n->Width -= w;
      }
      n->Year = defaultYear;
    }
  } else if (first->isText() && first->ExtractDate(date, memo)) {
    const int w = PartWidth(first->Width, date.size(), first->Value().size());
    row.AddText(table.NewTitle(date, first->Top, first->Left, first->Height, w));
    first->SetValue(memo);
    if (titles.size() > 1 && MatchStart(titles[0]->Value(), SCM::DateShortMatches)) {
      first->Left = titles[1]->Left;
      first->Width = titles[1]->Width;
    } else {
      first->Left += w;
      first->Width = std::max(1, first->Width - w);
    }
    row.AddText(first);
  } else {
    if (!first->isDate() && titles.size() >= 2 && titles[0]->Right() < first->Left &&
        MatchStart(titles[0]->Value(), SCM::DateStartMatches)) {
      // A row right of the date column without a date: it continues the
      // date of the row before.
      TTextElement* lastDate =
          table.NewTitle(table.LastDate, first->Top, header.Left, first->Height, titles[0]->Width);
      lastDate->Year = defaultYear;
      row.AddText(lastDate);
    } else if (first->isDate() && titles.size() >= 2 &&
               MatchExact(titles[0]->Value(), SCM::DescriptionExactMatches) &&
               std::none_of(titles.begin(), titles.end(),
                            [](const TTextElement* t) { return TCompleteTable::IsDateColumn(t->Value()); })) {
      // A row starting with a date under a header whose first title is the
      // description and that has no date title anywhere: the header lacks
      // its date column. (One with a date title further right has one.)
      TTextElement* old = titles[0];
      header.Texts.prepend(
          table.NewTitle(QStringLiteral("DATE"), old->Top, old->Left, first->Height, first->Width));
      old->Left += first->Width + 1;
      old->SetValue(QStringLiteral("MEMO"));
    }
    row.AddText(first);
  }
  first->Year = defaultYear;
}

// Step C.7: whether p, met after the row's elements, ends the row.
bool EndsRow(const TCompleteTable& table, const TPage& page, qsizetype pIndex, const TLine& row, int x0,
             bool descAfterAmount, bool full, int bankCode) {
  const TLine& header = table.Header;
  const QList<TTextElement*>& titles = header.Texts;
  const TTextElement* p = page.Texts[pIndex];
  const TTextElement* amount = row.AmountText;
  const bool belowRow = p->Top > row.Bottom;
  const bool belowMiddle = p->Top > row.Middle;

  if (belowRow && ((p->isDate() && titles.size() >= 2 && p->Left < titles[0]->Right()) ||
                   (amount != nullptr && p->FitsElementVertically(*amount)))) {
    return true;
  }
  if (p->Top > row.Bottom + row.LastLineHeight) return true;
  // Bank code 5 rows hold one printed line once the amount is seen.
  if (bankCode == 5 && amount != nullptr && !descAfterAmount) return true;

  if (belowMiddle) {
    if (MatchStart(p->Value(), SCM::RowEndMatches)) return true;
    const TTextElement* rowFirst = row.Texts.first();
    if (!rowFirst->isText() && p->Left < rowFirst->Right()) return true;
  }

  if (!((belowMiddle && amount != nullptr && !full) || (amount != nullptr && amount->Top < p->Top)))
    return false;

  if ((p->isDate() || p->StartsWithDate()) && p->Left == row.Left) return true;
  if (MatchStart(p->Value(), QStringLiteral("\"TOTAL\""))) return true;
  // Bank code 1 starts every row's description at the same left.
  if (bankCode == 1 && std::abs(p->Left - x0) <= 1) return true;
  // Bank code 4 prints a transaction-kind code in front of each row.
  if (bankCode == 4 && amount != nullptr &&
      (MatchExact(p->Value(), SCM::TransactionKindCodes) || p->Value() == QLatin1String(")))"))) {
    return true;
  }
  if ((bankCode == 5 || bankCode == 8) && amount != nullptr && belowMiddle) return true;
  if (p->isText() && p->Left > row.Left) {
    // A text with an amount of its own on its line begins the next row.
    for (qsizetype j = pIndex + 1; j < page.Texts.size() && page.Texts[j]->Top <= p->Middle(); ++j) {
      const TTextElement* q = page.Texts[j];
      if (q->isAmount() && (titles.isEmpty() || q->Left < header.Right)) return true;
    }
  }
  if (row.Texts.first()->Left >= p->Left) return true;
  if (titles.size() >= 2 && p->Left < titles[0]->Right() && (table.HeaderMap() & 6) != 0) return true;
  return false;
}

// e's text joins cell's (in reading order; an equal text is not repeated),
// cell reaches down to e's bottom, and e is left empty: it stays on its page
// but no longer in the row.
void JoinInto(TTextElement* cell, TTextElement* e, TLine& line) {
  if (cell->Value() != e->Value()) {
    const bool before = e->Top < cell->Top || (e->Top == cell->Top && e->Left < cell->Left);
    cell->SetValue(before ? e->Value() + QLatin1Char(' ') + cell->Value()
                          : cell->Value() + QLatin1Char(' ') + e->Value());
  }
  if (e->Bottom() > cell->Bottom()) {
    cell->Height = e->Bottom() - cell->Top + 1;
    line.Bottom = std::max(line.Bottom, cell->Bottom());
  }
  e->SetValue(QString());
}

// The index of the title element e stands under: an amount by its right
// edge (amounts are right-aligned), anything else by its middle; the nearest
// title when none spans that point.
qsizetype TitleUnder(const QList<TTextElement*>& titles, const TTextElement* e) {
  const int x = e->isAmount() ? e->Right() : e->HMiddle();
  qsizetype best = -1;
  int bestDistance = 0;
  for (qsizetype k = 0; k < titles.size(); ++k) {
    const TTextElement* t = titles[k];
    const int distance = x < t->Left ? t->Left - x : x > t->Right() ? x - t->Right() : 0;
    if (best < 0 || distance < bestDistance) {
      best = k;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace

namespace RowBuilder {

TLine* FindLine(TCompleteTable& table, TPage& page, TTextElement* first, int& ifirst, int bankCode,
                const TTrace& trace) {
  TLine* row = table.NewRow();
  QList<TTextElement*>& texts = page.Texts;
  if (first == nullptr) return row;
  if (At(texts, ifirst) != first) {
    const qsizetype at = texts.indexOf(first);
    if (at < 0) {
      row->AddText(first);
      return row;
    }
    ifirst = static_cast<int>(at);
  }

  const int defaultYear = TDateHelper::DefaultYear();
  TLine& header = table.Header;

  TakeFirstElement(table, page, first, ifirst, bankCode, defaultYear, *row);

  JoinMonthAndDay(page, first, ifirst + 1);
  int x0 = first->Left;
  const bool descAfterAmount = DescriptionAfterAmount(header);
  bool seenDate = false;
  bool twoDates = false;
  bool seenAmount = false;
  bool dateAndTwoAmounts = false;

  qsizetype i = ifirst;
  bool stopped = false;
  while (i < texts.size() - 1) {
    const qsizetype pIndex = i + 1;
    TTextElement* p = texts[pIndex];
    const QList<TTextElement*>& titles = header.Texts;

    if (!row->Texts.isEmpty() && !titles.isEmpty()) {
      // A balance closes its row: a date below it starts the next one.
      const TTextElement* last = row->Texts.last();
      if (p->isDate() && last->Top < p->Top && IsNumber(last) && NamesBalance(titles.last()->Value()) &&
          titles.last()->Left < last->Right()) {
        stopped = true;
        break;
      }
      const TTextElement* rowFirst = row->Texts.first();
      if (MatchStart(p->Value(), SCM::SectionTitleMatches) && rowFirst->Left >= p->Left &&
          rowFirst->Top < p->Top) {
        stopped = true;
        break;
      }
    }

    if (p->isDate()) {
      if (seenDate) twoDates = true;
      seenDate = true;
    }
    if (p->isAmount()) {
      if (seenAmount && seenDate) dateAndTwoAmounts = true;
      seenAmount = true;
    }
    const bool full = twoDates || dateAndTwoAmounts;

    p->Year = defaultYear;

    if (!descAfterAmount && !titles.isEmpty() && NamesAmountWords(titles.last()->Value())) {
      // Beyond the amount columns: page margin notes, not the row. Bank
      // codes 5 and 15 print nothing of a row right of the header at all.
      const bool outOfReach = header.Right + titles.last()->Width < p->Left ||
                              (header.Right < p->Left && (bankCode == 5 || bankCode == 15));
      if (outOfReach) {
        ++i;
        continue;
      }
    }

    if (p->isText() && row->Texts.size() == 1 && first->isDate()) x0 = p->Left;

    TTextElement* n = At(texts, pIndex + 1);
    if (IsNumber(p) && n != nullptr &&
        (n->Value() == QLatin1String("-") || n->Value().trimmed().toUpper() == QLatin1String("CR")) &&
        (n->Top == p->Top || (p->Left < n->Left && n->Left < p->Right()))) {
      // The sign printed after the amount as a block of its own.
      p->SetValue(QLatin1Char('-') + p->Value());
      page.Remove(pIndex + 1);
      n = At(texts, pIndex + 1);
    }
    if (p->Value() == QLatin1String("-") && n != nullptr && n->isAmount() && n->Top == p->Top) {
      // The minus printed apart in front of the amount.
      p->SetValue(QLatin1Char('-') + n->Value());
      p->Width += n->Width;
      page.Remove(pIndex + 1);
    }
    if (p->isText() && row->DateText == nullptr) {
      if (TTextElement* split = SplitOffFront(page, pIndex, false)) p = split;
    }
    if (p->isText() && (row->DateText == nullptr || row->AmountText == nullptr)) {
      // An amount sharing its text run with the description ("12.50 FEE")
      // is the row's amount while it has none. Once the row has a date, only
      // a true amount counts: "7 ELEVEN" or "24 HOUR FITNESS" keep their
      // number.
      if (TTextElement* split = SplitOffFront(page, pIndex, true, row->DateText != nullptr)) p = split;
    }
    if (p->isText() && table.HeaderFound()) SplitOffAmountBehind(page, pIndex, header);
    JoinMonthAndDay(page, p, pIndex + 1);

    if (EndsRow(table, page, pIndex, *row, x0, descAfterAmount, full, bankCode)) {
      stopped = true;
      break;
    }

    if (!table.HeaderFound() || descAfterAmount || p->FitsLineVertically(header) || header.Right < p->Left) {
      row->AddText(p);
    }
    ++i;
  }
  // The element that ended the row, or the page's last one.
  ifirst = static_cast<int>(stopped ? i + 1 : i);

  PDFElements::SortElements(row->Texts, PDFElements::TextElementLeftComparer);
  if (header.Texts.size() > 1) {
    if ((table.HeaderMap() & 48) == 0) table.AddDateToHeader(*row);
    // A header of dates and balances only (a daily-balance table) has no
    // transactions: a made-up amount title over the row's last number would
    // turn every balance into one.
    const quint8 map = table.HeaderMap();
    if ((map & 6) == 0 && (map & TCompleteTable::kBalanceColumn) == 0) table.AddAmountToHeader(*row);
  }
  // A fitted row stands in column order, which transaction assembly reads
  // by index; sorting it by line would move a cell printed a little lower
  // (a description in a larger font, a second line) behind the amounts and
  // hand the balance to the description's column.
  if (header.Texts.size() > 2)
    AdjustLineToHeader(table, *row, trace);
  else
    PDFElements::SortElements(row->Texts, PDFElements::TextElementLineComparer);
  if (trace) {
    QStringList cells;
    for (const TTextElement* e : row->Texts) cells << e->Value();
    trace(QStringLiteral("line complete: ") + cells.join(QStringLiteral(" | ")));
  }
  return row;
}

void AdjustLineToHeader(TCompleteTable& table, TLine& line, const TTrace& trace) {
  const QList<TTextElement*> titles = table.Header.Texts;
  // The element each title took: assembly reads the row by title index, so
  // in the end the row holds exactly these, one per title.
  QList<TTextElement*> cells(titles.size(), nullptr);
  QList<bool> made(titles.size(), false);  // the cell is an empty one made here
  int maxHeight = 0;

  for (qsizetype k = 0; k < titles.size(); ++k) {
    const TTextElement* h = titles[k];
    const TTextElement* n = k + 1 < titles.size() ? titles[k + 1] : nullptr;
    const bool amountCol = TCompleteTable::IsAmountColumn(h->Value());
    const bool nextAmount = n != nullptr && TCompleteTable::IsAmountColumn(n->Value());
    const bool dateCol = TCompleteTable::IsDateColumn(h->Value());
    int found = 0;

    qsizetype j = k;
    while (j < line.Texts.size()) {
      TTextElement* e = line.Texts[j];
      maxHeight = std::max(maxHeight, e->Height);
      if (n != nullptr && e->Left >= n->Left) break;  // a later column's
      if ((amountCol && !e->isAmount()) || cells.contains(e)) {
        ++j;
        continue;
      }

      bool belongs = true;
      if (n != nullptr) {
        const bool overlaps = e->Right() >= h->Left && h->Right() >= e->Left;
        const bool isAmount = e->isAmount();
        const bool apart =
            (!overlaps || e->HMiddle() >= n->Left) &&
            (h->Right() >= e->Left || e->Left >= n->Right() || e->Right() >= n->Left || amountCol) &&
            !(overlaps && dateCol && e->isDate()) &&
            (h->Right() >= e->Left || e->HMiddle() >= n->Left || amountCol || (isAmount && nextAmount) ||
             dateCol) &&
            (e->Left >= h->Left || amountCol) &&
            (!amountCol || !isAmount || h->Left >= e->HMiddle() || e->HMiddle() >= h->Right() || found > 0) &&
            (h->Right() >= e->Left || e->Right() >= n->Left || !amountCol || !isAmount || !nextAmount) &&
            e->Left != h->Left;
        belongs = !apart;
        // A date column takes dates and empty cells only.
        if (belongs && dateCol && !e->isDate() && !e->Value().isEmpty()) belongs = false;
      }
      if (!belongs) {
        ++j;
        continue;
      }

      Trace(trace, QStringLiteral("for ") + h->Value() + QStringLiteral(" found ") + e->Value());
      if (cells[k] == nullptr) {
        cells[k] = e;
        ++found;
        if (n != nullptr && (amountCol || (!nextAmount && n->Left < e->Left))) break;
        ++j;
        continue;
      }
      TTextElement* cell = cells[k];
      if (cell->isAmount() && e->isAmount()) {
        // Two amounts are never one cell ("12.00 34,50" read as 120034.50):
        // the title keeps the one standing under it, the other finds its own
        // title below.
        if (std::abs(e->Right() - h->Right()) < std::abs(cell->Right() - h->Right())) cells[k] = e;
        ++j;
        continue;
      }
      // A second element under the same title: one cell printed on two
      // lines, or split by the PDF. It joins the title's cell.
      JoinInto(cell, e, line);
      Trace(trace, QStringLiteral("joined: ") + cell->Value());
      line.Texts.removeAt(j);
    }

    if (found == 0) {
      // An empty cell holds the column's place, so that the next titles look
      // from their own index on.
      Trace(trace, QStringLiteral("inserting empty for ") + h->Value());
      cells[k] = table.NewTitle(QString(), line.Top, h->Left, maxHeight, 1);
      made[k] = true;
      line.Texts.insert(std::min(k, line.Texts.size()), cells[k]);
    }
  }

  // What no visit took goes to the title it stands under (an amount by its
  // right edge, anything else by its middle): texts join the text there, an
  // amount fills an empty amount column, and what finds no place (a second
  // amount, a mark in a date or amount column) leaves the row.
  for (TTextElement* e : QList<TTextElement*>(line.Texts)) {
    if (cells.contains(e)) continue;
    const qsizetype k = TitleUnder(titles, e);
    if (k < 0) continue;
    const QString& title = titles[k]->Value();
    const bool amountCol = TCompleteTable::IsAmountColumn(title);
    const bool dateCol = TCompleteTable::IsDateColumn(title);
    TTextElement* cell = cells[k];
    if (made[k]) {
      if ((amountCol && !e->isAmount()) || (dateCol && !e->isDate())) {
        Trace(trace, QStringLiteral("left out: ") + e->Value());
        continue;
      }
      Trace(trace, QStringLiteral("for ") + title + QStringLiteral(" placed ") + e->Value());
      cells[k] = e;
      made[k] = false;
    } else if (amountCol || dateCol) {
      Trace(trace, QStringLiteral("left out: ") + e->Value());
    } else {
      JoinInto(cell, e, line);
      Trace(trace, QStringLiteral("joined: ") + cell->Value());
    }
  }

  line.Texts = cells;
}

}  // namespace RowBuilder
