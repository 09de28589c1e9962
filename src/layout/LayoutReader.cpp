#include "layout/LayoutReader.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "pdf/CompleteTable.h"
#include "pdf/DiagnosticTrace.h"
#include "pdf/PDFStatementParser.h"
#include "pdf/Page.h"
#include "pdf/PrintedLines.h"
#include "pdf/TextElement.h"
#include "recognition/DateHelper.h"
#include "recognition/ParserCommons.h"

namespace LayoutReader {
namespace {

using PrintedLines::TPrintedLine;
using StatementCheck::TMoney;

// Right edges of one column's amounts lie within this many points.
constexpr int kColumnSlack = 12;

// ---- 1. Lines ----

struct TLineInfo {
  TPrintedLine Elements;
  TTextElement* Date = nullptr;    // the date that starts a row
  bool DateAfterAmounts = false;   // the date is printed right of the row's amounts
  QList<TTextElement*> Amounts;    // amounts right of the date
  QList<TTextElement*> Texts;      // everything else (markers dropped)
  int Top = 0, Bottom = 0;
  int TextLeft() const { return Texts.isEmpty() ? 1 << 30 : Texts.first()->Left; }
  // Where the line's first kept element (a date, text or amount) starts.
  int Left() const {
    int left = TextLeft();
    if (Date) left = std::min(left, Date->Left);
    if (!Amounts.isEmpty()) left = std::min(left, Amounts.first()->Left);
    return left;
  }
  // Where the row starts: its date, or the line's first element when the
  // date is printed after the amounts.
  int RowLeft() const { return DateAfterAmounts ? Elements.first()->Left : Date->Left; }
  // Titles over a table: texts only, spread across the page (a second
  // description line is not).
  bool HeaderLike() const {
    return !Date && Amounts.isEmpty() && Texts.size() >= 2 && Texts.last()->Left - Texts.first()->Left >= 100;
  }
};

// The money each element reads as. The reader asks it of the same elements
// again and again (the gutter, the line's parts, the signs of the columns,
// each assignment of roles tried), and an element's value does not change
// while it reads: each element is read once.
class TMoneyOf {
 public:
  std::optional<TMoney> operator()(const TTextElement* e) {
    const auto found = FRead.constFind(e);
    if (found != FRead.constEnd()) return found.value();
    return FRead.insert(e, StatementCheck::ReadMoney(e->Value())).value();
  }

