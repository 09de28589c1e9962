/*
 * Decides a bank code and a statement type from single texts by trying keyword lists in a fixed
 * order. It also judges whether a text can be a column title, and gathers one header line of page
 * elements into CurrentTable's header. BankRows rebuilds the bank table from the process-wide web
 * domains on every call, so a change to the domains shows in the next DetermineBank or
 * BankKeywordLists. FindHeader edits the page as it walks it: it joins, splits and removes
 * elements, renames titles, and may set the table's skip mark and its debit and credit columns.
 * The bank-specific steps of FindHeader read BankCode as it stands when FindHeader is called.
 */
#include "pdf/PDFStatementParser.h"

#include "pdf/DiagnosticTrace.h"
#include "pdf/PDFElements.h"
#include "pdf/StatementColumnMatches.h"
#include "recognition/MatchHelper.h"

namespace SCM = StatementColumnMatches;

namespace {

// Read by BankRows on each call, so new domains take effect without restarting.
TBankWebDomains GBankWebDomains;

// These are the three match modes used by the bank rows and the title tests. They differ only in
// the two flags passed to TMatchHelper::Match.
bool Exact(const QString& s, const QString& list) { return TMatchHelper::Match(s, list, true, true); }
bool Start(const QString& s, const QString& list) { return TMatchHelper::Match(s, list, false, true); }
bool Anywhere(const QString& s, const QString& list) { return TMatchHelper::Match(s, list, false, false); }

// One keyword as a list.
QString Quoted(const QString& keyword) {
  // Quote signs inside the keyword are doubled so that it stays a single list item. Example: ab"c
  // becomes "ab""c".
  QString item = keyword;
  item.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + item + QLatin1Char('"');
}

QString Upper(const TTextElement* t) { return t->Value().toUpper(); }

// The last bank in a row: the others are tried only while no bank is known,
// except that two card lines refine a bank already found.
enum class TAllowed { NoBank, NoBankOrRBC, NoBankOrTDBank };

enum class TMode { Anywhere, Start, Exact };

struct TBankRow {
  TAllowed Allowed;
  QString Keywords;  // a keyword list; empty switches the row off
  TMode Mode;
  int Code;
};

// Shared by the code 15 bank row and by CardWords, so these texts both refine bank 1 to 15 and
// mark a statement as a card statement.
const QString kRbcCards = QStringLiteral(
    "\"VISA Business Platinum Avion\",\"ESSO VISA CLASSIC\",\"RBC REWARDS VISA\","
    "\"RBC BUISNESS CASH BACK MASTERCARD\",\"RBC Rewards\",\"VISA PLATINUM\"");

// Row order matters: DetermineBank takes the first allowed row that matches. The card row comes
// first, so a text naming both a card and bank 1 yields 15.
QList<TBankRow> BankRows() {
  const TBankWebDomains& web = GBankWebDomains;
  // An unset domain gives an empty list, which makes DetermineBank and BankKeywordLists skip that
  // row.
  auto domain = [](const QString& d) { return d.isEmpty() ? QString() : Quoted(d); };
  QString fnb = QStringLiteral("\"FNBBusiness\"");
  // The code 20 domain is tried before the fixed keyword; with an empty domain only the fixed
  // keyword remains.
  if (!web.Code20.isEmpty()) fnb = Quoted(web.Code20) + QLatin1Char(',') + fnb;
  return {
      {TAllowed::NoBankOrRBC, kRbcCards, TMode::Anywhere, 15},
      {TAllowed::NoBank, QStringLiteral("\"RBC\",\"ROYALBANKOFCANADA\""), TMode::Anywhere, 1},
      {TAllowed::NoBankOrTDBank, QStringLiteral("\"EMERALD\""), TMode::Anywhere, 3},
      {TAllowed::NoBank, QStringLiteral("\"TDCANADA\",\"18009838472\",\"TDSTM\""), TMode::Anywhere, 3},
      {TAllowed::NoBank, QStringLiteral("\"TDBANK\",\"TDCANADA\""), TMode::Anywhere, 2},
      {TAllowed::NoBank, QStringLiteral("\"BMO\",\"Bank of Montreal\""), TMode::Anywhere, 26},
      {TAllowed::NoBank, QStringLiteral("\"HSBC\""), TMode::Anywhere, 4},
      {TAllowed::NoBank, fnb, TMode::Anywhere, 20},
      {TAllowed::NoBank, QStringLiteral("\"CHASE\""), TMode::Start, 6},
      {TAllowed::NoBank, QStringLiteral("\"CAPITALONE\""), TMode::Anywhere, 5},
      {TAllowed::NoBank, QStringLiteral("\"NAB\""), TMode::Exact, 7},
      {TAllowed::NoBank, QStringLiteral("\"18662223456\""), TMode::Exact, 8},
      {TAllowed::NoBank, domain(web.Code9), TMode::Anywhere, 9},
      {TAllowed::NoBank, QStringLiteral("\"American Express\""), TMode::Anywhere, 10},
      {TAllowed::NoBank, QStringLiteral("\"PNC\""), TMode::Anywhere, 21},
      {TAllowed::NoBank, QStringLiteral("\"NCB\""), TMode::Anywhere, 11},
      {TAllowed::NoBank, domain(web.Code12), TMode::Anywhere, 12},
      {TAllowed::NoBank, QStringLiteral("\"BBT\""), TMode::Anywhere, 13},
      {TAllowed::NoBank, QStringLiteral("\"KEYBANK\""), TMode::Anywhere, 16},
      {TAllowed::NoBank, QStringLiteral("\"bank of america\""), TMode::Anywhere, 17},
      {TAllowed::NoBank, domain(web.Code18), TMode::Anywhere, 18},
      {TAllowed::NoBank, QStringLiteral("\"CITIZENS\""), TMode::Anywhere, 19},
      {TAllowed::NoBank, QStringLiteral("\"SMILE CURRENT ACCOUNT\""), TMode::Anywhere, 22},
      {TAllowed::NoBank, QStringLiteral("\"AAdvantage\""), TMode::Anywhere, 24},
      {TAllowed::NoBank, QStringLiteral("\"ABSA\""), TMode::Anywhere, 27},
      {TAllowed::NoBank, QStringLiteral("\"achievacu\""), TMode::Anywhere, 25},
      {TAllowed::NoBank, QStringLiteral("\"santander\""), TMode::Anywhere, 23},
      {TAllowed::NoBank, domain(web.Code14), TMode::Anywhere, 14},
  };
}

// With currentOption 1 only the code 15 row can match, and with 2 only the "EMERALD" row (code 3).
// Any other nonzero option allows no row, so DetermineBank returns it unchanged.
bool Allowed(TAllowed allowed, int currentOption) {
  switch (allowed) {
    case TAllowed::NoBank:
      return currentOption == 0;
    case TAllowed::NoBankOrRBC:
      return currentOption == 0 || currentOption == 1;
    case TAllowed::NoBankOrTDBank:
      return currentOption == 0 || currentOption == 2;
  }
  return false;
}

// Two header texts the PDF split that belong together; the second of each
// pair is compared ignoring case.
struct TSplitPair {
  const char* First;
  const char* Second;
};

const TSplitPair kSplitPairs[] = {
    {"FROM", "YOUR"},
    {"TO", "YOUR"},
    {"PAYMENT", "TYPE AND DETAILS"},
    {"CHECK", "TRANSACTIONS"},
    {"CHECKING", "ACCOUNT"},
    {"CHECKING ACCOUNT", "TRANSACTIONS"},
    {"TRANSACTION", "DESCRIPTION"},
    {"BALANCE", "BROUGHT"},
    {"BALANCE", "FORWARD"},
    {"MONEY", "OUT"},
    {"MONEY", "IN"},
    {"DEBIT", "AMOUNT"},
    {"CREDIT", "AMOUNT"},
    {"SERIAL", "#"},
    {"ESKRIV", "NING"},
    {"DATE OF", "TRANSACTION"},
    {"AMOUNT", "IN"},
    {"AMOUNT IN", "GBP"},
    {"BOOKED", "BALANCE"},
    {"BOOKED", "AND"},
    {"BOOKED BALANCE", "IN"},
};

// Both texts are upper-cased before comparing, so the pair table matches either case. Example:
// "Check" followed by "No." on the same top joins as well.
bool IsSplitTitle(const TTextElement* item, const TTextElement* next) {
  const QString a = Upper(item);
  const QString b = Upper(next);
  for (const TSplitPair& pair : kSplitPairs)
    if (a == QLatin1String(pair.First) && b == QLatin1String(pair.Second)) return true;
  if ((a == QLatin1String("FROM YOUR") || a == QLatin1String("TO YOUR")) &&
      b.startsWith(QLatin1String("ACCOUNT")))
    return true;
  return a == QLatin1String("CHECK") && Anywhere(next->Value(), QStringLiteral("\"#\",\"NUM\",\"NO\"")) &&
         next->Top == item->Top;
}

// item takes next's text after a blank and reaches to next's right edge (and
// bottom edge); next leaves the page.
void JoinNext(TPage& page, int i, bool growHeight) {
  // Requires an element at i + 1. Example: item Left 100, Width 40 and next Right() 200 give Width
  // 101. Height grows in the same way only when growHeight is set.
  TTextElement* item = page.Texts[i];
  const TTextElement* next = page.Texts[i + 1];
  item->SetValue(item->Value() + QLatin1Char(' ') + next->Value());
  item->Width = qMax(item->Width, next->Right() - item->Left + 1);
  if (growHeight) item->Height = qMax(item->Height, next->Bottom() - item->Top + 1);
  page.Remove(i + 1);
}

// Two titles of opposite sides the PDF printed as one text ("MONEY IN MONEY
// OUT", "ZAHLUNGSEINGANG ZAHLUNGSAUSGANG"): item keeps the first, and the
// second becomes an element of its own after it (the page owns it), each with
// its share of the width.
void SplitTwoTitles(TPage& page, int i) {
  TTextElement* item = page.Texts[i];
  // A result of 0 means the text is not two titles, and the page stays as it was.
  const qsizetype k = TCompleteTable::TwoMoneyTitlesSplit(item->Value());
  if (k == 0) return;
  // simplified() collapses runs of blanks, so the word count lines up with k.
  const QStringList words = item->Value().simplified().split(QLatin1Char(' '));
  const QString first = words.first(k).join(QLatin1Char(' '));
  const QString second = words.sliced(k).join(QLatin1Char(' '));
  // The second title gets a share of the width by character count, with one extra counted for the
  // blank. Example: Width 180 with "MONEY IN" (8) and "MONEY OUT" (9) gives 180*9/18 = 90. The new
  // element ends where item ended, and item keeps the other 90.
  const int width = static_cast<int>(qint64(item->Width) * second.size() / (first.size() + second.size() + 1));
  auto* split = new TTextElement(second, item->Top, item->Right() - width, item->Height, width);
  page.Texts.insert(i + 1, split);
  item->SetValue(first);
  item->Width -= width;
}

}  // namespace

