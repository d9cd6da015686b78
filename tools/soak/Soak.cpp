#include "tools/soak/Soak.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>

#include "engine/FolderContent.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "game/Game.h"
#include "game/hero/Controll.h"
#include "game/level/OnUndoButton.h"
#include "game/level/SavedKeys.h"
#include "game/level/UndoHistory.h"
#include "game/localisation/LanguageList.h"
#include "game/menus/OnKeysPanel.h"
#include "game/platform/Host.h"
#include "game/scene/SceneNames.h"
#include "tools/soak/ModelGuard.h"
#include "tools/solve/Hints.h"

namespace soak {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kCell = 5.0f;
// How far from a cell centre a stop point may lie: float noise only.
constexpr float kCentreTolerance = 0.01f;
// Objects a scene may gain over the count it had once it started, as a
// factor and a margin, before the soak calls it a pile-up.
constexpr size_t kGrowthFactor = 2;
constexpr size_t kGrowthMargin = 300;
// Frames a scene has to set itself up before its object count is its baseline.
constexpr int kSettleFrames = 60;
// How many more objects a later load of a scene may start with than its first.
constexpr size_t kReloadMargin = 50;
// Game time without any effect of the input (a slide, a scene load, an object
// made or removed, a sound, a call to the host) after which the game, or the
// soak's own input, is stuck. The longest quiet stretch of sound play is a
// few idle turns of three seconds in a row.
constexpr uint64_t kStuckFrames = 60 * 30;
// Half-screen drags that sweep past the whole list of levels.
constexpr int kScrollsEachWay = 7;
// Frames a swipe may take to come to rest (slides, portal jumps, barrels)
// before the model is asked about it: a portal jump alone takes over three
// seconds at 60 frames a second.
constexpr int kRestFrames = 60 * 20;

std::vector<int> LevelFiles(const std::string& contentRoot) {
  namespace fs = std::filesystem;
  std::vector<int> levels;
  const fs::path dir = fs::path(contentRoot) / "levels";
  if (!fs::is_directory(dir)) return levels;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string stem = entry.path().stem().string();
    if (entry.path().extension() == ".txt" && !stem.empty() && stem.size() < 6 &&
        stem.find_first_not_of("0123456789") == std::string::npos) {
      levels.push_back(std::stoi(stem));
    }
  }
  std::sort(levels.begin(), levels.end());
  return levels;
}

// The host application of the soak: it counts the calls, and a rewarded video
// is either earned (the host's callback message arrives when the game resumes)
// or abandoned (no callback ever comes), at random.
class SoakHost : public game::Host {
 public:
  SoakHost(std::mt19937_64& random, Result& result) : random_(random), result_(result) {}

  void CallStatic(const std::string&, const std::string& method,
                  const std::vector<std::string>& args) override {
    ++result_.hostCalls[method];
    if (method != "showVideo" || args.size() < 2) return;
    if (std::bernoulli_distribution(0.5)(random_)) {
      // The game is paused while the video plays: the callback comes before its next frame.
      callbacks_.push_back({frame_ + 1, args[0], args[1]});
      ++result_.actions["video earned"];
    } else {
      ++result_.actions["video abandoned"];
    }
  }

