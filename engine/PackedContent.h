#pragma once
// Content held in memory: the files of one packed archive (what a phone
// packages as one asset and reads whole), or files a program makes itself.
// Nothing in it changes, so each scene file is parsed once.
//
// The archive: the line "rookery-pack 1", then each file as its path on a
// line, its size in bytes on the next, and then exactly that many bytes.
#include "engine/ContentSource.h"

namespace eng {

class PackedContent final : public ContentSource {
 public:
  using Files = std::map<std::string, std::string>;  // path -> bytes
  explicit PackedContent(Files files) : files_(std::move(files)) {}

  // The archive's files; a damaged archive is a SceneError naming `name`
  // and the file or line at fault.
  static std::shared_ptr<const ContentSource> Unpack(const std::string& archive,
                                                     const std::string& name);
  static std::string Pack(const Files& files);

  std::optional<std::string> Read(const std::string& path) const override;
  std::vector<std::string> List(const std::string& folder) const override;

 private:
  Files files_;
};

}  // namespace eng
