#pragma once
// The engine's debug log. Everything the game reports goes through here; tests
// and the headless runner install a sink to capture the lines.
#include <functional>
#include <string>
#include <vector>

namespace eng {

// Debug: what the game does for its developer's eyes (each host call, level
// select's scroll); a captured log and a debug build's console show it, a
// release build's console leaves it out. Warning: something was wrong and has
// been mended (a saved level that names no scene), so play goes on as it
// should. Error: a step could not do its work.
enum class LogLevel { Debug, Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;

  static void Debug(const std::string& line);
  static void Info(const std::string& line);
  static void Warning(const std::string& line);
  static void Error(const std::string& line);

  // Whether a console (the default sink, the browser's) writes Debug lines:
  // in a debug build only.
  static bool ConsoleShowsDebug();

  // Replaces the calling thread's sink (default: stderr). Returns the previous
  // one so a scope can put it back.
  static Sink SetSink(Sink sink);
};

// Installs a capturing sink for its lifetime; restores the previous sink after.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  struct Line {
    LogLevel level;
    std::string text;
  };
  const std::vector<Line>& Lines() const { return lines_; }
  int ErrorCount() const;
  bool Contains(const std::string& fragment) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
  Log::Sink previous_;
};

}  // namespace eng
