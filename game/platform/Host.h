#pragma once
// The host application behind the SDK bridge: static methods called by name
// with text arguments. Each build lends one to its world; the headless host
// (a world's default) records the calls so tests and the runner's trace can
// see them.
#include <functional>
#include <string>
#include <vector>

namespace eng {
class World;
}

namespace game {

struct HostCall {
  std::string method;
  std::vector<std::string> args;
};

class Host {
 public:
  virtual ~Host() = default;
  // `activityClass` is the host activity class name setting.
  virtual void CallStatic(const std::string& activityClass, const std::string& method,
                          const std::vector<std::string>& args) = 0;

  // The world's host: the one lent to it, else a HeadlessHost of its own.
  static Host& Of(eng::World& world);
  // Lends `host` to the world (not owned); null puts a headless host back.
  static void Install(eng::World& world, Host* host);
};

class HeadlessHost : public Host {
 public:
  void CallStatic(const std::string& activityClass, const std::string& method,
                  const std::vector<std::string>& args) override;
  const std::vector<HostCall>& Calls() const { return calls_; }
  void Clear() { calls_.clear(); }
  // Called for each call as it happens (the runner's trace).
  std::function<void(const HostCall&)> onCall;

 private:
  std::vector<HostCall> calls_;
};

}  // namespace game