 private:
  QHash<const TTextElement*, std::optional<TMoney>> FRead;
};

bool IsMarker(const QString& value) {
  const QString v = value.trimmed().toUpper();
  return v.isEmpty() || v == QLatin1String(".") || v == QLatin1String("CR") || v == QLatin1String("DR") ||
         v == QLatin1String("KT") || v == QLatin1String("DT") || v == QLatin1String("D") || v == QLatin1String("-");
}

// A time of day printed as a text of its own: "09:52", "14h19", "09:52:10",
// and, right after a date, "09.52" (which would otherwise read as money; an
// amount stands apart from the date, in its column).
bool IsTimeOfDay(const QString& value, bool afterDate) {
  const QString v = value.trimmed();
  if (v.size() != 5 && v.size() != 8) return false;
  const auto digit = [&v](int k) { return v[k].isDigit(); };
  const QChar mark = v[2];
  const bool marked = mark == QLatin1Char(':') || mark.toLower() == QLatin1Char('h') ||
                      (afterDate && mark == QLatin1Char('.'));
  if (!digit(0) || !digit(1) || !marked || !digit(3) || !digit(4)) return false;
  if (v.size() == 8 && (v[5] != QLatin1Char(':') || !digit(6) || !digit(7))) return false;
  return v.left(2).toInt() < 24 && v.mid(3, 2).toInt() < 60;
}

// `afterAmounts`: the dates printed right of their row's amounts (see
// WithCompactDates).
TLineInfo Classify(const TPrintedLine& line, TMoneyOf& moneyOf, const QSet<const TTextElement*>& afterAmounts) {
  TLineInfo info;
  info.Elements = line;
  info.Top = line.first()->Top;
  info.Bottom = line.first()->Bottom();
  for (const TTextElement* e : line) {
    info.Top = std::min(info.Top, e->Top);
    info.Bottom = std::max(info.Bottom, e->Bottom());
  }
  // A row's date is one of its first two elements, left of every amount.
  for (int k = 0; k < std::min<qsizetype>(2, line.size()); ++k) {
    if (line[k]->isDate() && line.size() > 1) {
      info.Date = line[k];
      break;
    }
  }
  if (!info.Date) {
    for (TTextElement* e : line) {
      if (afterAmounts.contains(e)) {
        info.Date = e;
        info.DateAfterAmounts = true;
        break;
      }
    }
  }
  const TTextElement* previous = nullptr;
  for (TTextElement* e : line) {
    const TTextElement* before = std::exchange(previous, e);
    if (e == info.Date) continue;
    // A time of day stands with its date (or alone, on the line under it):
    // no amount, and nothing that starts a line of its own.
    const bool rightAfterDate = before && before->isDate() && e->Left - before->Right() <= std::max(6, e->Height);
    if (IsTimeOfDay(e->Value(), rightAfterDate)) continue;
    if (e->isDate() && !info.Date) {
      info.Texts.append(e);
      continue;
    }
    if (!e->isDate() && moneyOf(e)) {
      info.Amounts.append(e);
      continue;
    }
    if (e->isDate() || !IsMarker(e->Value())) info.Texts.append(e);
  }
  // An amount left of the row's date is a text (a reference, a rate).
  if (info.Date && !info.DateAfterAmounts) {
    QList<TTextElement*> amounts;
    for (TTextElement* e : info.Amounts) (e->Left > info.Date->Left ? amounts : info.Texts).append(e);
    info.Amounts = amounts;
  }
  return info;
}

// A date printed over several lines in the date column: the day ("01")
// over the month ("Jan.") and, under it, the year ("2026"). The parts become
// one date over their whole height on the month's line, where the row's
// amounts stand, and that line takes every line printed between the date's
// first and last part (a description set above or under the amounts' line
// belongs to the same row).
// `made` owns the joined dates.
bool IsDayNumber(const TTextElement* e) {
  const QString v = e->Value().trimmed();
  const qsizetype digits = v.endsWith(QLatin1Char('.')) ? v.size() - 1 : v.size();
  if (digits < 1 || digits > 2) return false;
  for (qsizetype k = 0; k < digits; ++k)
    if (!v[k].isDigit()) return false;
  const int day = v.left(digits).toInt();
  return day >= 1 && day <= 31;
}

bool IsYearNumber(const TTextElement* e) {
  const QString v = e->Value().trimmed();
  if (v.size() != 4 || !std::all_of(v.begin(), v.end(), [](QChar c) { return c.isDigit(); })) return false;
  const int year = v.toInt();
  return year >= 1900 && year <= 2099;
}

bool IsMonthWord(const TTextElement* e) {
  const QString v = e->Value().trimmed();
  return !v.isEmpty() && v.size() <= 10 && v[0].isLetter() &&
         std::none_of(v.begin(), v.end(), [](QChar c) { return c.isDigit() || c.isSpace(); });
}

// The line among the next three under line `from` whose first element
// stands under `part` (same left edge, at most two line heights down) and
// passes `test`; -1 when there is none.
template <typename Test>
int PartBelow(const QList<TPrintedLine>& lines, int from, const TTextElement* part, Test test) {
  for (int k = from + 1; k < lines.size() && k <= from + 3; ++k) {
    const TTextElement* e = lines[k].first();
    if (e->Top - part->Top > 2 * std::max(1, part->Height)) break;
    if (std::abs(e->Left - part->Left) <= kColumnSlack && test(e)) return k;
  }
  return -1;
}

QList<TPrintedLine> JoinStackedDates(const QList<TPrintedLine>& lines,
                                     std::vector<std::unique_ptr<TTextElement>>& made) {
  QList<TPrintedLine> out;
  out.reserve(lines.size());
  for (int i = 0; i < lines.size(); ++i) {
    TTextElement* day = lines[i].first();
    const int monthLine = IsDayNumber(day) ? PartBelow(lines, i, day, IsMonthWord) : -1;
    if (monthLine < 0) {
      out.append(lines[i]);
      continue;
    }
    TTextElement* month = lines[monthLine].first();
    const int yearLine = PartBelow(lines, monthLine, month, IsYearNumber);
    TTextElement* year = yearLine >= 0 ? lines[yearLine].first() : nullptr;
    QString value = day->Value().trimmed() + QLatin1Char(' ') + month->Value().trimmed();
    if (year) value += QLatin1Char(' ') + year->Value().trimmed();
    auto joined = std::make_unique<TTextElement>(value);
    if (!joined->isDate()) {
      out.append(lines[i]);
      continue;
    }
    const int last = year ? yearLine : monthLine;
    int left = day->Left, right = day->Right();
    for (const TTextElement* part : {day, month, year}) {
      if (!part) continue;
      left = std::min(left, part->Left);
      right = std::max(right, part->Right());
    }
    // The date stands over its parts' whole height: the row's band.
    const TTextElement* lowest = year ? year : month;
    joined->Top = day->Top;
    joined->Height = std::max(month->Height, lowest->Bottom() - day->Top + 1);
    joined->Left = left;
    joined->Width = right - left + 1;
    TPrintedLine row{joined.get()};
    for (int k = i; k <= last; ++k)
      for (TTextElement* e : lines[k])
        if (e != day && e != month && e != year) row.append(e);
    std::stable_sort(row.begin(), row.end(),
                     [](const TTextElement* a, const TTextElement* b) { return a->Left < b->Left; });
    made.push_back(std::move(joined));
    out.append(row);
    i = last;
  }
  return out;
}

// Whether a printed amount shows cents ("1.234,56", "12.00 D", "-R$ 17,90").
bool ShowsCents(const QString& value) {
  const QString v = value.trimmed();
  const qsizetype mark = std::max(v.lastIndexOf(QLatin1Char('.')), v.lastIndexOf(QLatin1Char(',')));
  if (mark < 0 || mark + 2 >= v.size() || !v[mark + 1].isDigit() || !v[mark + 2].isDigit()) return false;
  return mark + 3 == v.size() || !v[mark + 3].isDigit();
}

// A date printed as eight digits, year first ("20240302"). Alone such a
// number may as well be a reference.
bool IsCompactDate(const TTextElement* e) {
  const QString v = e->Value().trimmed();
  if (v.size() != 8 || !std::all_of(v.begin(), v.end(), [](QChar c) { return c.isDigit(); })) return false;
  const QDate date = QDate::fromString(v, QStringLiteral("yyyyMMdd"));
  return date.isValid() && date.year() >= 1900 && date.year() <= 2099;
}

// Dates printed as eight digits year first in a column of their own, on
// lines that carry money (a business statement prints its "Date" column
// between the credits and the balance): each becomes the date it reads as
// ("2024-03-02"), at its place. Those printed right of money of their line
// go into `afterAmounts`: their row starts at the line's first element. A
// column needs two such dates on the page; `made` owns the dates.
QList<TPrintedLine> WithCompactDates(const QList<TPrintedLine>& lines, TMoneyOf& moneyOf,
                                     std::vector<std::unique_ptr<TTextElement>>& made,
                                     QSet<const TTextElement*>& afterAmounts) {
  const auto money = [&moneyOf](const TTextElement* e) {
    return !IsCompactDate(e) && ShowsCents(e->Value()) && moneyOf(e).has_value();
  };
  QList<int> rights;
  for (const TPrintedLine& line : lines)
    if (std::any_of(line.begin(), line.end(), money))
      for (const TTextElement* e : line)
        if (IsCompactDate(e)) rights.append(e->Right());
  if (rights.size() < 2) return lines;
  const auto inColumn = [&rights](int right) {
    return std::count_if(rights.begin(), rights.end(),
                         [right](int r) { return std::abs(r - right) <= kColumnSlack; }) >= 2;
  };
  QList<TPrintedLine> out = lines;
  for (TPrintedLine& line : out) {
    if (!std::any_of(line.begin(), line.end(), money)) continue;
    bool moneySeen = false;
    for (TTextElement*& e : line) {
      if (IsCompactDate(e) && inColumn(e->Right())) {
        const QDate date = QDate::fromString(e->Value().trimmed(), QStringLiteral("yyyyMMdd"));
        auto iso = std::make_unique<TTextElement>(date.toString(Qt::ISODate), e->Top, e->Left, e->Height, e->Width);
        e = iso.get();
        if (moneySeen) afterAmounts.insert(e);
        made.push_back(std::move(iso));
        break;
      }
      moneySeen = moneySeen || money(e);
    }
  }
  return out;
}

// ---- 2. Blocks ----

// A page printed in two column blocks: rows start with a date at two
// distinct lefts, and the left block's rows hold amounts before the right
// block's date. Gives the gutter's x (0: one block).
int Gutter(const QList<TPrintedLine>& lines, int pageWidth, TMoneyOf& moneyOf) {
  QList<int> secondDates;
  for (const TPrintedLine& line : lines) {
    if (line.size() < 4 || !line.first()->isDate()) continue;
    bool amountSeen = false;
    for (int k = 1; k < line.size(); ++k) {
      if (moneyOf(line[k]) && !line[k]->isDate()) amountSeen = true;
      if (amountSeen && line[k]->isDate() && line[k]->Left > pageWidth * 2 / 5) {
        secondDates.append(line[k]->Left);
        break;
      }
    }
  }
  if (secondDates.size() < 2) return 0;
  std::sort(secondDates.begin(), secondDates.end());
  // The right block's dates stand in one column.
  if (secondDates.last() - secondDates.first() > 2 * kColumnSlack) return 0;
  return secondDates.first() - 1;
}

// ---- 3. Tables and rows ----

// Rules shorter than this are underlines and marks, not rules between regions.
constexpr int kRuleLength = 40;

// For each line of a block, whether a rule (sorted by y) lies between it and
// the line above, reaching over one of the two lines. An element's Top is the
// lower edge of its printed text, and its text stands Height above that.
QList<bool> RuledGaps(const QList<TLineInfo>& lines, const QList<TPage::TRule>& rules) {
  QList<bool> ruled(lines.size(), false);
  if (rules.isEmpty()) return ruled;
  const auto span = [](const TLineInfo& line) {
    return std::pair{line.Elements.first()->Left, line.Elements.last()->Right()};
  };
  for (int i = 1; i < lines.size(); ++i) {
    int from = 0, to = 1 << 30;
    for (const TTextElement* e : lines[i - 1].Elements) from = std::max(from, e->Top - 1);
    for (const TTextElement* e : lines[i].Elements) to = std::min(to, e->Top - e->Height + 1);
    if (from >= to) continue;
    const auto [aboveLeft, aboveRight] = span(lines[i - 1]);
    const auto [belowLeft, belowRight] = span(lines[i]);
    auto r = std::lower_bound(rules.begin(), rules.end(), from,
                              [](const TPage::TRule& rule, int y) { return rule.Y < y; });
    for (; r != rules.end() && r->Y <= to && !ruled[i]; ++r) {
      if (r->Right - r->Left < kRuleLength) continue;
      ruled[i] = (r->Left < aboveRight && r->Right > aboveLeft) || (r->Left < belowRight && r->Right > belowLeft);
    }
  }
  return ruled;
}

struct TRow {
  TTextElement* Date = nullptr;  // none: the date of the row above
  QList<TTextElement*> Amounts;
  QList<TTextElement*> Texts;
  bool HasAmount() const { return !Amounts.isEmpty(); }
};

// A column title: one header text, or the texts of a title printed on two
// lines joined ("Paid" over "in").
struct TTitle {
  QString Value;
  int Left = 0;
  int Right = 0;
  int Top = 0;  // where its characters stand (TTextElement::PrintedBox)
  int Bottom = 0;
};

struct TTable {
  QList<TRow> Rows;
  QList<TTitle> Header;  // empty when none was found
  int Page = 0;
  int Top = 0;     // of the first row's line
  int Bottom = 0;  // of the last line taken
  QString End;     // why the table ended, for the trace
};

bool Near(const QList<int>& columns, int x) {
  return std::any_of(columns.begin(), columns.end(), [x](int c) { return std::abs(c - x) <= kColumnSlack; });
}

void AddColumn(QList<int>& columns, int x) {
  if (!Near(columns, x)) columns.append(x);
}

// Cluster centres (right edges) of the table's amounts, left to right.
QList<int> Columns(const TTable& table) {
  QList<int> rights;
  for (const TRow& row : table.Rows)
    for (const TTextElement* e : row.Amounts) rights.append(e->Right());
  std::sort(rights.begin(), rights.end());
  QList<int> columns;
  for (int k = 1; k <= rights.size(); ++k)
    if (k == rights.size() || rights[k] - rights[k - 1] > kColumnSlack)
      columns.append(rights[k - 1]);  // the rightmost edge of the cluster
  return columns;
}

// Left edges where the table's dates and texts start, clustered.
QList<int> TextColumns(const TTable& table) {
  QList<int> lefts;
  for (const TRow& row : table.Rows) {
    if (row.Date) lefts.append(row.Date->Left);
    for (const TTextElement* e : row.Texts) lefts.append(e->Left);
  }
  std::sort(lefts.begin(), lefts.end());
  QList<int> columns;
  for (int k = 0; k < lefts.size(); ++k)
    if (k == 0 || lefts[k] - lefts[k - 1] > kColumnSlack) columns.append(lefts[k]);
  return columns;
}

// A text that may be a column title: a few words, no value.
bool TitleText(const TTextElement* e) {
  const QString v = e->Value().simplified();
  return !e->isDate() && !StatementCheck::ReadMoney(v) && v.size() <= 40 && v.count(QLatin1Char(' ')) < 5;
}

// Titles stand over the columns: an amount title ends at (or spans) its
// column's right edge, a text title starts at its column's left edge.
bool OverAmount(const TTextElement* e, const QList<int>& amountColumns) {
  return std::any_of(amountColumns.begin(), amountColumns.end(), [e](int c) {
    return std::abs(e->Right() - c) <= kColumnSlack || (e->Left <= c && c <= e->Right() + kColumnSlack);
  });
}

bool OverText(const TTextElement* e, const QList<int>& textColumns) { return Near(textColumns, e->Left); }

// Whether a line's titles stand over the table's columns: at least two of
// its short texts, one of them over an amount column, and most of them.
bool AlignsWith(const TLineInfo& line, const QList<int>& amountColumns, const QList<int>& textColumns) {
  if (line.Date || !line.Amounts.isEmpty()) return false;
  int titles = 0, aligned = 0;
  bool overAmount = false;
  for (const TTextElement* e : line.Texts) {
    if (!TitleText(e)) continue;
    ++titles;
    const bool amount = OverAmount(e, amountColumns);
    overAmount = overAmount || amount;
    if (amount || OverText(e, textColumns)) ++aligned;
  }
  return overAmount && aligned >= 2 && 2 * aligned >= titles;
}

// A line's texts as titles; two money titles printed as one text ("MONEY IN
// MONEY OUT") become two, each with its share of the width.
QList<TTitle> TitlesOf(const TLineInfo& line) {
  QList<TTitle> titles;
  for (const TTextElement* e : line.Texts) {
    const QString value = e->Value().simplified();
    const qsizetype split = TCompleteTable::TwoMoneyTitlesSplit(value);
    if (split == 0) {
      titles.append({value, e->Left, e->Right(), e->Top - e->Height, e->Top});
      continue;
    }
    const QStringList words = value.split(QLatin1Char(' '));
    const QString first = words.first(split).join(QLatin1Char(' '));
    const QString second = words.sliced(split).join(QLatin1Char(' '));
    const int width = static_cast<int>(qint64(e->Width) * second.size() / (value.size()));
    titles.append({first, e->Left, e->Right() - width - 1, e->Top - e->Height, e->Top});
    titles.append({second, e->Right() - width + 1, e->Right(), e->Top - e->Height, e->Top});
  }
  return titles;
}

// The titles' first line when they are printed on two: the line right above,
// of short texts only, each over a title of the line below or over a column,
// one of them over an amount column (a heading printed right above the
// titles stands over the text columns only).
void JoinUpperTitles(QList<TTitle>& titles, const TLineInfo& header, const TLineInfo& upper,
                     const QList<int>& amountColumns, const QList<int>& textColumns) {
  if (upper.Date || !upper.Amounts.isEmpty() || upper.Texts.isEmpty()) return;
  if (header.Top - upper.Bottom > header.Bottom - header.Top + 1) return;
  QList<TTitle> joined = titles;
  bool overAmount = false;
  for (const TTextElement* e : upper.Texts) {
    if (!TitleText(e)) return;
    overAmount = overAmount || OverAmount(e, amountColumns);
    bool placed = false;
    for (TTitle& t : joined) {
      if (e->Left <= t.Right + kColumnSlack / 2 && t.Left <= e->Right() + kColumnSlack / 2) {
        t.Value = e->Value().simplified() + QLatin1Char(' ') + t.Value;
        t.Left = std::min(t.Left, e->Left);
        t.Right = std::max(t.Right, e->Right());
        t.Top = std::min(t.Top, e->Top - e->Height);
        placed = true;
        break;
      }
    }
    if (placed) continue;
    if (!OverAmount(e, amountColumns) && !OverText(e, textColumns)) return;
    joined.append({e->Value().simplified(), e->Left, e->Right(), e->Top - e->Height, e->Top});
  }
  if (!overAmount) return;
  std::sort(joined.begin(), joined.end(), [](const TTitle& a, const TTitle& b) { return a.Left < b.Left; });
  titles = joined;
}

// The table's header: the nearest line above its first row (lines[first])
// whose short texts stand over its columns, searched up to six lines and
// 120 points up, never past a dated line or line `stop`. Unknown words make a
// header as well as known ones; the keyword lists only name the columns.
QList<TTitle> AlignedHeader(const QList<TLineInfo>& lines, int first, int stop, const TTable& table) {
  const QList<int> amountColumns = Columns(table);
  const QList<int> textColumns = TextColumns(table);
  if (amountColumns.isEmpty()) return {};
  for (int k = first - 1; k > stop && k >= first - 6; --k) {
    const TLineInfo& line = lines[k];
    if (line.Date || lines[first].Top - line.Bottom > 120) break;
    if (!AlignsWith(line, amountColumns, textColumns)) continue;
    QList<TTitle> titles = TitlesOf(line);
    if (k - 1 > stop) JoinUpperTitles(titles, line, lines[k - 1], amountColumns, textColumns);
    return titles;
  }
  return {};
}

class TTableCollector {
 public:
  explicit TTableCollector(QList<TTable>& tables) : FTables(tables) {}

