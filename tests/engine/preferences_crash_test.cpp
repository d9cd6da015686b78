// Crash safety of the preference store: a writer process is killed with
// SIGKILL at random moments, again and again, and after every kill the file
// must load cleanly, hold only values that were really written, and hold
// every write that had returned before the kill.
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
// Write number n goes to key n % kKeys; two keys hold integers, one a text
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

// The child: writes numbers from `first` on and reports each returned write.
[[noreturn]] void Writer(const std::string& path, int64_t first, int report_fd) {
  eng::Preferences store(eng::MakeFileBackend(path));
  for (int64_t n = first; n < first + 1000000; ++n) {
    const int key = static_cast<int>(n % kKeys);
    if (key < 2) {
      store.SetInt(kKeyNames[key], static_cast<int32_t>(n));
    } else {
      store.SetString(kKeyNames[key], TextFor(n));
    }
    if (write(report_fd, &n, sizeof n) != sizeof n) _exit(2);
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

  std::array<int64_t, kKeys> acknowledged = {-1, -1, -1};  // last returned write per key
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

    // Most rounds wait for the first returned write so the kill lands among
    // writes; every eighth kills the writer while it may still be loading.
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

    // Writes numbered after the last acknowledged one may or may not have landed,
    // but only the one in flight can: the next write had not started.
    const int64_t in_flight = last_ack >= 0 ? last_ack + 1 : next;
    for (int64_t n = next; n <= last_ack; ++n) acknowledged[n % kKeys] = n;

    eng::LogCapture log;
    const eng::Preferences store(eng::MakeFileBackend(path));
    ASSERT_EQ(log.ErrorCount(), 0) << "round " << round << ": " << log.Lines().front().text;
    for (int key = 0; key < kKeys; ++key) {
      const int64_t stored = WriteNumber(key, store);
      if (acknowledged[key] < 0 && !store.Has(kKeyNames[key])) continue;
      ASSERT_GE(stored, 0) << "round " << round << ": " << kKeyNames[key]
                           << " holds a value never written";
      EXPECT_GE(stored, acknowledged[key]) << "round " << round << ": lost a returned write";
      EXPECT_LE(stored, in_flight) << "round " << round << ": value from the future";
      acknowledged[key] = std::max(acknowledged[key], stored);
    }
    next = in_flight + 1;
  }
}

}  // namespace
