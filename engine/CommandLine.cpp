/*
 * Wraps a CLI11 parser so that a program learns from one call whether to go on or which exit code
 * to return. The validators built here check an option's text during that parse; a message they
 * return becomes a parse error, printed with the program's name.
 */
#include "engine/CommandLine.h"

#include <charconv>
#include <cmath>
#include <ostream>
#include <sstream>

namespace eng {
namespace {

// The whole text must be the number: "12abc" and " 12" are mistakes, not 12.
template <typename T>
std::optional<T> ReadWhole(const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  // from_chars stops at the first character it can't use, so "12abc" leaves ptr short of end;
  // empty or out-of-range text sets ec.
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::string Shown(double number) {
  std::ostringstream text;
  // A stream writes 0.5 where std::to_string would write 0.500000.
  text << number;
  return text.str();
}

}  // namespace

CommandLine::CommandLine(std::string program, std::string description)
    : program_(program), app_(std::move(description), std::move(program)) {
  app_.set_version_flag("--version", VersionLine(program_), "Print the version and exit");
  app_.get_formatter()->column_width(26);
}

// Empty means carry on; otherwise the exit code, 0 after help or version, 2 after a mistake. Help
// and version requests derive from ParseError, so their handlers must come first.
std::optional<int> CommandLine::Parse(int argc, const char* const* argv, std::ostream& out,
                                      std::ostream& err) {
  try {
    app_.parse(argc, argv);
    return std::nullopt;
  } catch (const CLI::CallForHelp&) {
    out << app_.help();
    return 0;
  } catch (const CLI::CallForVersion&) {
    out << VersionLine(program_) << "\n";
    return 0;
  } catch (const CLI::ParseError& error) {
    err << program_ << ": " << error.what() << "\nTry '" << program_
        << " --help' for the options.\n";
    return 2;
  }
}

CLI::Validator WholeNumber(int64_t min, int64_t max) {
  const std::string range = std::to_string(min) + " to " + std::to_string(max);
  return CLI::Validator(
      [min, max, range](std::string& text) -> std::string {
        const auto value = ReadWhole<int64_t>(text);
        // An empty string tells CLI11 the text is accepted.
        if (value && *value >= min && *value <= max) return "";
        return "'" + text + "' is not a whole number from " + range;
      },
      "", "whole number");
}

CLI::Validator NumberAbove(double min, double max) {
  const std::string range = "above " + Shown(min) + " and at most " + Shown(max);
  return CLI::Validator(
      [min, max, range](std::string& text) -> std::string {
        const auto value = ReadWhole<double>(text);
        // from_chars also reads "inf" and "nan", hence isfinite. With bounds 0 and 5, 0 is refused
        // and 5 accepted.
        if (value && std::isfinite(*value) && *value > min && *value <= max) return "";
        return "'" + text + "' is not a number " + range;
      },
      "", "number");
}

std::string VersionLine(const std::string& program) { return program + " " ROOKERY_VERSION; }

}  // namespace eng
