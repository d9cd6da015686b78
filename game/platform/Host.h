#pragma once
// The host application behind the SDK bridge: static methods called by name
// with text arguments. Each build provides one; the headless host records the
// calls so tests and the runner's trace can see them.
#include <functional>
#include <string>
#include <vector>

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

  // The host the bridge uses; a HeadlessHost until a front-end installs its own.
  static Host& Current();
  static void Install(Host* host);  // null puts the headless host back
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
