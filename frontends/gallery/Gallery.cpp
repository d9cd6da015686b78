// gallery: draws a fixed set of the game's screens offscreen, each at three
// shapes (a tall phone at pixel ratio 2, a 1080x1920 portrait screen and a
// 1920x1080 landscape one), as PNGs with an index.html contact sheet.
//
//   gallery OUT_DIR [--content DIR] [--only NAME...] [--shape NAME] [--language NAME]
//
// Each screen is a scene played through the same session as the desktop game
// (overlay, stick, host dialogs included) by a short list of steps:
//   frames N     step N frames of 1/60 s
//   aim DIR      press on the knight and drag towards DIR (up, down, left, right)
//   swipe DIR    aim, then let go
//   tap NAME     press and release on the named object
//   countdown S  set the level's countdown to S seconds left
//   drag DY      press in the middle of the picture, move DY pixels (of 1080x1920), let go
//   yes | no     answer the host's dialog
//   results      every level before the furthest won, most in the fewest swipes
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/CommandLine.h"
#include "engine/FolderContent.h"
#include "frontends/common/GameSession.h"
#include "frontends/render/offscreen/OffscreenContext.h"
#include "game/Game.h"
#include "game/level/LevelResult.h"
#include "game/level/OnForLevelTimer.h"
#include "game/level/Replay.h"
#include "game/level/ReplayPlayer.h"
#include "game/level/SavedKeys.h"
#include "game/localisation/LanguageList.h"

