// Reading generated checking statements of 1, 10, 100 and 1000 pages (30 rows
// a page): milliseconds per page for the text extraction and for the parsing
// run apart, and the peak memory of reading one statement of that size.
//
// Targets: the parsing run costs less than the extraction on every size, and
// both grow linearly with the pages (the per-page figures stay flat). Each
// size runs in a child process so that its peak memory is its own.
#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchRegistry.h"
#include "model/AccountRegistry.h"
#include "model/ParsedTransaction.h"
#include "pdf/PDFElements.h"
#include "pdf/PDFStatementParser.h"
#include "pdf/PDFTextExtractor.h"
#include "recognition/DateHelper.h"
#include "support/SampleStatements.h"
#include "support/TestEnvironment.h"

namespace {

constexpr int kRowsPerPage = 30;

void MeasureOneSize(int pages, const QString& path) {
  TestSupport::TScopedPlatform platform(QDate(2018, 6, 15));
  // Small statements are read several times so that the figures are not noise.
  const int repeats = pages >= 100 ? 1 : 200 / pages;
  double extractMs = 0;
  double runMs = 0;
  qsizetype found = 0;
  for (int r = 0; r < repeats; ++r) {
    TDateHelper::Reset();
    TDateHelper::SetCurrentYear(2018);
    TDateHelper::SetDefaultYear(2018);
    TDateHelper::SetPreferredDateFormat(QStringLiteral("M/D/Y"));
    PDFElements::ResetElementsBankCode();
    TDateHelper::ConsiderDotAsSeparator(true);
    QList<TPage*> pageList;
    QElapsedTimer timer;
    timer.start();
    TPDFTextExtractor::Process(path, pageList);
    extractMs += timer.nsecsElapsed() / 1e6;

    QList<TParsedTransaction*> transactions;
    {
      TPDFStatementParser parser;
      timer.restart();
      parser.Run(pageList, transactions);
      runMs += timer.nsecsElapsed() / 1e6;
    }
    found = transactions.size();
    qDeleteAll(pageList);
    TAccountRegistry::Reset();
  }
  const double perPage = 1.0 * repeats * pages;
  std::printf(
      "%6d pages  extract %8.3f ms/page  run %8.3f ms/page  run/extract %5.2f  transactions %lld/%d  peak "
      "%ld KB\n",
      pages, extractMs / perPage, runMs / perPage, runMs / extractMs, static_cast<long long>(found),
      pages * kRowsPerPage, Bench::PeakMemoryKb());
  std::fflush(stdout);
}

// VARNOKA_BENCH_PAGES="100" measures one size only (for a profiler).
QList<int> Sizes() {
  const QByteArray chosen = qgetenv("VARNOKA_BENCH_PAGES");
  if (chosen.isEmpty()) return {1, 10, 100, 1000};
  QList<int> sizes;
  for (const QByteArray& part : chosen.split(',')) sizes << part.toInt();
  return sizes;
}

void StatementReading() {
  QTemporaryDir dir;
  for (int pages : Sizes()) {
    const QString path = dir.filePath(QStringLiteral("statement-%1.pdf").arg(pages));
    if (!TestSupport::SampleStatements::LongChecking(pages, kRowsPerPage).Save(path)) {
      std::printf("could not write %s\n", qPrintable(path));
      continue;
    }
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
      MeasureOneSize(pages, path);
      _exit(0);
    }
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
  }
}

const Bench::TBenchRegistration kRegistration("statement reading", StatementReading);

}  // namespace
