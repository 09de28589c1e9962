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

#include <QList>
#include <QString>
#include <functional>

#include "pdf/CompleteTable.h"
#include "pdf/Page.h"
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
  TPDFStatementParser() = default;
  ~TPDFStatementParser();
  TPDFStatementParser(const TPDFStatementParser&) = delete;
  TPDFStatementParser& operator=(const TPDFStatementParser&) = delete;

  // The bank code that text s names, tried in a fixed order; only the rows
  // allowed for currentOption are tried (most only while it is 0). Without a
  // match currentOption comes back unchanged.
  int DetermineBank(const QString& s, int currentOption);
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

  // Receives the diagnostic trace; nothing is attached in the program.
  std::function<void(const QString&)> TraceSink;

 private:
  void Trace(const QString& line) const;
};
