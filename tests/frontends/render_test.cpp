// Draws the showcase board offscreen and checks the picture: not blank, the board
// in the middle, and pieces where they were put (pixel colours at their cells).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>

#include "engine/World.h"
#include "frontends/render/DrawList.h"
#include "frontends/render/Renderer.h"
#include "frontends/render/offscreen/OffscreenContext.h"
#include "frontends/render/offscreen/Showcase.h"

namespace {

using namespace rookery::render;

constexpr int kWidth = 540, kHeight = 960;

class Render : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    try {
      context_ = std::make_unique<OffscreenContext>(kWidth, kHeight);
    } catch (const std::exception& error) {
      skipReason_ = error.what();
      return;
    }
    renderer_ = std::make_unique<Renderer>(std::string(ROOKERY_SOURCE_DIR) + "/content");
    world_ = std::make_unique<eng::World>();
    pieces_ = BuildShowcase(*world_);
    world_->Step(1.0f / 60.0f);
    renderer_->Draw(*world_, {kWidth, kHeight});
    pixels_ = context_->ReadPixels();
    const std::string path =
        (std::filesystem::path(::testing::TempDir()) / "showcase.png").string();
    context_->SavePng(path);
    std::cout << "showcase picture: " << path << "\n";
  }
  static void TearDownTestSuite() {
    renderer_.reset();
    world_.reset();
    context_.reset();
  }
  void SetUp() override {
    if (!context_) GTEST_SKIP() << "no offscreen GL ES 3: " << skipReason_;
  }

  static glm::vec3 Pixel(glm::vec2 at) {
    const int x = std::clamp(static_cast<int>(at.x), 0, kWidth - 1);
    const int y = std::clamp(static_cast<int>(at.y), 0, kHeight - 1);
    const size_t i = (static_cast<size_t>(y) * kWidth + x) * 4;
    return glm::vec3(pixels_[i], pixels_[i + 1], pixels_[i + 2]) / 255.0f;
  }
  static glm::vec2 Screen(const glm::vec3& world) { return *world_->WorldToScreen(world); }

  static inline std::unique_ptr<OffscreenContext> context_;
  static inline std::unique_ptr<Renderer> renderer_;
  static inline std::unique_ptr<eng::World> world_;
  static inline std::vector<ShowcasePiece> pieces_;
  static inline std::vector<uint8_t> pixels_;
  static inline std::string skipReason_;
};

TEST_F(Render, PictureIsNotBlank) {
  std::set<uint32_t> colours;
  for (size_t i = 0; i < pixels_.size(); i += 4 * 7) {
    colours.insert(pixels_[i] << 16 | pixels_[i + 1] << 8 | pixels_[i + 2]);
  }
  EXPECT_GT(colours.size(), 500u);
}

TEST_F(Render, BoardFillsTheMiddle) {
  const glm::vec3 sky(0.18f, 0.56f, 0.79f);
  const glm::vec2 centre = Screen({0.0f, 0.0f, 0.0f});
  EXPECT_NEAR(centre.x, kWidth / 2.0f, kWidth * 0.1f);
  EXPECT_NEAR(centre.y, kHeight / 2.0f, kHeight * 0.15f);
  for (const glm::vec3& corner : {glm::vec3(-12, 0, -17), glm::vec3(12, 0, -17),
                                  glm::vec3(-12, 0, 17), glm::vec3(12, 0, 17)}) {
    const glm::vec2 at = Screen(corner);
    EXPECT_TRUE(at.x > 0 && at.x < kWidth && at.y > 0 && at.y < kHeight)
        << "board corner off screen";
  }
  EXPECT_GT(glm::distance(Pixel(centre), sky), 0.15f);
}

