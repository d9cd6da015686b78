// A second launch's word to the running copy: heard once per launch, never
// waited for, and refused where no copy listens.
#include <gtest/gtest.h>

#include <filesystem>

#include "frontends/desktop/RunningCopy.h"
#include "support/TempDir.h"

namespace {

using rookery::desktop::RunningCopy;

TEST(RunningCopy, HearsEachAskOnceAndIsGoneWithItsListener) {
  rookery_test::TempDir dir;
  const std::string socket = RunningCopy::SocketIn(dir.path().string());
  EXPECT_FALSE(RunningCopy::Ask(socket)) << "nobody listens yet";
  {
    const auto running = RunningCopy::Listen(socket);
    ASSERT_TRUE(running);
    EXPECT_FALSE(running->Asked());
    EXPECT_TRUE(RunningCopy::Ask(socket));
    EXPECT_TRUE(RunningCopy::Ask(socket));
    EXPECT_TRUE(running->Asked()) << "two asks between frames are one";
    EXPECT_FALSE(running->Asked());
  }
  EXPECT_FALSE(std::filesystem::exists(socket));
  EXPECT_FALSE(RunningCopy::Ask(socket));
}

// A socket left by a copy that crashed does not keep the next one from listening.
TEST(RunningCopy, TakesOverASocketLeftBehind) {
  rookery_test::TempDir dir;
  const std::string socket = RunningCopy::SocketIn(dir.path().string());
  auto crashed = RunningCopy::Listen(socket);
  ASSERT_TRUE(crashed);
  const auto next = RunningCopy::Listen(socket);
  ASSERT_TRUE(next);
  EXPECT_TRUE(RunningCopy::Ask(socket));
  EXPECT_TRUE(next->Asked());
}

TEST(RunningCopy, APathTooLongForASocketIsNoListener) {
  EXPECT_FALSE(RunningCopy::Listen("/tmp/" + std::string(200, 'r')));
  EXPECT_FALSE(RunningCopy::Ask("/tmp/" + std::string(200, 'r')));
}

}  // namespace
