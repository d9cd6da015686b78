// Undo held to the solver's model on every shipped level. Each level's
// shortest solution is played through the runner with the solver's own
// timing (guards walk on their clock); after every swipe but the winning one
// the undo button takes it back, and the board read off the game must be the
// one before the swipe: the hero's cell and level, the pieces taken, the
// levers thrown, the princesses saved, the barrels' cells and falls. The same
// swipe, steered again from the restored press, must reach the board it
// reached the first time, and the level must be won in the end. The saved
// progress never changes by an undo, and the countdown is not given back.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/World.h"
#include "game/level/OnForLevelTimer.h"
#include "game/level/OnUndoButton.h"
#include "game/level/UndoHistory.h"
#include "game/levelfile/LevelValidator.h"
#include "game/scene/SceneNames.h"
#include "tools/run/Runner.h"
#include "tools/soak/ModelGuard.h"
#include "tools/solve/Check.h"
#include "tools/solve/LevelBoard.h"
#include "tools/solve/Solver.h"

namespace {

namespace fs = std::filesystem;
using soak::Ending;
using soak::Reading;

const std::string kContent = ROOKERY_SOURCE_DIR "/content";

std::string LevelPath(int level) { return kContent + "/levels/" + std::to_string(level) + ".txt"; }

run::Options OptionsFor(int level) {
  run::Options options;
  options.contentRoot = kContent;
  options.prefsSeed = {{"level", level}};
  return options;
}

// A level played through the runner the way the solver's replay plays it,
// with the board read off the world by the soak's model guard.
class UndoPlay {
 public:
  explicit UndoPlay(int level) : runner_(OptionsFor(level)) {
    loaded_ = runner_.Load(std::to_string(level));
    guard_.SceneLoaded(World(), kContent);
  }

  bool Ready() const { return loaded_ && guard_.Active(); }
  eng::World& World() { return runner_.World(); }
  std::optional<Reading> Read() { return guard_.Read(World()); }
  const soak::ModelGuard& Guard() const { return guard_; }
  // The reading once the board has stood still two frames in a row.
  std::optional<Reading> AtRest() {
    std::optional<Reading> previous;
    for (int i = 0; i < 1200; ++i) {
      std::optional<Reading> now = Read();
      if (now && previous && now->ending == previous->ending && now->state == previous->state)
        return now;
      previous = std::move(now);
      Frames(1);
    }
    return std::nullopt;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) runner_.StepFrame();
  }
  void Script(const std::string& text) { runner_.Run(run::ParseScript(text, "undo test")); }

  // The runner's swipe: a press on the knight, two frames of stick, the release.
  void Press() {
    eng::Input& in = World().GetInput();
    if (const eng::GameObject hero = World().Find(game::names::kHero)) {
      if (const auto at = World().WorldToScreen(hero.Position())) in.pointer = *at;
    }
    in.pointerDown = in.pointerHeld = true;
    Frames(1);
  }
  // The rest of the swipe, from a press already held.
  void SteerAndRelease(solve::Dir dir) {
    eng::Input& in = World().GetInput();
    const float axes[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};  // up, right, down, left
    in.pointerHeld = true;
    in.axes["Horizontal"] = axes[static_cast<int>(dir)][0];
    in.axes["Vertical"] = axes[static_cast<int>(dir)][1];
    Frames(2);
    in.pointerHeld = false;
    in.pointerUp = true;
    in.axes["Horizontal"] = in.axes["Vertical"] = 0;
    Frames(1);
  }
  void TapUndo() { Script(std::string("tap ") + game::names::kUndoButton + "\n"); }

  float Countdown() {
    const eng::GameObject timer = World().Find(game::names::kForLevelTimer);
    return timer ? timer.Get<game::OnForLevelTimer>()->timer : 0;
  }

 private:
  run::Runner runner_;
  soak::ModelGuard guard_;
  bool loaded_ = false;
};

