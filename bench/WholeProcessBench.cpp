// Whole-process batch conversion against the PDF libraries' own text tools:
// `varnoka in.pdf out.qfx` beside `mutool draw -F stext` (MuPDF, which our
// extractor is built on, so it is the floor for reading the same text) and
// `pdftotext -bbox` (poppler), on generated checking statements of 1, 10, 100
// and 1000 pages (30 rows a page).
//
// Figures are CPU time (user + system) of each child process, taken from
// wait4, so that start-up, library loading, extraction, parsing and writing
// all count, and the other helpers sharing the machine do not. Each size
// runs the tools in turn, round after round, so that a busy moment of the
// machine weighs on all of them alike, and reports each tool's median.
//
// Targets: a 1-page statement converts in under 50 ms, and at every size our
// CPU time stays within 2x of mutool's; read with both readers and the
// statement check (`--reader=layout` runs the keyword reader, the layout
// reader and the check on every statement), within 1.5x.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "BenchRegistry.h"
#include "support/SampleStatements.h"

extern char** environ;

namespace {

constexpr int kRowsPerPage = 30;
constexpr double kOnePageTargetMs = 50;
constexpr double kMutoolRatioTarget = 2;
constexpr double kBothReadersRatioTarget = 1.5;

struct TSize {
  int Pages;
  int Runs;
};

// Odd run counts so that the median is one measured run.
constexpr TSize kSizes[] = {{1, 15}, {10, 7}, {100, 3}, {1000, 3}};

struct TChildResult {
  bool Started = false;
  int ExitCode = -1;
  double CpuMs = 0;
};

struct TToolFigures {
  std::optional<double> MedianMs;  // empty when the tool is missing or could not start
  int ExitCode = 0;                // the first failing run's, else 0
};

// The environment of the children: ours, with home and the configuration
// folders moved into the scratch folder, so that every run of the program
// starts from the same first-run settings, whatever the person running the
// benchmark has saved, and writes no settings of its own there.
std::vector<std::string> ChildEnvironment(const QString& scratch) {
  const std::string home = scratch.toStdString() + "/home";
  const std::vector<std::pair<std::string, std::string>> overrides = {
      {"HOME", home},
      {"XDG_CONFIG_HOME", home + "/.config"},
      {"XDG_DATA_HOME", home + "/.local/share"},
      {"XDG_CACHE_HOME", home + "/.cache"},
  };
  std::vector<std::string> result;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text(*entry);
    const bool replaced = std::any_of(overrides.begin(), overrides.end(),
                                      [&](const auto& pair) { return text.rfind(pair.first + "=", 0) == 0; });
    if (!replaced) result.push_back(text);
  }
  for (const auto& [name, value] : overrides) result.push_back(name + "=" + value);
  return result;
}

// Runs one child to its end with standard output thrown away and standard
// error kept in errorFile; its figures come from its own resource usage.
TChildResult RunChild(const std::vector<std::string>& arguments, std::vector<std::string>& environment,
                      const std::string& errorFile) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  pid_t child = 0;
  const int spawnError = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);

  TChildResult result;
  if (spawnError != 0) return result;
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return result;
  result.Started = true;
  result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  result.CpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
  return result;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Runs each tool once per round, in turn, so that whatever else the machine
// does in the meantime weighs on every tool alike; an empty argument list is
// a tool that is missing and stays unmeasured.
std::vector<TToolFigures> MeasureInTurn(const std::vector<std::vector<std::string>>& tools, int runs,
                                        std::vector<std::string>& environment, const std::string& errorFile) {
  std::vector<TToolFigures> figures(tools.size());
  std::vector<std::vector<double>> times(tools.size());
  std::vector<bool> started(tools.size(), true);
  for (int run = 0; run < runs; ++run) {
    for (std::size_t t = 0; t < tools.size(); ++t) {
      if (tools[t].empty() || !started[t]) continue;
      const TChildResult child = RunChild(tools[t], environment, errorFile);
      if (!child.Started) {
        started[t] = false;
        continue;
      }
      // A failing run is still timed: a conversion that finds nothing to
      // write costs what it costs, and the table says it failed.
      if (figures[t].ExitCode == 0) figures[t].ExitCode = child.ExitCode;
      times[t].push_back(child.CpuMs);
    }
  }
  for (std::size_t t = 0; t < tools.size(); ++t)
    if (started[t] && !times[t].empty()) figures[t].MedianMs = Median(times[t]);
  return figures;
}