TPDFStatementParser::TPDFStatementParser() {
  // The sink is chosen once; a diagnostic trace enabled later does not reach this parser unless
  // TraceSink is set by hand.
  if (DiagnosticTrace::Enabled()) TraceSink = DiagnosticTrace::Write;
}

// Only CompleteTables is deleted. CurrentTable is not deleted on its own.
TPDFStatementParser::~TPDFStatementParser() { qDeleteAll(CompleteTables); }

void TPDFStatementParser::Trace(const QString& line) const {
  if (TraceSink) TraceSink(line);
}

void TPDFStatementParser::SetBankWebDomains(const TBankWebDomains& domains) { GBankWebDomains = domains; }

const TBankWebDomains& TPDFStatementParser::BankWebDomains() { return GBankWebDomains; }

void TPDFStatementParser::ResetBankWebDomains() { GBankWebDomains = TBankWebDomains(); }

// Rows with an empty list or one not allowed for currentOption are skipped, and the first match
// ends the search. A nonzero result is traced even when it is just currentOption returned
// unchanged.
int TPDFStatementParser::DetermineBank(const QString& s, int currentOption) {
  int result = currentOption;
  for (const TBankRow& row : BankRows()) {
    if (row.Keywords.isEmpty() || !Allowed(row.Allowed, currentOption)) continue;
    const bool found = row.Mode == TMode::Exact   ? Exact(s, row.Keywords)
                       : row.Mode == TMode::Start ? Start(s, row.Keywords)
                                                  : Anywhere(s, row.Keywords);
    if (found) {
      result = row.Code;
      break;
    }
  }
  if (result > 0) Trace(QStringLiteral("bank:%1").arg(result));
  return result;
}

