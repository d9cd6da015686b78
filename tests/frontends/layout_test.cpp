// The interface's layout over every scene at three screen shapes (a tall phone,
// a portrait screen, a landscape one), with each panel opened where it
// belongs: buttons and texts do not overlap one another unless one stands on
// a panel meant to cover the other; a text lies inside the screen and, when it
// sits on a box, inside that box; a label is inside its button or clear of it;
// the hint keeps clear of the board (and, as any text, of the buttons); a
// press at a button's centre reaches that button; and on the phone every
// button is a target of at least 44 CSS px a side. Every screen is checked
// again with the larger text switched on, at the sizes the renderer draws.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <sstream>
#include <tuple>
#include <unordered_map>

#include "InterfaceScreens.h"
#include "engine/World.h"
#include "frontends/common/PlayerLook.h"
#include "frontends/render/DrawList.h"
#include "frontends/render/FontAtlas.h"
#include "frontends/render/Renderer.h"
#include "frontends/render/models/Models.h"
#include "game/Game.h"
#include "game/level/OnSystemObject.h"
#include "game/menus/AccessSettings.h"

namespace {

using rookery::render::FontAtlas;

const std::string kContent = std::string(ROOKERY_SOURCE_DIR) + "/content";

// Screen rectangle in the picture's pixels (origin top left).
struct Rect {
  glm::vec2 min{1e9f}, max{-1e9f};
  void Add(glm::vec2 p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  bool Empty() const { return min.x >= max.x || min.y >= max.y; }
  glm::vec2 Centre() const { return (min + max) * 0.5f; }
  // Overlap by more than a pixel's rounding.
  bool Overlaps(const Rect& o) const {
    return min.x < o.max.x - 1 && o.min.x < max.x - 1 && min.y < o.max.y - 1 && o.min.y < max.y - 1;
  }
  bool Inside(const Rect& o) const {
    return min.x >= o.min.x - 1 && min.y >= o.min.y - 1 && max.x <= o.max.x + 1 &&
           max.y <= o.max.y + 1;
  }
};

std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << "[" << r.min.x << "," << r.min.y << " - " << r.max.x << "," << r.max.y << "]";
}

// The panels that stand over the rest of the interface, each a layer of its own.
const std::set<std::string> kPanels = {"menuPanel",   "infoPanel", "tutor_axies", "tutor_sword",
                                       "Tips",        "RateIt",    "LoadingText", "settingsPanel",
                                       "accessPanel", "keysPanel"};

struct Element {
  const eng::Object* object;
  std::string name;
  Rect rect;
  bool button = false;
  std::string layer;     // the panel it stands on; empty for the base interface
  bool clipped = false;  // cut by the edge of the scroll view it moves in
};

// The phone shape is a 390x844 CSS px screen at pixel ratio 2; a finger needs a
// target of 44 CSS px a side there.
const glm::ivec2 kPhone(780, 1688);
constexpr float kSmallestTarget = 44;

class Layout {
 public:
  Layout(eng::World& world, const FontAtlas& font, glm::ivec2 framebuffer)
      : world_(world), font_(font), pixelRatio_(framebuffer == kPhone ? 2.0f : 1.0f) {
    // Texts at the line height the renderer gives them in the player's look.
    rookery::render::DrawList drawn(&font);
    drawn.SetLook(rookery::frontend::PlayerLook(world.Prefs()));
    for (const rookery::render::DrawItem& item : drawn.Gather(world).transparent)
      if (item.kind == rookery::render::DrawKind::Text) textSizes_[item.object] = item.textSize;
    const rookery::render::Viewport view = rookery::render::PortraitViewport(framebuffer);
    const glm::vec4 s = view.Screen(framebuffer);
    screen_.min = {s.x, s.y};
    screen_.max = {s.z, s.w};
    for (const eng::GameObject& handle : world.AllObjects()) {
      const eng::Object* o = world.Get(handle.Id());
      if (o && world.ActiveInHierarchy(*o)) Collect(*o);
    }
  }

  const std::vector<Element>& Elements() const { return elements_; }
  float PixelRatio() const { return pixelRatio_; }
  const Rect& Screen() const { return screen_; }

