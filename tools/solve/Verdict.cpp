#include "tools/solve/Verdict.h"

#include "game/levelfile/LevelValidator.h"
#include "tools/solve/LevelBoard.h"

namespace solve {
namespace {

std::string DirWords(const std::vector<Dir>& dirs) {
  std::string out;
  for (Dir d : dirs) out += (out.empty() ? "" : ", ") + std::string(DirWord(d));
  return out;
}

}  // namespace

std::string Verdict::Summary() const {
  std::string out;
  switch (kind) {
    case Kind::Invalid:
      return problems;
    case Kind::CannotWin:
      return "cannot be won";
    case Kind::Limited:
      out = "no win found within " + std::to_string(solution.explored) + " states";
      break;
    case Kind::Won: {
      const size_t n = solution.steps.size();
      out = "won in " + std::to_string(n) + (n == 1 ? " swipe" : " swipes");
      if (n > 0) out += ": " + MoveWords(solution, ", ");
      break;
    }
  }
  if (!survey.firstHidden.empty()) {
    out += "\na dead end the board does not show after: " + DirWords(survey.firstHidden);
  }
  return out;
}

Verdict Judge(const std::string& text, const std::string& fileName, const VerdictOptions& options) {
  Verdict v;
  const game::levelfile::CheckedLevel checked = game::levelfile::CheckPlayableLevel(text, fileName);
  if (!checked.Ok()) {
    v.problems = checked.Report();
    return v;
  }
  std::string why;
  const auto board = BoardFromLevel(checked.file, why);
  if (!board) {
    v.problems = fileName + ": " + why + "\n";
    return v;
  }
  SolveOptions solveOptions;
  solveOptions.maxStates = options.maxStates;
  v.solution = Solve(*board, solveOptions);
  if (!v.solution.found) {
    v.kind = v.solution.limited ? Verdict::Kind::Limited : Verdict::Kind::CannotWin;
    if (v.kind == Verdict::Kind::Limited) v.survey = SurveyStates(*board, options.surveyStates);
    return v;
  }
  v.kind = Verdict::Kind::Won;
  v.steps = Explain(*board, v.solution);
  v.survey = SurveyStates(*board, options.surveyStates);
  return v;
}

}  // namespace solve
