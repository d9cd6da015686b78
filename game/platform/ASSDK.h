#pragma once
// The SDK bridge, on the object "ASSDK", the one object that outlives every
// scene: it calls the host application's SDK (adverts, rating prompt,
// agreement page, event upload), runs the rewarded-video reward when the host
// reports it earned ("SDKCallBack"), and holds the cross-scene state (the
// level being played, the advert counters, the restart flag, the language).
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/TypeInfo.h"
#include "engine/World.h"

namespace game {

// The language-change event: subscribers get the new language name, in the
// order they subscribed.
class onChangeLanguage {
 public:
  using Handler = std::function<void(const std::string& value)>;
  int Subscribe(Handler handler);
  void Unsubscribe(int id);
  bool HasSubscribers() const { return !subscribers_.empty(); }
  void Raise(const std::string& value) const;

 private:
  std::vector<std::pair<int, Handler>> subscribers_;
  int nextId_ = 1;
};

class Host;

// The host activity class, named by the host class setting.
struct HostClass {
  std::string name;
  void CallStatic(Host& host, const std::string& method,
                  const std::vector<std::string>& args) const;
};

// The bridge is its world's service (the world's `instance`), and watches the
// world's scene loads for the first one.
class ASSDK : public eng::BehaviourOf<ASSDK>, public eng::WorldObserver {
 public:
  static constexpr const char* kTypeName = "ASSDK";
  static void Describe(eng::TypeInfo<ASSDK>& t);

  // The world's live bridge, or null before one is created.
  static ASSDK* Instance(const eng::World& world);
  // The world's live bridge; stops the step when there is none.
  static ASSDK& Required(const eng::World& world);
  // Gives the world its bridge, on a persistent object of its own, before any
  // scene is loaded: every behaviour of every scene then wakes after it.
  static ASSDK& Create(eng::World& world);

  HostClass SDK;
  std::function<void()> callBack;  // reward of the last rewarded-video request
  int32_t DefeatNumber = 0;
  int32_t ResetNumber = 0;
  int32_t LevelNumber = 0;
  bool IsReset = false;
  int32_t curLevel = 0;
  onChangeLanguage changeLanguage;
  std::string languageName;

  ASSDK() = default;
  ASSDK(const ASSDK&) = default;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void showBanner(const std::string& groud);
  void showVideo(std::function<void()> action, const std::string& groud);
  void showInsert(const std::string& groud);
  void uploadData(const std::string& name, const std::string& number, const std::string& type);
  void showRateUs();
  void showAgreement();
  // The custom level ended: "won", "lost" or "left" (for the level select).
  void customLevelOver(const std::string& result);
  // The host's entry point: runs the stored reward.
  void SDKCallBack();
  // The next language of the content's list ("cn" -> "ft" -> "en" -> "cn");
  // saves it and announces it.
  void changeLanguageName();

 private:
  void OnSceneLoading(const std::string& name) override;
  // A launch that opens a level scene first (the runner, tests) starts with
  // curLevel at that level's number, as every other way into a level leaves it.
  void FirstScene(const std::string& name);
  void Call(const std::string& method, const std::vector<std::string>& args);

  bool sawScene_ = false;
};

}  // namespace game
