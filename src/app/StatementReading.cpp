#include "app/StatementReading.h"

#include <QSet>
#include <cmath>

#include "app/ShellTexts.h"
#include "layout/LayoutReader.h"
#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "pdf/CompleteTable.h"
#include "pdf/DiagnosticTrace.h"
#include "pdf/PDFStatementParser.h"
#include "pdf/Page.h"
#include "pdf/PrintedLines.h"
#include "pdf/StatementAccounts.h"
#include "pdf/TextLayer.h"
#include "pdf/TextElement.h"
#include "recognition/DateHelper.h"

namespace StatementReading {
namespace {

struct TCandidate {
  QList<TParsedTransaction*> Transactions;
  StatementCheck::TReport Report;
  QString Reader;
  TReadingMap Map;
};

// The statement check on one reader's rows; a row it drops is set aside in
// that reader's map with the check's repair.
StatementCheck::TReport CheckAndRepair(TCandidate& candidate, const StatementCheck::TFigures& figures,
                                       const QList<StatementCheck::TAccountFigures>& accountFigures) {
  const ReadingMap::TSnapshot before = ReadingMap::Snapshot(candidate.Transactions);
  StatementCheck::TReport report = StatementCheck::CheckAndRepair(candidate.Transactions, figures, accountFigures);
  QString repairs;
  for (const StatementCheck::TRepair& repair : report.Repairs)
    if (repair.Kind == StatementCheck::TRepair::TKind::Drop) repairs = StatementCheck::RepairText(repair);
  ReadingMap::SetAsideDropped(before, candidate.Transactions,
                              QStringLiteral("dropped by the statement check") +
                                  (repairs.isEmpty() ? QString() : QStringLiteral(": ") + repairs),
                              candidate.Map);
  return report;
}

// Whether `layout` is the better reading than `keywords` (see the header).
bool LayoutWins(const TCandidate& keywords, const TCandidate& layout) {
  if (keywords.Report.Reconciled() || layout.Transactions.isEmpty()) return false;
  if (keywords.Transactions.isEmpty()) return true;
  if (!layout.Report.Reconciled()) return false;
  // Running balances prove the rows between them, not that no rows are
  // missing (another account of a combined statement has balances of its
  // own): fewer rows win only against the statement's opening and closing.
  const bool wholeStatement = layout.Report.OpeningAndClosing();
  return wholeStatement || layout.Transactions.size() >= keywords.Transactions.size();
}

// Each account gets the closing balance of its own section when the rows
// were checked account by account, else the statement's.
void SetClosingBalance(const QList<TParsedTransaction*>& transactions, const StatementCheck::TReport& report,
                       const StatementCheck::TFigures& figures,
                       const QList<StatementCheck::TAccountFigures>& accountFigures) {
  QSet<TParsedAccount*> accounts;
  for (TParsedTransaction* t : transactions)
    if (t->Account()) accounts.insert(t->Account());
  for (TParsedAccount* account : accounts) {
    const StatementCheck::TFigures* own = &figures;
    if (!report.Accounts.isEmpty()) {
      static const StatementCheck::TFigures kNone;
      own = &kNone;
      for (const StatementCheck::TAccountFigures& each : accountFigures)
        if (each.Account == account) own = &each.Figures;
    }
    const std::optional<double>& closing = own->Closing;
    account->SetBalance(closing.value_or(0));
    account->SetRawBalance(closing ? StatementCheck::FormatFigure(*closing) : QString());
  }
}

// The figures of each account's section of a combined statement, for the
// accounts the keyword reader put rows in; empty for a single account.
QList<StatementCheck::TAccountFigures> AccountFigures(const StatementCheck::TPrintedFigures& printed, bool card,
                                                      const QList<StatementAccounts::TMention>& mentions,
                                                      const QList<StatementAccounts::TAccount>& accounts,
                                                      const QList<TParsedTransaction*>& transactions) {
  if (accounts.size() < 2) return {};
  const QList<StatementCheck::TFigures> each = StatementCheck::FiguresOf(
      printed, card, int(accounts.size()),
      [&mentions](int page, int top) { return StatementAccounts::AccountAt(mentions, page, top); });
  QList<StatementCheck::TAccountFigures> out;
  for (qsizetype k = 0; k < accounts.size(); ++k) {
    for (const TParsedTransaction* t : transactions) {
      if (t->Account() && t->AccountID() == accounts[k].Number) {
        out.append({t->Account(), accounts[k].Number, each[k]});
        break;
      }
    }
  }
  return out;
}

QString FiguresText(const StatementCheck::TFigures& figures) {
  auto figure = [](const std::optional<double>& v) {
    return v ? StatementCheck::FormatFigure(*v) : QStringLiteral("-");
  };
  return QStringLiteral("opening %1 closing %2 in %3 out %4%5")
      .arg(figure(figures.Opening), figure(figures.Closing), figure(figures.TotalIn),
           figure(figures.TotalOut), figures.Card ? QStringLiteral(" (card)") : QString());
}

// The box of every printed line of the pages as extracted.
QList<TSourceBox> LineBoxes(const QList<TPage*>& pages) {
  QList<TSourceBox> out;
  for (const TPage* page : pages) {
    for (const PrintedLines::TPrintedLine& line : PrintedLines::Of(*page)) {
      TSourceBox box;
      for (const TTextElement* e : line)
        if (!e->Value().trimmed().isEmpty()) box.Unite(e->PrintedBox(page->Number));
      if (!box.IsNull()) out.append(box);
    }
  }
  return out;
}

// The rest of the map: the check's figures, and every printed line that
// stands in no table and holds no row as "outside any table".
void CompleteMap(TReadingMap& map, const QList<TSourceBox>& lines, const StatementCheck::TPrintedFigures& printed,
                 const QList<TParsedTransaction*>& rows) {
  for (const StatementCheck::TPrintedFigure& f : printed.Figures)
    map.Figures.append({{f.Page + 1, f.Left, f.Top - f.Height, f.Right, f.Top}, f.Label});
  for (const TSourceBox& line : lines) {
    const auto within = [&line](const TSourceBox& box) { return box.Intersects(line); };
    if (std::any_of(map.Tables.cbegin(), map.Tables.cend(), [&](const TMapTable& t) { return within(t.Box); }) ||
        std::any_of(map.SetAside.cbegin(), map.SetAside.cend(), [&](const TMapLine& l) { return within(l.Box); }) ||
        std::any_of(rows.cbegin(), rows.cend(), [&](const TParsedTransaction* t) { return within(t->Source()); }))
      continue;
    map.SetAside.append({line, QStringLiteral("outside any table")});
  }
}

QList<TPage*> CopyPages(const QList<TPage*>& pages) {
  QList<TPage*> copies;
  for (const TPage* page : pages) {
    auto* copy = new TPage();
    copy->Number = page->Number;
    copy->Width = page->Width;
    copy->Height = page->Height;
    copy->Filename = page->Filename;
    copy->Rules = page->Rules;
    for (const TTextElement* e : page->Texts) copy->Add(new TTextElement(*e));
    copies.append(copy);
  }
  return copies;
}

}  // namespace

bool ReaderChoiceFromText(const QString& text, TReaderChoice& choice) {
  if (text == QLatin1String("auto")) choice = TReaderChoice::Auto;
  else if (text == QLatin1String("keywords")) choice = TReaderChoice::Keywords;
  else if (text == QLatin1String("layout")) choice = TReaderChoice::Layout;
  else return false;
  return true;
}

TStatementReading Read(const QString& fileName, QList<TParsedTransaction*>& transactions, TReaderChoice choice,
                       const TPDFStatementParser::TPDFParserCallback& progress) {
  // The pages outlive the parser, whose tables point into them.
  struct TPages {
    QList<TPage*> List;
    ~TPages() { qDeleteAll(List); }
  } owned, copies;
  QList<TPage*>& pages = owned.List;
  const bool trace = DiagnosticTrace::Enabled();
  // The keyword reader runs in every mode: it learns the statement's year,
  // date order and kind, which the layout reader takes over.
  TPDFStatementParser parser;
  parser.ReadPages(fileName, pages, progress);
  // The accounts' labels, read as the keyword reader reads them: before its
  // page pass joins them with the titles around them.
  QList<StatementAccounts::TMention> mentions = StatementAccounts::FindMentions(pages);
  StatementAccounts::Accounts(mentions);
  // The figures too: the page pass would join a label to the row above it.
  const StatementCheck::TPrintedFigures printed = StatementCheck::FindFigures(pages);
  const QList<TSourceBox> lines = LineBoxes(pages);

  // The keyword reader sorts, joins and moves the elements it reads (a
  // repeated header's titles go to the top of the page); the layout reader
  // reads the pages as they were printed.
  if (choice != TReaderChoice::Keywords) copies.List = CopyPages(pages);

  TCandidate keywords;
  keywords.Reader = QStringLiteral("keywords");
  parser.RunWithProgress(pages, keywords.Transactions, progress);
  keywords.Map = parser.Map;
  const bool card = parser.StatementType == 2;
  const StatementCheck::TFigures figures = StatementCheck::FiguresOf(printed, card);
  const QList<StatementCheck::TAccountFigures> accountFigures =
      AccountFigures(printed, card, mentions, parser.AccountsRead, keywords.Transactions);
  if (trace) {
    for (const QString& line : StatementCheck::TraceLines(printed)) DiagnosticTrace::Write(QStringLiteral("check: ") + line);
    DiagnosticTrace::Write(QStringLiteral("check: figures ") + FiguresText(figures));
    for (const StatementCheck::TAccountFigures& each : accountFigures)
      DiagnosticTrace::Write(
          QStringLiteral("check: figures of account %1: %2").arg(each.Name, FiguresText(each.Figures)));
  }

  TCandidate chosen;
  if (choice == TReaderChoice::Layout) {
    for (TParsedTransaction* t : keywords.Transactions) delete t;
    keywords.Transactions.clear();
  } else {
    keywords.Report = CheckAndRepair(keywords, figures, accountFigures);
    if (trace) DiagnosticTrace::Write(QStringLiteral("check: keywords: ") + keywords.Report.Line());
  }
  if (choice == TReaderChoice::Keywords || (choice == TReaderChoice::Auto && keywords.Report.Reconciled())) {
    chosen = keywords;
  } else {
    TCandidate layout;
    layout.Reader = QStringLiteral("layout");
    LayoutReader::TReadContext context;
    context.Card = card;
    context.Figures = figures;
    context.Dates = parser.Dates;
    LayoutReader::Read(copies.List, context, layout.Transactions, &layout.Map);
    // The layout reader knows no accounts: its rows join the statement's
    // account as the keyword reader's do (number, type, currency, bank), or,
    // on a combined statement whose rows it cannot place, "Default".
    const int account = parser.AccountsRead.size() == 1 ? 0 : -1;
    for (TParsedTransaction* t : layout.Transactions) parser.JoinAccount(t, account);
    layout.Report = CheckAndRepair(layout, figures, accountFigures);
    if (trace) DiagnosticTrace::Write(QStringLiteral("check: layout: ") + layout.Report.Line());
    const bool layoutWins = choice == TReaderChoice::Layout || LayoutWins(keywords, layout);
    chosen = layoutWins ? layout : keywords;
    for (TParsedTransaction* t : (layoutWins ? keywords : layout).Transactions) delete t;
  }

  if (trace) DiagnosticTrace::Write(QStringLiteral("choice: ") + chosen.Reader);
  SetClosingBalance(chosen.Transactions, chosen.Report, figures, accountFigures);
  CompleteMap(chosen.Map, lines, printed, chosen.Transactions);
  transactions.append(chosen.Transactions);
  TStatementReading reading;
  reading.Report = chosen.Report;
  reading.Reader = chosen.Reader;
  reading.TextCount = parser.TextCount;
  reading.PeriodFrom = parser.PeriodFrom;
  reading.PeriodTo = parser.PeriodTo;
  reading.RowsRefused = parser.RowsRefused;
  reading.WrongLetters = chosen.Transactions.isEmpty() && TextLayer::MapsToWrongLetters(pages);
  if (trace && reading.WrongLetters) DiagnosticTrace::Write(QStringLiteral("text layer: wrong letters"));
  reading.Map = chosen.Map;
  return reading;
}

}  // namespace StatementReading

QString TStatementReading::Line() const { return ShellTexts::CheckLine(Report, Reader == QLatin1String("layout")); }
