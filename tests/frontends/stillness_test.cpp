// Which draws the still layer may keep: those drawn alike long enough, never a
// particle effect or a scroll view's, and a see-through one only where nothing
// drawn over the layer covers it.
#include "frontends/render/Stillness.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace {

using namespace rookery::render;

eng::ObjectId Id(uint32_t index) { return {index, 1}; }

DrawItem Piece(uint32_t object, glm::vec3 at) {
  DrawItem item;
  item.object = Id(object);
  item.mesh = "barrel";
  item.material = "wood";
  item.world = glm::translate(glm::mat4(1.0f), at);
  return item;
}

DrawItem Label(uint32_t object, glm::vec3 at, const std::string& text) {
  DrawItem item = Piece(object, at);
  item.kind = DrawKind::Text;
  item.text = text;
  return item;
}

// Every draw covers the unit square around its position's x and y.
ScreenBox Around(const DrawItem& item) {
  const glm::vec2 at(item.world[3]);
  return {at - 0.5f, at + 0.5f};
}

// Splits `frame` as drawn `frames` times in a row.
StillPart SplitAfter(Stillness& stillness, const Frame& frame, int frames, Frame& over) {
  StillPart still;
  for (int i = 0; i < frames; ++i) {
    over = frame;
    still = stillness.Split(over, Around);
  }
  return still;
}

TEST(Stillness, KeepsAPieceOnceItHasSettled) {
  struct Case {
    const char* name;
    void (*change)(Frame&, int frame);  // what happens in each frame
    bool kept;
  };
  const Case cases[] = {
      {"standing", [](Frame&, int) {}, true},
      {"moving", [](Frame& f, int i) { f.opaque[0].world[3].x += 0.01f * i; }, false},
      {"in a scroll view", [](Frame& f, int) { f.opaque[0].clip = glm::vec4(-1, -1, 1, 1); },
       false},
      {"drawn twice (particles)", [](Frame& f, int) { f.opaque.push_back(f.opaque[0]); }, false},
      {"turned another colour", [](Frame& f, int i) { f.opaque[0].material = i % 2 ? "a" : "b"; },
       false},
  };
  for (const Case& c : cases) {
    Stillness stillness;
    for (int i = 1; i <= Stillness::kSettleFrames; ++i) {
      Frame frame;
      frame.opaque = {Piece(1, {0, 0, 0})};
      c.change(frame, i);
      const StillPart still = stillness.Split(frame, Around);
      const bool settled = i == Stillness::kSettleFrames && c.kept;
      EXPECT_EQ(still.opaque.size(), settled ? 1u : 0u) << c.name << ", frame " << i;
      EXPECT_EQ(frame.opaque.empty(), settled) << c.name << ", frame " << i;
    }
  }
}

TEST(Stillness, APieceThatMovesAgainWaitsLongerAndAGoneOneIsForgotten) {
  Stillness stillness;
  Frame over, frame;
  frame.opaque = {Piece(1, {0, 0, 0})};
  ASSERT_EQ(SplitAfter(stillness, frame, Stillness::kSettleFrames, over).opaque.size(), 1u);
  frame.opaque[0].world[3].x = 3.0f;  // it moves once, and stands again
  EXPECT_TRUE(SplitAfter(stillness, frame, Stillness::kSettleFrames, over).opaque.empty());
  EXPECT_EQ(SplitAfter(stillness, frame, Stillness::kSettleFrames, over).opaque.size(), 1u);

  SplitAfter(stillness, Frame{}, 1, over);  // a frame without it
  EXPECT_TRUE(SplitAfter(stillness, frame, Stillness::kSettleFrames - 1, over).opaque.empty());
  EXPECT_EQ(SplitAfter(stillness, frame, 1, over).opaque.size(), 1u);
}

// A still label is kept unless a moving piece covers it, or an earlier
// see-through draw that is not kept does (that one is drawn over the layer,
// so the label would end up under it): "after" always comes after a changing
// count that covers it.
TEST(Stillness, KeepsSeeThroughDrawsOnlyWhereNothingDrawnOverTheLayerCoversThem) {
  struct Case {
    const char* name;
    glm::vec3 movingPiece;
    std::vector<std::string> kept;
  };
  const Case cases[] = {
      {"nothing near", {10, 10, 0}, {"far", "near"}},
      {"a moving piece over the near label", {2.2f, 0, 0}, {"far"}},
      {"a moving piece over the far label", {-5.3f, 0, 0}, {"near"}},
  };
  for (const Case& c : cases) {
    Stillness stillness;
    StillPart still;
    Frame over;
    for (int i = 0; i < Stillness::kSettleFrames; ++i) {
      Frame frame;
      frame.opaque = {Piece(1, c.movingPiece + glm::vec3(0, 0, 0.01f * static_cast<float>(i)))};
      frame.transparent = {Label(2, {-5, 0, 0}, "far"), Label(3, {2, 0, 0}, "near"),
                           Label(4, {20, 0, 0}, std::to_string(i)),
                           Label(5, {20.5f, 0, 0}, "after")};
      over = frame;
      still = stillness.Split(over, Around);
    }
    std::vector<std::string> kept;
    for (const DrawItem& item : still.transparent) kept.push_back(item.text);
    EXPECT_EQ(kept, c.kept) << c.name;
    EXPECT_EQ(over.opaque.size(), 1u) << c.name;
    EXPECT_EQ(over.transparent.size() + kept.size(), 4u) << c.name;
  }
}

TEST(Stillness, ShadowsFollowTheirSpots) {
  Stillness stillness;
  Frame frame, over;
  frame.shadows = {{{0, 0, 0, 1}, Id(1)}, {{9, 0, 0, 1}, Id(2)}};
  StillPart still = SplitAfter(stillness, frame, Stillness::kSettleFrames, over);
  EXPECT_EQ(still.shadows.size(), 2u);
  frame.shadows[1].spot.x = 9.5f;
  still = SplitAfter(stillness, frame, 1, over);
  ASSERT_EQ(still.shadows.size(), 1u);
  EXPECT_EQ(still.shadows[0].object, Id(1));
  ASSERT_EQ(over.shadows.size(), 1u);
  EXPECT_EQ(over.shadows[0].object, Id(2));
}

TEST(Stillness, TheSignatureTellsFramesApart) {
  Stillness stillness;
  Frame frame, over;
  frame.opaque = {Piece(1, {0, 0, 0})};
  frame.transparent = {Label(2, {5, 0, 0}, "score 1")};
  const std::string first = SplitAfter(stillness, frame, Stillness::kSettleFrames, over).signature;
  EXPECT_EQ(SplitAfter(stillness, frame, 1, over).signature, first);
  frame.transparent[0].text = "score 2";
  const StillPart changed = SplitAfter(stillness, frame, 1, over);
  EXPECT_NE(changed.signature, first);
  EXPECT_TRUE(changed.transparent.empty());
}

}  // namespace