  // Reads one block of lines; `ruled[i]` tells whether a rule lies between
  // line i - 1 and line i.
  void Block(const QList<TLineInfo>& lines, const QList<bool>& ruled, int page) {
    FLines = &lines;
    FRuled = &ruled;
    FPage = page;
    FLastHeader = nullptr;
    FInTable = false;
    FAfterHeader = false;
    FStop = -1;
    for (int i = 0; i < lines.size(); ++i) Line(lines, i);
    End(QStringLiteral("end of the page's text"), lines.size());
  }

 private:
  void Line(const QList<TLineInfo>& lines, int i) {
    const TLineInfo& line = lines[i];
    if (FInTable && i > 0) {
      // A gap of more than two lines' height ends the table.
      const TLineInfo& above = lines[i - 1];
      const int height = std::max(1, above.Bottom - above.Top + 1);
      if (line.Top - above.Bottom > 3 * height) End(QStringLiteral("gap"), i);
      else if (RuleEnds(i)) End(QStringLiteral("rule"), i);
    }
    const bool afterHeader = FAfterHeader;
    FAfterHeader = false;
    if (line.HeaderLike()) {
      // A header-like line right above a row ends the table above and heads
      // the next one.
      if (i + 1 < lines.size() && (lines[i + 1].Date || !lines[i + 1].Amounts.isEmpty())) {
        End(QStringLiteral("header line"), i);
        FLastHeader = &line;
        FAfterHeader = true;
        return;
      }
    }
    if (!FInTable && afterHeader && !line.Date && !line.Amounts.isEmpty()) {
      // A table continued from the page before under a repeated header: its
      // first rows carry the date of the last row above.
      StartTable(i);
      TRow row;
      Take(row, line);
      Current().Rows.append(row);
      Learn(line);
      return;
    }
    if (line.Date && line.Amounts.isEmpty() && !AmountFollows(lines, i)) {
      // A date without an amount on its line or under it (a sort code, a
      // date in a letterhead) starts no row.
      TLineInfo text = line;
      text.Texts.prepend(text.Date);
      text.Date = nullptr;
      if (FInTable) {
        if (Continues(text) && !Current().Rows.last().HasAmount()) Take(Current().Rows.last(), text);
        else End(QStringLiteral("dated line without amount"), i);
      }
      return;
    }
    if (line.Date) {
      if (FInTable && StructureChanges(line)) End(QStringLiteral("column structure"), i);
      if (!FInTable) StartTable(i);
      TRow row;
      row.Date = line.Date;
      row.Amounts = line.Amounts;
      row.Texts = line.Texts;
      Current().Rows.append(row);
      Learn(line);
      FPending = nullptr;
      return;
    }
    if (FInTable && !Continues(line)) End(QStringLiteral("paragraph at the date column"), i);
    else if (FInTable && StructureChanges(line)) End(QStringLiteral("column structure"), i);
    if (!FInTable) {
      if (line.HeaderLike()) FLastHeader = &line;
      return;
    }
    TRow& last = Current().Rows.last();
    Learn(line);
    if (!line.Amounts.isEmpty()) {
      if (!last.HasAmount()) {
        // The amount of a row whose description took more than one line.
        Take(last, line);
      } else {
        // A row of the same day: the date is printed on its first row only.
        TRow row;
        if (FPending && FPending->TextLeft() < line.TextLeft()) Take(row, *FPending);
        else if (FPending) Take(last, *FPending);
        Take(row, line);
        Current().Rows.append(row);
      }
      FPending = nullptr;
      return;
    }
    if (line.Texts.isEmpty()) return;
    if (!last.HasAmount()) {
      Take(last, line);
      return;
    }
    // A text line after a complete row: a further description line of that
    // row, or the first line of an undated row whose amount comes on the
    // next line. The next line decides.
    if (FPending) Take(last, *FPending);
    FPending = &line;
    const bool nextIsAmountLine =
        i + 1 < lines.size() && !lines[i + 1].Date && !lines[i + 1].Amounts.isEmpty();
    if (!nextIsAmountLine) {
      Take(last, line);
      FPending = nullptr;
    }
  }