namespace {

// The words that name a card or a bank account (DetermineType).
const QString& CardWords() {
  static const QString kCardWords =
      QStringLiteral(
          "\"Platinum Card\",\"Total Credit Limit\",\"Credit Card\",\"MINIMUM PAYMENT\",\"PAYMENT "
          "INFORMATION\","
          "\"PAYMENT DUE DATE\",\"CARD SERVICES\",\"CREDIT LIMIT\",\"VISA\",\"SPARKBUSINESS\",\"SPARK "
          "REWARDS\","
          "\"MASTERCARD\",\"AMERICAN EXPRESS\",\"SKYMILES\",\"EMERALD\",\"CARDHOLDER\",\"PLATEBNÍCH KARET\","
          "\"Límite de crédito\",\"Estado de Cuenta Platinum\",") +
      kRbcCards;
  return kCardWords;
}
const QString kNotCardWords = QStringLiteral("\"TERMINAL\",\"NEW\"");
const QString kAccountWords = QStringLiteral(
    "\"CHECKING\",\"CHEQUING\",\"Convenience Plus\",\"CCD DEPOSIT\",\"ELECTRONIC DEPOSITS\",\"Cheque Acc\","
    "\"Gold Business Account\",\"Bank Charges\"");

}  // namespace

// Card words are tested first, so a text holding both card and account words counts as a card.
// kNotCardWords vetoes only the card answer. Example: "VISA TERMINAL" is not a card and gives 0
// unless it also holds an account word.
int TPDFStatementParser::DetermineType(const QString& s, int currentType) {
  if (currentType != 0) return 0;
  if (Anywhere(s, CardWords()) && !Anywhere(s, kNotCardWords)) return 2;
  if (Anywhere(s, kAccountWords)) return 1;
  return 0;
}

