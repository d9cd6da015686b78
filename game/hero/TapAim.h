#pragma once
// Aiming without a swipe, on the object "aimArrows" under "GUI": a tap on a
// cell in line with the knight, or on one of the four arrow buttons that the
// accessibility settings switch on, shows the plan of a slide that way as a
// swipe would; a second tap the same way sends him. Any other tap takes the
// plan back. The rules, the plan and the slide are the knight's own
// (Controll::ShowPlan, PlaySwipe): only the way of choosing a heading differs.
//
// A tap is a press let go near where it went down, during which the stick
// chose no heading (a key or a gamepad push always does) and which did not
// go down on a button. The answer comes in the frame after the tap, as the
// hint's does, so that the knight has read the release first; a swipe sent
// starts one frame later still, the board recorded for undo in between.
#include <optional>

#include "engine/TypeInfo.h"

namespace game {

class Controll;

class TapAim : public eng::BehaviourOf<TapAim> {
 public:
  static constexpr const char* kTypeName = "TapAim";
  static void Describe(eng::TypeInfo<TapAim>& t);

  // How far a tap may drift from where it went down, a share of the screen's width.
  static constexpr float kTapSlop = 0.03f;

  void Update() override;

  // The arrow buttons' click: the button is the argument ("b_aimUp", ...).
  void Arrow(eng::GameObject button);

  // The heading from the knight at `hero` to the cell under `point`, if that
  // cell lies in line with him (his own cell is in no line).
  static std::optional<float> HeadingTo(eng::Vec3 hero, eng::Vec3 point);

 private:
  void ShowArrows();
  void ReadTap();
  std::optional<eng::Vec3> CellUnder(eng::Vec2 pointer) const;
  bool OverButton(eng::Vec2 pointer) const;
  Controll* ReadyHero() const;
  void Answer(Controll& hero, std::optional<float> heading);
  bool PlanOnShow() const;

  eng::Vec2 pressedAt_{0};
  bool pressCounts_ = false;  // the press under way may still be a tap
  // A tap's or an arrow's choice (nothing: a tap in no line), answered in
  // the next frame only: an undo that brings back a scene recorded with one
  // pending finds its frame long past.
  std::optional<std::optional<float>> asked_;
  uint64_t askedInFrame_ = 0;
  std::optional<float> aimed_;  // the heading whose plan is on show
  // Whether it was on show at the end of the last frame, and when the press
  // under way went down: the press itself takes the arrow away.
  bool shownBefore_ = false, shownAtPress_ = false;
  std::optional<float> sending_;  // the swipe to start in the next frame
  uint64_t sendAfterFrame_ = 0;
};

}  // namespace game
