#include "app/PdfStatementLoader.h"

#include "app/ShellTexts.h"
#include "app/WatchedPasswordPrompt.h"
#include "model/ParsedTransaction.h"
#include "pdf/MuPdfText.h"
#include "pdf/PDFTextExtractor.h"
#include "platform/FileNames.h"

namespace {

bool OpensAsPdf(const QString& fileName) {
  MuPdfText::TOpenStatus status = MuPdfText::TOpenStatus::Damaged;
  MuPdfText::TDocument* document = MuPdfText::Open(FileNames::ToNative(fileName).constData(), &status);
  if (document) MuPdfText::Close(document);
  return status != MuPdfText::TOpenStatus::Damaged;
}

// Whether the password opens the file, tried the two ways the reader tries
// it (UTF-8 for newer encryption, Latin-1 for older).
bool PasswordOpens(const QString& fileName, const QString& password) {
  MuPdfText::TOpenStatus status = MuPdfText::TOpenStatus::Damaged;
  MuPdfText::TDocument* document = MuPdfText::Open(FileNames::ToNative(fileName).constData(), &status);
  if (!document) return false;
  const bool opens =
      !MuPdfText::NeedsPassword(document) ||
      MuPdfText::Authenticate(document, password.toUtf8().constData()) == MuPdfText::TOpenStatus::Ok ||
      MuPdfText::Authenticate(document, password.toLatin1().constData()) == MuPdfText::TOpenStatus::Ok;
  MuPdfText::Close(document);
  return opens;
}

// Index in `rows` of the row the running balance first breaks at: the row
// after the last one that held. A statement listed newest first is chained
// from the bottom, so there the row that follows in the chain is the one
// above.
int BrokenRowOf(const StatementCheck::TReport& report, const QList<TParsedTransaction*>& rows) {
  if (!report.BalanceBroken || rows.isEmpty()) return -1;
  const bool newestFirst = rows.first()->Date() > rows.last()->Date();
  const int after = report.FirstBreakAfterRow;  // 1-based; 0: from the first row in the chain on
  const int index = newestFirst ? (after == 0 ? int(rows.size()) - 1 : after - 2) : after;
  return index >= 0 && index < rows.size() ? index : -1;
}

}  // namespace

TLoadStatus TPdfStatementLoader::Load(const QString& fileName, QList<TParsedTransaction*>& transactions) {
  FCheckLine.clear();
  FCheckOutcome = StatementCheck::TOutcome::NothingToCheck;
  FBrokenRow = -1;
  FNotices.clear();
  FDamage.clear();
  if (!OpensAsPdf(fileName)) return TLoadStatus::Unreadable;
  TWatchedPasswordPrompt prompt;
  const qsizetype before = transactions.size();
  const TStatementReading reading = StatementReading::Read(fileName, transactions, FReader, Progress);
  FCheckLine = reading.Line();
  FCheckOutcome = reading.Report.Outcome;
  const int broken = BrokenRowOf(reading.Report, transactions.mid(before));
  if (broken >= 0) FBrokenRow = int(before) + broken;
  if (prompt.Unanswered()) return TLoadStatus::PasswordNotGiven;
  if (prompt.Refused()) return TLoadStatus::PasswordRefused;
  if (prompt.Asked() && transactions.isEmpty() && !PasswordOpens(fileName, prompt.Password()))
    return TLoadStatus::WrongPassword;
  const TPDFTextExtractor::TReport& extracted = TPDFTextExtractor::LastReport();
  for (int page : extracted.TooLargePages) FNotices << ShellTexts::PageTooLarge(page);
  if (!reading.RowsRefused.isEmpty()) FNotices << ShellTexts::RowsRefused(reading.RowsRefused);
  if (reading.TextCount > 0) return reading.WrongLetters ? TLoadStatus::WrongLetters : TLoadStatus::Loaded;
  // No text at all: a scan, unless MuPDF met damage on the way (then the
  // scan's advice would send the user looking for a scanner problem).
  if (!extracted.Damage.isEmpty()) {
    FDamage = extracted.Damage;
    return TLoadStatus::Damaged;
  }
  return extracted.TooLargePages.isEmpty() ? TLoadStatus::NoText : TLoadStatus::NoTransactions;
}
