// One running game, shared by the desktop and the web front-ends: the world with
// the game's scenes and the player's preference store, the renderer, the sound,
// the on-screen stick and the standalone host. The shells feed it window
// events and call Frame once per displayed frame.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Platform.h"
#include "engine/World.h"
#include "frontends/audio/Mixer.h"
#include "frontends/common/KeyboardFocus.h"
#include "frontends/common/PointerStick.h"
#include "frontends/common/StandaloneHost.h"
#include "frontends/render/Renderer.h"
#include "game/level/Replay.h"
#include "game/menus/KeyBindings.h"
#include "game/menus/SoundSettings.h"
#include "tools/levelgen/DailyLevels.h"
#include "tools/solve/Hints.h"

namespace rookery::frontend {

struct SessionOptions {
  // Where the game reads its scenes and levels (eng::FolderContent,
  // eng::PackedContent or a source of the front-end's own).
  std::shared_ptr<const eng::ContentSource> content;
  std::unique_ptr<eng::PreferencesBackend> preferences;  // null: memory only
  std::string systemLanguage = "English";
  std::string firstScene;  // empty: the game's start scene
  // A level text to play instead of the game (a custom level): the session
  // then starts on it, and an empty one is refused. Give it a memory-only
  // store (preferences null).
  std::optional<std::string> customLevel;
  // Swipes to play back on the custom level (a replay link), else empty.
  std::vector<game::ReplaySwipe> replay;
  // The SDK bridge's host; null: the session's own standalone host. An
  // outside host may still pass calls it does not serve to OwnHost().
  game::Host* host = nullptr;
  std::unique_ptr<eng::Platform> platform;  // null: the engine's own
  // The reminders' service, lent to the world; null: the world's headless one.
  eng::Notifications* notifications = nullptr;
  // What plays the sound (AlMixer on the desktop and the web); null: silence.
  std::unique_ptr<audio::Mixer> mixer;
};

class GameSession : public eng::WorldObserver {
 public:
  // Builds the game without GL, so another thread than the drawing one may
  // run it (hand the session over before its first Frame).
  explicit GameSession(SessionOptions options);
  ~GameSession() override;
  // A renderer made ahead on the drawing thread; without one the first Frame
  // makes it. Both need that thread's current GL ES 3 context.
  void UseRenderer(std::unique_ptr<render::Renderer> renderer) { renderer_ = std::move(renderer); }

  // Pointer events in framebuffer pixels, origin top left.
  void PointerDown(glm::vec2 at);
  void PointerMove(glm::vec2 to);
  void PointerUp();
  // A gamepad pushing the stick; a zero push lets it go. Ignored while arrow
  // key presses are played.
  void Push(glm::vec2 axes);
  // An arrow key went down or up. Every press is a move of its own, played in
  // turn: pushed from the next frame until the knight could steer with it (or,
  // on a menu screen or an open panel, for the one frame that chooses) and
  // while the key is held, then let go. A press and its release between two
  // frames still moves him.
  void ArrowKey(glm::vec2 direction, bool down);
  // The undo key (Z, Backspace, gamepad Y) holds the level's undo button down
  // as a finger does, for at least one frame: a tap takes back a swipe,
  // holding goes back to the level's start.
  void UndoKey(bool down);
  // A key went down or up, by its name (game::KeyBindings names the keys).
  // While the keys panel waits for a key, a press goes to it; otherwise the
  // player's bindings say what the key does and the session plays it (the
  // calls below). Returns the key's action, so that the shell plays what is
  // the window's (full screen); none for a key without one.
  std::optional<game::KeyBindings::Action> Key(const std::string& name, bool down);
  // Keys or a gamepad without a pointer (see KeyboardFocus): Back closes the
  // open panel, opens the in-level menu or leaves skin select; Confirm presses
  // the chosen button. Each taps that button over the next two frames. Over
  // the host's dialog they answer no and yes.
  void Back();
  void Confirm();
  // The level's hint button, as a finger presses it.
  void Hint();
  // Says what lies each way from the knight (game::LookAround) through the
  // platform, as soon as he stands ready.
  void LookAround();
  // A button that the platform mirrors (eng::ScreenButton) pressed or given
  // the focus there, by its id: pressed, it is tapped as Confirm taps the
  // chosen one; focused, it becomes the chosen one, its list scrolled to it.
  void PressButton(const std::string& id);
  void FocusButton(const std::string& id);
  // The sound button: sound off, or back on.
  void ToggleMute();
  // What the sound button shows: nothing is heard (muted, or both volumes 0).
  bool SoundOff() const;
  // The first gamepad's buttons as they stand this frame: A confirms and B
  // (or Back, Start) goes back, each on its press; Y is the undo key.
  void PadButtons(bool confirm, bool back, bool undo);
  // Without focus the game stands still and the sound pauses.
  void SetFocused(bool focused);

