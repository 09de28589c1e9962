// The page pass of the statement reader: Parse, Run and FlushTable.
//
// Run walks every page's elements in reading order, repairs values the PDF
// split apart, learns the bank, the statement type and the statement year,
// reads section titles, finds table headers and builds rows; every change of
// section or header closes the current table and opens the next one. The
// transaction phase (PDFStatementParserAssembly.cpp) then reads the tables.
#include <QDate>
#include <cmath>

#include "pdf/CompleteTable.h"
#include "pdf/PDFElements.h"
#include "pdf/PDFStatementParser.h"
#include "pdf/PDFTextExtractor.h"
#include "pdf/RowBuilder.h"
#include "pdf/StatementColumnMatches.h"
#include "recognition/AmountHelper.h"
#include "recognition/DateHelper.h"
#include "recognition/DateNumber.h"
#include "recognition/MatchHelper.h"

namespace SCM = StatementColumnMatches;

namespace {

bool MatchExact(const QString& s, const QString& list) { return TMatchHelper::Match(s, list, true, true); }
bool MatchStart(const QString& s, const QString& list) { return TMatchHelper::Match(s, list, false, true); }
bool MatchAnywhere(const QString& s, const QString& list) {
  return TMatchHelper::Match(s, list, false, false);
}

bool SameText(const TTextElement* e, const char* text) {
  return e != nullptr && e->Value().compare(QLatin1String(text), Qt::CaseInsensitive) == 0;
}

bool HasDigit(const QString& s) {
  for (QChar c : s)
    if (c.isDigit()) return true;
  return false;
}

int YearOf(double dayNumber) { return DateNumber::ToDate(dayNumber).year(); }

// A whole value that reads as an integer above 0.
bool IsPositiveInteger(const TTextElement* e) { return e && TTextElement::ReadInteger(e->Value(), 0) > 0; }

// Whether `word` stands in `s` as a word of its own (any case): the TO of
// "Total interest paid in 2021" is no range word.
bool HasWholeWord(const QString& s, QLatin1String word) {
  for (qsizetype at = s.indexOf(word, 0, Qt::CaseInsensitive); at >= 0;
       at = s.indexOf(word, at + 1, Qt::CaseInsensitive)) {
    const qsizetype after = at + word.size();
    const bool openBefore = at == 0 || !s.at(at - 1).isLetterOrNumber();
    const bool openAfter = after >= s.size() || !s.at(after).isLetterOrNumber();
    if (openBefore && openAfter) return true;
  }
  return false;
}

// A label with its amount beside it on the same line ("Average Daily Balance
// This Period  $6,315.39" in a summary box) is a figure, not the title of a
// section: taken as one it set aside the activity tables that follow.
bool IsLabelOfAnAmount(const TTextElement* label, const TTextElement* next) {
  if (label == nullptr || next == nullptr || !next->isAmount()) return false;
  return qAbs(next->Middle() - label->Middle()) <= qMax(label->Height, next->Height) / 2;
}

// A title word that ends a heading ("Your Bank Account" + "details", printed
// as two pieces just above the column titles) starts no header: taken for
// the first title it drew the titles below it in, and "Payment type and
// details details" then read as a debit title.
bool IsTailOfAText(const TTextElement* before, const TTextElement* h) {
  return before != nullptr && before->isText() && before->Top == h->Top && before->Right() < h->Left &&
         h->Left - before->Right() < h->Height;
}

// A year the statement may be from: this century and not in the future.
bool IsPlausibleYear(int year) { return year > 2000 && year < 2100 && year <= TDateHelper::CurrentYear(); }

bool IsOneOf(int code, std::initializer_list<int> codes) {
  for (int c : codes)
    if (c == code) return true;
  return false;
}

}  // namespace

bool TPDFStatementParser::Parse(const QString& filename, QList<TParsedTransaction*>& transactions,
                                const TPDFParserCallback& Callback) {
  QList<TPage*> pages;
  ReadPages(filename, pages, Callback);
  RunWithProgress(pages, transactions, Callback);
  qDeleteAll(pages);
  return true;
}

void TPDFStatementParser::ReadPages(const QString& filename, QList<TPage*>& pages,
                                    const TPDFParserCallback& Callback) {
  // Elements are classified while they are extracted, and a previous
  // statement may have switched dotted dates off: every statement starts
  // with them on, or 15.01.2017 after a US statement would be no date.
  TDateHelper::ConsiderDotAsSeparator(true);
  if (TraceSink) Trace(QStringLiteral("statement: ") + filename);
  std::function<void(int, int)> onPage;
  if (Callback)
    onPage = [&Callback](int page, int count) {
      Callback(kStagePageRead, QStringLiteral("%1/%2").arg(page).arg(count));
    };
  TPDFTextExtractor::Process(filename, pages, onPage);
  TextCount = 0;
  for (const TPage* page : pages) TextCount += int(page->Texts.size());
  if (Callback) Callback(kStageExtracted, QStringLiteral("extract"));
}

void TPDFStatementParser::RunWithProgress(QList<TPage*>& pages, QList<TParsedTransaction*>& transactions,
                                          const TPDFParserCallback& Callback) {
  FProgress = Callback;
  Run(pages, transactions);
  FProgress = nullptr;
}

