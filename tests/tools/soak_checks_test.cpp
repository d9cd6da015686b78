// The soak's checks: each catches the fault it is there for, shown by a
// start-up scene that misbehaves once, and a quiet scene passes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Log.h"
#include "engine/World.h"
#include "game/Game.h"
#include "game/hero/Controll.h"
#include "tools/soak/Soak.h"

namespace {

// Each misbehaves once its object has seen `after` frames.
template <class Self>
class AfterFrames : public eng::BehaviourOf<Self> {
 public:
  void Update() override {
    if (++frames_ == after) static_cast<Self*>(this)->Misbehave();
  }
  int after = 90;

 private:
  int frames_ = 0;
};

class Breeder : public AfterFrames<Breeder> {
 public:
  static constexpr const char* kTypeName = "SoakTestBreeder";
  static void Describe(eng::TypeInfo<Breeder>&) {}
  void Update() override {
    AfterFrames::Update();
    if (breeding) world().CreateObject("litter");
  }
  void Misbehave() { breeding = true; }
  bool breeding = false;
};

class Complainer : public AfterFrames<Complainer> {
 public:
  static constexpr const char* kTypeName = "SoakTestComplainer";
  static void Describe(eng::TypeInfo<Complainer>&) {}
  void Misbehave() { eng::Log::Error("the board fell apart"); }
};

class Forgetter : public AfterFrames<Forgetter> {
 public:
  static constexpr const char* kTypeName = "SoakTestForgetter";
  static void Describe(eng::TypeInfo<Forgetter>&) {}
  void Misbehave() { world().Prefs().SetInt("level", world().Prefs().GetInt("level") - 1); }
};

// Plays the hero's slide clock on its object: a slide, then a stop half a cell off.
class OffCentreSlide : public AfterFrames<OffCentreSlide> {
 public:
  static constexpr const char* kTypeName = "SoakTestOffCentreSlide";
  static void Describe(eng::TypeInfo<OffCentreSlide>&) {}
  void Update() override {
    AfterFrames::Update();
    auto* hero = gameObject().Get<game::Controll>();
    if (slideFrames > 0 && --slideFrames == 0) {
      gameObject().SetPosition({12.5f, 0, 10});
      hero->moveTimer = game::Controll::kFinished;
    }
  }
  void Misbehave() {
    gameObject().Get<game::Controll>()->moveTimer = game::Controll::kSliding;
    slideFrames = 20;
  }
  int slideFrames = 0;
};

ROOKERY_BEHAVIOUR(Breeder);
ROOKERY_BEHAVIOUR(Complainer);
ROOKERY_BEHAVIOUR(Forgetter);
ROOKERY_BEHAVIOUR(OffCentreSlide);

// A soak whose start-up scene is one object "Hero" (a switched-off hero
// controller, so the soak plays it like a level) with the given behaviour.
soak::Result SoakOf(const std::function<void(eng::GameObject)>& addBehaviour,
                    uint64_t episodeFrames = 1500) {
  soak::Options options;
  options.seed = 7;
  options.frames = 2 * episodeFrames;
  options.episodeFrames = episodeFrames;
  options.levels = {3};  // episode 0 is a first launch all the same: an empty store
  options.registerScenes = [addBehaviour](eng::World& world, const std::string&) {
    world.Scenes().Add("Start", [addBehaviour](eng::World& w) {
      eng::GameObject hero = w.CreateObject("Hero");
      hero.SetPosition({10, 0, 10});
      hero.Add<game::Controll>()->enabled = false;
      if (addBehaviour) addBehaviour(hero);
    });
  };
  return soak::Run(options);
}

struct FaultCase {
  const char* name;
  std::function<void(eng::GameObject)> add;
  const char* expected;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class SoakFault : public testing::TestWithParam<FaultCase> {};

TEST_P(SoakFault, IsCaughtAndNamed) {
  const soak::Result result = SoakOf(GetParam().add);
  ASSERT_EQ(result.failures.size(), 1u);
  EXPECT_NE(result.failures[0].what.find(GetParam().expected), std::string::npos)
      << result.failures[0].what;
  EXPECT_EQ(result.failures[0].scene, "Start");
  EXPECT_EQ(result.failures[0].episode, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Checks, SoakFault,
    testing::Values(FaultCase{"PileUp", [](eng::GameObject o) { o.Add<Breeder>(); },
                              "objects pile up"},
                    FaultCase{"ErrorLine", [](eng::GameObject o) { o.Add<Complainer>(); },
                              "error line: the board fell apart"},
                    FaultCase{"SavedLevelDown", [](eng::GameObject o) { o.Add<Forgetter>(); },
                              "the saved \"level\" went down from 0 to -1"},
                    FaultCase{"OffCentreStop", [](eng::GameObject o) { o.Add<OffCentreSlide>(); },
                              "ended off a cell centre at (12.5"}),
    [](const testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

TEST(Soak, QuietSceneRunsEveryFrame) {
  const soak::Result result = SoakOf(nullptr);
  EXPECT_TRUE(result.Ok()) << result.failures[0].what;
  EXPECT_EQ(result.frames, 3000u);
  EXPECT_EQ(result.episodes, 2u);
}

// Nothing in the scene answers the input: after half a minute the soak says so
// instead of playing on as if all were well.
TEST(Soak, InputWithoutEffectForLongIsCaught) {
  const soak::Result result = SoakOf(nullptr, 2400);
  ASSERT_EQ(result.failures.size(), 1u);
  EXPECT_NE(result.failures[0].what.find("the input has had no effect for 30 s"), std::string::npos)
      << result.failures[0].what;
  EXPECT_GE(result.failures[0].frame, 1800u);
  EXPECT_LE(result.failures[0].frame, 1801u);
}

// A hero switched off in the middle of a slide (the info panel opened by the
// release that sent him) waits for a tap on the panel: the soak goes on playing.
TEST(Soak, AHeroSwitchedOffMidSlideIsPlayedOn) {
  const soak::Result result = SoakOf([](eng::GameObject hero) {
    hero.Get<game::Controll>()->moveTimer = game::Controll::kSliding;
  });
  uint64_t played = 0;
  for (const auto& [action, n] : result.actions) played += n;
  EXPECT_GT(played, 10u);
}

TEST(Soak, EpisodeSeedsDifferAndRepeat) {
  EXPECT_EQ(soak::EpisodeSeed(20240611, 3), soak::EpisodeSeed(20240611, 3));
  EXPECT_NE(soak::EpisodeSeed(20240611, 3), soak::EpisodeSeed(20240611, 4));
  EXPECT_NE(soak::EpisodeSeed(1, 0), soak::EpisodeSeed(2, 0));
}

}  // namespace
