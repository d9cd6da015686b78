#include "GameSession.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/Log.h"
#include "frontends/audio/SilentMixer.h"
#include "frontends/common/PlayerLook.h"
#include "game/Game.h"
#include "game/board/PieceRules.h"
#include "game/hero/Controll.h"
#include "game/hero/LookAround.h"
#include "game/level/ReplayPlayer.h"
#include "game/levelfile/LevelScenes.h"
#include "game/localisation/ButtonLabels.h"
#include "game/localisation/Narration.h"
#include "game/localisation/languages.h"
#include "game/menus/AccessSettings.h"
#include "game/menus/OnKeysPanel.h"
#include "game/menus/SoundSettings.h"
#include "game/platform/ASSDK.h"
#include "game/scene/SceneNames.h"

namespace rookery::frontend {
namespace {

constexpr float kLongestStep = 1.0f / 20.0f;
// The open panel and the mirrored buttons are looked at again every few
// frames: a panel's buttons settle within a few tenths of a second.
constexpr long kFollowEvery = 4;
// How long an answer of what lies each way waits for the knight to stop.
constexpr int kLookWait = 180;
// A move is let go a frame or two before the knight sets off: the answer waits
// a little longer, so that it never says where he stood before.
constexpr int kLookQuiet = 6;
// The ids of the mirrored buttons that are no objects of the world.
constexpr const char* kSoundId = "sound";
constexpr const char* kLookId = "look";
constexpr const char* kLookKey = "L";
constexpr const char* kYesId = "yes";
constexpr const char* kNoId = "no";

std::string IdOf(eng::GameObject button) {
  return "o" + std::to_string(button.Id().index) + "." + std::to_string(button.Id().generation);
}

}  // namespace

GameSession::GameSession(SessionOptions options)
    : host_([this](const std::string& object,
                   const std::string& message) { Deliver(object, message); },
            [this](const std::string& key) {
              const game::ASSDK* bridge = game::ASSDK::Instance(world_);
              return game::languages::getText(world_, bridge ? bridge->languageName : "", key)
                  .value_or(key);
            }),
      mixer_(options.mixer ? std::move(options.mixer) : std::make_unique<audio::SilentMixer>()) {
  if (options.platform) world_.SetPlatform(std::move(options.platform));
  if (options.preferences)
    world_.SetPreferences(std::make_unique<eng::Preferences>(std::move(options.preferences)));
  world_.GetPlatform().SetSystemLanguage(options.systemLanguage);
  world_.AddObserver(this);
  game::Host::Install(world_, options.host ? options.host : &host_);
  world_.LendService<game::HintService>(&hints_);
  world_.LendService<game::DailyService>(&daily_);
  world_.SetNotifications(options.notifications);
  for (const std::string& line : game::SoundSettings::Damaged(world_.Prefs()))
    eng::Log::Error(line);
  for (const std::string& line : game::AccessSettings::Damaged(world_.Prefs()))
    eng::Log::Error(line);
  for (const std::string& line : game::KeyBindings::Damaged(world_.Prefs())) eng::Log::Error(line);
  ApplySoundSettings();
  mixer_->PlayMusic();
  game::SetUpWorld(world_, std::move(options.content));
  hints_.ReadOptima(world_.Content());
  if (options.customLevel) {
    const std::string report = options.replay.empty()
                                   ? PlayLevel(*options.customLevel)
                                   : PlayReplay(*options.customLevel, std::move(options.replay));
    if (!report.empty()) eng::Log::Error("the level cannot be played:\n" + report);
    return;
  }
  const std::string first = options.firstScene.empty() ? game::kStartScene : options.firstScene;
  if (!world_.LoadScene(first)) eng::Log::Error("no scene named " + first);
}

std::string GameSession::PlayLevel(const std::string& text) {
  const std::string report = game::SetCustomLevel(world_.Scenes(), text, &world_.Content());
  if (!report.empty()) return report;
  customText_ = text;
  if (!world_.LoadScene(game::scenes::kCustomLevel)) return "the level could not be built";
  return "";
}

std::string GameSession::PlayReplay(const std::string& text,
                                    std::vector<game::ReplaySwipe> swipes) {
  const std::string report = game::ReplayPlayer::Play(world_, text, std::move(swipes));
  if (report.empty()) customText_ = text;
  return report;
}

game::WonLevel GameSession::LastWin() {
  game::WonLevel won = game::WonLevel::Of(world_);
  if (won.level == 0 && won.text.empty()) won.text = customText_;
  return won;
}

GameSession::~GameSession() {
  game::Host::Install(world_, nullptr);
  world_.LendService<game::HintService>(nullptr);
  world_.LendService<game::DailyService>(nullptr);
  world_.SetNotifications(nullptr);
  world_.RemoveObserver(this);
}

void GameSession::Deliver(const std::string& object, const std::string& message) {
  if (eng::GameObject receiver = world_.Find(object)) receiver.SendMessage(message);
}

void GameSession::OnSound(eng::GameObject source) {
  if (source && source.HasAudio()) mixer_->Play(source.Audio().clip);
}

bool GameSession::OverButton(glm::vec2 picturePoint) const {
  const auto ray = world_.ScreenPointToRay(picturePoint);
  const auto hit = ray ? world_.Raycast(*ray) : std::nullopt;
  // Climbs from the hit object through its parents, so a hit on a button's child counts as the
  // button.
  for (const eng::Object* o = hit ? world_.Get(hit->object.Id()) : nullptr; o;
       o = world_.Get(o->parent)) {
    if (o->button || o->tag == game::tags::kButton) return true;
  }
  return false;
}

// For a 600 by 800 picture the radius is 27 and the centre lies at (556.8, 756.8).
glm::vec3 GameSession::SoundButton() const {
  const glm::vec2 picture = render::PortraitViewport(framebuffer_).Size();
  const float radius = picture.x * 0.045f;
  return {picture.x - 1.6f * radius, picture.y - 1.6f * radius, radius};
}

void GameSession::PointerDown(glm::vec2 at) {
  const render::Viewport view = render::PortraitViewport(framebuffer_);
  const glm::vec2 picture = view.ToPicture(at, framebuffer_);
  // A tap taken by the host or the sound button leaves pointerHeld_ alone, so the game never sees
  // that press.
  if (host_.Tap(picture, view.Size())) return;
  if (const glm::vec3 sound = SoundButton();
      glm::distance(picture, glm::vec2(sound)) < sound.z * 1.3f) {
    ToggleMute();
    return;
  }
  pointer_ = picture;
  // The down flag stays set until a step has read it, so a press and release between two frames
  // still reach the game, both in one step.
  pointerHeld_ = pointerWentDown_ = true;
  keysInUse_ = false;
  // Decided once, at the press: a drag that starts on a button does not move the stick later.
  stickFromPointer_ = !OverButton(picture);
  if (stickFromPointer_) stick_.Press(picture);
}

void GameSession::PointerMove(glm::vec2 to) {
  pointer_ = render::PortraitViewport(framebuffer_).ToPicture(to, framebuffer_);
  if (stickFromPointer_) stick_.Drag(pointer_);
}

void GameSession::PointerUp() {
  if (!pointerHeld_) return;
  pointerHeld_ = false;
  pointerWentUp_ = true;
  stick_.Release();
  stickFromPointer_ = false;
}

void GameSession::Push(glm::vec2 axes) {
  if (arrowMoves_.empty()) PushNow(axes);
}

void GameSession::ArrowKey(glm::vec2 direction, bool down) {
  if (down) {
    arrowMoves_.push_back(direction);
    arrowsDown_.push_back(direction);
  } else {
    arrowsDown_.erase(std::remove(arrowsDown_.begin(), arrowsDown_.end(), direction),
                      arrowsDown_.end());
  }
}

std::optional<game::KeyBindings::Action> GameSession::Key(const std::string& name, bool down) {
  using Action = game::KeyBindings::Action;
  if (game::OnKeysPanel::Waiting(world_)) {
    if (down) keyToBind_ = name;
    return std::nullopt;
  }
  const auto action = game::KeyBindings::Read(world_.Prefs()).ActionOf(name);
  // What lies each way has a key of its own, unless the player gave it to an
  // action.
  if (!action && name == kLookKey && down) LookAround();
  if (!action) return std::nullopt;
  switch (*action) {
    case Action::Up:
      ArrowKey({0, 1}, down);
      break;
    case Action::Down:
      ArrowKey({0, -1}, down);
      break;
    case Action::Left:
      ArrowKey({-1, 0}, down);
      break;
    case Action::Right:
      ArrowKey({1, 0}, down);
      break;
    case Action::Undo:
      UndoKey(down);
      break;
    case Action::Confirm:
      if (down) Confirm();
      break;
    case Action::Back:
      if (down) Back();
      break;
    case Action::Hint:
      if (down) Hint();
      break;
    case Action::Mute:
      if (down) ToggleMute();
      break;
    case Action::FullScreen:
      break;
  }
  return action;
}

void GameSession::PlayArrowMoves() {
  if (arrowMoves_.empty()) return;
  const glm::vec2 move = arrowMoves_.front();
  const bool held = std::find(arrowsDown_.begin(), arrowsDown_.end(), move) != arrowsDown_.end();
  // Long enough for a knight who never gets ready (a level that ends).
  constexpr int kLongestWait = 600;
  if (movePushed_ && moveTaken_ && !held) {
    PushNow(glm::vec2(0.0f));
    arrowMoves_.pop_front();
    movePushed_ = false;
    return;
  }
  if (!movePushed_) {
    PushNow(move);
    movePushed_ = true;
    moveTaken_ = false;
    moveFrames_ = 0;
    return;  // the press's own frame: the stick follows in the next
  }
  // A frame that starts with the knight ready steers him with the push held;
  // a menu's choice was made at the push.
  if (keys_.Choosing(world_) || !world_.Find(game::names::kHero) ||
      game::Controll::ReadyToSteer(world_) || ++moveFrames_ > kLongestWait) {
    moveTaken_ = true;
  }
}

void GameSession::UndoKey(bool down) {
  if (!down) {
    if (undoHeld_ && undoFrames_ == 0) {
      undoUpPending_ = true;
    } else if (undoHeld_) {
      undoHeld_ = false;
      PointerUp();
    }
    return;
  }
  if (undoHeld_ || pointerHeld_ || !arrowMoves_.empty() || host_.Showing()) return;
  const auto at = keys_.UndoPoint(world_);
  if (!at) return;
  pointer_ = *at;
  pointerHeld_ = pointerWentDown_ = true;
  stickFromPointer_ = false;
  undoHeld_ = true;
  undoUpPending_ = false;
  undoFrames_ = 0;
}

void GameSession::PushNow(glm::vec2 axes) {
  if (keys_.Choosing(world_)) {
    // A menu screen or an open panel: the arrows choose a button, and a push
    // held from the level lets the knight go.
    if (pushing_) PointerUp();
    pushing_ = false;
    ChooseByKey(axes);
    return;
  }
  lastChoice_ = glm::vec2(0.0f);
  const bool pushing = axes != glm::vec2(0.0f);
  if (pushing && !pushing_ && !pointerHeld_) {
    // A key press is a finger put down in the middle of the board.
    pointer_ = render::PortraitViewport(framebuffer_).Size() * 0.5f;
    pointerHeld_ = pointerWentDown_ = true;
  }
  if (!pushing && pushing_) PointerUp();
  pushing_ = pushing;
  push_ = axes;
}

// Axes of (0.6, 0.8) give the step (0, -1), up on the screen; a tie goes to the horizontal. A held
// push moves the choice once, until it changes direction or is let go.
void GameSession::ChooseByKey(glm::vec2 axes) {
  // The main direction of the push, in screen axes (y down).
  const glm::vec2 step = axes == glm::vec2(0.0f) ? glm::vec2(0.0f)
                         : std::fabs(axes.x) >= std::fabs(axes.y)
                             ? glm::vec2(axes.x > 0 ? 1 : -1, 0)
                             : glm::vec2(0, axes.y > 0 ? -1 : 1);
  if (step != glm::vec2(0.0f) && step != lastChoice_) {
    keysInUse_ = true;
    keys_.Move(world_, step);
  }
  lastChoice_ = step;
}

// The level's buttons are no interface widgets: the game knows a press by the
// ray through the pointer. A key therefore presses a button as a finger does.
void GameSession::TapByKey(std::optional<glm::vec2> at) {
  keysInUse_ = true;
  // A tap must not mix with a held pointer or with a tap still under way, so the key is dropped
  // then.
  if (!at || pointerHeld_ || tapFrames_ > 0) return;
  tapAt_ = *at;
  tapFrames_ = 2;
}

void GameSession::Back() {
  // The world is not stepped while the host shows, so a queued tap would wait; the host is
  // answered directly.
  if (host_.Showing()) return host_.Answer(false);
  TapByKey(keys_.BackPoint(world_));
}

void GameSession::Confirm() {
  if (host_.Showing()) return host_.Answer(true);
  TapByKey(keys_.ConfirmPoint(world_));
}

void GameSession::Hint() {
  if (host_.Showing()) return;
  TapByKey(keys_.ButtonPoint(world_, game::names::kHintButton));
}

void GameSession::LookAround() {
  lookFrames_ = kLookWait;
  lookQuiet_ = 0;
}

void GameSession::PressButton(const std::string& id) {
  if (host_.Showing()) {
    if (id == kYesId || id == kNoId) host_.Answer(id == kYesId);
    return;
  }
  if (id == kSoundId) return ToggleMute();
  if (id == kLookId) return LookAround();
  FocusButton(id);
  for (const KeyboardFocus::Target& t : keys_.Pressable(world_)) {
    const glm::vec2 screen = world_.GetInput().screenSize;
    const bool inView = t.at.x >= 0 && t.at.y >= 0 && t.at.x <= screen.x && t.at.y <= screen.y;
    if (IdOf(t.button) == id && inView) return TapByKey(t.at);
  }
}

void GameSession::FocusButton(const std::string& id) {
  for (const KeyboardFocus::Target& t : keys_.Pressable(world_)) {
    if (IdOf(t.button) == id) return keys_.Choose(world_, t.button);
  }
}

glm::vec2 GameSession::PictureToFramebuffer(glm::vec2 at) const {
  const render::Viewport view = Picture();
  return {static_cast<float>(view.x) + at.x,
          static_cast<float>(framebuffer_.y - view.y - view.height) + at.y};
}

eng::ScreenButtons GameSession::ButtonsOnScreen() {
  eng::ScreenButtons shown{game::LanguageTag(world_), {}};
  auto add = [&](std::string id, std::string label, glm::vec2 at, glm::vec2 size) {
    const glm::vec2 p = PictureToFramebuffer(at);
    shown.buttons.push_back({std::move(id), std::move(label), p.x, p.y, size.x, size.y});
  };
  if (host_.Showing()) {
    for (const auto& b : host_.Buttons(Picture().Size()))
      add(b.yes ? kYesId : kNoId, b.label, b.centre, b.size);
    return shown;
  }
  for (const KeyboardFocus::Target& t : keys_.Pressable(world_))
    add(IdOf(t.button), game::ButtonLabel(world_, t.button), t.at, t.size);
  // The knight's own cell asks what lies each way, while his board is in play.
  const eng::GameObject hero = world_.Find(game::names::kHero);
  const auto at = hero ? world_.WorldToScreen(hero.Position()) : std::nullopt;
  const auto next =
      at ? world_.WorldToScreen(hero.Position() + eng::Vec3(game::kCellSize, 0, 0)) : std::nullopt;
  if (next && !keys_.Choosing(world_)) {
    const float cell = glm::distance(*at, *next);
    add(kLookId, game::Said(world_, "lookAround"), *at, glm::vec2(cell));
  }
  const glm::vec3 sound = SoundButton();
  add(kSoundId, game::Said(world_, "sound") + " " + game::Said(world_, SoundOff() ? "off" : "on"),
      glm::vec2(sound), glm::vec2(sound.z * 2.0f));
  return shown;
}

void GameSession::FollowScreen() {
  if (followFrames_++ % kFollowEvery != 0) return;
  eng::Platform& platform = world_.GetPlatform();
  const eng::GameObject panel = keys_.Panel(world_);
  if (panel != panelSaid_) {
    panelSaid_ = panel;
    const std::string said = panel ? game::PanelText(panel) : "";
    if (!said.empty()) platform.Announce(said);
  }
  if (platform.MirrorsButtons()) platform.ShowButtons(ButtonsOnScreen());
}

void GameSession::SayWhatWasAsked() {
  if (host_.Showing() != dialogSaid_) {
    dialogSaid_ = host_.Showing();
    if (dialogSaid_) world_.GetPlatform().Announce(host_.Question());
  }
  if (lookFrames_ == 0) return;
  // The answer waits for the keys pressed before it (a move, an undo) to be
  // played out, so that it says where they left the knight.
  const bool played = arrowMoves_.empty() && !undoHeld_ && !pointerHeld_ && tapFrames_ == 0 &&
                      !world_.RestorePending();
  lookQuiet_ = played ? lookQuiet_ + 1 : 0;
  const std::string said = lookQuiet_ > kLookQuiet ? game::LookAround(world_) : "";
  if (!said.empty()) world_.GetPlatform().Announce(said);
  lookFrames_ = said.empty() && world_.Find(game::names::kHero) ? lookFrames_ - 1 : 0;
}

// Overwrites the pointer fields Frame has just filled: down and held at count 2, up at count 1.
// The count falls only in frames that step the world.
void GameSession::FeedTap(eng::Input& input) {
  if (tapFrames_ == 0) return;
  input.pointer = tapAt_;
  input.pointerDown = input.pointerHeld = tapFrames_ == 2;
  input.pointerUp = tapFrames_ == 1;
  --tapFrames_;
}

void GameSession::ToggleMute() {
  eng::Preferences& store = world_.Prefs();
  const game::SoundSettings now = game::SoundSettings::Read(store);
  game::SoundSettings::SetMuted(store, !now.Silent());
  // Both volumes at 0 are silence too: the press that brings the sound back
  // brings back full volume.
  if (now.Silent() && now.music == 0 && now.effects == 0) {
    game::SoundSettings::SetMusic(store, game::SoundSettings::kFull);
    game::SoundSettings::SetEffects(store, game::SoundSettings::kFull);
  }
  ApplySoundSettings();
}

bool GameSession::SoundOff() const { return soundApplied_ && soundApplied_->Silent(); }

void GameSession::PadButtons(bool confirm, bool back, bool undo) {
  if (confirm && !pad_.confirm) Confirm();
  if (back && !pad_.back) Back();
  if (undo != pad_.undo) UndoKey(undo);
  pad_ = {confirm, back, undo};
}

// The store is the one place the settings live: the settings panel and the
// sound button both write it, and the mixer follows what it holds.
void GameSession::ApplySoundSettings() {
  const game::SoundSettings settings = game::SoundSettings::Read(world_.Prefs());
  if (soundApplied_ == settings) return;
  mixer_->SetMuted(settings.muted);
  mixer_->SetVolumes(game::SoundSettings::Gain(settings.music),
                     game::SoundSettings::Gain(settings.effects));
  soundApplied_ = settings;
}

void GameSession::SetFocused(bool focused) {
  focused_ = focused;
  mixer_->SetPaused(!focused);
  if (!focused) {
    // Keys let go meanwhile are not told: nothing stays held.
    PointerUp();
    pushing_ = false;
    arrowMoves_.clear();
    arrowsDown_.clear();
    movePushed_ = undoHeld_ = undoUpPending_ = false;
  }
}

render::Overlay GameSession::BuildOverlay() {
  render::Overlay overlay;
  if (keysInUse_) keys_.AddTo(world_, overlay);
  const render::Viewport view = render::PortraitViewport(framebuffer_);
  const glm::vec2 picture = view.Size();
  if (world_.Find(game::names::kCanvas) && !host_.Showing()) stick_.AddTo(overlay);
  const glm::vec3 sound = SoundButton();
  overlay.push_back({"circle",
                     glm::vec2(sound),
                     glm::vec2(sound.z * 2.0f),
                     {0.05f, 0.1f, 0.2f, 0.45f},
                     "",
                     0.0f});
  overlay.push_back({SoundOff() ? "speaker_muted" : "speaker",
                     glm::vec2(sound),
                     glm::vec2(sound.z * 1.3f),
                     {1.0f, 1.0f, 1.0f, 0.9f},
                     "",
                     0.0f});
  host_.AddTo(overlay, picture, view.Screen(framebuffer_));
  return overlay;
}

void GameSession::Frame(float seconds, glm::ivec2 framebuffer) {
  framebuffer_ = framebuffer;
  stick_.SetRadius(render::PortraitViewport(framebuffer).Size().x * 0.11f);
  if (focused_ && !host_.Showing()) {
    PlayArrowMoves();
    eng::Input& input = world_.GetInput();
    // Before the step: a level loaded in it frames its board for this picture.
    input.screenSize = Picture().Size();
    input.pointerHeld = pointerHeld_;
    input.pointerDown = pointerWentDown_;
    input.pointerUp = pointerWentUp_;
    input.pointer = pointer_;
    // A key's press, like a finger, goes down before it pushes the stick, so
    // the scene recorded for undo at the end of that frame has the knight as
    // he stood.
    const glm::vec2 axes = !pushing_ ? stick_.Axes() : pointerWentDown_ ? glm::vec2(0.0f) : push_;
    input.axes["Horizontal"] = axes.x;
    input.axes["Vertical"] = axes.y;
    pointerWentDown_ = pointerWentUp_ = false;
    input.keyPressed = std::move(keyToBind_);
    keyToBind_.clear();
    FeedTap(input);
    world_.Step(std::clamp(seconds, 0.0f, kLongestStep));
    if (undoHeld_ && ++undoFrames_ > 0 && undoUpPending_) {
      undoHeld_ = undoUpPending_ = false;
      PointerUp();
    }
    ApplySoundSettings();
  }
  // Asked of the game between its steps, these fail as a step would: logged,
  // and the next frame runs normally.
  try {
    SayWhatWasAsked();
    FollowScreen();
  } catch (const std::exception& error) {
    eng::Log::Error(std::string("between frames: ") + error.what());
  }
  MakeRenderer();
  renderer_->SetLook(PlayerLook(world_.Prefs()));
  renderer_->Draw(world_, framebuffer);
  renderer_->DrawOverlay(BuildOverlay(), framebuffer);
  // The sound device is opened and the sounds are made from the second frame
  // on: the first picture reaches the screen without waiting for them.
  if (firstFrameDrawn_) mixer_->PrepareNext();
  firstFrameDrawn_ = true;
}

void GameSession::MakeRenderer() {
  if (!renderer_)
    renderer_ = std::make_unique<render::Renderer>(render::FontFiles::Read(world_.Content()));
}

void GameSession::AddFontPage(const std::string& png, const std::string& name) {
  MakeRenderer();
  renderer_->AddAtlasPage(png, name);
}

}  // namespace rookery::frontend
