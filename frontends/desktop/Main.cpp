// rookery: the desktop game. A portrait window with a GL ES 3 context (GLFW) and
// sound through OpenAL.
//
//   rookery [--scene NAME] [--content DIR] [--screenshot OUT.png [--frames N]] [--stats]
//   (--stats prints once a second the frame rate, what the last frame drew and what
//   memory is made of)
//   rookery --level FILE.txt | --level 'LINK'   one level (a file or a shared link),
//                                            played apart from the saved progress
//   rookery --help | --version
//
// Mouse: the finger. Arrow keys or WASD (or a gamepad's stick and D-pad): the
// stick in a level, the choice of a button on a menu screen or an open panel.
// Escape (gamepad B, Back, Start): close the panel, open the in-level menu, go
// back. Enter or Space (gamepad A): press the chosen button. Z or Backspace
// (gamepad Y): undo, held to go back to the level's start. M: sound on or
// off. F11 or Alt+Enter: full screen. L: what lies each way from the knight,
// said on standard output (DesktopPlatform). Those are the keys the game starts
// with; the player's own (game::KeyBindings, the keys panel) replace them,
// all but Alt+Enter. Gamepads play through the shipped mapping database
// (GamepadMappings). The window's place is kept between runs
// (WindowPlacement); a second launch brings this window to the front
// (RunningCopy).
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/CommandLine.h"
#include "engine/FolderContent.h"
#include "engine/InstanceLock.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Preferences.h"
#include "frontends/audio/AlMixer.h"
#include "frontends/common/BackgroundBuild.h"
#include "frontends/common/GameSession.h"
#include "frontends/desktop/DesktopNotifications.h"
#include "frontends/desktop/DesktopPlatform.h"
#include "frontends/desktop/DriverPreload.h"
#include "frontends/desktop/GamepadMappings.h"
#include "frontends/desktop/KeyNames.h"
#include "frontends/desktop/MallocSettings.h"
#include "frontends/desktop/MemoryReport.h"
#include "frontends/desktop/Programs.h"
#include "frontends/desktop/ReminderDelivery.h"
#include "frontends/desktop/ReminderTimers.h"
#include "frontends/desktop/RunningCopy.h"
#include "frontends/desktop/Screenshot.h"
#include "frontends/desktop/WindowPlacement.h"
#include "frontends/desktop/WindowSize.h"
#include "frontends/render/Gl.h"
#include "game/Game.h"
#include "game/level/Replay.h"
#include "game/level/ReplayPlayer.h"
#include "game/levelfile/LevelFileReader.h"
#include "game/levelfile/LevelValidator.h"
#include "tools/levellink/LevelLink.h"

namespace {

using rookery::frontend::GameSession;

struct Args {
  std::string scene, content = game::DefaultContentRoot(), screenshot;
  std::optional<std::string> level;
  int frames = 1;
  bool stats = false;
  int32_t remind = 0;
  std::string reminders = rookery::desktop::DesktopNotifications::DefaultPath();
};

// Returns the exit status instead when the program should stop at once.
std::optional<int> ParseArgs(int argc, char** argv, Args& args) {
  eng::CommandLine line("rookery", "Rookery, a sliding puzzle game: the desktop window.");
  CLI::App& app = line.Options();
  app.add_option("--scene", args.scene, "Start with this scene (e.g. 7, Start)");
  app.add_option("--level", args.level,
                 "Play one level, a level file or a shared link, apart from the saved progress")
      ->excludes("--scene");
  app.add_option("--content", args.content, "The game's content folder")->capture_default_str();
  app.add_option("--screenshot", args.screenshot,
                 "Draw without showing the window, save this PNG and exit");
  app.add_option("--frames", args.frames, "Frames to play before the screenshot")
      ->check(eng::WholeNumber(1, 1000000))
      ->capture_default_str();
  app.add_flag("--stats", args.stats,
               "Print once a second the frame rate, what the last frame drew and the memory");
  app.add_option("--remind", args.remind,
                 "Show this pending reminder and exit (what a reminder's timer runs)")
      ->check(eng::WholeNumber(1, INT32_MAX));
  app.add_option("--reminders", args.reminders, "The pending reminders' file")
      ->capture_default_str();
  app.footer(
      "Keys: arrows or WASD push the knight, Enter or Space press, Escape goes back,\n"
      "Z or Backspace undo, H hint, M sound, F11 or Alt+Enter full screen; the keys\n"
      "panel of the accessibility settings changes them.\n\n"
      "Files (XDG_DATA_HOME is ~/.local/share and XDG_CONFIG_HOME ~/.config when unset):\n"
      "  $XDG_DATA_HOME/rookery/preferences.json     the saved progress\n"
      "  $XDG_DATA_HOME/rookery/notifications.json   the return reminders waiting\n"
      "  $XDG_CONFIG_HOME/systemd/user/rookery-reminder-*   their timers\n"
      "  $XDG_CONFIG_HOME/rookery/window.json        the window's size, place, full screen\n"
      "The content is read from --content, else $ROOKERY_CONTENT, else the installed folder.");
  return line.Parse(argc, argv, std::cout, std::cerr);
}

struct Window {
  GLFWwindow* handle = nullptr;
  GameSession* session = nullptr;
  int savedX = 0, savedY = 0, savedWidth = 540, savedHeight = 960;

