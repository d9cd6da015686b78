#pragma once
// A won level's swipes as text, and the replay link that carries them with the
// level. A swipe is one of "U", "D", "L", "R" (the hero's heading 0, 180, 270,
// 90), after the frames (60 a second) the hero stood ready before it when a
// guard's walk made that matter: "UR30DL". A link's fragment names the level
// by its number, "#play=12&swipes=...", or holds its text as a shared level
// link does, "#level=PAYLOAD&swipes=..." (the payload is the front-end's to
// read). Anything else is a clear error, never a guess.
#include <optional>
#include <string>
#include <vector>

namespace eng {
class World;
}

namespace game {

struct ReplaySwipe {
  int wait = 0;  // frames standing ready first
  char way = 'U';
  bool operator==(const ReplaySwipe&) const = default;

  float Heading() const;
  // The swipe along `heading` (0 up, 90 right ...), or nullopt off the four ways.
  static std::optional<ReplaySwipe> Along(float heading, int wait);
};

// More than any level's shortest win by far, so a link stays short enough.
inline constexpr size_t kMostReplaySwipes = 400;
inline constexpr int kMostReplayWait = 60 * 60;

// Nullopt with `error` set when `text` is not swipes as written above.
std::optional<std::vector<ReplaySwipe>> ParseSwipes(const std::string& text, std::string& error);
std::string SwipesText(const std::vector<ReplaySwipe>& swipes);

struct ReplayLink {
  int level = 0;        // a numbered level, else 0
  std::string payload;  // ... or a shared level link's payload
  std::vector<ReplaySwipe> swipes;
  std::string error;  // what is wrong with the link, else empty
};

// True when `link` carries swipes (a replay rather than a level to play).
bool IsReplayLink(const std::string& link);
ReplayLink ParseReplayLink(const std::string& link);
// The last level won by play and the swipes that won it (undone ones left
// out), kept by the world for the front-end to send as a replay link.
struct WonLevel {
  int level = 0;     // a numbered level, else 0 (a custom level or the day's)
  std::string text;  // the day's level's text; a custom level's is the front-end's
  std::vector<ReplaySwipe> swipes;
  int wins = 0;  // wins kept so far, so that a front-end sees a new one

  static WonLevel& Of(eng::World& world);
};

// The fragment (from '#') of a replay of level `level` or of `payload`.
std::string ReplayFragment(int level, const std::string& payload,
                           const std::vector<ReplaySwipe>& swipes);

}  // namespace game
