// The desktop builds its game session on a worker thread while the window
// opens: the session handed over must be the one built on the drawing thread,
// and what goes wrong on the worker must reach the thread that joins it.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/FolderContent.h"
#include "engine/Log.h"
#include "frontends/common/BackgroundBuild.h"
#include "frontends/common/GameSession.h"

namespace {

using rookery::frontend::BackgroundBuild;
using rookery::frontend::GameSession;

std::unique_ptr<GameSession> Session(const std::string& firstScene) {
  rookery::frontend::SessionOptions options;
  options.content = eng::FolderContent::Open(ROOKERY_SOURCE_DIR "/content");
  options.firstScene = firstScene;
  return std::make_unique<GameSession>(std::move(options));
}

// Every object of the world in order: name, active or not, place in the world.
std::string Fingerprint(eng::World& world) {
  std::ostringstream out;
  out << world.CurrentScene() << " " << world.ObjectCount() << "\n";
  for (const eng::GameObject& object : world.AllObjects()) {
    const glm::vec4 at = world.WorldMatrix(*world.Get(object.Id()))[3];
    out << object.Name() << " " << object.ActiveInHierarchy() << " " << at.x << " " << at.y << " "
        << at.z << "\n";
  }
  return out.str();
}

TEST(BackgroundBuild, TheSessionBuiltOnAWorkerIsTheOneBuiltHere) {
  for (const std::string scene : {"", "92"}) {
    SCOPED_TRACE("first scene '" + scene + "'");
    const std::unique_ptr<GameSession> here = Session(scene);
    BackgroundBuild<std::unique_ptr<GameSession>> building([scene] { return Session(scene); });
    const std::unique_ptr<GameSession> there = building.Join();
    ASSERT_EQ(Fingerprint(there->World()), Fingerprint(here->World()));
    for (int frame = 0; frame < 120; ++frame) {
      here->World().Step(1.0f / 60.0f);
      there->World().Step(1.0f / 60.0f);
    }
    EXPECT_EQ(Fingerprint(there->World()), Fingerprint(here->World()));
  }
}

TEST(BackgroundBuild, TheWorkersLogLinesAndExceptionReachTheJoiningThread) {
  {
    eng::LogCapture log;
    BackgroundBuild<std::unique_ptr<GameSession>> building([] { return Session("Nowhere"); });
    building.Join();
    EXPECT_GE(log.ErrorCount(), 1);
    EXPECT_TRUE(log.Contains("unknown scene 'Nowhere'"));
  }
  eng::LogCapture log;
  BackgroundBuild<int> building([]() -> int {
    eng::Log::Info("reading the content");
    eng::Log::Error("the content is broken");
    throw std::runtime_error("no game to play");
  });
  EXPECT_THROW(
      {
        try {
          building.Join();
        } catch (const std::runtime_error& error) {
          EXPECT_STREQ(error.what(), "no game to play");
          throw;
        }
      },
      std::runtime_error);
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(log.Lines()[0].text, "reading the content");
  EXPECT_EQ(log.Lines()[1].level, eng::LogLevel::Error);
}

}  // namespace
