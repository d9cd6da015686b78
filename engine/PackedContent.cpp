/*
 * Turns an archive string into a map from path to bytes and back, and answers lookups from that
 * map. Unpack walks the archive with one offset, `at`, and builds the object only after the last
 * entry has passed its checks, so a failure never yields a partial set of files. Read and List
 * then work on the finished map alone.
 */
#include "engine/PackedContent.h"

#include <charconv>

#include "engine/SceneLoader.h"

namespace eng {
namespace {

constexpr std::string_view kHeader = "rookery-pack 1\n";

}  // namespace

std::shared_ptr<const ContentSource> PackedContent::Unpack(const std::string& archive,
                                                           const std::string& name) {
  if (archive.compare(0, kHeader.size(), kHeader) != 0)
    throw SceneError(name + ": not a packed content archive (no \"rookery-pack 1\" line)");
  Files files;
  size_t at = kHeader.size();
  // The next line, without its end; none at the end of the archive.
  auto line = [&]() -> std::optional<std::string> {
    const size_t end = archive.find('\n', at);
    // An unterminated line leaves `at` where it was.
    if (end == std::string::npos) return std::nullopt;
    std::string text = archive.substr(at, end - at);
    at = end + 1;
    return text;
  };
  while (at < archive.size()) {
    const std::optional<std::string> path = line();
    if (!path || path->empty())
      throw SceneError(name + ": a file's path is missing at byte " + std::to_string(at));
    const std::optional<std::string> sizeText = line();
    size_t size = 0;
    const char* end = sizeText ? sizeText->data() + sizeText->size() : nullptr;
    // The parse must stop exactly at the end of the line, so "12x" is refused.
    if (!sizeText || sizeText->empty() || std::from_chars(sizeText->data(), end, size).ptr != end)
      throw SceneError(name + ": file '" + *path + "' has no size in bytes");
    // Compared with what is left, since `at + size` could wrap around for a huge size; `at` never
    // passes the end, so the subtraction cannot.
    if (size > archive.size() - at)
      throw SceneError(name + ": file '" + *path + "' is cut off (" + std::to_string(size) +
                       " bytes said, " + std::to_string(archive.size() - at) + " left)");
    if (!files.emplace(*path, archive.substr(at, size)).second)
      throw SceneError(name + ": file '" + *path + "' is in the archive twice");
    at += size;
  }
  return std::make_shared<PackedContent>(std::move(files));
}

std::string PackedContent::Pack(const Files& files) {
  std::string archive(kHeader);
  for (const auto& [path, bytes] : files) {
    // Nothing separates the bytes from the next path: "a" holding "hi" becomes "a\n2\nhi".
    archive += path + "\n" + std::to_string(bytes.size()) + "\n" + bytes;
  }
  return archive;
}

std::optional<std::string> PackedContent::Read(const std::string& path) const {
  const auto it = files_.find(path);
  if (it == files_.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> PackedContent::List(const std::string& folder) const {
  const std::string prefix = folder + "/";
  std::vector<std::string> names;
  // Sorted keys put a folder's paths side by side, so the walk ends at the first other prefix.
  // With "a/x" and "a/y/z", listing "a" gives just "x".
  for (auto it = files_.lower_bound(prefix); it != files_.end(); ++it) {
    if (it->first.compare(0, prefix.size(), prefix) != 0) break;
    const std::string rest = it->first.substr(prefix.size());
    if (rest.find('/') == std::string::npos) names.push_back(rest);
  }
  return names;
}

}  // namespace eng
