// The transaction phase of the statement reader: every complete table's rows
// become TParsedTransaction records.
//
// Per table the header titles are matched to columns (date, post date, debit,
// credit, amount, check, description, type, balance, reference, currency, and
// up to two further side-by-side blocks); the sign of an amount follows from
// its column, the table's section and the kind of statement. Rows without an
// amount continue the memo of the row above; total and balance lines are
// dropped; a statement period across a year end gives each date its year.
// Every record is attached to the one account labelled "Default".
#include <QDate>
#include <QHash>
#include <algorithm>
#include <cmath>

#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "model/ReadingMap.h"
#include "pdf/CompleteTable.h"
#include "pdf/PDFStatementParser.h"
#include "pdf/StatementColumnMatches.h"
#include "recognition/AmountHelper.h"
#include "recognition/DateHelper.h"
#include "recognition/DateNumber.h"
#include "recognition/MatchHelper.h"
#include "recognition/ParserCommons.h"

namespace SCM = StatementColumnMatches;

namespace {

QString FormatAmount(double v) { return QString::number(v, 'f', 2); }

// Column indexes of one table's header (-1: none).
struct TColumns {
  int Date = -1, PostDate = -1, Credit = -1, Debit = -1, Amount = -1, Check = -1, Description = -1, Type = -1,
      Balance = -1, Reference = -1, Currency = -1;
  int Date2 = -1, Check2 = -1, Description2 = -1, Type2 = -1, Amount2 = -1, Balance2 = -1;
  int Date3 = -1, Check3 = -1, Description3 = -1, Type3 = -1, Amount3 = -1;

