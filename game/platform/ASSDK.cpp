/*
 * Keeps one live bridge per world and passes SDK requests to the host as a method name with text
 * arguments. Awake claims the world's service, starts observing scene loads and makes the object
 * persistent; OnDestroy gives up the service and the observing. Requests go out through Call, and
 * a video's answer comes back as the message that runs the stored callBack.
 */
#include "game/platform/ASSDK.h"

#include <algorithm>

#include "engine/Failure.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "game/level/SavedKeys.h"
#include "game/levelfile/LevelScenes.h"
#include "game/localisation/LanguageList.h"
#include "game/platform/Host.h"
#include "game/platform/Settings.h"
#include "game/scene/SceneNames.h"

namespace game {

int onChangeLanguage::Subscribe(Handler handler) {
  subscribers_.emplace_back(nextId_, std::move(handler));
  // Returns the id just stored, then moves on, so an id is not handed out again after Unsubscribe.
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
  // Because of the copy, a handler unsubscribed during the round is still called in it, and one
  // added during the round waits for the next.
  for (const auto& [id, handler] : subscribers) handler(value);
}

void HostClass::CallStatic(Host& host, const std::string& method,
                           const std::vector<std::string>& args) const {
  host.CallStatic(name, method, args);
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

ASSDK* ASSDK::Instance(const eng::World& world) {
  ASSDK* live = world.FindService<ASSDK>();
  // A destroyed bridge that is still lent counts as none, so a new one can take its place.
  return live && !live->IsDestroyed() ? live : nullptr;
}

ASSDK& ASSDK::Required(const eng::World& world) {
  return *eng::Require(Instance(world), "the SDK bridge 'ASSDK'");
}

ASSDK& ASSDK::Create(eng::World& world) {
  if (ASSDK* live = Instance(world)) return *live;
  return *world.CreateObject(names::kBridge).Add<ASSDK>();
}

void ASSDK::OnDestroy() {
  // A duplicate discarded in Awake must not withdraw the service of the bridge in charge.
  if (Instance(world()) != this) return;
  world().LendService<ASSDK>(nullptr);
  world().RemoveObserver(this);
}

void ASSDK::Awake() {
  if (Instance(world())) {
    // A later scene's copy of the bridge: the first one stays in charge.
    world().Destroy(gameObject());
    return;
  }
  world().LendService<ASSDK>(this);
  world().AddObserver(this);
  world().MarkPersistent(gameObject());
  SDK = HostClass{settings::HostActivityClass()};
  // A bridge that wakes with a scene already current handles it here; one created earlier learns
  // of its first scene through OnSceneLoading.
  if (!world().CurrentScene().empty()) FirstScene(world().CurrentScene());
}

void ASSDK::OnSceneLoading(const std::string& name) {
  if (!sawScene_) FirstScene(name);
}

void ASSDK::FirstScene(const std::string& name) {
  sawScene_ = true;
  // Scene "12" sets curLevel to 12, while "Level" leaves it alone. The empty test is needed
  // because all_of accepts an empty name, and the limit of four digits keeps stoi from
  // overflowing.
  if (!name.empty() && name.size() <= 4 &&
      std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    curLevel = std::stoi(name);
  }
}

void ASSDK::Call(const std::string& method, const std::vector<std::string>& args) {
  // The host is looked up on each call, so one installed later receives the calls that follow.
  SDK.CallStatic(Host::Of(world()), method, args);
}

void ASSDK::Start() {
  // Keeps a duplicate from requesting a second banner.
  if (Instance(world()) != this) return;
  if (!PlayingCustomLevel(world())) showBanner("X");
  languageName =
      world().Prefs().GetString(keys::kLanguageName, LanguageList::Of(world()).Default());
}

void ASSDK::showBanner(const std::string& groud) {
  Call("showBanner", {groud});
  eng::Log::Debug("横幅，分组为，" + groud);
}

void ASSDK::showVideo(std::function<void()> action, const std::string& groud) {
  // Stored before the call, so that a host answering during the call runs this reward and not the
  // previous one. A newer request replaces a reward still waiting.
  callBack = std::move(action);
  // The first two arguments tell the host which object and message to answer; they must match the
  // bridge's object name and the message registered in Describe.
  Call("showVideo", {names::kBridge, messages::kSdkCallBack, groud});
  eng::Log::Debug("视频，分组为" + groud);
}

void ASSDK::showInsert(const std::string& groud) {
  Call("showInsert", {groud});
  eng::Log::Debug("插屏，分组为" + groud);
}

void ASSDK::uploadData(const std::string& name, const std::string& number,
                       const std::string& type) {
  Call("uploadData", {name, number, type});
  eng::Log::Debug("上传数据，事件名为" + name + "，数值为" + number + "，类型为" + type);
}

void ASSDK::showRateUs() {
  Call("showRateUs", {});
  eng::Log::Debug("评价");
}

void ASSDK::showAgreement() { Call("showAgreement", {}); }

void ASSDK::customLevelOver(const std::string& result) {
  Call("customLevelOver", {result});
  eng::Log::Debug("custom level over: " + result);
}

void ASSDK::SDKCallBack() {
  // A copy: the action may request another video, which replaces callBack.
  if (const std::function<void()> action = callBack) action();
}

void ASSDK::changeLanguageName() {
  const std::string next = LanguageList::Of(world()).Next(languageName);
  // The field and the saved value both change before the event is raised, so a handler reading
  // either finds the new language.
  languageName = next;
  world().Prefs().SetString(keys::kLanguageName, next);
  if (changeLanguage.HasSubscribers()) changeLanguage.Raise(next);
}

ROOKERY_BEHAVIOUR(ASSDK);

}  // namespace game
