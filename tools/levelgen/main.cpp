// rookery-levelgen: proposes boards for the level plan (plan.txt beside this
// file) and writes the ones that fit as level files. Run offline; its output
// is committed.
//
//   rookery-levelgen [--force] [--check] [--plan FILE] [--seed N] [--attempts N] [--jobs N]
//                    OUTDIR FIRST [LAST]
//   rookery-levelgen --daily YYYY-MM-DD   prints the day's level (the game's own)
//     OUTDIR       folder of the level files (content/levels)
//     FIRST LAST   the level numbers to make; an existing file is kept unless --force
//     --check      judge the existing files against their recipes instead, removing those
//                  that fail (run again without it to make them anew)
//     --plan FILE  another plan to read (default: the generator's own)
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/CommandLine.h"
#include "game/levelfile/LevelValidator.h"
#include "tools/levelgen/Daily.h"
#include "tools/levelgen/Generator.h"
#include "tools/levelgen/Plan.h"
#include "tools/solve/LevelBoard.h"

namespace {

struct Settings {
  std::filesystem::path out;
  std::string plan = ROOKERY_LEVEL_PLAN;
  int first = 0, last = 0;
  bool force = false;
  bool check = false;
  uint64_t seed = 1;
  int attempts = 400;
  int jobs = 2;
};

std::mutex printing;

// Judges an existing file by its recipe (or a relaxed one); removes it when it fails.
bool CheckLevel(const Settings& s, const levelgen::Plan& plan, int level) {
  const auto path = s.out / (std::to_string(level) + ".txt");
  if (!std::filesystem::exists(path)) return true;
  const auto checked = game::levelfile::CheckLevelFile(path.string(), path.string());
  std::string why = checked.Ok() ? "" : checked.Report();
  const auto board = checked.Ok() ? solve::BoardFromLevel(checked.file, why) : std::nullopt;
  if (board) {
    const solve::Solution sol = solve::Solve(*board);
    for (int relax = 0; relax <= 3; ++relax) {
      const auto recipe = levelgen::Relaxed(plan.For(level), relax);
      why = levelgen::Reject(recipe, *board, sol, nullptr);
      if (why.empty()) return true;
    }
  }
  std::lock_guard<std::mutex> lock(printing);
  std::cout << "level " << level << ": removed: " << why << "\n";
  std::filesystem::remove(path);
  return false;
}

bool MakeLevel(const Settings& s, const levelgen::Plan& plan, int level) {
  const levelgen::Recipe& recipe = plan.For(level);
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

// Returns the exit status instead when the program should stop at once.
std::optional<int> ParseArgs(int argc, char** argv, Settings& s, std::string& daily) {
  eng::CommandLine line("rookery-levelgen",
                        "Proposes boards for the level plan and writes the ones that fit as "
                        "level files, or prints the day's level.");
  CLI::App& app = line.Options();
  // The level select offers 120 levels; the plan has a recipe for each.
  const CLI::Validator level = eng::WholeNumber(1, 120);
  app.add_option("--daily", daily, "Print the level of this day (YYYY-MM-DD) and exit");
  app.add_flag("--force", s.force, "Make levels anew even where a file exists");
  app.add_flag("--check", s.check,
               "Judge the existing files against their recipes, removing those that fail");
  app.add_option("--plan", s.plan, "Read this plan instead of the generator's own");
  app.add_option("--seed", s.seed, "The seed of the proposals")
      ->check(eng::WholeNumber(0, INT64_MAX))
      ->capture_default_str();
  app.add_option("--attempts", s.attempts, "Boards proposed for a level before giving up")
      ->check(eng::WholeNumber(1, 1000000))
      ->capture_default_str();
  app.add_option("--jobs", s.jobs, "Worker threads")
      ->check(eng::WholeNumber(1, 256))
      ->capture_default_str();
  CLI::Option* out = app.add_option("OUTDIR", s.out, "The folder of the level files");
  CLI::Option* first = app.add_option("FIRST", s.first, "The first level to make")->check(level);
  app.add_option("LAST", s.last, "The last level to make (default: FIRST)")->check(level);
  if (const auto status = line.Parse(argc, argv, std::cout, std::cerr)) return status;
  if (!daily.empty()) return std::nullopt;
  if (out->count() == 0 || first->count() == 0) {
    std::cerr << "rookery-levelgen: OUTDIR and FIRST are required (or --daily)\n"
                 "Try 'rookery-levelgen --help' for the options.\n";
    return 2;
  }
  if (s.last == 0) s.last = s.first;
  if (s.last < s.first) {
    std::cerr << "rookery-levelgen: LAST (" << s.last << ") is before FIRST (" << s.first << ")\n";
    return 2;
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  Settings s;
  std::string daily;
  if (const auto status = ParseArgs(argc, argv, s, daily)) return *status;
  if (!daily.empty()) return PrintDaily(daily);
  std::optional<levelgen::Plan> plan;
  try {
    plan = levelgen::Plan::ReadFile(s.plan);
  } catch (const levelgen::PlanError& e) {
    std::cerr << "rookery-levelgen: " << e.what() << "\n";
    return 1;
  }
  if (s.last > plan->Levels()) {
    std::cerr << "rookery-levelgen: the plan " << s.plan << " stops at level " << plan->Levels()
              << "; there is no level " << s.last << " to make\n";
    return 2;
  }
  std::vector<int> todo;
  for (int level = s.first; level <= s.last; ++level) {
    if (s.check || s.force || !std::filesystem::exists(s.out / (std::to_string(level) + ".txt"))) {
      todo.push_back(level);
    }
  }
  std::atomic<size_t> next{0};
  std::atomic<int> failed{0};
  std::vector<std::thread> pool;
  for (int j = 0; j < s.jobs; ++j) {
    pool.emplace_back([&] {
      for (size_t i; (i = next++) < todo.size();) {
        failed += s.check ? !CheckLevel(s, *plan, todo[i]) : !MakeLevel(s, *plan, todo[i]);
      }
    });
  }
  for (std::thread& t : pool) t.join();
  return failed == 0 ? 0 : 1;
}
