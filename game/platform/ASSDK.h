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

// The host activity class, named by the host class setting.
struct HostClass {
  std::string name;
  void CallStatic(const std::string& method, const std::vector<std::string>& args) const;
};

class ASSDK : public eng::BehaviourOf<ASSDK> {
 public:
  static constexpr const char* kTypeName = "ASSDK";
  static void Describe(eng::TypeInfo<ASSDK>& t);

  // The live bridge, or null before one is created.
  static ASSDK* Instance();
  // The live bridge; stops the step when there is none.
  static ASSDK& Required();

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
  ~ASSDK() override;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void showBanner(const std::string& groud);
  void showVideo(std::function<void()> action, const std::string& groud);
  void showInsert(const std::string& groud);
  void uploadData(const std::string& name, const std::string& number, const std::string& type);
  void showRateUs();
  void showAgreement();
  // The host's entry point: runs the stored reward.
  void SDKCallBack();
  // "cn" -> "ft" -> "en" -> "cn"; saves it and announces it.
  void changeLanguageName();

 private:
  static ASSDK*& InstanceSlot();
};

}  // namespace game