  // The board's floor and walls on screen.
  Rect Board() const {
    Rect board;
    for (const eng::GameObject& handle : world_.AllObjects()) {
      const eng::Object* o = world_.Get(handle.Id());
      if (!o || !o->mesh || !world_.ActiveInHierarchy(*o)) continue;
      if (o->mesh->mesh != "floor" && o->mesh->mesh != "wall") continue;
      const rookery::render::Mesh* mesh = rookery::render::FindModel(o->mesh->mesh);
      for (int i = 0; mesh && i < 8; ++i) {
        const glm::vec3 corner(i & 1 ? mesh->boundsMax.x : mesh->boundsMin.x,
                               i & 2 ? mesh->boundsMax.y : mesh->boundsMin.y,
                               i & 4 ? mesh->boundsMax.z : mesh->boundsMin.z);
        if (auto p =
                world_.WorldToScreen(glm::vec3(world_.WorldMatrix(*o) * glm::vec4(corner, 1.0f))))
          board.Add(*p);
      }
    }
    return board;
  }

  // A rectangle in the object's local X-Y plane, on screen.
  Rect Project(const eng::Object& o, glm::vec2 min, glm::vec2 max, float z = 0.0f) const {
    Rect r;
    for (const glm::vec2 corner : {min, max, glm::vec2(min.x, max.y), glm::vec2(max.x, min.y)}) {
      const glm::vec4 at = world_.WorldMatrix(o) * glm::vec4(corner, z, 1.0f);
      if (auto p = world_.WorldToScreen(glm::vec3(at))) r.Add(*p);
    }
    return r;
  }

  // The sprite's rectangle, if the object has a visible box-like one.
  std::optional<Rect> Box(const eng::Object& o) const {
    if (!o.sprite || o.sprite->color.a < 0.5f) return std::nullopt;
    const std::string& shape = o.sprite->sprite;
    if (shape != "panel" && shape != "quad" && shape != "circle") return std::nullopt;
    return Project(o, -o.sprite->size * 0.5f, o.sprite->size * 0.5f);
  }

 private:
  std::string LayerOf(const eng::Object& o) const {
    for (const eng::Object* a = &o; a; a = world_.Get(a->parent)) {
      if (kPanels.contains(a->name)) return a->name;
    }
    return "";
  }

  // The box of the scroll view the object scrolls in, if any.
  std::optional<Rect> ScrollViewOf(const eng::Object& o) const {
    for (const eng::Object* a = world_.Get(o.parent); a; a = world_.Get(a->parent)) {
      if (!a->scroll || a->colliders.empty()) continue;
      const eng::BoxCollider& c = a->colliders.front();
      const glm::vec2 half = glm::vec2(c.size) * 0.5f;
      return Project(*a, glm::vec2(c.center) - half, glm::vec2(c.center) + half, c.center.z);
    }
    return std::nullopt;
  }

  void Collect(const eng::Object& o) {
    const std::optional<Rect> view = ScrollViewOf(o);
    auto add = [&](Rect rect, bool button) {
      bool clipped = false;
      if (view) {
        // Drawn only inside the view: what lies outside is not there.
        const glm::vec2 c = rect.Centre();
        if (c.x < view->min.x || c.x > view->max.x || c.y < view->min.y || c.y > view->max.y)
          return;
        clipped = !rect.Inside(*view);
        rect.min = glm::max(rect.min, view->min);
        rect.max = glm::min(rect.max, view->max);
      }
      // Wholly off the screen is parked out of view (a tutorial panel waiting).
      if (!rect.Empty() && rect.Overlaps(screen_))
        elements_.push_back({&o, o.name, rect, button, LayerOf(o), clipped});
    };
    if ((o.button || o.tag == "Button") && !o.colliders.empty()) {
      const eng::BoxCollider& c = o.colliders.front();
      const glm::vec2 half = glm::vec2(c.size) * 0.5f;
      add(Project(o, glm::vec2(c.center) - half, glm::vec2(c.center) + half, c.center.z), true);
    }
    auto text = [&](const auto& t) {
      if (t.text.empty() || t.color.a < 0.05f) return;
      const auto drawn = textSizes_.find(o.self);
      const float size = drawn == textSizes_.end() ? t.size : drawn->second;
      Rect rect;
      for (const auto& q : font_.Layout(t.text, t.anchor)) {
        const Rect glyph = Project(o, q.min * size, q.max * size);
        rect.Add(glyph.min);
        rect.Add(glyph.max);
      }
      add(rect, false);
    };
    if (o.text3d) text(*o.text3d);
    if (o.uiText) text(*o.uiText);
  }