  // Whether an undated line with an amount follows line i before the next
  // dated line, within three lines: the row's description took more lines.
  static bool AmountFollows(const QList<TLineInfo>& lines, int i) {
    for (int k = i + 1; k < lines.size() && k <= i + 3 && !lines[k].Date && !lines[k].HeaderLike(); ++k)
      if (!lines[k].Amounts.isEmpty()) return true;
    return false;
  }

  // Whether a line without a date still belongs to the table: it does not
  // start in the date column (a paragraph or a box printed under the table
  // starts at the margin, where the dates stand).
  bool Continues(const TLineInfo& line) const { return line.Left() > FDateLeft + kColumnSlack; }

  // Whether line i leaves the table's column structure: its date stands
  // elsewhere than the table's dates, or (once two rows have set the
  // columns) none of its amounts stands in a column of the table and none of
  // its texts starts where the table's texts do: a summary box or another
  // table printed right under this one.
  bool StructureChanges(const TLineInfo& line) const {
    if (Current().Rows.isEmpty()) return false;
    if (line.Date && FRowDateLeft != kUnknown && std::abs(line.RowLeft() - FRowDateLeft) > kColumnSlack)
      return true;
    if (line.Amounts.isEmpty() || line.Texts.isEmpty() || Current().Rows.size() < 2) return false;
    for (const TTextElement* e : line.Amounts)
      if (Near(FAmountRights, e->Right())) return false;
    for (const TTextElement* e : line.Texts)
      if (Near(FTextLefts, e->Left)) return false;
    return true;
  }

  // Whether the rule above line i ends the table: a rule separates regions
  // where the line under it starts no row of the table in its date column.
  // Rules between every row (two ruled gaps in a row) bound rows only.
  bool RuleEnds(int i) const {
    const QList<bool>& ruled = *FRuled;
    if (!ruled[i]) return false;
    if (ruled[i - 1] || (i + 1 < ruled.size() && ruled[i + 1])) return false;
    const TLineInfo& line = (*FLines)[i];
    return !line.Date || (FRowDateLeft != kUnknown && std::abs(line.RowLeft() - FRowDateLeft) > kColumnSlack);
  }

