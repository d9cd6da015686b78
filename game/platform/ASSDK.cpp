#include "game/platform/ASSDK.h"

#include <algorithm>

#include "engine/Failure.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "game/level/SavedKeys.h"
#include "game/platform/Host.h"
#include "game/platform/Settings.h"
#include "game/scene/SceneNames.h"

namespace game {

int onChangeLanguage::Subscribe(Handler handler) {
  subscribers_.emplace_back(nextId_, std::move(handler));
  return nextId_++;
}

void onChangeLanguage::Unsubscribe(int id) {
  subscribers_.erase(std::remove_if(subscribers_.begin(), subscribers_.end(),
                                    [id](const auto& s) { return s.first == id; }),
                     subscribers_.end());
}

void onChangeLanguage::Raise(const std::string& value) const {
  // A copy, so a subscriber may unsubscribe (or a label be removed) meanwhile.
  const auto subscribers = subscribers_;
  for (const auto& [id, handler] : subscribers) handler(value);
}

void HostClass::CallStatic(const std::string& method, const std::vector<std::string>& args) const {
  Host::Current().CallStatic(name, method, args);
}

void ASSDK::Describe(eng::TypeInfo<ASSDK>& t) {
  t.Field("DefeatNumber", &ASSDK::DefeatNumber)
      .Field("ResetNumber", &ASSDK::ResetNumber)
      .Field("LevelNumber", &ASSDK::LevelNumber)
      .Field("IsReset", &ASSDK::IsReset)
      .Field("curLevel", &ASSDK::curLevel)
      .Field("languageName", &ASSDK::languageName)
      .Message(messages::kSdkCallBack, &ASSDK::SDKCallBack);
}

ASSDK*& ASSDK::InstanceSlot() {
  static ASSDK* instance = nullptr;
  return instance;
}

ASSDK* ASSDK::Instance() {
  ASSDK* live = InstanceSlot();
  return live && !live->IsDestroyed() ? live : nullptr;
}

ASSDK& ASSDK::Required() { return *eng::Require(Instance(), "the SDK bridge 'ASSDK'"); }

ASSDK::~ASSDK() {
  if (InstanceSlot() == this) InstanceSlot() = nullptr;
}

void ASSDK::OnDestroy() {
  if (InstanceSlot() == this) InstanceSlot() = nullptr;
}

void ASSDK::Awake() {
  if (Instance()) {
    // A later scene's copy of the bridge: the first one stays in charge.
    world().Destroy(gameObject());
    return;
  }
  InstanceSlot() = this;
  world().MarkPersistent(gameObject());
  SDK = HostClass{settings::HostActivityClass()};
  // A launch that opens a level scene directly (the runner, tests) starts with
  // curLevel at that level's number, as every other way into a level leaves it.
  const std::string& scene = world().CurrentScene();
  if (!scene.empty() && scene.size() <= 4 &&
      std::all_of(scene.begin(), scene.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    curLevel = std::stoi(scene);
  }
}

void ASSDK::Start() {
  if (Instance() != this) return;
  showBanner("X");
  languageName = world().Prefs().GetString(keys::kLanguageName, "cn");
}

void ASSDK::showBanner(const std::string& groud) {
  SDK.CallStatic("showBanner", {groud});
  eng::Log::Info("横幅，分组为，" + groud);
}

void ASSDK::showVideo(std::function<void()> action, const std::string& groud) {
  callBack = std::move(action);
  SDK.CallStatic("showVideo", {names::kBridge, messages::kSdkCallBack, groud});
  eng::Log::Info("视频，分组为" + groud);
}

void ASSDK::showInsert(const std::string& groud) {
  SDK.CallStatic("showInsert", {groud});
  eng::Log::Info("插屏，分组为" + groud);
}

void ASSDK::uploadData(const std::string& name, const std::string& number,
                       const std::string& type) {
  SDK.CallStatic("uploadData", {name, number, type});
  eng::Log::Info("上传数据，事件名为" + name + "，数值为" + number + "，类型为" + type);
}

void ASSDK::showRateUs() {
  SDK.CallStatic("showRateUs", {});
  eng::Log::Info("评价");
}

void ASSDK::showAgreement() { SDK.CallStatic("showAgreement", {}); }

void ASSDK::SDKCallBack() {
  // A copy: the action may request another video, which replaces callBack.
  if (const std::function<void()> action = callBack) action();
}

void ASSDK::changeLanguageName() {
  const std::string next = languageName == "cn" ? "ft" : languageName == "ft" ? "en" : "cn";
  languageName = next;
  world().Prefs().SetString(keys::kLanguageName, next);
  if (changeLanguage.HasSubscribers()) changeLanguage.Raise(next);
}

ROOKERY_BEHAVIOUR(ASSDK);

}  // namespace game