  glm::vec2 CursorInFramebuffer() const {
    double x = 0, y = 0;
    int w = 1, h = 1, fw = 1, fh = 1;
    glfwGetCursorPos(handle, &x, &y);
    glfwGetWindowSize(handle, &w, &h);
    glfwGetFramebufferSize(handle, &fw, &fh);
    return {static_cast<float>(x) * fw / std::max(w, 1),
            static_cast<float>(y) * fh / std::max(h, 1)};
  }
  void ToggleFullScreen() {
    if (glfwGetWindowMonitor(handle)) {
      glfwSetWindowMonitor(handle, nullptr, savedX, savedY, savedWidth, savedHeight, 0);
      return;
    }
    glfwGetWindowPos(handle, &savedX, &savedY);
    glfwGetWindowSize(handle, &savedWidth, &savedHeight);
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    if (!mode) return;
    glfwSetWindowMonitor(handle, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
  }
  // The window's place as it is to be kept: while full screen, the window
  // it came from.
  rookery::desktop::Placement Placement() const {
    rookery::desktop::Placement placement;
    placement.fullScreen = glfwGetWindowMonitor(handle) != nullptr;
    auto& area = placement.window;
    if (placement.fullScreen) {
      area = {savedX, savedY, savedWidth, savedHeight};
    } else {
      glfwGetWindowPos(handle, &area.x, &area.y);
      glfwGetWindowSize(handle, &area.width, &area.height);
    }
    return placement;
  }
  void Restore(const rookery::desktop::Placement& placement) {
    const auto& area = placement.window;
    glfwSetWindowPos(handle, area.x, area.y);
    glfwSetWindowSize(handle, area.width, area.height);
    if (placement.fullScreen) ToggleFullScreen();
  }
  // Another launch asked for this window: out of the taskbar and in front.
  void Raise() {
    if (glfwGetWindowAttrib(handle, GLFW_ICONIFIED)) glfwRestoreWindow(handle);
    glfwShowWindow(handle);
    glfwFocusWindow(handle);
    // Where the window manager refuses to hand over the focus, it marks the window.
    glfwRequestWindowAttention(handle);
  }
};

// The monitors' work areas, where a kept window may open again.
std::vector<rookery::desktop::ScreenArea> Screens() {
  std::vector<rookery::desktop::ScreenArea> screens;
  int count = 0;
  GLFWmonitor** monitors = glfwGetMonitors(&count);
  for (int i = 0; i < count; ++i) {
    rookery::desktop::ScreenArea area;
    glfwGetMonitorWorkarea(monitors[i], &area.x, &area.y, &area.width, &area.height);
    screens.push_back(area);
  }
  return screens;
}

// Set by SIGTERM or SIGINT (a logout, Ctrl+C): the game closes as if its
// window were closed, keeping the progress and the window's place.
volatile std::sig_atomic_t stopAsked = 0;

void AskToStop(int) { stopAsked = 1; }

Window& Of(GLFWwindow* handle) { return *static_cast<Window*>(glfwGetWindowUserPointer(handle)); }

// Key events come here as they happen, so that a press let go before the next
// frame is still a press. The session plays each by the player's bindings.
void OnKey(GLFWwindow* handle, int key, int /*scancode*/, int action, int mods) {
  Window& w = Of(handle);
  if (action == GLFW_REPEAT) return;
  const bool down = action == GLFW_PRESS;
  const bool enter = key == GLFW_KEY_ENTER || key == GLFW_KEY_KP_ENTER;
  // The desktop's own way to full screen, whatever the keys are.
  if (down && enter && (mods & GLFW_MOD_ALT)) return w.ToggleFullScreen();
  const auto played = w.session->Key(rookery::desktop::KeyName(key), down);
  if (down && played == game::KeyBindings::Action::FullScreen) w.ToggleFullScreen();
}

void OnMouseButton(GLFWwindow* handle, int button, int action, int /*mods*/) {
  if (button != GLFW_MOUSE_BUTTON_LEFT) return;
  Window& w = Of(handle);
  if (action == GLFW_PRESS) {
    w.session->PointerDown(w.CursorInFramebuffer());
  } else {
    w.session->PointerUp();
  }
}

void OnCursor(GLFWwindow* handle, double, double) {
  Window& w = Of(handle);
  w.session->PointerMove(w.CursorInFramebuffer());
}

void OnFocus(GLFWwindow* handle, int focused) {
  Of(handle).session->SetFocused(focused == GLFW_TRUE);
}

// The first gamepad's buttons, for the session to act on.
void PadButtons(Window& w) {
  GLFWgamepadstate pad;
  if (!glfwGetGamepadState(GLFW_JOYSTICK_1, &pad)) return;
  const auto down = [&](int button) { return pad.buttons[button] == GLFW_PRESS; };
  w.session->PadButtons(down(GLFW_GAMEPAD_BUTTON_A),
                        down(GLFW_GAMEPAD_BUTTON_B) || down(GLFW_GAMEPAD_BUTTON_BACK) ||
                            down(GLFW_GAMEPAD_BUTTON_START),
                        down(GLFW_GAMEPAD_BUTTON_Y));
}

// The stick from the first gamepad's left stick or D-pad (the arrow keys come
// as events, OnKey).
glm::vec2 StickPush() {
  glm::vec2 push(0.0f);
  GLFWgamepadstate pad;
  if (glfwGetGamepadState(GLFW_JOYSTICK_1, &pad)) {
    push = {pad.axes[GLFW_GAMEPAD_AXIS_LEFT_X], -pad.axes[GLFW_GAMEPAD_AXIS_LEFT_Y]};
    if (glm::length(push) < 0.3f) push = glm::vec2(0.0f);
    push.x += static_cast<float>(pad.buttons[GLFW_GAMEPAD_BUTTON_DPAD_RIGHT] -
                                 pad.buttons[GLFW_GAMEPAD_BUTTON_DPAD_LEFT]);
    push.y += static_cast<float>(pad.buttons[GLFW_GAMEPAD_BUTTON_DPAD_UP] -
                                 pad.buttons[GLFW_GAMEPAD_BUTTON_DPAD_DOWN]);
  }
  return glm::clamp(push, glm::vec2(-1.0f), glm::vec2(1.0f));
}

// Opened hidden: it is shown once it stands where it stood last time.
GLFWwindow* OpenWindow() {
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
  // The class the menu entry's StartupWMClass names, so that the desktop
  // matches the window with the entry and its icon.
  glfwWindowHintString(GLFW_X11_CLASS_NAME, "rookery");
  glfwWindowHintString(GLFW_X11_INSTANCE_NAME, "rookery");
  const rookery::desktop::WindowSize size = rookery::desktop::OpeningWindowSize();
  // EGL makes the context without GLX's survey of every framebuffer
  // configuration the display offers (a third of the start on a software
  // driver); where EGL is missing, GLX makes it.
  glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
  GLFWwindow* window = glfwCreateWindow(size.width, size.height, "Rookery", nullptr, nullptr);
  if (!window) {
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_NATIVE_CONTEXT_API);
    window = glfwCreateWindow(size.width, size.height, "Rookery", nullptr, nullptr);
  }
  if (!window) throw std::runtime_error("cannot open a window with an OpenGL ES 3 context");
  glfwMakeContextCurrent(window);
  glfwSwapInterval(1);
  return window;
}

// How long a frame of the primary monitor lasts, 60 Hz where it does not say.
std::chrono::steady_clock::duration RefreshInterval() {
  int hz = 60;
  if (GLFWmonitor* monitor = glfwGetPrimaryMonitor()) {
    if (const GLFWvidmode* mode = glfwGetVideoMode(monitor))
      if (mode->refreshRate >= 30) hz = std::min(mode->refreshRate, 240);
  }
  return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(1.0 / hz));
}

