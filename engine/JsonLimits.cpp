#include "engine/JsonLimits.h"

namespace eng {
namespace {

// Walks the text once, tracking the place (columns count characters, not
// bytes) and whether it is inside a string or a comment.
class NestingScanner {
 public:
  explicit NestingScanner(const std::string& text) : text_(text) {}

  std::string FirstTooDeep(int maxDepth) {
    int depth = 0;
    for (i_ = 0; i_ < text_.size(); Advance()) {
      const char c = text_[i_];
      if (c == '"') {
        SkipString();
      } else if (c == '/' && Next() == '/') {
        SkipUntil("\n");
      } else if (c == '/' && Next() == '*') {
        SkipUntil("*/");
      } else if (c == '[' || c == '{') {
        if (++depth > maxDepth) {
          return std::to_string(line_) + ":" + std::to_string(column_) + ": nested deeper than " +
                 std::to_string(maxDepth) + " levels";
        }
      } else if ((c == ']' || c == '}') && depth > 0) {
        --depth;
      }
    }
    return "";
  }

 private:
  char Next() const { return i_ + 1 < text_.size() ? text_[i_ + 1] : '\0'; }

  void Advance() {
    if (i_ >= text_.size()) return;
    const unsigned char c = static_cast<unsigned char>(text_[i_++]);
    if (c == '\n') {
      ++line_;
      column_ = 1;
    } else if ((c & 0xC0) != 0x80) {
      ++column_;
    }
  }

  // Leaves i_ on the closing quote (or the end).
  void SkipString() {
    Advance();
    while (i_ < text_.size() && text_[i_] != '"') {
      if (text_[i_] == '\\') Advance();
      if (i_ < text_.size()) Advance();
    }
  }

  // Leaves i_ on the last character of `end` (or the end of the text).
  void SkipUntil(const std::string& end) {
    while (i_ < text_.size() && text_.compare(i_, end.size(), end) != 0) Advance();
    for (size_t k = 1; k < end.size() && i_ < text_.size(); ++k) Advance();
  }

  const std::string& text_;
  size_t i_ = 0;
  int line_ = 1;
  int column_ = 1;
};

}  // namespace

std::string JsonLimitProblem(const std::string& text, const std::string& fileName,
                             const JsonLimits& limits) {
  if (text.size() > limits.maxBytes) {
    return fileName + ": " + std::to_string(text.size()) + " bytes, more than the " +
           std::to_string(limits.maxBytes) + " a file may have";
  }
  const std::string place = NestingScanner(text).FirstTooDeep(limits.maxDepth);
  return place.empty() ? "" : fileName + ":" + place;
}

}  // namespace eng
