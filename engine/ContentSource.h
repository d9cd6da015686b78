#pragma once
// Where the game's content is read from: the scenes, the piece templates and
// the levels, by paths relative to the content's top ("scenes/start.json",
// "levels/12.txt"). A front-end picks the source that suits its device: a
// folder on disk (the desktop, the tools, the tests; the web's preloaded file
// system is a folder too), or files held in memory from one packed archive (a
// phone's packaged assets). The world holds one (World::SetContent); worlds
// side by side may share it, and with it the scene files it has parsed.
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/JsonPlaces.h"

namespace eng {

class ContentSource {
 public:
  virtual ~ContentSource() = default;

  // The whole file at `path`; none when there is no such file.
  virtual std::optional<std::string> Read(const std::string& path) const = 0;
  // The names of the files directly in `folder` ("levels"), sorted; none for
  // a folder that is not there.
  virtual std::vector<std::string> List(const std::string& folder) const = 0;
  // The scene file at `path`, parsed, kept between loads: level scenes read
  // the same base and template files every time. A missing file or a mistake
  // in it is a SceneError naming it. Content that cannot change parses each
  // file once; a folder parses again whatever changed on disk.
  virtual std::shared_ptr<const PlacedJson> ParsedScene(const std::string& path) const;

 private:
  mutable std::mutex mutex_;
  mutable std::map<std::string, std::shared_ptr<const PlacedJson>> parsed_;
};

}  // namespace eng
