/*
 * Drives a world without a display and records what happens as JSON. Log lines, host calls,
 * notifications and world callbacks all go through Event into pending_, and Load and StepFrame
 * move that batch into frames_ under a frame number. The constructor wires the world up, Load must
 * then bring in a scene, and script commands set the input and step frames. Trace joins the
 * recorded frames with a snapshot of the final state. Failures reach the caller through Error()
 * from Load and PlayReplay, or as a ScriptError from RunOne.
 */
#include "tools/run/Runner.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/SceneLoader.h"
#include "game/Game.h"
#include "game/level/ReplayPlayer.h"
#include "game/levelfile/LevelBuilder.h"
#include "game/levelfile/LevelValidator.h"
#include "game/scene/SceneNames.h"

namespace run {
namespace {

using Json = nlohmann::json;

// Rounds each coordinate to the nearest thousandth, so 1.23456 becomes about 1.235 and tiny float
// differences stay out of the trace.
Json Vec(const eng::Vec3& v) {
  auto r = [](float f) { return std::round(f * 1000.0f) / 1000.0f; };
  return Json::array({r(v.x), r(v.y), r(v.z)});
}

}  // namespace

// The log sink goes in first, so whatever the setup below logs is recorded too. Those events wait
// in pending_ until a Load puts them in its frame 0.
Runner::Runner(Options options) : options_(std::move(options)) {
  if (options_.contentRoot.empty()) options_.contentRoot = game::DefaultContentRoot();
  previousSink_ = eng::Log::SetSink([this](eng::LogLevel level, const std::string& line) {
    if (level == eng::LogLevel::Error) {
      ++errorLines_;
      Event({{"error", line}});
    } else if (level == eng::LogLevel::Warning) {
      Event({{"warning", line}});
    } else {
      Event({{"log", line}});
    }
  });
  if (!options_.prefsFile.empty()) {
    world_.SetPreferences(
        std::make_unique<eng::Preferences>(eng::MakeFileBackend(options_.prefsFile)));
  }
  // Applied after the store is chosen, so a seed goes into the file-backed store when both are
  // given. A null seed is not an object and is skipped.
  if (options_.prefsSeed.is_object()) world_.Prefs().ReplaceFromJson(options_.prefsSeed, "seed");
  world_.Seed(options_.seed);
  world_.GetPlatform().SetSystemLanguage(options_.systemLanguage);
  world_.AddObserver(this);
  host_.onCall = [this](const game::HostCall& call) {
    Event({{"host", {{"method", call.method}, {"args", call.args}}}});
  };
  game::Host::Install(world_, &host_);
  notifications_.onRecord = [this](const eng::Notifications::Headless::Record& r) {
    Json n = {{"call", r.call}};
    if (r.call != "channel") n["id"] = r.id;
    if (!r.channel.empty()) n["channel"] = r.channel;
    if (r.call == "schedule") {
      n["title"] = r.title;
      n["text"] = r.text;
      n["fire"] = eng::FormatLocalTime(r.fireTime);
    }
    Event({{"notification", n}});
  };
  world_.SetNotifications(&notifications_);
  world_.LendService<game::HintService>(&hints_);
  world_.LendService<game::DailyService>(&daily_);
  game::SetUpWorld(world_, options_.contentRoot);
  hints_.ReadOptima(world_.Content());
  // Each watch starts as null, so a field that reads 3 is reported in the first frame, while one
  // that cannot be found stays silent.
  watched_.resize(options_.watches.size());
}

// Unhooks everything before the members go. pending_ and frames_ are declared after world_ and so
// are destroyed before it; a sink or observer still attached during the world's teardown would
// write into dead members.
Runner::~Runner() {
  game::Host::Install(world_, nullptr);
  world_.SetNotifications(nullptr);
  world_.LendService<game::HintService>(nullptr);
  world_.LendService<game::DailyService>(nullptr);
  world_.RemoveObserver(this);
  eng::Log::SetSink(std::move(previousSink_));
}

// Events carry no frame number of their own; they get the one of the batch they are flushed with.
void Runner::Event(Json e) { pending_.push_back(std::move(e)); }

void Runner::OnSceneLoaded(const std::string& name) {
  ++sceneLoads_;
  Event({{"scene", name}});
}

void Runner::OnSound(eng::GameObject source) { Event({{"sound", source.Name()}}); }

void Runner::OnSpawn(eng::GameObject templ, eng::GameObject copy) {
  Event({{"spawn", templ.Name()}, {"at", Vec(copy.Position())}});
}

void Runner::OnMessage(eng::GameObject receiver, const std::string& name,
                       const eng::MessageArgument& arg) {
  // "arg" is left out when the message has no argument, which keeps that case apart from a 0 or an
  // empty text.
  Json m = {{"to", receiver.Name()}, {"name", name}};
  switch (arg.kind) {
    case eng::MessageArgument::Kind::Int:
      m["arg"] = arg.i;
      break;
    case eng::MessageArgument::Kind::Float:
      m["arg"] = arg.f;
      break;
    case eng::MessageArgument::Kind::Text:
      m["arg"] = arg.s;
      break;
    case eng::MessageArgument::Kind::None:
      break;
  }
  Event({{"message", m}});
}

// A file is registered as a scene under its stem and then loaded like a built-in one. A name with
// such an ending but no file behind it is passed to the world unchanged.
bool Runner::Load(const std::string& scene) {
  std::string name = scene;
  if (scene.size() > 5 && scene.substr(scene.size() - 5) == ".json" &&
      std::filesystem::exists(scene)) {
    // The scene function reads the file each time it runs, so the path is made absolute to survive
    // a change of working directory.
    const std::string path = std::filesystem::absolute(scene).string();
    name = std::filesystem::path(scene).stem().string();
    world_.Scenes().Add(name, [path](eng::World& w) {
      eng::SceneLoader loader(w);
      loader.LoadDocument(*eng::ParseSceneText(eng::ReadTextFile(path), path), path);
    });
  }
  if (scene.size() > 4 && scene.substr(scene.size() - 4) == ".txt" &&
      std::filesystem::exists(scene)) {
    // A level file plays as the scene named after it ("7.txt" is level 7).
    name = std::filesystem::path(scene).stem().string();
    // A level file is checked once, here, and later loads of the scene reuse that result. A bad
    // file returns before the world is touched.
    auto checked = game::levelfile::CheckLevelFile(scene, scene);
    if (!checked.Ok()) {
      error_ = checked.Report();
      return false;
    }
    world_.Scenes().Add(name, [checked = std::move(checked)](eng::World& w) {
      game::levelfile::BuildLevel(w, checked);
    });
  }
  // Marks where this load begins, so that errors logged earlier neither fail it nor end up in its
  // message.
  const int before = errorLines_;
  const size_t firstEvent = pending_.size();
  const bool ok = world_.LoadScene(name);
  // A logged error fails the load even when LoadScene returns true.
  if (!ok || errorLines_ > before) {
    error_.clear();
    for (size_t i = firstEvent; i < pending_.size(); ++i) {
      if (!pending_[i].contains("error")) continue;
      if (!error_.empty()) error_ += "\n";
      error_ += pending_[i]["error"].get<std::string>();
    }
    if (error_.empty()) error_ = "cannot load scene '" + name + "'";
    if (!pending_.empty()) {
      frames_.push_back({{"frame", 0}, {"events", pending_}});
      pending_ = Json::array();
    }
    return false;
  }
  // The number is fixed at 0, so a load in the middle of a script adds another frame 0 entry, even
  // with no events.
  frames_.push_back({{"frame", 0}, {"events", pending_}});
  pending_ = Json::array();
  return true;
}

// Splits at the first two dots: in "Hero.Mover.speed" they are at 4 and 10, giving "Hero", "Mover"
// and "speed". Later dots stay in the field name, and an object name with a dot cannot be reached.
Json Runner::FieldValue(const std::string& path) const {
  const auto first = path.find('.');
  const auto second = path.find('.', first == std::string::npos ? first : first + 1);
  if (first == std::string::npos || second == std::string::npos) return nullptr;
  eng::GameObject o = world_.Find(path.substr(0, first));
  if (!o) return nullptr;
  const std::string type = path.substr(first + 1, second - first - 1);
  const std::string field = path.substr(second + 1);
  for (eng::Behaviour* b : o.Behaviours()) {
    if (b->Type().Name() != type) continue;
    if (const auto* f = b->Type().FindField(field)) return f->write(*b);
  }
  return nullptr;
}

// Watches are read after the step, so a change shows in the frame that made it, behind that
// frame's other events. A frame without events leaves no entry.
void Runner::StepFrame() {
  world_.Step(options_.frameTime);
  for (size_t i = 0; i < options_.watches.size(); ++i) {
    Json v = FieldValue(options_.watches[i]);
    if (v != watched_[i]) {
      Event({{"field", options_.watches[i]}, {"value", v}});
      watched_[i] = v;
    }
  }
  if (!pending_.empty()) {
    frames_.push_back({{"frame", world_.FrameCount()},
                       {"time", std::round(world_.Time() * 1000.0) / 1000.0},
                       {"events", pending_}});
    pending_ = Json::array();
  }
}

void Runner::StepSeconds(float seconds) {
  // Half a frame is taken off so that rounding in the summed time cannot add a step. For 1 s at
  // 1/60 the end is about 0.9917: after 59 frames the time is 0.9833, so a 60th runs, and then it
  // stops.
  const double end = world_.Time() + seconds - options_.frameTime * 0.5;
  while (world_.Time() < end) StepFrame();
}

std::optional<eng::Vec2> Runner::ScreenPointOf(const std::string& name) const {
  eng::GameObject o = world_.Find(name);
  if (!o) return std::nullopt;
  eng::Vec3 p = o.Position();
  const auto& colliders = o.Raw().colliders;
  // Aims at the centre of the first collider, which may lie away from the object's origin. The 1
  // makes the matrix apply its translation as well.
  if (!colliders.empty()) p = eng::Vec3(o.LocalToWorld() * eng::Vec4(colliders[0].center, 1));
  return world_.WorldToScreen(p);
}

bool Runner::PlayReplay(const std::string& text, const std::vector<game::ReplaySwipe>& swipes,
                        float maxSeconds) {
  const std::string report = game::ReplayPlayer::Play(world_, text, swipes);
  if (!report.empty()) {
    error_ = "the replay's level cannot be played:\n" + report;
    return false;
  }
  // Held by reference, because the loop below relies on seeing `ended` change as frames are
  // stepped.
  const game::ReplayRun& run = game::ReplayRun::Of(world_);
  const double end = world_.Time() + maxSeconds;
  while (run.ended == game::ReplayRun::Stage::None && world_.Time() < end) StepFrame();
  if (run.ended == game::ReplayRun::Stage::Won) return true;
  error_ = run.ended == game::ReplayRun::Stage::None
               ? "the replay did not end within " + std::to_string(maxSeconds) + " seconds"
               : "the replay does not win its level: it stops at swipe " +
                     std::to_string(run.next) + " of " + std::to_string(swipes.size());
  return false;
}

// Takes four frames: one for the press, two with the stick pushed, one for the release. An unknown
// direction leaves both axes at 0.
void Runner::Swipe(const std::string& direction) {
  eng::Input& in = world_.GetInput();
  // Without a hero to press on, the middle of the screen is used.
  const eng::Vec2 at = ScreenPointOf(game::names::kHero).value_or(in.screenSize * 0.5f);
  in.pointer = at;
  in.pointerDown = in.pointerHeld = true;
  StepFrame();
  const float h = direction == "right" ? 1.0f : direction == "left" ? -1.0f : 0.0f;
  const float v = direction == "up" ? 1.0f : direction == "down" ? -1.0f : 0.0f;
  in.axes["Horizontal"] = h;
  in.axes["Vertical"] = v;
  for (int i = 0; i < 2; ++i) StepFrame();
  in.pointerHeld = false;
  in.pointerUp = true;
  in.axes["Horizontal"] = in.axes["Vertical"] = 0;
  StepFrame();
}

void Runner::Run(const std::vector<Command>& commands, const std::string& fileName) {
  for (const Command& c : commands) RunOne(c, fileName + ":" + std::to_string(c.line));
}

// Arguments are read by index with no count check here, so a command must arrive with those its
// verb needs.
void Runner::RunOne(const Command& c, const std::string& where) {
  eng::Input& in = world_.GetInput();
  auto num = [&](size_t i) { return std::stof(c.args[i]); };
  if (c.verb == "frames") {
    for (int i = 0, n = static_cast<int>(num(0)); i < n; ++i) StepFrame();
  } else if (c.verb == "wait") {
    StepSeconds(num(0));
  } else if (c.verb == "press") {
    in.pointer = {num(0), num(1)};
    in.pointerDown = in.pointerHeld = true;
    StepFrame();
  } else if (c.verb == "move") {
    in.pointer = {num(0), num(1)};
    StepFrame();
  } else if (c.verb == "release") {
    in.pointerHeld = false;
    in.pointerUp = true;
    StepFrame();
  } else if (c.verb == "stick") {
    // Steps no frame: the axes hold from the next step until something sets them again.
    in.axes["Horizontal"] = num(0);
    in.axes["Vertical"] = num(1);
  } else if (c.verb == "swipe") {
    Swipe(c.args[0]);
  } else if (c.verb == "tap") {
    auto at = ScreenPointOf(c.args[0]);
    if (!at) throw ScriptError(where + ": tap: no active object '" + c.args[0] + "' on screen");
    in.pointer = *at;
    in.pointerDown = in.pointerHeld = true;
    StepFrame();
    in.pointerHeld = false;
    in.pointerUp = true;
    StepFrame();
  } else if (c.verb == "until-scene") {
    const float limit = c.args.size() == 2 ? num(1) : 60.0f;
    const double end = world_.Time() + limit;
    // Only a load after this point counts, so waiting for "7" while already in "7" waits for it to
    // load again. The scene is tested before the time limit, so a load in the last frame still
    // succeeds.
    const size_t loads = sceneLoads_;
    while (true) {
      StepFrame();
      if (sceneLoads_ > loads && (c.args.empty() || world_.CurrentScene() == c.args[0])) break;
      if (world_.Time() >= end) {
        throw ScriptError(where + ": until-scene: no scene " +
                          (c.args.empty() ? std::string("load") : "'" + c.args[0] + "'") +
                          " within " + std::to_string(static_cast<int>(limit)) + " s (now in '" +
                          world_.CurrentScene() + "')");
      }
    }
  } else if (c.verb == "message" || (c.verb == "video" && c.args[0] == "earn")) {
    const std::string target = c.verb == "video" ? game::names::kBridge : c.args[0];
    eng::GameObject o = world_.Find(target);
    if (!o) throw ScriptError(where + ": no active object '" + target + "'");
    if (c.verb == "video") {
      o.SendMessage(game::messages::kSdkCallBack);
    } else if (c.args.size() == 2) {
      o.SendMessage(c.args[1]);
    } else if (c.args[2] == "int") {
      o.SendMessage(c.args[1], std::stoi(c.args[3]));
    } else if (c.args[2] == "float") {
      o.SendMessage(c.args[1], std::stof(c.args[3]));
    } else {
      o.SendMessage(c.args[1], c.args[3]);
    }
  } else if (c.verb == "video") {
    // Nothing is sent to the game; the trace just notes it.
    Event({{"video", "abandoned"}});
  } else if (c.verb == "load") {
    if (!Load(c.args[0])) throw ScriptError(where + ": load: " + error_);
  } else if (c.verb == "dt") {
    options_.frameTime = num(0);
  }
}

Json Runner::Trace() const {
  Json objects = Json::array();
  for (eng::GameObject o : world_.AllObjects()) {
    if (!o.ActiveInHierarchy()) continue;
    Json entry = {{"name", o.Name()}, {"tag", o.Tag()}, {"position", Vec(o.Position())}};
    if (o.HasTextMesh()) entry["text"] = o.Raw().text3d->text;
    if (o.HasUIText()) entry["text"] = o.Raw().uiText->text;
    objects.push_back(std::move(entry));
  }
  Json fields = Json::object();
  for (const std::string& f : options_.fields) fields[f] = FieldValue(f);
  Json frames = frames_;
  // Events since the last step, such as those of a closing `message` command, are added to a copy,
  // so Trace changes no recorded frames and can be called again.
  if (!pending_.empty()) frames.push_back({{"frame", world_.FrameCount()}, {"events", pending_}});
  return {{"frames", frames},
          {"final",
           {{"scene", world_.CurrentScene()},
            {"frame", world_.FrameCount()},
            {"time", world_.Time()},
            {"objects", objects},
            {"fields", fields},
            {"prefs", const_cast<eng::World&>(world_).Prefs().ToJson()},
            {"errors", errorLines_}}}};
}

}  // namespace run
