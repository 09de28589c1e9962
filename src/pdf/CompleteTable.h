// One transaction table of a statement as the parsing run discovers it: its
// header line, the rows found under it, the kind of section it belongs to
// (debits, credits, checks, all transactions, or a section to skip) and, when
// the statement period crosses a year end, the period's first and last date.
//
// Column kinds are bits that a header combines: 1 description, check number
// or type; 2 debit amount; 4 credit amount; 6 signed amount; 8 balance; 48
// date; 49 date and description in one column. A header is complete when it
// has a date column and at least one other kind (HeaderMap above 48).
//
// Ownership: the header line and the row lines refer to page elements; the
// titles and rows the table makes up itself (NewTitle, NewRow) belong to the
// table. A header carried over to a later table may still refer to such
// titles, so the tables of one run are freed together.
#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <vector>

#include "pdf/Line.h"
#include "pdf/Page.h"
#include "pdf/TextElement.h"

class TCompleteTable {
 public:
  // Column kind codes.
  static constexpr int kNoColumn = 0;
  static constexpr int kDescriptionColumn = 1;
  static constexpr int kDebitColumn = 2;
  static constexpr int kCreditColumn = 4;
  static constexpr int kAmountColumn = 6;
  static constexpr int kBalanceColumn = 8;
  static constexpr int kDateColumn = 48;
  static constexpr int kDateDescriptionColumn = 49;

  TCompleteTable();
  ~TCompleteTable();
  TCompleteTable(const TCompleteTable&) = delete;
  TCompleteTable& operator=(const TCompleteTable&) = delete;

  // The kind code of a header text under one matching mode: exact when
  // fullmatch, start when only start, anywhere when neither.
  static int HeaderTextMapPrecise(const QString& s, bool fullmatch, bool start);
  // The kind code trying exact, then start, then anywhere.
  static int HeaderTextMap(const QString& s);
  // How many leading words of `s` make the first of two money titles of
  // opposite sides printed as one text ("MONEY IN MONEY OUT",
  // "ZAHLUNGSEINGANG ZAHLUNGSAUSGANG"); 0 when `s` is no such text.
  static qsizetype TwoMoneyTitlesSplit(const QString& s);
  // The bitwise or of the kinds of all header titles.
  quint8 HeaderMap() const;
  bool HeaderComplete() const;
  // The header holds more than one title.
  bool HeaderFound() const;

  // Header texts rows are fitted to. A balance title counts as an amount
  // column.
  static bool IsDateColumn(const QString& s);
  static bool IsAmountColumn(const QString& s);

  // The element is a header title or belongs to one of the rows.
  bool InLines(const TTextElement* element) const;
  // Whether page element `first` (index ifirst of the sorted page) starts a
  // row: nothing of its line lies left of it and the line holds more than
  // two elements, or two when first is a date.
  static bool FirstInLine(const TPage& page, TTextElement* first, int ifirst);

  // Adds a "Date" title in front of the header when the row starts with a
  // date the header has no column for.
  void AddDateToHeader(const TLine& line);
  // Adds an "Amount" title over the row's last element when that is an amount.
  void AddAmountToHeader(const TLine& line);
  // Makes column titles up from a row when the table has no header. The bank
  // code decides two titles: code 5 statements have no check column, and on
  // code 6 statements dates after the first are descriptions.
  void ArtificialHeader(const TLine& line, int bankCode);

  // A title made up by the table (owned by it; not yet in the header).
  TTextElement* NewTitle(const QString& value, int top, int left, int height, int width);
  // A new empty row owned by the table (not yet in Lines).
  TLine* NewRow();

  bool reversed = false;
  bool debits = false;
  bool credits = false;
  bool skip = false;
  // Why a skipped table's lines are no rows, for the reading map (empty:
  // its section was set aside).
  QString SkipReason;
  bool checks = false;
  bool alltransactions = false;
  QString LastDate;
  bool IsHeaderArtificial = false;
  double fromdate = 0;
  double todate = 0;
  QString HeaderText;
  TLine Header;
  TTextElement* DebitColumn = nullptr;
  TTextElement* CreditColumn = nullptr;
  QList<TLine*> Lines;  // rows in the order found; not owned
  bool HasNegatives = false;
  bool HasPositives = false;

 private:
  std::vector<std::unique_ptr<TTextElement>> FTitles;
  std::vector<std::unique_ptr<TLine>> FRows;
};
