// The editor's solver, compiled for a Web Worker (solver.js + solver.wasm): the
// level checker and the solver of rookery-check and rookery-solve, asked about
// one level text at a time. The worker script (site/solver-worker.js) calls
// rookery_verdict and posts its JSON answer to the page; rookery_pieces gives
// the editor the pieces' words and symbols from the game's own table.
#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "game/board/PieceRules.h"
#include "tools/solve/Verdict.h"

// The worker script's own report of a search under way (solver-worker.js).
EM_JS(void, rookery_solver_progress, (double states, double seconds),
      { self.solverProgress(states, seconds); });

namespace {

using Json = nlohmann::json;

const char* KindName(solve::Verdict::Kind kind) {
  switch (kind) {
    case solve::Verdict::Kind::Won:
      return "won";
    case solve::Verdict::Kind::CannotWin:
      return "cannot";
    case solve::Verdict::Kind::Limited:
      return "limited";
    case solve::Verdict::Kind::Invalid:
      break;
  }
  return "invalid";
}

Json ToJson(const solve::Verdict& v) {
  Json steps = Json::array();
  for (const solve::ExplainedStep& s : v.steps) {
    Json guards = Json::array();
    for (const solve::TextCell& g : s.guards)
      guards.push_back({{"row", g.row}, {"column", g.column}});
    steps.push_back({{"dir", solve::DirWord(s.step.dir)},
                     {"words", solve::StepWords(s.step)},
                     {"told", solve::StepSentence(s)},
                     {"events", s.events},
                     {"heroLevel", s.heroLevel},
                     {"guards", guards},
                     {"waitSeconds", s.step.wait / 60.0},
                     {"level", s.level}});
  }
  return {{"kind", KindName(v.kind)},
          {"summary", v.Summary()},
          {"problems", v.problems},
          {"swipes", v.solution.steps.size()},
          {"explored", v.solution.explored},
          {"seconds", v.solution.seconds},
          {"reason", v.reason},
          {"steps", steps}};
}

}  // namespace

// The verdict on `text` as JSON; the text is named `fileName` in the checker's
// messages. The answer stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* rookery_verdict(const char* text,
                                                            const char* fileName) {
  static std::string answer;
  solve::VerdictOptions options;
  // The page shows how far the search has come while it runs.
  options.progress = [](size_t states, double seconds) {
    rookery_solver_progress(static_cast<double>(states), seconds);
  };
  try {
    answer =
        ToJson(solve::Judge(text ? text : "", fileName ? fileName : "level.txt", options)).dump();
  } catch (const std::exception& e) {
    answer = Json{{"kind", "invalid"}, {"summary", e.what()}, {"problems", e.what()}}.dump();
  }
  return answer.c_str();
}

// The pieces of the level format as JSON, [{"word", "symbol"}...] in the
// table's order; the symbol is "" for a piece that only a legend declares.
extern "C" EMSCRIPTEN_KEEPALIVE const char* rookery_pieces() {
  static const std::string answer = [] {
    Json pieces = Json::array();
    for (const game::PieceRule& r : game::kPieceRules)
      pieces.push_back({{"word", r.word}, {"symbol", r.symbol}});
    return pieces.dump();
  }();
  return answer.c_str();
}
