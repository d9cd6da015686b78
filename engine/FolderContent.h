#pragma once
// Content in a folder on disk: the desktop's, the tools' and the tests' (and
// the web's, whose preloaded files emscripten serves as a folder).
#include <chrono>
#include <filesystem>

#include "engine/ContentSource.h"

namespace eng {

class FolderContent final : public ContentSource {
 public:
  explicit FolderContent(std::string root) : root_(std::move(root)) {}
  static std::shared_ptr<const ContentSource> Open(std::string root) {
    return std::make_shared<FolderContent>(std::move(root));
  }

  std::optional<std::string> Read(const std::string& path) const override;
  std::vector<std::string> List(const std::string& folder) const override;
  // Parsed again whenever the file changes, so an edited file is never
  // served stale.
  std::shared_ptr<const PlacedJson> ParsedScene(const std::string& path) const override;
  const std::string& Root() const { return root_; }

 private:
  struct Parsed {
    std::filesystem::file_time_type time;
    uintmax_t size = 0;
    std::filesystem::file_time_type readAt;
    std::string text;
    std::shared_ptr<const PlacedJson> doc;
  };
  std::string Full(const std::string& path) const { return root_ + "/" + path; }

  std::string root_;
  mutable std::mutex mutex_;
  mutable std::map<std::string, Parsed> parsed_;
};

}  // namespace eng
