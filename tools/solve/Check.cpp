/*
 * Turns level files into reports: a file is read into a board, the solver searches that board for
 * a win, and the solution found is played through the headless game to see whether the game
 * agrees. CheckOne runs these stages in order and returns early when one gives the next nothing to
 * work on, so the later fields of its report keep their defaults. CheckAll spreads the files over
 * threads and turns an exception from one check into that file's error.
 */
#include "tools/solve/Check.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

#include "engine/SceneLoader.h"
#include "game/scene/Tutorials.h"
#include "tools/run/Runner.h"
#include "tools/solve/Explain.h"
#include "tools/solve/LevelBoard.h"

namespace solve {
namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point t) {
  return std::chrono::duration<double>(Clock::now() - t).count();
}

// The set drops repeated words and sorts them, so the result doesn't depend on the order of the
// pieces.
std::string Mechanics(const Board& b) {
  std::set<std::string> words;
  // A piece's own word, but a boss is one of the bosses and a gate plays as a rock.
  for (const Piece& p : b.pieces) {
    words.insert(IsBoss(p.kind)          ? "boss"
                 : IsLeverTarget(p.kind) ? game::RuleOf(Kind::Rock).word
                                         : game::RuleOf(p.kind).word);
  }
  if (!b.barrels.empty()) words.insert(game::RuleOf(Kind::Barrel).word);
  if (!b.guards.empty()) words.insert(game::RuleOf(Kind::Guard).word);
  for (int c = 0; c < b.Cells(); ++c) {
    // The padding around a level is holes too, so without Inside the word for a hole would turn up
    // for levels that have none.
    if (b.Inside(c) && !b.floor[static_cast<size_t>(c)])
      words.insert(game::RuleOf(Kind::Hole).word);
  }
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
  return out;
}

}  // namespace

// Anything but digits in the stem gives 0, which CheckOne takes as a level it can't replay. A
// number too large for an int makes std::stoi throw.
int LevelNumberOf(const std::string& path) {
  const std::string stem = std::filesystem::path(path).stem().string();
  if (stem.empty() || stem.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::stoi(stem);
}

std::string PanelButton(const std::string& tutorial) {
  const game::Tutorial* t = game::TutorialOfPanel(tutorial);
  // No tutorial found gives an empty button, which CheckOne passes on to ReplayScript as it is.
  return t ? t->button : "";
}

std::string Replay(const std::string& contentRoot, int level, const std::string& script) {
  run::Options options;
  options.contentRoot = contentRoot;
  options.prefsSeed = {{"level", level}};
  try {
    run::Runner runner(options);
    if (!runner.Load(std::to_string(level))) return runner.Error();
    runner.Run(run::ParseScript(script, "level " + std::to_string(level)));
    // Winning loads the scene named by the next number: a replay of level 12 has to end in scene
    // "13".
    if (runner.World().CurrentScene() != std::to_string(level + 1)) {
      return "ended in scene '" + runner.World().CurrentScene() + "'";
    }
    return "";
  } catch (const std::exception& e) {
    return e.what();
  }
}

LevelReport CheckOne(const std::string& path, const CheckOptions& options) {
  LevelReport r;
  r.file = path;
  r.level = LevelNumberOf(path);
  const CheckedBoard level =
      BoardOfCheckedLevel(game::levelfile::CheckPlayableLevelFile(path, path));
  if (!level.board) {
    r.error = level.problems;
    return r;
  }
  r.mechanics = Mechanics(*level.board);
  const auto t0 = Clock::now();
  const Solution s = Solve(*level.board, options.solve);
  r.solveSeconds = Since(t0);
  r.found = s.found;
  r.limited = s.limited;
  r.swipes = static_cast<int>(s.steps.size());
  r.explored = s.explored;
  r.frames = s.frames;
  r.moves = MoveWords(s, " ");
  // The replay loads its scene by number, so a file without one stops here with its solution but
  // no replay.
  if (!s.found || !options.replay || r.level <= 0) return r;
  const auto t1 = Clock::now();
  r.replayed = true;
  r.replayError = Replay(options.contentRoot, r.level,
                         ReplayScript(s, r.level, PanelButton(level.file.header.tutorial)));
  r.won = r.replayError.empty();
  r.replaySeconds = Since(t1);
  return r;
}

std::vector<LevelReport> CheckAll(const std::vector<std::string>& paths,
                                  const CheckOptions& options) {
  const int workers = std::max(1, std::min<int>(options.workers, static_cast<int>(paths.size())));
  std::vector<LevelReport> out(paths.size());
  // Each worker takes the next file not yet taken; each check builds worlds of
  // its own, so the threads share nothing but the list and the reports.
  std::atomic<size_t> next{0};
  // The counter hands out each index once, and a thread writes to that element of the presized
  // list alone, so no lock is needed and reports keep the input order.
  const auto work = [&] {
    for (size_t i; (i = next++) < paths.size();) {
      try {
        out[i] = CheckOne(paths[i], options);
      } catch (const std::exception& e) {
        // An exception that left a std::thread would end the whole program, so it is caught here
        // for each file.
        out[i].file = paths[i];
        out[i].error = paths[i] + ": " + e.what();
      }
    }
  };
  std::vector<std::thread> threads;
  // Starts at 1 because the calling thread works as well: 4 workers are 3 new threads and this
  // one.
  for (int w = 1; w < workers; ++w) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();
  return out;
}

}  // namespace solve
