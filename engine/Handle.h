#pragma once
// Generation-checked handles. An object is reached through its slot index and
// the generation it had when the handle was made; once the object is gone its
// slot's generation moves on and every old handle reads as null.
#include <cstdint>
#include <functional>

namespace eng {

struct ObjectId {
  uint32_t index = 0;  // 0 is never a live slot
  uint32_t generation = 0;

  explicit operator bool() const { return index != 0; }
  friend bool operator==(const ObjectId& a, const ObjectId& b) {
    return a.index == b.index && a.generation == b.generation;
  }
  friend bool operator!=(const ObjectId& a, const ObjectId& b) { return !(a == b); }
};

}  // namespace eng

template <>
struct std::hash<eng::ObjectId> {
  size_t operator()(const eng::ObjectId& id) const noexcept {
    return std::hash<uint64_t>()((static_cast<uint64_t>(id.generation) << 32) | id.index);
  }
};
