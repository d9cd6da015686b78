// Shared level links as the desktop game and the runner read them: a link
// the editor page wrote (the browser's raw deflate), a round trip, and
// damaged or hostile links, each refused with a message that says what is
// wrong.
#include <gtest/gtest.h>

#include "tools/levellink/LevelLink.h"

namespace {

using levellink::LevelFromLink;
using levellink::LevelLinkPayload;

constexpr const char* kLevel = "board\n  # # # #\n  # H E0 #\n  # # # #\n";

TEST(LevelLink, ReadsALinkFromAnotherEncoder) {
  const auto linked = LevelFromLink(
      "https://example.org/rookery/editor.html#level=AUvKTyxK4VJQUIZAMMtDwdUAyoQIAgA");
  EXPECT_EQ(linked.error, "");
  EXPECT_EQ(linked.text, kLevel);
  EXPECT_TRUE(levellink::IsLevelLink("editor.html#level=AUvK"));
  EXPECT_FALSE(levellink::IsLevelLink("levels/12.txt"));
}

TEST(LevelLink, RoundTripsEveryByte) {
  std::string text = "; \xc3\xa9\n";
  for (int i = 0; i < 300; ++i) text += "board\n  # H E" + std::to_string(i % 10) + " #\n";
  for (const std::string& t : {std::string(kLevel), text}) {
    EXPECT_EQ(LevelFromLink("x#level=" + LevelLinkPayload(t)).text, t);
  }
}

struct Hostile {
  const char* name;
  std::string link;
  const char* error;
};

std::string Payload() { return LevelLinkPayload(kLevel); }

TEST(LevelLink, RefusesDamagedOrHostileLinks) {
  std::string other = Payload();
  other[0] = 'A';
  other[1] = 'g';  // version byte 2
  const std::string huge(levellink::kMostLinkLength, 'A');
  const std::string bomb = LevelLinkPayload(std::string(levellink::kMostLevelText + 1, '.'));
  const Hostile cases[] = {
      {"wrong version", "#level=" + other, "the link is of version 2, which this game cannot read"},
      {"truncated", "#level=" + Payload().substr(0, Payload().size() - 6),
       "the link is damaged or cut short"},
      {"too long", "#level=" + huge, "the link is too long to hold a level"},
      {"unpacks too long", "#level=" + bomb, "the link's level is longer than a level can be"},
      {"not base64url", "#level=AU+/==", "the link holds no level"},
      {"empty", "#level=", "the link holds no level"},
  };
  for (const Hostile& c : cases) {
    const auto linked = LevelFromLink(c.link);
    EXPECT_EQ(linked.error, c.error) << c.name;
    EXPECT_EQ(linked.text, "") << c.name;
  }
}

}  // namespace
