#pragma once
// A whole level scene built in code, for the hero and level flow tests: the
// board from a few rows of text, the hero with his controller and skins, the
// arrow with markers "0".."17" and its stop indicators, the camera with the
// screen-fixed interface ("GUI", buttons, texts, fades), the effects object
// with its 11 templates, the level manager, the level timer, the score
// count-up, the sound players and the SDK bridge.
//
// Board legend (the first row is the far side, +Z; columns run along +X; cell
// (c, r) of a board with R rows is centred on (5c, 0, 5(R-1-r))):
//   .  floor           _  hole (nothing under the cell)   #  wall
//   H  the hero        0-9 an enemy of that level         S  sword
//   L  lever           T  trap                             R  barrel (tag only)
//   P  portal          O  portal exit "DeliveryOut"        D  door
//   Q  the princess    f  floor with a tag of its own ("Blocks")
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/World.h"
#include "game/board/OnEnemy.h"
#include "game/board/PrincessController.h"
#include "game/hero/Controll.h"
#include "game/hero/OnHeroArrow.h"
#include "game/level/GameManager.h"
#include "game/level/OnForLevelTimer.h"
#include "game/level/OnPlayerStar.h"
#include "game/level/OnSystemObject.h"
#include "game/level/OnTextScoreAfterLevel.h"
#include "game/platform/ASSDK.h"
#include "game/platform/Host.h"