// Each piece shows its own colour at the middle of its body.
TEST_F(Render, PiecesShowTheirColoursOnTheirCells) {
  struct Case {
    const char* model;
    glm::vec3 offset;  // from the cell centre to a point on the piece's body
    bool (*looks)(glm::vec3);
  };
  const Case cases[] = {
      {"barrel", {0, 2.0f, 0}, [](glm::vec3 c) { return c.r > c.g + 0.25f && c.r > c.b + 0.25f; }},
      {"goblin", {0, 2.5f, 0}, [](glm::vec3 c) { return c.g > c.r + 0.1f && c.g > c.b + 0.1f; }},
      {"princess", {0, 1.0f, 0}, [](glm::vec3 c) { return c.r > 0.6f && c.b > c.g; }},
      {"portal", {1.0f, 0.2f, 0}, [](glm::vec3 c) { return c.b > c.g + 0.2f && c.r > c.g; }},
      {"knight1",
       {0, 1.7f, 0},
       [](glm::vec3 c) { return glm::distance(c, glm::vec3(c.r)) < 0.12f && c.r > 0.35f; }},
  };
  for (const Case& c : cases) {
    const auto piece =
        std::find_if(pieces_.begin(), pieces_.end(), [&](auto& p) { return p.model == c.model; });
    ASSERT_NE(piece, pieces_.end()) << c.model;
    const glm::vec3 colour = Pixel(Screen(piece->position + c.offset));
    EXPECT_TRUE(c.looks(colour)) << c.model << " shows " << colour.r << " " << colour.g << " "
                                 << colour.b;
  }
}

// The board costs one call per material, and the shadows, sprites and texts
// one in all; the frame uses two programs and the font atlas.
TEST_F(Render, FrameCostsFewCalls) {
  int pieces = 0;
  std::set<std::string> boardMaterials;
  for (const eng::GameObject& o : world_->AllObjects()) {
    if (!o.Raw().mesh) continue;
    if (o.Raw().mesh->mesh == "floor" || o.Raw().mesh->mesh == "wall") {
      boardMaterials.insert(o.Raw().mesh->material);
    } else {
      ++pieces;
    }
  }
  const RenderStats& stats = renderer_->Stats();
  EXPECT_GT(stats.triangles, 5000);
  EXPECT_LE(stats.drawCalls, pieces + static_cast<int>(boardMaterials.size()) + 1);
  EXPECT_LE(stats.programChanges, 2);
  EXPECT_EQ(stats.textureChanges, 1);
}

// The merged board is made again when one of its pieces changes: a floor block
// taken away no longer shows, and shows again when it comes back.
TEST_F(Render, MergedBoardFollowsItsPieces) {
  eng::GameObject floor;
  for (const eng::GameObject& o : world_->AllObjects()) {
    if (o.Name() == "floor" && glm::distance(o.Position(), glm::vec3(-5, 0, -10)) < 0.1f) floor = o;
  }
  ASSERT_TRUE(floor);
  const glm::vec2 at = Screen(floor.Position());
  const glm::vec3 shown = Pixel(at);
  auto drawn = [&] {
    world_->Step(1.0f / 60.0f);
    renderer_->Draw(*world_, {kWidth, kHeight});
    const std::vector<uint8_t> pixels = context_->ReadPixels();
    const size_t i = (static_cast<size_t>(at.y) * kWidth + static_cast<size_t>(at.x)) * 4;
    return glm::vec3(pixels[i], pixels[i + 1], pixels[i + 2]) / 255.0f;
  };
  floor.SetActive(false);
  EXPECT_GT(glm::distance(drawn(), shown), 0.1f);
  floor.SetActive(true);
  EXPECT_LT(glm::distance(drawn(), shown), 0.02f);
}