// The level text of --level: a shared link or a level file, checked before
// any window opens, so a bad one is a message and nothing more.
std::string CustomLevel(const std::string& argument, const std::string& content,
                        std::vector<game::ReplaySwipe>& replay) {
  if (argument.empty())
    throw std::runtime_error("--level: no level was given (name a level file or a shared link)");
  std::string text;
  if (game::IsReplayLink(argument)) {
    // A replay link: the level by its number or its text, and the swipes.
    const game::ReplayLink link = game::ParseReplayLink(argument);
    if (!link.error.empty()) throw std::runtime_error("--level: " + link.error);
    std::string error;
    const auto linked =
        link.level > 0 ? levellink::LinkedLevel{game::ReplayPlayer::LevelText(
                                                    eng::FolderContent(content), link.level, error),
                                                error}
                       : levellink::LevelFromLink(link.payload);
    if (!linked.error.empty()) throw std::runtime_error("--level: " + linked.error);
    text = linked.text;
    replay = link.swipes;
  } else if (levellink::IsLevelLink(argument)) {
    const levellink::LinkedLevel linked = levellink::LevelFromLink(argument);
    if (!linked.error.empty()) throw std::runtime_error(linked.error);
    text = linked.text;
  } else {
    game::levelfile::LevelFileText read = game::levelfile::ReadLevelFile(argument);
    if (read.refusal) throw std::runtime_error(argument + ": " + *read.refusal);
    text = std::move(read.text);
  }
  const bool linked = game::IsReplayLink(argument) || levellink::IsLevelLink(argument);
  const auto checked =
      game::levelfile::CheckPlayableLevel(text, linked ? "the linked level" : argument);
  if (!checked.Ok()) throw std::runtime_error("the level cannot be played:\n" + checked.Report());
  return text;
}