void TPDFStatementParser::FlushTable(bool keepheader, const QString& NewHeaderText, bool keepskip) {
  if (BankCode == 17) keepheader = false;
  if (NewHeaderText.isEmpty() && IsOneOf(BankCode, {24, 25, 27})) keepheader = false;

  TCompleteTable* old = CurrentTable;
  if (old && old->alltransactions && old->Lines.isEmpty()) old->alltransactions = false;
  FClosedByBalance = false;

  auto* table = new TCompleteTable();
  table->LastDate.clear();
  CurrentTable = table;

  if (old) {
    table->debits = old->debits;
    table->credits = old->credits;
    table->checks = old->checks;
    table->alltransactions = old->alltransactions;
    table->fromdate = old->fromdate;
    table->todate = old->todate;
    table->skip = keepskip ? old->skip : false;
    if (keepheader) {
      for (TTextElement* title : old->Header.Texts) {
        title->Top = 0;
        table->Header.AddText(title);
      }
      if (!old->Lines.isEmpty() && IsOneOf(BankCode, {15, 20, 21})) {
        table->debits = false;
        table->credits = false;
      }
    } else if (NewHeaderText.isEmpty()) {
      table->debits = false;
      table->credits = false;
      table->alltransactions = false;
      table->checks = false;
      table->skip = false;
    }
    if (IsOneOf(BankCode, {24, 25, 26})) {
      table->debits = false;
      table->credits = false;
      table->checks = false;
    }
  }
  table->HeaderText = NewHeaderText;
  CompleteTables.append(table);
  if (TraceSink) Trace(QStringLiteral("flush table"));
}

void TPDFStatementParser::ResetRunState() {
  BankCode = 0;
  StatementType = 0;
  // The comparer's copy follows the bank code: the bank of the statement read
  // before must not decide how this one's first page is sorted.
  PDFElements::SetElementsBankCode(0);
  FYearFound = false;
  FPeriodFound = false;
  FStatementDate = 0;
  FKeepHeaderOnSectionChange = true;
  FChecksSetAsideTable = nullptr;
  FClosedByBalance = false;
  AccountsRead.clear();
  RowsRefused.clear();
  CurrencyRead.clear();
  PeriodFrom = 0;
  PeriodTo = 0;
  BankIDRead.clear();
  FAccountMentions.clear();
  FPageOfElement.clear();
  FAccountsFilled.clear();
  Map.Clear();
}

// Read from the pages as extracted: the page pass joins a label with the
// titles around it ("Online Savings Account Number 4444-5555-66 Date ...").
void TPDFStatementParser::ReadAccounts(const QList<TPage*>& pages) {
  FAccountMentions = StatementAccounts::FindMentions(pages);
  AccountsRead = StatementAccounts::Accounts(FAccountMentions);
  CurrencyRead = StatementAccounts::CurrencyOf(pages);
  BankIDRead = StatementAccounts::BankIDOf(pages, AccountsRead);
  FSavingsByTitle = AccountsRead.size() <= 1 && StatementAccounts::FirstPageNamesSavings(pages);
}

// Where each element stands after the page pass, for rows to find the
// account whose part of the statement they stand in.
void TPDFStatementParser::MapElementsToPages(const QList<TPage*>& pages) {
  // Also for a statement of one account: the reading map places each row
  // on its page.
  for (int p = 0; p < pages.size(); ++p) {
    for (const TTextElement* e : pages[p]->Texts) FPageOfElement.insert(e, p);
  }
}

void TPDFStatementParser::Run(QList<TPage*>& pages, QList<TParsedTransaction*>& transactions) {
  TDateHelper::ConsiderDotAsSeparator(true);
  ResetRunState();
  // The order is settled before any row is read: every date of the run,
  // also those compared while the pages are passed, reads in it.
  Dates = StatementDates::Decide(pages, TDateHelper::PreferredDateFormat(), TDateHelper::DefaultYear());
  TDateHelper::SetPreferredDateFormat(Dates.Order);
  if (TraceSink) Trace(QStringLiteral("date order: ") + Dates.Describe());
  ReadAccounts(pages);
  for (int pageIndex = 0; pageIndex < pages.size(); ++pageIndex) {
    RunPage(pages[pageIndex], pageIndex);
    if (FProgress)
      FProgress(kStagePagePassed, QStringLiteral("%1/%2").arg(pageIndex + 1).arg(pages.size()));
  }
  MapElementsToPages(pages);
  ApplyStatementDate();
  Dates.Year = TDateHelper::DefaultYear();
  Dates.StatementDate = FStatementDate;
  for (const TCompleteTable* table : CompleteTables) {
    if (table->fromdate > 0 && table->todate > 0) {
      Dates.PeriodFrom = table->fromdate;
      Dates.PeriodTo = table->todate;
    }
  }
  BuildTransactions(transactions);
}

