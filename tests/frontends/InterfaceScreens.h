// The interface's screens that the layout and contrast tests look at: every
// scene, every level (also with the arrow buttons on) and each panel opened
// where it belongs, as the furthest level reached is the last.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/World.h"
#include "frontends/render/Renderer.h"
#include "game/Game.h"
#include "game/level/OnSystemObject.h"
#include "game/menus/AccessSettings.h"
#include "game/menus/OnSettingsButton.h"

namespace screens {

struct Screen {
  std::string name;  // scene name, then what was opened
  std::string scene;
  std::function<void(eng::World&)> open;  // null: the scene as it starts
};

inline void OpenPanel(eng::World& world, int panel) {
  world.FindObjectOfType<game::OnSystemObject>()->ShowMenu(panel);
}

// The menu's settings, and from there the panel a button of the settings opens.
inline void OpenSettings(eng::World& world, const char* opener) {
  OpenPanel(world, game::OnSystemObject::kMenuPanel);
  world.Find("menuPanel").FindChild("b_settings").Get<game::OnSettingsButton>()->Open({});
  if (opener) world.Find("settingsPanel").FindChild(opener).Get<game::OnSettingsButton>()->Open({});
}

inline void BringIn(eng::World& world, const std::string& panel) {
  eng::GameObject shown = world.Find(panel);
  ASSERT_TRUE(shown) << panel;
  shown.SetLocalPosition(glm::vec3(0.0f));
}

inline std::vector<Screen> All() {
  std::vector<Screen> screens = {{"Start", "Start", nullptr},
                                 {"Level", "Level", nullptr},
                                 {"skinSelect", "skinSelect", nullptr},
                                 {"121", "121", nullptr}};
  for (int level = 1; level <= 120; ++level) {
    screens.push_back({std::to_string(level), std::to_string(level), nullptr});
    // The arrow buttons switched on in play: the bottom bar rises over them.
    screens.push_back({std::to_string(level) + " arrows", std::to_string(level), [](eng::World& w) {
                         game::AccessSettings::Set(
                             w.Prefs(), game::AccessSettings::Switch::ArrowButtons, true);
                       }});
  }
  screens.push_back(
      {"10 menu", "10", [](eng::World& w) { OpenPanel(w, game::OnSystemObject::kMenuPanel); }});
  screens.push_back(
      {"10 info", "10", [](eng::World& w) { OpenPanel(w, game::OnSystemObject::kInfoPanel); }});
  screens.push_back({"10 settings", "10", [](eng::World& w) { OpenSettings(w, nullptr); }});
  screens.push_back({"10 access", "10", [](eng::World& w) { OpenSettings(w, "b_access"); }});
  screens.push_back(
      {"10 keys", "10", [](eng::World& w) {
         OpenSettings(w, "b_access");
         w.Find("accessPanel").FindChild("b_keys").Get<game::OnSettingsButton>()->Open({});
       }});
  screens.push_back({"1 tutorial", "1", [](eng::World& w) { BringIn(w, "tutor_axies"); }});
  screens.push_back({"4 tutorial", "4", [](eng::World& w) { BringIn(w, "tutor_sword"); }});
  screens.push_back({"86 tips", "86", [](eng::World& w) { BringIn(w, "Tips"); }});
  screens.push_back({"12 rating", "12", [](eng::World& w) {
                       w.FindObjectOfType<game::OnSystemObject>()->EndLevelEffect();
                     }});
  return screens;
}

// Loads the screen into a fresh world for a picture of that size, with those
// accessibility switches set, and lets it settle.
inline bool Open(eng::World& world, const Screen& screen, glm::ivec2 framebuffer,
                 const std::vector<std::pair<game::AccessSettings::Switch, bool>>& switches) {
  constexpr float kFrame = 1.0f / 60.0f;
  game::SetUpWorld(world, std::string(ROOKERY_SOURCE_DIR) + "/content");
  world.GetInput().screenSize = rookery::render::PortraitViewport(framebuffer).Size();
  world.Prefs().SetInt("firstStart", 1);
  world.Prefs().SetInt("level", 120);
  for (const auto& [which, on] : switches) game::AccessSettings::Set(world.Prefs(), which, on);
  if (!world.LoadScene(screen.scene)) return false;
  for (int i = 0; i < 30; ++i) world.Step(kFrame);
  if (screen.open) {
    screen.open(world);
    for (int i = 0; i < 30; ++i) world.Step(kFrame);
  }
  return true;
}

}  // namespace screens