// Each level won by play is offered as a replay link, which `rookery --level`
// (or the web game's address before it) plays back.
void PrintNewReplay(GameSession& session, int& printed) {
  const game::WonLevel won = session.LastWin();
  if (won.wins == printed) return;
  printed = won.wins;
  const std::string payload = won.level > 0 ? "" : levellink::LevelLinkPayload(won.text);
  std::cout << "replay: " << game::ReplayFragment(won.level, payload, won.swipes) << std::endl;
}

// What plays in the window: the reminders (their timers and store), the game
// session and the renderer's font. None of it needs GL, so it is built beside
// the window.
struct DesktopGame {
  std::unique_ptr<rookery::desktop::SystemdTimers> timers;
  std::unique_ptr<rookery::desktop::DesktopNotifications> reminders;
  // Reminders that fell due while the game was closed, shown after the first
  // frame.
  std::vector<eng::ScheduledNotification> due;
  std::unique_ptr<GameSession> session;
  std::optional<rookery::render::FontFiles> font;
};

std::unique_ptr<DesktopGame> BuildGame(const Args& args, const std::string& customLevel,
                                       const std::vector<game::ReplaySwipe>& replay) {
  auto game = std::make_unique<DesktopGame>();
  // Reminders wait in the user's data directory, each with a timer that shows
  // it when due where the session has systemd; the ones that fell due without
  // one while the game was closed are taken now and shown once the first
  // frame is on the screen.
  game->timers = rookery::desktop::SystemdTimers::ForThisProgram(args.reminders);
  game->reminders =
      std::make_unique<rookery::desktop::DesktopNotifications>(args.reminders, game->timers.get());
  // A screenshot shows no window: its reminders wait for the next start.
  if (args.screenshot.empty()) {
    game->due = game->reminders->TakeDue(std::chrono::system_clock::now());
  }
  rookery::frontend::SessionOptions options;
  options.content = eng::FolderContent::Open(args.content);
  // A custom level plays with a store of its own, in memory.
  if (customLevel.empty())
    options.preferences =
        eng::MakeFileBackend(eng::Preferences::DefaultDirectory() + "/preferences.json");
  if (!customLevel.empty()) options.customLevel = customLevel;
  options.replay = replay;
  options.systemLanguage = eng::LanguageFromEnvironment();
  options.platform = std::make_unique<rookery::desktop::DesktopPlatform>();
  options.firstScene = args.scene;
  options.notifications = game->reminders.get();
  options.mixer = std::make_unique<rookery::audio::AlMixer>();
  game->session = std::make_unique<GameSession>(std::move(options));
  // What starting the first scene stored is written here, durably (the disk
  // may take long to say so), not at the end of the first frame's step.
  game->session->World().Prefs().Flush();
  game->font = rookery::render::FontFiles::Read(args.content);
  return game;
}

