// The benchmark program's list of benchmarks. Each bench/*.cpp registers its
// own with a static TBenchRegistration; Main.cpp runs them all in name order,
// or those whose name contains the first command-line argument.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace Bench {

using TBenchFunction = std::function<void()>;

std::map<std::string, TBenchFunction>& Registry();

struct TBenchRegistration {
  TBenchRegistration(const std::string& name, TBenchFunction run) { Registry()[name] = std::move(run); }
};

// Peak resident memory of the process so far, in kilobytes.
long PeakMemoryKb();

}  // namespace Bench
