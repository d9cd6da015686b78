#pragma once
// The return reminders: every start of its scene cancels the two reminders of
// the previous start and schedules them again, 24 and 100 hours ahead, in
// Russian on Russian devices and in English on all others.
#include <string>

#include "engine/TypeInfo.h"

namespace eng {
struct NotificationChannel;
}

namespace game {

class NotyManager : public eng::BehaviourOf<NotyManager> {
 public:
  static constexpr const char* kTypeName = "NotyManager";
  static void Describe(eng::TypeInfo<NotyManager>& t);

  static constexpr const char* kChannelId = "channel_id";
  // The reminder channel, registered on every start.
  static eng::NotificationChannel Channel();

  void Start() override;

  // The 24-hour reminder, its id saved under "Notify".
  void Notify();
  // The 100-hour reminder, its id saved under "Notify4".
  void Notify4();

  std::string Titles() const;
  std::string Descript() const;
  std::string Titles2() const;
  std::string Descript2() const;

 private:
  bool Russian() const;
  void Remind(const char* idKey, const std::string& title, const std::string& text, int hours);
};

}  // namespace game
