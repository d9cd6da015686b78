// Draws the first level of the game offscreen and checks that every piece the
// level puts on the board shows where it stands: hiding the piece changes the
// picture at the projected centre of its model. The framebuffer is 9:16, a tall
// phone's shape and a wide window's (where the picture is a centred 3:4 area,
// the view going on beyond it), so pieces stay where the game's input expects them.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/World.h"
#include "frontends/render/Renderer.h"
#include "frontends/render/models/Models.h"
#include "frontends/render/offscreen/OffscreenContext.h"
#include "game/Game.h"
#include "game/board/PieceRules.h"

namespace {

using namespace rookery::render;

const std::string kContent = std::string(ROOKERY_SOURCE_DIR) + "/content";
constexpr float kFrame = 1.0f / 60.0f;

// The world-space centre of the models in the object's subtree, if it has any.
std::optional<glm::vec3> ModelCentre(const eng::World& world, const eng::Object& object) {
  glm::vec3 sum(0.0f);
  int count = 0;
  std::vector<const eng::Object*> open = {&object};
  while (!open.empty()) {
    const eng::Object* o = open.back();
    open.pop_back();
    if (!world.ActiveInHierarchy(*o)) continue;
    if (o->mesh) {
      if (const Mesh* mesh = FindModel(o->mesh->mesh)) {
        sum += glm::vec3(world.WorldMatrix(*o) *
                         glm::vec4((mesh->boundsMin + mesh->boundsMax) * 0.5f, 1.0f));
        ++count;
      }
    }
    for (eng::ObjectId child : o->children) {
      if (const eng::Object* c = world.Get(child)) open.push_back(c);
    }
  }
  if (count == 0) return std::nullopt;
  return sum / static_cast<float>(count);
}

// The world-space box of the models in the object's subtree.
std::pair<glm::vec3, glm::vec3> ModelBox(const eng::World& world, const eng::Object& object) {
  glm::vec3 lo(1e9f), hi(-1e9f);
  std::vector<const eng::Object*> open = {&object};
  while (!open.empty()) {
    const eng::Object* o = open.back();
    open.pop_back();
    if (!world.ActiveInHierarchy(*o)) continue;
    const Mesh* mesh = o->mesh ? FindModel(o->mesh->mesh) : nullptr;
    for (int i = 0; mesh && i < 8; ++i) {
      const glm::vec3 corner(i & 1 ? mesh->boundsMax.x : mesh->boundsMin.x,
                             i & 2 ? mesh->boundsMax.y : mesh->boundsMin.y,
                             i & 4 ? mesh->boundsMax.z : mesh->boundsMin.z);
      const glm::vec3 at(world.WorldMatrix(*o) * glm::vec4(corner, 1.0f));
      lo = glm::min(lo, at);
      hi = glm::max(hi, at);
    }
    for (eng::ObjectId child : o->children) {
      if (const eng::Object* c = world.Get(child)) open.push_back(c);
    }
  }
  return {lo, hi};
}

// Every first swipe of every level that loses it leaves the knight lying in
// the cell where he fell, not across the walls beside it.
TEST(LevelRender, TheFallenKnightLiesInHisOwnCell) {
  int defeats = 0;
  for (int number = 1; number <= 120; ++number) {
    for (const glm::vec2 push :
         {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1)}) {
      eng::World world;
      game::SetUpWorld(world, kContent);
      world.Prefs().SetInt("firstStart", 1);
      world.Prefs().SetInt("level", 120);
      ASSERT_TRUE(world.LoadScene(std::to_string(number)));
      for (int i = 0; i < 30; ++i) world.Step(kFrame);
      eng::GameObject hero = world.Find("Hero");
      ASSERT_TRUE(hero);
      eng::Input& input = world.GetInput();
      input.pointer = *world.WorldToScreen(hero.Position());
      input.pointerDown = input.pointerHeld = true;
      world.Step(kFrame);
      input.axes["Horizontal"] = push.x;
      input.axes["Vertical"] = push.y;
      world.Step(kFrame);
      world.Step(kFrame);
      input.axes["Horizontal"] = input.axes["Vertical"] = 0;
      input.pointerHeld = false;
      input.pointerUp = true;
      for (int i = 0; i < 40; ++i) world.Step(kFrame);
      const eng::GameObject fallen = world.Find("fallenKnight");
      if (!fallen) continue;
      ++defeats;
      const auto [lo, hi] = ModelBox(world, *world.Get(fallen.Id()));
      const glm::vec2 centre =
          glm::round(glm::vec2(lo.x + hi.x, lo.z + hi.z) / (2 * game::kCellSize)) * game::kCellSize;
      const float half = game::kCellSize / 2 + 0.05f;
      EXPECT_TRUE(lo.x >= centre.x - half && hi.x <= centre.x + half && lo.z >= centre.y - half &&
                  hi.z <= centre.y + half)
          << "level " << number << ", pushed " << push.x << "," << push.y << ": the knight spans "
          << lo.x << ".." << hi.x << " by " << lo.z << ".." << hi.z;
    }
  }
  EXPECT_GT(defeats, 20);
}

