// The statement reader: learns from the texts of a statement which bank
// produced it and whether it is a credit-card or a bank-account statement,
// tells column titles from other texts, and collects the titles of a table's
// header line into the current table, repairing titles the PDF split, stacked
// or printed on two lines.
//
// Bank codes (0 = not determined) switch on bank-specific rules here and in
// row building and transaction assembly; statement types are 0 = not
// determined, 1 = bank account, 2 = credit card. Both belong to one parsing
// run and start at 0.
//
// Five bank codes (9, 12, 14, 18 and 20) are recognised from the bank's web
// domain printed on the statement. The domains are settings
// (TBankWebDomains): the matcher drops dots and blanks, so each is written
// without its dots ("fnbcoza" for fnb.co.za). Only code 20 has one by
// default; an empty domain switches its test off.
#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

#include "model/ParsedTransaction.h"
#include "model/ReadingMap.h"
#include "pdf/CompleteTable.h"
#include "pdf/Page.h"
#include "pdf/StatementAccounts.h"
#include "pdf/StatementDates.h"
#include "pdf/TextElement.h"

struct TBankWebDomains {
  QString Code20 = QStringLiteral("fnbcoza");  // First National Bank, fnb.co.za
  QString Code9;
  QString Code12;
  QString Code18;
  QString Code14;
};

class TPDFStatementParser {
 public:
  // The trace goes to the diagnostic trace when a sink is attached there.
  TPDFStatementParser();
  ~TPDFStatementParser();
  TPDFStatementParser(const TPDFStatementParser&) = delete;
  TPDFStatementParser& operator=(const TPDFStatementParser&) = delete;

  // The bank code that text s names, tried in a fixed order; only the rows
  // allowed for currentOption are tried (most only while it is 0). Without a
  // match currentOption comes back unchanged.
  int DetermineBank(const QString& s, int currentOption);
  // The keyword lists DetermineBank and DetermineType try (a statement that
  // can be shared keeps the words that name its bank and its kind).
  static QStringList BankKeywordLists();
  // 2 when s names a credit card, 1 when it names a bank account, else 0;
  // always 0 once a type is known (currentType not 0).
  static int DetermineType(const QString& s, int currentType);
  // Whether s can be a column title.
  static bool HeaderMatch(const QString& s);
  // Whether s surely is a column title; snext is the text after it,
  // statement the bank code and lastheader the current table's header text.
  static bool HeaderMatchSure(const QString& s, const QString& snext, quint8 statement,
                              const QString& lastheader);
  // Collects the header line starting at page element `first` (index ifirst)
  // into the current table's header. On success ifirst moves past the last
  // title; on failure the header is left empty and the debit and credit
  // titles seen are remembered in the table for a made-up header.
  bool FindHeader(TPage& page, TTextElement* first, int& ifirst);

  // The web-domain keywords, process-wide; reset for test fixtures.
  static void SetBankWebDomains(const TBankWebDomains& domains);
  static const TBankWebDomains& BankWebDomains();
  static void ResetBankWebDomains();

  // The table being filled, and every table started, in order (owned).
  TCompleteTable* CurrentTable = nullptr;
  QList<TCompleteTable*> CompleteTables;

  // Run state, reset at the start of every run.
  int BankCode = 0;
  int StatementType = 0;
  // The statement's own accounts, read from their labels before the page pass,
  // and the currency its amounts are printed in (empty: not stated). Each
  // row's transaction joins the account whose part of the statement the row
  // stands in, with the number, type (credit card for a card statement,
  // savings where the statement says so), currency and bank name read; a
  // statement without a labelled number uses the account labelled "Default".
  QList<StatementAccounts::TAccount> AccountsRead;
  QString CurrencyRead;
  // The statement's date facts: the order is decided from the whole text
  // before the page pass and read in by the date reader as its preferred
  // order; the year, period and statement date are those the run settled on.
  TStatementDates Dates;
  // The first statement period printed outside the tables (day numbers,
  // first day before last); 0 when none was read.
  double PeriodFrom = 0;
  double PeriodTo = 0;
  // The bank code the statement prints (StatementAccounts::BankIDOf).
  QString BankIDRead;
  // The text of each row refused for a value no file can carry (a date 30
  // years or more ahead, an amount beyond 999 999 999 999.99), in reading
  // order: the user is told of them.
  QStringList RowsRefused;

  // Where the last run found its rows (on the transactions), its tables, and
  // the lines of its tables it made no row of (ReadingMap.h).
  TReadingMap Map;

  // Receives the page pass's and the transaction phase's trace lines: the
  // diagnostic trace's sink when one was attached at construction, else
  // nothing (a test may attach its own).
  std::function<void(const QString&)> TraceSink;

  // ---- The parsing run and the transaction phase
  // (PDFStatementParserRun.cpp, PDFStatementParserAssembly.cpp) ----

