/*
 * Forwards a behaviour's helpers to the world that holds it, which the header only declares;
 * world_ starts null, so none of them may be called, even from a constructor, before it is set.
 */
#include "engine/Behaviour.h"

#include "engine/Failure.h"
#include "engine/World.h"

namespace eng {

GameObject Behaviour::Find(const std::string& name) const { return world_->Find(name); }

GameObject Behaviour::RequireObject(const std::string& name) const {
  return eng::Require(world_->Find(name), "object '" + name + "'");
}

double Behaviour::Time() const { return world_->Time(); }
float Behaviour::DeltaTime() const { return world_->DeltaTime(); }
const Input& Behaviour::GetInput() const { return world_->GetInput(); }

void Behaviour::StartRoutineErased(std::unique_ptr<RoutineBase> routine) {
  world_->StartRoutine(this, std::move(routine));
}

}  // namespace eng