namespace {

namespace fs = std::filesystem;
using rookery::frontend::GameSession;

// One row of pictures: the name is what --only matches and part of the file name, so two shots
// must not share one.
struct Shot {
  std::string name;
  std::string scene;
  int reached;  // the furthest level reached
  std::vector<std::string> steps;
};

// The size is the whole framebuffer in pixels; the game's portrait picture may fill only part of
// it.
struct Shape {
  std::string name;
  glm::ivec2 size;
};

// These names also stand in the --shape check in main, and they begin the picture files' names; a
// shape added here has to be added there before it can be asked for.
const std::vector<Shape> kShapes = {
    {"phone", {780, 1688}}, {"portrait", {1080, 1920}}, {"landscape", {1920, 1080}}};

// Past the opening fade of a level.
constexpr const char* kSettle = "frames 45";

// Returns the hand-written table followed by two shots for each level listed at the end, one at
// rest and one while aiming: 9 levels give 18 more shots. The order here is the order of drawing
// and of the rows in the index.
std::vector<Shot> Shots() {
  std::vector<Shot> shots = {
      {"start", "Start", 1, {"frames 20"}},
      {"defeat", "2", 2, {kSettle, "swipe down", "frames 30"}},
      {"win",
       "1",
       1,
       {kSettle, "swipe up", "frames 40", "swipe right", "frames 40", "swipe down", "frames 40",
        "swipe left", "frames 12"}},
      {"menu", "10", 10, {kSettle, "tap b_menu", "frames 20"}},
      {"info", "10", 10, {kSettle, "tap b_menu", "frames 20", "tap b_info", "frames 20"}},
      {"agreement",
       "10",
       10,
       {kSettle, "tap b_menu", "frames 20", "tap b_info", "frames 20", "tap b_xy", "frames 5"}},
      {"settings",
       "10",
       10,
       {kSettle, "tap b_menu", "frames 20", "tap b_settings", "frames 20", "tap b_musicDown",
        "tap b_musicDown", "tap b_musicDown", "frames 5"}},
      {"settings-start", "Start", 1, {"frames 5", "tap b_settings", "frames 30"}},
      {"access",
       "10",
       10,
       {kSettle, "tap b_menu", "frames 20", "tap b_settings", "frames 20", "tap b_access",
        "frames 20", "tap b_reduceMotion", "frames 5"}},
      // Z given to "up": undo takes up's old key in exchange, as the note says.
      {"keys",
       "10",
       10,
       {kSettle, "tap b_menu", "frames 20", "tap b_settings", "frames 20", "tap b_access",
        "frames 20", "tap b_keys", "frames 20", "tap b_keyUp1", "key Z", "frames 5"}},
      {"skip", "10", 10, {kSettle, "tap b_skipLevel", "frames 5"}},
      {"countdown-low", "10", 10, {kSettle, "countdown 8", "frames 2"}},
      {"time-up", "10", 10, {kSettle, "countdown 0.05", "frames 15"}},
      {"tutorial-axies", "1", 1, {kSettle, "tap b_restart", "frames 90"}},
      {"tutorial-sword", "4", 4, {kSettle, "tap b_restart", "frames 90"}},
      {"tips", "86", 86, {kSettle, "tap b_restart", "frames 90"}},
      {"rating",
       "12",
       12,
       {kSettle, "swipe right", "frames 30", "swipe up", "frames 30", "swipe left", "frames 200"}},
      {"lever-thrown", "13", 13, {kSettle, "swipe down", "frames 40"}},
      // After a swipe the undo button under the countdown is offered.
      {"undo", "10", 10, {kSettle, "swipe up", "frames 40"}},
      {"hint", "10", 10, {kSettle, "tap b_hint", "frames 3"}},
      {"hint-lost", "27", 27, {kSettle, "swipe down", "frames 90", "tap b_hint", "frames 3"}},
      {"select", "Level", 1, {"frames 10"}},
      {"daily", "Level", 1, {"frames 10", "tap b_today", "frames 60"}},
      {"replay", "Level", 1, {"replay #play=10&swipes=UURUL", "frames 100"}},
      {"replay-try", "Level", 1, {"replay #play=10&swipes=UURUL", "frames 420"}},
      {"select-results", "Level", 30, {"results", "frames 10", "drag 1200", "frames 20"}},
      {"select-scrolled", "Level", 60, {"frames 10", "drag 600", "frames 20"}},
      {"skins", "skinSelect", 30, {"frames 20"}},
      {"finale", "121", 121, {"frames 60"}},
      {"arrows", "1", 1, {"switch arrowButtons", kSettle, "tap b_aimUp", "frames 3"}},
      {"defeat-calm", "2", 2, {"switch reduceMotion", kSettle, "swipe down", "frames 30"}},
      {"large-text", "10", 10, {"switch largeText", kSettle}},
      {"large-text-access",
       "10",
       10,
       {"switch largeText", kSettle, "tap b_menu", "frames 20", "tap b_settings", "frames 20",
        "tap b_access", "frames 20"}},
      {"large-text-tips", "86", 86, {"switch largeText", kSettle, "tap b_restart", "frames 90"}},
      {"large-text-select", "Level", 30, {"switch largeText", "results", "frames 10"}},
      {"contrast", "13", 13, {"switch highContrast", kSettle}},
      {"contrast-aim", "10", 10, {"switch highContrast", kSettle, "aim right"}},
      {"contrast-menu", "10", 10, {"switch highContrast", kSettle, "tap b_menu", "frames 20"}},
      {"contrast-select", "Level", 30, {"switch highContrast", "results", "frames 10"}},
  };
  const std::vector<std::pair<int, std::string>> levels = {
      {1, "up"},    {4, "right"},  {5, "up"},  {10, "right"}, {13, "up"},
      {31, "left"}, {41, "right"}, {86, "up"}, {120, "right"}};
  for (const auto& [level, direction] : levels) {
    const std::string name = "level" + std::to_string(level);
    shots.push_back({name, std::to_string(level), level, {kSettle}});
    // Level 5's long strip opens on its far rows: its aim waits for the view
    // to reach the hero.
    const std::string wait = level == 5 ? "frames 75" : "frames 0";
    // The wait is its own step, so "frames 0" simply runs no frame for the other levels.
    shots.push_back(
        {name + "-aim", std::to_string(level), level, {kSettle, wait, "aim " + direction}});
  }
  return shots;
}

// Plays one shot. The constructor sets up the progress and loads the scene, Run carries out one
// step at a time, and the caller saves the framebuffer after the last one. main makes the
// offscreen context before a Player and keeps it until the Player is gone.
class Player {
 public:
  // The preferences belong to the session's world, so they can only be set once the session
  // exists; the scene is then loaded by name after them, so that it starts with this progress and
  // language.
  Player(const std::string& content, const Shot& shot, glm::ivec2 size, const std::string& language)
      : size_(size), reached_(shot.reached), session_(Options(content, shot.scene)) {
    eng::World& world = session_.World();
    if (!language.empty()) world.Prefs().SetString(game::keys::kLanguageName, language);
    world.Prefs().SetInt("firstStart", 1);
    world.Prefs().SetInt("level", shot.reached);
    world.Prefs().SetInt("score", 400 * shot.reached);
    // A player who came this far has started about twice as many level scenes.
    world.Prefs().SetInt("numLvlPlayer", 2 * shot.reached);
    // Marks the levels below the furthest: reached 10 writes isSkip1 to isSkip9, reached 1 writes
    // none.
    for (int level = 1; level < shot.reached; ++level)
      world.Prefs().SetInt("isSkip" + std::to_string(level), 1);
    // The world is told the size of the portrait picture, not of the framebuffer, and before the
    // load, so that the scene starts with it.
    world.GetInput().screenSize = rookery::render::PortraitViewport(size).Size();
    world.LoadScene(shot.scene);
    Frame();
  }