int Run(const Args& args) {
  std::vector<game::ReplaySwipe> replay;
  const std::string customLevel = args.level ? CustomLevel(*args.level, args.content, replay) : "";
  // One running copy owns the saved progress; a second one brings its window
  // to the front, or says that it runs where that cannot be asked.
  const std::string data = eng::Preferences::DefaultDirectory();
  const auto lock = eng::InstanceLock::OnFolder(data);
  const std::string socket = rookery::desktop::RunningCopy::SocketIn(data);
  if (!lock) {
    std::cout << (rookery::desktop::RunningCopy::Ask(socket)
                      ? "Rookery is already running: its window is brought to the front.\n"
                      : "Rookery is already running.\n");
    return 0;
  }
  const auto running = rookery::desktop::RunningCopy::Listen(socket);
  const auto started = std::chrono::steady_clock::now();
  const auto since = [started] {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
        .count();
  };
  // Opening the window and its GL context takes most of the start; the game
  // is built meanwhile and waited for before the renderer is made.
  rookery::frontend::BackgroundBuild<std::unique_ptr<DesktopGame>> building(
      [&args, &customLevel, &replay] { return BuildGame(args, customLevel, replay); });
  // The GL driver is opened and warmed up beside GLFW's set-up.
  rookery::desktop::DriverPreload driver;
  if (!glfwInit()) throw std::runtime_error("cannot initialise GLFW (no display?)");
  if (const std::string wrong =
          rookery::desktop::LoadGamepadMappings(rookery::desktop::GamepadMappingsPath());
      !wrong.empty())
    eng::Log::Warning(wrong);
  Window w;
  const bool shown = args.screenshot.empty();
  w.handle = OpenWindow();
  // A screenshot is drawn at the game's own size, whatever the last window was.
  std::optional<rookery::desktop::WindowPlacement> placement;
  if (shown) {
    placement.emplace(rookery::desktop::WindowPlacement::DefaultPath());
    if (const auto kept = placement->Restore(Screens())) w.Restore(*kept);
    glfwShowWindow(w.handle);
  }
  const double windowReady = since();
  const std::unique_ptr<DesktopGame> game = building.Join();
  const double gameReady = since();
  GameSession& session = *game->session;
  driver.Wait();
  const double driverReady = since();
  auto renderer = std::make_unique<rookery::render::Renderer>(std::move(*game->font));
  session.UseRenderer(std::move(renderer));
  const double rendererReady = since();
  driver.Release();
  w.session = &session;
  glfwSetWindowUserPointer(w.handle, &w);
  glfwSetKeyCallback(w.handle, OnKey);
  glfwSetMouseButtonCallback(w.handle, OnMouseButton);
  glfwSetCursorPosCallback(w.handle, OnCursor);
  glfwSetWindowFocusCallback(w.handle, OnFocus);
  // Where swapping does not wait for the display (a software renderer, a
  // virtual display), the loop would draw as fast as the machine goes and keep
  // its cores busy; it waits out the rest of the display's frame itself. Where
  // swapping waits, that wait is already over when the swap returns.
  const auto refresh = RefreshInterval() - std::chrono::milliseconds(1);
  auto last = std::chrono::steady_clock::now();
  auto statsSince = last;
  int statsFrames = 0;
  std::signal(SIGTERM, AskToStop);
  std::signal(SIGINT, AskToStop);
  std::unique_ptr<rookery::desktop::ReminderDelivery> delivery;
  int printedWins = 0;
  for (int frame = 0; !glfwWindowShouldClose(w.handle) && !stopAsked; ++frame) {
    glfwPollEvents();
    if (running && running->Asked()) w.Raise();
    PrintNewReplay(session, printedWins);
    session.Push(StickPush());
    PadButtons(w);
    const auto now = std::chrono::steady_clock::now();
    const float seconds =
        frame == 0 ? 1.0f / 60.0f : std::chrono::duration<float>(now - last).count();
    last = now;
    int width = 1, height = 1;
    glfwGetFramebufferSize(w.handle, &width, &height);
    session.Frame(seconds, {width, height});
    const bool reportStart = frame == 0 && std::getenv("ROOKERY_REPORT_STARTUP");
    double drawn = 0, finished = 0;
    if (reportStart) {
      // Frame returns when the draws are queued; the driver may still be
      // compiling their pipelines and drawing.
      drawn = since();
      glFinish();
      finished = since();
    }
    if (args.stats && ++statsFrames && now - statsSince >= std::chrono::seconds(1)) {
      const std::chrono::duration<double, std::milli> spent = now - statsSince;
      std::cout << statsFrames << " frames in " << spent.count()
                << " ms; last frame: " << rookery::render::Describe(session.DrawStats()) << "; "
                << rookery::desktop::DescribeMemory(session.GlBytes()) << std::endl;
      statsSince = now;
      statsFrames = 0;
    }
    if (!args.screenshot.empty() && frame + 1 >= args.frames) {
      rookery::frontend::SaveFramebuffer(args.screenshot, width, height);
      break;
    }
    glfwSwapBuffers(w.handle);
    if (!delivery) {
      delivery = std::make_unique<rookery::desktop::ReminderDelivery>(std::move(game->due));
    }
    if (reportStart) {
      // Where the start went after the window, step by step.
      std::cout << "first frame after " << finished << " ms (window and GL context " << windowReady
                << " ms, then waited " << gameReady - windowReady << " ms for the game and "
                << driverReady - gameReady << " ms for the driver's warm-up, renderer "
                << rendererReady - driverReady << " ms, frame queued " << drawn - rendererReady
                << " ms, finished " << finished - drawn << " ms; swapped at " << since() << " ms)"
                << std::endl;
    }
    std::this_thread::sleep_until(now + refresh);
  }
  if (placement) placement->Save(w.Placement());
  glfwDestroyWindow(w.handle);
  glfwTerminate();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  rookery::desktop::ApplyMallocSettings();
  try {
    Args args;
    if (const auto status = ParseArgs(argc, argv, args)) return *status;
    if (args.remind != 0) {
      rookery::desktop::ShowReminder(args.reminders, args.remind,
                                     [](const std::string& title, const std::string& text) {
                                       return rookery::desktop::NotifySend(title, text);
                                     });
      return 0;
    }
    return Run(args);
  } catch (const std::exception& error) {
    std::cerr << "rookery: " << error.what() << "\n";
    return 1;
  }
}
