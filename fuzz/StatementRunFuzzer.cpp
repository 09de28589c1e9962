// The statement run (page pass, row building, transaction assembly) on
// pages decoded from the input, as the extractor would hand them over.
#include "FuzzSupport.h"
#include "model/AccountRegistry.h"
#include "model/ParsedTransaction.h"
#include "pdf/PDFElements.h"
#include "pdf/PDFStatementParser.h"
#include "pdf/Page.h"
#include "recognition/DateHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzSupport::QuietPlatform();
  TDateHelper::Reset();
  TDateHelper::SetPreferredDateFormat(QStringLiteral("M/D/Y"));
  PDFElements::ResetElementsBankCode();
  QList<TPage*> pages = FuzzSupport::DecodePages(data, size);
  QList<TParsedTransaction*> transactions;
  {
    TPDFStatementParser parser;
    parser.Run(pages, transactions);
  }
  qDeleteAll(transactions);
  qDeleteAll(pages);
  TAccountRegistry::Reset();
  return 0;
}
