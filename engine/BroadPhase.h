#pragma once
// The contact pass's memory between frames: the world-space box of every
// enabled collider on an active object, filed in a grid of square cells on
// the ground plane (x, z), triggers and other boxes apart, and every
// overlapping pair with a trigger in it. A frame hands over only the objects
// that changed (moved, enabled, activated, added, removed); their boxes are
// filed again and only their pairs are looked for again, so a board that
// stands still costs nothing and a moving piece meets only its neighbours.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"

namespace eng {

struct ContactBox {
  ObjectId object;
  uint32_t collider = 0;
  Vec3 min{0}, max{0};
  bool trigger = false;
};

// One collider of one object; ordered as the scene's colliders are (slot,
// then collider), the generation telling a slot's new object from its last.
struct ColliderKey {
  ObjectId object;
  uint32_t collider = 0;
  friend bool operator<(const ColliderKey& a, const ColliderKey& b);
  friend bool operator==(const ColliderKey& a, const ColliderKey& b) {
    return a.object == b.object && a.collider == b.collider;
  }
};

// An overlap: the trigger first (of two triggers the earlier). Pairs sort in
// the order their contact events are sent.
struct ContactPair {
  ColliderKey first, second;
  friend bool operator<(const ContactPair& a, const ContactPair& b);
  friend bool operator==(const ContactPair& a, const ContactPair& b) {
    return a.first == b.first && a.second == b.second;
  }
};

class BroadPhase {
 public:
  // The side of a grid cell in world units: a little larger than a board
  // piece, so that most boxes lie in one to four cells. Any size gives the
  // same pairs; this one measured fastest.
  static constexpr float kCellSize = 8;

  // Replaces every box of the objects in the slots `changed` with `fresh`
  // (their boxes now; a box with NaN in it meets nothing). Returns the pairs
  // that began, in event order; valid until the next call.
  const std::vector<ContactPair>& Update(const std::vector<uint32_t>& changed,
                                         std::vector<ContactBox>& fresh);
  void Clear();
  const std::vector<ContactPair>& Pairs() const { return pairs_; }

 private:
  // A filed box, the cells it covers (inclusive) and their bins. A box over
  // too many cells, or too far out for a cell number, is filed as wide
  // instead: every changed box looks at the wide ones, and a changed wide box
  // at all boxes.
  static constexpr int32_t kMostCells = 16;
  struct Filed {
    ContactBox box;
    int32_t x0 = 0, z0 = 0, x1 = 0, z1 = 0;
    bool wide = false;
    bool live = false;
  };
  // The boxes of a cell, or of the wide list, by index into filed_.
  struct Bin {
    std::vector<uint32_t> triggers, others;
    std::vector<uint32_t>& For(const ContactBox& b) { return b.trigger ? triggers : others; }
  };

  bool Changed(ObjectId id) const { return id.index < mark_.size() && mark_[id.index]; }
  void Remove(uint32_t slot);
  uint32_t File(const ContactBox& box);
  bool GridCovers(const Filed& f) const;
  bool GrowGrid(const Filed& f);
  uint32_t BinAt(int32_t x, int32_t z);
  void FindPairs(uint32_t index);
  void Consider(const Filed& f, uint32_t otherIndex, bool checkCell, int32_t cellX, int32_t cellZ);

  std::vector<Filed> filed_;
  // The bins of each filed box's cells, x outer, z inner; apart, so that the
  // boxes a search reads lie close together.
  std::vector<std::array<uint32_t, kMostCells>> filedBins_;
  std::vector<uint32_t> freeFiled_;
  std::vector<std::vector<uint32_t>> ofSlot_;  // the filed boxes of each object slot
  // The cells from (gridX_, gridZ_) on, gridWidth_ a row: each one's bin in
  // bins_ plus one, or 0 until a box first lies there. The grid grows to take
  // in the boxes filed.
  int32_t gridX_ = 0, gridZ_ = 0, gridWidth_ = 0, gridDepth_ = 0;
  std::vector<uint32_t> grid_;
  std::vector<Bin> bins_;
  Bin wide_;
  std::vector<ContactPair> pairs_;  // sorted
  // Kept between frames so that a frame allocates nothing once warm.
  std::vector<uint8_t> mark_;
  std::vector<uint32_t> freshFiled_;
  std::vector<ContactPair> dropped_, found_, begun_, pairScratch_;
};

}  // namespace eng
