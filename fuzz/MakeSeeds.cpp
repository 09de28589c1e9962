// Writes the seed corpora of the fuzz targets from the statements the test
// support draws (nothing is copied in): the PDF files themselves, their
// pages as the extractor reads them (in the page codec), and the texts on
// those pages for the text readers.
//
//   fuzz-seeds OUTDIR   writes OUTDIR/<target>/<n> for every target
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSet>
#include <cstdio>

#include "FuzzSupport.h"
#include "pdf/PDFTextExtractor.h"
#include "pdf/Page.h"
#include "pdf/TextElement.h"
#include "services/ZipWriter.h"
#include "support/ExampleStatement.h"
#include "support/SampleStatements.h"

namespace {

bool Write(const QString& folder, const QByteArray& bytes) {
  const QString name = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
  QFile file(folder + QLatin1Char('/') + name);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz-seeds OUTDIR\n");
    return 2;
  }
  FuzzSupport::QuietPlatform();
  const QString out = QString::fromLocal8Bit(argv[1]);
  const QStringList targets = {QStringLiteral("pdf_to_qfx"), QStringLiteral("statement_run"), QStringLiteral("date"),
                               QStringLiteral("amount"),     QStringLiteral("keyword"),       QStringLiteral("value_oracle"),
                               QStringLiteral("zip")};
  for (const QString& target : targets) {
    if (!QDir().mkpath(out + QLatin1Char('/') + target)) return 1;
  }

  QList<TestSupport::TPdfWriter> pdfs;
  for (const TestSupport::TSampleStatement& s : TestSupport::SampleStatements::All()) pdfs << s.Pdf;
  pdfs << TestSupport::ExampleCheckingStatement().Pdf << TestSupport::SampleStatements::LongChecking(2, 12);

  QSet<QString> texts;
  const QString scratch = QDir::temp().filePath(QStringLiteral("varnoka-fuzz-seed.pdf"));
  bool ok = true;
  for (const TestSupport::TPdfWriter& pdf : pdfs) {
    ok = Write(out + QStringLiteral("/pdf_to_qfx"), pdf.ToBytes()) && ok;
    if (!pdf.Save(scratch)) return 1;
    QList<TPage*> pages;
    TPDFTextExtractor::Process(scratch, pages);
    ok = Write(out + QStringLiteral("/statement_run"), FuzzSupport::EncodePages(pages)) && ok;
    for (const TPage* page : pages)
      for (const TTextElement* e : page->Texts) texts.insert(e->Value());
    qDeleteAll(pages);
  }
  QFile::remove(scratch);

  for (const QString& text : texts) {
    const QByteArray bytes = text.toUtf8();
    for (const char* target : {"date", "amount", "value_oracle"})
      ok = Write(out + QLatin1Char('/') + QLatin1String(target), bytes) && ok;
    ok = Write(out + QStringLiteral("/keyword"), "\"PAYMENT\",\"DEPOSIT\",\"CHECK\"\n" + bytes) && ok;
  }
  // Archives of every kind the zip reader meets: stored, deflated, a folder,
  // another method, a comment, a name with a drive letter.
  using TestSupport::TZipWriter;
  const QByteArray program = TestSupport::NoiseBytes(3000);
  for (const TZipWriter& zip :
       {TZipWriter().Add("VARNOKA.exe", program, 8).Add("VARNOKA.exe.sig", TestSupport::NoiseBytes(64, 7)),
        TZipWriter().Add("readme.txt", "stored text").Folder("docs/").Add("x.bin", "xx", 12).Comment("note"),
        TZipWriter().Add("C:\\a\\b.txt", QByteArray("deflated ").repeated(50), 8).Add("../up.txt", "up")})
    ok = Write(out + QStringLiteral("/zip"), zip.Bytes()) && ok;

  std::printf("fuzz seeds: %d PDF files, %d texts in %s\n", int(pdfs.size()), int(texts.size()), argv[1]);
  return ok ? 0 : 1;
}