  bool Block2Active() const {
    return Date2 > 2 && Amount2 > 2 && (Check2 > 2 || Description2 > 2 || Type2 > 2);
  }
  bool Block3Active() const {
    return Date3 > 5 && Amount3 > 5 && (Check3 > 5 || Description3 > 5 || Type3 > 5);
  }
};

// Fills the column indexes in three passes (exact, start, anywhere); a title
// once taken is out of play for every later lookup of the table.
TColumns FindColumns(const QStringList& titles, bool checksTable) {
  TColumns c;
  QStringList taken;
  auto lookup = [&](int& index, const QString& list, bool exact, bool start) {
    if (index == -1) index = TMatchHelper::MatchList(titles, list, exact, start, QString(), &taken, false);
  };
  for (int pass = 0; pass < 3; ++pass) {
    const bool exact = pass == 0;
    const bool start = pass < 2;
    const QString& dates = pass == 0   ? SCM::DateColumnMatches
                           : pass == 1 ? SCM::DateStartMatches
                                       : SCM::DateShortMatches;
    // Foreign-currency and card-number columns hold numbers that are not the
    // transaction's amount: they only leave play.
    TMatchHelper::MatchList(titles, QStringLiteral("\"Debit Card No.\",\"vreemde valuta\",\"in euro's\""),
                            exact, start, QString(), &taken, false);
    lookup(c.Date, dates, exact, start);
    if (c.Date >= 0 && c.PostDate == -1) {
      const QString postWords = QStringLiteral("\"POST\",\"EFF DATE\"");
      if (TMatchHelper::Match(titles[c.Date], postWords, false, true)) {
        c.PostDate = c.Date;
        c.Date = TMatchHelper::MatchList(titles, dates, exact, start, QString(), &taken, false);
      } else {
        c.PostDate = TMatchHelper::MatchList(titles, postWords, false, true, QString(), &taken, false);
        if (c.PostDate > c.Date + 1) c.PostDate = -1;
      }
    }
    lookup(c.Credit, SCM::CreditColumnMatches, exact, start);
    lookup(c.Debit, SCM::DebitColumnMatches, exact, start);
    if (c.Credit == -1 && c.Debit == -1) lookup(c.Amount, SCM::AmountColumnMatches, exact, start);
    lookup(c.Check, SCM::CheckColumnMatches, exact, start);
    if (checksTable) lookup(c.Check, QStringLiteral("\"ROW\""), exact, start);
    lookup(c.Description, SCM::DescriptionColumnMatches, exact, start);
    lookup(c.Type, SCM::TypeColumnMatches, exact, start);
    lookup(c.Balance, SCM::BalanceColumnMatches, exact, start);
    lookup(c.Reference, SCM::OtherColumnMatches, exact, start);
    lookup(c.Currency, SCM::CurrencyColumnMatches, exact, start);
    if (c.Date >= 0 && (c.Description >= 0 || c.Type >= 0 || c.Check >= 0 || c.Amount >= 0)) {
      lookup(c.Date2, dates, exact, start);
      lookup(c.Check2, SCM::CheckColumnMatches, exact, start);
      lookup(c.Description2, SCM::DescriptionColumnMatches, exact, start);
      lookup(c.Type2, SCM::TypeColumnMatches, exact, start);
      lookup(c.Amount2, SCM::AmountColumnMatches, exact, start);
      lookup(c.Balance2, SCM::BalanceColumnMatches, exact, start);
      lookup(c.Date3, dates, exact, start);
      lookup(c.Check3, SCM::CheckColumnMatches, exact, start);
      lookup(c.Description3, SCM::DescriptionColumnMatches, exact, start);
      lookup(c.Type3, SCM::TypeColumnMatches, exact, start);
      lookup(c.Amount3, SCM::AmountColumnMatches, exact, start);
    }
  }
  return c;
}

// FindColumns for a header seen before: a statement repeats its header on
// every page, and the lookups read nothing but the titles and the table kind.
const TColumns& ColumnsOf(const QStringList& titles, bool checksTable) {
  thread_local QHash<std::pair<QStringList, bool>, TColumns> known;
  const std::pair<QStringList, bool> key{titles, checksTable};
  const auto found = known.constFind(key);
  if (found != known.constEnd()) return found.value();
  if (known.size() >= 256) known.clear();
  return known.insert(key, FindColumns(titles, checksTable)).value();
}

// ---- The reading map: where each row and each table stood ----

using TPageOfElement = QHash<const TTextElement*, int>;

// The box of the elements still on a page (page from 1); null when none is.
// Blank cells RowBuilder inserted stand nowhere.
TSourceBox BoxOf(const QList<TTextElement*>& texts, const TPageOfElement& pageOf) {
  TSourceBox box;
  for (const TTextElement* e : texts) {
    if (e->Value().trimmed().isEmpty()) continue;
    const auto found = pageOf.constFind(e);
    if (found == pageOf.cend()) continue;
    box.Unite(e->PrintedBox(*found + 1));
  }
  return box;
}

// The role of header title k as the transaction phase reads it; empty for a
// column it does not read.
QString RoleOf(const TColumns& c, int k) {
  namespace RM = ReadingMap;
  const bool two = c.Block2Active(), three = c.Block3Active();
  if (k == c.Date || k == c.PostDate || (two && k == c.Date2) || (three && k == c.Date3)) return RM::kDate;
  if (k == c.Description || (two && k == c.Description2) || (three && k == c.Description3))
    return RM::kDescription;
  if (k == c.Debit) return RM::kMoneyOut;
  if (k == c.Credit) return RM::kMoneyIn;
  if (k == c.Amount || (two && k == c.Amount2) || (three && k == c.Amount3)) return RM::kAmount;
  if (k == c.Balance) return RM::kBalance;
  if (k == c.Check || k == c.Type || k == c.Reference || (two && (k == c.Check2 || k == c.Type2)) ||
      (three && (k == c.Check3 || k == c.Type3)))
    return RM::kReference;
  return QString();
}

// The table on each page its rows stand on: bounds, header line (where it
// was printed on that page; a header carried over from the page before has
// its titles moved to the top) and columns.
QList<TMapTable> MapTables(const TCompleteTable& table, const TColumns& c, const TPageOfElement& pageOf) {
  QList<TMapTable> out;
  auto onPage = [&out](int page) -> TMapTable& {
    for (TMapTable& each : out)
      if (each.Box.Page == page) return each;
    out.append(TMapTable());
    out.last().Box.Page = page;
    return out.last();
  };
  QList<TMapColumn> columns;
  for (int k = 0; k < table.Header.Texts.size(); ++k) {
    const TTextElement* title = table.Header.Texts[k];
    const QString role = RoleOf(c, k);
    if (!role.isEmpty()) columns.append({title->Left, title->Right(), role});
  }
  // The header line's own box: the page pass may move its titles later
  // (a header carried to the next table goes to the top of the page).
  TSourceBox header;
  if (table.Header.Top > 0) {
    header = BoxOf(table.Header.Texts, pageOf);
    const int height = table.Header.Bottom - table.Header.Top + 1;
    if (!header.IsNull())
      header = {header.Page, table.Header.Left, table.Header.Top - height, table.Header.Right,
                table.Header.Bottom - height};
  }
  if (!header.IsNull()) {
    TMapTable& t = onPage(header.Page);
    t.Header = header;
    t.Box = header;
  }
  for (const TLine* row : table.Lines) {
    const TSourceBox box = BoxOf(row->Texts, pageOf);
    if (box.IsNull()) continue;
    TMapTable& t = onPage(box.Page);
    if (t.Box.Right == 0 && t.Box.Bottom == 0)
      t.Box = box;
    else
      t.Box.Unite(box);
  }
  for (TMapTable& t : out) {
    t.Columns = columns;
    // The columns' span widens the bounds: a title wider than its values.
    for (const TMapColumn& column : columns) {
      t.Box.Left = std::min(t.Box.Left, column.Left);
      t.Box.Right = std::max(t.Box.Right, column.Right);
    }
  }
  return out;
}

// A record joins its statement's account only once it is accepted and its
// date final: a row that is no transaction never touches the account, and the
// account's date range never holds a date from before the year-end adjustment.
TParsedTransaction* NewTransaction() { return new TParsedTransaction(); }

// An amount printed with "CR" or "DR" behind it (Afrikaans "Kt" and "Dt")
// names its own side, whatever the table's section says: CR is money in and
// DR money out, on a bank statement as on a card (where CR marks a payment or
// a refund). 1 for CR, -1 for DR, 0 for neither.
int MarkedSide(const QString& cell) {
  const QString s = cell.trimmed().toUpper();
  if (s.size() < 3) return 0;
  const QChar before = s.at(s.size() - 3);
  if (!before.isDigit() && before != QLatin1Char(' ')) return 0;
  if (s.endsWith(QLatin1String("CR")) || s.endsWith(QLatin1String("KT"))) return 1;
  if (s.endsWith(QLatin1String("DR")) || s.endsWith(QLatin1String("DT"))) return -1;
  return 0;
}

// Whether the cells of an amount column mark their credits ("CR", "Kt") and
// nothing else (no "DR", minus or parentheses): there an unmarked amount is
// money out.
bool MarksCreditsOnly(const TCompleteTable& table, int column) {
  bool credit = false;
  for (const TLine* row : table.Lines) {
    if (column < 0 || column >= row->Texts.size() || !row->Texts[column]->isAmount()) continue;
    const QString cell = row->Texts[column]->Value().trimmed();
    const int side = MarkedSide(cell);
    if (side < 0 || (side == 0 && (cell.startsWith(QLatin1Char('-')) || cell.startsWith(QLatin1Char('(')) ||
                                   cell.endsWith(QLatin1Char('-')))))
      return false;
    credit = credit || side > 0;
  }
  return credit;
}

// The signed amount of a cell of an amount column (v is its value read as
// printed): a CR or DR marker decides, and in a column that marks its
// credits only, no marker makes money out; else on a card statement a debit
// or credit section does, else a reversed table turns the sign, else a debit
// section makes money out and a credit section money in.
double SignedAmount(double v, const QString& cell, const TCompleteTable& table, int statementType,
                    bool creditsMarkedOnly) {
  if (const int side = MarkedSide(cell)) return side * std::abs(v);
  if (creditsMarkedOnly) return -std::abs(v);
  if (statementType == 2 && (table.debits || table.credits)) return table.debits ? -std::abs(v) : std::abs(v);
  if (table.reversed) return -v;
  const bool creditMarked = cell.toUpper().contains(QLatin1String(" CR"));
  if (table.debits && !creditMarked) v = -std::abs(v);
  if ((table.credits || (table.debits && creditMarked)) && v < 0) v = std::abs(v);
  return v;
}

// A column of numbers makes a table of checks paid only when its title
// names checks: a bare "Number" (a reference number) turned every row of a
// card statement, refunds included, into a charge.
bool NamesChecks(const QString& title) {
  return TMatchHelper::Match(title, QStringLiteral("\"CHECK\",\"CHEQUE\",\"CHQ\",\"CHK\",\"SERIAL\",\"ROW\""),
                             false, false);
}

// A description line continues the one above it from the description
// column; a text that starts under an earlier column (a heading such as
// "Summary Of Interest On This Statement" under the last row) does not.
bool StartsInAnEarlierColumn(const TCompleteTable& table, const TLine& row, int description) {
  const QList<TTextElement*>& titles = table.Header.Texts;
  if (description <= 0 || description >= row.Texts.size() || description >= titles.size()) return false;
  return row.Texts[description]->Left <= titles[description - 1]->Right();
}

// A word written with cents ("12.50", "(12,50)", "12.50-"): the amounts of
// a statement have them, reference numbers do not.
bool HasCents(const QString& word) {
  const qsizetype mark = std::max(word.lastIndexOf(QLatin1Char('.')), word.lastIndexOf(QLatin1Char(',')));
  return mark >= 0 && mark + 2 < word.size() && word[mark + 1].isDigit() && word[mark + 2].isDigit() &&
         (mark + 3 == word.size() || !word[mark + 3].isDigit());
}

// A row that prints a date or an amount no file can carry (a year 30 years
// or more ahead, an amount beyond 999 999 999 999.99) is refused whole: it
// must neither take the date of the row above nor join that row's memo. The
// reader does not take such a text as a date or an amount, so it may stand in
// any cell: a date is looked for at the start of the row and of its date
// columns, an amount in every word written with cents. Returns the refused
// text, or an empty one.
QString ValueOutOfRange(const TLine& row, std::initializer_list<int> dateColumns) {
  const auto firstWord = [](const TTextElement* e) { return e->Value().section(QLatin1Char(' '), 0, 0); };
  for (const TTextElement* e : row.Texts) {
    if (e->Value().isEmpty()) continue;
    if (TDateHelper::RefusedForYear(firstWord(e))) return firstWord(e);
    break;
  }
  for (const int k : dateColumns) {
    if (k >= 0 && k < row.Texts.size() && TDateHelper::RefusedForYear(firstWord(row.Texts[k])))
      return firstWord(row.Texts[k]);
  }
  for (const TTextElement* e : row.Texts) {
    for (const QString& word : e->Value().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      if (HasCents(word) && AmountHelper::RefusedForSize(word)) return word;
    }
  }
  return {};
}

void AppendMemo(TParsedTransaction* t, const QString& text) {
  t->SetMemo(t->Memo().isEmpty() ? text : t->Memo() + QLatin1Char(' ') + text);
}

// The last steps every accepted record takes: the type text joins the memo,
// and a check without a memo is named by its number.
void FinishRecord(TParsedTransaction* t) {
  if (!t->TransType().isEmpty()) {
    t->SetMemo((t->Memo() + QLatin1Char(' ') + t->TransType()).trimmed());
    t->SetTransType(QString());
  }
  if (t->Memo().isEmpty() && !t->CheckNum().isEmpty()) t->SetMemo(QStringLiteral("Check #") + t->CheckNum());
}

}  // namespace

