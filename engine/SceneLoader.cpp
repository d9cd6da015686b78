/*
 * Builds objects and templates in a World from JSON, in two passes. The first takes the included
 * files, then the templates, then the objects, and creates each object with its components and
 * behaviours; references and behaviour fields are only queued, since what they name may come later
 * in the file. The second pass resolves the queued references and then sets the fields, looking
 * names up in maps shared by the files one loader reads. The queues point into the document and at
 * path strings the loader keeps, so both must stay put until the load returns. A mistake ends the
 * load with a SceneError naming its place.
 */
#include "engine/SceneLoader.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <memory>
#include <sstream>
#include <string_view>

#include "engine/JsonLimits.h"
#include "engine/JsonPlaces.h"
#include "engine/TypeInfo.h"
#include "engine/World.h"

namespace eng {
namespace {

using Json = nlohmann::json;

// The position of a key here is its slot in ObjectMembers, so a new object key must be added here
// before a file may use it. The count in the type has to grow with the list: too small does not
// compile, too large leaves empty names that an empty key would match.
constexpr std::array<std::string_view, 21> kObjectKeys = {
    "name",     "tag",       "active",    "ignoreRays", "position",   "rotation", "scale",
    "collider", "colliders", "mesh",      "sprite",     "text",       "uitext",   "button",
    "scroll",   "audio",     "animation", "camera",     "behaviours", "children", "persistent"};

// Null means absent, and the readers below then use their fallback; a member that is present with
// a wrong value is a mistake instead. On a JSON value that is no object, find answers end, so its
// members read as absent.
const Json* Member(const Json& j, const char* key) {
  // A view measures the key once, not in every comparison.
  auto it = j.find(std::string_view(key));
  return it == j.end() ? nullptr : &*it;
}

}  // namespace

// The members of a scene object, found in one pass over it: an object is
// asked for some twenty keys and holds a handful. A key that objects do not
// have is a mistake.
class ObjectMembers {
 public:
  ObjectMembers(const Json& j, const SceneSite& where) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      const size_t k = IndexOf(it.key());
      // The check comes before the slot is written. An unknown key has index 21, and Fail throws,
      // so the spare last slot stays null.
      if (k == kObjectKeys.size()) where.Fail(*it, "unknown key '" + it.key() + "'");
      found_[k] = &*it;
    }
  }
  // A key that is not in kObjectKeys lands on the spare slot and reads as absent, so a name
  // misspelled in a call to Find raises no error.
  const Json* Find(std::string_view key) const { return found_[IndexOf(key)]; }

 private:
  // "name" gives 0 and "persistent" 20; a key not in the list gives the size, 21.
  static size_t IndexOf(std::string_view key) {
    return static_cast<size_t>(std::find(kObjectKeys.begin(), kObjectKeys.end(), key) -
                               kObjectKeys.begin());
  }
  std::array<const Json*, kObjectKeys.size() + 1> found_{};  // the last for no key
};

