#pragma once
// A level file written by a test: header lines, the board's rows as written
// (the far edge first) and the legend's lines.
#include <string>
#include <vector>

namespace rookery_test {

inline std::string LevelText(const std::string& header, const std::vector<std::string>& rows,
                             const std::vector<std::string>& legend) {
  std::string text = header + "board\n";
  for (const std::string& row : rows) text += "  " + row + "\n";
  if (!legend.empty()) text += "legend\n";
  for (const std::string& line : legend) text += "  " + line + "\n";
  return text;
}

}  // namespace rookery_test
