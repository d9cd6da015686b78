#include "Stillness.h"

#include <algorithm>

namespace rookery::render {
namespace {

enum Slot { kMesh, kSprite, kText, kShadow };

int SlotOf(const DrawItem& item) {
  switch (item.kind) {
    case DrawKind::Mesh:
      return kMesh;
    case DrawKind::Sprite:
      return kSprite;
    case DrawKind::Text:
      return kText;
  }
  return kMesh;
}

template <typename T>
void Append(std::string& bytes, const T& value) {
  bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void Append(std::string& bytes, const std::string& text) {
  Append(bytes, text.size());
  bytes += text;
}

bool Overlap(const ScreenBox& a, const ScreenBox& b) {
  return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w;
}

bool OverlapsAny(const ScreenBox& box, const std::vector<ScreenBox>& others) {
  return std::any_of(others.begin(), others.end(),
                     [&](const ScreenBox& other) { return Overlap(box, other); });
}

// Moves the marked items of `from` to the end of `to`; both keep their order.
template <typename T>
void MoveMarked(std::vector<T>& from, const std::vector<bool>& marked, std::vector<T>& to) {
  size_t kept = 0;
  for (size_t i = 0; i < from.size(); ++i) {
    if (marked[i]) {
      to.push_back(std::move(from[i]));
    } else {
      if (kept != i) from[kept] = std::move(from[i]);
      ++kept;
    }
  }
  from.resize(kept);
}

}  // namespace

std::string Signature(const DrawItem& item) {
  std::string bytes;
  bytes.reserve(160);
  Append(bytes, item.kind);
  Append(bytes, item.world);
  Append(bytes, item.size);
  Append(bytes, item.colour);
  Append(bytes, item.textSize);
  Append(bytes, item.anchor);
  Append(bytes, item.sortingOrder);
  Append(bytes, item.mesh);
  Append(bytes, item.material);
  Append(bytes, item.shape);
  Append(bytes, item.text);
  return bytes;
}

std::string Signature(const Shadow& shadow) {
  std::string bytes;
  Append(bytes, shadow.spot);
  return bytes;
}

void Stillness::Count(const Key& key, std::string signature, bool movable) {
  Seen& seen = seen_[key];
  if (seen.frame != frame_) {
    // The first draw of the slot this frame.
    const bool alike = seen.frame + 1 == frame_ && seen.draws == 1 && seen.frames > 0 &&
                       seen.signature == signature;
    // A draw that changes again after it settled must stand still twice as
    // long before it is kept again: one that changes every so often (a clock,
    // a blinking light) soon stays out of the layer instead of remaking it.
    if (!alike && seen.frames >= seen.settle)
      seen.settle = std::min(2 * seen.settle, kLongestSettle);
    seen.frames = alike ? seen.frames + 1 : 1;
    seen.signature = std::move(signature);
    seen.draws = 0;
    seen.frame = frame_;
  }
  ++seen.draws;
  if (movable) seen.frames = 0;
}

bool Stillness::Settled(const Key& key) const {
  const Seen& seen = seen_.at(key);
  return seen.draws == 1 && seen.frames >= seen.settle;
}

StillPart Stillness::Split(Frame& frame, const Bounds& bounds) {
  ++frame_;
  for (const DrawItem& item : frame.opaque)
    Count({item.object, kMesh}, Signature(item), item.clip.has_value());
  for (const Shadow& shadow : frame.shadows)
    Count({shadow.object, kShadow}, Signature(shadow), false);
  for (const DrawItem& item : frame.transparent)
    Count({item.object, SlotOf(item)}, Signature(item), item.clip.has_value());
  std::erase_if(seen_, [&](const auto& entry) { return entry.second.frame != frame_; });

  StillPart still;
  std::vector<bool> marked;
  std::vector<ScreenBox>& over = still.over;  // what is drawn over the layer must not cover it
  for (const DrawItem& item : frame.opaque) {
    marked.push_back(Settled({item.object, kMesh}));
    if (!marked.back()) over.push_back(bounds(item));
  }
  MoveMarked(frame.opaque, marked, still.opaque);

  // The see-through draws in their order, shadows first: each kept one must be
  // covered by nothing that moves, nor by any earlier one drawn over the layer.
  auto keep = [&](const Key& key, const ScreenBox& box) {
    const bool kept = Settled(key) && !OverlapsAny(box, over);
    if (!kept) over.push_back(box);
    return kept;
  };
  marked.clear();
  for (const Shadow& shadow : frame.shadows) {
    const glm::vec4 spot = shadow.spot;
    DrawItem floor;  // the shadow's square on the floor, for its bounds
    floor.kind = DrawKind::Sprite;
    floor.world = glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(spot)), glm::radians(90.0f),
                              glm::vec3(1.0f, 0.0f, 0.0f));
    floor.size = glm::vec2(2.0f * spot.w);
    marked.push_back(keep({shadow.object, kShadow}, bounds(floor)));
  }
  MoveMarked(frame.shadows, marked, still.shadows);
  marked.clear();
  for (const DrawItem& item : frame.transparent)
    marked.push_back(keep({item.object, SlotOf(item)}, bounds(item)));
  MoveMarked(frame.transparent, marked, still.transparent);

  for (const DrawItem& item : still.opaque) still.signature += Signature(item);
  for (const Shadow& shadow : still.shadows) still.signature += Signature(shadow);
  for (const DrawItem& item : still.transparent) still.signature += Signature(item);
  for (const DrawItem& item : frame.underneath) still.signature += Signature(item);
  return still;
}

}  // namespace rookery::render
