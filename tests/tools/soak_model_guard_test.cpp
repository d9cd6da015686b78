// The soak's model guard: the shipped levels' shortest solutions, swipe by
// swipe, read off the game agree with the solver's model; and a game that
// ends a swipe otherwise than the model is named by what differs.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/Log.h"
#include "engine/World.h"
#include "game/Game.h"
#include "game/levelfile/LevelValidator.h"
#include "game/scene/SceneNames.h"
#include "tools/soak/ModelGuard.h"
#include "tools/solve/LevelBoard.h"
#include "tools/solve/Solver.h"

namespace {

namespace fs = std::filesystem;
using soak::Ending;
using soak::Reading;

const std::string kContent = ROOKERY_SOURCE_DIR "/content";

// One level scene opened directly, played by swipes the way the soak plays.
class GuardedLevel {
 public:
  explicit GuardedLevel(int level) {
    // The game's notes to the log stay out of the test's output; an error fails it.
    previousSink_ = eng::Log::SetSink([](eng::LogLevel level, const std::string& line) {
      if (level == eng::LogLevel::Error) ADD_FAILURE() << line;
    });
    game::SetUpWorld(world_, kContent);
    world_.LoadScene(std::to_string(level));
    guard_.SceneLoaded(world_, kContent);
    for (int i = 0; i < 60; ++i) world_.Step(1.0f / 60);
  }

  ~GuardedLevel() { eng::Log::SetSink(std::move(previousSink_)); }

  bool Active() const { return guard_.Active(); }

  // The reading once the board has been at rest two frames in a row.
  std::optional<Reading> AtRest() {
    std::optional<Reading> last;
    for (int i = 0; i < 1200; ++i) {
      std::optional<Reading> now = guard_.Read(world_);
      if (now && last && now->ending == last->ending && now->state == last->state) return now;
      last = std::move(now);
      world_.Step(1.0f / 60);
    }
    return std::nullopt;
  }

  void Swipe(solve::Dir dir) {
    eng::Input& in = world_.GetInput();
    if (auto hero = world_.Find(game::names::kHero)) {
      if (auto at = world_.WorldToScreen(hero.Position())) in.pointer = *at;
    }
    in.pointerDown = in.pointerHeld = true;
    world_.Step(1.0f / 60);
    const float axes[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};  // up, right, down, left
    in.axes["Horizontal"] = axes[static_cast<int>(dir)][0];
    in.axes["Vertical"] = axes[static_cast<int>(dir)][1];
    for (int i = 0; i < 3; ++i) world_.Step(1.0f / 60);
    in.pointerHeld = false;
    in.pointerUp = true;
    in.axes["Horizontal"] = in.axes["Vertical"] = 0;
    world_.Step(1.0f / 60);
  }

  const soak::ModelGuard& Guard() const { return guard_; }

