#include "engine/BroadPhase.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <tuple>

namespace eng {
namespace {

bool Overlap(const ContactBox& a, const ContactBox& b) {
  // Touching faces do not count: neighbouring cells share an edge.
  const float eps = 1e-4f;
  for (int i = 0; i < 3; ++i) {
    if (a.max[i] <= b.min[i] + eps || b.max[i] <= a.min[i] + eps) return false;
  }
  return true;
}

bool HasNaN(const ContactBox& b) {
  for (int i = 0; i < 3; ++i) {
    if (std::isnan(b.min[i]) || std::isnan(b.max[i])) return true;
  }
  return false;
}

bool LeftOf(const ContactBox& a, const ContactBox& b) { return a.min.x < b.min.x; }

ColliderKey KeyOf(const ContactBox& b) { return {b.object, b.collider}; }

}  // namespace

bool operator<(const ColliderKey& a, const ColliderKey& b) {
  return std::tie(a.object.index, a.collider, a.object.generation) <
         std::tie(b.object.index, b.collider, b.object.generation);
}

bool operator<(const ContactPair& a, const ContactPair& b) {
  if (!(a.first == b.first)) return a.first < b.first;
  return a.second < b.second;
}

void BroadPhase::Clear() {
  all_ = {};
  triggers_ = {};
  pairs_.clear();
}

const std::vector<ContactPair>& BroadPhase::Update(const std::vector<uint32_t>& changed,
                                                   std::vector<ContactBox>& fresh) {
  begun_.clear();
  if (changed.empty()) return begun_;
  for (uint32_t slot : changed) {
    if (slot >= mark_.size()) mark_.resize(slot + 1, 0);
    mark_[slot] = 1;
  }
  fresh.erase(std::remove_if(fresh.begin(), fresh.end(), HasNaN), fresh.end());
  std::sort(fresh.begin(), fresh.end(), LeftOf);
  // The pairs of changed objects are looked for again; the others stand.
  dropped_.clear();
  size_t kept = 0;
  for (const ContactPair& p : pairs_) {
    if (Changed(p.first.object) || Changed(p.second.object)) {
      dropped_.push_back(p);
    } else {
      pairs_[kept++] = p;
    }
  }
  pairs_.resize(kept);
  Replace(all_, fresh, false);
  Replace(triggers_, fresh, true);
  found_.clear();
  for (const ContactBox& box : fresh) FindPairs(box, box.trigger ? all_ : triggers_);
  std::sort(found_.begin(), found_.end());
  std::set_difference(found_.begin(), found_.end(), dropped_.begin(), dropped_.end(),
                      std::back_inserter(begun_));
  pairScratch_.clear();
  std::merge(pairs_.begin(), pairs_.end(), found_.begin(), found_.end(),
             std::back_inserter(pairScratch_));
  pairs_.swap(pairScratch_);
  for (uint32_t slot : changed) mark_[slot] = 0;
  return begun_;
}

// Drops the boxes of changed objects and merges the fresh ones in, keeping
// the order along x; one pass over the list.
void BroadPhase::Replace(SortedBoxes& list, const std::vector<ContactBox>& fresh,
                         bool triggersOnly) {
  merged_.clear();
  list.widest = 0;
  auto take = [&](const ContactBox& b) {
    merged_.push_back(b);
    list.widest = std::max(list.widest, b.max.x - b.min.x);
  };
  auto next = fresh.begin();
  auto skipOthers = [&] {
    while (next != fresh.end() && triggersOnly && !next->trigger) ++next;
  };
  skipOthers();
  for (const ContactBox& b : list.boxes) {
    if (Changed(b.object)) continue;
    for (; next != fresh.end() && LeftOf(*next, b); skipOthers()) take(*next++);
    take(b);
  }
  for (; next != fresh.end(); skipOthers()) take(*next++);
  list.boxes.swap(merged_);
}

// Every box of `in` that overlaps `box` (a changed one), as pairs; a pair of
// two changed objects is taken once, from the side whose key comes first.
void BroadPhase::FindPairs(const ContactBox& box, const SortedBoxes& in) {
  auto other = std::lower_bound(in.boxes.begin(), in.boxes.end(), box.min.x - in.widest,
                                [](const ContactBox& b, float x) { return b.min.x < x; });
  for (; other != in.boxes.end() && other->min.x < box.max.x; ++other) {
    if (other->object == box.object || !Overlap(*other, box)) continue;
    const ColliderKey a = KeyOf(box), b = KeyOf(*other);
    if (Changed(other->object) && b < a) continue;
    const bool aFirst = box.trigger && (!other->trigger || a < b);
    found_.push_back(aFirst ? ContactPair{a, b} : ContactPair{b, a});
  }
}

}  // namespace eng