double TPDFStatementParser::AdjustYearToPeriod(double date, double fromdate, double todate) {
  if (date <= 0 || fromdate <= 0 || todate <= 0) return date;
  const double time = date - std::floor(date);
  QDate d = DateNumber::ToDate(date);
  // A day that does not exist in the target year (29 February) keeps its year.
  auto moveTo = [&d](int year) {
    const QDate moved(year, d.month(), d.day());
    if (moved.isValid()) d = moved;
  };
  const QDate from = DateNumber::ToDate(fromdate);
  const QDate to = DateNumber::ToDate(todate);
  if (d.month() >= from.month()) moveTo(from.year());
  if (to.month() >= d.month()) moveTo(to.year());
  return DateNumber::FromDate(d) + time;
}

int TPDFStatementParser::AccountOfRow(const TLine* row, int fallback) const {
  if (FAccountMentions.size() < 2) return AccountsRead.isEmpty() ? -1 : 0;
  for (const TTextElement* e : row->Texts) {
    const auto found = FPageOfElement.constFind(e);
    if (found != FPageOfElement.cend()) return StatementAccounts::AccountAt(FAccountMentions, *found, e->Top);
  }
  return fallback;
}

void TPDFStatementParser::JoinAccount(TParsedTransaction* t, int index) {
  const QString number = index >= 0 && index < AccountsRead.size() ? AccountsRead[index].Number : QString();
  TParsedAccount* account = t->AssignAccount(TParsedAccount::GetAccountLabel(QString(), number, QString()), QString());
  if (!account || FAccountsFilled.contains(account)) return;
  FAccountsFilled.insert(account);
  // Accounts outlive the run ("Default" serves every statement without a
  // number): what an earlier statement left in them must not stay.
  account->SetAccountID(number);
  TAccountType type = AccountTypeCode::kUnspecified;
  if (StatementType == 2)
    type = AccountTypeCode::kCreditCard;
  else if (index >= 0 && AccountsRead[index].Savings)
    type = AccountTypeCode::kSavings;
  else if (FSavingsByTitle && !(index >= 0 && AccountsRead[index].Current))
    type = AccountTypeCode::kSavings;
  account->SetAccountType(type);
  account->SetCurrency(CurrencyRead);
  account->SetFinancialOrganization(FBankNamedInLetterhead ? StatementAccounts::BankName(BankCode) : QString());
  account->SetBankID(BankIDRead);
  account->SetPeriodStart(PeriodFrom);
  account->SetPeriodEnd(PeriodTo);
}

