#include "frontends/web/WebHost.h"

#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "frontends/web/App.h"

namespace {

// Returns 1 when window.RookeryHost has the method and it ran. The bodies are
// JavaScript, kept out of clang-format's hands.
// clang-format off
EM_JS(int, rookery_host_call, (const char* activity, const char* method, const char* args), {
  const host = window.RookeryHost;
  const name = UTF8ToString(method);
  if (!host || typeof host[name] != "function") return 0;
  host.activityClass = UTF8ToString(activity);
  try {
    host[name].apply(host, JSON.parse(UTF8ToString(args)));
  } catch (e) {
    console.error("RookeryHost." + name + " failed: " + e);
  }
  return 1;
});
// clang-format on

std::vector<std::string> ParseArgs(const char* json) {
  std::vector<std::string> args;
  // From a std::string, as the other readers parse: no parser for C strings in the code.
  const nlohmann::json parsed =
      nlohmann::json::parse(std::string(json ? json : ""), nullptr, false);
  if (!parsed.is_array()) return args;
  for (const auto& arg : parsed)
    args.push_back(arg.is_string() ? arg.get<std::string>() : arg.dump());
  return args;
}

}  // namespace

namespace rookery::web {

void WebHost::CallStatic(const std::string& activityClass, const std::string& method,
                         const std::vector<std::string>& args) {
  const std::string json = nlohmann::json(args).dump();
  if (rookery_host_call(activityClass.c_str(), method.c_str(), json.c_str())) return;
  if (frontend::GameSession* session = Session())
    session->OwnHost().CallStatic(activityClass, method, args);
}

}  // namespace rookery::web

// Called by the page's default RookeryHost methods: the game's own host.
extern "C" EMSCRIPTEN_KEEPALIVE void rookery_standalone(const char* method, const char* args) {
  if (rookery::frontend::GameSession* session = rookery::web::Session())
    session->OwnHost().CallStatic("", method ? method : "", ParseArgs(args));
}

// RookeryHost.sendMessage(object, message): an SDK's answer, e.g. a rewarded
// video watched to its end sends "SDKCallBack" to "ASSDK".
extern "C" EMSCRIPTEN_KEEPALIVE void rookery_send_message(const char* object, const char* message) {
  rookery::frontend::GameSession* session = rookery::web::Session();
  if (!session || !object || !message) return;
  eng::Log::Debug(std::string("host: ") + message + " to " + object);
  session->Deliver(object, message);
}
