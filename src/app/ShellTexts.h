// The texts the user reads in message boxes (or on standard error in batch
// mode) about loading and saving, kept in the shell so that the translation
// of the user interface reaches every one of them. The core never shows a
// text of its own: it returns a status and the shell says what it means.
#pragma once

#include <QString>

namespace ShellTexts {

// A write of the QFX file failed (folder missing, file locked, no permission).
inline QString CannotSave() { return QStringLiteral("Cannot save to this file"); }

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

// A file that does not open as a PDF file at all (damaged, or another kind).
inline QString CannotRead() { return QStringLiteral("I could not read this file as a PDF file."); }

// The password given for a protected statement does not open it.
inline QString WrongPassword() { return QStringLiteral("The password does not open this file."); }

// A command whose service this build does not carry.
inline QString NotAvailable(const QString& what) {
  return QStringLiteral("%1 is not available in this build.").arg(what);
}

}  // namespace ShellTexts