namespace {

// With this overload the readers below take a plain JSON object or an ObjectMembers alike, under
// the same rule that absent is null.
const Json* Member(const ObjectMembers& in, const char* key) { return in.Find(key); }

// Reads a member with one of the field readers, naming the field on a mistake.
template <class Read>
auto Field(const Json& v, const char* key, const SceneSite& where, Read read) {
  // The field readers see only a value, so the key and the place are added here. Fail does not
  // return, which is why nothing follows the catch.
  try {
    return read(v);
  } catch (const FieldError& e) {
    where.Fail(v, std::string("field '") + key + "': " + e.what());
  }
}

template <class In>
float Num(const In& j, const char* key, float fallback, const SceneSite& where) {
  const Json* v = Member(j, key);
  return v ? Field(*v, key, where, detail::ReadFloat) : fallback;
}

int Order(const Json& j, const SceneSite& where) {
  const Json* v = Member(j, "order");
  return v ? Field(*v, "order", where, detail::ReadInteger<int>) : 0;
}

// A single number is accepted for a vector too: "scale": 2 goes through the branch for numbers and
// becomes Vec3(2), while "scale": [1, 2, 1] is read by ReadVec3.
template <class In>
Vec3 Vec(const In& j, const char* key, Vec3 fallback, const SceneSite& where) {
  const Json* v = Member(j, key);
  if (!v) return fallback;
  if (v->is_number()) return Vec3(Field(*v, key, where, detail::ReadFloat));
  return Field(*v, key, where, detail::ReadVec3);
}

template <class In>
Color Col(const In& j, const char* key, Color fallback, const SceneSite& where) {
  const Json* v = Member(j, key);
  return v ? Field(*v, key, where, detail::ReadColor) : fallback;
}

template <class In>
std::string Str(const In& j, const char* key, const std::string& fallback, const SceneSite& where) {
  const Json* v = Member(j, key);
  if (!v) return fallback;
  // Nothing is converted: a number where a text belongs, such as "tag": 5, is a mistake and not
  // the text "5".
  if (!v->is_string()) where.Fail(*v, std::string("field '") + key + "' must be a text");
  return v->get<std::string>();
}

template <class In>
bool Flag(const In& j, const char* key, bool fallback, const SceneSite& where) {
  const Json* v = Member(j, key);
  if (!v) return fallback;
  if (!v->is_boolean()) where.Fail(*v, std::string("field '") + key + "' must be true or false");
  return v->get<bool>();
}

// An absent anchor reads as "center" and returns at the first test. So the Fail at the end is
// reached only with a member that is present, and its dereference of Member cannot meet null.
TextAnchor Anchor(const Json& j, const SceneSite& where) {
  const std::string a = Str(j, "anchor", "center", where);
  if (a == "center") return TextAnchor::Center;
  if (a == "left") return TextAnchor::Left;
  if (a == "right") return TextAnchor::Right;
  where.Fail(*Member(j, "anchor"), "anchor must be \"center\", \"left\" or \"right\"");
}

// What the file leaves out keeps the value BoxCollider starts with, so changing those defaults
// changes existing scenes.
BoxCollider ReadCollider(const Json& j, const SceneSite& where) {
  if (!j.is_object()) where.Fail(j, "a collider must be an object");
  BoxCollider c;
  c.center = Vec(j, "center", c.center, where);
  c.size = Vec(j, "size", c.size, where);
  c.isTrigger = Flag(j, "trigger", false, where);
  c.enabled = Flag(j, "enabled", true, where);
  return c;
}

}  // namespace