  eng::World& world_;
  const FontAtlas& font_;
  float pixelRatio_;
  Rect screen_;
  std::vector<Element> elements_;
  std::unordered_map<eng::ObjectId, float> textSizes_;
};

// What is wrong with the layout of one screen, a line a fault.
std::string Faults(const Layout& layout, const eng::World& world) {
  std::ostringstream faults;
  const std::vector<Element>& all = layout.Elements();
  // The open panel, if any, stands over the base interface.
  std::string top;
  for (const Element& e : all) top = e.layer.empty() ? top : e.layer;
  const Rect board = layout.Board();
  auto related = [&](const Element& a, const Element& b) {
    for (const eng::Object* o = a.object; o; o = world.Get(o->parent))
      if (o == b.object) return true;
    for (const eng::Object* o = b.object; o; o = world.Get(o->parent))
      if (o == a.object) return true;
    return false;
  };
  for (size_t i = 0; i < all.size(); ++i) {
    const Element& a = all[i];
    if (!a.button && !a.rect.Inside(layout.Screen()))
      faults << "text " << a.name << " " << a.rect << " leaves the screen\n";
    if (!a.button) {
      // The box the text is written on: its own sprite's or the nearest one above it.
      for (const eng::Object* o = a.object; o; o = world.Get(o->parent)) {
        const std::optional<Rect> box = layout.Box(*o);
        if (!box) continue;
        const glm::vec2 c = a.rect.Centre();
        if (c.x > box->min.x && c.x < box->max.x && c.y > box->min.y && c.y < box->max.y &&
            !a.rect.Inside(*box))
          faults << "text " << a.name << " " << a.rect << " runs out of its box " << *box << "\n";
        break;
      }
    }
    if (a.name == "TEXT" && a.rect.Overlaps(board))
      faults << "hint " << a.rect << " lies on the board " << board << "\n";
    for (size_t j = i + 1; j < all.size(); ++j) {
      const Element& b = all[j];
      if (a.layer != b.layer || !a.rect.Overlaps(b.rect)) continue;
      // A label inside its own button is its face; one half over it collides.
      if (related(a, b) && (a.rect.Inside(b.rect) || b.rect.Inside(a.rect))) continue;
      faults << a.name << " " << a.rect << " overlaps " << b.name << " " << b.rect << "\n";
    }
    if (a.button && a.layer == top && !a.clipped) {
      const glm::vec2 size = (a.rect.max - a.rect.min) / layout.PixelRatio();
      if (size.x < kSmallestTarget || size.y < kSmallestTarget)
        faults << "button " << a.name << " " << a.rect << " is smaller than " << kSmallestTarget
               << " CSS px a side\n";
    }
    if (a.button && a.layer == top) {
      const auto ray = world.ScreenPointToRay(a.rect.Centre());
      const auto hit = ray ? world.Raycast(*ray) : std::nullopt;
      const eng::Object* got = hit ? world.Get(hit->object.Id()) : nullptr;
      bool reached = false;
      for (const eng::Object* o = got; o && !reached; o = world.Get(o->parent))
        reached = o == a.object;
      if (!reached)
        faults << "button " << a.name << " is hidden under " << (got ? got->name : "nothing")
               << "\n";
    }
  }
  return faults.str();
}

// A screen shape, and whether the larger text is on.
class InterfaceLayout : public ::testing::TestWithParam<std::tuple<glm::ivec2, bool>> {};

TEST_P(InterfaceLayout, NothingCollidesOnAnyScreen) {
  const FontAtlas font = FontAtlas::Load(kContent + "/fonts/font.json");
  const auto [framebuffer, largeText] = GetParam();
  for (const screens::Screen& screen : screens::All()) {
    eng::World world;
    ASSERT_TRUE(screens::Open(world, screen, framebuffer,
                              {{game::AccessSettings::Switch::LargeText, largeText}}))
        << screen.scene;
    const Layout layout(world, font, framebuffer);
    EXPECT_EQ(Faults(layout, world), "") << screen.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, InterfaceLayout,
                         ::testing::Combine(::testing::Values(glm::ivec2(780, 1688),
                                                              glm::ivec2(1080, 1920),
                                                              glm::ivec2(1920, 1080)),
                                            ::testing::Bool()),
                         [](const auto& info) {
                           const glm::ivec2 shape = std::get<0>(info.param);
                           return std::to_string(shape.x) + "x" + std::to_string(shape.y) +
                                  (std::get<1>(info.param) ? "LargeText" : "");
                         });

}  // namespace
