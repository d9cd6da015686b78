#pragma once
// The searches' record of where they have been: node numbers filed by a hash
// of their key, in one flat array probed in line. The keys themselves stay in
// the caller's list of nodes, so a state is stored once, and filing one costs
// no allocation of its own.
#include <cstdint>
#include <vector>

namespace solve {

class StateTable {
 public:
  // Files `node` under `hash` and returns -1, unless a node filed under the
  // same hash is `same` as it: then that node's number, and nothing is filed.
  template <class Same>
  int Insert(uint64_t hash, int node, Same same) {
    if ((count_ + 1) * 4 > slots_.size() * 3) Grow();
    const auto tag = static_cast<uint32_t>(hash);
    for (size_t i = tag & mask_;; i = (i + 1) & mask_) {
      Slot& slot = slots_[i];
      if (slot.node < 0) {
        slot = {tag, node};
        ++count_;
        return -1;
      }
      if (slot.tag == tag && same(slot.node)) return slot.node;
    }
  }

  size_t Size() const { return count_; }

 private:
  struct Slot {
    uint32_t tag = 0;
    int32_t node = -1;
  };

  void Grow() {
    std::vector<Slot> old(slots_.empty() ? 1024 : slots_.size() * 2);
    old.swap(slots_);
    mask_ = slots_.size() - 1;
    for (const Slot& s : old) {
      if (s.node < 0) continue;
      size_t i = s.tag & mask_;
      while (slots_[i].node >= 0) i = (i + 1) & mask_;
      slots_[i] = s;
    }
  }

  std::vector<Slot> slots_;
  size_t mask_ = 0;
  size_t count_ = 0;
};

}  // namespace solve
