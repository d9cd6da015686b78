#pragma once
// Shared level links: a level text carried in an address's fragment, so that
// no server is needed. "...#level=PAYLOAD", where PAYLOAD is base64url (no
// padding) of one version byte followed by the text compressed with raw
// deflate. The editor page writes them (the browser's CompressionStream
// "deflate-raw"); the desktop game and the headless runner read them with
// zlib.
#include <cstdint>
#include <string>

#include "game/levelfile/LevelFile.h"

namespace levellink {

inline constexpr uint8_t kLevelLinkVersion = 1;
// A link carries what a level file may hold, so that whatever the editor
// shares opens; the link itself stays within what browsers take as an address.
inline constexpr size_t kMostLevelText = game::levelfile::kMaxLevelFileBytes;
inline constexpr size_t kMostLinkLength = 1536 * 1024;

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

}  // namespace levellink