  void Learn(const TLineInfo& line) {
    if (line.Date) {
      FDateLeft = FDateLeft == kUnknown ? line.RowLeft() : std::min(FDateLeft, line.RowLeft());
      FRowDateLeft = FRowDateLeft == kUnknown ? line.RowLeft() : std::min(FRowDateLeft, line.RowLeft());
    }
    for (const TTextElement* e : line.Amounts) AddColumn(FAmountRights, e->Right());
    for (const TTextElement* e : line.Texts) AddColumn(FTextLefts, e->Left);
    Current().Bottom = std::max(Current().Bottom, line.Bottom);
  }

  static void Take(TRow& row, const TLineInfo& line) {
    row.Texts.append(line.Texts);
    row.Amounts.append(line.Amounts);
  }

  void StartTable(int i) {
    TTable table;
    table.Page = FPage;
    table.Top = (*FLines)[i].Top;
    table.Bottom = (*FLines)[i].Bottom;
    FDateLeft = kUnknown;
    FRowDateLeft = kUnknown;
    FAmountRights.clear();
    FTextLefts.clear();
    if (FLastHeader) FDateLeft = FLastHeader->Elements.first()->Left;
    FTables.append(table);
    FInTable = true;
    FFirst = i;
    FPending = nullptr;
  }

  // Closes the current table before line i (if one is open): notes why and
  // finds its header.
  void End(const QString& reason, int i) {
    if (!FInTable) return;
    FInTable = false;
    TTable& table = Current();
    table.End = reason;
    table.Header = AlignedHeader(*FLines, FFirst, FStop, table);
    // No line above stands over the columns: the header-like line seen last.
    if (table.Header.isEmpty() && FLastHeader) table.Header = TitlesOf(*FLastHeader);
    FStop = i - 1;
  }

  TTable& Current() { return FTables.last(); }
  const TTable& Current() const { return FTables.last(); }