  // Called between frames: delivers the callbacks whose time has come.
  void Tick(eng::World& world) {
    ++frame_;
    for (size_t i = 0; i < callbacks_.size();) {
      if (callbacks_[i].frame > frame_) {
        ++i;
        continue;
      }
      if (eng::GameObject receiver = world.Find(callbacks_[i].object)) {
        receiver.SendMessage(callbacks_[i].message);
      }
      callbacks_.erase(callbacks_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }

 private:
  struct Callback {
    uint64_t frame;
    std::string object;
    std::string message;
  };
  std::mt19937_64& random_;
  Result& result_;
  uint64_t frame_ = 0;
  std::vector<Callback> callbacks_;
};

// One launch of the game, played at random for a number of frames.
class Episode : public eng::WorldObserver {
 public:
  Episode(const Options& options, uint64_t index, int level, Result& result)
      : options_(options),
        result_(result),
        index_(index),
        random_(EpisodeSeed(options.seed, index)),
        host_(random_, result),
        contentRoot_(options.contentRoot.empty() ? game::DefaultContentRoot()
                                                 : options.contentRoot) {
    previousSink_ = eng::Log::SetSink([this](eng::LogLevel level, const std::string& line) {
      if (level == eng::LogLevel::Error) Fail("error line: " + line);
    });
    game::Host::Install(world_, &host_);
    hints_.ReadOptima(eng::FolderContent(contentRoot_));
    world_.LendService<game::HintService>(&hints_);
    world_.Seed(static_cast<uint32_t>(random_()));
    world_.GetPlatform().SetSystemLanguage(Pick<std::string>({"English", "Russian", "Chinese"}));
    SeedStore(level);
    savedLevel_ = world_.Prefs().GetInt(game::keys::kLevel);
    world_.AddObserver(this);
    if (options.registerScenes) {
      options.registerScenes(world_, contentRoot_);
    } else {
      game::SetUpWorld(world_, contentRoot_);
    }
    if (!world_.LoadScene(options.startScene)) Fail("the start-up scene does not load");
  }

  ~Episode() override {
    world_.RemoveObserver(this);
    game::Host::Install(world_, nullptr);
    world_.LendService<game::HintService>(nullptr);
    eng::Log::SetSink(std::move(previousSink_));
  }

  void Play(uint64_t frames) {
    end_ = frames;
    while (!stopped_ && frame_ < end_) {
      const size_t steps = UndoSteps();
      swiped_.reset();
      Turn();
      TrackUndo(steps);
    }
    result_.frames += frame_;
  }

 private:
  // ---------------------------------------------------------------- the store

  // One episode in seven is a first launch; the others have reached `level`
  // (seven, not a divisor of the level count, so no level is always skipped).
  void SeedStore(int level) {
    if (index_ % 7 == 0 || level <= 0) return;
    eng::Preferences& store = world_.Prefs();
    store.SetInt(game::keys::kFirstStart, 1);
    store.SetInt(game::keys::kLevel, level);
    store.SetInt(game::keys::kScore, std::uniform_int_distribution<int>(0, 30000)(random_));
    store.SetInt(game::keys::kCurSkin, 1);
    store.SetInt(game::keys::kAtt, std::uniform_int_distribution<int>(0, 5)(random_));
    const auto languages = game::LanguageList::Read(eng::FolderContent(contentRoot_)).Languages();
    const size_t k = std::uniform_int_distribution<size_t>(0, languages.size() - 1)(random_);
    store.SetString(game::keys::kLanguageName, languages[k].name);
  }

  // ---------------------------------------------------------------- input

  // One move of the player, chosen by what the scene offers.
  void Turn() {
    // A freshly loaded scene gets its first second to itself, so its baseline
    // object count does not depend on what the player opened in it.
    if (settleFrames_ > 0) return Frames(settleFrames_);
    if (game::OnKeysPanel::Waiting(world_)) return PressKey();
    if (Controll* hero = Hero()) {
      // A slide runs on by itself, unless the info panel has switched the
      // hero off mid-slide: then only a tap on the panel's buttons goes on.
      if (hero->moveTimer < 0 && hero->enabled) return Frames(1);
      const int roll = std::uniform_int_distribution<int>(0, 99)(random_);
      if (roll < 50) return Swipe();
      if (roll < 58) return TapNamed(game::names::kRestartButton);
      if (roll < 64) return TapNamed(game::names::kMenuButton);
      if (roll < 70) return TapNamed(game::names::kSkipLevelButton);
      if (roll < 74) return TapNamed("b_language");
      if (roll < 79) return TapUndo();
      if (roll < 84) return TapAnyButton();
      if (roll < 90) return Scribble();
      return Idle();
    }
    const int roll = std::uniform_int_distribution<int>(0, 99)(random_);
    if (roll < 70) return TapAnyButton();
    if (roll < 78) return Scroll();
    if (roll < 85) return Scribble();
    return Idle();
  }

  using Controll = game::Controll;
  Controll* Hero() const {
    eng::GameObject hero = world_.Find(game::names::kHero);
    return hero ? hero.Get<Controll>() : nullptr;
  }

  // Press on the hero, push the stick a few frames, release, and let the
  // slide that follows run to its end.
  void Swipe() {
    Played("swipe");
    std::optional<Reading> before = guard_.Read(world_);
    const uint64_t loads = result_.sceneLoads;
    heading_.reset();
    eng::Input& in = world_.GetInput();
    if (auto hero = world_.Find(game::names::kHero)) {
      if (auto at = world_.WorldToScreen(hero.Position())) in.pointer = *at;
    }
    in.pointerDown = in.pointerHeld = true;
    Frames(1);
    // The press steers nothing yet: a board that changed meanwhile (a lever
    // target goes a frame after its last lever) was not at rest.
    if (const std::optional<Reading> pressed = guard_.Read(world_);
        !before || !pressed || !Same(*before, *pressed)) {
      before.reset();
    }
    const int direction = std::uniform_int_distribution<int>(0, 3)(random_);
    const float axes[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    in.axes["Horizontal"] = axes[direction][0];
    in.axes["Vertical"] = axes[direction][1];
    Frames(std::uniform_int_distribution<int>(1, 12)(random_));
    in.pointerHeld = false;
    in.pointerUp = true;
    in.axes["Horizontal"] = in.axes["Vertical"] = 0;
    Frames(1);
    for (int i = 0; i < 240 && !stopped_; ++i) {
      Controll* hero = Hero();
      if (!hero || hero->moveTimer >= 0 || !hero->enabled) break;  // ended, or held by a panel
      Frames(1);
    }
    // Once the level is over the model has nothing more to say about it.
    const bool playing = before && before->ending == Ending::Playing;
    if (playing && heading_ && result_.sceneLoads == loads) HoldToModel(*before, loads);
    if (playing && result_.sceneLoads == loads) swiped_ = before;
  }

  // ---------------------------------------------------------------- undo

  size_t UndoSteps() { return game::UndoHistory::Of(world_).Steps(); }

  // Keeps the board before each swipe that the undo history holds, as long as
  // the soak's own swipes made every step (a scribble may swipe too).
  void TrackUndo(size_t stepsBefore) {
    const size_t steps = UndoSteps();
    if (steps == 0) {
      undoable_.clear();
      undoTracked_ = true;
    } else if (undoTracked_ && swiped_ && steps == stepsBefore + 1 &&
               undoable_.size() == stepsBefore) {
      undoable_.push_back(*swiped_);
    } else if (steps != undoable_.size()) {
      undoable_.clear();
      undoTracked_ = false;
    }
  }

  // A tap on the undo button; where the soak knows the board before the last
  // swipe, the board after the undo must be that one.
  void TapUndo() {
    const bool check = undoTracked_ && !undoable_.empty() && undoable_.size() == UndoSteps() &&
                       game::OnUndoButton::Offered(world_);
    const uint64_t loads = result_.sceneLoads;
    TapNamed(game::names::kUndoButton);
    if (!check || result_.sceneLoads != loads || UndoSteps() != undoable_.size() - 1) return;
    const std::optional<Reading> back = guard_.Read(world_);
    // A guard can catch the knight in the frames the tap takes: the level is
    // then lost before the undo is taken, and the defeat empties the history.
    if (back && back->ending == Ending::Lost && undoable_.back().ending == Ending::Playing) {
      undoable_.clear();
      undoTracked_ = false;
      return;
    }
    if (!back || !Same(*back, undoable_.back())) {
      Fail("the undo did not give back the board before the last swipe");
    }
    ++result_.undoChecks;
    undoable_.pop_back();
  }

  static bool Same(const Reading& a, const Reading& b) {
    return a.ending == b.ending && a.state == b.state;
  }

  // Waits for the swipe to come to rest, the same reading two frames in a row
  // (a lever target goes a frame after its last lever), and asks the model.
  void HoldToModel(const Reading& before, uint64_t loads) {
    const auto dir = static_cast<solve::Dir>(std::lround(*heading_ / 90) % 4);
    std::optional<Reading> last;
    for (int i = 0; i < kRestFrames && !stopped_ && frame_ < end_; ++i) {
      if (result_.sceneLoads != loads) return;
      if (Controll* hero = Hero(); hero && !hero->enabled) return;  // held by a panel
      std::optional<Reading> now = guard_.Read(world_);
      if (now && last && Same(*now, *last)) {
        ++result_.modelChecks;
        const std::string difference = guard_.Compare(before, dir, *now);
        if (!difference.empty()) Fail("the solver's model differs from the game: " + difference);
        return;
      }
      last = std::move(now);
      Frames(1);
    }
  }

  void TapNamed(const std::string& name) {
    eng::GameObject target = world_.Find(name);
    if (!target || !Tap(target)) return TapAnyButton();
    Played("tap " + name);
  }

  // A tap on one of the buttons on screen; with none in view (a list
  // scrolled past its unlocked tiles) the list is scrolled instead.
  void TapAnyButton() {
    std::vector<std::pair<eng::GameObject, eng::Vec2>> buttons;
    for (eng::GameObject o : world_.AllObjects()) {
      if (!o.ActiveInHierarchy()) continue;
      if (!(o.HasButton() && o.Button().interactable) && o.Tag() != game::tags::kButton) continue;
      if (const auto at = TapPoint(o)) buttons.push_back({o, *at});
    }
    if (buttons.empty()) return Scroll();
    const auto& [target, at] =
        buttons[std::uniform_int_distribution<size_t>(0, buttons.size() - 1)(random_)];
    const std::string name = target.Name();  // the tap may remove it
    PressAndRelease(at);
    Played("tap a button", name);
  }

  // Where a tap meets the object's first collider (or its origin), when that
  // is on screen.
  std::optional<eng::Vec2> TapPoint(eng::GameObject target) {
    eng::Vec3 p = target.Position();
    if (!target.Colliders().empty()) {
      p = eng::Vec3(target.LocalToWorld() * eng::Vec4(target.Colliders()[0].center, 1));
    }
    const auto at = world_.WorldToScreen(p);
    const eng::Vec2 screen = world_.GetInput().screenSize;
    if (!at || at->x < 0 || at->y < 0 || at->x > screen.x || at->y > screen.y) return std::nullopt;
    return at;
  }

  bool Tap(eng::GameObject target) {
    const auto at = TapPoint(target);
    if (at) PressAndRelease(*at);
    return at.has_value();
  }

  void PressAndRelease(eng::Vec2 at) {
    eng::Input& in = world_.GetInput();
    in.pointer = at;
    in.pointerDown = in.pointerHeld = true;
    Frames(std::uniform_int_distribution<int>(1, 3)(random_));
    in.pointerHeld = false;
    in.pointerUp = true;
    Frames(1);
  }

  // A long vertical drag in the middle of the screen: a list moves by half a
  // screen. The drags sweep one way and then back, so that every part of a
  // long list comes into view (random ones would wander at an end of it).
  void Scroll() {
    Played("scroll");
    eng::Input& in = world_.GetInput();
    if (++scrolls_ % kScrollsEachWay == 0) scrollDirection_ = -scrollDirection_;
    const float direction = scrollDirection_;
    in.pointer = in.screenSize * 0.5f - eng::Vec2(0, direction * in.screenSize.y * 0.25f);
    in.pointerDown = in.pointerHeld = true;
    Frames(1);
    for (int i = 0; i < 10 && !stopped_; ++i) {
      in.pointer.y += direction * in.screenSize.y * 0.05f;
      Frames(1);
    }
    in.pointerHeld = false;
    in.pointerUp = true;
    Frames(1);
  }

  // A press anywhere that drags a while before it lets go: scrolls lists,
  // wobbles the stick, lands on whatever is there.
  void Scribble() {
    Played("scribble");
    eng::Input& in = world_.GetInput();
    auto point = [&] {
      return eng::Vec2(std::uniform_real_distribution<float>(0, in.screenSize.x)(random_),
                       std::uniform_real_distribution<float>(0, in.screenSize.y)(random_));
    };
    in.pointer = point();
    in.pointerDown = in.pointerHeld = true;
    Frames(1);
    const int moves = std::uniform_int_distribution<int>(1, 20)(random_);
    for (int i = 0; i < moves && !stopped_; ++i) {
      in.pointer = glm::mix(in.pointer, point(), 0.2f);
      in.axes["Horizontal"] = std::uniform_real_distribution<float>(-1, 1)(random_);
      in.axes["Vertical"] = std::uniform_real_distribution<float>(-1, 1)(random_);
      Frames(1);
    }
    in.pointerHeld = false;
    in.pointerUp = true;
    in.axes["Horizontal"] = in.axes["Vertical"] = 0;
    Frames(1);
  }

  // The keys panel waits for a key: the player presses one, now and then the
  // one that gives up waiting.
  void PressKey() {
    const std::string key =
        Pick<std::string>({game::OnKeysPanel::kCancelKey, "Up", "Z", "Q", "Space", "F5", "KP4"});
    Played("press a key", key);
    world_.GetInput().keyPressed = key;
    Frames(1);
  }

  void Idle() {
    Played("idle");
    Frames(std::uniform_int_distribution<int>(6, 180)(random_));
  }

  void Played(const std::string& action, const std::string& detail = "") {
    ++result_.actions[action];
    Trace(action + (detail.empty() ? "" : " '" + detail + "'"));
  }

  void Trace(const std::string& line) {
    if (options_.trace)
      *options_.trace << "episode " << index_ << " frame " << frame_ << ": " << line << "\n";
  }

  template <class T>
  T Pick(std::initializer_list<T> choices) {
    const size_t k = std::uniform_int_distribution<size_t>(0, choices.size() - 1)(random_);
    return *(choices.begin() + static_cast<std::ptrdiff_t>(k));
  }

  // ---------------------------------------------------------------- frames and checks

  void Frames(int n) {
    for (int i = 0; i < n && !stopped_ && frame_ < end_; ++i) Step();
  }

  void Step() {
    host_.Tick(world_);
    world_.Step(kFrame);
    ++frame_;
    CheckObjects();
    CheckSavedLevel();
    CheckSlide();
    CheckAnswered();
  }

  void OnSpawn(eng::GameObject, eng::GameObject) override { Answered(); }
  void OnSound(eng::GameObject) override { Answered(); }
  void Answered() { lastAnswer_ = frame_; }

  // The input must keep having effects: a stretch without any means the game
  // no longer answers, or the soak no longer plays. A menu that waits for the
  // player (the settings panel over the start screen) answers a press with a
  // setting changed.
  void CheckAnswered() {
    const size_t count = world_.ObjectCount();
    const uint64_t hostCalls = HostCalls();
    if (count != answeredObjects_ || hostCalls != answeredHostCalls_) Answered();
    answeredObjects_ = count;
    answeredHostCalls_ = hostCalls;
    if (const auto& settings = world_.Prefs().Values(); settings != answeredSettings_) {
      Answered();
      answeredSettings_ = settings;
    }
    if (frame_ - lastAnswer_ >= kStuckFrames) {
      Fail("the input has had no effect for " + std::to_string(kStuckFrames / 60) +
           " s (no slide, no scene load, nothing made, removed or heard, no call to the host)");
    }
  }

  uint64_t HostCalls() const {
    uint64_t calls = 0;
    for (const auto& [method, n] : result_.hostCalls) calls += n;
    return calls;
  }

  void OnSceneLoaded(const std::string& name) override {
    Answered();
    ++result_.sceneLoads;
    result_.scenes.insert(name);
    Trace("scene '" + name + "' loaded");
    scene_ = name;
    settleFrames_ = kSettleFrames;
    baseline_ = 0;
    heroStart_.reset();
    wasSliding_ = false;
    guard_.SceneLoaded(world_, contentRoot_);
    undoable_.clear();
    undoTracked_ = true;
  }

  // A scene's baseline is the most objects it has in its first second (what
  // its Start and opening routines spawn). Later it may not grow far past it,
  // and a later load of the scene may not start far above its first load.
  void CheckObjects() {
    const size_t count = world_.ObjectCount();
    result_.peakObjects = std::max(result_.peakObjects, count);
    if (settleFrames_ > 0) {
      baseline_ = std::max(baseline_, count);
      if (--settleFrames_ == 0) CompareWithFirstLoad();
      return;
    }
    if (count > baseline_ * kGrowthFactor + kGrowthMargin) {
      Fail("objects pile up in scene '" + scene_ + "': " + std::to_string(count) + " now, " +
           std::to_string(baseline_) + " in its first second");
    }
  }

  void CompareWithFirstLoad() {
    Census census = TakeCensus();
    auto [first, isFirst] = firstLoad_.emplace(scene_, FirstLoad{baseline_, census});
    if (!isFirst && baseline_ > first->second.baseline + kReloadMargin) {
      Fail("objects pile up across loads of scene '" + scene_ + "': " + std::to_string(baseline_) +
           " in this load's first second, " + std::to_string(first->second.baseline) +
           " in the first load's (" + Growth(first->second.census, census) + ")");
    }
  }

  // How many live objects bear each name.
  using Census = std::map<std::string, size_t>;
  Census TakeCensus() const {
    Census census;
    for (eng::GameObject o : world_.AllObjects()) ++census[o.Name()];
    return census;
  }

  // The names that gained most from `before` to `after`, "name +n" each.
  static std::string Growth(const Census& before, const Census& after) {
    std::vector<std::pair<long, std::string>> gains;
    for (const auto& [name, n] : after) {
      const auto was = before.find(name);
      const long gain =
          static_cast<long>(n) - (was == before.end() ? 0L : static_cast<long>(was->second));
      if (gain > 0) gains.push_back({gain, name});
    }
    std::sort(gains.rbegin(), gains.rend());
    std::string text;
    for (size_t i = 0; i < gains.size() && i < 5; ++i) {
      text += (i ? ", '" : "'") + gains[i].second + "' +" + std::to_string(gains[i].first);
    }
    return text;
  }

  void CheckSavedLevel() {
    const int32_t level = world_.Prefs().GetInt(game::keys::kLevel);
    if (level < savedLevel_) {
      Fail("the saved \"level\" went down from " + std::to_string(savedLevel_) + " to " +
           std::to_string(level));
    }
    savedLevel_ = std::max(savedLevel_, level);
  }

  // When a slide ends the hero must stand on a cell centre: a whole number of
  // cells away from where he stood when the scene started.
  void CheckSlide() {
    eng::GameObject hero = world_.Find(game::names::kHero);
    Controll* controll = hero ? hero.Get<Controll>() : nullptr;
    if (!controll) return;
    if (!heroStart_) heroStart_ = hero.Position();
    const bool sliding = controll->moveTimer < 0;
    if (sliding != wasSliding_) Answered();
    if (sliding && !wasSliding_ && !heading_) heading_ = controll->oldRotY;
    if (wasSliding_ && !sliding) {
      ++result_.slides;
      const eng::Vec3 offset = hero.Position() - *heroStart_;
      auto offCentre = [](float d) {
        const float r = std::fabs(std::remainder(d, kCell));
        return r > kCentreTolerance;
      };
      if (offCentre(offset.x) || offCentre(offset.z)) {
        const eng::Vec3 p = hero.Position();
        Fail("the hero's slide ended off a cell centre at (" + std::to_string(p.x) + ", " +
             std::to_string(p.y) + ", " + std::to_string(p.z) + ")");
      }
    }
    wasSliding_ = sliding;
  }

  void Fail(const std::string& what) {
    if (stopped_) return;
    stopped_ = true;
    result_.failures.push_back({index_, frame_, world_.CurrentScene(), what});
  }

  const Options& options_;
  Result& result_;
  uint64_t index_;
  std::mt19937_64 random_;
  SoakHost host_;
  solve::SolverHints hints_;
  std::string contentRoot_;
  ModelGuard guard_;
  std::optional<float> heading_;   // of the current swipe's first slide
  std::optional<Reading> swiped_;  // the board before this turn's swipe, at rest
  std::vector<Reading> undoable_;  // the board before each step of the undo history
  bool undoTracked_ = true;        // ... known for every step
  eng::World world_;
  eng::Log::Sink previousSink_;
  uint64_t frame_ = 0;
  uint64_t end_ = 0;
  bool stopped_ = false;
  std::string scene_;
  int settleFrames_ = 0;
  size_t baseline_ = 0;
  struct FirstLoad {
    size_t baseline;
    Census census;
  };
  std::map<std::string, FirstLoad> firstLoad_;
  int32_t savedLevel_ = 0;
  std::optional<eng::Vec3> heroStart_;
  bool wasSliding_ = false;
  int scrolls_ = 0;
  float scrollDirection_ = 1;
  uint64_t lastAnswer_ = 0;
  size_t answeredObjects_ = 0;
  uint64_t answeredHostCalls_ = 0;
  std::map<std::string, eng::Preferences::Value> answeredSettings_;
};

}  // namespace

uint64_t EpisodeSeed(uint64_t seed, uint64_t index) {
  // splitmix64 of the pair: neighbouring episodes get unrelated streams.
  uint64_t z = seed + 0x9e3779b97f4a7c15ULL * (index + 1);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

Result Run(const Options& options) {
  Result result;
  const std::string root =
      options.contentRoot.empty() ? game::DefaultContentRoot() : options.contentRoot;
  const std::vector<int> levels = options.levels.empty() ? LevelFiles(root) : options.levels;
  auto levelOf = [&](uint64_t episode) {
    return levels.empty() ? 0 : levels[episode % levels.size()];
  };
  if (options.onlyEpisode >= 0) {
    const auto index = static_cast<uint64_t>(options.onlyEpisode);
    Episode(options, index, levelOf(index), result).Play(options.episodeFrames);
    result.episodes = 1;
    return result;
  }
  for (uint64_t index = 0; result.frames < options.frames; ++index) {
    const uint64_t frames = std::min(options.episodeFrames, options.frames - result.frames);
    Episode(options, index, levelOf(index), result).Play(frames);
    ++result.episodes;
    if (result.failures.size() >= options.maxFailures) break;
  }
  return result;
}

}  // namespace soak
