// The desktop's and the web's own host for the SDK bridge. No advert network
// stands behind these builds, so nothing pretends to be one: banners show
// nothing and take no room, interstitial requests are answered at once, and a
// rewarded video becomes a small question (skip this level? unlock this
// knight?) whose yes reports the video watched ("SDKCallBack" to the bridge)
// and whose no abandons it. The agreement page opens as a page over the game.
// Both speak the game's language, from its string tables. While a dialog is up
// the game waits.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "frontends/render/Overlay.h"
#include "game/platform/Host.h"

namespace rookery::frontend {

class StandaloneHost : public game::Host {
 public:
  enum class Dialog { None, Reward, Agreement };

  using Deliver = std::function<void(const std::string& object, const std::string& message)>;
  // The game's text for a key of its string tables, in its language then.
  using TextOf = std::function<std::string(const std::string& key)>;
  // `deliver` sends the reward message to the named object; `text` gives the
  // dialog's texts when it is drawn.
  StandaloneHost(Deliver deliver, TextOf text)
      : deliver_(std::move(deliver)), text_(std::move(text)) {}

  void CallStatic(const std::string& activityClass, const std::string& method,
                  const std::vector<std::string>& args) override;

  // True while a dialog covers the game.
  bool Showing() const { return dialog_ != Dialog::None; }
  Dialog Shown() const { return dialog_; }
  // The dialog's yes (a rewarded video counts as watched) or no / close.
  void Answer(bool yes);
  // A tap at `at` (picture pixels); returns true when a dialog took it.
  bool Tap(glm::vec2 at, glm::vec2 picture);
  // The open dialog's buttons, yes (or close) first: label, centre and size
  // in the picture's pixels.
  struct ShownButton {
    bool yes;
    std::string label;
    glm::vec2 centre, size;
  };
  std::vector<ShownButton> Buttons(glm::vec2 picture) const;
  // What the open dialog asks or says.
  std::string Question() const;
  // `screen`: the whole screen in the picture's pixels (left, top, right, bottom).
  void AddTo(render::Overlay& overlay, glm::vec2 picture, glm::vec4 screen) const;

  // Every call, in order, by method name.
  const std::vector<std::string>& Recorded() const { return recorded_; }

 private:
  struct Box {
    glm::vec2 centre, size;
    bool Holds(glm::vec2 at) const;
  };
  // The dialog's panel and its buttons (no is absent from the agreement page).
  static glm::vec2 Frame(glm::vec2 picture);
  Box Panel(glm::vec2 picture) const;
  Box YesButton(glm::vec2 picture) const;
  Box NoButton(glm::vec2 picture) const;
  void AddButton(render::Overlay& overlay, const Box& box, const std::string& label,
                 eng::Color colour, float unit) const;
  // The string table's text for `key` in the game's language.
  std::string Text(const std::string& key) const;

  Deliver deliver_;
  TextOf text_;
  Dialog dialog_ = Dialog::None;
  std::string questionKey_;
  std::string rewardObject_, rewardMessage_;
  std::vector<std::string> recorded_;
};

}  // namespace rookery::frontend
