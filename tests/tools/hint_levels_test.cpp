// The level's hint, answered by the solver from the board the game shows: from
// the start of every shipped level it is the first swipe of a shortest win;
// through the button it shows that swipe on the arrow, plays it on a second
// press (a swipe undo takes back) and counts beside the progress without
// changing it; and after a swipe
// that loses the level's last chance it says so and offers undo and a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/FolderContent.h"
#include "game/hero/Controll.h"
#include "game/level/GameManager.h"
#include "game/level/HintGiver.h"
#include "game/level/LevelResult.h"
#include "game/levelfile/LevelValidator.h"
#include "game/scene/SceneNames.h"
#include "game/scene/SceneServices.h"
#include "game/scene/Tutorials.h"
#include "tools/run/Runner.h"
#include "tools/solve/Hints.h"
#include "tools/solve/LevelBoard.h"

namespace {

namespace fs = std::filesystem;
using Kind = game::HintAnswer::Kind;

const std::string kContent = ROOKERY_SOURCE_DIR "/content";

struct Level {
  game::levelfile::LevelFile file;
  solve::Board board;
};

Level LevelOf(int number) {
  const std::string name = std::to_string(number) + ".txt";
  const auto checked =
      game::levelfile::CheckLevelFile(kContent + "/levels/" + name, "levels/" + name);
  std::string error;
  const auto board = solve::BoardFromLevel(checked.file, error);
  EXPECT_TRUE(board) << name << ": " << error;
  return {checked.file, board.value_or(solve::Board{})};
}

solve::Dir DirOf(float heading) { return static_cast<solve::Dir>(static_cast<int>(heading) / 90); }

// A level scene played through the headless runner, which lends the solver's
// hints to its world.
class PlayedLevel {
 public:
  explicit PlayedLevel(int number) : runner_(Options()) {
    EXPECT_TRUE(runner_.Load(std::to_string(number))) << runner_.Error();
    Run("frames 45");
  }
  void Run(const std::string& script) { runner_.Run(run::ParseScript(script, "test")); }
  eng::World& World() { return runner_.World(); }
  game::HintGiver& Giver() { return *World().Find(game::names::kHintGiver).Get<game::HintGiver>(); }
  game::Controll& Hero() { return *World().Find(game::names::kHero).Get<game::Controll>(); }

