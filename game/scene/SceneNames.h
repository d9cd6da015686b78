#pragma once
// The shared vocabulary of every scene: the tags that the planners and the
// arrival test read, the names of the objects that behaviours, the level
// builder and the tools look up, the messages they send and the scene names.
// Lookups by name see active objects only and take the first one found.

namespace game {

namespace tags {
inline constexpr const char* kEnemy = "Enemy";
inline constexpr const char* kWall = "Wall";
inline constexpr const char* kWeapon = "Weapon";
inline constexpr const char* kLever = "Lever";
inline constexpr const char* kTrap = "Trap";
inline constexpr const char* kRoll = "Roll";
inline constexpr const char* kDelivery = "Delivery";
inline constexpr const char* kDoor = "Door";
inline constexpr const char* kPrincess = "Princess";
inline constexpr const char* kButton = "Button";
inline constexpr const char* kUntagged = "Untagged";
}  // namespace tags

namespace names {
// The hero's turn.
inline constexpr const char* kHero = "Hero";
inline constexpr const char* kArrow = "OnHeroArrow";
inline constexpr const char* kSky = "sky";
inline constexpr const char* kNotKill = "notkill";
inline constexpr const char* kKill = "kill";
inline constexpr const char* kDeliveryOut = "DeliveryOut";
inline constexpr const char* kPreviewSkin = "previewSkin";
inline constexpr const char* kSkinHero = "skinHero";
inline constexpr const char* kFallenKnight = "fallenKnight";
inline constexpr const char* kCanvas = "Canvas";
// Level flow.
inline constexpr const char* kSystemObject = "SystemObject";
inline constexpr const char* kGameManager = "GameManager";
inline constexpr const char* kForLevelTimer = "forLevelTimer";
inline constexpr const char* kLevelTimer = "levelTimer";
inline constexpr const char* kLevelTimerObject = "levelTimerObject";
// The flash where the countdown stood when it ran out (a child of levelTimerObject).
inline constexpr const char* kTimeUp = "timeUp";
inline constexpr const char* kGui = "GUI";
inline constexpr const char* kTopBar = "topBar";
inline constexpr const char* kBottomBar = "bottomBar";
// The arrow buttons that aim without a swipe, with TapAim (on "GUI").
inline constexpr const char* kAimArrows = "aimArrows";
inline constexpr const char* kScoreLevel = "scoreLevel";
inline constexpr const char* kCurScore = "t_curScore";
inline constexpr const char* kLevelNum = "t_levelNum";
inline constexpr const char* kLevelText = "t_levelText";
inline constexpr const char* kText = "TEXT";
inline constexpr const char* kEndLevelEffect = "endlevelEffect";
inline constexpr const char* kAttention = "attention";
inline constexpr const char* kRateIt = "RateIt";
inline constexpr const char* kTips = "Tips";
inline constexpr const char* kTutorAxies = "tutor_axies";
inline constexpr const char* kTutorSword = "tutor_sword";
inline constexpr const char* kBridge = "ASSDK";
// Sound players.
inline constexpr const char* kSoundSlide = "s_slide";
inline constexpr const char* kSoundSplash = "s_splash";
inline constexpr const char* kSoundHit = "s_hit";
inline constexpr const char* kSoundWeapon = "s_weapon";
inline constexpr const char* kSoundLever = "s_lever";
inline constexpr const char* kSoundVictory = "s_victory";
inline constexpr const char* kSoundDefeat = "s_defeat";
inline constexpr const char* kSoundTimeUp = "s_timeUp";
// Board pieces found by name.
inline constexpr const char* kDoor = "Door";
// In-level buttons removed when the level is over.
inline constexpr const char* kMenuButton = "b_menu";
inline constexpr const char* kRestartButton = "b_restart";
inline constexpr const char* kSelectButton = "b_select";
inline constexpr const char* kSkipLevelButton = "b_skipLevel";
inline constexpr const char* kUndoButton = "b_undo";
inline constexpr const char* kHintButton = "b_hint";
// The other in-level buttons.
inline constexpr const char* kExitMenuButton = "b_exitMenu";
inline constexpr const char* kInfoButton = "b_info";
inline constexpr const char* kSkinButton = "b_skin";
inline constexpr const char* kLanguageButton = "b_language";
inline constexpr const char* kAgreementButton = "b_xy";
inline constexpr const char* kTutorAxiesButton = "b_tutorAxies";
inline constexpr const char* kTutorSwordButton = "b_tutorSword";
// The hint: its keeper, and the panel that says a board can no longer be won
// with the undo and the restart it offers.
inline constexpr const char* kHintGiver = "hintGiver";
inline constexpr const char* kHintPanel = "hintPanel";
inline constexpr const char* kHintUndoButton = "b_hintUndo";
inline constexpr const char* kHintRestartButton = "b_hintRestart";
// The rating panel's answer without stars, and its line for a game that has
// no store page yet.
inline constexpr const char* kRateLaterButton = "b_rateLater";
inline constexpr const char* kNoStoreText = "t_noStore";
// The fewest swipes that win the level, in the top bar.
inline constexpr const char* kBestLabel = "t_best";
// The settings panel (start screen and in-level menu) and its close button.
inline constexpr const char* kSettingsButton = "b_settings";
inline constexpr const char* kSettingsPanel = "settingsPanel";
inline constexpr const char* kCloseSettingsButton = "b_closeSettings";
// The accessibility panel, opened in front of the settings panel, and its close button.
inline constexpr const char* kAccessPanel = "accessPanel";
inline constexpr const char* kCloseAccessButton = "b_closeAccess";
// The keys panel, opened in front of the accessibility panel, and its close button.
inline constexpr const char* kKeysPanel = "keysPanel";
inline constexpr const char* kCloseKeysButton = "b_closeKeys";
// The button that opens the day's level (start screen, level select).
inline constexpr const char* kTodayButton = "b_today";
// The replay's bar buttons (ReplayPlayer).
inline constexpr const char* kReplayPauseButton = "b_replayPause";
inline constexpr const char* kReplayStepButton = "b_replayStep";
}  // namespace names

namespace scenes {
inline constexpr const char* kLevelSelect = "Level";
inline constexpr const char* kSkinSelect = "skinSelect";
// A level from outside the game's own (the editor, a shared link).
inline constexpr const char* kCustomLevel = "custom";
// The day's level, made from the date.
inline constexpr const char* kDailyLevel = "daily";
}  // namespace scenes

namespace messages {
inline constexpr const char* kKill = "Kill";
inline constexpr const char* kDefeat = "Defeat";
inline constexpr const char* kSetNewLevel = "SetNewLevel";
inline constexpr const char* kEndLevel = "EndLevel";
inline constexpr const char* kSetScore = "SetScore";
inline constexpr const char* kSdkCallBack = "SDKCallBack";
}  // namespace messages

}  // namespace game