// Joins b (at index ib) into a: a's value becomes "a b" and b leaves the page.
// Unless keepWidth, a's box reaches to b's right edge.
static void JoinElements(TPage* page, TTextElement* a, qsizetype ib, bool keepWidth) {
  TTextElement* b = page->Texts[ib];
  a->SetValue(a->Value() + QLatin1Char(' ') + b->Value());
  if (!keepWidth) a->Width = b->Right() - a->Left;
  page->Remove(ib);
}

void TPDFStatementParser::ClassifyFirstPage(TPage* page) {
  QList<TTextElement*>& texts = page->Texts;
  const int unnamed = BankCode;
  BankCode = DetermineBank(page->Filename, BankCode);
  // The file's own name ("..._HSBC_UK_CRD_....pdf", as the bank's download
  // names it) names the statement's bank as surely as its letterhead does.
  FBankNamedInLetterhead = BankCode != unnamed;
  for (qsizetype j = 0; j < texts.size(); ++j) {
    TTextElement* h = texts[j];
    TTextElement* v = j + 1 < texts.size() ? texts[j + 1] : nullptr;
    if (v && SameText(h, "TD") && SameText(v, "CANADA")) {
      h->SetValue(h->Value() + QStringLiteral(" ") + v->Value());
      page->Remove(j + 1);
    } else if (v && MatchExact(h->Value(), QStringLiteral("\"CREDIT\"")) &&
               MatchStart(v->Value(), QStringLiteral("\"LIMIT\""))) {
      JoinElements(page, h, j + 1, true);
    }
    // Banks 0, 1 and 2 are guesses that a later text of page 1 may still refine.
    if (BankCode == 0 || BankCode == 1 || BankCode == 2) {
      const int before = BankCode;
      BankCode = DetermineBank(h->Value(), BankCode);
      // A bank named in a row (a transfer to another bank) is not the
      // statement's: only the letterhead, the page header or the footer
      // name the institution a QFX file is filed under.
      if (BankCode != before)
        FBankNamedInLetterhead = h->Top < page->Height / 4 || h->Bottom() > page->Height * 17 / 20;
      PDFElements::SetElementsBankCode(static_cast<quint8>(BankCode));
      if (IsOneOf(BankCode, {6, 13, 16})) FKeepHeaderOnSectionChange = false;
      if (BankCode == 3 || BankCode == 15) StatementType = 2;
      if (BankCode == 20) StatementType = 1;
    }
    if (StatementType == 0 || BankCode == 5) StatementType = DetermineType(h->Value(), StatementType);
  }
}

// Lines printed with tops a point or two apart are brought onto one top, and an
// amount whose box swallowed the date printed inside it is moved right of it.
// Returns whether any element moved.
static bool AlignTops(QList<TTextElement*>& texts) {
  bool changed = false;
  auto moveTo = [&changed](TTextElement* e, int top) {
    if (e->Top != top) {
      e->Top = top;
      changed = true;
    }
  };
  for (qsizetype j = 0; j + 2 < texts.size(); ++j) {
    TTextElement* h = texts[j];
    TTextElement* v = texts[j + 1];
    TTextElement* g = texts[j + 2];
    const int hv = std::abs(v->Top - h->Top);
    if (h->Top == g->Top && (hv == 1 || hv == 2))
      moveTo(v, h->Top);
    else if (v->Top == g->Top && hv < 3)
      moveTo(h, v->Top);
    else if (v->Top == h->Top && std::abs(g->Top - v->Top) < 3)
      moveTo(g, v->Top);
    if (h->isAmount() && v->isDate() && h->Top == v->Top && h->Left < v->Left && v->Right() < h->Right()) {
      h->Left = v->Right() + 2;
      changed = true;
    }
  }
  return changed;
}

// Sets the table's period when it crosses a year end; otherwise forgets it and,
// when `alwaysTakeYear`, takes the first date's year as the default year, else
// only a plausible year that differs from the default one.
void TPDFStatementParser::TakePeriod(double d1, double d2, bool alwaysTakeYear) {
  if (d1 != d2) FPeriodFound = true;
  if (PeriodFrom == 0 && d1 < d2) {
    PeriodFrom = d1;
    PeriodTo = d2;
  }
  if (YearOf(d2) == YearOf(d1) + 1) {
    CurrentTable->fromdate = d1;
    CurrentTable->todate = d2;
    return;
  }
  CurrentTable->fromdate = 0;
  CurrentTable->todate = 0;
  const int year = YearOf(d1);
  if (alwaysTakeYear) {
    TDateHelper::SetDefaultYear(year);
  } else if (IsPlausibleYear(year) && year != TDateHelper::DefaultYear()) {
    TDateHelper::SetDefaultYear(year);
    FYearFound = true;
  }
}

// The statement year from the earlier date of a range: returns true when it
// became the default year.
bool TPDFStatementParser::TakeYearOfRange(double d1, double d2) {
  if (d1 == 0) d1 = d2;
  if (d2 == 0) d2 = d1;
  if (d1 > d2) d1 = d2;
  if (d1 <= 0) return false;
  const int year = YearOf(d1);
  if (!IsPlausibleYear(year) || year == TDateHelper::DefaultYear()) return false;
  TDateHelper::SetDefaultYear(year);
  FYearFound = true;
  if (TraceSink) Trace(QStringLiteral("year: %1").arg(year));
  return true;
}

