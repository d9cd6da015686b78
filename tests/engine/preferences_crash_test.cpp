// Crash safety of the preference store: a writer process playing frames is
// killed with SIGKILL at random moments, again and again, and after every kill
// the file must load cleanly, hold the writes of one frame whole (never part
// of a frame), and hold every frame that had finished before the kill.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "support/TempDir.h"

namespace {

constexpr int kKills = 240;
// Write number n goes to key n % kKeys, and frame f makes writes kKeys * f to
// kKeys * f + kKeys - 1, one to each key; two keys hold integers, one a text
// whose length changes from write to write so a torn file would show.
constexpr int64_t kKeys = 3;
const std::array<std::string, kKeys> kKeyNames = {"level", "score", "languageName"};

std::string TextFor(int64_t n) {
  return std::string(static_cast<size_t>(n % 37), '#') + std::to_string(n);
}

// Recovers the write number from a stored value; -1 when it is no value any
// write of this key could have produced.
int64_t WriteNumber(int key, const eng::Preferences& store) {
  const std::string& name = kKeyNames[key];
  if (key < 2) {
    const int32_t n = store.GetInt(name, -1);
    return n >= 0 && n % kKeys == key ? n : -1;
  }
  const std::string text = store.GetString(name, "");
  const size_t digits = text.find_first_not_of('#');
  if (digits == std::string::npos) return -1;
  const int64_t n = std::stoll(text.substr(digits));
  return n % kKeys == key && TextFor(n) == text ? n : -1;
}

// The child: plays frames from `first` on and reports each finished frame.
[[noreturn]] void Writer(const std::string& path, int64_t first, int report_fd) {
  eng::Preferences store(eng::MakeFileBackend(path));
  for (int64_t frame = first; frame < first + 1000000; ++frame) {
    for (int key = 0; key < kKeys; ++key) {
      const int64_t n = frame * kKeys + key;
      if (key < 2) {
        store.SetInt(kKeyNames[key], static_cast<int32_t>(n));
      } else {
        store.SetString(kKeyNames[key], TextFor(n));
      }
    }
    store.Flush();  // the end of the frame
    if (write(report_fd, &frame, sizeof frame) != sizeof frame) _exit(2);
  }
  _exit(0);
}

// Reads all acknowledgements until the writer's end of the pipe closes.
int64_t DrainAcks(int fd, int64_t last) {
  int64_t n;
  ssize_t got;
  while ((got = read(fd, &n, sizeof n)) != 0) {
    if (got == sizeof n) last = n;
    if (got < 0 && errno != EINTR) break;
  }
  return last;
}

TEST(PreferencesCrash, SurvivesSigkillAtRandomMoments) {
  rookery_test::TempDir dir;
  const std::string path = (dir.path() / "preferences.json").string();
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> pause_us(0, 3000);

  int64_t finished = -1;  // the last frame known to be on disk
  int64_t next = 0;

  for (int round = 0; round < kKills; ++round) {
    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipe_fds[0]);
      Writer(path, next, pipe_fds[1]);
    }
    close(pipe_fds[1]);

    // Most rounds wait for the first finished frame so the kill lands among
    // frames; every eighth kills the writer while it may still be loading.
    int64_t last_ack = -1;
    if (round % 8 != 0) {
      int64_t n;
      if (read(pipe_fds[0], &n, sizeof n) == sizeof n) last_ack = n;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(pause_us(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer ended on its own";
    last_ack = DrainAcks(pipe_fds[0], last_ack);
    close(pipe_fds[0]);

    // Only the frame in flight may have landed beyond the last finished one.
    const int64_t in_flight = last_ack >= 0 ? last_ack + 1 : next;
    finished = std::max(finished, last_ack);

    eng::LogCapture log;
    const eng::Preferences store(eng::MakeFileBackend(path));
    ASSERT_EQ(log.ErrorCount(), 0) << "round " << round << ": " << log.Lines().front().text;
    if (finished < 0 && store.Values().empty()) {
      next = in_flight + 1;
      continue;
    }
    std::array<int64_t, kKeys> frames{};
    for (int key = 0; key < kKeys; ++key) {
      const int64_t stored = WriteNumber(key, store);
      ASSERT_GE(stored, 0) << "round " << round << ": " << kKeyNames[key]
                           << " holds a value never written";
      frames[key] = stored / kKeys;
    }
    ASSERT_EQ(frames[0], frames[1]) << "round " << round << ": part of a frame";
    ASSERT_EQ(frames[0], frames[2]) << "round " << round << ": part of a frame";
    EXPECT_GE(frames[0], finished) << "round " << round << ": lost a finished frame";
    EXPECT_LE(frames[0], in_flight) << "round " << round << ": a frame from the future";
    finished = std::max(finished, frames[0]);
    next = in_flight + 1;
  }
}

}  // namespace
