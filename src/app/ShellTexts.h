// The texts the user reads in message boxes (or on standard error in batch
// mode) about loading and saving, kept in the shell so that the translation
// of the user interface reaches every one of them. The core never shows a
// text of its own: it returns a status and the shell says what it means.
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>

#include "app/ParsedTransactionView.h"
#include "check/StatementCheck.h"
#include "platform/FileNames.h"
#include "recognition/DateHelper.h"
#include "recognition/DateNumber.h"

namespace ShellTexts {

// The window's texts in the current language: given a message's key in the
// main window's section and its English text, the text to show. The main
// window installs one while it exists; batch mode has none and speaks English.
using TTextLookup = std::function<QString(quint16 key, const QString& english)>;
inline TTextLookup& TextLookup() {
  static TTextLookup lookup;
  return lookup;
}
inline void SetTextLookup(TTextLookup lookup) { TextLookup() = std::move(lookup); }
inline QString Text(quint16 key, const QString& english) {
  return TextLookup() ? TextLookup()(key, english) : english;
}

// The code of the language the texts are in ("pl", "en-ca"): the window
// installs one with its lookup; without one the texts are English.
using TLanguageLookup = std::function<QString()>;
inline TLanguageLookup& LanguageLookup() {
  static TLanguageLookup lookup;
  return lookup;
}
inline void SetLanguageLookup(TLanguageLookup lookup) { LanguageLookup() = std::move(lookup); }
inline QString Language() { return LanguageLookup() ? LanguageLookup()() : QStringLiteral("en"); }

// Which of a counted text's forms goes with the number `n` in `language`.
// English, German, Spanish, Italian and Portuguese have one form for 1 and
// one for every other number; French says 0 as it says 1. Polish has a form
// for 1, one for 2-4, 22-24, 32-34 ... (but not 12-14) and one for the rest;
// Russian and Ukrainian take the first for 1, 21, 31 ... (but not 11), the
// second for 2-4, 22-24 ... (but not 12-14) and the third for the rest. A
// language not named here counts as English does.
inline int PluralForm(const QString& language, int n) {
  const QString code = language.section(QLatin1Char('-'), 0, 0).toLower();
  const int ones = std::abs(n) % 10, tens = std::abs(n) % 100;
  const bool few = ones >= 2 && ones <= 4 && (tens < 12 || tens > 14);
  if (code == QLatin1String("pl")) return n == 1 ? 0 : few ? 1 : 2;
  if (code == QLatin1String("ru") || code == QLatin1String("uk"))
    return ones == 1 && tens != 11 ? 0 : few ? 1 : 2;
  if (code == QLatin1String("fr")) return n == 0 || n == 1 ? 0 : 1;
  return n == 1 ? 0 : 1;
}

// A text that counts something. The language file holds its forms in the
// order PluralForm numbers them, separated by "|" ("%1 wiersz|%1 wiersze|%1
// wierszy"; English "%1 row|%1 rows"); a file that gives fewer forms has its
// last one stand for the rest. Returns the form for `n`, placeholders kept.
inline QString Counted(quint16 key, int n, const QString& english) {
  const QStringList forms = Text(key, english).split(QLatin1Char('|'));
  return forms.at(std::min<qsizetype>(PluralForm(Language(), n), forms.size() - 1));
}

// Days and months in the language of the texts ("1 Mar 2022", "1 mars 2022").
inline QLocale TextLocale() { return LanguageLookup() ? QLocale(Language()) : QLocale(QLocale::English); }

// The statement check's line in the language of the texts: each phrase of the
// check under the key 10350 + its number (StatementCheck::TPhrase; keys up to
// 10399 are kept for its phrases).
constexpr quint16 kFirstCheckKey = 10350;
inline quint16 CheckKey(StatementCheck::TPhrase phrase) { return quint16(kFirstCheckKey + int(phrase)); }
class TCheckWording : public StatementCheck::TWording {
 public:
  QString Text(StatementCheck::TPhrase phrase, const QString& english) const override {
    return ShellTexts::Text(CheckKey(phrase), english);
  }
  QString Count(StatementCheck::TPhrase phrase, int n, const QString& english) const override {
    return Counted(CheckKey(phrase), n, english);
  }
  // Amounts as the list shows them (the decimal mark of the regional
  // settings, digits grouped).
  QString Amount(double value) const override {
    return LanguageLookup() ? TParsedTransactionView::FormatAmount(value, QStringLiteral(",0.00;-,0.00"))
                            : TWording::Amount(value);
  }
  QString Day(double dateNumber) const override {
    return LanguageLookup() ? TextLocale().toString(DateNumber::ToDate(dateNumber), QStringLiteral("d MMM yyyy"))
                            : TWording::Day(dateNumber);
  }
};
inline const StatementCheck::TWording& CheckWording() {
  static const TCheckWording wording;
  return wording;
}

// The check's line of a statement; `byLayout`: the layout reader's reading
// was kept.
inline QString CheckLine(const StatementCheck::TReport& report, bool byLayout) {
  const QString line = report.Line(CheckWording());
  return byLayout ? line + QLatin1Char(' ') + Text(10348, QStringLiteral("(read by layout)")) : line;
}

// A write of the QFX file failed (folder missing, file locked, no permission).
inline QString CannotSave() { return Text(10063, QStringLiteral("Cannot save to this file")); }

// Why a write failed, in a few words.
inline QString WriteFailureReason(const FileNames::TWriteResult& why) {
  switch (why.Failure) {
    case FileNames::TWriteFailure::None: break;
    case FileNames::TWriteFailure::NotRegularFile: return Text(10300, QStringLiteral("it is not a regular file"));
    case FileNames::TWriteFailure::IsFolder: return Text(10301, QStringLiteral("it is a folder"));
    case FileNames::TWriteFailure::NoSuchFolder: return Text(10302, QStringLiteral("no such folder"));
    case FileNames::TWriteFailure::PermissionDenied: return Text(10303, QStringLiteral("permission denied"));
    case FileNames::TWriteFailure::ReadOnlyFileSystem:
      return Text(10304, QStringLiteral("read-only file system"));
    case FileNames::TWriteFailure::NoSpace:
      return Text(10305, QStringLiteral("no space left on the device"));
    case FileNames::TWriteFailure::Other:
      if (why.Errno != 0) return QString::fromLocal8Bit(std::strerror(why.Errno)).toLower();
      break;
  }
  return Text(10306, QStringLiteral("the system refused the write"));
}

// A write of the QFX file failed, with the reason.
inline QString CannotSave(const FileNames::TWriteResult& why) {
  return CannotSave() + QStringLiteral(": ") + WriteFailureReason(why);
}

// The output name leads to something that is not a file (a device, a pipe,
// a socket, a folder): it is never replaced.
inline QString NotARegularFile(const QString& name) {
  return Text(10307, QStringLiteral("%1 is not a regular file; nothing was written")).arg(name);
}

// Payee and memo characters the chosen encoding cannot hold: written as "?".
inline QString UnwritableText(int characters, int payees, const QString& encoding) {
  return Text(10338, QStringLiteral("%1 in %2 cannot be written in the %3 encoding and became '?'; "
                                    "the Unicode encoding keeps them"))
      .arg(Counted(10336, characters, QStringLiteral("%1 character|%1 characters")).arg(characters),
           Counted(10337, payees, QStringLiteral("%1 payee|%1 payees")).arg(payees), encoding);
}

// A statement file that holds no text at all: a scanned statement, most likely.
inline QString NoTextData() {
  return Text(10308, QStringLiteral("I could not find any text data in this file. Please make sure it is not "
                                    "scanned PDF file, and it has transaction data."));
}

// A statement file with text in which no transaction was recognised. It is
// not the scanned-file message: the user should not go looking for a scanner
// problem that is not there.
inline QString WrongLetters() {
  return QStringLiteral(
      "The text of this statement cannot be read: its font maps to wrong letters. A scanned copy would "
      "need text recognition.");
}

inline QString NoTransactionsRecognised() {
  return Text(10309, QStringLiteral("This file has text, but I could not recognise any transactions in it. Its "
                                    "layout may be one that VARNOKA does not read yet."));
}

// A statement of a period in which nothing happened: it is read, and it is
// not the layout-not-supported message. `period` is " (1 Mar - 31 Mar 2022)"
// or empty, `balance` the balance as printed.
inline QString NoActivity(const QString& period, const QString& balance) {
  return Text(10323, QStringLiteral("No transactions in this statement%1; its opening and closing balance are both %2."))
      .arg(period, balance);
}

// Rows of a statement that a statement read before listed already (their
// periods overlap): they are listed and written once.
inline QString DuplicatesLeftOut(const QString& fileName, int count) {
  return Counted(10324, count,
                 QStringLiteral("%1: %2 row that an earlier statement listed already was left out|"
                                "%1: %2 rows that an earlier statement listed already were left out"))
      .arg(fileName, QString::number(count));
}

// A file that opens as a PDF but whose pages could not be read; `what` is
// what the PDF library could not read ("page 1: cannot find page 1 in page
// tree").
inline QString DamagedFile(const QString& what) {
  return Text(10310, QStringLiteral("This file is damaged, and I could not read its text (%1).")).arg(what);
}

// A page left out for holding more than any statement page (a PDF bomb).
inline QString PageTooLarge(int page) {
  return Text(10311, QStringLiteral("page %1 holds more text than any statement; it was not read")).arg(page);
}

// Rows left out for a date or an amount beyond what any statement holds;
// `values` holds the refused text of each row, as printed (the first five are
// named).
inline QString RowsRefused(const QStringList& values) {
  if (values.size() == 1) {
    if (TDateHelper::RefusedForYear(values[0]))
      return Text(10339, QStringLiteral("1 row was left out: its date %1 is beyond what a statement holds")).arg(values[0]);
    return Text(10340, QStringLiteral("1 row was left out: its amount %1 is beyond what a statement holds")).arg(values[0]);
  }
  QString named = values.mid(0, 5).join(QStringLiteral(", "));
  if (values.size() > 5) named += QStringLiteral(", ...");
  return Counted(10341, int(values.size()),
                 QStringLiteral("%1 row was left out: its date or amount (%2) is beyond what a statement holds|"
                                "%1 rows were left out: their dates or amounts (%2) are beyond what a statement holds"))
      .arg(QString::number(values.size()), named);
}

// A file that does not open as a PDF file at all (damaged, or another kind).
inline QString CannotRead() { return Text(10312, QStringLiteral("I could not read this file as a PDF file.")); }

// The password given for a protected statement does not open it.
inline QString WrongPassword() { return Text(10313, QStringLiteral("The password does not open this file.")); }

// A file named or picked that is no PDF file (by its name).
inline QString NotAPdf(const QString& fileName) {
  return Text(10325, QStringLiteral("This file is not a PDF: %1")).arg(fileName);
}

// The password prompt of a protected statement was cancelled.
inline QString PasswordCancelled(const QString& fileName) {
  return Text(10326, QStringLiteral("%1 is password-protected and no password was given; it was not read."))
      .arg(fileName);
}

// The password given does not open the file: the window offers another try.
inline QString WrongPasswordTryAgain() {
  return Text(10327, QStringLiteral("The password does not open this file. Do you want to try again?"));
}

// Convert with nothing to write.
inline QString NothingChecked() {
  return Text(10328, QStringLiteral("No row is checked: there is nothing to convert."));
}
inline QString NothingLoaded() {
  return Text(10329, QStringLiteral("No statement is loaded: there is nothing to convert."));
}

// Reading the file again (another date order, Enter in the file box) would
// lose what the user changed in the list.
inline QString ReadAgain(int editedRows) {
  return Counted(10330, editedRows,
                 QStringLiteral("Read the statement again? Your changes to %1 row will be lost.|"
                                "Read the statement again? Your changes to %1 rows will be lost."))
      .arg(editedRows);
}

// The QFX file chosen (its name with ".qfx") exists already.
inline QString ReplaceFile(const QString& fileName) {
  return Text(10331, QStringLiteral("%1 already exists. Do you want to replace it?")).arg(fileName);
}

// The status bar after a read: how many rows, from where, and how many
// rows an earlier statement listed already.
// `from` is a file's name or FilesCount.
inline QString RowsRead(int rows, const QString& from, int duplicates) {
  QString text = Counted(10332, rows, QStringLiteral("%1 transaction read from %2|%1 transactions read from %2"))
                     .arg(QString::number(rows), from);
  if (duplicates > 0)
    text += QStringLiteral("; ") + Counted(10333, duplicates,
                                           QStringLiteral("%1 duplicate of a row already listed was left out|"
                                                          "%1 duplicates of rows already listed were left out"))
                                       .arg(duplicates);
  return text;
}
// The files a read took its rows from, as RowsRead names them ("read from 3 files").
inline QString FilesCount(int files) { return Counted(10334, files, QStringLiteral("%1 file|%1 files")).arg(files); }

// The marker beside the account boxes that show what the statement says.
inline QString FromTheStatement() { return Text(10335, QStringLiteral("from the statement")); }

// The status bar while a statement is read, and after a conversion.
inline QString ReadingFile(const QString& fileName) {
  return Text(10344, QStringLiteral("Reading %1...")).arg(fileName);
}
inline QString ReadingPage(const QString& page, const QString& pages) {
  return Text(10345, QStringLiteral("Reading page %1 of %2...")).arg(page, pages);
}
inline QString FindingTransactions(const QString& page, const QString& pages) {
  return Text(10346, QStringLiteral("Finding transactions on page %1 of %2...")).arg(page, pages);
}
inline QString RowsWritten(int rows, const QString& fileName) {
  return Counted(10347, rows, QStringLiteral("Wrote %1 transaction to %2|Wrote %1 transactions to %2"))
      .arg(QString::number(rows), fileName);
}

// The marks of a row in the list: where the running balance breaks (with the
// check's line), and the repair the check made on it.
inline QString BalanceBreaksHere(const QString& checkLine) {
  return Text(10342, QStringLiteral("The statement's running balance first breaks at this row (%1).")).arg(checkLine);
}
inline QString RepairedRow(const QString& rule, const QString& figure) {
  const QPair<QString, QString> said = StatementCheck::RowRepairText(rule, figure, CheckWording());
  return Text(10343, QStringLiteral("Repaired by the statement check: %1 (%2).")).arg(said.first, said.second);
}

}  // namespace ShellTexts
