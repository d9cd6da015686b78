#include "engine/FolderContent.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/SceneLoader.h"

namespace eng {
namespace fs = std::filesystem;

std::optional<std::string> FolderContent::Read(const std::string& path) const {
  std::error_code error;
  if (!fs::is_regular_file(Full(path), error)) return std::nullopt;
  std::ifstream in(Full(path), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> FolderContent::List(const std::string& folder) const {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(Full(folder), error)) {
    if (entry.is_regular_file(error)) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::shared_ptr<const PlacedJson> FolderContent::ParsedScene(const std::string& path) const {
  // A file's time moves on in coarse steps: one written just before it was
  // read may change again without its time or size showing it. Such a file is
  // read and compared whole until its time lies well before the last read.
  constexpr auto kSettled = std::chrono::seconds(1);
  const std::string full = Full(path);
  std::error_code timeError, sizeError;
  const auto time = fs::last_write_time(full, timeError);
  const uintmax_t size = fs::file_size(full, sizeError);
  if (timeError || sizeError) return ParseSceneText(ReadTextFile(full), path);
  std::lock_guard<std::mutex> lock(mutex_);
  Parsed& entry = parsed_[path];
  if (entry.doc && entry.time == time && entry.size == size &&
      entry.time + kSettled < entry.readAt) {
    return entry.doc;
  }
  std::string text = ReadTextFile(full);
  const auto readAt = fs::file_time_type::clock::now();
  if (!entry.doc || text != entry.text) entry.doc = ParseSceneText(text, path);
  entry.time = time;
  entry.size = size;
  entry.readAt = readAt;
  entry.text = std::move(text);
  return entry.doc;
}

}  // namespace eng
