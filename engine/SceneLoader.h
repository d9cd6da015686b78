#pragma once
// Reads scene files: JSON (comments allowed) describing templates and objects
// with their transforms, components, behaviours and public fields.
//
//   {
//     "include": ["templates/effects.json"],      // other files' templates
//     "templates": [ { "name": "Spark", ... } ],   // spawned later by reference
//     "objects": [
//       { "name": "Hero", "tag": "Player", "position": [0, 0, 0], "rotation": [0, 90, 0],
//         "collider": { "center": [0, 2, 0], "size": [4, 4, 4] },
//         "behaviours": [ { "type": "Controll", "level": 1, "skins": ["#Knight1"] } ],
//         "children": [ ... ] } ]
//   }
//
// References: "@Root/Child" names an object or template of the same file by
// path, "#Name" a template of this or an included file. Errors name the file,
// the object path and the field, and for a document read from text the line
// and column of the value at fault.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/JsonPlaces.h"

namespace eng {

class World;
class ObjectMembers;

class SceneError : public std::runtime_error {
 public:
  explicit SceneError(const std::string& what) : std::runtime_error(what) {}
};

// Parses JSON with comments; a syntax error or nesting too deep reports
// file:line:column, a text over a megabyte is refused whole.
nlohmann::json ParseJsonText(const std::string& text, const std::string& fileName);
// The same for a scene file, noting where each value starts.
std::unique_ptr<PlacedJson> ParseSceneText(const std::string& text, const std::string& fileName);
// Reads a whole file; a missing file is a SceneError naming it.
std::string ReadTextFile(const std::string& path);
// Where in a scene file a mistake is: the file, the places of its parsed text
// (none for a document made by code) and the object ("object 'A/B'", with
// `suffix` inside the quotes and ", behaviour T" after them). It points at
// strings that outlive the load and puts the words together only when a
// mistake is reported: a level makes hundreds of sites and needs none.
struct SceneSite {
  const std::string* file = nullptr;
  const PlacedJson* placed = nullptr;
  const std::string* path = nullptr;  // none: a mistake of the file as a whole
  const char* suffix = "";
  const std::string* behaviour = nullptr;
  // Throws "file:line:column: object: what", the place being that of `at`.
  [[noreturn]] void Fail(const nlohmann::json& at, const std::string& what) const;
};

class SceneLoader {
 public:
  explicit SceneLoader(World& world);

  // Loads a file of the world's content ("scenes/start.json") into the world.
  void LoadFile(const std::string& relativePath);
  void LoadDocument(const PlacedJson& doc, const std::string& fileName);
  // A document made by code: mistakes name no line and column.
  void LoadDocument(const nlohmann::json& doc, const std::string& fileName);

  GameObject Template(const std::string& name) const;  // null when unknown
  // An object or template created by this loader, by "Root/Child" path.
  GameObject ByPath(const std::string& path) const;

 private:
  // Both point into the document being loaded, which outlives them.
  struct PendingBehaviour {
    Behaviour* behaviour;
    const nlohmann::json* fields;
    SceneSite site;
  };
  struct PendingRef {
    std::function<void(GameObject)> assign;
    std::string ref;
    SceneSite site;
    const nlohmann::json* at;
  };

  void LoadDocument(const nlohmann::json& doc, const std::string& fileName,
                    const PlacedJson* placed);
  GameObject BuildObject(const nlohmann::json& j, GameObject parent, bool isTemplate,
                         const std::string& path, const SceneSite& file);
  void ReadComponents(GameObject o, const ObjectMembers& in, const SceneSite& where);
  void ReadBehaviours(GameObject o, const nlohmann::json& list, const SceneSite& where);
  // The button's binding under `key`, when the button has one.
  void ReadClick(const nlohmann::json& button, const char* key, ObjectId self,
                 ClickBinding UIButton::*binding, const SceneSite& where);
  void SetFields(const PendingBehaviour& p) const;
  GameObject ResolveRef(const std::string& ref, const SceneSite& where,
                        const nlohmann::json& at) const;

  World& world_;
  std::map<std::string, GameObject> templates_;
  std::map<std::string, GameObject> paths_;
  std::set<std::string> loadedFiles_;
  std::vector<PendingBehaviour> pending_;
  std::vector<PendingRef> pendingRefs_;
};

// Builds a scene registry entry that loads `relativePath` of the world's content.
std::function<void(World&)> SceneFileBuilder(std::string relativePath);

}  // namespace eng
