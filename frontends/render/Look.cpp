#include "Look.h"

#include <algorithm>
#include <cmath>

namespace rookery::render {
namespace {

float Linear(float channel) {
  return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

float Luminance(const eng::Color& c) {
  return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

// A little above the threshold, so that rounding never brings it under.
constexpr float kAim = kLegibleContrast + 0.1f;

}  // namespace

float ContrastRatio(const eng::Color& a, const eng::Color& b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

eng::Color Over(const eng::Color& top, const eng::Color& below) {
  const eng::Color mixed = glm::mix(below, top, std::clamp(top.a, 0.0f, 1.0f));
  return {mixed.r, mixed.g, mixed.b, 1.0f};
}

eng::Color Legible(const eng::Color& text, const eng::Color& backdrop) {
  const eng::Color opaque{text.r, text.g, text.b, 1.0f};
  if (ContrastRatio(opaque, backdrop) >= kAim) return text;
  // Towards whichever end lies further from the backdrop, which stands at
  // least 4.58:1 from it (the square root of 21) even when the aim is not met.
  const eng::Color white{1, 1, 1, 1}, black{0, 0, 0, 1};
  const eng::Color end =
      ContrastRatio(white, backdrop) >= ContrastRatio(black, backdrop) ? white : black;
  eng::Color shown = end;
  for (int step = 1; step <= 20; ++step) {
    const eng::Color tried = glm::mix(opaque, end, static_cast<float>(step) / 20.0f);
    if (ContrastRatio(tried, backdrop) >= kAim) {
      shown = tried;
      break;
    }
  }
  return {shown.r, shown.g, shown.b, text.a};
}

}  // namespace rookery::render
