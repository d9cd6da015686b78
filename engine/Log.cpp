/*
 * Sends each line straight to a sink that belongs to the calling thread and writes to stderr until
 * SetSink swaps in another. A LogCapture is such a swap tied to a scope: its sink appends to its
 * own list, and its destructor reinstalls the sink it displaced. Captures therefore have to end on
 * the thread that began them, the innermost first.
 */
#include "engine/Log.h"

#include <algorithm>
#include <iostream>

namespace eng {
namespace {

// One sink a thread: a world runs on one thread, so a capture sees the lines
// of its own world even while other worlds run beside it.
Log::Sink& CurrentSink() {
  thread_local Log::Sink sink = [](LogLevel level, const std::string& line) {
    if (level == LogLevel::Debug && !Log::ConsoleShowsDebug()) return;
    std::cerr << (level == LogLevel::Error     ? "error: "
                  : level == LogLevel::Warning ? "warning: "
                                               : "")
              << line << '\n';
  };
  return sink;
}

}  // namespace

void Log::Debug(const std::string& line) { CurrentSink()(LogLevel::Debug, line); }
void Log::Info(const std::string& line) { CurrentSink()(LogLevel::Info, line); }
void Log::Warning(const std::string& line) { CurrentSink()(LogLevel::Warning, line); }
void Log::Error(const std::string& line) { CurrentSink()(LogLevel::Error, line); }

bool Log::ConsoleShowsDebug() {
#ifdef NDEBUG
  return false;
#else
  return true;
#endif
}

Log::Sink Log::SetSink(Sink sink) {
  // A moved-from std::function has no specified content, so the new sink goes in at once, before
  // anything can log through the old slot.
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

LogCapture::LogCapture() {
  previous_ = Log::SetSink([this](LogLevel level, const std::string& text) {
    lines_.push_back({level, text});
  });
}

// The installed sink holds `this`; taking it out here, before the members are destroyed, keeps
// later lines from reaching a dead list.
LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

int LogCapture::ErrorCount() const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                        [](const Line& l) { return l.level == LogLevel::Error; }));
}

bool LogCapture::Contains(const std::string& fragment) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const Line& l) { return l.text.find(fragment) != std::string::npos; });
}

}  // namespace eng
