/*
 * Gives the engine tests behaviours whose effects can be read back. One writes its entry points
 * and messages as text lines into a journal; the other counts how far its Update gets. The journal
 * is static and outlives each world, so a test must clear it before it starts. Since all probes
 * share it, the order of its lines shows the order of calls across objects.
 */
#pragma once
// Small behaviours used by the engine tests.
#include <string>
#include <vector>

#include "engine/Failure.h"
#include "engine/TypeInfo.h"
#include "engine/World.h"

namespace enginetest {

// Records its entry points into a shared journal.
class Probe : public eng::BehaviourOf<Probe> {
 public:
  static constexpr const char* kTypeName = "Probe";
  static void Describe(eng::TypeInfo<Probe>& t) {
    t.Field("label", &Probe::label)
        .Field("count", &Probe::count)
        .Field("speed", &Probe::speed)
        .Field("flag", &Probe::flag)
        .Field("target", &Probe::target)
        .Field("list", &Probe::list)
        .Field("offset", &Probe::offset)
        .Message("Ping", &Probe::Ping)
        .Message("Add", &Probe::Add)
        .Message("Say", &Probe::Say)
        .Method("Click", &Probe::Click);
  }
  // The list is created on first use, and every source file that includes this header shares it.
  static std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
  }
  void Awake() override { Journal().push_back("awake " + label); }
  void Start() override { Journal().push_back("start " + label); }
  void Update() override {
    ++updates;
    Journal().push_back("update " + label);
  }
  void OnTriggerEnter(eng::GameObject other) override {
    Journal().push_back("contact " + label + " " + other.Name());
  }
  void OnDestroy() override { Journal().push_back("destroy " + label); }
  void Ping() { Journal().push_back("ping " + label); }
  // Leaves no journal line; tests read the sum from count.
  void Add(int v) { count += v; }
  void Say(const std::string& s) { Journal().push_back(label + " says " + s); }
  // An empty object is written as "-", so a click without an argument still shows.
  void Click(eng::GameObject arg) { Journal().push_back("click " + (arg ? arg.Name() : "-")); }

  std::string label;
  int count = 0;
  float speed = 0;
  bool flag = false;
  eng::GameObject target;
  std::vector<eng::GameObject> list;
  eng::Vec3 offset{0};
  int updates = 0;
};

// Needs the object "Needed" in Update; stops there when it is missing.
class NeedsObject : public eng::BehaviourOf<NeedsObject> {
 public:
  static constexpr const char* kTypeName = "NeedsObject";
  static void Describe(eng::TypeInfo<NeedsObject>&) {}
  void Update() override {
    ++reached;
    // The counters stand on either side of this check: two frames without the object give reached
    // 2 and passed 0.
    RequireObject("Needed");
    ++passed;
  }
  int reached = 0;
  int passed = 0;
};

}  // namespace enginetest