// A labelled statement or closing date ("Statement date: March 3, 2015",
// "Closing Date 12/03/14"), wherever it stands: above the rows, after them or
// in a side column beside them. The date is in the label's text or in a text
// after it on its line or just below it (a box with the label over its
// value); a label the PDF split in two ("Statement" "Date") is read whole.
void TPDFStatementParser::TakeStatementDate(const TPage* page, int i) {
  const QList<TTextElement*>& texts = page->Texts;
  const TTextElement* h = texts[i];
  if (!h->isText() || h->Value().size() > 80) return;
  const auto sameLine = [](const TTextElement* a, const TTextElement* b) {
    return qAbs(b->Middle() - a->Middle()) <= qMax(a->Height, b->Height) / 2 && b->Left >= a->Left;
  };
  qsizetype labelEnd = i;
  QString label = h->Value();
  if (!MatchStart(label, SCM::StatementDateMatches)) {
    if (i + 1 >= texts.size() || !texts[i + 1]->isText() || !sameLine(h, texts[i + 1])) return;
    label += QLatin1Char(' ') + texts[i + 1]->Value();
    if (!MatchStart(label, SCM::StatementDateMatches)) return;
    labelEnd = i + 1;
  }
  double date = 0;
  if (!TDateHelper::FindDate(label, date)) date = 0;
  for (qsizetype j = labelEnd + 1; j < texts.size() && j <= labelEnd + 8 && date <= 0; ++j) {
    const TTextElement* v = texts[j];
    const bool onLine = sameLine(h, v);
    const bool below = v->Top > h->Top && v->Top - h->Bottom() <= 2 * h->Height && v->FitsElementVertically(*h);
    if (!onLine && !below) continue;
    if (!TDateHelper::FindDate(v->Value(), date)) date = 0;
  }
  if (date <= 0) return;
  FStatementDate = date;
  if (TraceSink) Trace(QStringLiteral("statement date: ") + DateNumber::ToDate(date).toString(Qt::ISODate));
}

// Without a period, the statement date gives the statement year; rows of the
// months after the statement month belong to the year before (a statement of
// 3 March 2015 lists December rows of 2014). The tables take the twelve months
// up to the statement date as their period.
void TPDFStatementParser::ApplyStatementDate() {
  if (FStatementDate <= 0 || FPeriodFound) return;
  const QDate statementDay = DateNumber::ToDate(FStatementDate);
  if (!IsPlausibleYear(statementDay.year())) return;
  TDateHelper::SetDefaultYear(statementDay.year());
  const QDate firstMonth = QDate(statementDay.year(), statementDay.month(), 1).addMonths(-11);
  const double from = DateNumber::FromDate(firstMonth) + (FStatementDate - std::floor(FStatementDate));
  for (TCompleteTable* table : CompleteTables) {
    if (table->fromdate > 0 && table->todate > 0) continue;
    table->fromdate = from;
    table->todate = FStatementDate;
  }
  if (TraceSink) Trace(QStringLiteral("year from statement date: %1").arg(statementDay.year()));
}

