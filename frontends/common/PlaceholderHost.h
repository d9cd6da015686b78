// The desktop's and the web's host for the SDK bridge. There is no advert SDK
// behind it: an advert or a rewarded video shows as a short, honest placeholder
// ("advert", a countdown and a close button), and a rewarded video reports
// "SDKCallBack" to the bridge only when it has run to its end. While a
// placeholder is up the game waits.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "frontends/render/Overlay.h"
#include "game/platform/Host.h"

namespace rookery::frontend {

class PlaceholderHost : public game::Host {
 public:
  // `deliver(object, message)` sends the reward message to the named object.
  explicit PlaceholderHost(std::function<void(const std::string&, const std::string&)> deliver)
      : deliver_(std::move(deliver)) {}

  void CallStatic(const std::string& activityClass, const std::string& method,
                  const std::vector<std::string>& args) override;

  // True while a placeholder covers the game.
  bool Showing() const { return showing_; }
  bool BannerShown() const { return banner_; }
  void Update(float seconds);
  // A tap at `at` (picture pixels); returns true when the placeholder took it.
  bool Tap(glm::vec2 at, glm::vec2 picture);
  // `screen`: the whole screen in the picture's pixels (left, top, right, bottom).
  void AddTo(render::Overlay& overlay, glm::vec2 picture, glm::vec4 screen) const;
  // The banner along the screen's bottom edge (0 when there is none).
  float BannerHeight(glm::vec2 picture) const;

  // Calls that the host cannot serve here (rating prompt, agreement page, events)
  // are only recorded.
  const std::vector<std::string>& Recorded() const { return recorded_; }

 private:
  static constexpr float kAdvertSeconds = 3.0f;
  static constexpr float kVideoSeconds = 5.0f;
  glm::vec2 CloseCentre(glm::vec2 picture) const { return {picture.x * 0.5f, picture.y * 0.77f}; }

  std::function<void(const std::string&, const std::string&)> deliver_;
  bool showing_ = false, rewarded_ = false, banner_ = false;
  float left_ = 0.0f;
  std::string rewardObject_, rewardMessage_;
  std::vector<std::string> recorded_;
};

}  // namespace rookery::frontend
