#pragma once
// Level scenes for the hero, level flow and board piece tests, made the way the
// game makes one: the test writes its board in the level file format
// (docs/level-format.md), the game's checker reads it and the game's level
// builder builds the scene from the content's base scene and piece templates.
// Pieces are named by their template and their cell counted from the near edge
// ("Enemy_2_0").
//
// LevelWorld plays whole levels (the level manager, the host, the bridge);
// BoardWorld is a gtest fixture of one board whose manager only counts.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/FolderContent.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "game/board/OnEnemy.h"
#include "game/board/PrincessController.h"
#include "game/board/RollController.h"
#include "game/hero/Controll.h"
#include "game/hero/OnHeroArrow.h"
#include "game/level/GameManager.h"
#include "game/level/OnForLevelTimer.h"
#include "game/level/OnPlayerStar.h"
#include "game/level/OnSystemObject.h"
#include "game/level/OnTextScoreAfterLevel.h"
#include "game/levelfile/LevelBuilder.h"
#include "game/levelfile/LevelValidator.h"
#include "game/platform/ASSDK.h"
#include "game/platform/Host.h"
#include "support/LevelText.h"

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

inline const std::string kContent = ROOKERY_SOURCE_DIR "/content";
// The game's content, one source for every test's world, which share its
// parsed scenes as the solver's worlds do.
inline std::shared_ptr<const eng::ContentSource> Content() {
  static const auto content = eng::FolderContent::Open(kContent);
  return content;
}

// Checks `text` as the game's loader does and builds it into `world`; the
// board's rows, or 0 (and a failed test) when the checker refuses it.
inline int BuildLevelText(eng::World& world, const std::string& text) {
  const game::levelfile::CheckedLevel checked = game::levelfile::CheckLevel(text, "test.txt");
  if (!checked.Ok()) {
    ADD_FAILURE() << checked.Report();
    return 0;
  }
  game::levelfile::BuildLevel(world, checked);
  return checked.file.Rows();
}

struct LevelLayout {
  // The board's rows in the level file format ("#  H  .  E1  #") and the
  // legend's lines ("l = lever targetLever=d").
  std::vector<std::string> board{"H"};
  std::vector<std::string> legend;
  int heroLevel = 0;
  float delayWin = -1.5f;
  int numEnemy = 0;            // the scene value before the pieces count themselves in
  bool levelTimerText = true;  // false: the level has no countdown text
  // Extra objects of one level (tutorial panels, the rating panel, ...), made
  // after everything else and before any Awake runs.
  std::function<void(eng::World&)> extra;

  // The level file; decor 0 keeps the floor as laid.
  std::string Text() const {
    return rookery_test::LevelText("hero " + std::to_string(heroLevel) + "\ndelayWin " +
                                       std::to_string(delayWin) + "\ncount " +
                                       std::to_string(numEnemy) + "\ndecor 0\n",
                                   board, legend);
  }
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
    world.SetContent(Content());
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
    if (!game::ASSDK::Instance(world)) game::ASSDK::Create(world);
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
  void Build(eng::World& w, const LevelLayout& layout) {
    rows = BuildLevelText(w, layout.Text());
    if (rows == 0) return;
    // Switched off before anything wakes, it is found by nothing.
    if (!layout.levelTimerText) w.Find("levelTimer").SetActive(false);
    if (layout.extra) layout.extra(w);
  }
};

// BoardWorld's cell (c, r), r counted from the near edge (the last row
// written), at height y.
inline eng::Vec3 Cell(int c, int r, float y = 0) { return {5.0f * c, y, 5.0f * r}; }

class BoardWorld : public ::testing::Test {
 public:
  BoardWorld() {
    w.Seed(7);
    w.SetContent(Content());
    w.AddObserver(&journal);
  }
  ~BoardWorld() override { w.RemoveObserver(&journal); }

  // Builds a level scene the way the game does: `rows` in the level file
  // format, the far edge first, so that the last row written is r = 0, and
  // the legend's lines. The level manager takes part only as the count: its
  // own steps stay off, so a board without enemies is not won at once.
  // `header` is the file's header lines; decor 0 keeps the floor as laid.
  void Build(const std::vector<std::string>& rows, const std::vector<std::string>& legend = {},
             const std::string& header = "decor 0\n") {
    bool built = false;
    w.Scenes().Add("1", [&](eng::World& world) {
      if (BuildLevelText(world, rookery_test::LevelText(header, rows, legend)) == 0) return;
      world.Find("GameManager").Get<game::GameManager>()->enabled = false;
      built = true;
    });
    game::ASSDK::Create(w).curLevel = 1;
    ASSERT_TRUE(w.LoadScene("1"));
    ASSERT_TRUE(built);
    manager = w.Find("GameManager").Get<game::GameManager>();
    manager->level = 1;
    arrow = w.Find("OnHeroArrow");
    log.Clear();
  }
  // The piece the builder made from template `kind` on cell (c, r).
  eng::GameObject At(const std::string& kind, int c, int r) const {
    const std::string name = kind + "_" + std::to_string(c) + "_" + std::to_string(r);
    eng::GameObject o = w.Find(name);
    EXPECT_TRUE(o) << "no piece " << name;
    return o;
  }
  template <class T>
  T* At(const std::string& kind, int c, int r) const {
    return At(kind, c, r).Get<T>();
  }
  game::RollController* BarrelAt(int c, int r) const {
    return At<game::RollController>("Barrel", c, r);
  }

  // Turns the arrow to the push heading, as the hero's planner leaves it.
  void PushAlong(float heading) { arrow.SetEulerAngles({0, heading, 0}); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) w.Step(kFrame);
  }
  void StepFor(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

  eng::LogCapture log;
  eng::World w;
  Journal journal;
  game::GameManager* manager = nullptr;
  eng::GameObject arrow;
};

}  // namespace leveltest