// The bank rows come first in table order, skipping switched-off ones, followed by the card,
// not-card and account lists.
QStringList TPDFStatementParser::BankKeywordLists() {
  QStringList lists;
  for (const TBankRow& row : BankRows())
    if (!row.Keywords.isEmpty()) lists << row.Keywords;
  return lists << CardWords() << kNotCardWords << kAccountWords;
}

bool TPDFStatementParser::HeaderMatch(const QString& s) {
  // Texts of 46 characters or more never qualify, and the lone word "AMOUNTS" is refused even
  // though it holds a title word.
  return s.size() < 46 && Anywhere(s, SCM::HeaderWordsAll) && !Exact(s, QStringLiteral("\"AMOUNTS\""));
}

bool TPDFStatementParser::HeaderMatchSure(const QString& s, const QString& snext, quint8 statement,
                                          const QString& lastheader) {
  // Long texts are sentences that happen to hold a title word.
  if (s.size() >= 31) return false;
  // A check-column word counts only under a header whose text starts a check section, and a
  // balance-column word only for bank code 11. A sure match is still refused when the text starts
  // like a section title.
  if (Exact(s, SCM::HeaderWordsSure) ||
      (Exact(s, SCM::CheckColumnMatches) && Start(lastheader, SCM::CheckSectionMatches)) ||
      (Exact(s, SCM::BalanceColumnMatches) && statement == 11))
    return !Start(s, SCM::SectionTitleMatches);
  // Failing the sure lists, a debit title directly followed by a credit title, or the reverse, is
  // taken as sure.
  return (Exact(s, SCM::DebitColumnMatches) && Exact(snext, SCM::CreditColumnMatches)) ||
         (Exact(s, SCM::CreditColumnMatches) && Exact(snext, SCM::DebitColumnMatches));
}