std::string ReadTextFile(const std::string& path) {
  // Binary mode keeps the bytes as they are on disk, without newline translation, so an offset
  // into the text is also an offset into the file.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SceneError(path + ": cannot open the file");
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

namespace {

// Parses with `parse` once the text is within the limits; a syntax error or a
// number too large names the file (and the place, where the library has one).
template <class Parse>
auto ParseChecked(const std::string& text, const std::string& fileName, Parse parse) {
  // The limits are checked on the bare text before the parser gets it. The message is passed on as
  // it comes, since the check was given the file name.
  if (const std::string problem = JsonLimitProblem(text, fileName); !problem.empty()) {
    throw SceneError(problem);
  }
  try {
    return parse();
  } catch (const Json::parse_error& e) {
    const std::string what = e.what();
    // The library opens its message with a bracketed id that spells "parse_error" with an
    // underscore, so searching for the words with a space finds the readable part after it.
    const auto pos = what.find("parse error");
    // The library counts bytes from 1 and PlaceInText is given an offset from 0: byte 12 becomes
    // offset 11, and byte 0 stays 0 where subtracting would wrap around.
    throw SceneError(fileName + ":" + PlaceInText(text, e.byte > 0 ? e.byte - 1 : 0) + ": " +
                     (pos == std::string::npos ? what : what.substr(pos)));
  } catch (const Json::out_of_range& e) {
    // A number too large for a double ("1e999"); the library gives no position.
    const std::string what = e.what();
    // The "] " closes the library's exception id; skipping its two characters leaves only the
    // readable text.
    const auto start = what.find("] ");
    throw SceneError(fileName + ": " +
                     (start == std::string::npos ? what : what.substr(start + 2)));
  }
}

}  // namespace

Json ParseJsonText(const std::string& text, const std::string& fileName) {
  // The flags ask the parser to throw on a mistake, which ParseChecked relies on to report it, and
  // to skip comments.
  return ParseChecked(text, fileName, [&text] { return Json::parse(text, nullptr, true, true); });
}

std::unique_ptr<PlacedJson> ParseSceneText(const std::string& text, const std::string& fileName) {
  return ParseChecked(text, fileName, [&text] { return ParseWithPlaces(text); });
}

// Puts together, for example, "a.json:12:5: object 'Hero/Sword', behaviour Controll: what". The
// behaviour is joined to the object part with a comma, so a site that names one should have a path
// as well. Without a place the colon before it goes too.
void SceneSite::Fail(const Json& at, const std::string& what) const {
  const std::string place = placed ? placed->PlaceOf(at) : "";
  std::string object;
  if (path) object = ": object '" + *path + suffix + "'";
  if (behaviour) object += ", behaviour " + *behaviour;
  throw SceneError(*file + (place.empty() ? "" : ":" + place) + object + ": " + what);
}

SceneLoader::SceneLoader(World& world) : world_(world) {}

void SceneLoader::LoadFile(const std::string& relativePath) {
  // The name goes into the set before the file is read, so files that include each other end at
  // the second visit. Names are compared as written: two spellings of one path count as two files.
  // Sites point at the string inside the set, which does not move as others are added.
  const auto [kept, first] = loadedFiles_.insert(relativePath);
  if (!first) return;
  // Holding the pointer here keeps the document alive for the whole load, as the queues point into
  // it.
  const std::shared_ptr<const PlacedJson> doc = world_.Content().ParsedScene(relativePath);
  LoadDocument(*doc, *kept);
}

void SceneLoader::LoadDocument(const PlacedJson& doc, const std::string& file) {
  LoadDocument(doc.Root(), file, &doc);
}

void SceneLoader::LoadDocument(const Json& doc, const std::string& file) {
  LoadDocument(doc, file, nullptr);
}

void SceneLoader::LoadDocument(const Json& doc, const std::string& file, const PlacedJson* placed) {
  const SceneSite site{&file, placed};
  if (!doc.is_object()) site.Fail(doc, "a scene file must be a JSON object");
  // The keys are checked before an include is followed or an object is built, so a misspelled
  // section leaves the world as it was.
  for (const auto& [key, v] : doc.items()) {
    if (key != "include" && key != "templates" && key != "objects") {
      site.Fail(v, "unknown top-level key '" + key + "'");
    }
  }
  // Included files are loaded to their end first, so their templates are there when this file's
  // references are resolved.
  if (const Json* inc = Member(doc, "include")) {
    if (!inc->is_array()) site.Fail(*inc, "'include' must be a list of files");
    for (const Json& f : *inc) {
      if (!f.is_string()) site.Fail(f, "'include' must be a list of files");
      LoadFile(f.get<std::string>());
    }
  }
  // The marks are taken after the includes, which have worked off and dropped their own entries by
  // then. The second pass below therefore handles only what this file queues.
  const size_t firstPending = pending_.size();
  const size_t firstRef = pendingRefs_.size();
  // The order shows when a template and an object share a path: paths_ keeps the first, so "@Name"
  // then finds the template.
  for (const char* section : {"templates", "objects"}) {
    const Json* list = Member(doc, section);
    if (!list) continue;
    if (!list->is_array()) site.Fail(*list, std::string("'") + section + "' must be a list");
    const bool isTemplate = std::string(section) == "templates";
    for (const Json& j : *list) BuildObject(j, {}, isTemplate, "", site);
  }
  // Fields are set once every object of the file exists, so references may
  // point forwards.
  for (size_t i = firstRef; i < pendingRefs_.size(); ++i) {
    const PendingRef& r = pendingRefs_[i];
    // ResolveRef throws for a name it does not know, so assign is never called with a null object.
    r.assign(ResolveRef(r.ref, r.site, *r.at));
  }
  for (size_t i = firstPending; i < pending_.size(); ++i) SetFields(pending_[i]);
  // The entries point into this document, which the caller may free after the return, so none may
  // stay behind.
  pending_.resize(firstPending);
  pendingRefs_.resize(firstRef);
}

void SceneLoader::SetFields(const PendingBehaviour& p) const {
  // A field reader knows only the text of a reference. The resolver lends it the loader's maps and
  // the site, and `at` is moved to each field in turn so that a bad reference is reported at its
  // own line.
  struct Resolver : RefResolver {
    const SceneLoader* self;
    const PendingBehaviour* p;
    const Json* at;
    GameObject Resolve(const std::string& ref) override {
      return self->ResolveRef(ref, p->site, *at);
    }
  } resolver;
  resolver.self = this;
  resolver.p = &p;
  const TypeInfoBase& type = p.behaviour->Type();
  for (const auto& [key, value] : p.fields->items()) {
    // ReadBehaviours has used these two already. A behaviour field of either name could not be set
    // from a scene file.
    if (key == "type" || key == "enabled") continue;
    const auto* field = type.FindField(key);
    if (!field) p.site.Fail(value, type.Name() + " has no field '" + key + "'");
    resolver.at = &value;
    // Only FieldError is caught: a SceneError thrown by the resolver carries its place already and
    // passes through unchanged.
    try {
      field->read(*p.behaviour, value, resolver);
    } catch (const FieldError& e) {
      p.site.Fail(value, type.Name() + "." + key + ": " + e.what());
    }
  }
}

GameObject SceneLoader::BuildObject(const Json& j, GameObject parent, bool isTemplate,
                                    const std::string& parentPath, const SceneSite& file) {
  // Until the name is known a mistake is reported under the parent, as 'Hero/?' for a child of
  // Hero.
  const SceneSite unnamed{file.file, file.placed, &parentPath, "/?"};
  if (!j.is_object()) unnamed.Fail(j, "an object must be a JSON object");
  const std::string name = Str(j, "name", "", unnamed);
  if (name.empty()) unnamed.Fail(j, "every object needs a \"name\"");
  std::string path = parentPath.empty() ? name : parentPath + "/" + name;
  SceneSite where{file.file, file.placed, &path};
  // Unknown keys are found here, before the object is created.
  const ObjectMembers in(j, where);
  // Only the root of a template is created as one. Its children are ordinary objects below it and
  // count as part of the template through their parent, as World::InScene shows.
  GameObject o =
      isTemplate && !parent ? world_.CreateTemplate(name) : world_.CreateObject(name, parent);
  // From here on sites may be kept until the end of the load: they point at
  // the path as the loader keeps it (the first object of a path holds it).
  where.path = &paths_.emplace(std::move(path), o).first->first;
  Object& raw = o.Raw();
  raw.tag = Str(in, "tag", "Untagged", where);
  raw.activeSelf = Flag(in, "active", true, where);
  raw.ignoreRays = Flag(in, "ignoreRays", false, where);
  raw.localPosition = Vec(in, "position", Vec3(0), where);
  raw.localRotation = QuatFromEuler(Vec(in, "rotation", Vec3(0), where));
  raw.localScale = Vec(in, "scale", Vec3(1), where);
  // The transform was written straight into the fields, so the flag has to be raised by hand, as
  // RestoreObject does after replacing the state.
  raw.worldDirty = true;
  ReadComponents(o, in, where);
  // A later template of the same name replaces the earlier one, whereas paths_ keeps the first.
  if (isTemplate && !parent) templates_[name] = o;
  if (Flag(in, "persistent", false, where)) world_.MarkPersistent(o);
  if (const Json* bs = in.Find("behaviours")) ReadBehaviours(o, *bs, where);
  if (const Json* cs = in.Find("children")) {
    if (!cs->is_array()) where.Fail(*cs, "'children' must be a list");
    // Children get the file's site and start their own from it. The parent path passed along is
    // the string inside paths_, which stays in place while the children add theirs.
    for (const Json& c : *cs) BuildObject(c, o, isTemplate, *where.path, file);
  }
  return o;
}

void SceneLoader::ReadComponents(GameObject o, const ObjectMembers& in, const SceneSite& where) {
  Object& raw = o.Raw();
  // "collider" and "colliders" may both be given: the single one comes first in the object's list,
  // then the others in file order.
  if (const Json* c = in.Find("collider")) o.Colliders().push_back(ReadCollider(*c, where));
  if (const Json* cs = in.Find("colliders")) {
    if (!cs->is_array()) where.Fail(*cs, "'colliders' must be a list");
    for (const Json& c : *cs) o.Colliders().push_back(ReadCollider(c, where));
  }
  if (const Json* m = in.Find("mesh")) {
    raw.mesh =
        MeshRenderer{Str(*m, "mesh", "", where), Str(*m, "material", "", where), Order(*m, where)};
  }
  if (const Json* s = in.Find("sprite")) {
    SpriteRenderer sp;
    sp.sprite = Str(*s, "sprite", "quad", where);
    sp.color = Col(*s, "color", sp.color, where);
    if (const Json* size = Member(*s, "size")) {
      if (!size->is_array() || size->size() != 2) {
        where.Fail(*size, "sprite field 'size' must be [width, height]");
      }
      sp.size = Vec2(Field((*size)[0], "size", where, detail::ReadFloat),
                     Field((*size)[1], "size", where, detail::ReadFloat));
    }
    sp.sortingOrder = Order(*s, where);
    raw.sprite = sp;
  }
  if (const Json* t = in.Find("text")) {
    raw.text3d = TextMesh{Str(*t, "text", "", where), Col(*t, "color", Color(1), where),
                          Num(*t, "size", 1, where), Anchor(*t, where), Order(*t, where)};
  }
  if (const Json* t = in.Find("uitext")) {
    raw.uiText = UIText{Str(*t, "text", "", where), Col(*t, "color", Color(1), where),
                        Num(*t, "size", 1, where), Anchor(*t, where), Order(*t, where)};
  }
  if (const Json* b = in.Find("button")) {
    // The button must exist before ReadClick runs, since that writes through it.
    raw.button = UIButton{};
    raw.button->interactable = Flag(*b, "interactable", true, where);
    ReadClick(*b, "onClick", raw.self, &UIButton::onClick, where);
    ReadClick(*b, "onRefused", raw.self, &UIButton::onRefused, where);
  }
  if (const Json* s = in.Find("scroll")) {
    raw.scroll = ScrollRect{};
    raw.scroll->minY = Num(*s, "minY", 0, where);
    raw.scroll->maxY = Num(*s, "maxY", 0, where);
    raw.scroll->unitsPerPixel = Num(*s, "unitsPerPixel", 0.01f, where);
    ObjectId self = raw.self;
    World* w = &world_;
    const Json* content = Member(*s, "content");
    // The closure keeps an id and finds the object again when it runs. "content" is required:
    // without it the queued text is empty, ResolveRef refuses that, and the mistake is placed at
    // the scroll itself.
    pendingRefs_.push_back({[w, self](GameObject g) { w->Require(self).scroll->content = g.Id(); },
                            Str(*s, "content", "", where), where, content ? content : s});
  }
  if (const Json* a = in.Find("audio")) raw.audio = AudioSource{Str(*a, "clip", "", where), 0};
  if (const Json* a = in.Find("animation")) {
    // An animation is off unless the file turns it on, unlike colliders and behaviours, which
    // start enabled.
    raw.animation = Animation{Str(*a, "clip", "", where), Flag(*a, "enabled", false, where)};
  }
  if (const Json* c = in.Find("camera")) {
    Camera cam;
    cam.fieldOfView = Num(*c, "fov", cam.fieldOfView, where);
    cam.narrowestAspect = Num(*c, "narrowest", cam.narrowestAspect, where);
    cam.nearClip = Num(*c, "near", cam.nearClip, where);
    cam.farClip = Num(*c, "far", cam.farClip, where);
    // A camera is marked main unless it says "main": false, so a second camera has to say so if it
    // is not meant to be.
    cam.isMain = Flag(*c, "main", true, where);
    cam.background = Col(*c, "background", cam.background, where);
    raw.camera = cam;
  }
}

void SceneLoader::ReadClick(const Json& button, const char* key, ObjectId self,
                            ClickBinding UIButton::*binding, const SceneSite& where) {
  const Json* click = Member(button, key);
  if (!click) return;
  World* w = &world_;
  // Finds the binding anew by id at each call. The closures queued below hold copies of this one
  // and run after ReadClick has returned, so it must not capture a local by reference.
  auto bound = [w, self, binding]() -> ClickBinding& {
    return (*w->Require(self).button).*binding;
  };
  // Behaviour and method are kept as bare names; the load does not check that they exist.
  bound().behaviour = Str(*click, "behaviour", "", where);
  bound().method = Str(*click, "method", "", where);
  // Target and argument may be left out, but one that is given must resolve or the load fails.
  if (const Json* target = Member(*click, "target")) {
    pendingRefs_.push_back({[bound](GameObject g) { bound().target = g.Id(); },
                            Str(*click, "target", "", where), where, target});
  }
  if (const Json* arg = Member(*click, "argument")) {
    pendingRefs_.push_back({[bound](GameObject g) { bound().argument = g.Id(); },
                            Str(*click, "argument", "", where), where, arg});
  }
}

void SceneLoader::ReadBehaviours(GameObject o, const Json& list, const SceneSite& where) {
  if (!list.is_array()) where.Fail(list, "'behaviours' must be a list");
  for (const Json& b : list) {
    // The order of the tests matters: reading a missing key of a const JSON value with [] is not
    // allowed, so contains has to come first.
    if (!b.is_object() || !b.contains("type") || !b["type"].is_string()) {
      where.Fail(b, "each behaviour needs a \"type\"");
    }
    const std::string type = b["type"].get<std::string>();
    const TypeInfoBase* info = TypeRegistry::Instance().Find(type);
    if (!info) where.Fail(b["type"], "unknown behaviour type '" + type + "'");
    Behaviour* behaviour = world_.AddBehaviour(o, *info);
    behaviour->enabled = Flag(b, "enabled", true, where);
    // Only "enabled" is set by now. The other fields wait for SetFields, with a site that also
    // names the type.
    pending_.push_back(
        {behaviour, &b, {where.file, where.placed, where.path, where.suffix, &info->Name()}});
  }
}

GameObject SceneLoader::ResolveRef(const std::string& ref, const SceneSite& where,
                                   const Json& at) const {
  // "#Spark" looks up the template "Spark", "@Hero/Sword" the path "Hero/Sword". A lone "#" or "@"
  // is too short for either and ends at the last message. What is returned is never null.
  if (ref.size() > 1 && ref[0] == '#') {
    if (GameObject t = Template(ref.substr(1))) return t;
    where.Fail(at, "unknown template '" + ref.substr(1) + "'");
  }
  if (ref.size() > 1 && ref[0] == '@') {
    if (GameObject o = ByPath(ref.substr(1))) return o;
    where.Fail(at, "no object at path '" + ref.substr(1) + "'");
  }
  where.Fail(at,
             "a reference starts with '@' (object path) or '#' (template), found '" + ref + "'");
}

// Finds templates by the name of their root; an object inside a template is reached by ByPath
// instead.
GameObject SceneLoader::Template(const std::string& name) const {
  auto it = templates_.find(name);
  return it == templates_.end() ? GameObject() : it->second;
}

GameObject SceneLoader::ByPath(const std::string& path) const {
  auto it = paths_.find(path);
  return it == paths_.end() ? GameObject() : it->second;
}

std::function<void(World&)> SceneFileBuilder(std::string relativePath) {
  // Each build makes a loader of its own, with no files marked as loaded, so the same scene can be
  // built again.
  return [path = std::move(relativePath)](World& world) { SceneLoader(world).LoadFile(path); };
}

}  // namespace eng
