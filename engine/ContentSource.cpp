/*
 * Parses a scene on first request and shares the result, holding one lock throughout so that
 * concurrent callers don't parse it twice.
 */
#include "engine/ContentSource.h"

#include "engine/SceneLoader.h"

namespace eng {

std::shared_ptr<const PlacedJson> ContentSource::ParsedScene(const std::string& path) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::shared_ptr<const PlacedJson>& doc = parsed_[path];
  if (!doc) {
    const std::optional<std::string> text = Read(path);
    if (!text) {
      // Drops the empty entry that operator[] made above.
      parsed_.erase(path);
      throw SceneError(path + ": no such file in the content");
    }
    doc = ParseSceneText(*text, path);
  }
  return doc;
}

}  // namespace eng