namespace {

// Whether `after` follows from `before` by `amount`, either balance printed
// without its sign (an overdrawn balance whose mark was not read).
bool Follows(double before, double amount, double after) {
  for (const double b : {before, -before})
    for (const double a : {after, -after})
      if (std::abs(b + amount - a) < 0.005) return true;
  return false;
}

}  // namespace

void TPDFStatementParser::DropRowsThatMoveNoMoney(QList<TParsedTransaction*>& rows, qsizetype from) {
  const auto printed = [&rows, from](qsizetype k) {
    return k >= from && k < rows.size() && rows[k]->BalancePrinted();
  };
  for (qsizetype i = from + 1; i < rows.size(); ++i) {
    const TParsedTransaction* row = rows[i];
    const TParsedTransaction* above = rows[i - 1];
    if (!printed(i) || !printed(i - 1) || row->Amount() == 0) continue;
    if (std::abs(row->Balance() - above->Balance()) >= 0.005 ||
        Follows(above->Balance(), row->Amount(), row->Balance()))
      continue;
    const bool holdsAbove = printed(i - 2) && Follows(rows[i - 2]->Balance(), above->Amount(), above->Balance());
    const bool holdsBelow = printed(i + 1) && Follows(row->Balance(), rows[i + 1]->Amount(), rows[i + 1]->Balance());
    if (!holdsAbove && !holdsBelow) continue;
    delete rows.takeAt(i);
    --i;
  }
}