// Returns false without touching anything when there is no current table, no first element, or a
// negative ifirst. Otherwise the header is cleared first.
bool TPDFStatementParser::FindHeader(TPage& page, TTextElement* first, int& ifirst) {
  TCompleteTable* table = CurrentTable;
  if (table == nullptr || first == nullptr || ifirst < 0) return false;
  TLine& header = table->Header;
  QList<TTextElement*>& texts = page.Texts;
  header.Clear();
  int rightLimit = 0;  // titles must start left of it (codes 3 and 15)
  int after = ifirst;  // index after the last title taken
  // Banks 3 and 15 have titles bounded by rightLimit.
  const bool tdStyle = BankCode == 3 || BankCode == 15;

  int i = ifirst;
  // The loop stops one element before the end, so next always exists at the top of each pass. A
  // join keeps i unchanged, so the merged item is tested again against its new neighbour.
  while (i < texts.size() - 1) {
    TTextElement* item = texts[i];
    TTextElement* next = texts[i + 1];

    // Accents drawn as separate glyphs follow the text they belong to.
    if (!next->Value().isEmpty() && next->Value().at(0).unicode() > 200 && next->Right() > item->Right()) {
      item->Width = next->Right() - item->Left + 1;
      page.Remove(i + 1);
      if (i + 1 >= texts.size()) break;
      next = texts[i + 1];
    }

    if (IsSplitTitle(item, next)) {
      JoinNext(page, i, true);
      continue;
    }
    if (item->isText() && item->Value().contains(QLatin1Char(' '))) {
      SplitTwoTitles(page, i);
      // SplitTwoTitles may insert the second title at i + 1, so next is fetched again.
      next = texts[i + 1];
    }
    // Two texts whose upper-cased concatenation is exactly a sure title word, with tops within one
    // point, become one title. Height is kept.
    if (Exact(Upper(item) + Upper(next), SCM::HeaderWordsSure) && qAbs(item->Top - next->Top) < 2) {
      JoinNext(page, i, false);
      continue;
    }

    // For bank 15, an element containing "point" is passed over: it is neither a title nor a
    // reason to stop.
    if (!(BankCode == 15 && Anywhere(item->Value(), QStringLiteral("\"point\"")))) {
      if (BankCode == 3 && Upper(item) == QLatin1String("ACTIVITY")) {
        if (Upper(next) == QLatin1String("DESCRIPTION")) {
          JoinNext(page, i, false);
          // The join may leave no element after item, so next can be null from here on. Later uses
          // either guard against null or go through nextValue.
          next = i + 1 < texts.size() ? texts[i + 1] : nullptr;
        } else if (Anywhere(next->Value(), QStringLiteral("\"AMOUNT\""))) {
          item->SetValue(QStringLiteral("DESCRIPTION"));
        }
      }
      // "VALEUR" becomes "POSTED" when a DATE title is already present, otherwise "DATE POSTED".
      if (Upper(item) == QLatin1String("VALEUR"))
        item->SetValue(header.HasText(QStringLiteral("DATE")) ? QStringLiteral("POSTED")
                                                              : QStringLiteral("DATE POSTED"));

      const QString nextValue = next != nullptr ? next->Value() : QString();
      // The first element is always a candidate. Others qualify by fitting the header line
      // horizontally, by being a sure title, or by being exactly one of the interest and currency
      // words.
      const bool candidate =
          item->isText() &&
          (item == first || item->FitsLineHorizontally(header) ||
           HeaderMatchSure(item->Value(), nextValue, quint8(BankCode), table->HeaderText) ||
           (item != first &&
            Exact(item->Value(), QStringLiteral("\"INTEREST\",\"GBP\",\"USD\",\"CAD\",\"EUR\""))));
      if (candidate) {
        if (tdStyle) {
          // Their statements print summary texts right of the amount column
          // on the header's line; nothing right of it is a title.
          if (Start(item->Value(), SCM::AmountColumnMatches)) rightLimit = item->Right();
          // A candidate that cannot be a title sets the limit at its own left when no limit is set
          // yet. An amount title moves the limit to its own right.
          if (rightLimit == 0 && !HeaderMatch(item->Value())) rightLimit = item->Left;
        }
        if (HeaderMatch(item->Value()) && (rightLimit == 0 || item->Left < rightLimit)) {
          Trace(QStringLiteral("header ") + item->Value() + QStringLiteral(" is found"));
          if (Anywhere(item->Value(), QStringLiteral("\"AMOUNT\"")) &&
              !Anywhere(item->Value(), QStringLiteral("\"TAX\"")) &&
              !Anywhere(item->Value(), SCM::DebitColumnMatches) && !item->Value().contains(QLatin1Char('#')))
            item->SetValue(QStringLiteral("AMOUNT"));
          // Duplicate titles get " #" and their index appended. Example: a second "AMOUNT" at
          // index 7 becomes "AMOUNT #7".
          if (header.HasText(item->Value()))
            item->SetValue(item->Value() + QStringLiteral(" #") + QString::number(i));
          header.AddText(item);
          after = i + 1;
        }
        if (table->HeaderMap() == 63 &&
            (BankCode == 8 || BankCode == 3 || Exact(Upper(item), SCM::BalanceColumnMatches)))
          break;
      } else if ((item->Top > header.Bottom || !item->isText()) &&
                 !Start(item->Value(), SCM::HeaderWordsSure) &&
                 !(next != nullptr && Start(next->Value(), SCM::HeaderWordsSure))) {
        // A non-candidate below the header so far, or a non-text element, ends the line. It does
        // not end it when this element or the next starts with a sure title word.
        break;
      }
    }
    ++i;
  }

  // No title collected: the header is already empty and ifirst is unchanged.
  if (header.Texts.isEmpty()) return false;

  // Titles printed on two lines: a date word just above a title belongs to it
  // ("POSTING" over "DATE").
  const TTextElement* lastLooked = nullptr;
  // Walks upward from just before ifirst. It stops at an element reaching the header's top, or one
  // whose gap to the header is at least its own height. Example: header Top 200 and e Bottom 185,
  // Height 10 give a gap of 14 ≥ 10, so it stops; Bottom 192 gives 7 and the walk goes on.
  for (int k = qMin(ifirst, int(texts.size())) - 1; k >= 0; --k) {
    TTextElement* e = texts[k];
    lastLooked = e;
    if (e->Bottom() >= header.Top || header.Top - e->Bottom() - 1 >= e->Height) break;
    if (!Exact(e->Value(), SCM::DateHeaderWords)) continue;
    TTextElement* below = nullptr;
    // A date word goes in front of the first title it stands over. If it stands over none, it
    // joins the header as a title of its own.
    for (TTextElement* title : header.Texts) {
      if (e->FitsElementVertically(*title)) {
        below = title;
        break;
      }
    }
    if (below != nullptr)
      below->SetValue(e->Value() + QLatin1Char(' ') + below->Value());
    else
      header.AddText(e);
  }

  bool complete = table->HeaderComplete();
  if (!complete && table->HeaderMap() == 14 && lastLooked != nullptr && lastLooked->isDate()) {
    // Debit, credit and balance titles with a date just before them: the
    // statement prints the description column without a title.
    header.AddText(table->NewTitle(QStringLiteral("DETAILS"), header.Texts.last()->Top, lastLooked->Left,
                                   lastLooked->Height, lastLooked->Width));
    complete = table->HeaderComplete();
  }
  // A table already marked to skip takes any header as complete.
  if (table->skip) complete = true;

  if (!complete) {
    // Remembered for a header made up from the first row.
    TTextElement* credit = nullptr;
    TTextElement* debit = nullptr;
    // Every title counts, the last one too ("Paid out  Paid in" has its credit title last).
    for (int k = 0; k < header.Texts.size() && (credit == nullptr || debit == nullptr); ++k) {
      TTextElement* title = header.Texts[k];
      if (credit == nullptr && Exact(title->Value(), SCM::CreditColumnMatches))
        credit = title;
      else if (debit == nullptr && Exact(title->Value(), SCM::DebitColumnMatches))
        debit = title;
    }
    // Only found titles overwrite the table's columns. The header is then cleared, so a failed
    // search leaves it empty and ifirst unchanged.
    if (credit != nullptr) table->CreditColumn = credit;
    if (debit != nullptr) table->DebitColumn = debit;
    header.Clear();
    return false;
  }

  // Titles stacked in one column become neighbours after this sort, which the merge loop below
  // relies on.
  PDFElements::SortElements(header.Texts, PDFElements::TextElementColumnComparer);
  // After a merge k stays put, so a third stacked line can join as well.
  for (int k = 0; k < header.Texts.size() - 1;) {
    TTextElement* prev = k > 0 ? header.Texts[k - 1] : nullptr;
    TTextElement* cur = header.Texts[k];
    TTextElement* nxt = header.Texts[k + 1];
    // "TRANSACTION" between a date title and an amount title names the description column.
    if (prev != nullptr && Start(prev->Value(), SCM::DateStartMatches) &&
        Exact(cur->Value(), QStringLiteral("\"TRANSACTION\",\"TRANSACTION DETAILS\"")) &&
        Start(nxt->Value(), SCM::AmountColumnWordsAll))
      cur->SetValue(QStringLiteral("DESCRIPTION"));
    if ((Exact(cur->Value(), QStringLiteral("\"PAYMENTS\"")) &&
         Exact(nxt->Value(), QStringLiteral("\"RECEIPTS\""))) ||
        (Exact(cur->Value(), QStringLiteral("\"CHEQUES DEBITS\"")) &&
         Exact(nxt->Value(), QStringLiteral("\"DEPOSITS CREDITS\"")))) {
      cur->SetValue(QStringLiteral("MONEY OUT"));
      nxt->SetValue(QStringLiteral("MONEY IN"));
    }
    if (Anywhere(cur->Value(), QStringLiteral("\"DESCRIPTION\"")) && !cur->Value().contains(QLatin1Char('#')))
      cur->SetValue(QStringLiteral("DESCRIPTION"));
    if (Anywhere(cur->Value(), QStringLiteral("\"AMOUNT\"")) &&
        !Anywhere(cur->Value(), QStringLiteral("\"TAX\"")) &&
        !Anywhere(cur->Value(), SCM::DebitColumnMatches) && !cur->Value().contains(QLatin1Char('#')))
      cur->SetValue(QStringLiteral("AMOUNT"));

    // Example: cur Top 100, Height 10 and nxt Top 112 in the same column give 12*2 = 24 > 10, so
    // these are different lines and merge. cur's height grows to cover nxt.
    const bool oneColumn = (cur->HMiddle() >= nxt->Left && cur->HMiddle() <= nxt->Right()) ||
                           (nxt->HMiddle() >= cur->Left && nxt->HMiddle() <= cur->Right()) ||
                           cur->Left == nxt->Left || cur->Right() == nxt->Right();
    const bool differentLines = qAbs(cur->Top - nxt->Top) * 2 > cur->Height;
    if (oneColumn && differentLines) {
      cur->SetValue(cur->Value() + QLatin1Char(' ') + nxt->Value());
      cur->Height = qMax(cur->Height, nxt->Bottom() - cur->Top + 1);
      header.Texts.removeAt(k + 1);
      continue;
    }
    ++k;
  }

  // With no description title and at least two titles, one is made up just right of the first
  // title with its width. The header is then re-sorted by Left so it lands in place.
  if ((table->HeaderMap() & TCompleteTable::kDescriptionColumn) == 0 && header.Texts.size() > 1) {
    const TTextElement* firstTitle = header.Texts.first();
    header.AddText(table->NewTitle(QStringLiteral("Description"), firstTitle->Top, firstTitle->Right() + 1,
                                   firstTitle->Height, firstTitle->Width));
    PDFElements::SortElements(header.Texts, PDFElements::TextElementLeftComparer);
  }

  Trace(QStringLiteral("final header"));
  TTextElement* creditTitle = nullptr;
  TTextElement* debitTitle = nullptr;
  TTextElement* amountTitle = nullptr;
  // Only the first title of each kind is kept, and each title is tested for just one kind.
  for (TTextElement* title : header.Texts) {
    if (creditTitle == nullptr && Exact(title->Value(), SCM::CreditColumnMatches))
      creditTitle = title;
    else if (debitTitle == nullptr && Exact(title->Value(), SCM::DebitColumnMatches))
      debitTitle = title;
    else if (amountTitle == nullptr && Exact(title->Value(), SCM::AmountColumnMatches))
      amountTitle = title;
    // One title over dates and descriptions is read as the date column.
    if (Start(title->Value(), SCM::DateShortMatches) &&
        Anywhere(title->Value(), SCM::DescriptionColumnMatches))
      title->SetValue(QStringLiteral("DATE #") + QString::number(title->Left));
    Trace(title->Value());
  }
  if (creditTitle != nullptr && amountTitle != nullptr && debitTitle == nullptr) {
    // A signed amount column beside a "credits" title: that title is a
    // summary column, not a second amount column.
    Trace(creditTitle->Value() + QStringLiteral(" excluded"));
    creditTitle->SetValue(QStringLiteral("NOISE"));
  }
  Trace(QStringLiteral("final header end"));
  // ifirst moves past the last title taken in the forward scan. The date words above the header do
  // not move it.
  ifirst = after;
  // A header with a "DUE DATE" title marks the table to be skipped, while still reporting success.
  if (header.HasText(QStringLiteral("DUE DATE"))) {
    table->skip = true;
    table->SkipReason = QStringLiteral("payments due");
  }
  return true;
}