namespace glm {
inline void PrintTo(const vec3& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace glm

namespace leveltest {

constexpr float kFrame = 1.0f / 60.0f;

// Positions read back through rotations carry float noise of a few millionths.
inline testing::AssertionResult Near(const eng::Vec3& a, const eng::Vec3& b) {
  if (glm::distance(a, b) < 1e-3f) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not ("
                                     << b.x << ", " << b.y << ", " << b.z << ")";
}

struct LevelLayout {
  std::vector<std::string> board{"H"};
  int heroLevel = 0;
  float delayWin = -1.5f;
  int numEnemy = 0;  // the scene value before the pieces count themselves in
  bool scoreLevel = true;
  bool levelTimerText = true;
  // Extra objects of one level (tutorial panels, the rating panel, ...), made
  // after everything else and before any Awake runs.
  std::function<void(eng::World&)> extra;
};

// Records what the level does that the tests look at.
class Journal : public eng::WorldObserver {
 public:
  void OnSceneLoaded(const std::string& name) override { scenes.push_back(name); }
  void OnSound(eng::GameObject source) override { sounds.push_back(source.Name()); }
  void OnSpawn(eng::GameObject templ, eng::GameObject) override { spawns.push_back(templ.Name()); }
  void OnMessage(eng::GameObject receiver, const std::string& name,
                 const eng::MessageArgument&) override {
    messages.push_back(receiver.Name() + ":" + name);
  }
  void Clear() {
    scenes.clear();
    sounds.clear();
    spawns.clear();
    messages.clear();
  }
  static int Count(const std::vector<std::string>& list, const std::string& entry) {
    int n = 0;
    for (const auto& s : list) n += s == entry;
    return n;
  }
  std::vector<std::string> scenes, sounds, spawns, messages;
};

class LevelWorld {
 public:
  LevelWorld() {
    game::Host::Install(world, &host);
    world.AddObserver(&journal);
    world.Prefs().SetInt("curSkin", 1);
    // Any name that is not a level of this world loads an empty scene.
    world.Scenes().AddProvider([this](const std::string& name) {
      return std::optional<eng::SceneRegistry::Builder>([this, name](eng::World& w) {
        auto it = levels.find(name);
        if (it != levels.end()) Build(w, it->second);
      });
    });
  }
  ~LevelWorld() {
    world.RemoveObserver(&journal);
    game::Host::Install(world, nullptr);
  }
  LevelWorld(const LevelWorld&) = delete;
  LevelWorld& operator=(const LevelWorld&) = delete;

  // Registers level `number` and, like the start-up scene, makes it the level played.
  void Play(int number, LevelLayout layout) {
    levels[std::to_string(number)] = std::move(layout);
    // The bridge of the first scene of a launch, kept across scene loads.
    if (!game::ASSDK::Instance(world)) world.CreateObject("ASSDK").Add<game::ASSDK>();
    game::ASSDK::Instance(world)->curLevel = number;
    world.LoadScene(std::to_string(number));
  }
  void Add(int number, LevelLayout layout) { levels[std::to_string(number)] = std::move(layout); }

  // ---- stepping and input ----
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }
  void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
  eng::Input& In() { return world.GetInput(); }
  void PointAt(eng::GameObject o) { In().pointer = *world.WorldToScreen(o.Position()); }
  void Press() {
    In().pointerDown = In().pointerHeld = true;
    Frames(1);
  }
  void Release() {
    In().pointerHeld = false;
    In().pointerUp = true;
    Frames(1);
  }
  void Stick(float h, float v) {
    In().axes["Horizontal"] = h;
    In().axes["Vertical"] = v;
  }
  // Like the runner: press on the hero, push the stick for two frames, release.
  void Swipe(float h, float v) {
    PointAt(Object("Hero"));
    Press();
    Stick(h, v);
    Frames(2);
    Stick(0, 0);
    Release();
  }
  void Tap(const std::string& name) {
    PointAt(Object(name));
    Press();
    Release();
  }

  // ---- lookups ----
  eng::GameObject Object(const std::string& name) const {
    eng::GameObject o = world.Find(name);
    EXPECT_TRUE(o) << "no active object '" << name << "'";
    return o;
  }
  game::Controll& Hero() const { return *Object("Hero").Get<game::Controll>(); }
  game::GameManager& Manager() const { return *Object("GameManager").Get<game::GameManager>(); }
  game::OnForLevelTimer& Timer() const {
    return *Object("forLevelTimer").Get<game::OnForLevelTimer>();
  }
  game::ASSDK& Bridge() const { return *game::ASSDK::Instance(world); }
  std::vector<std::string> HostMethods() const {
    std::vector<std::string> out;
    for (const auto& c : host.Calls()) out.push_back(c.method);
    return out;
  }
  // World centre of the cell at text row `r`, column `c` of the current layout.
  eng::Vec3 Cell(int c, int r) const { return {5.0f * c, 0, 5.0f * (rows - 1 - r)}; }

  eng::LogCapture log;  // first: it hears every line of the world
  eng::World world;
  game::HeadlessHost host;
  Journal journal;
  std::map<std::string, LevelLayout> levels;
  int rows = 1;

 private:
  eng::GameObject Box(eng::World& w, const std::string& name, const std::string& tag,
                      const eng::Vec3& pos, const eng::Vec3& centre, const eng::Vec3& size,
                      eng::GameObject parent = {}) {
    eng::GameObject o = w.CreateObject(name, parent);
    o.SetTag(tag);
    o.SetPosition(pos);
    o.Colliders().push_back({centre, size, false, true});
    return o;
  }
  eng::GameObject Text(eng::World& w, const std::string& name, eng::GameObject parent,
                       const eng::Vec3& local) {
    eng::GameObject o = w.CreateObject(name, parent);
    o.SetLocalPosition(local);
    o.Raw().text3d = eng::TextMesh{};
    return o;
  }
  eng::GameObject Button(eng::World& w, const std::string& name, eng::GameObject parent,
                         const eng::Vec3& local, const std::string& tag = "Button") {
    eng::GameObject o = w.CreateObject(name, parent);
    o.SetTag(tag);
    o.SetLocalPosition(local);
    o.Raw().sprite = eng::SpriteRenderer{};
    o.Colliders().push_back({{0, 0, 0}, {0.5f, 0.5f, 0.1f}, false, true});
    return o;
  }

  void Build(eng::World& w, const LevelLayout& layout) {
    rows = static_cast<int>(layout.board.size());
    w.CreateObject("ASSDK").Add<game::ASSDK>();
    if (!w.Find("forLevelTimer")) w.CreateObject("forLevelTimer").Add<game::OnForLevelTimer>();
    const eng::GameObject white = BuildInterface(w, layout);
    BuildSystemObject(w);
    BuildArrow(w);
    BuildBoard(w, layout);
    for (const char* s :
         {"s_slide", "s_splash", "s_hit", "s_weapon", "s_lever", "s_victory", "s_defeat"}) {
      w.CreateObject(s).Raw().audio = eng::AudioSource{};
    }
    w.CreateObject("endlevelEffect").SetPosition({0, 50, 0});
    eng::GameObject manager = w.CreateObject("GameManager");
    auto* gm = manager.Add<game::GameManager>();
    gm->delayWin = layout.delayWin;
    gm->numEnemy = layout.numEnemy;
    gm->Canvass = w.Find("Canvas");
    gm->whiteBg = white;
    if (layout.extra) layout.extra(w);
  }

  // Returns the fade sprite, which stays inactive until the level manager wakes.
  eng::GameObject BuildInterface(eng::World& w, const LevelLayout& layout) {
    const float width = 5.0f * static_cast<float>(layout.board[0].size() - 1);
    const float depth = 5.0f * static_cast<float>(rows - 1);
    eng::GameObject camera = w.CreateObject("Main Camera");
    camera.Raw().camera = eng::Camera{};
    camera.SetPosition({width / 2, 95, depth / 2 - 30});
    camera.SetEulerAngles({72, 0, 0});
    eng::GameObject gui = w.CreateObject("GUI", camera);
    gui.SetLocalPosition({0, 0, 5});
    w.CreateObject("Canvas");
    eng::GameObject white = w.CreateObject("whiteBg", gui);
    white.SetActive(false);
    white.Raw().sprite = eng::SpriteRenderer{};
    Text(w, "t_levelNum", gui, {0, 0.5f, 0});
    Text(w, "t_levelText", gui, {0, 0.8f, 0});
    Text(w, "t_curScore", gui, {1, 2.5f, 0});
    Button(w, "b_menu", gui, {-1.2f, 2.4f, 0});
    Button(w, "b_restart", gui, {-0.4f, 2.4f, 0});
    Button(w, "b_select", gui, {0.4f, 2.4f, 0});
    Button(w, "b_skipLevel", gui, {1.2f, -2.4f, 0}, "Untagged");
    eng::GameObject timerObject = w.CreateObject("levelTimerObject");
    if (layout.levelTimerText) Text(w, "levelTimer", timerObject, {0, 2, 0});
    if (layout.scoreLevel) {
      Text(w, "scoreLevel", gui, {0, 1.5f, 0}).Add<game::OnTextScoreAfterLevel>();
    }
    return white;
  }

  // Templates 0..10; 6 is the badge with its three stars, 8 and 9 the panels
  // with a "b_exitMenu" button each.
  void BuildSystemObject(eng::World& w) {
    auto* system = w.CreateObject("SystemObject").Add<game::OnSystemObject>();
    for (int k = 0; k <= game::OnSystemObject::kEndLevel; ++k) {
      eng::GameObject t = w.CreateTemplate("effect" + std::to_string(k));
      if (k == game::OnSystemObject::kBadge) {
        auto* stars = t.Add<game::OnPlayerStar>();
        stars->star1 = w.CreateObject("s1", t);
        stars->star2 = w.CreateObject("s2", t);
        stars->star3 = w.CreateObject("s3", t);
      }
      if (k == game::OnSystemObject::kMenuPanel || k == game::OnSystemObject::kInfoPanel) {
        Button(w, "b_exitMenu", t, {0, -1, -0.5f});
        Button(w, "b_language", t, {0, 0, -0.5f});
      }
      system->effect.push_back(t);
    }
  }

  void BuildArrow(eng::World& w) {
    eng::GameObject arrow = w.CreateObject("OnHeroArrow");
    for (int n = 0; n <= 17; ++n) {
      eng::GameObject m = w.CreateObject(std::to_string(n), arrow);
      m.SetLocalPosition({0, 0.1f, 5.0f * n});
      m.SetLocalEulerAngles({90, 0, 0});
    }
    w.CreateObject("kill", arrow);
    w.CreateObject("notkill", arrow);
    w.CreateObject("sky");
    arrow.Add<game::OnHeroArrow>();
  }

  void BuildBoard(eng::World& w, const LevelLayout& layout) {
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < static_cast<int>(layout.board[r].size()); ++c) {
        const char k = layout.board[r][c];
        const eng::Vec3 at = Cell(c, r);
        if (k == '_') continue;
        Box(w, "floor", k == 'f' ? "Blocks" : "Untagged", at, {0, -1, 0}, {5, 2, 5});
        BuildPiece(w, layout, k, at);
      }
    }
  }

  eng::GameObject Piece(eng::World& w, const std::string& name, const std::string& tag,
                        const eng::Vec3& at) {
    return Box(w, name, tag, at, {0, 1, 0}, {4, 2, 4});
  }

  void BuildPiece(eng::World& w, const LevelLayout& layout, char k, const eng::Vec3& at) {
    static const std::map<char, std::pair<const char*, const char*>> kTagged = {
        {'#', {"wall", "Wall"}}, {'S', {"sword", "Weapon"}}, {'L', {"lever", "Lever"}},
        {'T', {"trap", "Trap"}}, {'R', {"barrel", "Roll"}},  {'P', {"portal", "Delivery"}},
        {'D', {"Door", "Door"}}};
    if (auto it = kTagged.find(k); it != kTagged.end()) {
      Piece(w, it->second.first, it->second.second, at);
    } else if (k >= '0' && k <= '9') {
      eng::GameObject e = Piece(w, "enemy" + std::to_string(enemies++), "Enemy", at);
      w.CreateObject("lookA", e);
      w.CreateObject("lookB", e);
      e.Add<game::OnEnemy>()->level = k - '0';
    } else if (k == 'Q') {
      Piece(w, "princess", "Princess", at).Add<game::PrincessController>();
    } else if (k == 'O') {
      w.CreateObject("DeliveryOut").SetPosition(at);
    } else if (k == 'H') {
      BuildHero(w, layout, at);
    }
  }

  void BuildHero(eng::World& w, const LevelLayout& layout, const eng::Vec3& at) {
    w.CreateObject("previewSkin").SetPosition(at);
    eng::GameObject hero = w.CreateObject("Hero");
    hero.SetTag("Player");
    hero.SetPosition(at);
    hero.Colliders().push_back({{0, 1, 0}, {2, 2, 2}, true, true});
    auto* controll = hero.Add<game::Controll>();
    controll->level = layout.heroLevel;
    controll->skins = {w.CreateTemplate("skin1"), w.CreateTemplate("skin2")};
  }

  int enemies = 0;
};

}  // namespace leveltest
