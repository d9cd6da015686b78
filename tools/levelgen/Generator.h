#pragma once
// Proposes boards for a recipe and keeps one whose shortest solution fits: a
// random layout, then small changes (a wall more or less, a piece moved) that
// bring the solution's length into the recipe's range, then the checks that
// every level must pass.
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>

#include "tools/levelgen/Recipe.h"
#include "tools/solve/Solver.h"

namespace levelgen {

struct Found {
  solve::Board board;
  solve::Solution solution;
  solve::Survey survey;
  int tries = 0;
};

// Why a board is not good enough, or empty when it passes every check.
std::string Reject(const Recipe& recipe, const solve::Board& board, const solve::Solution& s,
                   solve::Survey* survey);

// `reasons`, when given, counts why boards of the right length were refused.
std::optional<Found> Generate(const Recipe& recipe, uint64_t seed, int attempts,
                              std::map<std::string, int>* reasons = nullptr);

}  // namespace levelgen