// The merged board leaves out the faces turned from the camera, so it is made
// again when the camera moves: a board of walls and floor blocks seen from
// another place looks as a renderer that never saw it before draws it.
TEST_F(Render, MergedBoardFollowsTheCamera) {
  eng::World board;
  eng::GameObject camera = board.CreateObject("Main Camera");
  camera.Raw().camera = eng::Camera{42.0f, 0.3f, 1000.0f, true, {0.18f, 0.56f, 0.79f, 1.0f}};
  for (int cell = 0; cell < 9; ++cell) {
    eng::GameObject block = board.CreateObject("block");
    const bool wall = cell % 3 != 1;
    block.SetPosition({5.0f * static_cast<float>(cell % 3 - 1), wall ? -2.4f : 0.0f,
                       5.0f * static_cast<float>(cell / 3 - 1)});
    if (!wall) block.SetEulerAngles({-90.0f, 0.0f, 0.0f});
    block.Raw().mesh = eng::MeshRenderer{wall ? "wall" : "floor", "stone1", 0};
  }
  auto picture = [&](Renderer& renderer) {
    board.Step(1.0f / 60.0f);
    renderer.Draw(board, {kWidth, kHeight});
    return context_->ReadPixels();
  };
  Renderer first(std::string(ROOKERY_SOURCE_DIR) + "/content");
  camera.SetPosition({0.0f, 40.0f, 30.0f});
  camera.SetEulerAngles({50.0f, 180.0f, 0.0f});
  picture(first);
  camera.SetPosition({25.0f, 12.0f, -20.0f});
  camera.SetEulerAngles({20.0f, -50.0f, 0.0f});
  const std::vector<uint8_t> moved = picture(first);
  Renderer fresh(std::string(ROOKERY_SOURCE_DIR) + "/content");
  const std::vector<uint8_t> expected = picture(fresh);
  size_t differ = 0;
  for (size_t i = 0; i < moved.size(); ++i) differ += moved[i] != expected[i];
  EXPECT_EQ(differ, 0u);
}

// A sprite faded to nothing would still cost every pixel it covers (the level's
// opening fade covers the screen), so it is not drawn; a faint one still is.
TEST(DrawList, LeavesOutSpritesFadedToNothing) {
  struct Case {
    const char* name;
    float alpha;
    bool drawn;
  };
  const Case cases[] = {{"opaque", 1.0f, true}, {"faint", 0.05f, true}, {"faded out", 0.0f, false}};
  for (const Case& c : cases) {
    eng::World world;
    world.CreateObject("Main Camera").Raw().camera = eng::Camera{};
    eng::Object& sprite = world.CreateObject("sprite").Raw();
    sprite.sprite = eng::SpriteRenderer{"quad", {1, 1, 1, c.alpha}, {40, 15}, 0};
    world.GetInput().screenSize = {540.0f, 960.0f};
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(DrawList().Gather(world).transparent.size(), c.drawn ? 1u : 0u) << c.name;
  }
  // A flash is gone once it has faded (0.9 s after it was first seen).
  eng::World world;
  world.CreateObject("Main Camera").Raw().camera = eng::Camera{};
  eng::Object& flash = world.CreateObject("flash").Raw();
  flash.sprite = eng::SpriteRenderer{"circle", {1, 1, 1, 1}, {1, 1}, 0};
  flash.animation = eng::Animation{"flash", true};
  world.GetInput().screenSize = {540.0f, 960.0f};
  DrawList list;
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(list.Gather(world).transparent.size(), 1u);
  for (int i = 0; i < 60; ++i) world.Step(1.0f / 60.0f);
  EXPECT_TRUE(list.Gather(world).transparent.empty());
}

TEST(PortraitViewport, TakesTheWholeScreenUpToThreeByFourCentred) {
  struct Case {
    glm::ivec2 framebuffer;
    Viewport expected;
  };
  for (const Case& c :
       {Case{{1080, 1920}, {0, 0, 1080, 1920}}, Case{{1920, 1080}, {555, 0, 810, 1080}},
        Case{{700, 1000}, {0, 0, 700, 1000}}, Case{{390, 844}, {0, 0, 390, 844}}}) {
    const Viewport v = PortraitViewport(c.framebuffer);
    EXPECT_EQ(v.x, c.expected.x);
    EXPECT_EQ(v.y, c.expected.y);
    EXPECT_EQ(v.width, c.expected.width);
    EXPECT_EQ(v.height, c.expected.height);
  }
  const Viewport wide = PortraitViewport({1920, 1080});
  EXPECT_EQ(wide.ToPicture({555.0f, 0.0f}, {1920, 1080}), glm::vec2(0.0f, 0.0f));
  // The whole screen in the picture's pixels: left, top, right, bottom.
  EXPECT_EQ(wide.Screen({1920, 1080}), glm::vec4(-555.0f, 0.0f, 1365.0f, 1080.0f));
  EXPECT_EQ(PortraitViewport({390, 844}).Screen({390, 844}), glm::vec4(0.0f, 0.0f, 390.0f, 844.0f));
}

}  // namespace
