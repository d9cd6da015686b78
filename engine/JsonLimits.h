#pragma once
// Limits for JSON documents that come from outside the program (scene files,
// side files, seeds): the library parses deep nesting fine but copies and
// walks it recursively, so a hostile document would overflow the stack.
#include <cstddef>
#include <string>

namespace eng {

struct JsonLimits {
  size_t maxBytes = size_t{1} << 20;
  int maxDepth = 100;
};

// Empty when `text` is within the limits; otherwise what is wrong, naming the
// file and, for nesting, the place: "a.json:3:17: nested deeper than 100
// levels". Brackets inside strings and comments do not count.
std::string JsonLimitProblem(const std::string& text, const std::string& fileName,
                             const JsonLimits& limits = {});

}  // namespace eng
