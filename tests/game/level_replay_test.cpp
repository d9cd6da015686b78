// Replay links as text: the swipes and the level they name read back exactly
// as written, and anything else is refused with what is wrong.
#include <gtest/gtest.h>

#include "game/level/Replay.h"

namespace {

using game::ReplaySwipe;

// Text that reads must come back unchanged when written again. A number is the wait in frames
// before the swipe that follows it, so "30UR" waits 30 frames before U and none before R.
TEST(ReplaySwipes, ReadBackAsWrittenOrSayWhatIsWrong) {
  struct Case {
    const char* text;
    const char* error;  // nullptr: it reads
  };
  // Positions in the errors count from 1, small letters are refused, and 3600 is the longest wait
  // that still reads.
  for (const Case& c : {Case{"UURUL", nullptr}, Case{"30UR", nullptr}, Case{"D7L3600R", nullptr},
                        Case{"", "no swipes"}, Case{"UX", "'X' at 2 is no swipe (U, D, L, R)"},
                        Case{"u", "'u' at 1 is no swipe (U, D, L, R)"},
                        Case{"U12", "a wait with no swipe after it"},
                        Case{"3601U", "a wait of more than 3600 frames"}}) {
    std::string error;
    const auto swipes = game::ParseSwipes(c.text, error);
    if (!c.error) {
      ASSERT_TRUE(swipes) << c.text << ": " << error;
      EXPECT_EQ(game::SwipesText(*swipes), c.text);
    } else {
      EXPECT_FALSE(swipes) << c.text;
      EXPECT_EQ(error, c.error) << c.text;
    }
  }
  std::string error;
  // A written zero wait is read but is not in the table above, because zero waits are written
  // without a number and the text would come back shorter.
  EXPECT_EQ(*game::ParseSwipes("12U0R", error), (std::vector<ReplaySwipe>{{12, 'U'}, {0, 'R'}}));
  // One swipe over the limit refuses the whole text.
  EXPECT_FALSE(game::ParseSwipes(std::string(game::kMostReplaySwipes + 1, 'U'), error));
}

TEST(ReplaySwipes, FollowTheHerosHeading) {
  // Headings wrap around, so 360 is up and -90 is left, the same as 270.
  for (const auto& [heading, way] : std::vector<std::pair<float, char>>{
           {0, 'U'}, {90, 'R'}, {180, 'D'}, {270, 'L'}, {360, 'U'}, {-90, 'L'}}) {
    const auto swipe = ReplaySwipe::Along(heading, 4);
    ASSERT_TRUE(swipe) << heading;
    EXPECT_EQ(swipe->way, way) << heading;
    EXPECT_EQ(ReplaySwipe::Along(swipe->Heading(), 0)->way, way);
  }
  // A heading between two ways gives no swipe instead of the nearest one.
  EXPECT_FALSE(ReplaySwipe::Along(45, 0));
}

TEST(ReplayLinks, NameTheirLevelByNumberOrCarryIt) {
  struct Case {
    const char* link;
    int level;
    const char* payload;
    const char* error;
  };
  // The two parts may come in either order. A level number with a leading zero is refused, and a
  // link that carries its level in `level=` has number 0.
  for (const Case& c :
       {Case{"https://rookery.example/#play=12&swipes=UR", 12, "", ""},
        Case{"#swipes=UR&play=7", 7, "", ""},
        Case{"https://rookery.example/index.html#level=AbC-_9&swipes=L", 0, "AbC-_9", ""},
        Case{"#play=012&swipes=U", 0, "", "the link's level \"012\" is no level number"},
        Case{"#play=x1&swipes=U", 0, "", "the link's level \"x1\" is no level number"},
        Case{"#swipes=U", 0, "", "the link names no level"},
        Case{"#play=3", 0, "", "the link holds no swipes"},
        Case{"#play=3&swipes=UQ", 0, "",
             "the link's swipes do not read: 'Q' at 2 is no swipe (U, D, L, R)"}}) {
    const game::ReplayLink link = game::ParseReplayLink(c.link);
    EXPECT_EQ(link.error, c.error) << c.link;
    // A refused link is checked for its error alone.
    if (*c.error) continue;
    EXPECT_EQ(link.level, c.level) << c.link;
    EXPECT_EQ(link.payload, c.payload) << c.link;
  }
  // A replay link needs both a level and swipes after the "#"; a file path that merely contains
  // "swipes=" is none.
  EXPECT_TRUE(game::IsReplayLink("x#level=AB&swipes=U"));
  EXPECT_FALSE(game::IsReplayLink("x#level=AB"));
  EXPECT_FALSE(game::IsReplayLink("levels/swipes=U.txt"));
  const std::vector<ReplaySwipe> swipes{{0, 'U'}, {20, 'L'}};
  EXPECT_EQ(game::ReplayFragment(12, "", swipes), "#play=12&swipes=U20L");
  // Number 0 with a payload writes a link that carries its level, and its swipes read back with
  // their waits.
  EXPECT_EQ(game::ParseReplayLink(game::ReplayFragment(0, "AB", swipes)).swipes, swipes);
}

}  // namespace
