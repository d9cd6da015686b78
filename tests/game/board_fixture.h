#pragma once
// The board piece tests' world: a level written in the level file format,
// checked and built by the game's level builder, its pieces found by the names
// the builder gives them. Cell (c, r), r counted from the near edge (the last
// row written), is centred on world (5c, 0, 5r).
#include <gtest/gtest.h>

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
#include "game/levelfile/LevelBuilder.h"
#include "game/levelfile/LevelValidator.h"
#include "game/platform/ASSDK.h"
#include "support/LevelText.h"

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
  }
  ~BoardWorld() override { w.RemoveObserver(&messages); }

  // Builds a level scene the way the game does: `rows` in the level file
  // format, the far edge first, so that the last row written is r = 0, and
  // the legend's lines. The level manager takes part only as the count: its
  // own steps stay off, so a board without enemies is not won at once.
  // `header` is the file's header lines; decor 0 keeps the floor as laid.
  void Build(const std::vector<std::string>& rows, const std::vector<std::string>& legend = {},
             const std::string& header = "decor 0\n") {
    const game::levelfile::CheckedLevel checked =
        game::levelfile::CheckLevel(rookery_test::LevelText(header, rows, legend), "test.txt");
    ASSERT_TRUE(checked.Ok()) << checked.Report();
    w.Scenes().Add("1", [checked](eng::World& world) {
      game::levelfile::BuildLevel(world, ROOKERY_SOURCE_DIR "/content", checked);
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
