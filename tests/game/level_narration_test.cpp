// What the game says after each swipe, for a player who may not see the board:
// a level played through, every announcement in the game's language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelFixture.h"

namespace {

// The route takes the sword at column 2, which makes him strong enough for the level 2 enemy below
// it. The princess counts towards the win as an enemy does: with her and the level 1 enemy still
// to come, the second swipe says "2 left to win".
TEST(Narration, EachSwipeSaysWhatHappenedAndTheEndSaysTheLevelIsWon) {
  leveltest::LevelWorld level;
  leveltest::LevelLayout layout;
  layout.board = {"H  .  S  .",  //
                  "E1 .  E2 .",  //
                  "#  #  Q  ."};
  layout.heroLevel = 1;
  level.world.Prefs().SetString("languageName", "en");
  level.Play(7, layout);
  level.Frames(40);
  const struct {
    float h, v;
    std::vector<std::string> said;  // what this swipe adds
  } swipes[] = {
      {1, 0, {"the knight takes a sword: level 2"}},
      {0, -1, {"the level 2 enemy is beaten; 2 left to win"}},
      {0, -1, {"the princess is rescued"}},
      {-1, 0, {"the level 1 enemy is beaten", "level won"}},
  };
  // A reference to the platform's own list, which grows as the level is played.
  const std::vector<std::string>& announced = level.world.GetPlatform().Announced();
  for (const auto& swipe : swipes) {
    // Only what is said after this point belongs to the swipe, so an extra or a missing
    // announcement fails the comparison too.
    const size_t before = announced.size();
    level.Swipe(swipe.h, swipe.v);
    level.Seconds(2.5f);
    EXPECT_EQ(
        std::vector<std::string>(announced.begin() + static_cast<long>(before), announced.end()),
        swipe.said);
  }
  EXPECT_EQ(level.log.ErrorCount(), 0);
}

TEST(Narration, ADefeatSaysSoInTheGamesLanguage) {
  leveltest::LevelWorld level;
  leveltest::LevelLayout layout;
  layout.board = {"H  .  E3", "#  #  E1"};
  layout.heroLevel = 1;
  // No language is set, so the defeat by the level 3 enemy is told in Chinese.
  level.Play(7, layout);
  level.Frames(40);
  level.Swipe(1, 0);
  level.Seconds(2.5f);
  ASSERT_FALSE(level.world.GetPlatform().Announced().empty());
  EXPECT_EQ(level.world.GetPlatform().Announced().back(), "骑士失败了");
}

}  // namespace