bool TPDFStatementParser::IsSummaryLine(const QString& memo, const QString& checkNum) {
  const QString text = memo + checkNum;
  // Summary words count at the start of the description only: anywhere,
  // "ALANCE" dropped real rows such as "BALANCE TRANSFER FEE". The balance
  // lines it used to catch are named here instead, and "Balance" alone.
  static const QString kBalanceLines = QStringLiteral(
      "\"BEGINNING BALANCE\",\"ENDING BALANCE\",\"PREVIOUS BALANCE\",\"STARTING BALANCE\","
      "\"BALANCE CARRIED FORWARD\",\"DAILY ENDING BALANCE\"");
  if (TMatchHelper::Match(text, kBalanceLines, false, true) ||
      TMatchHelper::Match(text, QStringLiteral("\"BALANCE\""), true, true))
    return true;
  if (TMatchHelper::Match(text, SCM::SummaryLineMatches, false, true) &&
      !TMatchHelper::Match(text, QStringLiteral("\"CREDIT BALANCE\",\"DEBIT BALANCE\""), false, false))
    return true;
  // "3 credits this period", "12 debits this period": the count goes first.
  qsizetype digits = 0;
  while (digits < text.size() && text.at(digits).isDigit()) ++digits;
  if (digits > 0 && digits < text.size() && text.at(digits) == QLatin1Char(' ') &&
      TMatchHelper::Match(text.mid(digits + 1), SCM::CountedSummaryLineMatches, false, true))
    return true;
  return TMatchHelper::Match(text, QStringLiteral("\"NIL\",\"TOTAL\""), true, true);
}

QString TPDFStatementParser::SummaryKind(const QString& memo) {
  const QString text = memo.toUpper();
  if (text.contains(QLatin1String("BALANCE")) || text.contains(QLatin1String("SALDO"))) return QStringLiteral("balance line");
  if (text.startsWith(QLatin1String("TOTAL")) || text.startsWith(QLatin1String("NIL"))) return QStringLiteral("totals");
  return QStringLiteral("summary line");
}

