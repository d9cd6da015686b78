// How the player asked the picture to look: interface text grown by a factor
// (as far as the box it stands on leaves room) and a high-contrast look (every
// text legible against what lies behind it, a plain floor with dark seams).
#pragma once

#include "engine/Math.h"

namespace rookery::render {

struct Look {
  float textScale = 1.0f;  // the larger-text switch gives kLargeText
  bool highContrast = false;
  bool operator==(const Look&) const = default;

  static constexpr float kLargeText = 1.5f;
  // The sky of every scene in high contrast, and the water under the board
  // drawn in it unlit: one deep backdrop that light texts and the board stand
  // out from.
  static constexpr eng::Color kHighContrastSky{0.03f, 0.06f, 0.13f, 1.0f};
};

// The contrast ratio of two opaque colours, from 1 (alike) to 21 (black on
// white), as WCAG measures it from their relative luminance.
float ContrastRatio(const eng::Color& a, const eng::Color& b);

// What a high-contrast text needs to read against a backdrop: the colour
// itself when it already stands out enough, else the colour taken as little
// towards white or black as reaches kLegibleContrast. Alpha stays as it was.
constexpr float kLegibleContrast = 4.5f;
eng::Color Legible(const eng::Color& text, const eng::Color& backdrop);

// A see-through colour laid over an opaque one.
eng::Color Over(const eng::Color& top, const eng::Color& below);

}  // namespace rookery::render