 private:
  eng::Log::Sink previousSink_;
  eng::World world_;
  soak::ModelGuard guard_;
};

solve::Board BoardOf(int level) {
  const auto checked = game::levelfile::CheckLevelFile(
      kContent + "/levels/" + std::to_string(level) + ".txt", std::to_string(level));
  std::string error;
  return *solve::BoardFromLevel(checked.file, error);
}

// Guards walk on their own clock, which the solution's waits are timed to:
// those levels are the runner's to replay.
TEST(ModelGuard, AgreesWithTheGameOnEveryStepOfTheShippedSolutions) {
  int checked = 0;
  for (int level = 1; fs::exists(kContent + "/levels/" + std::to_string(level) + ".txt"); ++level) {
    const solve::Board board = BoardOf(level);
    if (!board.guards.empty()) continue;
    const solve::Solution solution = solve::Solve(board);
    ASSERT_TRUE(solution.found) << "level " << level;
    GuardedLevel game(level);
    ASSERT_TRUE(game.Active()) << "level " << level;
    for (const solve::Step& step : solution.steps) {
      const std::optional<Reading> before = game.AtRest();
      ASSERT_TRUE(before) << "level " << level;
      game.Swipe(step.dir);
      const std::optional<Reading> after = game.AtRest();
      ASSERT_TRUE(after) << "level " << level << " never came to rest";
      EXPECT_EQ(game.Guard().Compare(*before, step.dir, *after), "") << "level " << level;
      ++checked;
    }
    EXPECT_EQ(game.AtRest()->ending, Ending::Won) << "level " << level;
  }
  EXPECT_GT(checked, 500);
}

// A defeat runs the winner's end sequence too: the guard must read it as lost.
TEST(ModelGuard, ReadsAFallAsALoss) {
  const solve::Rules rules(BoardOf(2));
  int falls = 0;
  for (const solve::Dir dir :
       {solve::Dir::Up, solve::Dir::Right, solve::Dir::Down, solve::Dir::Left}) {
    if (rules.Swipe(rules.Start(), dir).outcome != solve::Outcome::Lost) continue;
    GuardedLevel game(2);
    const std::optional<Reading> before = game.AtRest();
    ASSERT_TRUE(before);
    game.Swipe(dir);
    const std::optional<Reading> after = game.AtRest();
    ASSERT_TRUE(after) << solve::DirWord(dir);
    EXPECT_EQ(after->ending, Ending::Lost) << solve::DirWord(dir);
    EXPECT_EQ(game.Guard().Compare(*before, dir, *after), "") << solve::DirWord(dir);
    ++falls;
  }
  EXPECT_GT(falls, 0) << "level 2 has a hole beside the knight";
}

struct Tampering {
  const char* name;
  std::function<void(Reading&)> change;
  const char* said;  // what the message names
};

// Level 25: a push to the right rolls the barrel into the pit beside the knight.
const Tampering kTamperings[] = {
    {"HeroCell", [](Reading& r) { ++r.state.hero; }, "the hero's cell: the model says row 4"},
    {"HeroLevel", [](Reading& r) { ++r.state.level; }, "the hero's level: the model says 1"},
    {"PieceTaken", [](Reading& r) { r.state.removed ^= 1; },
     "princess at row 2, column 4: the model says there, the game gone"},
    {"BarrelStanding", [](Reading& r) { r.state.fallen = 0; },
     "the barrel from row 4, column 3: the model says fallen, the game standing"},
    {"Won", [](Reading& r) { r.ending = Ending::Won; },
     "the model says still playing, the game won"},
    {"Lost", [](Reading& r) { r.ending = Ending::Lost; },
     "the model says still playing, the game lost"},
};

class ModelGuardDifference : public testing::TestWithParam<Tampering> {};

TEST_P(ModelGuardDifference, IsNamedWithTheBoardBefore) {
  GuardedLevel game(25);
  const std::optional<Reading> before = game.AtRest();
  ASSERT_TRUE(before);
  game.Swipe(solve::Dir::Right);
  std::optional<Reading> after = game.AtRest();
  ASSERT_TRUE(after);
  ASSERT_EQ(game.Guard().Compare(*before, solve::Dir::Right, *after), "");
  GetParam().change(*after);
  const std::string message = game.Guard().Compare(*before, solve::Dir::Right, *after);
  EXPECT_NE(message.find(std::string("swipe right: ") + GetParam().said), std::string::npos)
      << message;
  EXPECT_NE(message.find("the board before it:\n  #  #  #"), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(Tamperings, ModelGuardDifference, testing::ValuesIn(kTamperings),
                         [](const auto& info) { return std::string(info.param.name); });

// The model leaves guards to the solver's timeline: a loss it does not foresee
// on a guard's board is the guard's.
TEST(ModelGuard, LeavesALossOnAGuardsBoardToTheGuard) {
  const solve::Board board = BoardOf(104);
  ASSERT_FALSE(board.guards.empty());
  GuardedLevel game(104);
  const std::optional<Reading> before = game.AtRest();
  ASSERT_TRUE(before);
  const solve::Rules rules(board);
  for (const solve::Dir dir :
       {solve::Dir::Up, solve::Dir::Right, solve::Dir::Down, solve::Dir::Left}) {
    if (rules.Swipe(before->state, dir).outcome != solve::Outcome::Moved) continue;
    Reading lost{rules.Swipe(before->state, dir).next, Ending::Lost};
    EXPECT_EQ(game.Guard().Compare(*before, dir, lost), "") << solve::DirWord(dir);
  }
}

}  // namespace
