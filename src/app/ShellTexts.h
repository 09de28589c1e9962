// The texts the user reads in message boxes (or on standard error in batch
// mode) about loading and saving, kept in the shell so that the translation
// of the user interface reaches every one of them. The core never shows a
// text of its own: it returns a status and the shell says what it means.
#pragma once

#include <QString>
#include <QStringList>
#include <cstring>

#include "platform/FileNames.h"
#include "recognition/DateHelper.h"

namespace ShellTexts {

// A write of the QFX file failed (folder missing, file locked, no permission).
inline QString CannotSave() { return QStringLiteral("Cannot save to this file"); }

// Why a write failed, in a few words.
inline QString WriteFailureReason(const FileNames::TWriteResult& why) {
  switch (why.Failure) {
    case FileNames::TWriteFailure::None: break;
    case FileNames::TWriteFailure::NotRegularFile: return QStringLiteral("it is not a regular file");
    case FileNames::TWriteFailure::IsFolder: return QStringLiteral("it is a folder");
    case FileNames::TWriteFailure::NoSuchFolder: return QStringLiteral("no such folder");
    case FileNames::TWriteFailure::PermissionDenied: return QStringLiteral("permission denied");
    case FileNames::TWriteFailure::ReadOnlyFileSystem: return QStringLiteral("read-only file system");
    case FileNames::TWriteFailure::NoSpace: return QStringLiteral("no space left on the device");
    case FileNames::TWriteFailure::Other:
      if (why.Errno != 0) return QString::fromLocal8Bit(std::strerror(why.Errno)).toLower();
      break;
  }
  return QStringLiteral("the system refused the write");
}

// A write of the QFX file failed, with the reason.
inline QString CannotSave(const FileNames::TWriteResult& why) {
  return CannotSave() + QStringLiteral(": ") + WriteFailureReason(why);
}

// The output name leads to something that is not a file (a device, a pipe,
// a socket, a folder): it is never replaced.
inline QString NotARegularFile(const QString& name) {
  return QStringLiteral("%1 is not a regular file; nothing was written").arg(name);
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
  return QStringLiteral(
      "I could not find any text data in this file. Please make sure it is not scanned PDF file, "
      "and it has transaction data.");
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
  return QStringLiteral(
      "This file has text, but I could not recognise any transactions in it. Its layout may be one "
      "that VARNOKA does not read yet.");
}

// A file that opens as a PDF but whose pages could not be read; `what` is
// what the PDF library could not read ("page 1: cannot find page 1 in page
// tree").
inline QString DamagedFile(const QString& what) {
  return QStringLiteral("This file is damaged, and I could not read its text (%1).").arg(what);
}

// A page left out for holding more than any statement page (a PDF bomb).
inline QString PageTooLarge(int page) {
  return QStringLiteral("page %1 holds more text than any statement; it was not read").arg(page);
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
inline QString CannotRead() { return QStringLiteral("I could not read this file as a PDF file."); }

// The password given for a protected statement does not open it.
inline QString WrongPassword() { return QStringLiteral("The password does not open this file."); }

// A command whose service this build does not carry.
inline QString NotAvailable(const QString& what) {
  return QStringLiteral("%1 is not available in this build.").arg(what);
}

}  // namespace ShellTexts
