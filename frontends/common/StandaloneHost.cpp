/*
 * Turns the bridge's calls into at most one open dialog. CallStatic opens it, and Tap or Answer
 * closes it; a yes to a reward question is what sends the stored message through deliver_.
 * Drawing, hit testing and Buttons work out the same boxes afresh from the picture's size, so
 * AddTo and Tap must be given the same picture for taps to land on what is drawn.
 */
#include "StandaloneHost.h"

#include <algorithm>

namespace rookery::frontend {
namespace {

// The bridge's group code for unlocking a skin; every other rewarded video
// skips a level.
constexpr const char* kSkinGroup = "B";

const eng::Color kPanelColour{0.12f, 0.36f, 0.52f, 1.0f};
const eng::Color kInk{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

bool StandaloneHost::Box::Holds(glm::vec2 at) const {
  const glm::vec2 d = glm::abs(at - centre);
  return d.x <= size.x * 0.5f && d.y <= size.y * 0.5f;
}

void StandaloneHost::CallStatic(const std::string& /*activityClass*/, const std::string& method,
                                const std::vector<std::string>& args) {
  // Recorded before the name is looked at, so a method that opens nothing still leaves its trace.
  recorded_.push_back(method);
  if (method == "showVideo") {
    dialog_ = Dialog::Reward;
    // Missing arguments become empty strings. A call during an open dialog replaces it, and the
    // earlier one goes unanswered.
    rewardObject_ = args.size() > 0 ? args[0] : "";
    rewardMessage_ = args.size() > 1 ? args[1] : "";
    questionKey_ = args.size() > 2 && args[2] == kSkinGroup ? "unlockAsk" : "skipAsk";
  } else if (method == "showAgreement") {
    dialog_ = Dialog::Agreement;
  }
}

std::string StandaloneHost::Text(const std::string& key) const { return text_ ? text_(key) : key; }

void StandaloneHost::Answer(bool yes) {
  // Worked out before dialog_ is cleared, since it depends on which dialog was open. Without a
  // target object a yes just closes.
  const bool reward = dialog_ == Dialog::Reward && yes && !rewardObject_.empty();
  // Closed before delivering, so that a dialog opened from within deliver_ is not shut again here.
  dialog_ = Dialog::None;
  if (reward) deliver_(rewardObject_, rewardMessage_);
}

// The dialog is laid out in a 9:16 frame centred in the picture: on a taller
// screen it keeps its proportions rather than stretching with the height.
glm::vec2 StandaloneHost::Frame(glm::vec2 picture) {
  // A 1080 x 2400 picture gives a 1080 x 1920 frame; a 1920 x 1080 one is kept whole.
  return {picture.x, std::min(picture.y, picture.x * 16.0f / 9.0f)};
}

StandaloneHost::Box StandaloneHost::Panel(glm::vec2 picture) const {
  const glm::vec2 frame = Frame(picture);
  const glm::vec2 centre(picture.x * 0.5f, picture.y * 0.5f - frame.y * 0.03f);
  if (dialog_ == Dialog::Agreement) return {centre, frame * 0.86f};
  return {centre, {frame.x * 0.8f, frame.y * 0.22f}};
}

StandaloneHost::Box StandaloneHost::YesButton(glm::vec2 picture) const {
  const Box panel = Panel(picture);
  const glm::vec2 frame = Frame(picture);
  const glm::vec2 size(frame.x * 0.3f, frame.y * 0.065f);
  // The button's lower edge ends 0.4 of its height above the panel's.
  const float y = panel.centre.y + panel.size.y * 0.5f - size.y * 0.9f;
  if (dialog_ == Dialog::Agreement) return {{picture.x * 0.5f, y}, size};
  return {{picture.x * 0.33f, y}, size};
}

StandaloneHost::Box StandaloneHost::NoButton(glm::vec2 picture) const {
  const Box yes = YesButton(picture);
  // Yes mirrored about the middle: centres at 0.33 and 0.67 of the width, each 0.3 wide, leave a
  // gap of 0.04.
  return {{picture.x - yes.centre.x, yes.centre.y}, yes.size};
}

bool StandaloneHost::Tap(glm::vec2 at, glm::vec2 picture) {
  if (!Showing()) return false;
  if (YesButton(picture).Holds(at)) {
    Answer(true);
  } else if (dialog_ == Dialog::Reward && NoButton(picture).Holds(at)) {
    Answer(false);
  }
  // A tap beside the buttons is taken too, so it never reaches the game underneath.
  return true;
}

std::vector<StandaloneHost::ShownButton> StandaloneHost::Buttons(glm::vec2 picture) const {
  if (!Showing()) return {};
  const Box yes = YesButton(picture);
  if (dialog_ == Dialog::Agreement) return {{true, Text("close"), yes.centre, yes.size}};
  const Box no = NoButton(picture);
  return {{true, Text("yes"), yes.centre, yes.size}, {false, Text("no"), no.centre, no.size}};
}

std::string StandaloneHost::Question() const {
  if (dialog_ == Dialog::Agreement) return Text("privacy") + "\n" + Text("agreement");
  // questionKey_ outlives its dialog, hence the check.
  return Showing() ? Text(questionKey_) : "";
}

void StandaloneHost::AddButton(render::Overlay& overlay, const Box& box, const std::string& label,
                               eng::Color colour, float unit) const {
  overlay.push_back({"panel", box.centre, box.size, colour, "", 0.0f});
  overlay.push_back({"", box.centre, {}, {0.1f, 0.2f, 0.3f, 1.0f}, label, 3.6f * unit});
}

void StandaloneHost::AddTo(render::Overlay& overlay, glm::vec2 picture, glm::vec4 screen) const {
  if (!Showing()) return;
  // A hundredth of the frame's height: 19.2 pixels for 1920, which makes the question's text size
  // 76.8.
  const float unit = Frame(picture).y / 100.0f;
  const glm::vec2 screenCentre((screen.x + screen.z) * 0.5f, (screen.y + screen.w) * 0.5f);
  const glm::vec2 screenSize(screen.z - screen.x, screen.w - screen.y);
  overlay.push_back({"quad", screenCentre, screenSize, {0.02f, 0.05f, 0.1f, 0.6f}, "", 0.0f});
  const Box panel = Panel(picture);
  overlay.push_back({"panel", panel.centre, panel.size, kPanelColour, "", 0.0f});
  const float top = panel.centre.y - panel.size.y * 0.5f;
  if (dialog_ == Dialog::Agreement) {
    overlay.push_back(
        {"", {panel.centre.x, top + 7.0f * unit}, {}, kInk, Text("privacy"), 4.4f * unit});
    overlay.push_back(
        {"", {panel.centre.x, top + 38.0f * unit}, {}, kInk, Text("agreement"), 3.0f * unit});
    AddButton(overlay, YesButton(picture), Text("close"), {1.0f, 1.0f, 1.0f, 1.0f}, unit);
    return;
  }
  overlay.push_back(
      {"", {panel.centre.x, top + 6.5f * unit}, {}, kInk, Text(questionKey_), 4.0f * unit});
  AddButton(overlay, YesButton(picture), Text("yes"), {0.98f, 0.84f, 0.3f, 1.0f}, unit);
  AddButton(overlay, NoButton(picture), Text("no"), {1.0f, 1.0f, 1.0f, 1.0f}, unit);
}

}  // namespace rookery::frontend
