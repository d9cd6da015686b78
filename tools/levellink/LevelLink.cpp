/*
 * Packs a level's text into a payload for a link and unpacks it again. LevelLinkPayload deflates
 * the text, puts a version byte in front and encodes the whole in 64 letters; LevelFromLink undoes
 * these steps in reverse, and on failure returns an empty text with a message. Length is limited
 * twice, on the link before decoding and on the text while unpacking, because a short payload can
 * unpack to a very long text.
 */
#include "tools/levellink/LevelLink.h"

#include <zlib.h>

#include <array>
#include <optional>

namespace levellink {
namespace {

constexpr const char* kMarker = "#level=";
constexpr const char* kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Base64url by hand: a few lines, and no Debian C++ library offers it.
std::string Encode(const std::string& bytes) {
  std::string out;
  uint32_t bits = 0;
  int count = 0;
  for (unsigned char c : bytes) {
    bits = bits << 8 | c;
    // Takes six bits at a time from the top. The single byte 77 gives 77 >> 2 = 19, 'T'; the two
    // bits left over are padded below to 16, 'Q', so the result is "TQ", with no '=' after it.
    for (count += 8; count >= 6; count -= 6) out += kAlphabet[bits >> (count - 6) & 63];
  }
  if (count > 0) out += kAlphabet[bits << (6 - count) & 63];
  return out;
}

std::optional<std::string> Decode(const std::string& text) {
  std::array<int, 256> value;
  value.fill(-1);
  for (int i = 0; i < 64; ++i) value[static_cast<unsigned char>(kAlphabet[i])] = i;
  std::string out;
  uint32_t bits = 0;
  int count = 0;
  for (unsigned char c : text) {
    if (value[c] < 0) return std::nullopt;
    // Fewer than eight bits wait between rounds, so the mask only drops bits already written out.
    bits = (bits << 6 | static_cast<uint32_t>(value[c])) & 0xFFFFFF;
    count += 6;
    if (count >= 8) {
      count -= 8;
      out += static_cast<char>(bits >> count & 0xFF);
    }
  }
  // Bits still waiting are the encoder's padding and are dropped: "TQ" gives 77 and leaves four.
  return out;
}

// Raw deflate both ways (window bits -15: no zlib header or checksum, the
// format of CompressionStream("deflate-raw")).
std::string Deflate(const std::string& text) {
  z_stream z{};
  deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&z, static_cast<uLong>(text.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

LinkedLevel Inflate(const std::string& packed) {
  z_stream z{};
  if (inflateInit2(&z, -15) != Z_OK) return {"", "the link cannot be unpacked"};
  // The spare byte tells a text of exactly the limit from a longer one, which fills it.
  std::string out(kMostLevelText + 1, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  z.avail_in = static_cast<uInt>(packed.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int status = inflate(&z, Z_FINISH);
  const size_t size = z.total_out;
  inflateEnd(&z);
  // Comes before the status, since a text too long also stops short of the stream's end and would
  // be called damaged.
  if (size > kMostLevelText) return {"", "the link's level is longer than a level can be"};
  if (status != Z_STREAM_END) return {"", "the link is damaged or cut short"};
  out.resize(size);
  return {out, ""};
}

}  // namespace

bool IsLevelLink(const std::string& argument) {
  return argument.find(kMarker) != std::string::npos;
}

LinkedLevel LevelFromLink(const std::string& link) {
  if (link.size() > kMostLinkLength) return {"", "the link is too long to hold a level"};
  const size_t at = link.find(kMarker);
  // The 7 is the length of kMarker; without a marker the whole argument is taken as the payload.
  const std::string payload = at == std::string::npos ? link : link.substr(at + 7);
  const auto bytes = Decode(payload);
  if (!bytes || bytes->empty()) return {"", "the link holds no level"};
  if (static_cast<uint8_t>((*bytes)[0]) != kLevelLinkVersion) {
    return {"", "the link is of version " + std::to_string(static_cast<uint8_t>((*bytes)[0])) +
                    ", which this game cannot read"};
  }
  return Inflate(bytes->substr(1));
}

std::string LevelLinkPayload(const std::string& text) {
  return Encode(std::string(1, static_cast<char>(kLevelLinkVersion)) + Deflate(text));
}

}  // namespace levellink
