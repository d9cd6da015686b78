/*
 * Turns swipes into text and back, and takes replay links apart or builds their fragments.
 * ParseReplayLink looks up named fields in the part after '#', passes the swipes to ParseSwipes
 * and then settles which level is meant. Failures come back as error text, so callers must look at
 * that before using the result.
 */
#include "game/level/Replay.h"

#include <cmath>
#include <memory>

#include "engine/World.h"

namespace game {
namespace {

constexpr char kWays[] = {'U', 'R', 'D', 'L'};  // by heading, a quarter turn apart

// Matches the name at the start of a part, so "play" does not find "replay=3". The first match
// wins, and "name=" gives an empty string, not nullopt.
std::optional<std::string> Field(const std::string& fragment, const std::string& name) {
  size_t at = 0;
  while (at <= fragment.size()) {
    const size_t end = std::min(fragment.find('&', at), fragment.size());
    const std::string part = fragment.substr(at, end - at);
    if (part.rfind(name + "=", 0) == 0) return part.substr(name.size() + 1);
    at = end + 1;
  }
  return std::nullopt;
}

}  // namespace

float ReplaySwipe::Heading() const {
  for (int i = 0; i < 4; ++i) {
    if (kWays[i] == way) return 90.0f * static_cast<float>(i);
  }
  return 0;
}

// Allows 0.01 of a quarter turn, or 0.9 degrees. The double modulo brings negative turns into
// range: -90 is quarter -1, which becomes index 3, 'L'.
std::optional<ReplaySwipe> ReplaySwipe::Along(float heading, int wait) {
  const float turns = heading / 90.0f;
  const long quarter = std::lround(turns);
  if (std::fabs(turns - static_cast<float>(quarter)) > 0.01f) return std::nullopt;
  return ReplaySwipe{wait, kWays[((quarter % 4) + 4) % 4]};
}

std::optional<std::vector<ReplaySwipe>> ParseSwipes(const std::string& text, std::string& error) {
  std::vector<ReplaySwipe> out;
  // -1 means no digit read since the last swipe, which keeps "0" apart from no wait at all.
  long wait = -1;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      wait = (wait < 0 ? 0 : wait) * 10 + (c - '0');
      // Checked after each digit, so a long number is refused before it can overflow: 3600 passes,
      // 3601 does not.
      if (wait > kMostReplayWait) {
        error = "a wait of more than " + std::to_string(kMostReplayWait) + " frames";
        return std::nullopt;
      }
      continue;
    }
    if (c != 'U' && c != 'D' && c != 'L' && c != 'R') {
      error = std::string("'") + c + "' at " + std::to_string(i + 1) + " is no swipe (U, D, L, R)";
      return std::nullopt;
    }
    if (out.size() == kMostReplaySwipes) {
      error = "more than " + std::to_string(kMostReplaySwipes) + " swipes";
      return std::nullopt;
    }
    out.push_back({static_cast<int>(std::max(0L, wait)), c});
    wait = -1;
  }
  if (wait >= 0) {
    error = "a wait with no swipe after it";
    return std::nullopt;
  }
  if (out.empty()) {
    error = "no swipes";
    return std::nullopt;
  }
  return out;
}

std::string SwipesText(const std::vector<ReplaySwipe>& swipes) {
  std::string out;
  for (const ReplaySwipe& s : swipes) {
    // A zero wait is left out, since ParseSwipes reads a letter without digits as wait 0.
    if (s.wait > 0) out += std::to_string(s.wait);
    out += s.way;
  }
  return out;
}

WonLevel& WonLevel::Of(eng::World& world) {
  if (WonLevel* won = world.FindService<WonLevel>()) return *won;
  return world.OwnService(std::make_unique<WonLevel>());
}

// Asks only whether the field is there: "#swipes=" counts as a replay link, and ParseReplayLink
// then reports what is wrong.
bool IsReplayLink(const std::string& link) {
  const size_t hash = link.find('#');
  return hash != std::string::npos && Field(link.substr(hash + 1), "swipes").has_value();
}

ReplayLink ParseReplayLink(const std::string& link) {
  ReplayLink out;
  const size_t hash = link.find('#');
  const std::string fragment = hash == std::string::npos ? "" : link.substr(hash + 1);
  const auto swipes = Field(fragment, "swipes");
  if (!swipes) {
    out.error = "the link holds no swipes";
    return out;
  }
  std::string why;
  const auto parsed = ParseSwipes(*swipes, why);
  if (!parsed) {
    out.error = "the link's swipes do not read: " + why;
    return out;
  }
  out.swipes = *parsed;
  if (const auto play = Field(fragment, "play")) {
    int n = 0;
    // Accepts 1 to 9999 without a leading zero. Once digits is false it stays false, so "12a" and
    // "012" are both refused.
    bool digits = !play->empty() && play->size() <= 4 && (*play)[0] != '0';
    for (char c : *play) {
      digits = digits && c >= '0' && c <= '9';
      if (digits) n = n * 10 + (c - '0');
    }
    if (!digits) out.error = "the link's level \"" + *play + "\" is no level number";
    out.level = digits ? n : 0;
  } else if (const auto payload = Field(fragment, "level"); payload && !payload->empty()) {
    out.payload = *payload;
  } else {
    out.error = "the link names no level";
  }
  return out;
}

// A level above 0 takes precedence over the payload: level 12 with U and then D after 30 frames
// gives "#play=12&swipes=U30D".
std::string ReplayFragment(int level, const std::string& payload,
                           const std::vector<ReplaySwipe>& swipes) {
  const std::string which = level > 0 ? "play=" + std::to_string(level) : "level=" + payload;
  return "#" + which + "&swipes=" + SwipesText(swipes);
}

}  // namespace game