  // Steps the game by `seconds` (capped) and draws it into the framebuffer.
  void Frame(float seconds, glm::ivec2 framebuffer);
  eng::World& World() { return world_; }
  const KeyboardFocus& Keys() const { return keys_; }
  StandaloneHost& OwnHost() { return host_; }
  const audio::Mixer& Mixer() const { return *mixer_; }
  // The sound button in the picture's bottom right corner: centre and radius,
  // in the picture's pixels.
  glm::vec3 SoundButton() const;
  // Sends `message` to the active object named `object` (an SDK's reward).
  void Deliver(const std::string& object, const std::string& message);
  // Checks `text` and plays it as the custom level; returns the check's report
  // (empty when the level started).
  std::string PlayLevel(const std::string& text);
  // The same, playing `swipes` back on it first (a replay link).
  std::string PlayReplay(const std::string& text, std::vector<game::ReplaySwipe> swipes);
  // The last level won by play, with a custom level's text filled in, for a
  // replay link; `wins` grows with each new win (0 before the first).
  game::WonLevel LastWin();
  // The picture (the framebuffer, up to a centred 3:4 area) of the last frame.
  render::Viewport Picture() const { return render::PortraitViewport(framebuffer_); }
  glm::ivec2 Framebuffer() const { return framebuffer_; }
  // What drawing the last frame cost the renderer (nothing before the first).
  render::RenderStats DrawStats() const {
    return renderer_ ? renderer_->Stats() : render::RenderStats{};
  }
  size_t GlBytes() const { return renderer_ ? renderer_->GlBytes() : 0; }
  // A later page of the font atlas (render::Renderer::AddAtlasPage), on the
  // drawing thread; the last frame showed a text whose glyphs are still to come.
  void AddFontPage(const std::string& png, const std::string& name);
  bool DrewWaitingGlyphs() const { return renderer_ && renderer_->DrewWaitingGlyphs(); }

 private:
  void OnSound(eng::GameObject source) override;
  bool OverButton(glm::vec2 picturePoint) const;
  render::Overlay BuildOverlay();
  // A press at `at` (picture pixels) in the next frame, its release in the one after.
  void TapByKey(std::optional<glm::vec2> at);
  // The arrows' choice among buttons, on each new push.
  void ChooseByKey(glm::vec2 axes);
  void FeedTap(eng::Input& input);
  void PushNow(glm::vec2 axes);
  // Before each step: the first queued arrow press, pushed or let go.
  void PlayArrowMoves();
  void ApplySoundSettings();
  void MakeRenderer();  // unless one was handed over or made already
  // What a page mirrors: the buttons a press reaches now, the sound button,
  // in a level the question of what lies each way, or the host's dialog.
  eng::ScreenButtons ButtonsOnScreen();
  glm::vec2 PictureToFramebuffer(glm::vec2 at) const;
  // Once a few frames: what a panel that opened says, and the buttons, while
  // the platform mirrors them.
  void FollowScreen();
  // The frame's asked-for answers: what lies each way, what a dialog asks.
  void SayWhatWasAsked();

  eng::World world_;
  std::string customText_;  // the custom level last played
  StandaloneHost host_;
  solve::SolverHints hints_;
  levelgen::DailyLevels daily_;
  std::unique_ptr<audio::Mixer> mixer_;
  std::optional<game::SoundSettings> soundApplied_;  // what the mixer was last told
  struct {
    bool confirm = false, back = false, undo = false;
  } pad_;  // the gamepad's buttons in the frame before
  std::unique_ptr<render::Renderer> renderer_;
  PointerStick stick_;
  glm::ivec2 framebuffer_{1, 1};
  bool focused_ = true;
  bool firstFrameDrawn_ = false;
  bool pointerHeld_ = false, pointerWentDown_ = false, pointerWentUp_ = false;
  bool pushing_ = false, stickFromPointer_ = false;
  glm::vec2 pointer_{0.0f};
  glm::vec2 push_{0.0f};
  KeyboardFocus keys_;
  bool keysInUse_ = false;  // the highlight shows from a key's use to the next pointer press
  int tapFrames_ = 0;       // 2: the key's press comes next frame, 1: its release
  std::string keyToBind_;   // a key pressed while the keys panel waits, for its next frame
  glm::vec2 tapAt_{0.0f};
  glm::vec2 lastChoice_{0.0f};
  std::deque<glm::vec2> arrowMoves_;   // arrow presses not yet played out
  std::vector<glm::vec2> arrowsDown_;  // arrow keys held now
  bool movePushed_ = false;            // the first move's push has begun
  bool moveTaken_ = false;             // ... and a frame could steer with it
  int moveFrames_ = 0;
  bool undoHeld_ = false, undoUpPending_ = false;
  int undoFrames_ = 0;
  int lookFrames_ = 0;  // frames left for the knight to stand ready for the asked answer
  int lookQuiet_ = 0;   // frames since the last key or tap before the answer was played out
  bool dialogSaid_ = false;
  eng::GameObject panelSaid_;  // the open panel whose words were said
  long followFrames_ = 0;
};

}  // namespace rookery::frontend
