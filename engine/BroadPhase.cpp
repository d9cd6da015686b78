#include "engine/BroadPhase.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <tuple>

namespace eng {
namespace {

// Beyond this a box is filed as wide: its cell numbers would not fit an int.
constexpr float kFarthest = 1e6f;
// The grid's cells at most (4 MiB of bin numbers, some 8 km a side); a box
// that the grid could take in only beyond this is filed as wide.
constexpr int64_t kMostGridCells = int64_t{1} << 20;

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

ColliderKey KeyOf(const ContactBox& b) { return {b.object, b.collider}; }

int32_t CellOf(float v) { return static_cast<int32_t>(std::floor(v / BroadPhase::kCellSize)); }

void Erase(std::vector<uint32_t>& list, uint32_t index) {
  auto it = std::find(list.begin(), list.end(), index);
  *it = list.back();
  list.pop_back();
}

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
  filed_.clear();
  filedBins_.clear();
  freeFiled_.clear();
  ofSlot_.clear();
  gridX_ = gridZ_ = gridWidth_ = gridDepth_ = 0;
  grid_.clear();
  bins_.clear();
  wide_ = {};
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
  for (uint32_t slot : changed) Remove(slot);
  freshFiled_.clear();
  for (const ContactBox& box : fresh) freshFiled_.push_back(File(box));
  found_.clear();
  for (uint32_t index : freshFiled_) FindPairs(index);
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

bool BroadPhase::GridCovers(const Filed& f) const {
  return f.x0 >= gridX_ && f.z0 >= gridZ_ && f.x1 < gridX_ + gridWidth_ &&
         f.z1 < gridZ_ + gridDepth_;
}

// Makes the grid cover the cells of `f`, with room to spare on every side so
// that it seldom grows again; false when it would grow too large.
bool BroadPhase::GrowGrid(const Filed& f) {
  const int32_t spare = std::max({8, gridWidth_ / 2, gridDepth_ / 2});
  const bool empty = grid_.empty();
  const int32_t x0 = std::min(empty ? f.x0 : gridX_, f.x0) - spare;
  const int32_t z0 = std::min(empty ? f.z0 : gridZ_, f.z0) - spare;
  const int32_t x1 = std::max(empty ? f.x1 : gridX_ + gridWidth_ - 1, f.x1) + spare;
  const int32_t z1 = std::max(empty ? f.z1 : gridZ_ + gridDepth_ - 1, f.z1) + spare;
  const int64_t width = int64_t{x1} - x0 + 1, depth = int64_t{z1} - z0 + 1;
  if (width * depth > kMostGridCells) return false;
  std::vector<uint32_t> grown(static_cast<size_t>(width * depth), 0);
  for (int32_t z = 0; z < gridDepth_; ++z) {
    for (int32_t x = 0; x < gridWidth_; ++x) {
      grown[static_cast<size_t>((gridZ_ + z - z0) * width + (gridX_ + x - x0))] =
          grid_[static_cast<size_t>(z * gridWidth_ + x)];
    }
  }
  grid_.swap(grown);
  gridX_ = x0;
  gridZ_ = z0;
  gridWidth_ = static_cast<int32_t>(width);
  gridDepth_ = static_cast<int32_t>(depth);
  return true;
}

uint32_t BroadPhase::BinAt(int32_t x, int32_t z) {
  uint32_t& bin = grid_[static_cast<size_t>((z - gridZ_) * gridWidth_ + (x - gridX_))];
  if (bin == 0) {
    bins_.emplace_back();
    bin = static_cast<uint32_t>(bins_.size());
  }
  return bin - 1;
}

// Takes the boxes of the object in `slot` out of their bins.
void BroadPhase::Remove(uint32_t slot) {
  if (slot >= ofSlot_.size()) return;
  for (uint32_t index : ofSlot_[slot]) {
    Filed& f = filed_[index];
    if (f.wide) {
      Erase(wide_.For(f.box), index);
    } else {
      const int32_t cells = (f.x1 - f.x0 + 1) * (f.z1 - f.z0 + 1);
      for (int32_t k = 0; k < cells; ++k) Erase(bins_[filedBins_[index][k]].For(f.box), index);
    }
    f.live = false;
    freeFiled_.push_back(index);
  }
  ofSlot_[slot].clear();
}

uint32_t BroadPhase::File(const ContactBox& box) {
  uint32_t index = static_cast<uint32_t>(filed_.size());
  if (freeFiled_.empty()) {
    filed_.emplace_back();
    filedBins_.emplace_back();
  } else {
    index = freeFiled_.back();
    freeFiled_.pop_back();
  }
  Filed& f = filed_[index];
  f.box = box;
  f.live = true;
  const bool near = std::max({std::fabs(box.min.x), std::fabs(box.max.x), std::fabs(box.min.z),
                              std::fabs(box.max.z)}) < kFarthest;
  if (near) {
    f.x0 = CellOf(box.min.x);
    f.x1 = CellOf(box.max.x);
    f.z0 = CellOf(box.min.z);
    f.z1 = CellOf(box.max.z);
  }
  f.wide = !near || f.x1 - f.x0 >= kMostCells || f.z1 - f.z0 >= kMostCells ||
           (f.x1 - f.x0 + 1) * (f.z1 - f.z0 + 1) > kMostCells || (!GridCovers(f) && !GrowGrid(f));
  if (f.wide) {
    wide_.For(box).push_back(index);
  } else {
    int32_t k = 0;
    for (int32_t x = f.x0; x <= f.x1; ++x) {
      for (int32_t z = f.z0; z <= f.z1; ++z) {
        filedBins_[index][k] = BinAt(x, z);
        bins_[filedBins_[index][k++]].For(box).push_back(index);
      }
    }
  }
  const uint32_t slot = box.object.index;
  if (slot >= ofSlot_.size()) ofSlot_.resize(slot + 1);
  ofSlot_[slot].push_back(index);
  return index;
}

// Every filed box that overlaps the changed one at `index` and makes a pair
// with it (a trigger meets every box, another box only triggers).
void BroadPhase::FindPairs(uint32_t index) {
  const Filed& f = filed_[index];
  const bool all = f.box.trigger;
  if (f.wide) {
    for (uint32_t other = 0; other < filed_.size(); ++other) {
      const Filed& o = filed_[other];
      if (o.live && (all || o.box.trigger)) Consider(f, other, false, 0, 0);
    }
    return;
  }
  int32_t k = 0;
  for (int32_t x = f.x0; x <= f.x1; ++x) {
    for (int32_t z = f.z0; z <= f.z1; ++z) {
      const Bin& bin = bins_[filedBins_[index][k++]];
      for (uint32_t other : bin.triggers) Consider(f, other, true, x, z);
      if (!all) continue;
      for (uint32_t other : bin.others) Consider(f, other, true, x, z);
    }
  }
  for (uint32_t other : wide_.triggers) Consider(f, other, false, 0, 0);
  if (all) {
    for (uint32_t other : wide_.others) Consider(f, other, false, 0, 0);
  }
}

// Takes the pair of `f` (a changed box) and the box at `otherIndex` when they
// overlap. Two boxes that share several cells meet in each: the pair counts
// only in the cell (cellX, cellZ) where their shared cells begin. A pair of
// two changed objects is taken once, from the side whose key comes first.
void BroadPhase::Consider(const Filed& f, uint32_t otherIndex, bool checkCell, int32_t cellX,
                          int32_t cellZ) {
  const Filed& o = filed_[otherIndex];
  if (o.box.object == f.box.object) return;
  if (checkCell && (std::max(f.x0, o.x0) != cellX || std::max(f.z0, o.z0) != cellZ)) return;
  if (!Overlap(o.box, f.box)) return;
  const ColliderKey a = KeyOf(f.box), b = KeyOf(o.box);
  if (Changed(o.box.object) && b < a) return;
  const bool aFirst = f.box.trigger && (!o.box.trigger || a < b);
  found_.push_back(aFirst ? ContactPair{a, b} : ContactPair{b, a});
}

}  // namespace eng
