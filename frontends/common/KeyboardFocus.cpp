#include "frontends/common/KeyboardFocus.h"

#include <algorithm>
#include <cmath>

#include "game/scene/SceneNames.h"

namespace rookery::frontend {
namespace {

// Panels that stand over a screen, the one in front first: their buttons are
// the only ones a key presses while they are open.
constexpr const char* kPanels[] = {game::names::kKeysPanel,
                                   game::names::kAccessPanel,
                                   game::names::kSettingsPanel,
                                   "infoPanel",
                                   "menuPanel",
                                   game::names::kTutorAxies,
                                   game::names::kTutorSword,
                                   game::names::kTips,
                                   game::names::kRateIt};
// The skin select screen's way back.
constexpr const char* kBack = "back";
// A chosen button in a scrolling list is kept within this band of the screen.
constexpr float kBandTop = 0.3f, kBandBottom = 0.7f;
// The width of the highlight's frame, in pixels.
constexpr float kFrame = 5.0f;

bool IsButton(eng::GameObject o) {
  return (o.HasButton() && o.Button().interactable) || o.Tag() == game::tags::kButton;
}

bool IsWithin(eng::GameObject o, eng::GameObject ancestor) {
  for (; o; o = o.Parent()) {
    if (o == ancestor) return true;
  }
  return false;
}

eng::GameObject ScrollViewOf(eng::GameObject o) {
  for (; o; o = o.Parent()) {
    if (o.HasScroll()) return o;
  }
  return {};
}

eng::Vec3 ColliderCentre(eng::GameObject o) {
  if (o.Colliders().empty()) return o.Position();
  return eng::Vec3(o.LocalToWorld() * eng::Vec4(o.Colliders()[0].center, 1));
}

bool OnScreen(eng::World& world, glm::vec2 at) {
  const glm::vec2 screen = world.GetInput().screenSize;
  return at.x >= 0 && at.y >= 0 && at.x <= screen.x && at.y <= screen.y;
}

// A tap at `at` reaches `button`: nothing else stands in front of it.
bool Reaches(eng::World& world, glm::vec2 at, eng::GameObject button) {
  const auto ray = world.ScreenPointToRay(at);
  const auto hit = ray ? world.Raycast(*ray) : std::nullopt;
  return hit && IsWithin(hit->object, button);
}

// The panel in front, when one is open and has a button on screen.
eng::GameObject OpenPanel(eng::World& world) {
  for (const char* name : kPanels) {
    eng::GameObject panel = world.Find(name);
    if (!panel) continue;
    for (eng::GameObject o : world.AllObjects()) {
      if (!IsWithin(o, panel) || !o.ActiveInHierarchy() || !IsButton(o)) continue;
      const auto at = world.WorldToScreen(ColliderCentre(o));
      if (at && OnScreen(world, *at) && Reaches(world, *at, o)) return panel;
    }
  }
  return {};
}

// The width and height of the object's first collider on screen.
glm::vec2 ScreenSize(eng::World& world, eng::GameObject o, eng::Vec3 centre, glm::vec2 at) {
  const eng::Vec3 half =
      0.5f * o.LossyScale() * (o.Colliders().empty() ? eng::Vec3(1) : o.Colliders()[0].size);
  const auto right = world.WorldToScreen(centre + o.Right() * half.x);
  const auto up = world.WorldToScreen(centre + o.Up() * half.y);
  return {right ? 2.0f * glm::distance(*right, at) : 0.0f,
          up ? 2.0f * glm::distance(*up, at) : 0.0f};
}

// How far `to` lies from `from` along `step`, with sideways distance costing
// double, so that the nearest button in that direction wins.
std::optional<float> Along(glm::vec2 from, glm::vec2 to, glm::vec2 step) {
  const glm::vec2 d = to - from;
  const float ahead = glm::dot(d, step);
  if (ahead <= 1.0f) return std::nullopt;
  return ahead + 2.0f * std::fabs(d.x * step.y - d.y * step.x);
}

}  // namespace

bool KeyboardFocus::Choosing(eng::World& world) const {
  return OpenPanel(world) || !world.Find(game::names::kHero);
}

std::vector<KeyboardFocus::Target> KeyboardFocus::Targets(eng::World& world) const {
  const eng::GameObject panel = OpenPanel(world);
  if (!panel && world.Find(game::names::kHero)) return {};
  return ButtonsOf(world, panel);
}

std::vector<KeyboardFocus::Target> KeyboardFocus::Pressable(eng::World& world) const {
  std::vector<Target> targets = ButtonsOf(world, OpenPanel(world));
  std::stable_sort(targets.begin(), targets.end(), [](const Target& a, const Target& b) {
    const bool aListed = static_cast<bool>(ScrollViewOf(a.button));
    if (aListed != static_cast<bool>(ScrollViewOf(b.button))) return !aListed;
    if (std::fabs(a.at.y - b.at.y) > 1.0f) return a.at.y < b.at.y;
    return a.at.x < b.at.x;
  });
  return targets;
}

std::vector<KeyboardFocus::Target> KeyboardFocus::ButtonsOf(eng::World& world,
                                                            eng::GameObject panel) const {
  std::vector<Target> targets;
  for (eng::GameObject o : world.AllObjects()) {
    if (!o.ActiveInHierarchy() || !IsButton(o) || (panel && !IsWithin(o, panel))) continue;
    const eng::Vec3 centre = ColliderCentre(o);
    const auto at = world.WorldToScreen(centre);
    if (!at) continue;
    // A list's buttons count while scrolled away: choosing one scrolls it back.
    const bool listed = static_cast<bool>(ScrollViewOf(o));
    if (!listed && !(OnScreen(world, *at) && Reaches(world, *at, o))) continue;
    targets.push_back({o, *at, ScreenSize(world, o, centre, *at)});
  }
  return targets;
}

std::optional<KeyboardFocus::Target> KeyboardFocus::Chosen(eng::World& world) {
  const std::vector<Target> targets = Targets(world);
  if (targets.empty()) return std::nullopt;
  for (const Target& t : targets) {
    if (t.button == chosen_) return t;
  }
  // Reading order among those in view: top row first, then left to right.
  const auto first = std::min_element(targets.begin(), targets.end(), [&](auto& a, auto& b) {
    const bool aIn = OnScreen(world, a.at), bIn = OnScreen(world, b.at);
    if (aIn != bIn) return aIn;
    if (std::fabs(a.at.y - b.at.y) > 1.0f) return a.at.y < b.at.y;
    return a.at.x < b.at.x;
  });
  chosen_ = first->button;
  return *first;
}

void KeyboardFocus::Move(eng::World& world, glm::vec2 step) {
  const auto from = Chosen(world);
  if (!from) return;
  std::optional<float> best;
  for (const Target& t : Targets(world)) {
    const auto cost = Along(from->at, t.at, glm::normalize(step));
    if (cost && (!best || *cost < *best)) {
      best = cost;
      chosen_ = t.button;
    }
  }
  KeepInView(world);
}

eng::GameObject KeyboardFocus::Panel(eng::World& world) const { return OpenPanel(world); }

void KeyboardFocus::Choose(eng::World& world, eng::GameObject button) {
  chosen_ = button;
  KeepInView(world);
}

// The list moves as a drag would move it.
void KeyboardFocus::KeepInView(eng::World& world) {
  eng::GameObject view = ScrollViewOf(chosen_);
  const auto at = view ? world.WorldToScreen(ColliderCentre(chosen_)) : std::nullopt;
  if (!at) return;
  const float height = world.GetInput().screenSize.y;
  const float shift = at->y - std::clamp(at->y, kBandTop * height, kBandBottom * height);
  const eng::ScrollRect& scroll = view.Scroll();
  eng::GameObject content(&world, scroll.content);
  if (!content) return;
  eng::Vec3 p = content.LocalPosition();
  p.y = std::clamp(p.y + shift * scroll.unitsPerPixel, scroll.minY, scroll.maxY);
  content.SetLocalPosition(p);
}

std::optional<glm::vec2> KeyboardFocus::ConfirmPoint(eng::World& world) {
  const auto chosen = Chosen(world);
  if (!chosen || !OnScreen(world, chosen->at)) return std::nullopt;
  return chosen->at;
}

std::optional<glm::vec2> KeyboardFocus::BackPoint(eng::World& world) {
  const eng::GameObject panel = OpenPanel(world);
  for (const Target& t : Targets(world)) {
    const std::string& name = t.button.Name();
    // The rating panel's "later" answers without stars.
    if (name == game::names::kExitMenuButton || name == kBack ||
        name == game::names::kRateLaterButton || name == game::names::kCloseSettingsButton ||
        name == game::names::kCloseAccessButton || name == game::names::kCloseKeysButton)
      return t.at;
  }
  // A tutorial has no close button: Back presses its own.
  if (panel) return ConfirmPoint(world);
  return ButtonPoint(world, game::names::kMenuButton);
}

std::optional<glm::vec2> KeyboardFocus::ButtonPoint(eng::World& world, const char* name) const {
  const eng::GameObject button = world.Find(name);
  if (!button) return std::nullopt;
  const auto at = world.WorldToScreen(ColliderCentre(button));
  if (at && OnScreen(world, *at) && Reaches(world, *at, button)) return at;
  return std::nullopt;
}

std::optional<glm::vec2> KeyboardFocus::UndoPoint(eng::World& world) {
  if (OpenPanel(world)) return std::nullopt;
  return ButtonPoint(world, game::names::kUndoButton);
}

void KeyboardFocus::AddTo(eng::World& world, render::Overlay& overlay) {
  if (!Choosing(world)) return;
  const auto chosen = Chosen(world);
  if (!chosen || !OnScreen(world, chosen->at)) return;
  // A frame of four bars just outside the button.
  const glm::vec2 size = glm::max(chosen->size, glm::vec2(24.0f)) + glm::vec2(2.0f * kFrame);
  const glm::vec2 half = 0.5f * size;
  const eng::Color ink(1.0f, 0.55f, 0.1f, 1.0f);
  for (const float side : {-1.0f, 1.0f}) {
    overlay.push_back(
        {"quad", chosen->at + glm::vec2(0, side * half.y), {size.x, kFrame}, ink, "", 0});
    overlay.push_back(
        {"quad", chosen->at + glm::vec2(side * half.x, 0), {kFrame, size.y}, ink, "", 0});
  }
}

}  // namespace rookery::frontend