  // Reads a verb and one argument, split at white space; further words are ignored. Besides the
  // steps listed at the top it takes "replay LINK", "key NAME" and "switch NAME". An unknown verb
  // throws, as does a number that cannot be read, and main then ends the run.
  void Run(const std::string& step) {
    std::istringstream words(step);
    std::string verb, arg;
    words >> verb >> arg;
    if (verb == "frames") {
      for (int i = 0, n = std::stoi(arg); i < n; ++i) Frame();
    } else if (verb == "aim" || verb == "swipe") {
      // An aim leaves the pointer down, so the picture shows the drag still held; only a swipe
      // lets go.
      Aim(arg);
      if (verb == "swipe") Release();
    } else if (verb == "replay") {
      const game::ReplayLink link = game::ParseReplayLink(arg);
      std::string error;
      const std::string text =
          game::ReplayPlayer::LevelText(session_.World().Content(), link.level, error);
      // PlayReplay reports success with an empty result, so a non-empty one counts as a failure,
      // as do a link that did not parse and a level without text.
      if (!link.error.empty() || text.empty() || !session_.PlayReplay(text, link.swipes).empty())
        throw std::runtime_error("replay: " + link.error + error);
      Frame();
    } else if (verb == "tap") {
      Press(ScreenPoint(arg));
      Release();
    } else if (verb == "key") {
      // A key pressed and let go, by the name the front-ends give it.
      session_.Key(arg, true);
      // Both halves of the key press reach the session before the one frame that follows.
      session_.Key(arg, false);
      Frame();
    } else if (verb == "drag") {
      const glm::vec2 from = PictureToFramebuffer(session_.Picture().Size() * 0.5f);
      // DY is given for a picture 1920 pixels tall and scaled to the real one: "drag 600" on a
      // picture 960 tall moves 600 * 960 / 1920 = 300 pixels. Positive values move down.
      const float dy = std::stof(arg) * session_.Picture().Size().y / 1920.0f;
      Press(from);
      // Ten equal moves with a frame after each, so that the session sees a drag under way instead
      // of one jump: 300 pixels go in moves of 30.
      for (int i = 1; i <= 10; ++i) {
        session_.PointerMove(from + glm::vec2(0.0f, dy * static_cast<float>(i) / 10.0f));
        Frame();
      }
      Release();
    } else if (verb == "results") {
      // Every level before the furthest won, two in three in the fewest
      // swipes; the scene starts again to show them.
      eng::World& world = session_.World();
      // Multiples of 3 get 9 swipes against a fewest of 6, the others 6 against 6; multiples of 5
      // also get a 1 in the third field. With 30 reached, levels 1 to 29 are written, and level 15
      // has both.
      for (int level = 1; level < reached_; ++level) {
        const game::LevelResult result{level % 3 == 0 ? 9 : 6, 6, level % 5 == 0 ? 1 : 0, "", 0};
        result.Write(world.Prefs(), level);
      }
      world.LoadScene(world.CurrentScene());
      Frame();
    } else if (verb == "countdown") {
      // A missing object and an object without the component both end as null here, and so in the
      // same error.
      eng::GameObject timer = session_.World().Find("forLevelTimer");
      auto* countdown = timer ? timer.Get<game::OnForLevelTimer>() : nullptr;
      if (!countdown) throw std::runtime_error("no countdown in this scene");
      // Sets the component's own field, then lets one frame run with it. The "time-up" shot gives
      // 0.05 s, three frames' worth, so its 15 further frames run well past the end.
      countdown->timer = std::stof(arg);
      Frame();
    } else if (verb == "switch") {
      // A setting of the accessibility panel switched on.
      session_.World().Prefs().SetInt(arg, 1);
      Frame();
    } else if (verb == "yes" || verb == "no") {
      session_.OwnHost().Answer(verb == "yes");
      Frame();
    } else {
      throw std::runtime_error("unknown step '" + step + "'");
    }
  }