void TPDFStatementParser::BuildTransactions(QList<TParsedTransaction*>& transactions) {
  const qsizetype first = transactions.size();
  double lastGoodDate = 0;
  bool lastGoodYearPrinted = false;
  const QString debitTypes = QStringLiteral(
      "\"DIRECT "
      "DEBIT\",\"DEBIT\",\"DR\",\"DB\",\"D\",\"0\",\"AF\",\"DŽBITO\",\"D_BITO\",\"DBITO\",\"DÉBITO\"");
  const QString creditTypes = QStringLiteral(
      "\"CREDIT\",\"CR\",\"KREDIT\",\"C\",\"1\",\"BIJ\",\"CRŽDITO\",\"CR_DITO\",\"CRDITO\",\"CRÉDITO\"");

  // A row none of whose elements is on a page any more stays with the
  // account of the row before it.
  int rowAccount = AccountsRead.isEmpty() ? -1 : 0;
  for (TCompleteTable* table : CompleteTables) {
    if (table->skip) {
      if (TraceSink) Trace(QStringLiteral("skip"));
      const QString reason = table->SkipReason.isEmpty() ? QStringLiteral("section set aside") : table->SkipReason;
      for (const TLine* row : table->Lines)
        if (const TSourceBox box = BoxOf(row->Texts, FPageOfElement); !box.IsNull())
          Map.SetAside.append({box, reason});
      continue;
    }
    if (BankCode == 20 && StatementType == 1) table->reversed = true;
    if (BankCode == 26 && StatementType == 2) table->credits = false;

    QStringList titles;
    for (const TTextElement* title : table->Header.Texts) titles << title->Value();
    if (TraceSink) {
      Trace(table->HeaderText);
      if (titles.isEmpty()) {
        if (TraceSink) Trace(QStringLiteral("=Empty Header="));
      } else {
        if (TraceSink) Trace(QStringLiteral("=Header="));
        for (const TTextElement* title : table->Header.Texts)
          if (TraceSink) Trace(QString::number(title->Left) + QLatin1Char(':') + title->Value());
        Trace(QStringLiteral("=Header End="));
      }
    }
    TColumns c = ColumnsOf(titles, table->checks);
    Map.Tables.append(MapTables(*table, c, FPageOfElement));

    // Sign evidence: a column that prints both signs carries its own sign.
    if (c.Amount >= 0) {
      for (const TLine* row : table->Lines) {
        if (c.Amount >= row->Texts.size()) continue;
        const TTextElement* e = row->Texts[c.Amount];
        if (!e->isAmount()) continue;
        const double v = e->AmountValue();
        if (v < 0) table->HasNegatives = true;
        if (v > 0) table->HasPositives = true;
      }
      if (table->HasNegatives && table->HasPositives) {
        table->debits = false;
        table->credits = false;
      }
    }
    if (StatementType == 2) table->reversed = true;
    const bool creditsMarkedOnly = MarksCreditsOnly(*table, c.Amount);
    const bool balanceCreditsMarkedOnly = StatementType != 2 && MarksCreditsOnly(*table, c.Balance);
    if (c.Check >= 0) {
      if (!table->credits) {
        if (NamesChecks(titles[c.Check])) {
          table->debits = true;
          table->checks = true;
        }
      } else {
        c.Check = -1;
      }
    }

    TParsedTransaction* previous = nullptr;
    for (const TLine* row : table->Lines) {
      rowAccount = AccountOfRow(row, rowAccount);
      if (TraceSink) Trace(QStringLiteral("line") + QString(20, QLatin1Char('=')));
      const TSourceBox rowBox = BoxOf(row->Texts, FPageOfElement);
      TParsedTransaction* t = NewTransaction();
      t->SetSource(rowBox);
      TParsedTransaction* t2 = nullptr;
      TParsedTransaction* t3 = nullptr;
      bool dateCopied = false;
      for (int k = 0; k < row->Texts.size(); ++k) {
        const TTextElement* e = row->Texts[k];
        const QString& value = e->Value();
        if (TraceSink) Trace(QString::number(e->Left) + QLatin1Char(':') + value);
        if (k == c.Date || k == c.PostDate) {
          const double v = e->DateValue();
          if (v <= 0) {
            if (t->Date() == 0) {
              t->SetDate(lastGoodDate);
              t->SetYearPrinted(lastGoodYearPrinted);
              dateCopied = true;
            }
          } else {
            t->SetDate(v);
            t->SetYearPrinted(TDateHelper::YearPrinted(value));
            lastGoodDate = v;
            lastGoodYearPrinted = t->YearPrinted();
            dateCopied = false;
          }
          if (TraceSink)
            Trace(QStringLiteral("Date:") + value + QStringLiteral("::") +
                  DateNumber::ToDate(t->Date()).toString(QStringLiteral("yyyy/MMM/dd")));
        } else if (k == c.Debit && e->isAmount()) {
          t->SetAmountOut(std::abs(e->AmountValue()));
          if (TraceSink) Trace(QStringLiteral("Amount Out:") + value);
        } else if (k == c.Credit && e->isAmount()) {
          t->SetAmountIn(std::abs(e->AmountValue()));
          if (TraceSink) Trace(QStringLiteral("Amount In:") + value);
        } else if (k == c.Amount && e->isAmount()) {
          const double v = SignedAmount(e->AmountValue(), value, *table, StatementType, creditsMarkedOnly);
          t->SetAmount(v);
          if (TraceSink) Trace(QStringLiteral("Amount:") + FormatAmount(v));
        } else if (k == c.Check) {
          qsizetype p = value.indexOf(QLatin1Char('^'));
          if (p >= 0) {
            const qsizetype star = value.indexOf(QLatin1Char('*'), p + 1);
            if (star >= 0) p = star;
          }
          // A mark in the first place leaves no number before it and the rest is memo.
          if (p < 0) {
            t->SetCheckNum(ParserCommons::CleanCheckNumber(value));
          } else {
            const QString memo = value.mid(p + 1).trimmed();
            AppendMemo(t, memo);
            t->SetCheckNum(ParserCommons::CleanCheckNumber(value.left(p)));
          }
          if (TraceSink)
            Trace(QStringLiteral("=Check:") + t->CheckNum() + QStringLiteral("-Memo:") + t->Memo());
        } else if (k == c.Description) {
          AppendMemo(t, ParserCommons::CleanDescription(value));
          t->SetPayee(t->Payee() + ParserCommons::DescriptionToPayee(value));
          if (t->CheckNum().isEmpty()) t->SetCheckNum(ParserCommons::ExtractCheckNumber(t->Memo()));
          if (TraceSink)
            Trace(QStringLiteral("=Memo:") + t->Memo() + QStringLiteral("-Payee:") + t->Payee() +
                  QStringLiteral("-Check:") + t->CheckNum());
        } else if (k == c.Reference) {
          t->SetReference2(value);
          if (t->CheckNum().isEmpty()) t->SetCheckNum(ParserCommons::ExtractCheckNumber(t->Memo()));
          if (TraceSink) Trace(QStringLiteral("Reference/Check:") + value);
        } else if (k == c.Type) {
          if (!value.isEmpty()) {
            if (TMatchHelper::Match(value, debitTypes, true, true))
              t->SetTransactionType(1);
            else if (TMatchHelper::Match(value, creditTypes, true, true))
              t->SetTransactionType(2);
            t->SetTransType(value);
            if (TraceSink) Trace(QStringLiteral("Memo1:") + value);
          }
        } else if (k == c.Balance) {
          const double b = AmountHelper::AmountOf(value);
          // A balance column that marks the balances in credit only: the
          // others are overdrawn.
          if (balanceCreditsMarkedOnly)
            t->SetBalance(MarkedSide(value) > 0 ? std::abs(b) : -std::abs(b));
          else
            t->SetBalance(table->reversed ? -b : b);
          if (e->isAmount()) {
            t->SetBalancePrinted(true);
            t->SetBalanceSource(BoxOf({const_cast<TTextElement*>(e)}, FPageOfElement));
          }
        }

        // Statements that print two or three blocks of columns side by side
        // (checks paid, mostly) hold up to three records per row.
        auto block = [&](TParsedTransaction*& bt, int date, int amount, int check, int description,
                         int type) {
          if (k != date && k != amount && k != check && k != description && k != type) return;
          if (!bt) bt = NewTransaction();
          if (k == date) {
            double d = 0;
            if (TDateHelper::ConvertDate(value, d, 0)) {
              bt->SetDate(d);
              bt->SetYearPrinted(TDateHelper::YearPrinted(value));
            }
          } else if (k == amount) {
            // The blocks beside the first follow the same sign rules:
            // a card statement's right block came out with the opposite
            // sign from its left one.
            bt->SetAmount(SignedAmount(AmountHelper::AmountOf(value), value, *table, StatementType, false));
          } else if (k == check) {
            bt->SetCheckNum(ParserCommons::CleanCheckNumber(value));
          } else if (k == description) {
            bt->SetMemo(value);
            if (bt->CheckNum().isEmpty()) bt->SetCheckNum(ParserCommons::ExtractCheckNumber(value));
          } else {
            bt->SetTransType(value);
          }
        };
        if (c.Block2Active()) block(t2, c.Date2, c.Amount2, c.Check2, c.Description2, c.Type2);
        if (c.Block3Active()) block(t3, c.Date3, c.Amount3, c.Check3, c.Description3, c.Type3);
      }

      // A row without an amount continues the description above it, unless it
      // is a balance or total line: statements print "Ending balance" as a row
      // of its own, and it must not end up in the last transaction's memo.
      // Only a row that would borrow from the row above (its date, or a place
      // in its memo) is checked: any other row with such a value is refused
      // for want of a date or an amount anyway.
      const QString outOfRange = dateCopied || (previous && t->Amount() == 0)
                                     ? ValueOutOfRange(*row, {c.Date, c.PostDate})
                                     : QString();
      if (!outOfRange.isEmpty()) {
        RowsRefused.append(outOfRange);
        if (TraceSink) Trace(QStringLiteral("row refused, value out of range: ") + outOfRange);
      }
      bool continues = false;
      if (previous && t->Amount() == 0 && t->Date() > 0 && !t->Memo().isEmpty() && outOfRange.isEmpty() &&
          !IsSummaryLine(t->Memo(), t->CheckNum()) && !StartsInAnEarlierColumn(*table, *row, c.Description)) {
        previous->SetMemo(previous->Memo() + QLatin1Char(' ') + t->Memo());
        TSourceBox joined = previous->Source();
        joined.Unite(rowBox);
        previous->SetSource(joined);
        continues = true;
      }

      const QString summaryText = t->Memo() + t->CheckNum();
      const bool accepted = t->Amount() != 0 && t->Date() != 0 && !IsSummaryLine(t->Memo(), t->CheckNum()) &&
                            !(dateCopied && summaryText.isEmpty()) && outOfRange.isEmpty();
      if (accepted) {
        if (t->TransactionType() == 1) t->SetAmount(-std::abs(t->Amount()));
        if (t->TransactionType() == 2) t->SetAmount(std::abs(t->Amount()));
        FinishRecord(t);
        if (table->fromdate > 0 && table->todate > 0)
          t->SetDate(AdjustYearToPeriod(t->Date(), table->fromdate, table->todate));
        JoinAccount(t, rowAccount);
        transactions.append(t);
        previous = t;
      } else {
        if (TraceSink) Trace(QStringLiteral("pt.free") + QString(10, QLatin1Char('!')));
        QString reason;
        if (!outOfRange.isEmpty())
          reason = QStringLiteral("value out of range: ") + outOfRange;
        else if (IsSummaryLine(t->Memo(), t->CheckNum()))
          reason = SummaryKind(t->Memo() + t->CheckNum());
        else if (t->Amount() == 0)
          reason = continues ? QString() : QStringLiteral("no amount");
        else
          reason = QStringLiteral("no date");
        if (!reason.isEmpty() && !rowBox.IsNull()) Map.SetAside.append({rowBox, reason});
        delete t;
        previous = nullptr;
      }
      for (TParsedTransaction* bt : {t2, t3}) {
        if (!bt) continue;
        if (bt->Amount() != 0 && bt->Date() != 0) {
          bt->SetSource(rowBox);
          FinishRecord(bt);
          JoinAccount(bt, rowAccount);
          transactions.append(bt);
        } else {
          delete bt;
        }
      }
    }
  }
  const ReadingMap::TSnapshot read = ReadingMap::Snapshot(transactions.mid(first));
  DropRowsThatMoveNoMoney(transactions, first);
  ReadingMap::SetAsideDropped(read, transactions.mid(first), ReadingMap::kMovesNoMoney, Map);
}
