// The statement loader of the program: the PDF statement parser, with two
// things batch mode needs to tell the user why a file gave nothing. A file
// that cannot be opened as a PDF at all is reported as unreadable (the
// parser itself quietly yields no transactions for it), and a password
// request that got no answer, or whose answer does not open the file, is
// reported as such. A file that opens but holds no text at all (a scanned
// statement) is told apart from one whose text gave no transactions, and
// from one that is damaged (MuPDF could not read its pages or page tree); a
// statement of a period without any activity (a savings account whose
// opening and closing balance are the same, nothing paid in or out) from one
// whose layout gave nothing. Pages left out for holding more than any
// statement are named.
#pragma once

#include <optional>

#include "app/StatementLoader.h"
#include "app/StatementReading.h"
#include "pdf/PDFStatementParser.h"

class TPdfStatementLoader : public IStatementLoader {
 public:
  explicit TPdfStatementLoader(TReaderChoice reader = TReaderChoice::Auto) : FReader(reader) {}
  TLoadStatus Load(const QString& fileName, QList<TParsedTransaction*>& transactions) override;
  QString CheckLine() const override;
  std::function<QString()> CheckLineSaid() const override;
  StatementCheck::TOutcome CheckOutcome() const override { return FCheckOutcome; }
  int BrokenRow() const override { return FBrokenRow; }
  TReadingMap Map() const override { return FMap; }
  QList<StatementCheck::TOutcome> AccountOutcomes() const override { return FAccountOutcomes; }
  QString NoActivityNote() const override { return FNoActivityNote; }
  QStringList Notices() const override { return FNotices; }
  QString Damage() const override { return FDamage; }

  // Hears the reader's progress (page by page) while a file is read.
  TPDFStatementParser::TPDFParserCallback Progress;

 private:
  TReaderChoice FReader;
  // The check's report of the last statement read, said in the language of
  // the moment (no report: nothing was checked).
  std::optional<StatementCheck::TReport> FReport;
  bool FReadByLayout = false;
  StatementCheck::TOutcome FCheckOutcome = StatementCheck::TOutcome::NothingToCheck;
  int FBrokenRow = -1;
  TReadingMap FMap;
  QList<StatementCheck::TOutcome> FAccountOutcomes;
  QString FNoActivityNote;
  QStringList FNotices;
  QString FDamage;
};
