// Builds something on a worker thread while the calling thread does other work
// (the desktop makes its game session while the window and GL context open).
// Join hands over the result. The engine's log sink belongs to a thread, so
// the worker's lines are kept and written to the joining thread's log at Join,
// in their order; an exception thrown in the worker is thrown again by Join.
#pragma once

#include <functional>
#include <future>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace rookery::frontend {

template <typename T>
class BackgroundBuild {
 public:
  explicit BackgroundBuild(std::function<T()> build)
      : done_(std::async(std::launch::async, [this, build = std::move(build)] {
          eng::LogCapture capture;
          // Kept on the way out, also when the build throws.
          struct Keep {
            eng::LogCapture& from;
            std::vector<eng::LogCapture::Line>& to;
            ~Keep() { to = from.Lines(); }
          } keep{capture, lines_};
          return build();
        })) {}
  // Waits for the worker when Join was not called (the caller failed first).
  ~BackgroundBuild() {
    if (done_.valid()) done_.wait();
  }
  BackgroundBuild(const BackgroundBuild&) = delete;
  BackgroundBuild& operator=(const BackgroundBuild&) = delete;

  // Waits for the build, logs its lines here and returns what it made (or
  // throws what it threw). Once only.
  T Join() {
    done_.wait();
    for (const eng::LogCapture::Line& line : lines_) {
      switch (line.level) {
        case eng::LogLevel::Debug:
          eng::Log::Debug(line.text);
          break;
        case eng::LogLevel::Info:
          eng::Log::Info(line.text);
          break;
        case eng::LogLevel::Warning:
          eng::Log::Warning(line.text);
          break;
        case eng::LogLevel::Error:
          eng::Log::Error(line.text);
          break;
      }
    }
    return done_.get();
  }

 private:
  std::vector<eng::LogCapture::Line> lines_;  // before done_: the worker writes it
  std::future<T> done_;
};

}  // namespace rookery::frontend
