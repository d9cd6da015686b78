#pragma once
// A console reporter that also keeps each benchmark's time and, at the end,
// prints one line per benchmark family ("LevelFrame/12" is family
// "LevelFrame"): its median and worst over the levels, and the worst against
// its budget as a ratio. Budgets are targets to read, not tests: nothing fails.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

struct Budget {
  std::string family;
  std::string what;
  double microseconds;  // 0: reported without a budget
};

class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  // Plain text: the output usually goes to a log file.
  explicit SummaryReporter(std::vector<Budget> budgets)
      : ConsoleReporter(OO_None), budgets_(std::move(budgets)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      const std::string name = run.run_name.function_name;
      const auto slash = name.find('/');
      const double us =
          run.GetAdjustedRealTime() * 1e6 / benchmark::GetTimeUnitMultiplier(run.time_unit);
      times_[name.substr(0, slash)].push_back(
          {us, slash == std::string::npos ? "" : name.substr(slash + 1)});
    }
  }

  void PrintTable(size_t levels) const {
    std::printf("\n%zu levels in content/levels\n", levels);
    std::printf("%-36s %6s %11s %11s %-7s %9s %12s\n", "measure", "cases", "median us", "worst us",
                "(level)", "budget us", "worst/budget");
    for (const Budget& b : budgets_) PrintLine(b);
  }

 private:
  struct Time {
    double us;
    std::string level;
  };

  void PrintLine(const Budget& b) const {
    auto found = times_.find(b.family);
    if (found == times_.end() || found->second.empty()) {
      std::printf("%-36s %6s\n", b.what.c_str(), "none");
      return;
    }
    std::vector<Time> times = found->second;
    std::sort(times.begin(), times.end(), [](const Time& x, const Time& y) { return x.us < y.us; });
    const double median = times.size() % 2
                              ? times[times.size() / 2].us
                              : (times[times.size() / 2 - 1].us + times[times.size() / 2].us) / 2;
    const Time& worst = times.back();
    const std::string level = worst.level.empty() ? "" : "(" + worst.level + ")";
    if (b.microseconds > 0) {
      std::printf("%-36s %6zu %11.2f %11.2f %-7s %9.0f %12.3f\n", b.what.c_str(), times.size(),
                  median, worst.us, level.c_str(), b.microseconds, worst.us / b.microseconds);
    } else {
      std::printf("%-36s %6zu %11.2f %11.2f %-7s %9s %12s\n", b.what.c_str(), times.size(), median,
                  worst.us, level.c_str(), "-", "-");
    }
  }

  std::vector<Budget> budgets_;
  std::map<std::string, std::vector<Time>> times_;
};

// Removes `flag` from the command line; true when it was there.
inline bool TakeFlag(int& argc, char** argv, const char* flag) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], flag) != 0) continue;
    for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
    --argc;
    return true;
  }
  return false;
}

}  // namespace bench