  // Progress of Parse: stage kStagePageRead after each page is read and
  // kStagePagePassed after the page pass over each page, both with the text
  // "N/M" (page N of M); stage 1 with "extract" once all pages are read.
  using TPDFParserCallback = std::function<void(int stage, const QString& stext)>;
  static constexpr int kStagePageRead = 0;
  static constexpr int kStageExtracted = 1;
  static constexpr int kStagePagePassed = 2;

  // Text elements the last Parse found on all pages together: 0 for a file
  // without text (a scanned statement) or one that could not be read.
  int TextCount = 0;

  // Reads the statement in `filename` and appends the transactions found to
  // `transactions`; the caller owns them. Always true: a file that cannot be
  // read gives no pages and so no transactions.
  bool Parse(const QString& filename, QList<TParsedTransaction*>& transactions,
             const TPDFParserCallback& Callback);
  // Parse in two halves, for a caller that keeps the pages: the pages of
  // `filename` extracted (and TextCount set), then Run over them with
  // Callback hearing the page pass.
  void ReadPages(const QString& filename, QList<TPage*>& pages, const TPDFParserCallback& Callback);
  void RunWithProgress(QList<TPage*>& pages, QList<TParsedTransaction*>& transactions,
                       const TPDFParserCallback& Callback);
  // The page pass over `pages` (sorted and repaired in place; they must
  // outlive the parser's tables), then the transaction phase.
  void Run(QList<TPage*>& pages, QList<TParsedTransaction*>& transactions);
  // Closes the current table and starts the next one: with `keepheader` it
  // goes on under the same header, with `keepskip` it keeps the skip mark.
  void FlushTable(bool keepheader, const QString& NewHeaderText, bool keepskip);
  // The transaction phase alone, over CompleteTables as they stand.
  void BuildTransactions(QList<TParsedTransaction*>& transactions);

  // A date of a statement whose period crosses a year end, moved into the
  // period's year for its month; a day the target year lacks keeps its year.
  static double AdjustYearToPeriod(double date, double fromdate, double todate);
  // Puts the record into the account of AccountsRead[index] (-1: "Default"),
  // filling that account with what was read the first time this run uses it
  // (the layout reader's records join the statement's account this way).
  void JoinAccount(TParsedTransaction* t, int index);
  // Whether a row's memo and check number make a balance, total or summary line.
  static bool IsSummaryLine(const QString& memo, const QString& checkNum);
  // What kind of line IsSummaryLine took a row for: "balance line", "totals"
  // or "summary line", for the reading map.
  static QString SummaryKind(const QString& memo);
  // Deletes the rows from `from` on that print an amount but leave the
  // running balance as the row above printed it (a collection attempt that
  // failed): the balance chain holds into the row above or out to the row
  // below, and the row's amount does not lead to its own balance.
  static void DropRowsThatMoveNoMoney(QList<TParsedTransaction*>& rows, qsizetype from);

 private:
  // Outcomes of the section-title step of the element loop.
  static constexpr int kGoOn = 0;
  static constexpr int kNextElement = 1;

  void ResetRunState();
  void ReadAccounts(const QList<TPage*>& pages);
  void MapElementsToPages(const QList<TPage*>& pages);
  // Index into AccountsRead of the account a row belongs to; `fallback` when
  // none of its elements is still on a page.
  int AccountOfRow(const TLine* row, int fallback) const;
  void ClassifyFirstPage(TPage* page);
  void RunPage(TPage* page, int pageIndex);
  int SectionTitle(TPage* page, int pageIndex, int i);
  void TakePeriod(double d1, double d2, bool alwaysTakeYear);
  bool TakeYearOfRange(double d1, double d2);
  void TakeStatementDate(const TPage* page, int i);
  void ApplyStatementDate();

  // The statement year was read from the statement's text.
  bool FYearFound = false;
  // A period of two different dates was read.
  bool FPeriodFound = false;
  // The first labelled statement or closing date, 0 while none was seen.
  double FStatementDate = 0;
  // Section titles carry the header over to the new table (not for the banks
  // whose sections each print their own header).
  bool FKeepHeaderOnSectionChange = true;
  // The checks table set aside, when its title came, as a repeat of the
  // checks an all-transactions table lists; none once it has taken rows or a
  // later table started.
  TCompleteTable* FChecksSetAsideTable = nullptr;
  // A closing balance ended the table above: the lines after it are set
  // aside until a header starts the next table.
  bool FClosedByBalance = false;
  // The first page's titles name a savings product (FirstPageNamesSavings).
  bool FSavingsByTitle = false;
  // The text that named the bank stood in the letterhead, header or footer.
  bool FBankNamedInLetterhead = false;
  QList<StatementAccounts::TMention> FAccountMentions;
  QHash<const TTextElement*, int> FPageOfElement;
  QSet<const TParsedAccount*> FAccountsFilled;

 private:
  void Trace(const QString& line) const;

  // Parse's callback while the page pass runs.
  TPDFParserCallback FProgress;
};
