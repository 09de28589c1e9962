// Time per page of the PDF text extraction alone (MuPDF, block building,
// gluing and splitting), on a long generated statement, on 1,000 and 10,000
// pages (the time per page must stay flat), and on the real sample
// statements when they are present.
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchRegistry.h"
#include "pdf/PDFTextExtractor.h"
#include "pdf/Page.h"
#include "support/SampleStatements.h"
#include "support/TestEnvironment.h"

namespace {

// Extracts the file `rounds` times; prints pages, elements and time per page.
void Measure(const QString& label, const QString& path, int rounds) {
  qsizetype pages = 0;
  qsizetype elements = 0;
  QElapsedTimer timer;
  timer.start();
  for (int i = 0; i < rounds; ++i) {
    QList<TPage*> list;
    TPDFTextExtractor::Process(path, list);
    pages += list.size();
    for (const TPage* page : list) elements += page->Texts.size();
    qDeleteAll(list);
  }
  const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
  std::printf("%-40s %6lld pages %8lld elements %8.2f ms/page\n", qPrintable(label),
              static_cast<long long>(pages), static_cast<long long>(elements),
              pages ? ms / static_cast<double>(pages) : 0.0);
}

void ExtractLongStatement() {
  TestSupport::TScopedPlatform platform;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("long.pdf"));
  TestSupport::SampleStatements::LongChecking(100, 40).Save(path);
  Measure(QStringLiteral("generated, 100 pages x 40 rows"), path, 3);
  std::printf("peak memory %ld kB\n", Bench::PeakMemoryKb());
}

void ExtractRealStatements() {
  TestSupport::TScopedPlatform platform;
  const QDir samples(QStringLiteral(VARNOKA_SHARED_DIR "/fixtures/real"));
  const QStringList files = samples.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
  if (files.isEmpty()) std::printf("no real samples in %s\n", qPrintable(samples.path()));
  for (const QString& name : files) Measure(name, samples.filePath(name), 5);
  std::printf("peak memory %ld kB\n", Bench::PeakMemoryKb());
}

// Time per page from 1,000 to 10,000 pages: finding a page must not cost
// more as the document grows (MuPDF walks a page tree from its root for
// every page unless the tree is loaded once). Target: the time per page at
// 10,000 pages within 2x of that at 1,000.
void ExtractManyPages() {
  TestSupport::TScopedPlatform platform;
  QTemporaryDir dir;
  constexpr int kRows = 5;
  double perPage[2] = {0, 0};
  const int sizes[2] = {1000, 10000};
  for (int i = 0; i < 2; ++i) {
    const QString path = dir.filePath(QStringLiteral("pages-%1.pdf").arg(sizes[i]));
    if (!TestSupport::SampleStatements::LongChecking(sizes[i], kRows).Save(path)) {
      std::printf("cannot write %s\n", qPrintable(path));
      return;
    }
    QElapsedTimer timer;
    timer.start();
    QList<TPage*> list;
    TPDFTextExtractor::Process(path, list);
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    perPage[i] = list.isEmpty() ? 0 : ms / static_cast<double>(list.size());
    std::printf("%6d pages x %d rows: %6lld pages read %8.3f ms/page\n", sizes[i], kRows,
                static_cast<long long>(list.size()), perPage[i]);
    qDeleteAll(list);
  }
  const double ratio = perPage[0] > 0 ? perPage[1] / perPage[0] : 0;
  std::printf("target: time per page at 10,000 pages within 2x of 1,000: %.2fx, %s\n", ratio,
              ratio > 0 && ratio <= 2 ? "met" : "MISSED");
  std::printf("peak memory %ld kB\n", Bench::PeakMemoryKb());
}

const Bench::TBenchRegistration kLong("extract/generated", ExtractLongStatement);
const Bench::TBenchRegistration kManyPages("extract/pages", ExtractManyPages);
const Bench::TBenchRegistration kReal("extract/real", ExtractRealStatements);

}  // namespace