// What differs between two readings, for the failure message.
std::string Differs(const Reading& want, const Reading& got) {
  const solve::State& a = want.state;
  const solve::State& b = got.state;
  std::string d;
  if (want.ending != got.ending) d += " ending";
  if (a.hero != b.hero) d += " hero cell " + std::to_string(a.hero) + "/" + std::to_string(b.hero);
  if (a.level != b.level) d += " hero level";
  if (a.removed != b.removed) d += " pieces taken";
  if (a.thrown != b.thrown) d += " levers";
  if (a.rescued != b.rescued) d += " princesses";
  if (a.barrel != b.barrel || a.fallen != b.fallen) d += " barrels";
  return d;
}

TEST(Undo, GivesBackTheBoardBeforeEachSwipeOfEveryShippedSolution) {
  int levels = 0, undone = 0;
  for (int level = 1; fs::exists(LevelPath(level)); ++level) {
    const auto checked = game::levelfile::CheckLevelFile(LevelPath(level), LevelPath(level));
    std::string error;
    const auto board = solve::BoardFromLevel(checked.file, error);
    ASSERT_TRUE(board) << "level " << level << ": " << error;
    const solve::Solution solution = solve::Solve(*board);
    ASSERT_TRUE(solution.found) << "level " << level;
    UndoPlay play(level);
    ASSERT_TRUE(play.Ready()) << "level " << level;
    std::optional<Reading> last;  // the board before the last swipe
    solve::Dir lastDir = solve::Dir::Up;
    for (size_t i = 0; i < solution.steps.size(); ++i) {
      const solve::Step& step = solution.steps[i];
      const std::string where = "level " + std::to_string(level) + ", swipe " +
                                std::to_string(i + 1) + " " + solve::DirWord(step.dir);
      play.Frames(step.wait);
      // The solution's timing lets the last slide end in the press's frame.
      play.Press();
      const std::optional<Reading> before = play.Read();
      ASSERT_TRUE(before) << where << ": the board is not at rest when it starts";
      // The swipe played again after its undo does what the model says.
      if (last) {
        EXPECT_EQ(play.Guard().Compare(*last, lastDir, *before), "") << where;
      }
      play.SteerAndRelease(step.dir);
      if (i + 1 == solution.steps.size()) {
        play.Frames(step.travel + step.settle);
        break;  // the win: no undo after it
      }
      const std::optional<Reading> after = play.AtRest();
      ASSERT_TRUE(after && after->ending == Ending::Playing) << where;
      const nlohmann::json saved = play.World().Prefs().ToJson();
      const float countdown = play.Countdown();
      ASSERT_TRUE(game::OnUndoButton::Offered(play.World())) << where;
      // Every swipe so far, each played again after its undo, is a step.
      EXPECT_EQ(game::UndoHistory::Of(play.World()).Steps(), i + 1) << where;
      play.TapUndo();
      const std::optional<Reading> back = play.Read();
      ASSERT_TRUE(back) << where << ": nothing at rest after the undo";
      EXPECT_TRUE(back->state == before->state && back->ending == Ending::Playing)
          << where << ": the undo gave back a different board:" << Differs(*before, *back);
      EXPECT_EQ(play.World().Prefs().ToJson(), saved) << where;
      EXPECT_LE(play.Countdown(), countdown) << where;
      ++undone;
      // The scene stands as it did with the press held: the same swipe again,
      // on the solution's timing from there.
      play.SteerAndRelease(step.dir);
      play.Frames(step.travel + step.settle);
      last = before;
      lastDir = step.dir;
    }
    EXPECT_FALSE(game::OnUndoButton::Offered(play.World())) << "level " << level << " won";
    const std::string panel = solve::PanelButton(checked.file.header.tutorial);
    play.Script((panel.empty() ? "" : "wait 3\ntap " + panel + "\n") + "until-scene " +
                std::to_string(level + 1) + " 20\n");
    EXPECT_EQ(play.World().CurrentScene(), std::to_string(level + 1)) << "level " << level;
    ++levels;
  }
  EXPECT_EQ(levels, 120);
  EXPECT_GT(undone, 600);
}

}  // namespace
