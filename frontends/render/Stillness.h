// Which of a frame's draws stand still, and so can be kept in the still layer
// (StillLayer) instead of being drawn again every frame.
//
// A draw stands still when its object has drawn it alike (model, material,
// matrix, colour, text, ...) for the last kSettleFrames frames; it must settle
// for a few frames first, so that a piece which moves now and then does not
// remake the layer each time it stops, and longer each time it changes again
// after it settled. A particle effect (one object drawing
// many meshes) and anything inside a scroll view never stand still.
//
// The layer is drawn first and what moves over it, so a see-through draw (a
// shadow, sprite or text) may only be kept when that order changes nothing:
// when nothing that moves covers it on the screen (an opaque piece would
// otherwise hide a text it stands behind), and no see-through draw that comes
// before it and is drawn over the layer covers it.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "frontends/render/DrawList.h"

namespace rookery::render {

// A rectangle on the screen in normalised device coordinates: left, bottom,
// right, top.
using ScreenBox = glm::vec4;

// A frame's draws that the still layer holds, in the order it draws them.
struct StillPart {
  std::vector<DrawItem> opaque;       // pieces, nearest first
  std::vector<Shadow> shadows;        // drawn before the see-through items
  std::vector<DrawItem> transparent;  // back to front
  // Where the draws that are not held may cover the layer this frame.
  std::vector<ScreenBox> over;
  // Everything the layer shows, as bytes: two frames whose still parts have
  // the same signature (and the same view, sky and board) look alike.
  std::string signature;
};

class Stillness {
 public:
  static constexpr int kSettleFrames = 8;
  static constexpr int kLongestSettle = 1024;

  // Where on the screen a draw may cover pixels (it need not be tight).
  using Bounds = std::function<ScreenBox(const DrawItem&)>;

  // Moves the still part of `frame` (its opaque pieces, shadows and
  // see-through items; the board and the water always stand still) into the
  // result; `frame` keeps, in order, what is to be drawn over the layer. Call
  // once a frame: an object not seen in a frame is forgotten.
  StillPart Split(Frame& frame, const Bounds& bounds);

 private:
  struct Key {
    eng::ObjectId object;
    int slot;  // mesh, sprite, text or shadow
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      return (static_cast<size_t>(k.object.index) * 31 + k.object.generation) * 4 +
             static_cast<size_t>(k.slot);
    }
  };
  struct Seen {
    std::string signature;
    int frames = 0;              // frames drawn alike, this one included
    int settle = kSettleFrames;  // frames it must stand still to be kept
    int draws = 0;               // this frame's draws in the slot
    uint64_t frame = 0;
  };
  // Counts this frame's draw of the object's slot; whether it has settled is
  // known once all are counted (Settled).
  void Count(const Key& key, std::string signature, bool movable);
  bool Settled(const Key& key) const;

  std::unordered_map<Key, Seen, KeyHash> seen_;
  uint64_t frame_ = 0;
};

// The bytes that tell one draw from another.
std::string Signature(const DrawItem& item);
std::string Signature(const Shadow& shadow);

}  // namespace rookery::render
