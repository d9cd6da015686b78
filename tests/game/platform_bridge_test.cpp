// The SDK bridge: host calls and their log lines, the rewarded-video
// callback, the language cycle and its event, the bridge outliving scenes,
// and the two settings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/World.h"
#include "game/platform/ASSDK.h"
#include "game/platform/Host.h"
#include "game/platform/Settings.h"
#include "menus_support.h"

namespace {

using game::ASSDK;
using Args = std::vector<std::string>;

// Checks the bridge between the game and its host: what reaches the host, what is logged, how the
// language is loaded and changed, and how a bridge survives a scene change. The fixture puts a
// headless host into the world and reads back the calls it kept. Most checks start from Create,
// which runs the bridge's first frame and then empties both records, so that only the test's own
// calls are counted. The last two tests use no fixture and cover the settings taken from the
// environment.
class PlatformBridge : public testing::Test {
 protected:
  // The host goes in before a bridge exists, because a bridge already asks for a banner in its
  // first frame.
  PlatformBridge() {
    world.SetContent(menustest::GameContent());
    game::Host::Install(world, &host);
    // "next" is a scene holding a second bridge object.
    world.Scenes().Add("next", [](eng::World& w) { w.CreateObject("ASSDK").Add<ASSDK>(); });
  }
  // `host` is declared after `world` and is destroyed first, so it has to be taken out of the
  // world here.
  ~PlatformBridge() override { game::Host::Install(world, nullptr); }
  // The language is loaded in the frame stepped here, so a test that wants a saved language must
  // store it before calling this.
  ASSDK& Create() {
    ASSDK* b = world.CreateObject("ASSDK").Add<ASSDK>();
    world.Step(0.02f);
    host.Clear();
    log.Clear();
    return *b;
  }
  eng::LogCapture log;
  eng::World world;
  game::HeadlessHost host;
};

TEST_F(PlatformBridge, StartShowsTheBannerAndLoadsTheLanguage) {
  world.Prefs().SetString("languageName", "en");
  ASSDK* b = world.CreateObject("ASSDK").Add<ASSDK>();
  EXPECT_EQ(b->languageName, "") << "empty until the scene starts";
  // The bridge is registered as soon as it is added, while its language and banner wait for the
  // first frame.
  EXPECT_EQ(ASSDK::Instance(world), b);
  world.Step(0.02f);
  EXPECT_EQ(b->languageName, "en");
  ASSERT_EQ(host.Calls().size(), 1u);
  EXPECT_EQ(host.Calls()[0].method, "showBanner");
  EXPECT_EQ(host.Calls()[0].args, Args{"X"});
  EXPECT_TRUE(log.Contains("横幅，分组为，X"));
}

// One bridge call with the method name, arguments and log line it must produce.
struct CallCase {
  const char* method;
  std::function<void(ASSDK&)> call;
  Args args;
  const char* logLine;  // "" for none
};

// Each call must reach the host exactly once under its own name. For showVideo the action itself
// is not among the arguments: the host gets the names of an object and a message to send back to
// it.
TEST_F(PlatformBridge, HostCallsPassTheirArgumentsAndLogOneLine) {
  ASSDK& b = Create();
  const std::vector<CallCase> cases = {
      {"showBanner", [](ASSDK& s) { s.showBanner("X"); }, {"X"}, "横幅，分组为，X"},
      {"showVideo",
       [](ASSDK& s) { s.showVideo([] {}, "B"); },
       {"ASSDK", "SDKCallBack", "B"},
       "视频，分组为B"},
      {"showInsert", [](ASSDK& s) { s.showInsert("M"); }, {"M"}, "插屏，分组为M"},
      {"uploadData",
       [](ASSDK& s) { s.uploadData("win", "12", "level"); },
       {"win", "12", "level"},
       "上传数据，事件名为win，数值为12，类型为level"},
      {"showRateUs", [](ASSDK& s) { s.showRateUs(); }, {}, "评价"},
      {"showAgreement", [](ASSDK& s) { s.showAgreement(); }, {}, ""}};
  for (const CallCase& c : cases) {
    host.Clear();
    log.Clear();
    c.call(b);
    ASSERT_EQ(host.Calls().size(), 1u) << c.method;
    EXPECT_EQ(host.Calls()[0].method, c.method);
    EXPECT_EQ(host.Calls()[0].args, c.args) << c.method;
    if (*c.logLine) {
      ASSERT_EQ(log.Lines().size(), 1u) << c.method;
      EXPECT_EQ(log.Lines()[0].text, c.logLine);
    } else {
      EXPECT_TRUE(log.Lines().empty()) << c.method;
    }
  }
}

// A new request replaces the stored action, so "first" never runs. Running the action does not
// clear it: two callbacks give "second" twice.
TEST_F(PlatformBridge, CallbackRunsTheLastStoredActionEachTime) {
  ASSDK& b = Create();
  world.Find("ASSDK").SendMessage("SDKCallBack");  // nothing stored: nothing happens
  std::vector<std::string> ran;
  b.showVideo([&] { ran.push_back("first"); }, "A");
  b.showVideo([&] { ran.push_back("second"); }, "B");
  world.Find("ASSDK").SendMessage("SDKCallBack");
  world.Find("ASSDK").SendMessage("SDKCallBack");
  EXPECT_EQ(ran, (Args{"second", "second"}));
}

// `saved` without a value means no key in the store; `loaded` is the language after the first
// frame and `next` the one after a single change.
struct CycleCase {
  std::optional<std::string> saved;
  std::string loaded, next;
};

// The parameter interface is mixed in separately because the base is already a plain fixture.
class PlatformLanguageCycle : public PlatformBridge,
                              public testing::WithParamInterface<CycleCase> {};

TEST_P(PlatformLanguageCycle, GoesCnFtEnAndAnnouncesTheNewName) {
  const CycleCase& c = GetParam();
  if (c.saved) world.Prefs().SetString("languageName", *c.saved);
  ASSDK& b = Create();
  EXPECT_EQ(b.languageName, c.loaded);
  if (!c.saved) {
    EXPECT_FALSE(world.Prefs().Has("languageName")) << "nothing saved before a change";
  }
  std::vector<std::string> heard;
  // The prefixes show that both listeners are told, in the order in which they subscribed.
  b.changeLanguage.Subscribe([&](const std::string& v) { heard.push_back("1:" + v); });
  const int second =
      b.changeLanguage.Subscribe([&](const std::string& v) { heard.push_back("2:" + v); });
  b.changeLanguageName();
  EXPECT_EQ(b.languageName, c.next);
  EXPECT_EQ(world.Prefs().GetString("languageName", ""), c.next);
  EXPECT_EQ(heard, (Args{"1:" + c.next, "2:" + c.next}));
  b.changeLanguage.Unsubscribe(second);
  heard.clear();
  b.changeLanguageName();
  // Only the first listener is left, so the second change is heard once.
  EXPECT_EQ(heard.size(), 1u);
}

// Without a saved name the bridge loads "cn" and moves on to "ft". An unknown name is kept as
// loaded, and the next change leads from it to "cn", so a strange value cannot get the cycle
// stuck.
INSTANTIATE_TEST_SUITE_P(Names, PlatformLanguageCycle,
                         testing::Values(CycleCase{std::nullopt, "cn", "ft"},
                                         CycleCase{"cn", "cn", "ft"}, CycleCase{"ft", "ft", "en"},
                                         CycleCase{"en", "en", "cn"},
                                         CycleCase{"klingon", "klingon", "cn"}));

// The "next" scene brings a bridge of its own. The first must outlive the load with its counters
// intact, and `b` must stay valid; two frames are stepped so the copy is gone before the objects
// are counted.
TEST_F(PlatformBridge, ASecondBridgeRemovesItselfAndTheFirstKeepsItsState) {
  ASSDK& b = Create();
  b.curLevel = 12;
  b.DefeatNumber = 1;
  b.LevelNumber = 1;
  world.LoadScene("next");
  world.Step(0.02f);
  world.Step(0.02f);
  EXPECT_EQ(ASSDK::Instance(world), &b);
  EXPECT_EQ(b.curLevel, 12);
  EXPECT_EQ(b.DefeatNumber, 1);
  EXPECT_EQ(b.LevelNumber, 1);
  int bridges = 0;
  for (eng::GameObject o : world.AllObjects()) bridges += o.Name() == "ASSDK";
  EXPECT_EQ(bridges, 1);
  EXPECT_TRUE(host.Calls().empty()) << "the copy makes no host calls";
}

TEST_F(PlatformBridge, EachWorldHasABridgeAndAHostOfItsOwn) {
  ASSDK& b = Create();
  b.curLevel = 12;
  {
    // No host is installed in this world, so Host::Of has to supply one. The cast checks that it
    // is a headless one, whose single call came from this world's bridge.
    eng::World other;
    ASSDK* second = other.CreateObject("ASSDK").Add<ASSDK>();
    EXPECT_EQ(ASSDK::Instance(other), second) << "not removed as a copy of the first";
    EXPECT_EQ(second->curLevel, 0);
    second->showInsert("N");
    const auto* own = dynamic_cast<game::HeadlessHost*>(&game::Host::Of(other));
    ASSERT_NE(own, nullptr);
    ASSERT_EQ(own->Calls().size(), 1u);
    EXPECT_EQ(own->Calls()[0].method, "showInsert");
  }
  EXPECT_EQ(ASSDK::Instance(world), &b);
  EXPECT_EQ(b.curLevel, 12);
  EXPECT_TRUE(host.Calls().empty()) << "the other world's call went to its own host";
}

TEST(PlatformSettings, DefaultsAndEnvironmentOverrides) {
  // Cleared first, so that values set in the shell running the tests cannot hide the defaults.
  unsetenv("ROOKERY_HOST_CLASS");
  unsetenv("ROOKERY_STORE_URL");
  EXPECT_EQ(game::settings::HostActivityClass(), "com.rookery.game.MainActivity");
  EXPECT_EQ(game::settings::StorePageUrl(), "") << "no store page yet";
  // The defaults were read just before, so the new values show up only if the settings look at the
  // environment on each call instead of keeping the first answer.
  setenv("ROOKERY_HOST_CLASS", "org.example.Host", 1);
  setenv("ROOKERY_STORE_URL", "https://example.org/rookery", 1);
  EXPECT_EQ(game::settings::HostActivityClass(), "org.example.Host");
  EXPECT_EQ(game::settings::StorePageUrl(), "https://example.org/rookery");
  // The environment is shared by the whole process; a leftover value would reach later tests.
  unsetenv("ROOKERY_HOST_CLASS");
  unsetenv("ROOKERY_STORE_URL");
}

TEST(BridgeHost, CallsGoToTheHostClassSetting) {
  // Keeps the class name along with the method, which the tests above do not look at.
  struct Recorder : game::Host {
    void CallStatic(const std::string& activityClass, const std::string& method,
                    const std::vector<std::string>&) override {
      seen.push_back(activityClass + "." + method);
    }
    std::vector<std::string> seen;
  } recorder;
  setenv("ROOKERY_HOST_CLASS", "org.example.Host", 1);
  {
    eng::World world;
    game::Host::Install(world, &recorder);
    // Called before any frame is stepped, so no banner request comes first and the list holds this
    // one call.
    world.CreateObject("ASSDK").Add<ASSDK>()->showInsert("N");
  }
  unsetenv("ROOKERY_HOST_CLASS");
  EXPECT_EQ(recorder.seen, (Args{"org.example.Host.showInsert"}));
}

}  // namespace
