/*
 * Lets code that knows a behaviour only by its base class create it, set its fields by name and
 * call its methods. At start-up ROOKERY_BEHAVIOUR calls Register, which asks StaticType for the
 * class's table; the first such call builds it by running the class's Describe. Describe passes
 * member pointers to Field, Message and Method, which wrap each in a function taking a plain
 * Behaviour and casting it back to T. FieldCodec, chosen by the member's type at compile time,
 * supplies the reading, writing and remapping.
 */
#pragma once
// Type information for behaviours: a name, a factory, the public fields the
// scene loader may set (declared once per class), the named messages the class
// handles and the methods a button click may call.
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace eng {

using Json = nlohmann::json;

// Thrown by field readers; the loader adds the file, object path and field.
class FieldError : public std::runtime_error {
 public:
  explicit FieldError(const std::string& what) : std::runtime_error(what) {}
};

// Turns a reference text of a scene file ("@Path/To/Object", "#template") into
// an object of the world being loaded.
class RefResolver {
 public:
  virtual ~RefResolver() = default;
  virtual GameObject Resolve(const std::string& ref) = 0;  // throws FieldError
};

// The kind tells which of the three values was set; the others keep their zero or empty default,
// and handlers that ask for another kind may receive that default.
struct MessageArgument {
  enum class Kind { None, Int, Float, Text } kind = Kind::None;
  int i = 0;
  float f = 0;
  std::string s;
};

// How a field of type M is read from a scene file, written to a trace and
// remapped when its object is copied.
template <class M, class Enable = void>
struct FieldCodec;

// The part of a type's table that does not depend on the class. The stored functions cast with
// static_cast and check nothing, so they must be called with a behaviour whose Type() is this very
// table.
class TypeInfoBase {
 public:
  struct Field {
    std::string name;
    std::function<void(Behaviour&, const Json&, RefResolver&)> read;
    std::function<Json(const Behaviour&)> write;
    // Rewrites object references (copying a template remaps references into
    // the copy; copying a world moves them to the new world).
    std::function<void(Behaviour&, const std::function<GameObject(GameObject)>&)> remap;
  };
  using Handler = std::function<void(Behaviour&, const MessageArgument&)>;
  using Method = std::function<void(Behaviour&, GameObject)>;

  explicit TypeInfoBase(std::string name) : name_(std::move(name)) {}
  virtual ~TypeInfoBase() = default;
  virtual std::unique_ptr<Behaviour> Create() const = 0;

  const std::string& Name() const { return name_; }
  const std::vector<Field>& Fields() const { return fields_; }
  const Field* FindField(const std::string& name) const;
  const Handler* FindHandler(const std::string& message) const;
  const Method* FindMethod(const std::string& name) const;

 protected:
  std::string name_;
  // A list rather than a map, so Fields() yields the fields in the order Describe declared them.
  // When a name is declared twice, FindField returns the first.
  std::vector<Field> fields_;
  std::map<std::string, Handler> handlers_;
  std::map<std::string, Method> methods_;
};

template <class T>
class TypeInfo final : public TypeInfoBase {
 public:
  explicit TypeInfo(std::string name) : TypeInfoBase(std::move(name)) {}
  std::unique_ptr<Behaviour> Create() const override { return std::make_unique<T>(); }

  // The member pointer is captured by value, so one entry serves every instance of T. A member
  // type without a matching FieldCodec fails to compile here. The reference returned lets Describe
  // chain its declarations.
  template <class M>
  TypeInfo& Field(const std::string& name, M T::*member) {
    using Codec = FieldCodec<M>;
    fields_.push_back(
        {name,
         [member](Behaviour& b, const Json& j, RefResolver& r) {
           Codec::Read(static_cast<T&>(b).*member, j, r);
         },
         [member](const Behaviour& b) { return Codec::Write(static_cast<const T&>(b).*member); },
         [member](Behaviour& b, const std::function<GameObject(GameObject)>& f) {
           Codec::Remap(static_cast<T&>(b).*member, f);
         }});
    return *this;
  }

  // The argument is dropped, so such a handler accepts a message of whatever kind. Handlers are
  // keyed by name alone: a second Message with the same name replaces the first, even if its
  // parameter type differs.
  TypeInfo& Message(const std::string& name, void (T::*fn)()) {
    handlers_[name] = [fn](Behaviour& b, const MessageArgument&) { (static_cast<T&>(b).*fn)(); };
    return *this;
  }
  // A float argument is cut towards zero, so 2.9 arrives as 2. With a text or no argument the
  // handler gets the int member, which is 0 unless the sender set it.
  TypeInfo& Message(const std::string& name, void (T::*fn)(int)) {
    handlers_[name] = [fn](Behaviour& b, const MessageArgument& a) {
      (static_cast<T&>(b).*fn)(a.kind == MessageArgument::Kind::Float ? static_cast<int>(a.f)
                                                                      : a.i);
    };
    return *this;
  }
  TypeInfo& Message(const std::string& name, void (T::*fn)(float)) {
    handlers_[name] = [fn](Behaviour& b, const MessageArgument& a) {
      (static_cast<T&>(b).*fn)(a.kind == MessageArgument::Kind::Int ? static_cast<float>(a.i)
                                                                    : a.f);
    };
    return *this;
  }
  // Numbers are not turned into text: a message sent with an int arrives here with the string
  // member, empty by default.
  TypeInfo& Message(const std::string& name, void (T::*fn)(const std::string&)) {
    handlers_[name] = [fn](Behaviour& b, const MessageArgument& a) {
      (static_cast<T&>(b).*fn)(a.s);
    };
    return *this;
  }
  TypeInfo& Method(const std::string& name, void (T::*fn)(GameObject)) {
    methods_[name] = [fn](Behaviour& b, GameObject arg) { (static_cast<T&>(b).*fn)(arg); };
    return *this;
  }
};

// Behaviour classes derive from BehaviourOf<Self> and declare
//   static void Describe(eng::TypeInfo<Self>& type);
// listing their fields, messages and click methods.
template <class T>
class BehaviourOf : public Behaviour {
 public:
  // Uses T's copy constructor, so members that Describe does not list are copied as well, and T
  // must be copyable. T has to be the object's actual class, since a class derived further would
  // lose its own part. The caller must then give the copy its own world, object and progress
  // flags, as World::CloneTree does.
  std::unique_ptr<Behaviour> Clone() const override {
    return std::make_unique<T>(static_cast<const T&>(*this));
  }
  const TypeInfoBase& Type() const override { return StaticType(); }
  static const TypeInfo<T>& StaticType();
};

// The class-wide table of behaviour types, filled at start-up.
class TypeRegistry {
 public:
  static TypeRegistry& Instance();
  template <class T>
  void Register(const std::string& name);
  const TypeInfoBase* Find(const std::string& name) const;
  std::vector<std::string> Names() const;

 private:
  // Does not own the tables; they come from StaticType, which never deletes them, so the pointers
  // hold until the program ends.
  std::map<std::string, const TypeInfoBase*> types_;
};

// The static local makes Describe run once, on the first call, and later calls return the same
// table. Its address can therefore stand for the type.
template <class T>
const TypeInfo<T>& BehaviourOf<T>::StaticType() {
  static const TypeInfo<T>* info = [] {
    auto* t = new TypeInfo<T>(T::kTypeName);
    T::Describe(*t);
    return t;
  }();
  return *info;
}

template <class T>
void TypeRegistry::Register(const std::string& name) {
  types_[name] = &BehaviourOf<T>::StaticType();
}

// ---- field codecs -------------------------------------------------------

namespace detail {
[[noreturn]] void FieldTypeError(const std::string& expected, const Json& j);
GameObject ReadRef(const Json& j, RefResolver& r);
Json WriteRef(const GameObject& o);
float ReadFloat(const Json& j);
double ReadDouble(const Json& j);
Vec3 ReadVec3(const Json& j);
Color ReadColor(const Json& j);

// An integer of the file that type M can hold; a larger one would wrap round.
template <class M>
M ReadInteger(const Json& j) {
  // The unsigned case comes first because the library counts unsigned numbers as integers too, and
  // reading a huge one as int64 would change its value. For M = int, 3000000000 is unsigned and
  // does not fit, so it is refused; 2.0 is a floating-point number and is refused as well.
  const bool fits = j.is_number_unsigned()  ? std::in_range<M>(j.get<std::uint64_t>())
                    : j.is_number_integer() ? std::in_range<M>(j.get<std::int64_t>())
                                            : false;
  if (!fits) {
    FieldTypeError("an integer from " + std::to_string(std::numeric_limits<M>::min()) + " to " +
                       std::to_string(std::numeric_limits<M>::max()),
                   j);
  }
  return j.is_number_unsigned() ? static_cast<M>(j.get<std::uint64_t>())
                                : static_cast<M>(j.get<std::int64_t>());
}
}  // namespace detail

// bool counts as integral in C++ but is left out here; its own codec insists on true or false and
// takes no 0 or 1.
template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_integral_v<M> && !std::is_same_v<M, bool>>> {
  static void Read(M& out, const Json& j, RefResolver&) { out = detail::ReadInteger<M>(j); }
  static Json Write(const M& v) { return v; }
  static void Remap(M&, const std::function<GameObject(GameObject)>&) {}
};

// The file holds an enum as its number, not its name, and Write gives the same form.
template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_enum_v<M>>> {
  static void Read(M& out, const Json& j, RefResolver&) {
    out = static_cast<M>(detail::ReadInteger<int>(j));
  }
  static Json Write(const M& v) { return static_cast<int>(v); }
  static void Remap(M&, const std::function<GameObject(GameObject)>&) {}
};

template <>
struct FieldCodec<bool> {
  static void Read(bool& out, const Json& j, RefResolver&) {
    if (!j.is_boolean()) detail::FieldTypeError("true or false", j);
    out = j.get<bool>();
  }
  static Json Write(const bool& v) { return v; }
  static void Remap(bool&, const std::function<GameObject(GameObject)>&) {}
};

template <>
struct FieldCodec<double> {
  static void Read(double& out, const Json& j, RefResolver&) { out = detail::ReadDouble(j); }
  static Json Write(const double& v) { return v; }
  static void Remap(double&, const std::function<GameObject(GameObject)>&) {}
};

template <>
struct FieldCodec<float> {
  static void Read(float& out, const Json& j, RefResolver&) { out = detail::ReadFloat(j); }
  static Json Write(const float& v) { return v; }
  static void Remap(float&, const std::function<GameObject(GameObject)>&) {}
};

template <>
struct FieldCodec<std::string> {
  static void Read(std::string& out, const Json& j, RefResolver&) {
    if (!j.is_string()) detail::FieldTypeError("a text", j);
    out = j.get<std::string>();
  }
  static Json Write(const std::string& v) { return v; }
  static void Remap(std::string&, const std::function<GameObject(GameObject)>&) {}
};

template <>
struct FieldCodec<Vec3> {
  static void Read(Vec3& out, const Json& j, RefResolver&) { out = detail::ReadVec3(j); }
  static Json Write(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
  static void Remap(Vec3&, const std::function<GameObject(GameObject)>&) {}
};

template <>
struct FieldCodec<Color> {
  static void Read(Color& out, const Json& j, RefResolver&) { out = detail::ReadColor(j); }
  static Json Write(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }
  static void Remap(Color&, const std::function<GameObject(GameObject)>&) {}
};

// The codec whose Remap does real work: the handle is replaced by what the given function returns
// for it. The plain value codecs have nothing to rewrite.
template <>
struct FieldCodec<GameObject> {
  static void Read(GameObject& out, const Json& j, RefResolver& r) { out = detail::ReadRef(j, r); }
  static Json Write(const GameObject& v) { return detail::WriteRef(v); }
  static void Remap(GameObject& v, const std::function<GameObject(GameObject)>& f) { v = f(v); }
};

// Handles lists of whatever has a codec, lists of lists included, by passing each element to the
// codec of E. Remap does the same, so references inside lists follow a copied object too.
template <class E>
struct FieldCodec<std::vector<E>> {
  static void Read(std::vector<E>& out, const Json& j, RefResolver& r) {
    if (!j.is_array()) detail::FieldTypeError("a list", j);
    // Replaces the field's default list instead of adding to it. If an element fails, the elements
    // read before it remain in the field.
    out.clear();
    for (size_t i = 0; i < j.size(); ++i) {
      E e{};
      try {
        FieldCodec<E>::Read(e, j[i], r);
      } catch (const FieldError& err) {
        // Puts the position in front of the message, once per level: a mistake in a nested list
        // reads "element 2: element 0: expected a number, found ...".
        throw FieldError("element " + std::to_string(i) + ": " + err.what());
      }
      out.push_back(std::move(e));
    }
  }
  static Json Write(const std::vector<E>& v) {
    Json a = Json::array();
    for (const E& e : v) a.push_back(FieldCodec<E>::Write(e));
    return a;
  }
  static void Remap(std::vector<E>& v, const std::function<GameObject(GameObject)>& f) {
    for (E& e : v) FieldCodec<E>::Remap(e, f);
  }
};

}  // namespace eng

// Registers a behaviour class with the type registry when the program starts.
// Put it in the class's .cpp file: ROOKERY_BEHAVIOUR(OnEnemy);
#define ROOKERY_BEHAVIOUR(T)                                       \
  [[maybe_unused]] static const bool kRookeryRegistered_##T = [] { \
    ::eng::TypeRegistry::Instance().Register<T>(T::kTypeName);     \
    return true;                                                   \
  }()
