// rookery-levelgen: proposes boards for the level plan (Recipe.cpp) and writes
// the ones that fit as level files. Run offline; its output is committed.
//
//   rookery-levelgen [--force] [--why] [--seed N] [--attempts N] [--jobs N] OUTDIR FIRST [LAST]
//   rookery-levelgen --daily YYYY-MM-DD   prints the day's level (the game's own)
//     OUTDIR       folder of the level files (content/levels)
//     FIRST LAST   the level numbers to make; an existing file is kept unless --force
//     --why        count the reasons why boards were refused
//     --check      judge the existing files against their recipes instead, removing those
//                  that fail (run again without it to make them anew)
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <thread>

#include "game/levelfile/LevelValidator.h"
#include "tools/levelgen/Daily.h"
#include "tools/levelgen/Generator.h"
#include "tools/solve/LevelBoard.h"

namespace {

int Usage() {
  std::cerr << "usage: rookery-levelgen [--force] [--seed N] [--attempts N] [--jobs N] OUTDIR "
               "FIRST [LAST]\n"
               "       rookery-levelgen --daily YYYY-MM-DD\n";
  return 2;
}

struct Settings {
  std::filesystem::path out;
  int first = 0, last = 0;
  bool force = false;
  bool why = false;
  bool check = false;
  uint64_t seed = 1;
  int attempts = 400;
  int jobs = 2;
};

std::mutex printing;

// Judges an existing file by its recipe (or a relaxed one); removes it when it fails.
bool CheckLevel(const Settings& s, int level) {
  const auto path = s.out / (std::to_string(level) + ".txt");
  if (!std::filesystem::exists(path)) return true;
  const auto checked = game::levelfile::CheckLevelFile(path.string(), path.string());
  std::string why = checked.Ok() ? "" : checked.Report();
  const auto board = checked.Ok() ? solve::BoardFromLevel(checked.file, why) : std::nullopt;
  if (board) {
    const solve::Solution sol = solve::Solve(*board);
    for (int relax = 0; relax <= 3; ++relax) {
      const auto recipe = levelgen::Relaxed(levelgen::RecipeFor(level), relax);
      why = levelgen::Reject(recipe, *board, sol, nullptr);
      if (why.empty()) return true;
    }
  }
  std::lock_guard<std::mutex> lock(printing);
  std::cout << "level " << level << ": removed: " << why << "\n";
  std::filesystem::remove(path);
  return false;
}

bool MakeLevel(const Settings& s, int level) {
  const levelgen::Recipe recipe = levelgen::RecipeFor(level);
  const auto found =
      levelgen::Generate(recipe, s.seed * 1000003u + static_cast<uint64_t>(level), s.attempts);
  std::lock_guard<std::mutex> lock(printing);
  if (!found) {
    std::cout << "level " << level << ": nothing found\n";
    return false;
  }
  solve::LevelText text;
  text.comment = recipe.comment;
  text.hint = recipe.hint;
  text.tutorial = recipe.tutorial;
  text.decor = 1 + ((level - 1) / 10) % 4;
  const auto path = s.out / (std::to_string(level) + ".txt");
  std::ofstream file(path);
  file << solve::WriteLevel(found->board, text);
  if (!file) {
    std::cout << "level " << level << ": cannot write " << path.string() << "\n";
    return false;
  }
  std::cout << "level " << level << ": " << found->solution.steps.size() << " swipes, "
            << found->survey.reachable << " states, " << found->survey.dead << " dead ends, tries "
            << found->tries << "\n";
  return true;
}

// The level text on standard output, what proved it on standard error.
int PrintDaily(const std::string& text) {
  const auto date = eng::CalendarDate::Parse(text);
  if (!date) {
    std::cerr << "rookery-levelgen: --daily: not a date (YYYY-MM-DD): " << text << "\n";
    return 2;
  }
  const auto daily = levelgen::MakeDaily(*date);
  if (!daily) {
    std::cerr << "rookery-levelgen: no level fits " << text << "\n";
    return 1;
  }
  std::cout << daily->text;
  std::cerr << text << ": " << daily->optimum << " swipes, " << daily->explored
            << " states searched, candidate " << daily->candidates + 1 << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::string(argv[1]) == "--daily") {
    if (argc != 3) return Usage();
    return PrintDaily(argv[2]);
  }
  Settings s;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--force") {
      s.force = true;
    } else if (a == "--why") {
      s.why = true;
    } else if (a == "--check") {
      s.check = true;
    } else if ((a == "--seed" || a == "--attempts" || a == "--jobs") && i + 1 < argc) {
      const int v = std::stoi(argv[++i]);
      if (a == "--seed") s.seed = static_cast<uint64_t>(v);
      if (a == "--attempts") s.attempts = v;
      if (a == "--jobs") s.jobs = v;
    } else if (!a.empty() && a[0] == '-') {
      return Usage();
    } else {
      positional.push_back(a);
    }
  }
  if (positional.size() < 2 || positional.size() > 3) return Usage();
  s.out = positional[0];
  s.first = std::stoi(positional[1]);
  s.last = positional.size() == 3 ? std::stoi(positional[2]) : s.first;
  std::vector<int> todo;
  for (int level = s.first; level <= s.last; ++level) {
    if (s.check || s.force || !std::filesystem::exists(s.out / (std::to_string(level) + ".txt"))) {
      todo.push_back(level);
    }
  }
  std::atomic<size_t> next{0};
  std::atomic<int> failed{0};
  std::vector<std::thread> pool;
  for (int j = 0; j < std::max(1, s.jobs); ++j) {
    pool.emplace_back([&] {
      for (size_t i; (i = next++) < todo.size();) {
        failed += s.check ? !CheckLevel(s, todo[i]) : !MakeLevel(s, todo[i]);
      }
    });
  }
  for (std::thread& t : pool) t.join();
  return failed == 0 ? 0 : 1;
}