 private:
  static run::Options Options() {
    run::Options o;
    o.contentRoot = kContent;
    o.prefsSeed = {{"firstStart", 1}, {"level", 120}, {"curSkin", 1}};
    return o;
  }
  run::Runner runner_;
};

TEST(Hint, FromTheStartOfEveryLevelIsTheFirstSwipeOfAShortestWin) {
  solve::SolverHints hints;
  int levels = 0;
  for (int n = 1; fs::exists(kContent + "/levels/" + std::to_string(n) + ".txt"); ++n, ++levels) {
    const Level level = LevelOf(n);
    const solve::Solution best = solve::Solve(level.board);
    ASSERT_TRUE(best.found) << "level " << n;
    const int optimum = static_cast<int>(best.steps.size());
    PlayedLevel game(n);
    const game::BoardNow now = game.Giver().ReadBoard();
    std::string error;
    const auto state = solve::StateOf(level.board, now, error);
    const solve::Rules rules(level.board);
    ASSERT_TRUE(state) << "level " << n << ": " << error;
    EXPECT_EQ(*state, rules.Start()) << "level " << n << ": the board read is not the start";
    const game::HintAnswer hint = hints.Next(level.file, now, game.Giver().ReadGuards());
    ASSERT_EQ(hint.kind, Kind::Swipe) << "level " << n;
    // Timed from the guards as they stand, the hint may find a tighter way
    // than the search from the level's start, which allows for their clock.
    if (level.board.guards.empty()) {
      EXPECT_EQ(hint.swipes, optimum) << "level " << n;
    } else {
      EXPECT_LE(hint.swipes, optimum) << "level " << n;
    }
    // Without guards, any first swipe of a shortest win leaves one swipe fewer.
    if (!level.board.guards.empty()) continue;
    const solve::Move first = rules.Swipe(rules.Start(), DirOf(hint.heading));
    if (optimum == 1) {
      EXPECT_EQ(first.outcome, solve::Outcome::Won) << "level " << n;
      continue;
    }
    solve::SolveOptions after;
    after.start = first.next;
    const solve::Solution rest = solve::Solve(level.board, after);
    ASSERT_TRUE(rest.found) << "level " << n;
    EXPECT_EQ(static_cast<int>(rest.steps.size()), optimum - 1) << "level " << n;
  }
  EXPECT_EQ(levels, 120);
}

// The table of optima the top bar's "best" reads is the solver's: every
// shipped level, its fewest swipes. On a difference the message is the table
// to write.
TEST(Hint, TheTableOfOptimaIsTheSolvers) {
  solve::SolverHints table;
  table.ReadOptima(eng::FolderContent(kContent));
  std::string right;
  bool same = true;
  for (int n = 1; fs::exists(kContent + "/levels/" + std::to_string(n) + ".txt"); ++n) {
    const Level level = LevelOf(n);
    const solve::Solution best = solve::Solve(level.board);
    const int swipes = best.found ? static_cast<int>(best.steps.size()) : 0;
    right += std::to_string(n) + " " + std::to_string(swipes) + "\n";
    same = same && table.Optimum(level.file) == swipes;
  }
  EXPECT_TRUE(same) << "content/optima.txt should read:\n" << right;
}

TEST(Hint, ShowsTheSwipeOnTheArrowPlaysItOnASecondPressAndCountsApart) {
  const int n = 10;
  const Level level = LevelOf(n);
  const solve::Rules rules(level.board);
  const solve::Dir first = solve::Solve(level.board).steps.front().dir;
  PlayedLevel game(n);
  const auto progress = game.World().Prefs().Values();

  game.Run("tap b_hint\nframes 3");
  const eng::GameObject arrow = game.World().Find(game::names::kArrow);
  EXPECT_EQ(arrow.Position(), game.World().Find(game::names::kHero).Position());
  EXPECT_EQ(DirOf(game.Hero().oldRotY), first);
  EXPECT_EQ(game.Giver().shown, 1);
  EXPECT_EQ(game.World().Prefs().GetString(game::LevelResult::Key(n), ""),
            "best=0 optimum=0 hints=1");
  // Nothing else of the saved progress changed.
  auto after = game.World().Prefs().Values();
  after.erase(game::LevelResult::Key(n));
  EXPECT_EQ(after, progress);

  game.Run("tap b_hint\nframes 90");
  std::string error;
  const auto state = solve::StateOf(level.board, game.Giver().ReadBoard(), error);
  ASSERT_TRUE(state) << error;
  EXPECT_EQ(*state, rules.Swipe(rules.Start(), first).next) << "the second press plays the hint";
  EXPECT_EQ(game.Giver().shown, 1) << "playing the hint shown is no new hint";
  EXPECT_EQ(game.Hero().swipes, 1);

  game.Run("tap b_undo\nframes 30");

  const auto undone = solve::StateOf(level.board, game.Giver().ReadBoard(), error);
  ASSERT_TRUE(undone) << error;
  EXPECT_EQ(*undone, rules.Start()) << "the swipe the hint played is taken back like any other";
}

// A hint shown before a swipe is spent by it, however the swipe was made: after
// the undo the next press shows a hint again and plays nothing.
TEST(Hint, AfterAnUndoThePressShowsAHintAgain) {
  const int n = 10;
  const Level level = LevelOf(n);
  const solve::Rules rules(level.board);
  const solve::Dir first = solve::Solve(level.board).steps.front().dir;
  for (const std::string& swipe :
       {std::string("tap b_hint"), "swipe " + std::string(solve::DirWord(first))}) {
    PlayedLevel game(n);
    game.Run("tap b_hint\nframes 3\n" + swipe + "\nframes 90\ntap b_undo\nframes 30");
    game.Run("tap b_hint\nframes 60");
    std::string error;
    const auto state = solve::StateOf(level.board, game.Giver().ReadBoard(), error);
    ASSERT_TRUE(state) << error;
    EXPECT_EQ(*state, rules.Start()) << swipe << ": the press after the undo played a swipe";
    EXPECT_EQ(game.Giver().shown, 2) << swipe;
    EXPECT_EQ(DirOf(game.Hero().oldRotY), first) << swipe;
  }
}

// Pressing the hint twice, again and again, wins every shipped level: the
// board read, the solver's answer from part-way through and the timing of the
// swipe it plays (guards walking) agree with the game, and no hinted swipe
// leaves the hero where a guard reaches him before the next hint is played.
TEST(Hint, PlayedAloneWinsEveryLevel) {
  for (int n = 1; fs::exists(kContent + "/levels/" + std::to_string(n) + ".txt"); ++n) {
    PlayedLevel game(n);
    const std::string next = std::to_string(n + 1);
    const auto playing = [&] {
      const int count = game::LevelManagerOf(game.World()).numEnemy;
      return count >= 1 && !game::GameManager::IsPhase(count);
    };
    // Each hint is asked for as soon as the board is at rest again: on a
    // guard's lane the next swipe may have to follow at once.
    const auto atRest = [&] {
      const eng::GameObject hero = game.World().Find(game::names::kHero);
      const auto* controll = hero ? hero.Get<game::Controll>() : nullptr;
      return controll && controll->AtRest() && controll->moveTimer > 0.2f;
    };
    for (int press = 0; press < 40 && playing(); ++press) {
      game.Run("tap b_hint\nframes 2\ntap b_hint\nframes 8");
      for (int f = 0; f < 600 && playing() && !atRest(); ++f) game.Run("frames 1");
    }
    ASSERT_FALSE(playing()) << "level " << n << " is still played after 40 hints";
    EXPECT_TRUE(game::LevelManagerOf(game.World()).win) << "level " << n;
    if (const game::Tutorial* tutorial = game::TutorialOfLevel(n)) {
      game.Run(std::string("wait 3\ntap ") + tutorial->button);
    }
    game.Run("until-scene " + next + " 20");
    EXPECT_EQ(game.World().CurrentScene(), next) << "level " << n;
  }
}

// A player who takes his time between hints (up to a second and a half from
// the knight's stop to the second press) is never led into a guard: on every
// level with guards, following the hints still wins.
TEST(Hint, NeverLeadsIntoAGuardHoweverLongThePlayerTakes) {
  const struct {
    int beforeAsking, beforePlaying;  // frames
  } players[] = {{30, 10}, {45, 20}};
  for (int n = 1; n <= 120; ++n) {
    if (LevelOf(n).board.guards.empty()) continue;
    for (const auto& player : players) {
      PlayedLevel game(n);
      const auto& manager = game::LevelManagerOf(game.World());
      const auto playing = [&] {
        return manager.numEnemy >= 1 && !game::GameManager::IsPhase(manager.numEnemy);
      };
      const auto atRest = [&] {
        const eng::GameObject hero = game.World().Find(game::names::kHero);
        const auto* controll = hero ? hero.Get<game::Controll>() : nullptr;
        return controll && controll->AtRest() && controll->moveTimer > 0.2f;
      };
      const auto wait = [&](int frames) {
        for (int f = 0; f < frames && playing(); ++f) game.Run("frames 1");
      };
      const auto press = [&](int after) {
        wait(after);
        if (playing()) game.Run("tap b_hint");
      };
      for (int hint = 0; hint < 40 && playing() && !game.World().Find(game::names::kHintPanel);
           ++hint) {
        press(player.beforeAsking);
        press(player.beforePlaying);
        wait(8);
        for (int f = 0; f < 600 && playing() && !atRest(); ++f) game.Run("frames 1");
      }
      EXPECT_TRUE(!playing() && manager.win)
          << "level " << n << ", " << player.beforeAsking << " + " << player.beforePlaying
          << " frames: " << (playing() ? "still played" : "lost");
    }
  }
}

// An undo puts the guards back where they were before the swipe while the
// level's time goes on: the hints after it, timed from the guards as they
// stand again, still win every level with guards.
TEST(Hint, AfterAnUndoTheGuardsAreReadAgain) {
  for (int n = 1; n <= 120; ++n) {
    if (LevelOf(n).board.guards.empty()) continue;
    PlayedLevel game(n);
    // An undo brings back the level manager with the scene: it is found afresh.
    const auto manager = [&]() -> const game::GameManager& {
      return game::LevelManagerOf(game.World());
    };
    const auto playing = [&] {
      const int count = manager().numEnemy;
      return count >= 1 && !game::GameManager::IsPhase(count);
    };
    const auto atRest = [&] {
      const eng::GameObject hero = game.World().Find(game::names::kHero);
      const auto* controll = hero ? hero.Get<game::Controll>() : nullptr;
      return controll && controll->AtRest() && controll->moveTimer > 0.2f;
    };
    for (int hint = 0; hint < 40 && playing(); ++hint) {
      game.Run("tap b_hint\nframes 2\ntap b_hint\nframes 8");
      for (int f = 0; f < 600 && playing() && !atRest(); ++f) game.Run("frames 1");
      // The second hinted swipe is taken back once, a while after it.
      if (hint == 1 && playing()) game.Run("frames 37\ntap b_undo\nframes 20");
    }
    EXPECT_TRUE(!playing() && manager().win) << "level " << n;
  }
}

// The first shipped level where a first swipe that does not lose leaves a
// board that no longer wins, and that swipe.
std::pair<int, solve::Dir> FirstDeadEnd() {
  for (int n = 1; n <= 120; ++n) {
    const Level level = LevelOf(n);
    if (!level.board.guards.empty()) continue;
    const solve::Rules rules(level.board);
    for (const solve::Dir d :
         {solve::Dir::Up, solve::Dir::Right, solve::Dir::Down, solve::Dir::Left}) {
      const solve::Move m = rules.Swipe(rules.Start(), d);
      if (m.outcome != solve::Outcome::Moved || m.next == rules.Start()) continue;
      solve::SolveOptions options;
      options.start = m.next;
      if (!solve::Solve(level.board, options).found) return {n, d};
    }
  }
  return {0, solve::Dir::Up};
}

TEST(Hint, SaysABoardThatCanNoLongerBeWonAndOffersUndoAndARestart) {
  const auto [n, dir] = FirstDeadEnd();
  ASSERT_GT(n, 0) << "no shipped level has a dead end one swipe from its start";
  const solve::Board board = LevelOf(n).board;
  const std::string intoTheDeadEnd =
      std::string("swipe ") + solve::DirWord(dir) + "\nframes 120\ntap b_hint\nframes 3";
  PlayedLevel game(n);
  auto atTheStart = [&] {
    std::string error;
    const auto state = solve::StateOf(board, game.Giver().ReadBoard(), error);
    return state && *state == solve::Rules(board).Start();
  };
  EXPECT_FALSE(game.World().Find(game::names::kHintPanel));
  for (const char* answer : {"b_hintUndo", "b_hintRestart"}) {
    game.Run(intoTheDeadEnd);
    EXPECT_TRUE(game.World().Find(game::names::kHintPanel)) << "level " << n;
    EXPECT_EQ(game.Giver().shown, 0) << "level " << n;
    game.Run(std::string("tap ") + answer + "\nframes 60");
    if (std::string(answer) == "b_hintRestart") {
      game.Run("until-scene " + std::to_string(n) + " 10\nframes 45");
    }
    EXPECT_TRUE(atTheStart()) << "level " << n << ", " << answer;
    EXPECT_FALSE(game.World().Find(game::names::kHintPanel)) << answer;
  }
}

}  // namespace
