#include "app/PdfStatementLoader.h"

#include "app/WatchedPasswordPrompt.h"
#include "pdf/MuPdfText.h"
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

}  // namespace

TLoadStatus TPdfStatementLoader::Load(const QString& fileName, QList<TParsedTransaction*>& transactions) {
  FCheckLine.clear();
  if (!OpensAsPdf(fileName)) return TLoadStatus::Unreadable;
  TWatchedPasswordPrompt prompt;
  const TStatementReading reading = StatementReading::Read(fileName, transactions, FReader, Progress);
  FCheckLine = reading.Line();
  if (prompt.Refused()) return TLoadStatus::PasswordRefused;
  if (prompt.Asked() && transactions.isEmpty() && !PasswordOpens(fileName, prompt.Password()))
    return TLoadStatus::WrongPassword;
  return reading.TextCount == 0 ? TLoadStatus::NoText : TLoadStatus::Loaded;
}
