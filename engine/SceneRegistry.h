#pragma once
// Scenes by name. A scene is built by a function that assembles it into the
// world (from a scene file, or from a level file). Providers answer for whole
// families of names, such as the numbered level scenes. Only registered names
// reach a builder, so no scene name ever becomes a path by itself.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class World;

class SceneRegistry {
 public:
  using Builder = std::function<void(World&)>;
  using Provider = std::function<std::optional<Builder>(const std::string& name)>;

  void Add(const std::string& name, Builder builder) { named_[name] = std::move(builder); }
  void AddProvider(Provider provider) { providers_.push_back(std::move(provider)); }

  std::optional<Builder> Lookup(const std::string& name) const {
    auto it = named_.find(name);
    if (it != named_.end()) return it->second;
    for (const Provider& p : providers_) {
      if (auto b = p(name)) return b;
    }
    return std::nullopt;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& [n, b] : named_) names.push_back(n);
    return names;
  }

 private:
  std::map<std::string, Builder> named_;
  std::vector<Provider> providers_;
};

}  // namespace eng
