#pragma once
// The level manager, on the object "GameManager": counts the pieces left in
// `numEnemy`, notices a win or a defeat, runs the end sequence (sound, effect,
// award, fade, tutorial panel, adverts, rating prompt), fades the next level's
// number in and out and loads the next scene. It also dispatches the in-level
// screen buttons and holds its half of the press guard.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/Routine.h"
#include "engine/TypeInfo.h"

namespace game {

class Controll;
class OnSystemObject;

class GameManager : public eng::BehaviourOf<GameManager> {
 public:
  static constexpr const char* kTypeName = "GameManager";
  static void Describe(eng::TypeInfo<GameManager>& t);

  // Phase values of numEnemy once the level is over.
  static constexpr int32_t kEndSequence = 9999;
  static constexpr int32_t kTextFadeIn = 7777;
  static constexpr int32_t kTextFadeOut = 7778;
  static constexpr int32_t kDefeated = -999;
  static bool IsPhase(int32_t value) {
    return value == kEndSequence || value == kTextFadeIn || value == kTextFadeOut ||
           value == kDefeated;
  }

  float delayWin = 0;       // start of timer2 at the end; -1.5 becomes -1.65
  int32_t numEnemy = 0;     // pieces left, then a phase value
  int32_t level = 0;        // this level's number (curLevel at creation)
  eng::GameObject Canvass;  // overlay made active at creation
  eng::GameObject whiteBg;  // full-screen sprite of both fades
  eng::GameObject t_levelText;
  eng::GameObject t_levelNum;
  float timer = 0;   // opening fade
  float timer2 = 0;  // end sequence
  float timer3 = 0;  // level-text fade, also the texts' alpha
  bool win = true;
  bool DonntHit = false;  // the next release is not a button press
  bool clickReset = false;
  bool isShowM = true;
  // The current press went down on a button: its release gives the hero back
  // his steering (the hero's DonntHit), so the next swipe moves him.
  bool pressOnButton = false;
  // The button the current press went down on, if any.
  eng::GameObject pressedButton;

  void Awake() override;
  void Start() override;
  void Update() override;

  // The one way pieces change numEnemy (+1 when they start, -1 when killed or
  // saved). Ignored once numEnemy holds a phase value.
  void ChangeCount(int delta);
  // The hero is lost: leaves his model knocked over where he fell, removes
  // "Hero" and stores -999.
  void Defeat();
  // The press under way is over as far as buttons go (an undo put the scene
  // back as it stood while a press was held).
  void EndPress();
  // Tells the host how the custom level ended and sets it up again; the day's
  // level is tried again after a defeat and left otherwise.
  void LeaveCustomLevel(const char* result);
  // One step of the end sequence, called every frame while numEnemy is 9999.
  void EndLEvel();
  // What the skip-level video grants: the next level, raising the furthest
  // level when it is this one. Works on the cross-scene state of `world` alone.
  static void SkipLevelReward(eng::World& world);

  // Removes an object after a delay (the rating panel after a star).
  struct RemoveLater {
    using Owner = GameManager;
    eng::GameObject target;
    float delay = 0;
    int stage = 0;
    eng::RoutineStep Step(GameManager& self);
  };

 private:
  // The first collider the pointer's camera ray meets within 100 units.
  eng::GameObject PointerHit() const;
  Controll* FirstHero() const;
  OnSystemObject& Effects() const;
  void ReleaseHalf();
  void PressHalf();
  void FreeHeroSteering();
  // What a press of each of the level's buttons does, by the button's name
  // (exact); a name without a row does nothing.
  using ButtonTable =
      std::map<std::string, std::function<void(GameManager&, eng::GameObject button)>, std::less<>>;
  static const ButtonTable& Buttons();
  void PressButton(eng::GameObject button);
  void SwitchHero(bool on);
  void DismissTutorial(const char* panel);
  // A star of the rating panel, or none for its "later".
  void StarPressed(int stars);
  void OpeningFade();
  void LevelOver();
  bool LevelTextFadeIn();  // true when it switched to the fade-out
  void LevelTextFadeOut();
  void ColourLevelTexts(const eng::Color& colour);
  void StartActions();
  void ShowTutorialOrGoOn();
  // Shows the level's rating panel when it is its time; true while it is shown.
  bool AskForRating();
};

}  // namespace game
