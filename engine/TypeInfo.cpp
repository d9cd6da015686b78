/*
 * Finds the fields, handlers, methods and types that behaviour classes declare, and turns JSON
 * values into engine values. The lookups return null for an unknown name and leave the complaint
 * to the caller. The readers throw FieldError with the offending value in its text. ReadVec3 and
 * ReadColor go through ReadFloat and that through ReadDouble, so each component gets the finite
 * and range checks.
 */
#include "engine/TypeInfo.h"

#include <cmath>
#include <limits>

namespace eng {

const TypeInfoBase::Field* TypeInfoBase::FindField(const std::string& name) const {
  for (const Field& f : fields_) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

const TypeInfoBase::Handler* TypeInfoBase::FindHandler(const std::string& message) const {
  auto it = handlers_.find(message);
  return it == handlers_.end() ? nullptr : &it->second;
}

const TypeInfoBase::Method* TypeInfoBase::FindMethod(const std::string& name) const {
  auto it = methods_.find(name);
  return it == methods_.end() ? nullptr : &it->second;
}

// Built on first use, so a registration running while another source file starts up finds the
// table ready, whatever the order of initialisation.
TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry registry;
  return registry;
}

const TypeInfoBase* TypeRegistry::Find(const std::string& name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::Names() const {
  std::vector<std::string> names;
  for (const auto& [n, t] : types_) names.push_back(n);
  return names;
}

namespace detail {

void FieldTypeError(const std::string& expected, const Json& j) {
  throw FieldError("expected " + expected + ", found " + j.dump());
}

// A double outside float's range has no float to become (the conversion is
// undefined), so such a number is a mistake in the file, not a value.
float ReadFloat(const Json& j) {
  const double d = ReadDouble(j);
  if (std::fabs(d) > std::numeric_limits<float>::max()) {
    FieldTypeError("a number between -3.4e38 and 3.4e38", j);
  }
  return static_cast<float>(d);
}

double ReadDouble(const Json& j) {
  if (!j.is_number()) FieldTypeError("a number", j);
  const double d = j.get<double>();
  if (!std::isfinite(d)) FieldTypeError("a finite number", j);
  return d;
}

Vec3 ReadVec3(const Json& j) {
  if (!j.is_array() || j.size() != 3) FieldTypeError("[x, y, z]", j);
  return {ReadFloat(j[0]), ReadFloat(j[1]), ReadFloat(j[2])};
}

Color ReadColor(const Json& j) {
  // Three numbers make an opaque colour: [1, 0.5, 0] becomes 1, 0.5, 0 with alpha 1.
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) FieldTypeError("[r, g, b, a]", j);
  return {ReadFloat(j[0]), ReadFloat(j[1]), ReadFloat(j[2]), j.size() == 4 ? ReadFloat(j[3]) : 1};
}

GameObject ReadRef(const Json& j, RefResolver& r) {
  if (j.is_null()) return {};
  if (!j.is_string()) FieldTypeError("an object reference (\"@path\" or \"#template\")", j);
  return r.Resolve(j.get<std::string>());
}

// A null object becomes JSON null, the value ReadRef turns back into a null object.
Json WriteRef(const GameObject& o) {
  if (!o) return nullptr;
  return o.Path();
}

}  // namespace detail
}  // namespace eng
