// A whole PDF file through MuPDF, the statement reader and the QFX writer,
// in every encoding the writer offers.
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "FuzzSupport.h"
#include "model/AccountRegistry.h"
#include "model/ParsedTransaction.h"
#include "ofx/OFXConversion.h"
#include "pdf/PDFElements.h"
#include "pdf/PDFStatementParser.h"
#include "recognition/DateHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzSupport::QuietPlatform();
  // MuPDF reads from a file; one per process, rewritten for every input.
  static const QString path = QDir::temp().filePath(QStringLiteral("varnoka-fuzz-%1.pdf").arg(getpid()));
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    file.write(reinterpret_cast<const char*>(data), qsizetype(size));
  }
  TDateHelper::Reset();
  TDateHelper::SetPreferredDateFormat(QStringLiteral("M/D/Y"));
  PDFElements::ResetElementsBankCode();
  QList<TParsedTransaction*> transactions;
  {
    TPDFStatementParser parser;
    parser.Parse(path, transactions, {});
  }
  QList<TConversionRow> rows;
  for (TParsedTransaction* t : transactions) rows << TConversionRow{t, true};
  TOFXOutputSettings settings;
  for (const char* encoding : {"Western", "Unicode", "Hebrew", "Japanese"}) {
    settings.Encoding = QString::fromLatin1(encoding);
    OFXConversion::PushWriterSettings(settings);
    OFXConversion::EncodeOFXDocument(OFXConversion::BuildOFXDocument(rows, settings), settings.Encoding);
  }
  qDeleteAll(transactions);
  TAccountRegistry::Reset();
  return 0;
}
