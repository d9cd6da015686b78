// The web game's host for the SDK bridge. Every static method the bridge calls
// goes to the page's JavaScript object window.RookeryHost, by its name, with
// the call's text arguments. The page fills that object with the game's own
// standalone host (rookery_standalone), which shows no adverts; a hosting page
// replaces the methods it serves with a real advert SDK and reports a watched
// video with RookeryHost.sendMessage(object, message). A method the object
// lacks falls back to the standalone host here.
#pragma once

#include "game/platform/Host.h"

namespace rookery::web {

class WebHost : public game::Host {
 public:
  void CallStatic(const std::string& activityClass, const std::string& method,
                  const std::vector<std::string>& args) override;
};

}  // namespace rookery::web
