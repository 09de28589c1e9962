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
#include <algorithm>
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
  // Several readings of each size; the fastest of each phase is reported, as
  // the least disturbed by other work on the machine.
  const int repeats = pages >= 1000 ? 2 : pages >= 100 ? 3 : 200 / pages;
  double extractMs = 0;
  double runMs = 0;
  qsizetype found = 0;
  for (int r = 0; r < repeats; ++r) {
    TDateHelper::Reset();
    TDateHelper::BeginStatement(QStringLiteral("M/D/Y"), 2018);
    PDFElements::ResetElementsBankCode();
    QList<TPage*> pageList;
    QElapsedTimer timer;
    timer.start();
    TPDFTextExtractor::Process(path, pageList);
    const double extract = timer.nsecsElapsed() / 1e6;

    QList<TParsedTransaction*> transactions;
    double run = 0;
    {
      TPDFStatementParser parser;
      timer.restart();
      parser.Run(pageList, transactions);
      run = timer.nsecsElapsed() / 1e6;
    }
    extractMs = r == 0 ? extract : std::min(extractMs, extract);
    runMs = r == 0 ? run : std::min(runMs, run);
    found = transactions.size();
    qDeleteAll(pageList);
    TAccountRegistry::Reset();
  }
  std::printf(
      "%6d pages  extract %7.3f ms/page  run %7.3f ms/page  run/extract %5.2f  transactions %lld/%d  peak "
      "%ld KB\n",
      pages, extractMs / pages, runMs / pages, runMs / extractMs, static_cast<long long>(found),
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
