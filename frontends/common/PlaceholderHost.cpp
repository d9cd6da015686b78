/*
 * Turns advert requests into state that a countdown, taps and drawing then share. CallStatic
 * raises a full-screen placeholder for an insert or a video, or turns the banner on for good, and
 * only notes other names. Update runs the countdown and delivers a video's reward at zero, while
 * Tap takes the placeholder down. Tap and AddTo both place the close button with CloseCentre, so
 * the drawn button and its hit area move together.
 */
#include "PlaceholderHost.h"

#include <cmath>

namespace rookery::frontend {

void PlaceholderHost::CallStatic(const std::string& /*activityClass*/, const std::string& method,
                                 const std::vector<std::string>& args) {
  if (method == "showInsert" || method == "showVideo") {
    showing_ = true;
    const bool video = method == "showVideo";
    left_ = video ? kVideoSeconds : kAdvertSeconds;
    rewarded_ = false;
    // An insert, or a video without arguments, leaves the object empty, and Update then counts
    // down without delivering anything.
    rewardObject_ = video && args.size() > 0 ? args[0] : "";
    rewardMessage_ = video && args.size() > 1 ? args[1] : "";
  } else if (method == "showBanner") {
    banner_ = true;
  } else {
    recorded_.push_back(method);
  }
}

void PlaceholderHost::Update(float seconds) {
  // Closing clears showing_, so a video closed early stops counting here and never reaches its
  // reward. At zero the placeholder stays up until it is tapped away.
  if (!showing_ || left_ <= 0.0f) return;
  left_ -= seconds;
  if (left_ <= 0.0f) {
    left_ = 0.0f;
    if (!rewardObject_.empty() && !rewarded_) {
      rewarded_ = true;
      deliver_(rewardObject_, rewardMessage_);
    }
  }
}

bool PlaceholderHost::Tap(glm::vec2 at, glm::vec2 picture) {
  if (!showing_) return false;
  // The close button closes at any time; a video closed early earns nothing.
  const glm::vec2 close = CloseCentre(picture);
  // Half the drawn button's width and height: on a 540 by 960 picture, less than 108 pixels to
  // either side and 38.4 above or below.
  if (std::abs(at.x - close.x) < picture.x * 0.2f && std::abs(at.y - close.y) < picture.y * 0.04f) {
    showing_ = false;
  }
  // A tap beside the button is taken too, so it does not reach the game underneath.
  return true;
}

float PlaceholderHost::BannerHeight(glm::vec2 picture) const {
  return banner_ ? picture.y * 0.06f : 0.0f;
}

void PlaceholderHost::AddTo(render::Overlay& overlay, glm::vec2 picture, glm::vec4 screen) const {
  const float unit = picture.y / 100.0f;
  const glm::vec2 screenCentre((screen.x + screen.z) * 0.5f, (screen.y + screen.w) * 0.5f);
  const glm::vec2 screenSize(screen.z - screen.x, screen.w - screen.y);
  if (banner_) {
    // Along the bottom edge of the screen, below the picture when there is room.
    const glm::vec2 centre(screenCentre.x, screen.w - BannerHeight(picture) * 0.5f);
    overlay.push_back({"quad",
                       centre,
                       {screenSize.x, BannerHeight(picture)},
                       {0.1f, 0.1f, 0.12f, 0.85f},
                       "",
                       0.0f});
    overlay.push_back({"", centre, {}, {0.8f, 0.8f, 0.8f, 1.0f}, "advert", 2.4f * unit});
  }
  if (!showing_) return;
  overlay.push_back({"quad", screenCentre, screenSize, {0.05f, 0.06f, 0.1f, 0.92f}, "", 0.0f});
  overlay.push_back({"panel",
                     {picture.x * 0.5f, picture.y * 0.45f},
                     {picture.x * 0.8f, picture.y * 0.5f},
                     {0.18f, 0.56f, 0.79f, 1.0f},
                     "",
                     0.0f});
  overlay.push_back({"",
                     {picture.x * 0.5f, picture.y * 0.36f},
                     {},
                     {1.0f, 1.0f, 1.0f, 1.0f},
                     "advert",
                     7.0f * unit});
  // Rounding up shows 5 at the start of a video and still 1 with 0.2 seconds left; the number
  // vanishes only at zero.
  const std::string count = left_ > 0.0f ? std::to_string(static_cast<int>(std::ceil(left_))) : "";
  overlay.push_back({"",
                     {picture.x * 0.5f, picture.y * 0.5f},
                     {},
                     {1.0f, 0.9f, 0.4f, 1.0f},
                     count,
                     10.0f * unit});
  const glm::vec2 close = CloseCentre(picture);
  overlay.push_back(
      {"panel", close, {picture.x * 0.4f, picture.y * 0.08f}, {1.0f, 1.0f, 1.0f, 0.95f}, "", 0.0f});
  overlay.push_back({"", close, {}, {0.1f, 0.2f, 0.35f, 1.0f}, "close", 4.0f * unit});
}

}  // namespace rookery::frontend