void TPDFStatementParser::RunPage(TPage* page, int pageIndex) {
  QList<TTextElement*>& texts = page->Texts;
  if (TraceSink) Trace(QString(60, QLatin1Char('=')));
  if (TraceSink) Trace(QString(60, QLatin1Char('=')));
  if (TraceSink) Trace(QStringLiteral("processing page:%1").arg(page->Number));
  PDFElements::SortElements(texts, PDFElements::TextElementTopComparer);

  if (pageIndex == 0) ClassifyFirstPage(page);

  if (AlignTops(texts)) PDFElements::SortElements(texts, PDFElements::TextElementTopComparer);

  for (int j = 0; j < texts.size() && FStatementDate <= 0; ++j) TakeStatementDate(page, j);

  if (!CurrentTable) {
    FlushTable(false, QString(), false);
    if (TraceSink) Trace(QStringLiteral("flush for new page"));
  }
  if (pageIndex > 0) {
    for (qsizetype j = 0; j + 2 < texts.size(); ++j) {
      if (HeaderMatchSure(texts[j]->Value(), texts[j + 1]->Value(), static_cast<quint8>(BankCode),
                          QString())) {
        FlushTable(false, QString(), false);
        break;
      }
    }
  }

  const QString throughTo = QStringLiteral("\"THROUGH\",\"TO\"");
  bool pageStartHandled = false;
  int i = 0;
  while (i < texts.size()) {
    TTextElement* h = texts[i];
    auto V = [&]() -> TTextElement* { return i + 1 < texts.size() ? texts[i + 1] : nullptr; };
    auto G = [&]() -> TTextElement* { return i + 2 < texts.size() ? texts[i + 2] : nullptr; };
    auto flushWhenEmpty = [&]() {
      if (CurrentTable->Lines.isEmpty()) FlushTable(false, QString(), false);
    };

    // a. Repairs of values the PDF split apart.
    {
      TTextElement* v = V();
      TTextElement* g = G();
      // A period printed "date date THROUGH": the range word goes between the dates.
      if (v && g && h->isDate() && v->isDate() && MatchExact(g->Value(), throughTo)) {
        const QString first = v->Value();
        v->SetValue(g->Value());
        g->SetValue(first);
        g->Top = v->Top;
        flushWhenEmpty();
      }
    }
    if (h->Value().contains(QLatin1Char('='))) h->SetValue(QString(h->Value()).remove(QLatin1Char('=')));
    if (BankCode == 1) {
      const QString& s = h->Value();
      if (s.size() == 12 && s.left(2) == s.right(2)) h->SetValue(s.left(6));
    }
    if (BankCode == 14) {
      for (TTextElement* e : {h, V()}) {
        if (e && e->Value().size() == 5 && e->Value().at(2) == QLatin1Char('.'))
          e->SetValue(QString(e->Value()).replace(QLatin1Char('.'), QLatin1Char('/')));
      }
    }
    if (h->ElementType() == TTextElementType::tenumber && V() && V()->Top == h->Top &&
        MatchExact(V()->Value(), SCM::MonthMatches)) {
      JoinElements(page, h, i + 1, true);
      TTextElement* year = V();
      if (year && year->isWholeNumber()) {
        const double y = AmountHelper::AmountOf(year->Value());
        if (y > 2000 && y < 2100) JoinElements(page, h, i + 1, true);
      }
    }
    if (h->isText() && V() && V()->Top == h->Top && MatchExact(h->Value(), SCM::MonthMatches) &&
        IsPositiveInteger(V()))
      JoinElements(page, h, i + 1, true);
    if (h->ElementType() == TTextElementType::tenumber && V() && V()->Value() == QLatin1String("-")) {
      h->SetValue(QLatin1Char('-') + h->Value());
      h->Width = V()->Right() - h->Left;
      page->Remove(i + 1);
    }
    if (TTextElement* v = V()) {
      const bool splitWord = ((SameText(h, "Serial") || SameText(h, "Check")) && SameText(v, "#")) ||
                             (SameText(h, "Daily") && SameText(v, "Balance")) ||
                             (SameText(h, "Statement") && SameText(v, "Date")) ||
                             (SameText(h, "Summary of") && SameText(v, "Checks")) ||
                             (SameText(h, "Other") && SameText(v, "Debits")) ||
                             (SameText(h, "Cardholder") && SameText(v, "Summary"));
      if (splitWord) JoinElements(page, h, i + 1, false);
    }
    if (TTextElement* v = V()) {
      if (std::abs(h->Top - v->Top) < 2 && MatchExact(h->Value() + v->Value(), SCM::HeaderWordsSure))
        JoinElements(page, h, i + 1, false);
    }
    if (SameText(h, "Transaction") && SameText(V(), "details")) {
      JoinElements(page, h, i + 1, false);
      FlushTable(false, h->Value(), false);
      CurrentTable->HeaderText = h->Value();
      CurrentTable->skip = false;
      CurrentTable->credits = false;
      CurrentTable->checks = false;
      if (TraceSink) Trace(QStringLiteral("special Transaction details flush"));
      continue;
    }
    if (TTextElement* v = V()) {
      if ((SameText(h, "Balance") && SameText(v, "forward")) ||
          (SameText(h, "Transactions by") && SameText(v, "date")) ||
          (SameText(h, "Your Transaction") && SameText(v, "details")))
        JoinElements(page, h, i + 1, false);
    }
    if (h->isDate() && V() && G() && MatchExact(V()->Value(), throughTo) && G()->isDate()) {
      JoinElements(page, h, i + 1, false);
      JoinElements(page, h, i + 1, false);
      if (TraceSink) Trace(QStringLiteral("date range: ") + h->Value());
      flushWhenEmpty();
    }
    if (h->isText() && V() && V()->isWholeNumber() && TDateHelper::HasMonth(h->Value())) {
      TTextElement* v = V();
      h->SetValue(h->Value().trimmed() + QLatin1Char(' ') + v->Value().trimmed());
      h->Width = v->Right() - h->Left;
      page->Remove(i + 1);
    }

    // b. Under a header.
    if (CurrentTable->HeaderFound()) {
      if (pageIndex > 0 && i == 0 && !pageStartHandled) {
        pageStartHandled = true;
        bool anyDate = false;
        for (qsizetype j = 0; j + 1 < texts.size() && !anyDate; ++j) anyDate = texts[j]->isDate();
        // A page that goes on with dated rows goes on under the same header.
        if (anyDate)
          FlushTable(true, CurrentTable->HeaderText, false);
        else
          FlushTable(false, QString(), false);
      }
      const TLine& header = CurrentTable->Header;
      if (h->ElementType() == TTextElementType::tenumber && header.Texts.size() >= 2 &&
          h->Left < header.Texts.first()->Right()) {
        // A year printed in the first column, over the rows it dates. A year
        // later than the current one is a check or reference number (2071
        // would date every later row fifty years ahead), as in the other
        // rules that read the statement year.
        const int year = TTextElement::ReadInteger(h->Value(), 0);
        if (year >= 2000 && year <= 2100 && year <= TDateHelper::CurrentYear()) {
          TDateHelper::SetDefaultYear(year);
          if (TraceSink) Trace(QStringLiteral("year from column: %1").arg(year));
        }
      }
    }

    // c. The statement year from a text outside any table.
    if (!CurrentTable->HeaderFound() && (!h->isDate() || FYearFound)) {
      if (h->isText()) {
        double d1 = 0;
        double d2 = 0;
        if (TDateHelper::FindDateRange(h->Value(), d1, d2)) {
          if (d1 > 0 && d2 > 0) TakePeriod(d1, d2, false);
          if (TakeYearOfRange(d1, d2)) {
            ++i;
            continue;
          }
        }
      }
      if (!FYearFound) {
        const QString& s = h->Value();
        const qsizetype at = s.indexOf(QLatin1String("20"));
        // "to" and "through" only as words: inside TOTAL or a name they would
        // date the statement by the year of "Total interest paid in 2021".
        const bool yearWords = MatchAnywhere(s, QStringLiteral("\"as of\",\"year\"")) ||
                               HasWholeWord(s, QLatin1String("TO")) ||
                               HasWholeWord(s, QLatin1String("THROUGH"));
        if (at >= 0 && yearWords) {
          const int year = TTextElement::ReadInteger(s.mid(at, 4), 0);
          if (IsPlausibleYear(year)) {
            TDateHelper::SetDefaultYear(year);
            FYearFound = true;
          }
        }
      }
    } else if (!CurrentTable->HeaderFound() && h->isDate() && !FYearFound) {
      // c'. A date followed, on the same text line, by a later one is a period.
      const double hd = h->DateValue();
      TTextElement* v = V();
      TTextElement* g = G();
      QString text = h->Value();
      if (v && v->isDate() && v->DateValue() > hd + 20)
        text = h->Value() + QStringLiteral(" - ") + v->Value();
      else if (g && g->isDate() && g->DateValue() > hd + 20)
        text = h->Value() + QStringLiteral(" - ") + g->Value();
      double d1 = 0;
      double d2 = 0;
      if (TDateHelper::FindDateRange(text, d1, d2)) {
        if (d1 > 0 && d2 > 0) TakePeriod(d1, d2, true);
        TakeYearOfRange(d1, d2);
      } else if (TDateHelper::FindDate(text, d1)) {
        // A date with its year and no period, outside any table, before any
        // year is known: the statement date at the top of the page ("August
        // 16, 2021"). Without it a statement that gives its period only as
        // "Beginning balance on 7/20" would date every row in this year.
        TakeYearOfRange(d1, d1);
      }
    }

    if (h->Value().isEmpty()) {
      ++i;
      continue;
    }

    // d. Section titles.
    const int step = SectionTitle(page, pageIndex, i);
    if (step == kNextElement) {
      ++i;
      continue;
    }

    // e. Rows under a header.
    if (CurrentTable->HeaderFound()) {
      TLine& header = CurrentTable->Header;
      if (h->isDate() && h->Left < header.Left &&
          MatchAnywhere(header.Texts.first()->Value(), SCM::DateStartMatches)) {
        TTextElement* title = header.Texts.first();
        title->Width += title->Left - h->Left;
        title->Left = h->Left;
        header.Left = h->Left;
      }
      if (h->UnderLine(header) && !CurrentTable->InLines(h)) {
        if (h->isDate()) CurrentTable->LastDate = h->Value();
        if (!(IsOneOf(BankCode, {3, 21}) && !h->isDate())) {
          int next = i;
          TLine* row = RowBuilder::FindLine(*CurrentTable, *page, h, next, BankCode, TraceSink);
          CurrentTable->Lines.append(row);
          // The run always moves on, whatever index row building hands back.
          i = std::max(next, i + 1);
          continue;
        }
      }
      ++i;
      continue;
    }

    // f. Without a header.
    TTextElement* v = V();
    if (v && !IsTailOfAText(i > 0 ? texts[i - 1] : nullptr, h) &&
        HeaderMatchSure(h->Value(), v->Value(), static_cast<quint8>(BankCode), CurrentTable->HeaderText) &&
        MatchAnywhere(v->Value(), SCM::HeaderWordsAll)) {
      int next = i;
      if (!FindHeader(*page, h, next)) {
        ++i;
        continue;
      }
      // A checks section that brings its own titles is read, as it is when
      // its title follows a table still under a header (the new titles then
      // open a fresh table): where it starts, at the top of a page or after
      // a totals line, must not decide whether its checks are lost.
      if (CurrentTable == FChecksSetAsideTable && CurrentTable->Lines.isEmpty()) {
        CurrentTable->skip = false;
        if (TraceSink) Trace(QStringLiteral("checks under their own header"));
      }
      FChecksSetAsideTable = nullptr;
      if (FClosedByBalance) {
        CurrentTable->skip = false;
        FClosedByBalance = false;
      }
      i = std::max(next, i + 1);
      continue;
    }
    const bool free = !CurrentTable->InLines(h);
    bool startsRow = false;
    if (free && (h->isDate() || h->StartsWithDate() || CurrentTable->checks) &&
        !(v && v->isDate() && v->DateValue() > h->DateValue() + 20) &&
        TCompleteTable::FirstInLine(*page, h, i))
      startsRow = true;
    else if (free && h->isWholeNumber() && v && (v->isDate() || v->StartsWithDate()) &&
             TCompleteTable::FirstInLine(*page, h, i))
      startsRow = true;
    if (startsRow) {
      int next = i;
      TLine* row = RowBuilder::FindLine(*CurrentTable, *page, h, next, BankCode, TraceSink);
      CurrentTable->Lines.append(row);
      CurrentTable->ArtificialHeader(*row, BankCode);
      PDFElements::SortElements(row->Texts, PDFElements::TextElementLeftComparer);
      RowBuilder::AdjustLineToHeader(*CurrentTable, *row, TraceSink);
      PDFElements::SortElements(row->Texts, PDFElements::TextElementLineComparer);
      const TCompleteTable* rowTable = CurrentTable;
      FlushTable(false, CurrentTable->HeaderText, true);
      // The debit and credit titles of an incomplete header hold for every
      // row of its section, not for the first one only.
      CurrentTable->DebitColumn = rowTable->DebitColumn;
      CurrentTable->CreditColumn = rowTable->CreditColumn;
      i = std::max(next, i + 1);
      continue;
    }
    ++i;
  }
}