 private:
  // Static because it runs in the constructor's initialiser list, to make the argument session_ is
  // built from.
  static rookery::frontend::SessionOptions Options(const std::string& content,
                                                   const std::string& scene) {
    rookery::frontend::SessionOptions options;
    options.content = eng::FolderContent::Open(content);
    options.firstScene = scene;
    return options;
  }

  // The step is fixed, not measured, so a shot covers the same game time however long drawing
  // takes: "frames 45" is 0.75 s.
  void Frame() { session_.Frame(1.0f / 60.0f, size_); }

  // Picture points count down from the picture's top, while view.y is the gap below the picture,
  // so the gap above has to be worked out. In a framebuffer 1000 tall, a view with y 20 and height
  // 900 starts 1000 - 20 - 900 = 80 pixels from the top, and a point at y 10 lands at 90.
  glm::vec2 PictureToFramebuffer(glm::vec2 at) const {
    const rookery::render::Viewport view = session_.Picture();
    return at + glm::vec2(static_cast<float>(view.x),
                          static_cast<float>(size_.y - view.y - view.height));
  }

  // Finds where to press for a named object, in framebuffer pixels. It throws when the object is
  // not found or not on screen, so a scene that has changed stops the run instead of yielding a
  // misleading picture.
  glm::vec2 ScreenPoint(const std::string& name) {
    eng::World& world = session_.World();
    eng::GameObject object = world.Find(name);
    if (!object) throw std::runtime_error("no active object " + name);
    eng::Vec3 at = object.Position();
    const auto& colliders = object.Raw().colliders;
    // The first collider's centre is preferred to the object's origin, since the area that takes a
    // press may lie away from it. The centre is in the object's own space, hence the matrix, with
    // w = 1 so that the translation applies.
    if (!colliders.empty())
      at = eng::Vec3(object.LocalToWorld() * eng::Vec4(colliders[0].center, 1.0f));
    const auto screen = world.WorldToScreen(at);
    if (!screen) throw std::runtime_error(name + " is not on screen");
    return PictureToFramebuffer(*screen);
  }

  // The frame lets the game see the pointer down before any move or release follows.
  void Press(glm::vec2 at) {
    session_.PointerDown(at);
    Frame();
  }

  // Runs two frames after letting go, so a tap takes three in all: "tap b_menu" then "frames 20"
  // saves the picture 23 frames after the press began.
  void Release() {
    session_.PointerUp();
    Frame();
    Frame();
  }

  // Presses on the hero and drags in six moves, leaving the pointer down; call Release to let go.
  // Screen y grows downwards, so up is -1. Any word other than up, down or left is taken as right.
  void Aim(const std::string& direction) {
    const glm::vec2 step = direction == "up"     ? glm::vec2(0, -1)
                           : direction == "down" ? glm::vec2(0, 1)
                           : direction == "left" ? glm::vec2(-1, 0)
                                                 : glm::vec2(1, 0);
    const glm::vec2 from = ScreenPoint("Hero");
    Press(from);
    // The reach is 12% of the picture's width for vertical drags too: 129.6 pixels on a picture
    // 1080 wide, or 21.6 a move.
    const float reach = session_.Picture().Size().x * 0.12f;
    for (int i = 1; i <= 6; ++i) {
      session_.PointerMove(from + step * reach * static_cast<float>(i) / 6.0f);
      Frame();
    }
  }

