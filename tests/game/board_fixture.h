#pragma once
// A small level built in code for the board piece tests: the level manager and
// the effects object, the hero's arrow with its markers, a floor of 5 x 5
// cells and builders for every piece. Cell (c, r) is centred on world
// (5c, 0, 5r).
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/World.h"
#include "game/board/OnEnemy.h"
#include "game/board/PrincessController.h"
#include "game/board/RollController.h"
#include "game/hero/Controll.h"
#include "game/level/GameManager.h"
#include "game/level/OnPlayerStar.h"
#include "game/level/OnSystemObject.h"
#include "game/levelfile/LevelBuilder.h"
#include "game/levelfile/LevelValidator.h"
#include "game/platform/ASSDK.h"

namespace glm {
inline void PrintTo(const vec3& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace glm

namespace boardtest {

constexpr float kFrame = 1.0f / 60.0f;

inline eng::Vec3 Cell(int c, int r, float y = 0) { return {5.0f * c, y, 5.0f * r}; }

// Positions equal up to float noise from turned axes.
inline ::testing::AssertionResult Near(const eng::Vec3& actual, const eng::Vec3& expected) {
  if (glm::distance(actual, expected) < 1e-3f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x
         << ", " << expected.y << ", " << expected.z << ")";
}

// Records the named messages sent during the test.
class MessageLog : public eng::WorldObserver {
 public:
  void OnMessage(eng::GameObject receiver, const std::string& name,
                 const eng::MessageArgument&) override {
    sent.push_back(receiver.Name() + ":" + name);
  }
  int Count(const std::string& entry) const {
    int n = 0;
    for (const auto& s : sent) n += s == entry;
    return n;
  }
  std::vector<std::string> sent;
};

class BoardWorld : public ::testing::Test {
 public:
  BoardWorld() {
    w.Seed(7);
    w.AddObserver(&messages);
    w.CreateObject("GUI");
    w.CreateObject("levelTimerObject");
    BuildManager();
    BuildSystemObject();
    BuildArrow();
    log.Clear();  // the level manager's own start-up needs a whole level scene
  }
  ~BoardWorld() override { w.RemoveObserver(&messages); }

  // Builds a level scene the way the game does: `rows` in the level file
  // format, the far edge first, so that the last row written is r = 0, and
  // the legend's lines. The level manager takes part only as the count: its
  // own steps stay off, so a board without enemies is not won at once.
  void Build(const std::vector<std::string>& rows, const std::vector<std::string>& legend = {}) {
    std::string text = "decor 0\nboard\n";
    for (const std::string& row : rows) text += "  " + row + "\n";
    if (!legend.empty()) text += "legend\n";
    for (const std::string& line : legend) text += "  " + line + "\n";
    const game::levelfile::CheckedLevel checked = game::levelfile::CheckLevel(text, "test.txt");
    ASSERT_TRUE(checked.Ok()) << checked.Report();
    w.Scenes().Add("1", [checked](eng::World& world) {
      game::levelfile::BuildLevel(world, ROOKERY_SOURCE_DIR "/content", checked.file);
      world.Find("GameManager").Get<game::GameManager>()->enabled = false;
    });
    game::ASSDK::Create(w).curLevel = 1;
    ASSERT_TRUE(w.LoadScene("1"));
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

  // The level manager takes part only as the count: its own steps stay off.
  void BuildManager() {
    eng::GameObject o = w.CreateObject("GameManager");
    manager = o.Add<game::GameManager>();
    manager->enabled = false;
    manager->numEnemy = 0;
    manager->level = 1;
  }

  void BuildSystemObject() {
    eng::GameObject o = w.CreateObject("SystemObject");
    auto* system = o.Add<game::OnSystemObject>();
    for (int k = 0; k <= game::OnSystemObject::kEndLevel; ++k) {
      eng::GameObject t = w.CreateTemplate("effect" + std::to_string(k));
      if (k == game::OnSystemObject::kBadge) {
        auto* stars = t.Add<game::OnPlayerStar>();
        for (eng::GameObject* s : {&stars->star1, &stars->star2, &stars->star3}) {
          *s = w.CreateObject("star", t);
        }
      }
      system->effect.push_back(t);
    }
  }

  // The arrow parked out of view; marker N stands N cells ahead, laid flat so
  // that its forward axis points down.
  void BuildArrow() {
    arrow = w.CreateObject("OnHeroArrow");
    arrow.SetPosition({0, 999, 0});
    for (int n = 0; n <= 17; ++n) {
      eng::GameObject m = w.CreateObject(std::to_string(n), arrow);
      m.SetLocalPosition({0, 0.1f, 5.0f * n});
      m.SetLocalEulerAngles({90, 0, 0});
    }
  }

  eng::GameObject Box(const std::string& name, const std::string& tag, const eng::Vec3& pos,
                      eng::Vec3 centre, eng::Vec3 size, bool trigger = false) {
    eng::GameObject o = w.CreateObject(name);
    o.SetTag(tag);
    o.SetPosition(pos);
    o.Colliders().push_back({centre, size, trigger, true});
    return o;
  }
  // A piece standing on its cell: a 3 x 3 x 3 box on the floor.
  eng::GameObject Piece(const std::string& name, const std::string& tag, int c, int r) {
    return Box(name, tag, Cell(c, r), {0, 1.5f, 0}, eng::Vec3(3));
  }

  // A piece with only a tag that matters (a sword, a trap, a portal, ...).
  eng::GameObject Tagged(const std::string& tag, int c, int r) { return Piece(tag, tag, c, r); }
  eng::GameObject Wall(int c, int r) { return Piece("wall", "Wall", c, r); }

  void Floor(int c, int r) { Box("floor", "Floor", Cell(c, r, -2.5f), {0, 0, 0}, eng::Vec3(5)); }
  // Floor along a column from row r0 to r1, leaving out the rows in `holes`.
  void FloorColumn(int c, int r0, int r1, const std::vector<int>& holes = {}) {
    for (int r = r0; r <= r1; ++r) {
      if (std::find(holes.begin(), holes.end(), r) == holes.end()) Floor(c, r);
    }
  }
  // Floor along a row from column c0 to c1.
  void FloorRow(int r, int c0, int c1) {
    for (int c = c0; c <= c1; ++c) Floor(c, r);
  }

  // An enemy with its two looks as child 0 and child 1.
  game::OnEnemy* Enemy(const std::string& name, int c, int r, int level) {
    eng::GameObject o = Piece(name, "Enemy", c, r);
    w.CreateObject("lookA", o);
    w.CreateObject("lookB", o);
    auto* enemy = o.Add<game::OnEnemy>();
    enemy->level = level;
    return enemy;
  }
  game::RollController* Barrel(int c, int r, const std::string& name = "barrel") {
    eng::GameObject o = Box(name, "Roll", Cell(c, r, 2), {0, 0, 0}, eng::Vec3(4), true);
    eng::GameObject model = w.CreateObject("model", o);
    model.Raw().animation = eng::Animation{"roll", false};
    return o.Add<game::RollController>();
  }
  // The princess: a box on her cell that probes see, and two tall triggers in
  // a plus that probes start inside (and so skip) and that reach a barrel
  // stopping on a neighbouring cell.
  game::PrincessController* Princess(int c, int r) {
    eng::GameObject o = Piece("princess", "Princess", c, r);
    o.Colliders().push_back({{0, 7, 0}, {13, 14, 3}, true, true});
    o.Colliders().push_back({{0, 7, 0}, {3, 14, 13}, true, true});
    return o.Add<game::PrincessController>();
  }
  eng::GameObject Door(int c, int r) {
    eng::GameObject d = Box("Door", "Door", Cell(c, r), {0, 2.5f, 0}, {5, 5, 1});
    w.CreateObject("leaf1", d);
    w.CreateObject("leaf2", d);
    return d;
  }
  // The hero with his controller switched off: only its fields and Defeat are used.
  game::Controll* Hero(int c, int r) {
    eng::GameObject o = Box("Hero", "Player", Cell(c, r), {0, 1, 0}, eng::Vec3(2));
    auto* hero = o.Add<game::Controll>();
    hero->enabled = false;
    return hero;
  }

  // Turns the arrow to the push heading, as the hero's planner leaves it.
  void PushAlong(float heading) { arrow.SetEulerAngles({0, heading, 0}); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) w.Step(kFrame);
  }
  void StepFor(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

  eng::LogCapture log;
  eng::World w;
  MessageLog messages;
  game::GameManager* manager = nullptr;
  eng::GameObject arrow;
};

}  // namespace boardtest
