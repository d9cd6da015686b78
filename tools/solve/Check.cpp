#include "tools/solve/Check.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/SceneLoader.h"
#include "game/levelfile/LevelValidator.h"
#include "tools/run/Runner.h"
#include "tools/solve/LevelBoard.h"

namespace solve {
namespace {

using Clock = std::chrono::steady_clock;
using Json = nlohmann::json;

double Since(Clock::time_point t) {
  return std::chrono::duration<double>(Clock::now() - t).count();
}

std::string Mechanics(const Board& b) {
  std::set<std::string> words;
  for (const Piece& p : b.pieces) {
    switch (p.kind) {
      case Kind::Enemy:
        words.insert(p.boss ? "boss" : "enemy");
        break;
      case Kind::Sword:
        words.insert("sword");
        break;
      case Kind::Lever:
        words.insert("lever");
        break;
      case Kind::Door:
        words.insert("door");
        break;
      case Kind::Obstacle:
        words.insert("rock");
        break;
      case Kind::Trap:
        words.insert("trap");
        break;
      case Kind::Portal:
        words.insert("portal");
        break;
      case Kind::Princess:
        words.insert("princess");
        break;
    }
  }
  if (!b.barrels.empty()) words.insert("barrel");
  if (!b.guards.empty()) words.insert("guard");
  for (int c = 0; c < b.Cells(); ++c) {
    if (b.Inside(c) && !b.floor[static_cast<size_t>(c)]) words.insert("hole");
  }
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
  return out;
}

std::string Moves(const Solution& s) {
  std::string out;
  for (const Step& step : s.steps) {
    if (!out.empty()) out += " ";
    if (step.wait > 0) out += "(wait " + std::to_string(step.wait) + ") ";
    out += DirWord(step.dir);
  }
  return out;
}

Json ToJson(const LevelReport& r) {
  return {{"file", r.file},
          {"level", r.level},
          {"error", r.error},
          {"found", r.found},
          {"limited", r.limited},
          {"swipes", r.swipes},
          {"explored", r.explored},
          {"frames", r.frames},
          {"moves", r.moves},
          {"mechanics", r.mechanics},
          {"replayed", r.replayed},
          {"won", r.won},
          {"replayError", r.replayError},
          {"solveSeconds", r.solveSeconds},
          {"replaySeconds", r.replaySeconds}};
}

LevelReport FromJson(const Json& j) {
  LevelReport r;
  r.file = j.at("file");
  r.level = j.at("level");
  r.error = j.at("error");
  r.found = j.at("found");
  r.limited = j.at("limited");
  r.swipes = j.at("swipes");
  r.explored = j.at("explored");
  r.frames = j.at("frames");
  r.moves = j.at("moves");
  r.mechanics = j.at("mechanics");
  r.replayed = j.at("replayed");
  r.won = j.at("won");
  r.replayError = j.at("replayError");
  r.solveSeconds = j.at("solveSeconds");
  r.replaySeconds = j.at("replaySeconds");
  return r;
}

}  // namespace

int LevelNumberOf(const std::string& path) {
  const std::string stem = std::filesystem::path(path).stem().string();
  if (stem.empty() || stem.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::stoi(stem);
}

std::string PanelButton(const std::string& tutorial) {
  if (tutorial == "tutor_axies") return "b_tutorAxies";
  if (tutorial == "tutor_sword") return "b_tutorSword";
  return tutorial;  // "Tips" is its own button
}

std::string Replay(const std::string& contentRoot, int level, const std::string& script) {
  run::Options options;
  options.contentRoot = contentRoot;
  options.prefsSeed = {{"level", level}};
  try {
    run::Runner runner(options);
    if (!runner.Load(std::to_string(level))) return runner.Error();
    runner.Run(run::ParseScript(script, "level " + std::to_string(level)));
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
  const game::levelfile::CheckedLevel checked = game::levelfile::CheckLevelFile(path, path);
  if (!checked.Ok()) {
    r.error = checked.Report();
    return r;
  }
  std::string why;
  const auto board = BoardFromLevel(checked.file, why);
  if (!board) {
    r.error = path + ": " + why;
    return r;
  }
  r.mechanics = Mechanics(*board);
  const auto t0 = Clock::now();
  const Solution s = Solve(*board, options.solve);
  r.solveSeconds = Since(t0);
  r.found = s.found;
  r.limited = s.limited;
  r.swipes = static_cast<int>(s.steps.size());
  r.explored = s.explored;
  r.frames = s.frames;
  r.moves = Moves(s);
  if (!s.found || !options.replay || r.level <= 0) return r;
  const auto t1 = Clock::now();
  r.replayed = true;
  r.replayError = Replay(options.contentRoot, r.level,
                         ReplayScript(s, r.level, PanelButton(checked.file.header.tutorial)));
  r.won = r.replayError.empty();
  r.replaySeconds = Since(t1);
  return r;
}

std::vector<LevelReport> CheckAll(const std::vector<std::string>& paths,
                                  const CheckOptions& options) {
  const int workers = std::max(1, std::min<int>(options.workers, static_cast<int>(paths.size())));
  std::vector<LevelReport> out(paths.size());
  if (workers == 1) {
    for (size_t i = 0; i < paths.size(); ++i) out[i] = CheckOne(paths[i], options);
    return out;
  }
  std::vector<int> pipes;
  std::vector<pid_t> children;
  for (int w = 0; w < workers; ++w) {
    int fd[2];
    if (pipe(fd) != 0) throw std::runtime_error("cannot make a pipe for a worker");
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("cannot start a worker process");
    if (pid == 0) {
      close(fd[0]);
      std::string text;
      for (size_t i = static_cast<size_t>(w); i < paths.size(); i += static_cast<size_t>(workers)) {
        text += Json{{"index", i}, {"report", ToJson(CheckOne(paths[i], options))}}.dump() + "\n";
      }
      for (size_t done = 0; done < text.size();) {
        const ssize_t n = write(fd[1], text.data() + done, text.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
      }
      _exit(0);
    }
    close(fd[1]);
    pipes.push_back(fd[0]);
    children.push_back(pid);
  }
  for (size_t w = 0; w < pipes.size(); ++w) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(pipes[w], buffer, sizeof buffer)) > 0;) {
      text.append(buffer, static_cast<size_t>(n));
    }
    close(pipes[w]);
    waitpid(children[w], nullptr, 0);
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
         start = end + 1) {
      const Json j = Json::parse(text.substr(start, end - start));
      out[j.at("index").get<size_t>()] = FromJson(j.at("report"));
    }
  }
  for (size_t i = 0; i < paths.size(); ++i) {
    if (out[i].file.empty()) {
      out[i].file = paths[i];
      out[i].error = paths[i] + ": its worker process ended without a report";
    }
  }
  return out;
}

}  // namespace solve
