/*
 * Owns the benchmark table and runs each entry whose name contains the filter; an empty filter
 * matches every name.
 */
#include <sys/resource.h>

#include <cstdio>
#include <cstring>

#include "BenchRegistry.h"

namespace Bench {

std::map<std::string, TBenchFunction>& Registry() {
  // Built on first call, so registrations made during other files' static initialization find it
  // ready.
  static std::map<std::string, TBenchFunction> registry;
  return registry;
}

long PeakMemoryKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace Bench

int main(int argc, char** argv) {
  const char* filter = argc > 1 ? argv[1] : "";
  for (const auto& [name, run] : Bench::Registry()) {
    if (std::strstr(name.c_str(), filter) == nullptr) continue;
    std::printf("== %s\n", name.c_str());
    std::fflush(stdout);
    run();
  }
  return 0;
}