class LevelRender : public ::testing::TestWithParam<glm::ivec2> {};

TEST_P(LevelRender, EveryPieceShowsWhereTheLevelPutsIt) {
  const int kWidth = GetParam().x, kHeight = GetParam().y;
  const Viewport view = PortraitViewport(GetParam());
  const glm::vec2 pictureCorner(static_cast<float>(view.x),
                                static_cast<float>(kHeight - view.y - view.height));
  std::unique_ptr<OffscreenContext> context;
  try {
    context = std::make_unique<OffscreenContext>(kWidth, kHeight);
  } catch (const std::exception& error) {
    GTEST_SKIP() << "no offscreen GL ES 3: " << error.what();
  }
  eng::World world;
  const std::string content = std::string(ROOKERY_SOURCE_DIR) + "/content";
  game::SetUpWorld(world, content);
  if (!world.Scenes().Lookup("1")) GTEST_SKIP() << "no level 1 in the content yet";
  Renderer renderer(content);
  ASSERT_TRUE(world.LoadScene("1"));
  // Past the opening fade, which covers the whole picture for half a second.
  for (int i = 0; i < 40; ++i) {
    world.Step(1.0f / 60.0f);
    renderer.Draw(world, {kWidth, kHeight});
  }
  const std::vector<uint8_t> shown = context->ReadPixels();
  context->SavePng((std::filesystem::path(::testing::TempDir()) /
                    ("level1-" + std::to_string(kWidth) + "x" + std::to_string(kHeight) + ".png"))
                       .string());
  auto pixel = [&](const std::vector<uint8_t>& pixels, glm::vec2 at) {
    const size_t i = (static_cast<size_t>(at.y) * kWidth + static_cast<size_t>(at.x)) * 4;
    return glm::ivec3(pixels[i], pixels[i + 1], pixels[i + 2]);
  };
  int checked = 0;
  for (eng::GameObject piece : world.AllObjects()) {
    const eng::Object& object = piece.Raw();
    if (!world.ActiveInHierarchy(object) || (!game::RuleOfTag(object.tag) && object.name != "Hero"))
      continue;
    const auto centre = ModelCentre(world, object);
    if (!centre) continue;
    const auto inPicture = world.WorldToScreen(*centre);
    ASSERT_TRUE(inPicture) << piece.Path() << " behind the camera";
    const auto at = std::optional<glm::vec2>(*inPicture + pictureCorner);
    ASSERT_TRUE(at->x >= 0 && at->x < kWidth && at->y >= 0 && at->y < kHeight)
        << piece.Path() << " off screen";
    piece.SetActive(false);
    renderer.Draw(world, {kWidth, kHeight});
    const std::vector<uint8_t> hidden = context->ReadPixels();
    piece.SetActive(true);
    // A model's centre may fall in a gap of its own shape (between arm and
    // body): any pixel of a small square around it must change.
    bool changed = false;
    for (int dy = -6; dy <= 6 && !changed; dy += 3) {
      for (int dx = -6; dx <= 6 && !changed; dx += 3) {
        const glm::vec2 p =
            glm::clamp(*at + glm::vec2(dx, dy), glm::vec2(0), glm::vec2(kWidth - 1, kHeight - 1));
        changed = pixel(shown, p) != pixel(hidden, p);
      }
    }
    EXPECT_TRUE(changed) << piece.Path() << " does not show at its cell";
    ++checked;
  }
  EXPECT_GT(checked, 2);
}

INSTANTIATE_TEST_SUITE_P(Shapes, LevelRender,
                         ::testing::Values(glm::ivec2(540, 960), glm::ivec2(540, 1169),
                                           glm::ivec2(960, 540)),
                         [](const auto& info) {
                           return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
