#include "game/level/GameManager.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "engine/Failure.h"
#include "engine/World.h"
#include "game/board/PieceRules.h"
#include "game/hero/Controll.h"
#include "game/level/DailyRun.h"
#include "game/level/HintGiver.h"
#include "game/level/OnSystemObject.h"
#include "game/level/OnUndoButton.h"
#include "game/level/ReplayPlayer.h"
#include "game/level/SavedKeys.h"
#include "game/level/ShownText.h"
#include "game/levelfile/LevelScenes.h"
#include "game/localisation/Narration.h"
#include "game/menus/ButtonClickEffect.h"
#include "game/platform/ASSDK.h"
#include "game/platform/Settings.h"
#include "game/scene/SceneNames.h"
#include "game/scene/SceneServices.h"
#include "game/scene/Tutorials.h"

namespace game {
namespace {

const eng::Color kFadeBlue{0.18f, 0.56f, 0.79f, 1};
const eng::Color kLevelTextStart{0.6f, 0.78f, 0.9f, 0};

// Interstitials are requested every second counted event below level 20 and
// every one from level 20 on.
int InterstitialThreshold(int level) { return level < 20 ? 2 : 1; }

// Counts one event; when the counter reaches the threshold it starts again
// and one interstitial of `group` is requested.
void CountTowardsInterstitial(ASSDK& sdk, int32_t& counter, int level, const char* group) {
  ++counter;
  if (counter >= InterstitialThreshold(level)) {
    counter = 0;
    sdk.showInsert(group);
  }
}

// The rating panel asks a player who has played a while: once this many level
// scenes have been started.
constexpr int32_t kRatingAfterLevelsStarted = 20;

// The knocked-over knight lies on his back, his head towards the camera: seen
// from above he shows his helmet, body and arms at once, which a knight on his
// side (only the shield) does not. Lying, he is as long as his cell less a
// margin (4.6 units from feet to head), so he stays clear of the walls beside
// it, and his feet go back by half that from the middle of the cell where he
// fell (a guard can stop him between two), centring him in it.
constexpr float kFallenScale = 0.85f;
constexpr float kFallenBack = 2.3f;
// What he is lifted by so that his back, not his middle, rests on the floor
// (in world units).
constexpr float kFallenLift = 1.0f;

// The hero's model stays where he fell, knocked over, so that a defeat reads
// at a glance. It is only a picture: the skin has no collider and no
// behaviour, and the scene's reload after the defeat removes it.
void LeaveFallenKnight(eng::GameObject hero) {
  eng::GameObject skin = hero.FindChild(names::kSkinHero);
  if (!skin) return;
  skin.SetParent(eng::GameObject{}, true);
  skin.SetName(names::kFallenKnight);
  skin.SetRotation(eng::QuatFromEuler(eng::Vec3(-90, 0, 0)));
  skin.SetLocalScale(skin.LocalScale() * kFallenScale);
  const eng::Vec3 at = skin.Position();
  const auto middle = [](float v) { return std::round(v / kCellSize) * kCellSize; };
  skin.SetPosition({middle(at.x), at.y + kFallenLift, middle(at.z) + kFallenBack});
}

}  // namespace

void GameManager::Describe(eng::TypeInfo<GameManager>& t) {
  t.Field("delayWin", &GameManager::delayWin)
      .Field("numEnemy", &GameManager::numEnemy)
      .Field("level", &GameManager::level)
      .Field("Canvass", &GameManager::Canvass)
      .Field("whiteBg", &GameManager::whiteBg)
      .Field("t_levelText", &GameManager::t_levelText)
      .Field("t_levelNum", &GameManager::t_levelNum)
      .Field("timer", &GameManager::timer)
      .Field("timer2", &GameManager::timer2)
      .Field("timer3", &GameManager::timer3)
      .Field("win", &GameManager::win)
      .Field("DonntHit", &GameManager::DonntHit)
      .Field("clickReset", &GameManager::clickReset)
      .Field("isShowM", &GameManager::isShowM)
      .Field("pressOnButton", &GameManager::pressOnButton)
      .Field("pressedButton", &GameManager::pressedButton)
      .Message(messages::kDefeat, &GameManager::Defeat);
}

// ---------------------------------------------------------------- creation and start

void GameManager::Awake() {
  eng::Preferences& prefs = world().Prefs();
  const bool custom = PlayingCustomLevel(world());
  // A custom level is number 0: no level-numbered tutorial, advert or rating
  // prompt, and no countdown (which runs on the furthest level only).
  if (custom) ASSDK::Required(world()).curLevel = 0;
  if (!custom) keys::AddToSaved(prefs, keys::kNumLvlPlayer, 1);
  eng::Require(Canvass, "field 'Canvass'").SetActive(true);
  eng::Require(whiteBg, "field 'whiteBg'").SetActive(true);
  win = true;
  t_levelNum = RequireObject(names::kLevelNum);
  t_levelText = RequireObject(names::kLevelText);
  ColourLevelTexts(kLevelTextStart);
  level = ASSDK::Required(world()).curLevel;
  RequireObject(names::kSkipLevelButton).SetTag(tags::kButton);
  // Skipping costs a rewarded video, and a custom level has no next one.
  if (custom) world().Destroy(RequireObject(names::kSkipLevelButton));
  DonntHit = false;
  clickReset = false;
}

void GameManager::Start() {
  eng::Preferences& prefs = world().Prefs();
  if (level == 4 && prefs.GetInt(keys::kScore) < 1500) prefs.SetInt(keys::kScore, 1624);
  RequireObject(names::kForLevelTimer).SendMessage(messages::kSetNewLevel, level);
  SetShownText(RequireObject(names::kCurScore), std::to_string(prefs.GetInt(keys::kScore)));
  if (delayWin == -1.5f) delayWin = -1.65f;
}

// ---------------------------------------------------------------- every frame

void GameManager::Update() {
  ReleaseHalf();
  OpeningFade();
  if (numEnemy < 1) LevelOver();
  if (numEnemy == kEndSequence) EndLEvel();
  const bool fadeOutStarted = numEnemy == kTextFadeIn && LevelTextFadeIn();
  if (numEnemy == kTextFadeOut && !fadeOutStarted) LevelTextFadeOut();
  PressHalf();
}

void GameManager::ChangeCount(int delta) {
  if (!IsPhase(numEnemy)) numEnemy += delta;
}

void GameManager::OpeningFade() {
  if (timer >= 1) return;
  timer += 2 * DeltaTime();
  whiteBg.Sprite().color = {kFadeBlue.r, kFadeBlue.g, kFadeBlue.b, 1 - timer};
}

void GameManager::LevelOver() {
  for (const char* name :
       {names::kSkipLevelButton, names::kMenuButton, names::kRestartButton, names::kSelectButton,
        names::kUndoButton, names::kHintButton, names::kHintPanel}) {
    if (eng::GameObject button = Find(name)) world().Destroy(button);
  }
  numEnemy = kEndSequence;
  timer2 = delayWin;
  if (eng::GameObject hero = Find(names::kHero)) {
    if (auto* controll = hero.Get<Controll>()) controll->enabled = false;
  }
  // An overlay the hero hid for a slide is already out of sight.
  if (eng::GameObject canvas = Find(names::kCanvas)) canvas.SetActive(false);
}

bool GameManager::LevelTextFadeIn() {
  timer3 += 2 * DeltaTime();
  if (timer3 < 1) {
    ColourLevelTexts({1, 1, 1, timer3});
  } else if (timer3 > 1.3f) {
    timer3 = 1;
    numEnemy = kTextFadeOut;
    LevelTextFadeOut();
    return true;
  }
  return false;
}

void GameManager::LevelTextFadeOut() {
  if (timer3 > 0) {
    timer3 -= 2 * DeltaTime();
    ColourLevelTexts({1, 1, 1, timer3});
  } else if (clickReset && PlayingCustomLevel(world())) {
    world().ReloadScene();
  } else if (clickReset) {
    world().LoadScene(std::to_string(level));
  } else if (PlayingCustomLevel(world())) {
    LeaveCustomLevel("won");
  } else {
    ASSDK& sdk = ASSDK::Required(world());
    eng::Preferences& prefs = world().Prefs();
    ++sdk.curLevel;
    if (level == prefs.GetInt(keys::kLevel))
      prefs.SetInt(keys::kLevel, prefs.GetInt(keys::kLevel) + 1);
    world().LoadScene(std::to_string(level + 1));
    prefs.SetInt(keys::isSkip(level), 1);
  }
}

void GameManager::ColourLevelTexts(const eng::Color& colour) {
  SetShownColor(t_levelNum, colour);
  SetShownColor(t_levelText, colour);
}

// ---------------------------------------------------------------- buttons and press guard

eng::GameObject GameManager::PointerHit() const {
  const auto ray = world().ScreenPointToRay(GetInput().pointer);
  if (!ray) return {};
  const auto hit = world().Raycast(*ray, 100);
  return hit ? hit->object : eng::GameObject{};
}

Controll* GameManager::FirstHero() const { return world().FindObjectOfType<Controll>(); }

void GameManager::ReleaseHalf() {
  if (!GetInput().pointerUp) return;
  pressedButton = {};
  if (!DonntHit) {
    const eng::GameObject hit = PointerHit();
    if (hit && hit.Tag() == tags::kButton) PressButton(hit);
  } else {
    DonntHit = false;
    FreeHeroSteering();
  }
  if (pressOnButton) {
    pressOnButton = false;
    FreeHeroSteering();
  }
}

void GameManager::PressHalf() {
  if (!GetInput().pointerDown) return;
  const eng::GameObject hit = PointerHit();
  if (!hit || hit.Tag() != tags::kButton) return;
  if (Controll* hero = FirstHero()) hero->DonntHit = true;
  pressOnButton = true;
  pressedButton = hit;
}

void GameManager::EndPress() {
  DonntHit = false;
  pressOnButton = false;
  pressedButton = {};
}

void GameManager::FreeHeroSteering() {
  Controll* hero = FirstHero();
  if (hero && hero->portalRoutines == 0) hero->DonntHit = false;
}

const GameManager::ButtonTable& GameManager::Buttons() {
  static const ButtonTable table = [] {
    ButtonTable t;
    t[names::kMenuButton] = [](GameManager& self, eng::GameObject) {
      self.Effects().ShowMenu(OnSystemObject::kMenuPanel);
      if (eng::GameObject attention = self.Find(names::kAttention))
        attention.SetLocalPosition({10, 3, 0});
    };
    t[names::kExitMenuButton] = [](GameManager& self, eng::GameObject button) {
      self.world().Destroy(button.Parent());
      // A settings panel opened from the menu holds the knight until it closes.
      if (!self.Find(names::kSettingsPanel)) self.SwitchHero(true);
      if (eng::GameObject attention = self.Find(names::kAttention)) self.world().Destroy(attention);
    };
    t[names::kReplayPauseButton] = [](GameManager& self, eng::GameObject) {
      if (eng::GameObject giver = self.Find(names::kHintGiver)) {
        if (auto* player = giver.Get<ReplayPlayer>()) player->Pause();
      }
    };
    t[names::kReplayStepButton] = [](GameManager& self, eng::GameObject) {
      if (eng::GameObject giver = self.Find(names::kHintGiver)) {
        if (auto* player = giver.Get<ReplayPlayer>()) player->Step();
      }
    };
    t[names::kHintButton] = [](GameManager& self, eng::GameObject) {
      if (eng::GameObject giver = self.Find(names::kHintGiver)) {
        if (auto* hints = giver.Get<HintGiver>()) hints->Press();
      }
    };
    t[names::kRestartButton] =
        t[names::kHintRestartButton] = [](GameManager& self, eng::GameObject) {
          self.clickReset = true;
          ASSDK::Required(self.world()).IsReset = true;
          self.numEnemy = kEndSequence;
        };
    // A custom level has no level select or skin select to go to: both leave it.
    t[names::kSelectButton] = [](GameManager& self, eng::GameObject) {
      if (PlayingCustomLevel(self.world())) return self.LeaveCustomLevel("left");
      self.world().LoadScene(scenes::kLevelSelect);
    };
    t[names::kSkinButton] = [](GameManager& self, eng::GameObject) {
      if (PlayingCustomLevel(self.world())) return self.LeaveCustomLevel("left");
      self.world().LoadScene(scenes::kSkinSelect);
    };
    t[names::kInfoButton] = [](GameManager& self, eng::GameObject) {
      self.SwitchHero(false);
      self.Effects().ShowMenu(OnSystemObject::kInfoPanel);
    };
    t[names::kLanguageButton] = [](GameManager& self, eng::GameObject) {
      ASSDK::Required(self.world()).changeLanguageName();
    };
    t[names::kSkipLevelButton] = [](GameManager& self, eng::GameObject button) {
      button.Add<ButtonClickEffect>();
      ASSDK::Required(self.world()).showVideo([&w = self.world()] { SkipLevelReward(w); }, "A");
    };
    t[names::kUndoButton] =
        t[names::kHintUndoButton] = [](GameManager& self, eng::GameObject button) {
          eng::GameObject undoButton =
              button.Name() == names::kUndoButton ? button : self.Find(names::kUndoButton);
          if (auto* undo = undoButton ? undoButton.Get<OnUndoButton>() : nullptr) undo->Tapped();
        };
    t[names::kAgreementButton] = [](GameManager& self, eng::GameObject) {
      ASSDK::Required(self.world()).showAgreement();
    };
    for (int stars = 1; stars <= 5; ++stars) {
      t["star" + std::to_string(stars)] = [stars](GameManager& self, eng::GameObject) {
        self.StarPressed(stars);
      };
    }
    t[names::kRateLaterButton] = [](GameManager& self, eng::GameObject) { self.StarPressed(0); };
    // The tutorial buttons: "b_tutorAxies", "b_tutorSword", then "Tips".
    for (const Tutorial& tutorial : kTutorials) {
      t[tutorial.button] = [panel = tutorial.panel](GameManager& self, eng::GameObject) {
        self.DismissTutorial(panel);
      };
    }
    return t;
  }();
  return table;
}

void GameManager::PressButton(eng::GameObject button) {
  const auto row = Buttons().find(button.Name());
  if (row != Buttons().end()) row->second(*this, button);
}

void GameManager::SwitchHero(bool on) {
  if (eng::GameObject hero = Find(names::kHero)) {
    if (auto* controll = hero.Get<Controll>()) controll->enabled = on;
  }
}

void GameManager::DismissTutorial(const char* panel) {
  world().Destroy(RequireObject(panel));
  numEnemy = kTextFadeIn;
}

void GameManager::StarPressed(int stars) {
  // The rating panel belongs to a won level's end: a star pressed while the
  // level is still played (or lost) would end it as won, so it is ignored.
  const bool wonAndOver =
      win && (numEnemy == kEndSequence || numEnemy == kTextFadeIn || numEnemy == kTextFadeOut);
  if (!wonAndOver) return;
  for (int k = 1; k <= stars; ++k) {
    RequireObject("star" + std::to_string(k)).Sprite().color = {1, 1, 1, 1};
  }
  // Without a store page the panel says that the stars open nothing.
  const std::string store = settings::StorePageUrl();
  if (stars >= 3 && !store.empty()) world().GetPlatform().OpenUrl(store);
  StartRoutine(RemoveLater{RequireObject(names::kRateIt), stars >= 3 ? 0.4f : 0.2f});
  numEnemy = kTextFadeIn;
}

eng::RoutineStep GameManager::RemoveLater::Step(GameManager& self) {
  if (stage++ == 0) return eng::Wait(delay);
  self.world().Destroy(target);
  return eng::Done();
}

// ---------------------------------------------------------------- end sequence

void GameManager::EndLEvel() {
  if (timer2 == delayWin) StartActions();
  if (timer2 < 1) {
    timer2 += DeltaTime();
    whiteBg.Sprite().color = {kFadeBlue.r, kFadeBlue.g, kFadeBlue.b, timer2};
    return;
  }
  ASSDK& sdk = ASSDK::Required(world());
  if (!win && PlayingCustomLevel(world())) {
    LeaveCustomLevel("lost");
    return;
  }
  if (!win) {
    if (level > 5) CountTowardsInterstitial(sdk, sdk.DefeatNumber, level, "N");
    world().ReloadScene();
    return;
  }
  ShowTutorialOrGoOn();
  SetShownText(t_levelNum, std::to_string(clickReset ? level : level + 1));
  if (level > 5 && !sdk.IsReset && isShowM) {
    isShowM = false;
    CountTowardsInterstitial(sdk, sdk.LevelNumber, level, "M");
  }
  eng::Preferences& prefs = world().Prefs();
  if (level > 4 && prefs.GetInt(keys::kShowRateUs, 1) == 1) {
    prefs.SetInt(keys::kShowRateUs, 0);
    sdk.showRateUs();
  }
  if (sdk.IsReset && level > 5) CountTowardsInterstitial(sdk, sdk.ResetNumber, level, "O");
  sdk.IsReset = false;
}

void GameManager::StartActions() {
  OnSystemObject& effects = Effects();
  Announce(world(), Said(world(), win ? "sayWon" : "sayLost"));
  if (win) {
    RequireObject(names::kSoundVictory).PlaySound();
    if (eng::GameObject hint = Find(names::kText)) world().Destroy(hint);
    effects.EndLevelEffect();
    RequireObject(names::kForLevelTimer).SendMessage(messages::kEndLevel);
  } else {
    RequireObject(names::kSoundDefeat).PlaySound();
    effects.DoEffect(OnSystemObject::kDefeatEffect,
                     RequireObject(names::kEndLevelEffect).Position());
  }
}

void GameManager::ShowTutorialOrGoOn() {
  if (const Tutorial* tutorial = TutorialOfLevel(level)) {
    // The panel's button moves the level on (numEnemy 7777).
    if (eng::GameObject shown = Find(tutorial->panel)) shown.SetLocalPosition(eng::Vec3(0));
  } else if (!AskForRating()) {
    numEnemy = kTextFadeIn;
  }
}

// A level may hold the rating panel out of view. It comes into view after a
// win (not a restart), once per installation, and then waits like a tutorial
// until a star or "later" moves the level on.
bool GameManager::AskForRating() {
  eng::GameObject panel = Find(names::kRateIt);
  if (!panel) return false;
  if (panel.LocalPosition() == eng::Vec3(0)) return true;
  eng::Preferences& prefs = world().Prefs();
  if (clickReset || prefs.GetInt(keys::kRateItShown) != 0 ||
      prefs.GetInt(keys::kNumLvlPlayer) < kRatingAfterLevelsStarted) {
    return false;
  }
  prefs.SetInt(keys::kRateItShown, 1);
  panel.SetLocalPosition(eng::Vec3(0));
  if (!settings::StorePageUrl().empty()) {
    if (eng::GameObject note = panel.FindChild(names::kNoStoreText)) note.SetActive(false);
  }
  return true;
}

void GameManager::LeaveCustomLevel(const char* result) {
  // A replay's end is shown by the level's next start: a win offers the
  // player a try of his own, a defeat says where the replay lost.
  if (ReplayRun& replay = ReplayRun::Of(world());
      replay.Playing() && std::string(result) != "left") {
    replay.End(std::string(result) == "won" ? ReplayRun::Stage::Won : ReplayRun::Stage::Diverged);
    world().ReloadScene();
    return;
  }
  ReplayRun::Of(world()).stage = ReplayRun::Stage::None;
  // The day's level is the game's own: a defeat is tried again, a win or the
  // select button goes back to level select.
  if (DailyRun::Playing(world())) {
    if (std::string(result) == "lost") {
      world().ReloadScene();
    } else {
      DailyRun::Of(world()).Leave(world());
    }
    return;
  }
  ASSDK::Required(world()).customLevelOver(result);
  // Ready for another try when the host comes back to it.
  world().ReloadScene();
}

void GameManager::Defeat() {
  if (eng::GameObject hero = Find(names::kHero)) {
    LeaveFallenKnight(hero);
    world().Destroy(hero);
  }
  win = false;
  numEnemy = kDefeated;
}

void GameManager::SkipLevelReward(eng::World& world) {
  ASSDK& sdk = ASSDK::Required(world);
  eng::Preferences& prefs = world.Prefs();
  if (sdk.curLevel == prefs.GetInt(keys::kLevel)) {
    prefs.SetInt(keys::kLevel, prefs.GetInt(keys::kLevel) + 1);
  }
  ++sdk.curLevel;
  world.LoadScene(std::to_string(sdk.curLevel));
}

OnSystemObject& GameManager::Effects() const { return SystemObjectOf(world()); }

ROOKERY_BEHAVIOUR(GameManager);

}  // namespace game