  QList<TTable>& FTables;
  const QList<TLineInfo>* FLines = nullptr;
  const QList<bool>* FRuled = nullptr;
  int FPage = 0;
  const TLineInfo* FLastHeader = nullptr;
  const TLineInfo* FPending = nullptr;
  bool FInTable = false;
  bool FAfterHeader = false;  // the line before was a table's header
  int FFirst = 0;             // the current table's first line
  int FStop = -1;             // the last line of the table before it (headers are searched below it)
  static constexpr int kUnknown = -(1 << 30);
  int FDateLeft = kUnknown;     // where the current table's dates stand (or its header starts)
  int FRowDateLeft = kUnknown;  // where its rows' dates stand
  QList<int> FAmountRights;     // right edges of its amount columns
  QList<int> FTextLefts;        // left edges of its texts
};

// ---- 4. Columns ----

// Fee: a column of charges printed beside a row's amount (money out, a
// posting of its own).
enum class TRole { Ignore, Out, In, Signed, Balance, Fee };

int ColumnOf(const QList<int>& columns, const TTextElement* e) {
  int best = -1, distance = 3 * kColumnSlack;
  for (int c = 0; c < columns.size(); ++c) {
    const int d = std::abs(columns[c] - e->Right());
    if (d < distance) {
      best = c;
      distance = d;
    }
  }
  return best;
}

// The role a header title names, by the keyword lists: Ignore when it names
// none of the amount kinds.
TRole RoleOfTitle(const QString& title) {
  switch (TCompleteTable::HeaderTextMap(title)) {
    case TCompleteTable::kDebitColumn:
      return TRole::Out;
    case TCompleteTable::kCreditColumn:
      return TRole::In;
    case TCompleteTable::kAmountColumn:
      return TRole::Signed;
    case TCompleteTable::kBalanceColumn:
      return TRole::Balance;
    default:
      return TRole::Ignore;
  }
}

// The titles above each column: the header text whose span holds the
// column's right edge; else the last title that starts left of that edge
// when the edge lies short of the next title (titles set left over amounts
// set right: a column reaches from its title to the next one); else the
// header text whose span reaches nearest to the edge.
QList<TRole> TitledRoles(const TTable& table, const QList<int>& columns, int& known) {
  QList<TRole> roles(columns.size(), TRole::Ignore);
  known = 0;
  for (int c = 0; c < columns.size(); ++c) {
    const TTitle* best = nullptr;
    int distance = 60;
    const TTitle* before = nullptr;  // the last title starting left of the edge
    for (const TTitle& title : table.Header) {
      const int d = columns[c] >= title.Left && columns[c] <= title.Right + kColumnSlack
                        ? 0
                        : std::min(std::abs(columns[c] - title.Right), std::abs(columns[c] - title.Left));
      if (d < distance) {
        best = &title;
        distance = d;
      }
      if (title.Left < columns[c] && (!before || title.Left > before->Left)) before = &title;
    }
    if (distance > 0 && before && columns[c] - before->Right < 60) best = before;
    if (best) roles[c] = RoleOfTitle(best->Value);
    if (roles[c] != TRole::Ignore) ++known;
  }
  return roles;
}

// The role assignments worth trying for a table of n amount columns, the
// default (money out left of money in, a last column of balances) first.
QList<QList<TRole>> Candidates(int n, bool leftSigned, bool everyRowTwoValues) {
  using R = TRole;
  QList<QList<TRole>> out;
  if (n <= 0) return out;
  if (n == 1) return {{R::Signed}, {R::Out}};
  QList<TRole> lead(std::max(0, n - 3), R::Ignore);
  if (n == 2) {
    if (leftSigned || everyRowTwoValues) out = {{R::Signed, R::Balance}, {R::Out, R::In}, {R::In, R::Out}};
    else out = {{R::Out, R::In}, {R::In, R::Out}, {R::Signed, R::Balance}};
    return out;
  }
  for (QList<TRole> roles : QList<QList<TRole>>{{R::Out, R::In, R::Balance},
                                                {R::In, R::Out, R::Balance},
                                                {R::Ignore, R::Signed, R::Balance}}) {
    out.append(lead + roles);
  }
  return out;
}

QString RoleName(TRole role) {
  switch (role) {
    case TRole::Out:
      return QStringLiteral("out");
    case TRole::In:
      return QStringLiteral("in");
    case TRole::Signed:
      return QStringLiteral("amount");
    case TRole::Balance:
      return QStringLiteral("balance");
    case TRole::Fee:
      return QStringLiteral("fee");
    default:
      return QStringLiteral("-");
  }
}

bool Fits(const QList<TRole>& candidate, const QList<TRole>& titled) {
  for (int c = 0; c < candidate.size(); ++c)
    if (titled[c] != TRole::Ignore && titled[c] != candidate[c]) return false;
  return true;
}

// ---- 6. Transactions ----

struct TContext {
  const TReadContext* Read;
  double LastDate = 0;
};

// `card`: a printed amount is money out unless marked as a credit (on a card
// statement, and in a table that marks its credits and nothing else).
double SignedAmount(const TMoney& m, TRole role, bool card) {
  switch (role) {
    case TRole::Out:
      return m.Credit ? m.Magnitude : -m.Magnitude;
    case TRole::In:
      return m.Minus ? -m.Magnitude : m.Magnitude;
    case TRole::Signed:
      // On a card a printed charge is money out; a credit is marked.
      if (card) return m.Credit || m.Minus ? m.Magnitude : -m.Magnitude;
      return m.Minus ? -m.Magnitude : m.Magnitude;
    default:
      return 0;
  }
}

// What a row reads as whatever roles its columns take: read once per table,
// then built into transactions for each assignment of roles tried.
struct TRowReading {
  double Date = 0;  // its own, or the date of the row above
  bool YearPrinted = false;  // that date was printed with its year
  // The column and money of each of its amounts that stands in a column.
  QList<std::pair<int, TMoney>> Amounts;
  QString Memo;
  // Only for a row that can become a transaction (a date and an amount that
  // is not 0): whether it is a summary line, and unless so its payee and
  // check number.
  bool Summary = false;
  QString Payee;
  QString CheckNum;
  // Where the row was printed, and each amount of Amounts.
  TSourceBox Box;
  QList<TSourceBox> AmountBoxes;
};

TSourceBox BoxOf(const TTextElement* e, int page) { return e->PrintedBox(page); }

TSourceBox BoxOf(const TRow& row, int page) {
  TSourceBox box;
  if (row.Date) box.Unite(BoxOf(row.Date, page));
  for (const TTextElement* e : row.Amounts) box.Unite(BoxOf(e, page));
  for (const TTextElement* e : row.Texts) box.Unite(BoxOf(e, page));
  return box;
}

QList<TRowReading> ReadRows(const TTable& table, const QList<int>& columns, double lastDate,
                            TMoneyOf& moneyOf) {
  QList<TRowReading> out;
  out.reserve(table.Rows.size());
  // A date taken from an earlier table counts as printed without its year.
  bool lastYearPrinted = false;
  for (const TRow& row : table.Rows) {
    TRowReading r;
    r.Box = BoxOf(row, table.Page);
    r.Date = row.Date ? row.Date->DateValue() : 0;
    if (r.Date <= 0) {
      r.Date = lastDate;
      r.YearPrinted = lastYearPrinted;
    } else {
      lastDate = r.Date;
      r.YearPrinted = lastYearPrinted = TDateHelper::YearPrinted(row.Date->Value());
    }
    bool anyAmount = false;
    for (const TTextElement* e : row.Amounts) {
      const int c = ColumnOf(columns, e);
      if (c < 0) continue;
      const std::optional<TMoney> m = moneyOf(e);
      if (!m) continue;
      r.Amounts.append({c, *m});
      r.AmountBoxes.append(BoxOf(e, table.Page));
      anyAmount = anyAmount || m->Magnitude != 0;
    }
    QStringList texts;
    for (const TTextElement* e : row.Texts) texts << e->Value().trimmed();
    const QString description = texts.join(QLatin1Char(' ')).simplified();
    r.Memo = ParserCommons::CleanDescription(description);
    if (anyAmount && r.Date > 0) {
      r.Summary = TPDFStatementParser::IsSummaryLine(r.Memo, QString());
      if (!r.Summary) {
        r.Payee = ParserCommons::DescriptionToPayee(description);
        r.CheckNum = ParserCommons::ExtractCheckNumber(r.Memo);
      }
    }
    out.append(r);
  }
  return out;
}

// Builds the rows' transactions under one assignment of roles. `setAside`,
// when given, hears the rows that give none, with the reason.
QList<TParsedTransaction*> Build(const QList<TRowReading>& rows, const QList<TRole>& roles,
                                 const TContext& context, bool creditsMarked, QList<TMapLine>* setAside = nullptr) {
  QList<TParsedTransaction*> out;
  const bool card = context.Read->Card || creditsMarked;
  for (const TRowReading& row : rows) {
    double amount = 0, balance = 0, fee = 0;
    bool hasAmount = false, hasFee = false, balancePrinted = false;
    TSourceBox balanceBox;
    for (qsizetype k = 0; k < row.Amounts.size(); ++k) {
      const auto& [c, m] = row.Amounts[k];
      if (roles[c] == TRole::Balance) {
        balance = StatementCheck::SignedBalance(m, card);
        balancePrinted = true;  // 0.00 too: a balance that reaches zero is checked
        balanceBox = row.AmountBoxes[k];
      } else if (roles[c] == TRole::Fee) {
        fee = m.Credit ? m.Magnitude : -m.Magnitude;
        hasFee = m.Magnitude != 0;
      } else if (roles[c] != TRole::Ignore && !hasAmount) {
        amount = SignedAmount(m, roles[c], card);
        hasAmount = m.Magnitude != 0;
      }
    }
    if ((!hasAmount && !hasFee) || row.Date <= 0 || row.Summary) {
      if (setAside && !row.Box.IsNull()) {
        QString reason = row.Summary          ? TPDFStatementParser::SummaryKind(row.Memo)
                         : !hasAmount && balancePrinted ? QStringLiteral("balance line")
                         : !hasAmount        ? QStringLiteral("no amount")
                                             : QStringLiteral("no date");
        setAside->append({row.Box, reason});
      }
      continue;
    }
    // A row with an amount and a fee is two postings, the fee booked after
    // the amount: the printed balance stands after both.
    const auto posting = [&](double value, bool last) {
      auto* t = new TParsedTransaction();
      t->SetDate(TPDFStatementParser::AdjustYearToPeriod(row.Date, context.Read->Dates.PeriodFrom,
                                                         context.Read->Dates.PeriodTo));
      t->SetAmount(value);
      t->SetMemo(row.Memo);
      t->SetPayee(row.Payee);
      t->SetCheckNum(row.CheckNum);
      t->SetSource(row.Box);
      t->SetYearPrinted(row.YearPrinted);
      if (last) {
        t->SetBalance(balance);
        t->SetBalancePrinted(balancePrinted);
        t->SetBalanceSource(balanceBox);
      }
      out.append(t);
    };
    if (hasAmount) posting(amount, !hasFee);
    if (hasFee) posting(fee, true);
  }
  return out;
}

bool BalanceTable(const TTable& table, const QList<TRole>& titled) {
  // Dates and balances without descriptions: a daily-balance table; unless
  // its titles name money in or out (a statement printed without its
  // descriptions).
  bool anyText = false;
  for (const TRow& row : table.Rows)
    if (!row.Texts.isEmpty()) anyText = true;
  if (!anyText)
    return std::none_of(titled.begin(), titled.end(), [](TRole r) { return r == TRole::In || r == TRole::Out; });
  for (TRole role : titled)
    if (role != TRole::Balance && role != TRole::Ignore) return false;
  return !titled.isEmpty() && std::all_of(titled.begin(), titled.end(), [](TRole r) { return r == TRole::Balance; });
}

// A column none of whose values shows cents, in a table whose other columns
// do, holds document or reference numbers ("1.338"), not money: its values
// become texts of their rows.
TTable WithoutNumberColumns(const TTable& table) {
  const QList<int> columns = Columns(table);
  QList<bool> cents(columns.size(), false);
  for (const TRow& row : table.Rows)
    for (const TTextElement* e : row.Amounts)
      if (const int c = ColumnOf(columns, e); c >= 0 && ShowsCents(e->Value())) cents[c] = true;
  if (!cents.contains(true) || !cents.contains(false)) return table;
  TTable out = table;
  for (TRow& row : out.Rows) {
    QList<TTextElement*> amounts;
    for (TTextElement* e : row.Amounts) {
      const int c = ColumnOf(columns, e);
      (c >= 0 && !cents[c] ? row.Texts : amounts).append(e);
    }
    row.Amounts = amounts;
  }
  return out;
}

// The amount the PDF glued to the end of a row's text ("... transfer from
// A. Sample 12,50 €"), when that end stands where the table's amounts do: at
// an amount column's right edge or under a money title, with the text's
// start well left of it. The amount becomes an amount of the row and the
// text keeps the rest; `made` owns both parts. An amount quoted inside a
// description ends left of the amount columns and stays text.
TTable WithGluedAmountsSplit(const TTable& table, std::vector<std::unique_ptr<TTextElement>>& made) {
  const QList<int> columns = Columns(table);
  QList<TTitle> moneyTitles;
  for (const TTitle& title : table.Header)
    if (const TRole role = RoleOfTitle(title.Value); role != TRole::Ignore && role != TRole::Balance)
      moneyTitles.append(title);
  TTable out = table;
  for (TRow& row : out.Rows) {
    for (qsizetype k = 0; k < row.Texts.size(); ++k) {
      const TTextElement* e = row.Texts[k];
      const QStringList words = e->Value().simplified().split(QLatin1Char(' '));
      if (words.size() < 2) continue;
      // The amount is the last word, or the last two when a currency sign
      // or code follows it.
      for (const qsizetype n : {1, 2}) {
        if (words.size() <= n) break;
        const QString back = words.sliced(words.size() - n).join(QLatin1Char(' '));
        if (!back[0].isDigit() && back[0] != QLatin1Char('-')) continue;
        if (!ShowsCents(words[words.size() - n]) || !StatementCheck::ReadMoney(back)) continue;
        const QString front = words.first(words.size() - n).join(QLatin1Char(' '));
        const int width = static_cast<int>(qint64(e->Width) * back.size() / (front.size() + back.size() + 1));
        const int backLeft = e->Right() - width;
        if (backLeft - e->Left < 2 * width) break;
        const bool atColumn = Near(columns, e->Right());
        const bool underTitle = std::any_of(moneyTitles.begin(), moneyTitles.end(), [&](const TTitle& t) {
          return t.Left > e->Left + width && t.Left <= backLeft + kColumnSlack && e->Right() <= t.Right + kColumnSlack;
        });
        if (!atColumn && !underTitle) break;
        auto amount = std::make_unique<TTextElement>(back, e->Top, backLeft, e->Height, width);
        auto text = std::make_unique<TTextElement>(front, e->Top, e->Left, e->Height, e->Width - width);
        row.Texts[k] = text.get();
        row.Amounts.append(amount.get());
        std::sort(row.Amounts.begin(), row.Amounts.end(),
                  [](const TTextElement* a, const TTextElement* b) { return a->Left < b->Left; });
        made.push_back(std::move(amount));
        made.push_back(std::move(text));
        break;
      }
    }
  }
  return out;
}

QString MapRole(TRole role) {
  switch (role) {
    case TRole::Out:
      return ReadingMap::kMoneyOut;
    case TRole::In:
      return ReadingMap::kMoneyIn;
    case TRole::Signed:
      return ReadingMap::kAmount;
    case TRole::Balance:
      return ReadingMap::kBalance;
    case TRole::Fee:
      return ReadingMap::kMoneyOut;  // charges beside the amounts
    default:
      return QString();
  }
}

// The table as the reading map shows it: bounds, header line, the date and
// description columns where the rows print them and the amount columns with
// the roles read.
TMapTable MapTable(const TTable& table, const QList<int>& columns, const QList<TRole>& roles) {
  TMapTable out;
  const int page = table.Page;
  TMapColumn date{1 << 30, -1, ReadingMap::kDate}, text{1 << 30, -1, ReadingMap::kDescription};
  QList<TMapColumn> amounts;
  for (int c = 0; c < columns.size(); ++c) amounts.append({columns[c], columns[c], MapRole(roles.value(c))});
  for (const TRow& row : table.Rows) {
    out.Box.Unite(BoxOf(row, page));
    if (row.Date) {
      date.Left = std::min(date.Left, row.Date->Left);
      date.Right = std::max(date.Right, row.Date->Right());
    }
    for (const TTextElement* e : row.Texts) {
      text.Left = std::min(text.Left, e->Left);
      text.Right = std::max(text.Right, e->Right());
    }
    for (const TTextElement* e : row.Amounts)
      if (const int c = ColumnOf(columns, e); c >= 0) amounts[c].Left = std::min(amounts[c].Left, e->Left);
  }
  for (const TTitle& title : table.Header) out.Header.Unite({page, title.Left, title.Top, title.Right, title.Bottom});
  out.Box.Unite(out.Header);
  if (date.Right >= 0) out.Columns.append(date);
  if (text.Right >= 0) out.Columns.append(text);
  for (const TMapColumn& column : amounts)
    if (!column.Role.isEmpty()) out.Columns.append(column);
  return out;
}

// Where a table stands and why it ended, for the trace.
QString Bounds(const TTable& table) {
  return QStringLiteral("page %1 y %2-%3 (ended by %4)")
      .arg(table.Page)
      .arg(table.Top)
      .arg(table.Bottom)
      .arg(table.End);
}

// A table without a running balance that holds, printed beside tables that carry one
// (an overview of fund purchases and sales, a list of card authorisations),
// is no part of the account's postings when the statement's printed figures
// hold for the tables with balances alone and not with it: its rows are
// dropped (`setAside`, when given, hears them). Gives the transactions
// kept, in table order.
QList<TParsedTransaction*> WithoutTablesBesideTheAccount(
    const QList<std::pair<QList<TParsedTransaction*>, bool>>& tables, const StatementCheck::TFigures& figures,
    QList<TMapLine>* setAside) {
  QList<TParsedTransaction*> all, balanced;
  for (const auto& [rows, withBalance] : tables) {
    all.append(rows);
    if (withBalance) balanced.append(rows);
  }
  if (!figures.Any() || balanced.isEmpty() || balanced.size() == all.size() ||
      StatementCheck::Verify(all, figures).Reconciled() ||
      !StatementCheck::Verify(balanced, figures).Reconciled())
    return all;
  for (const auto& [rows, withBalance] : tables) {
    if (withBalance) continue;
    for (TParsedTransaction* t : rows) {
      if (DiagnosticTrace::Enabled())
        DiagnosticTrace::Write(QStringLiteral("layout: row %1 %2 dropped: its table has no balance, and the "
                                              "statement's figures hold without it")
                                   .arg(t->Memo())
                                   .arg(t->Amount(), 0, 'f', 2));
      if (setAside && !t->Source().IsNull())
        setAside->append({t->Source(), QStringLiteral("a table the statement's figures leave out")});
      delete t;
    }
  }
  return balanced;
}

}  // namespace

void Read(const QList<TPage*>& pages, const TReadContext& read, QList<TParsedTransaction*>& transactions,
          TReadingMap* map) {
  QList<TTable> tables;
  TTableCollector collector(tables);
  TMoneyOf moneyOf;
  // The elements the reader makes of the printed ones (dates printed over
  // several lines joined, amounts glued to a text split off).
  std::vector<std::unique_ptr<TTextElement>> made;
  for (const TPage* page : pages) {
    QSet<const TTextElement*> afterAmounts;
    const QList<TPrintedLine> lines =
        WithCompactDates(JoinStackedDates(PrintedLines::Of(*page), made), moneyOf, made, afterAmounts);
    const int gutter = Gutter(lines, page->Width > 0 ? page->Width : 612, moneyOf);
    QList<QList<TLineInfo>> blocks(gutter > 0 ? 2 : 1);
    for (const TPrintedLine& line : lines) {
      TPrintedLine left, right;
      for (TTextElement* e : line) (gutter > 0 && e->Left > gutter ? right : left).append(e);
      if (!left.isEmpty()) blocks[0].append(Classify(left, moneyOf, afterAmounts));
      if (!right.isEmpty()) blocks[1].append(Classify(right, moneyOf, afterAmounts));
    }
    QList<TPage::TRule> rules = page->Rules;
    std::sort(rules.begin(), rules.end(), [](const TPage::TRule& a, const TPage::TRule& b) { return a.Y < b.Y; });
    for (const QList<TLineInfo>& block : blocks) collector.Block(block, RuledGaps(block, rules), page->Number);
  }

  TContext context{&read, 0};
  // The transactions of each table read, and whether a running balance
  // that holds stands beside them.
  QList<std::pair<QList<TParsedTransaction*>, bool>> tablesRead;
  for (const TTable& printed : tables) {
    const TTable table = WithoutNumberColumns(WithGluedAmountsSplit(printed, made));
    const QList<int> columns = Columns(table);
    int known = 0;
    const QList<TRole> titled = TitledRoles(table, columns, known);
    if (columns.isEmpty() || BalanceTable(table, titled)) {
      if (DiagnosticTrace::Enabled())
        DiagnosticTrace::Write(QStringLiteral("layout: %1 table of %2 rows without amounts or of balances only: skipped")
                                   .arg(Bounds(table))
                                   .arg(table.Rows.size()));
      if (map) {
        const QString reason = columns.isEmpty() ? QStringLiteral("no amount column") : QStringLiteral("daily balances");
        for (const TRow& row : table.Rows)
          if (const TSourceBox box = BoxOf(row, table.Page); !box.IsNull()) map->SetAside.append({box, reason});
      }
      continue;
    }

    // A table that marks its credits ("Cr", "Kt") and nothing else: an
    // unmarked amount is money out.
    bool leftSigned = false, everyRowTwo = true, creditMark = false, minusMark = false;
    for (const TRow& row : table.Rows) {
      int values = 0;
      for (const TTextElement* e : row.Amounts) {
        const std::optional<TMoney> m = moneyOf(e);
        if (m && (m->Minus || m->Credit) && ColumnOf(columns, e) == 0) leftSigned = true;
        if (m && ColumnOf(columns, e) >= 0) {
          creditMark = creditMark || m->Credit;
          minusMark = minusMark || m->Minus;
        }
        ++values;
      }
      if (values < 2) everyRowTwo = false;
    }
    QList<QList<TRole>> candidates;
    for (const QList<TRole>& c : Candidates(columns.size(), leftSigned, everyRowTwo))
      if (Fits(c, titled)) candidates.append(c);
    if (candidates.isEmpty()) candidates.append(titled);
    // A column of unknown title between the money columns and the balance
    // (charges beside each amount): its values are postings of their own
    // when the running balance counts them. Tried after each reading
    // without them, so a column the balance leaves out stays out.
    for (qsizetype k = 0, n = candidates.size(); k < n; ++k) {
      QList<TRole> withFees = candidates[k];
      bool fees = false;
      for (qsizetype c = 1; c + 1 < withFees.size(); ++c) {
        if (withFees[c] != TRole::Ignore || titled[c] != TRole::Ignore) continue;
        const bool moneyLeft = std::any_of(withFees.begin(), withFees.begin() + c, [](TRole r) {
          return r == TRole::In || r == TRole::Out || r == TRole::Signed;
        });
        const bool balanceRight =
            std::any_of(withFees.begin() + c + 1, withFees.end(), [](TRole r) { return r == TRole::Balance; });
        if (moneyLeft && balanceRight) {
          withFees[c] = TRole::Fee;
          fees = true;
        }
      }
      if (fees) candidates.append(withFees);
    }

    // The roles that make the table's own running balance hold win; then
    // those that make the statement's figures hold when the statement is one
    // table; then the first (money out left of money in).
    QList<TParsedTransaction*> chosen;
    QList<TRole> chosenRoles;
    QList<TMapLine> chosenAside;
    int chosenScore = -1;
    const QList<TRowReading> rows = ReadRows(table, columns, context.LastDate, moneyOf);
    for (const QList<TRole>& roles : candidates) {
      QList<TMapLine> aside;
      QList<TParsedTransaction*> built = Build(rows, roles, context, creditMark && !minusMark, map ? &aside : nullptr);
      if (map) {
        TReadingMap dropped;
        const ReadingMap::TSnapshot before = ReadingMap::Snapshot(built);
        TPDFStatementParser::DropRowsThatMoveNoMoney(built, 0);
        ReadingMap::SetAsideDropped(before, built, ReadingMap::kMovesNoMoney, dropped);
        aside.append(dropped.SetAside);
      } else {
        TPDFStatementParser::DropRowsThatMoveNoMoney(built, 0);
      }
      int score = 0;
      if (StatementCheck::Verify(built, StatementCheck::TFigures{}).Reconciled()) score += 2;
      if (tables.size() == 1 && StatementCheck::Verify(built, read.Figures).Reconciled()) score += 1;
      if (score > chosenScore) {
        qDeleteAll(chosen);
        chosen = built;
        chosenScore = score;
        chosenRoles = roles;
        chosenAside = aside;
      } else {
        qDeleteAll(built);
      }
    }
    if (DiagnosticTrace::Enabled()) {
      QStringList cells;
      for (int c = 0; c < columns.size(); ++c) cells << QStringLiteral("%1@%2").arg(RoleName(chosenRoles[c])).arg(columns[c]);
      QStringList titles;
      for (const TTitle& title : table.Header) titles << title.Value;
      DiagnosticTrace::Write(QStringLiteral("layout: %1 table of %2 rows, header [%3], columns %4, %5 transactions")
                                 .arg(Bounds(table))
                                 .arg(table.Rows.size())
                                 .arg(titles.join(QStringLiteral(" | ")), cells.join(QLatin1Char(' ')))
                                 .arg(chosen.size()));
    }
    if (map) {
      map->Tables.append(MapTable(table, columns, chosenRoles));
      map->SetAside.append(chosenAside);
    }
    for (TParsedTransaction* t : chosen)
      if (t->Date() > 0) context.LastDate = t->Date();
    // A column read as a balance counts only when it runs: a table of fund
    // trades prints each trade's value twice, and no reading makes that a
    // running balance.
    if (!chosen.isEmpty()) tablesRead.append({chosen, chosenScore >= 2 && chosenRoles.contains(TRole::Balance)});
  }

  QList<TParsedTransaction*> all =
      WithoutTablesBesideTheAccount(tablesRead, read.Figures, map ? &map->SetAside : nullptr);

  for (TParsedTransaction* t : all) {
    t->AssignAccount(TParsedAccount::GetAccountLabel(QString(), QString(), QString()), QString());
    transactions.append(t);
  }
}

}  // namespace LayoutReader
