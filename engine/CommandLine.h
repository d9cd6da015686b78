#pragma once
// The command line of every program (the desktop game and the tools): CLI11
// reads the options and writes the help; this adds what all our programs share.
// `--help` and `--version` print to standard output and exit 0; a mistake
// prints one line naming the option and the bad value, then a hint, and exits 2.
#include <CLI/CLI.hpp>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace eng {

class CommandLine {
 public:
  CommandLine(std::string program, std::string description);

  CLI::App& Options() { return app_; }

  // Returns the exit status when the program should stop now (help, version
  // or a mistake), nothing when it should go on.
  std::optional<int> Parse(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

 private:
  std::string program_;
  CLI::App app_;
};

// Value checks for numeric options. CLI11's own report a conversion failure
// without the option's range; these name the value and what was expected.
CLI::Validator WholeNumber(int64_t min, int64_t max);
// A finite decimal number above `min` and at most `max`.
CLI::Validator NumberAbove(double min, double max);

// "rookery 1.2.0", the same in every program.
std::string VersionLine(const std::string& program);

}  // namespace eng