std::string FirstLine(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readLine().trimmed().toStdString();
}

qsizetype CountTransactions(const QString& qfxPath) {
  QFile file(qfxPath);
  if (!file.open(QIODevice::ReadOnly)) return 0;
  return file.readAll().count("<STMTTRN>");
}

std::string Cell(const std::optional<double>& ms) {
  char text[32];
  if (ms) {
    std::snprintf(text, sizeof text, "%10.1f", *ms);
  } else {
    std::snprintf(text, sizeof text, "%10s", "-");
  }
  return text;
}

std::string Ratio(const std::optional<double>& ours, const std::optional<double>& theirs) {
  char text[32];
  if (ours && theirs && *theirs > 0) {
    std::snprintf(text, sizeof text, "%8.2fx", *ours / *theirs);
  } else {
    std::snprintf(text, sizeof text, "%9s", "-");
  }
  return text;
}

void WholeProcess() {
  QTemporaryDir dir;
  const QString scratch = dir.path();
  std::vector<std::string> environment = ChildEnvironment(scratch);
  const std::string program = VARNOKA_PROGRAM;
  const std::string mutool = QStandardPaths::findExecutable(QStringLiteral("mutool")).toStdString();
  const std::string pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext")).toStdString();
  const std::string errorFile = (scratch + QStringLiteral("/stderr.txt")).toStdString();
  if (mutool.empty()) std::printf("mutool not found (Debian package mupdf-tools): its column stays empty\n");
  if (pdftotext.empty())
    std::printf("pdftotext not found (Debian package poppler-utils): its column stays empty\n");

  std::printf("CPU ms (user+sys) per process, median of the runs\n");
  std::printf("%6s %5s %10s %10s %10s %10s %9s %9s %9s  %s\n", "pages", "runs", "varnoka", "+layout", "mutool",
              "pdftotext", "/mutool", "+l/mutool", "/pdftotxt", "transactions written/rows");
  std::optional<double> onePageMs;
  double worstRatio = 0;
  int worstPages = 0;
  double worstBothRatio = 0;
  int worstBothPages = 0;
  bool allCompared = true;
  // Whether every size converted in full; figures of a conversion that
  // failed or lost rows say little about the targets.
  bool allConverted = true;
  for (const TSize& size : kSizes) {
    const QString pdf = scratch + QStringLiteral("/statement-%1.pdf").arg(size.Pages);
    const QString qfx = scratch + QStringLiteral("/statement-%1.qfx").arg(size.Pages);
    const int rows = size.Pages * kRowsPerPage;
    if (!TestSupport::SampleStatements::LongChecking(size.Pages, kRowsPerPage).Save(pdf)) {
      std::printf("could not write %s\n", qPrintable(pdf));
      allCompared = allConverted = false;
      continue;
    }
    const std::string in = pdf.toStdString();
    const std::string out = qfx.toStdString();
    std::vector<std::vector<std::string>> tools = {
        {program, in, out},
        {program, "--reader=layout", in, out},
        mutool.empty() ? std::vector<std::string>() : std::vector<std::string>{mutool, "draw", "-F", "stext", "-o", "/dev/null", in},
        pdftotext.empty() ? std::vector<std::string>() : std::vector<std::string>{pdftotext, "-bbox", in, "/dev/null"},
    };
    // Our error line is kept from a plain run of our own, the last one.
    const std::vector<TToolFigures> figures = MeasureInTurn(tools, size.Runs, environment, errorFile);
    const TToolFigures& ours = figures[0];
    const TToolFigures& both = figures[1];
    const TToolFigures& mu = figures[2];
    const TToolFigures& poppler = figures[3];
    std::string ourError;
    if (ours.ExitCode != 0) {
      RunChild(tools[0], environment, errorFile);
      ourError = FirstLine(errorFile);
    }
    // The QFX counted below is the last round's, written with both readers.
    const qsizetype found = CountTransactions(qfx);
    std::printf("%6d %5d %s %s %s %s %s %s %s  %lld/%d\n", size.Pages, size.Runs, Cell(ours.MedianMs).c_str(),
                Cell(both.MedianMs).c_str(), Cell(mu.MedianMs).c_str(), Cell(poppler.MedianMs).c_str(),
                Ratio(ours.MedianMs, mu.MedianMs).c_str(), Ratio(both.MedianMs, mu.MedianMs).c_str(),
                Ratio(ours.MedianMs, poppler.MedianMs).c_str(), static_cast<long long>(found), rows);
    if (!ours.MedianMs) std::printf("       varnoka did not start: %s\n", program.c_str());
    if (ours.ExitCode != 0) std::printf("       varnoka exit %d: %s\n", ours.ExitCode, ourError.c_str());
    if (mu.ExitCode != 0) std::printf("       mutool exit %d\n", mu.ExitCode);
    if (poppler.ExitCode != 0) std::printf("       pdftotext exit %d\n", poppler.ExitCode);
    std::fflush(stdout);

    if (ours.ExitCode != 0 || found != rows) allConverted = false;
    if (size.Pages == 1) onePageMs = ours.MedianMs;
    if (both.MedianMs && mu.MedianMs && *mu.MedianMs > 0 && *both.MedianMs / *mu.MedianMs > worstBothRatio) {
      worstBothRatio = *both.MedianMs / *mu.MedianMs;
      worstBothPages = size.Pages;
    }
    if (ours.MedianMs && mu.MedianMs && *mu.MedianMs > 0) {
      const double ratio = *ours.MedianMs / *mu.MedianMs;
      if (ratio > worstRatio) {
        worstRatio = ratio;
        worstPages = size.Pages;
      }
    } else {
      allCompared = false;
    }
  }

  const char* caveat = allConverted ? "" : " (not judged: the conversion failed or lost rows above)";
  if (onePageMs) {
    std::printf("target: 1 page under %.0f ms: %.1f ms, %s%s\n", kOnePageTargetMs, *onePageMs,
                *onePageMs < kOnePageTargetMs ? "met" : "MISSED", caveat);
  } else {
    std::printf("target: 1 page under %.0f ms: not measured\n", kOnePageTargetMs);
  }
  if (worstPages > 0) {
    std::printf("target: within %.0fx of mutool at every size: worst %.2fx at %d pages, %s%s%s\n",
                kMutoolRatioTarget, worstRatio, worstPages,
                worstRatio <= kMutoolRatioTarget ? "met" : "MISSED",
                allCompared ? "" : " (some sizes not compared)", caveat);
  } else {
    std::printf("target: within %.0fx of mutool at every size: not measured\n", kMutoolRatioTarget);
  }
  if (worstBothPages > 0) {
    std::printf("target: both readers and the check within %.1fx of mutool at every size: worst %.2fx at %d pages, "
                "%s%s\n",
                kBothReadersRatioTarget, worstBothRatio, worstBothPages,
                worstBothRatio <= kBothReadersRatioTarget ? "met" : "MISSED", caveat);
  } else {
    std::printf("target: both readers and the check within %.1fx of mutool at every size: not measured\n",
                kBothReadersRatioTarget);
  }
  std::fflush(stdout);
}

const Bench::TBenchRegistration kRegistration("whole process", WholeProcess);

}  // namespace
