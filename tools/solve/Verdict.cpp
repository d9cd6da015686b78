/*
 * Turns a level's text into a verdict and words it for the level's author. Judge parses the text,
 * searches for the shortest win, then surveys dead ends with the time left over, filling one
 * Verdict as it goes. Summary only reads that Verdict, so it can be called at any time after
 * without searching again.
 */
#include "tools/solve/Verdict.h"

#include <algorithm>
#include <cmath>

#include "tools/solve/LevelBoard.h"

namespace solve {
namespace {

std::string DirWords(const std::vector<Dir>& dirs) {
  std::string out;
  for (Dir d : dirs) out += (out.empty() ? "" : ", ") + std::string(DirWord(d));
  return out;
}

// "2.5 s": tenths are all an author needs.
std::string Seconds(double seconds) {
  // Rounding to whole tenths before splitting lets the carry reach the seconds: 1.96 becomes 20
  // tenths and prints as "2.0 s".
  const long tenths = std::lround(seconds * 10);
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s";
}

}  // namespace

std::string Verdict::Summary() const {
  std::string out;
  switch (kind) {
    case Kind::Invalid:
      return problems;
    case Kind::CannotWin:
      out = "cannot be won\n" + reason;
      break;
    case Kind::Limited:
      out = "no answer within the limit: " + std::to_string(solution.explored) +
            " states searched in " + Seconds(solution.seconds) + "\n" + reason;
      break;
    case Kind::Won: {
      const size_t n = solution.steps.size();
      out = "won in " + std::to_string(n) + (n == 1 ? " swipe" : " swipes");
      if (n > 0) out += ": " + MoveWords(solution, ", ");
      break;
    }
  }
  // After CannotWin the survey was never run, so its list is empty and nothing is added.
  if (!survey.firstHidden.empty()) {
    out += "\na dead end the board does not show after: " + DirWords(survey.firstHidden);
  }
  return out;
}

Verdict Judge(const std::string& text, const std::string& fileName, const VerdictOptions& options) {
  Verdict v;
  const CheckedBoard level =
      BoardOfCheckedLevel(game::levelfile::CheckPlayableLevel(text, fileName));
  if (!level.board) {
    v.problems = level.problems;
    return v;
  }
  const Board& board = *level.board;
  const bool timed = options.maxSeconds > 0;
  SolveOptions solveOptions;
  solveOptions.maxStates = options.maxStates;
  // With a limit of 10 s the search gets 7.5 s. If it uses them all, 2.5 s remain; if it overran
  // to 9.8 s, the floor gives 1 s. The floor also keeps the value above 0, which would mean no
  // limit.
  solveOptions.maxSeconds = timed ? options.maxSeconds * 0.75 : 0;
  solveOptions.progress = options.progress;
  v.solution = Solve(board, solveOptions);
  // The survey has what the search left, and never less than a tenth of the limit.
  const double surveySeconds =
      timed ? std::max(options.maxSeconds - v.solution.seconds, options.maxSeconds * 0.1) : 0;
  v.start = WriteLevel(board, {});
  if (!v.solution.found) {
    // A search stopped by its limits proves nothing about winning, so it must not be reported as
    // CannotWin.
    v.kind = v.solution.limited ? Verdict::Kind::Limited : Verdict::Kind::CannotWin;
    v.reason = WhyNotWon(board, v.solution, surveySeconds);
    v.steps = Explain(board, v.solution.closest);
    if (v.kind == Verdict::Kind::Limited) {
      v.survey = SurveyStates(board, options.surveyStates, surveySeconds);
    }
    return v;
  }
  v.kind = Verdict::Kind::Won;
  v.steps = Explain(board, v.solution);
  v.survey = SurveyStates(board, options.surveyStates, surveySeconds);
  return v;
}

}  // namespace solve
