// The contrast of every interface text against what is drawn behind it, on
// every screen of the layout test at the phone shape: at least 4.5:1 (WCAG AA)
// with the high-contrast look on. The backdrop is read from the frame the
// renderer draws, in the picture's own terms: every box-like sprite drawn
// before the text whose rectangle holds the text's middle, laid one over the
// other on the sky. A text on no box over the water or the board is taken to
// stand on the sky: in high contrast the water is drawn in the sky's colour,
// and without it the water is lighter than the sky (the lowest ratios printed
// without the look are then too kind to white texts there). A text that is
// fading in or out, or scrolled out of its view, is left out.
#include <gtest/gtest.h>

#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>

#include "InterfaceScreens.h"
#include "frontends/common/PlayerLook.h"
#include "frontends/render/DrawList.h"
#include "frontends/render/FontAtlas.h"

namespace {

using rookery::render::ContrastRatio;
using rookery::render::DrawItem;
using rookery::render::DrawKind;
using rookery::render::Over;

const glm::ivec2 kPhone(780, 1688);

glm::vec2 Ndc(const glm::mat4& viewProjection, const glm::mat4& world, glm::vec2 local) {
  const glm::vec4 at = viewProjection * world * glm::vec4(local, 0.0f, 1.0f);
  return glm::vec2(at) / at.w;
}

bool Holds(const glm::mat4& viewProjection, const DrawItem& sprite, glm::vec2 point) {
  const std::string& shape = sprite.shape;
  if (shape != "panel" && shape != "quad" && shape != "circle") return false;
  const glm::vec2 a = Ndc(viewProjection, sprite.world, -sprite.size * 0.5f);
  const glm::vec2 b = Ndc(viewProjection, sprite.world, sprite.size * 0.5f);
  const glm::vec2 low = glm::min(a, b), high = glm::max(a, b);
  if (sprite.clip && (point.x < sprite.clip->x || point.x > sprite.clip->z ||
                      point.y < sprite.clip->y || point.y > sprite.clip->w))
    return false;
  return point.x > low.x && point.x < high.x && point.y > low.y && point.y < high.y;
}

struct Reading {
  std::string text;
  float ratio;
};

// Each text's contrast on one screen, keyed by what it says and where.
std::vector<Reading> Contrasts(eng::World& world, const rookery::render::FontAtlas& font) {
  rookery::render::DrawList list(&font);
  list.SetLook(rookery::frontend::PlayerLook(world.Prefs()));
  const rookery::render::Frame frame = list.Gather(world);
  std::vector<Reading> readings;
  for (size_t i = 0; i < frame.transparent.size(); ++i) {
    const DrawItem& text = frame.transparent[i];
    if (text.kind != DrawKind::Text || text.colour.a < 0.9f) continue;
    glm::vec2 low(1e9f), high(-1e9f);
    for (const auto& q : font.Layout(text.text, text.anchor)) {
      for (const glm::vec2 corner : {q.min, q.max}) {
        const glm::vec2 p = Ndc(frame.viewProjection, text.world, corner * text.textSize);
        low = glm::min(low, p);
        high = glm::max(high, p);
      }
    }
    if (low.x > high.x) continue;
    const glm::vec2 middle = (low + high) * 0.5f;
    if (std::abs(middle.x) > 1.0f || std::abs(middle.y) > 1.0f) continue;  // not in the picture
    if (text.clip && (middle.x < text.clip->x || middle.x > text.clip->z ||
                      middle.y < text.clip->y || middle.y > text.clip->w))
      continue;  // scrolled out of its view
    eng::Color backdrop = Over(frame.background, frame.background);
    for (size_t j = 0; j < i; ++j) {
      const DrawItem& below = frame.transparent[j];
      if (below.kind == DrawKind::Sprite && Holds(frame.viewProjection, below, middle))
        backdrop = Over(below.colour, backdrop);
    }
    std::string name = text.text.substr(0, text.text.find('\n'));
    readings.push_back({name, ContrastRatio(Over(text.colour, backdrop), backdrop)});
  }
  return readings;
}

TEST(InterfaceContrast, EveryTextReadsAgainstItsBackdropInHighContrast) {
  const rookery::render::FontAtlas font = rookery::render::FontAtlas::Load(
      std::string(ROOKERY_SOURCE_DIR) + "/content/fonts/font.json");
  std::map<std::string, float> lowestNormal;  // by text, without the look
  for (const screens::Screen& screen : screens::All()) {
    for (const bool high : {false, true}) {
      eng::World world;
      ASSERT_TRUE(screens::Open(world, screen, kPhone,
                                {{game::AccessSettings::Switch::HighContrast, high}}))
          << screen.name;
      for (const Reading& r : Contrasts(world, font)) {
        if (!high) {
          auto [at, added] = lowestNormal.emplace(r.text, r.ratio);
          if (!added) at->second = std::min(at->second, r.ratio);
        } else {
          EXPECT_GE(r.ratio, rookery::render::kLegibleContrast)
              << screen.name << ": \"" << r.text << "\"";
        }
      }
    }
  }
  std::ostringstream normal;
  for (const auto& [text, ratio] : lowestNormal)
    if (ratio < rookery::render::kLegibleContrast)
      normal << "  " << std::fixed << std::setprecision(2) << ratio << ":1 \"" << text << "\"\n";
  std::cout << "texts under 4.5:1 without high contrast:\n" << normal.str();
}

}  // namespace
