#pragma once
// The contact pass's memory between frames: the world-space box of every
// enabled collider on an active object, sorted along x (all of them, and the
// triggers apart), and every overlapping pair with a trigger in it. A frame
// hands over only the objects that changed (moved, enabled, activated, added,
// removed); their boxes are replaced and only their pairs are looked for
// again, so a board that stands still costs nothing.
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
  // Replaces every box of the objects in the slots `changed` with `fresh`
  // (their boxes now; a box with NaN in it meets nothing). Returns the pairs
  // that began, in event order; valid until the next call.
  const std::vector<ContactPair>& Update(const std::vector<uint32_t>& changed,
                                         std::vector<ContactBox>& fresh);
  void Clear();
  const std::vector<ContactPair>& Pairs() const { return pairs_; }

 private:
  // Boxes sorted by min.x, and the widest of them along x: a box that starts
  // further left than `min.x - widest` ends before `min.x`.
  struct SortedBoxes {
    std::vector<ContactBox> boxes;
    float widest = 0;
  };
  bool Changed(ObjectId id) const { return id.index < mark_.size() && mark_[id.index]; }
  void Replace(SortedBoxes& list, const std::vector<ContactBox>& fresh, bool triggersOnly);
  void FindPairs(const ContactBox& box, const SortedBoxes& in);

  SortedBoxes all_, triggers_;
  std::vector<ContactPair> pairs_;  // sorted
  // Kept between frames so that a frame allocates nothing once warm.
  std::vector<uint8_t> mark_;
  std::vector<ContactBox> merged_;
  std::vector<ContactPair> dropped_, found_, begun_, pairScratch_;
};

}  // namespace eng