  glm::ivec2 size_;
  int reached_;
  GameSession session_;
};

// Writes one row a shot and one column a shape. The full lists are used whatever --only and
// --shape chose, so redrawing a few pictures in the same folder keeps the rest of the sheet.
void WriteIndex(const fs::path& dir, const std::vector<Shot>& shots) {
  std::ofstream html(dir / "index.html");
  html << "<!doctype html><meta charset=utf-8><title>Rookery gallery</title>\n"
       << "<style>body{font:14px sans-serif;background:#223;color:#eee}"
       << "td{vertical-align:top;padding:6px}img{height:360px;border:1px solid #556}</style>\n"
       << "<table><tr><th></th>";
  for (const Shape& shape : kShapes)
    html << "<th>" << shape.name << " " << shape.size.x << "x" << shape.size.y << "</th>";
  html << "</tr>\n";
  for (const Shot& shot : shots) {
    html << "<tr><td>" << shot.name << "</td>";
    for (const Shape& shape : kShapes) {
      // Must be put together exactly as main names the saved picture, or the links break.
      const std::string file = shape.name + "-" + shot.name + ".png";
      html << "<td><a href=\"" << file << "\"><img src=\"" << file << "\"></a></td>";
    }
    html << "</tr>\n";
  }
  html << "</table>\n";
}

}  // namespace

// Checks the language and the screen names first, then draws shape by shape and writes the index
// last. Returns 0 when all of it is done and 1 on an exception.
int main(int argc, char** argv) {
  fs::path out;
  std::string content = game::DefaultContentRoot(), onlyShape, language;
  std::vector<std::string> only;
  eng::CommandLine line("gallery", "Draws a fixed set of the game's screens offscreen as PNGs.");
  CLI::App& app = line.Options();
  app.add_option("OUT_DIR", out, "The folder for the pictures and index.html")->required();
  app.add_option("--content", content, "The game's content folder")->capture_default_str();
  app.add_option("--only", only, "Draw only these screens (by name)");
  app.add_option("--shape", onlyShape, "Draw only this shape")
      ->check(CLI::IsMember({"phone", "portrait", "landscape"}));
  app.add_option("--language", language,
                 "The game's language, one of the content's list (otherwise its default)");
  // A status comes back only when the program should end here; otherwise the options are filled in
  // and the run goes on.
  if (const auto status = line.Parse(argc, argv, std::cout, std::cerr)) return *status;
  try {
    if (!language.empty() && !game::LanguageList::Read(eng::FolderContent(content)).Holds(language))
      throw std::runtime_error("--language: '" + language + "' is not in the content's " +
                               game::LanguageList::kFile);
    const std::vector<Shot> shots = Shots();
    // Checked before the folder is made or anything drawn, so a mistyped name fails at once.
    for (const std::string& name : only) {
      if (std::none_of(shots.begin(), shots.end(), [&](const Shot& s) { return s.name == name; }))
        throw std::runtime_error("no screen named '" + name + "'");
    }
    fs::create_directories(out);
    for (const Shape& shape : kShapes) {
      if (!onlyShape.empty() && shape.name != onlyShape) continue;
      // One context serves all the shots of a shape. It is declared outside the inner loop, so
      // each Player is destroyed while its context still exists.
      rookery::render::OffscreenContext context(shape.size.x, shape.size.y);
      for (const Shot& shot : shots) {
        // An empty --only list means every screen.
        if (!only.empty() && std::find(only.begin(), only.end(), shot.name) == only.end()) continue;
        // A new session for each shot, so that its steps start from the progress set up in the
        // constructor and not from where the previous shot ended.
        Player player(content, shot, shape.size, language);
        for (const std::string& step : shot.steps) player.Run(step);
        // Saves what the last frame of the last step drew, while the session is still alive.
        context.SavePng((out / (shape.name + "-" + shot.name + ".png")).string());
      }
    }
    WriteIndex(out, shots);
  } catch (const std::exception& error) {
    // The first failing shot ends the run: pictures already saved stay in the folder, but the
    // index is not written.
    std::cerr << "gallery: " << error.what() << "\n";
    return 1;
  }
  std::cout << "gallery: " << out.string() << "/index.html\n";
  return 0;
}