// Step d of the element loop: the section titles. Returns kNextElement when
// the title was taken (the run goes on with the next element), else
// kGoOn (rows and headers are looked for at the same element).
int TPDFStatementParser::SectionTitle(TPage* page, int pageIndex, int i) {
  QList<TTextElement*>& texts = page->Texts;
  TTextElement* h = texts[i];
  TTextElement* v = i + 1 < texts.size() ? texts[i + 1] : nullptr;
  TTextElement* before = i > 0 ? texts[i - 1] : nullptr;
  const QString& s = h->Value();
  const quint8 bank = static_cast<quint8>(BankCode);

  if (CurrentTable->HeaderFound() && BankCode != 3) {
    const QString next = v ? v->Value() : QString();
    if (HeaderMatchSure(s, next, bank, CurrentTable->HeaderText) &&
        HeaderMatchSure(next, QString(), bank, CurrentTable->HeaderText)) {
      FlushTable(false, CurrentTable->HeaderText, false);
      if (TraceSink) Trace(QStringLiteral("non td new header found flush"));
    }
  }

  if (!h->isText() || BankCode == 3 || BankCode == 15) return kGoOn;
  if (CurrentTable->Header.Right > 0 && h->Left > CurrentTable->Header.Right) return kGoOn;
  const bool isCredit = MatchStart(s, SCM::CreditSectionMatches);
  const bool isDebit = MatchStart(s, SCM::DebitSectionAllMatches);
  // "DEPOSITS AND WITHDRAWALS" and the like name both sides: no section of either.
  if (i > 0 && v && MatchStart(v->Value(), SCM::DebitSectionAllMatches) && isCredit) return kGoOn;
  if (isDebit && before && MatchStart(before->Value(), SCM::CreditSectionMatches)) return kGoOn;
  if ((isCredit || isDebit) && HasDigit(s)) return kGoOn;

  const bool vAllows = !v || v->isText() || v->Top > h->Top;
  auto setFlags = [this](bool debits, bool credits, bool checks, bool skip, bool all) {
    CurrentTable->debits = debits;
    CurrentTable->credits = credits;
    CurrentTable->checks = checks;
    CurrentTable->skip = skip;
    CurrentTable->alltransactions = all;
  };

  // Totals words count at the start of a line, and not before an account
  // name: "Total Checking" heads every page of some statements.
  if (MatchStart(s, SCM::TotalLineMatches) &&
      !MatchStart(
          s, QStringLiteral("\"TOTAL CHECKING\",\"TOTAL CHEQUING\",\"TOTAL SAVINGS\",\"TOTAL BUSINESS\"")) &&
      BankCode != 6) {
    FlushTable(false, s, false);
    if (TraceSink) Trace(QStringLiteral("totals"));
    return kNextElement;
  }
  // A closing balance ends its table. What follows it up to the next header
  // (the balance in a former currency, turnover and fee summaries, rate
  // boxes, payments due later) is no row.
  if (CurrentTable->HeaderFound() && !CurrentTable->Lines.isEmpty() && MatchStart(s, SCM::ClosingBalanceMatches)) {
    FlushTable(false, s, false);
    CurrentTable->skip = true;
    CurrentTable->SkipReason = QStringLiteral("after the closing balance");
    FClosedByBalance = true;
    if (TraceSink) Trace(QStringLiteral("closing balance"));
    return kNextElement;
  }
  if (!CurrentTable->Lines.isEmpty()) {
    const TLine* last = CurrentTable->Lines.last();
    if (last && !last->Texts.isEmpty()) {
      const int height = last->Texts.last()->Height;
      if (h->Top - last->Bottom > 2 * height) {
        if (TraceSink) Trace(QStringLiteral("flush:%1;%2;%3").arg(h->Top).arg(last->Bottom).arg(height));
        FlushTable(true, CurrentTable->HeaderText, false);
      }
    }
  }
  if (MatchAnywhere(s, SCM::NonTransactionSectionMatches) && !IsLabelOfAnAmount(h, v)) {
    FlushTable(false, s, false);
    CurrentTable->skip = true;
    CurrentTable->SkipReason = QStringLiteral("information section");
    if (TraceSink) Trace(QStringLiteral("non transactions"));
    return kNextElement;
  }
  if (BankCode != 22 &&
      MatchStart(s,
                 QStringLiteral("\"STATEMENT DATE\",\"AVERAGE COLLECTED\",\"AVERAGE LENDER\","
                                "\"ACCOUNT NUMBER\",\"CHEQUE ACCOUNT NUMBER\",\"CLASSIC BUSINESS ACC\""))) {
    FlushTable(false, CurrentTable->HeaderText, false);
    CurrentTable->debits = false;
    CurrentTable->credits = false;
    CurrentTable->checks = false;
    return kNextElement;
  }
  if (MatchExact(s, SCM::ActivitySectionMatches)) {
    const bool oldDebits = CurrentTable->debits;
    FlushTable(false, s, false);
    if (BankCode == 6 && pageIndex > 0 && MatchExact(s, QStringLiteral("\"ACCOUNT ACTIVITY\"")) && oldDebits)
      setFlags(true, false, false, false, false);
    else
      setFlags(false, false, false, false, true);
    CurrentTable->HeaderText = s;
    // Checks listed apart repeat what the activity list shows.
    if (BankCode != 6)
      for (TCompleteTable* t : CompleteTables)
        if (t->checks) {
          t->skip = true;
          t->SkipReason = QStringLiteral("checks the transaction list repeats");
        }
    if (TraceSink) Trace(QStringLiteral("transactions"));
    return kNextElement;
  }
  if (MatchExact(s, QStringLiteral("\"TRANSFERS\""))) {
    const bool oldDebits = CurrentTable->debits;
    FlushTable(FKeepHeaderOnSectionChange, s, false);
    setFlags(false, false, false, false, false);
    if (BankCode == 16) {
      CurrentTable->debits = oldDebits;
      CurrentTable->credits = !oldDebits;
    }
    if (TraceSink) Trace(QStringLiteral("transfers"));
    return kNextElement;
  }
  const bool creditCard = StatementType == 2;
  if ((MatchStart(s, SCM::DebitSectionMatches) ||
       (!creditCard && MatchStart(s, QStringLiteral("\"PAYMENTS\"")))) &&
      BankCode != 3 && BankCode != 5 && !HasDigit(s) && vAllows) {
    if (IsOneOf(BankCode, {6, 13, 17, 19, 23}))
      FlushTable(false, s, false);
    else
      FlushTable(FKeepHeaderOnSectionChange, s, false);
    setFlags(true, false, false, false, false);
    if (TraceSink) Trace(QStringLiteral("withdrawals"));
    return kNextElement;
  }
  if (MatchStart(s, QStringLiteral("\"CARDHOLDER SUMMARY\",\"SUMMARY THIS PERIOD\""))) {
    FlushTable(false, s, false);
    setFlags(false, false, false, false, false);
    if (TraceSink) Trace(QStringLiteral("hard brake"));
    return kNextElement;
  }
  const bool ownHeaderBank = IsOneOf(BankCode, {2, 6, 13, 17, 19, 23});
  if (MatchStart(s, SCM::CheckSectionMatches) && s.size() < 40 && !HasDigit(s) && vAllows) {
    if (ownHeaderBank)
      FlushTable(false, s, false);
    else
      FlushTable(FKeepHeaderOnSectionChange, s, false);
    setFlags(true, false, true, false, false);
    for (TCompleteTable* t : CompleteTables)
      if (t->alltransactions) {
        CurrentTable->skip = true;
        CurrentTable->SkipReason = QStringLiteral("checks the transaction list repeats");
      }
    if (CurrentTable->skip && !ownHeaderBank && FKeepHeaderOnSectionChange)
      FChecksSetAsideTable = CurrentTable;
    if (TraceSink) Trace(QStringLiteral("checks"));
    // The title may come in pieces on its line.
    for (qsizetype j = i + 1; j < texts.size() && texts[j]->Top <= h->Bottom();) {
      if (texts[j]->Top == h->Top)
        JoinElements(page, h, j, false);
      else
        ++j;
    }
    return kNextElement;
  }
  if ((MatchStart(s, SCM::CreditSectionMatches) ||
       (creditCard && MatchStart(s, QStringLiteral("\"PAYMENTS\"")))) &&
      !MatchAnywhere(s, QStringLiteral("\"RATES\"")) && BankCode != 5 && !HasDigit(s) && vAllows) {
    if (ownHeaderBank)
      FlushTable(false, s, false);
    else
      FlushTable(FKeepHeaderOnSectionChange, s, false);
    setFlags(false, true, false, false, false);
    if (TraceSink) Trace(QStringLiteral("deposits"));
    return kNextElement;
  }
  return kGoOn;
}
