// The texts the user reads in message boxes (or on standard error in batch
// mode) about loading and saving, kept in the shell so that the translation
// of the user interface reaches every one of them. The core never shows a
// text of its own: it returns a status and the shell says what it means.
#pragma once

#include <QString>
#include <QStringList>
#include <cstring>
#include <functional>
#include <utility>

#include "platform/FileNames.h"
#include "recognition/DateHelper.h"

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
  return QStringLiteral("%1 %2 in %3 %4 cannot be written in the %5 encoding and became '?'; "
                        "the Unicode encoding keeps them")
      .arg(characters)
      .arg(characters == 1 ? QStringLiteral("character") : QStringLiteral("characters"))
      .arg(payees)
      .arg(payees == 1 ? QStringLiteral("payee") : QStringLiteral("payees"))
      .arg(encoding);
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
  return QStringLiteral("No transactions in this statement%1; its opening and closing balance are both %2.")
      .arg(period, balance);
}

// Rows of a statement that a statement read before listed already (their
// periods overlap): they are listed and written once.
inline QString DuplicatesLeftOut(const QString& fileName, int count) {
  return count == 1 ? QStringLiteral("%1: 1 row that an earlier statement listed already was left out").arg(fileName)
                    : QStringLiteral("%1: %2 rows that an earlier statement listed already were left out")
                          .arg(fileName)
                          .arg(count);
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
    const QString what = TDateHelper::RefusedForYear(values[0]) ? QStringLiteral("date") : QStringLiteral("amount");
    return QStringLiteral("1 row was left out: its %1 %2 is beyond what a statement holds").arg(what, values[0]);
  }
  QString named = values.mid(0, 5).join(QStringLiteral(", "));
  if (values.size() > 5) named += QStringLiteral(", ...");
  return QStringLiteral("%1 rows were left out: their dates or amounts (%2) are beyond what a statement holds")
      .arg(values.size())
      .arg(named);
}

// A file that does not open as a PDF file at all (damaged, or another kind).
inline QString CannotRead() { return Text(10312, QStringLiteral("I could not read this file as a PDF file.")); }

// The password given for a protected statement does not open it.
inline QString WrongPassword() { return Text(10313, QStringLiteral("The password does not open this file.")); }

// A file named or picked that is no PDF file (by its name).
inline QString NotAPdf(const QString& fileName) {
  return QStringLiteral("This file is not a PDF: %1").arg(fileName);
}

// The password prompt of a protected statement was cancelled.
inline QString PasswordCancelled(const QString& fileName) {
  return QStringLiteral("%1 is password-protected and no password was given; it was not read.").arg(fileName);
}

// The password given does not open the file: the window offers another try.
inline QString WrongPasswordTryAgain() {
  return QStringLiteral("The password does not open this file. Do you want to try again?");
}

// Convert with nothing to write.
inline QString NothingChecked() { return QStringLiteral("No row is checked: there is nothing to convert."); }
inline QString NothingLoaded() { return QStringLiteral("No statement is loaded: there is nothing to convert."); }

// Reading the file again (another date order, Enter in the file box) would
// lose what the user changed in the list.
inline QString ReadAgain(int editedRows) {
  return editedRows == 1 ? QStringLiteral("Read the statement again? Your changes to 1 row will be lost.")
                         : QStringLiteral("Read the statement again? Your changes to %1 rows will be lost.")
                               .arg(editedRows);
}

// The QFX file chosen (its name with ".qfx") exists already.
inline QString ReplaceFile(const QString& fileName) {
  return QStringLiteral("%1 already exists. Do you want to replace it?").arg(fileName);
}

// The status bar after a read: how many rows, from where, and how many
// rows an earlier statement listed already.
inline QString RowsRead(int rows, const QString& from, int duplicates) {
  QString text = QStringLiteral("%1 transactions read from %2").arg(rows).arg(from);
  if (duplicates == 1) text += QStringLiteral("; 1 duplicate of a row already listed was left out");
  if (duplicates > 1)
    text += QStringLiteral("; %1 duplicates of rows already listed were left out").arg(duplicates);
  return text;
}
inline QString FilesCount(int files) { return QStringLiteral("%1 files").arg(files); }

// The marker beside the account boxes that show what the statement says.
inline QString FromTheStatement() { return QStringLiteral("from the statement"); }

}  // namespace ShellTexts
