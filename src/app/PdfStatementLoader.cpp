#include "app/PdfStatementLoader.h"

#include <QFile>

#include "app/WatchedPasswordPrompt.h"
#include "pdf/MuPdfText.h"
#include "pdf/PDFStatementParser.h"

namespace {

bool OpensAsPdf(const QString& fileName) {
  MuPdfText::TOpenStatus status = MuPdfText::TOpenStatus::Damaged;
  MuPdfText::TDocument* document = MuPdfText::Open(QFile::encodeName(fileName).constData(), &status);
  if (document) MuPdfText::Close(document);
  return status != MuPdfText::TOpenStatus::Damaged;
}

}  // namespace

TLoadStatus TPdfStatementLoader::Load(const QString& fileName, QList<TParsedTransaction*>& transactions) {
  if (!OpensAsPdf(fileName)) return TLoadStatus::Unreadable;
  TWatchedPasswordPrompt prompt;
  TPDFStatementParser parser;
  parser.Parse(fileName, transactions, {});
  return prompt.Refused() ? TLoadStatus::PasswordRefused : TLoadStatus::Loaded;
}
