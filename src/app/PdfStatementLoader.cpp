/*
 * Reads a PDF statement through StatementReading::Read and turns the result, together with the
 * text extractor's last report, into one load status. It also keeps the check report, reading map,
 * broken row, per-account outcomes, no-activity note, notices and damage text, which the accessors
 * hand out afterwards. Load clears all of that first, so the accessors always describe the last
 * file loaded. The password prompt's answers decide the password statuses before text or
 * transactions are judged, and the helpers reopen the file through MuPdfText to tell an unopenable
 * file or a wrong password apart.
 */
#include "app/PdfStatementLoader.h"

#include <QDate>
#include <QLocale>
#include <cmath>

#include "app/ShellTexts.h"
#include "app/WatchedPasswordPrompt.h"
#include "model/ParsedTransaction.h"
#include "pdf/MuPdfText.h"
#include "pdf/PDFTextExtractor.h"
#include "platform/FileNames.h"
#include "recognition/DateNumber.h"

namespace {

// Any status but Damaged counts as opening, so a file asking for a password still passes here; the
// document is closed at once because only the status matters.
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
  // True when no password is needed or either encoding authenticates; the short-circuit tries
  // Latin-1 only after UTF-8 fails.
  const bool opens =
      !MuPdfText::NeedsPassword(document) ||
      MuPdfText::Authenticate(document, password.toUtf8().constData()) == MuPdfText::TOpenStatus::Ok ||
      MuPdfText::Authenticate(document, password.toLatin1().constData()) == MuPdfText::TOpenStatus::Ok;
  MuPdfText::Close(document);
  return opens;
}

// "1 Mar - 31 Mar 2022", "1 Dec 2021 - 31 Jan 2022".
QString PeriodText(double from, double to) {
  const QDate first = DateNumber::ToDate(from);
  const QDate last = DateNumber::ToDate(to);
  const QString dayMonth = QStringLiteral("d MMM");
  const QString full = QStringLiteral("d MMM yyyy");
  const QLocale locale = ShellTexts::TextLocale();
  // Within one year the first date drops its year: 1 Mar 2022 to 31 Mar 2022 gives "1 Mar – 31 Mar
  // 2022", while 1 Dec 2021 to 31 Jan 2022 prints both in full.
  return locale.toString(first, first.year() == last.year() ? dayMonth : full) + QStringLiteral(" \u2013 ") +
         locale.toString(last, full);
}

// A statement that prints a period and balances but lists no transaction:
// its opening and closing balance are the same and nothing was paid in or out.
QString NoActivityText(const TStatementReading& reading) {
  const StatementCheck::TFigures& f = reading.Report.Figures;
  // Half-cent tolerance: opening 100.00 and closing 100.004 count as equal; a missing opening or
  // closing yields an empty note, which Load reads as "not a no-activity statement".
  if (!f.Opening || !f.Closing || std::abs(*f.Opening - *f.Closing) >= 0.005) return {};
  // A total that was not read counts as zero here, so only a printed non-zero total rules the note
  // out.
  if (std::abs(f.TotalIn.value_or(0)) >= 0.005 || std::abs(f.TotalOut.value_or(0)) >= 0.005) return {};
  // A PeriodFrom of zero or less means no period was read, and the note then carries no period
  // part.
  const QString period =
      reading.PeriodFrom > 0 ? QStringLiteral(" (%1)").arg(PeriodText(reading.PeriodFrom, reading.PeriodTo)) : QString();
  // For a card statement the closing figure is negated before it is worded.
  return ShellTexts::NoActivity(period, ShellTexts::CheckWording().Amount(f.Card ? -*f.Closing : *f.Closing));
}

}  // namespace

QString TPdfStatementLoader::CheckLine() const {
  return FReport ? ShellTexts::CheckLine(*FReport, FReadByLayout) : QString();
}

std::function<QString()> TPdfStatementLoader::CheckLineSaid() const {
  if (!FReport) return {};
  // The lambda holds its own copy of the report, so a later Load does not change it; the text is
  // only built when the lambda is called.
  return [report = *FReport, byLayout = FReadByLayout] { return ShellTexts::CheckLine(report, byLayout); };
}

TLoadStatus TPdfStatementLoader::Load(const QString& fileName, QList<TParsedTransaction*>& transactions) {
  // Every result is reset before the file is even opened, so an early return leaves nothing from
  // the previous file behind.
  FReport.reset();
  FReadByLayout = false;
  FCheckOutcome = StatementCheck::TOutcome::NothingToCheck;
  FBrokenRow = -1;
  FMap.Clear();
  FAccountOutcomes.clear();
  FNoActivityNote.clear();
  FNotices.clear();
  FDamage.clear();
  // An unopenable file returns before any reading, with all results left cleared.
  if (!OpensAsPdf(fileName)) return TLoadStatus::Unreadable;
  TWatchedPasswordPrompt prompt;
  // The list may already hold rows of earlier statements; `before` separates them from this
  // reading's rows.
  const qsizetype before = transactions.size();
  const TStatementReading reading = StatementReading::Read(fileName, transactions, FReader, Progress);
  FReport = reading.Report;
  FReadByLayout = reading.Reader == QLatin1String("layout");
  FCheckOutcome = reading.Report.Outcome;
  FMap = reading.Map;
  // BrokenRow is 1-based within this reading; it becomes an index into the whole list, so with 10
  // earlier rows and BrokenRow 3 FBrokenRow is 12.
  if (reading.Report.BrokenRow > 0) FBrokenRow = int(before) + reading.Report.BrokenRow - 1;
  for (const StatementCheck::TReport& account : reading.Report.Accounts) FAccountOutcomes << account.Outcome;
  if (prompt.Unanswered()) return TLoadStatus::PasswordNotGiven;
  if (prompt.Refused()) return TLoadStatus::PasswordRefused;
  // A wrong password is concluded only when one was asked for, nothing at all was read, and
  // reopening with that password fails both ways.
  if (prompt.Asked() && transactions.isEmpty() && !PasswordOpens(fileName, prompt.Password()))
    return TLoadStatus::WrongPassword;
  const TPDFTextExtractor::TReport& extracted = TPDFTextExtractor::LastReport();
  for (int page : extracted.TooLargePages) FNotices << ShellTexts::PageTooLarge(page);
  if (!reading.RowsRefused.isEmpty()) FNotices << ShellTexts::RowsRefused(reading.RowsRefused);
  // Text was found: wrong letters outrank everything else, and an empty reading is Loaded unless
  // the figures make it a no-activity statement.
  if (reading.TextCount > 0) {
    if (reading.WrongLetters) return TLoadStatus::WrongLetters;
    if (transactions.size() == before) {
      FNoActivityNote = NoActivityText(reading);
      if (!FNoActivityNote.isEmpty()) return TLoadStatus::NoActivity;
    }
    return TLoadStatus::Loaded;
  }
  // No text at all: a scan, unless MuPDF met damage on the way (then the
  // scan's advice would send the user looking for a scanner problem).
  if (!extracted.Damage.isEmpty()) {
    FDamage = extracted.Damage;
    return TLoadStatus::Damaged;
  }
  // With no text and no damage, pages left out for size mean text may have been skipped, so that
  // case is NoTransactions rather than NoText.
  return extracted.TooLargePages.isEmpty() ? TLoadStatus::NoText : TLoadStatus::NoTransactions;
}
