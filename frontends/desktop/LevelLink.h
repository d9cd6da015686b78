#pragma once
// Shared level links: a level text carried in an address's fragment, so that
// no server is needed. "...#level=PAYLOAD", where PAYLOAD is base64url (no
// padding) of one version byte followed by the text compressed with raw
// deflate. The editor page writes them (the browser's CompressionStream
// "deflate-raw"); the desktop game reads them with zlib.
#include <cstdint>
#include <string>

namespace rookery::desktop {

inline constexpr uint8_t kLevelLinkVersion = 1;
// Far more than a board of the largest size with a full legend needs.
inline constexpr size_t kMostLevelText = 64 * 1024;
inline constexpr size_t kMostLinkLength = 96 * 1024;

struct LinkedLevel {
  std::string text;   // the level text, when the link could be read
  std::string error;  // what is wrong with the link, else empty
};

// True when `argument` looks like a link rather than a file name.
bool IsLevelLink(const std::string& argument);

// The level text of a link (or of its bare payload).
LinkedLevel LevelFromLink(const std::string& link);

// The payload for `text` (the link is the editor page's address + "#level=" + it).
std::string LevelLinkPayload(const std::string& text);

}  // namespace rookery::desktop
