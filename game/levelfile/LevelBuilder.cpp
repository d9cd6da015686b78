#include "game/levelfile/LevelBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <optional>

#include "engine/SceneLoader.h"
#include "engine/World.h"
#include "game/board/PieceRules.h"
#include "game/board/RollController.h"
#include "game/board/TrapController.h"
#include "game/level/HintGiver.h"
#include "game/level/OnSystemObject.h"
#include "game/level/SavedKeys.h"
#include "game/levelfile/LevelValidator.h"
#include "game/menus/AccessSettings.h"
#include "game/scene/SceneNames.h"

namespace game::levelfile {
namespace {

using Json = nlohmann::json;

constexpr const char* kBaseScene = "scenes/level_base.json";
constexpr const char* kPieces = "templates/pieces.json";

// The screen band the board must fit in, as fractions of a 9:16 screen: the
// buttons, score, countdown and level progress (its numbers end at about 0.27)
// take the top, the hint the bottom (a hint of three lines reaches up to 0.87).
// On a taller screen the bars keep to its edges and the band grows between them.
struct ScreenBand {
  float left, right, top, bottom;
  // The band on a screen whose 9:16 part is `core` of its height.
  ScreenBand Spread(float core) const { return {left, right, top * core, 1 - (1 - bottom) * core}; }
  // The band with its lower edge raised by `share` of the 9:16 height.
  ScreenBand Lifted(float share) const { return {left, right, top, bottom - share}; }
};
constexpr ScreenBand kBand{0.04f, 0.96f, 0.275f, 0.88f};
constexpr ScreenBand kBandOverHint{0.04f, 0.96f, 0.275f, 0.855f};
// A thin board without a hint, kept to the middle of the screen clear of the
// sound button in the lower right corner, may run down nearly to the bottom:
// it is limited by the height alone and gains a tenth in size.
constexpr ScreenBand kMiddleBand{0.15f, 0.85f, 0.275f, 0.95f};
constexpr float kThinDepth = 3;                    // rows a column from which a board is thin
constexpr float kPitch = 72, kSteepestPitch = 84;  // the camera's look down, degrees
constexpr float kPieceHeight = 5;                  // what stands on a cell reaches this high
constexpr int kMinFramed = 5;                      // cells
constexpr float kWaterDepth = -7;
// Places on the top bar that fit the interface of level_base.json: the level
// progress panel below the score, the attention icon on the menu button's upper
// right.
const eng::Vec3 kLevelPanelAt(0, 3.2f, -0.1f);
const eng::Vec3 kAttentionAt(-2.15f, 5.2f, -0.2f);
// The hint's height on "GUI": under the board's band, its third line still
// clear of the picture's bottom edge.
constexpr float kHintY = -4.95f;
// How far the arrow buttons (AccessSettings) lift the bottom bar, hint and all,
// when they are shown: the hint's third line then ends over their row.
constexpr float kArrowsLift = 1.2f;

// The decoration's four material sets, index 0 the common floor.
const std::array<std::vector<std::string>, 4> kDecor = {{
    {"grass0", "grass1", "grass2"},
    {"stone0", "stone1", "stone2"},
    {"sand0", "sand1", "sand2"},
    {"snow0", "snow1", "snow2"},
}};

// The templates of the base scene and of the pieces, as scene-file objects:
// the builder places copies with their names, positions and values.
class Prototypes {
 public:
  explicit Prototypes(const eng::ContentSource& content) {
    for (const char* file : {kBaseScene, kPieces}) {
      docs_.push_back(content.ParsedScene(file));
      const Json& doc = docs_.back()->Root();
      const auto templates = doc.find("templates");
      if (templates == doc.end()) continue;
      for (const Json& t : *templates) byName_[t.at("name").get<std::string>()] = &t;
    }
  }

  Json Make(const std::string& templ, const std::string& name, const eng::Vec3& at) const {
    auto it = byName_.find(templ);
    if (it == byName_.end()) throw eng::SceneError("no template '" + templ + "'");
    Json o = *it->second;
    o["name"] = name;
    o["position"] = Json::array({at.x, at.y, at.z});
    return o;
  }

 private:
  std::vector<std::shared_ptr<const eng::PlacedJson>> docs_;
  std::map<std::string, const Json*> byName_;
};

// Sets a field of the object's behaviour of that type.
void SetField(Json& object, const std::string& type, const std::string& field, Json value) {
  for (Json& b : object.at("behaviours")) {
    if (b.at("type") == type) {
      b[field] = std::move(value);
      return;
    }
  }
  throw eng::SceneError("template of '" + object.at("name").get<std::string>() +
                        "' has no behaviour " + type);
}

std::string CellName(const char* kind, int column, int row) {
  return std::string(kind) + "_" + std::to_string(column) + "_" + std::to_string(row);
}

// The level manager with the level's values.
Json Manager(const Prototypes& prototypes, float delayWin, int count) {
  Json gm = prototypes.Make(names::kGameManager, names::kGameManager, eng::Vec3(0));
  SetField(gm, names::kGameManager, "delayWin", delayWin);
  SetField(gm, names::kGameManager, "numEnemy", count);
  return gm;
}

// What keeps the level's bars and board fitted to the screen when its shape
// changes; no board (the finale) moves the bars alone.
Json Fitter(int columns = 0, int rows = 0, bool hint = false) {
  return {{"name", "screenFit"},
          {"behaviours",
           Json::array(
               {{{"type", "ScreenFit"}, {"columns", columns}, {"rows", rows}, {"hint", hint}}})}};
}

// A localised label for the interface, from the template "TEXT".
Json Label(const Prototypes& prototypes, const std::string& name, const std::string& key) {
  Json label = prototypes.Make(names::kText, name, eng::Vec3(0, kHintY, 0));
  SetField(label, "languageKey", "key", key);
  return label;
}

class DocumentWriter {
 public:
  DocumentWriter(const LevelFile& level, const Prototypes& prototypes)
      : level_(level), prototypes_(prototypes) {}

  Json Write() {
    Json blocks = Json::array();
    for (int r = 0; r < level_.Rows(); ++r) {
      for (int c = 0; c < level_.Columns(); ++c) Cell(c, r, blocks);
    }
    Links();
    Json board = Board(std::move(blocks));
    objects_.insert(objects_.begin(), std::move(board));
    objects_.push_back(Water());
    objects_.push_back(Manager(prototypes_, level_.header.delayWin, level_.header.count));
    objects_.push_back(Fitter(level_.Columns(), level_.Rows(), !level_.header.hint.empty()));
    objects_.push_back({{"name", names::kHintGiver},
                        {"behaviours", Json::array({{{"type", "HintGiver"}},
                                                    {{"type", "OnLevelResult"}},
                                                    {{"type", "ReplayPlayer"}}})}});
    if (!level_.header.hint.empty())
      objects_.push_back(Label(prototypes_, names::kText, level_.header.hint));
    return Json{{"include", Json::array({kBaseScene})}, {"objects", std::move(objects_)}};
  }

 private:
  struct Placed {
    size_t index;  // into objects_
    std::string path;
  };

  const std::string& Symbol(int c, int r) const { return level_.rows[r][c].symbol; }

  void Cell(int c, int r, Json& blocks) {
    const LegendEntry entry = *level_.Lookup(Symbol(c, r));
    const eng::Vec3 at = CellCentre(level_, c, r);
    if (entry.kind != PieceKind::Hole && entry.kind != PieceKind::Wall) {
      blocks.push_back(FloorBlock(at));
    }
    if (entry.kind == PieceKind::Floor || entry.kind == PieceKind::Hole) return;
    Piece(entry, PieceName(level_, c, r), at);
  }

  Json FloorBlock(const eng::Vec3& at) const {
    const char* templ = RuleOf(PieceKind::Floor).templ;
    Json block = prototypes_.Make(templ, templ, at);
    const int set = std::clamp(level_.header.decor, 1, 4) - 1;
    block["mesh"]["material"] = kDecor[set][0];
    return block;
  }

  void Piece(const LegendEntry& e, const std::string& name, const eng::Vec3& at) {
    switch (e.kind) {
      case PieceKind::Hero:
        Hero(at);
        return;
      case PieceKind::Door: {
        // Every door is named "Door"; a holder without offset gives each one a
        // path of its own for the lever links.
        Json door = prototypes_.Make(RuleOf(PieceKind::Door).templ, names::kDoor, at);
        Add(e.symbol, Json{{"name", name}, {"children", Json::array({door})}},
            name + "/" + names::kDoor);
        return;
      }
      case PieceKind::Barrel:
        Add(e.symbol, prototypes_.Make(RuleOf(PieceKind::Barrel).templ, name,
                                       at + eng::Vec3(0, RollController::kHeight, 0)));
        return;
      default:
        break;
    }
    Json o = prototypes_.Make(RuleOf(e.kind).templ, name, at);
    Values(e, o);
    Add(e.symbol, std::move(o));
    if (e.kind == PieceKind::Guard) objects_.push_back(GuardLane(e, at));
  }

  // A striped path on the floor between the guard's two turning points, so
  // that his danger shows before he walks into a slide (by its stripes, not
  // only by its red). Only drawn: no collider.
  static Json GuardLane(const LegendEntry& e, const eng::Vec3& at) {
    static const std::map<GuardDirection, eng::Vec3> headings = {
        {GuardDirection::Top, {0, 0, 1}},
        {GuardDirection::Bottom, {0, 0, -1}},
        {GuardDirection::Left, {-1, 0, 0}},
        {GuardDirection::Right, {1, 0, 0}}};
    const eng::Vec3 heading = headings.at(*e.moveDirection);
    const float length = TrapController::kSpeed * *e.interval;
    const eng::Vec3 middle = at + heading * (length / 2) + eng::Vec3(0, 0.08f, 0);
    const bool across = heading.x != 0;
    const float width = 3.4f, run = length + width;
    return Json{{"name", "guardLane"},
                {"position", Json::array({middle.x, middle.y, middle.z})},
                {"rotation", Json::array({90, 0, 0})},
                {"sprite",
                 {{"sprite", "stripes"},
                  {"color", Json::array({0.95, 0.2, 0.15, 0.7})},
                  {"size", Json::array({across ? run : width, across ? width : run})},
                  {"order", 1}}}};
  }

  // The values the legend gives the piece; links are set once every piece is placed.
  void Values(const LegendEntry& e, Json& o) const {
    switch (e.kind) {
      case PieceKind::Enemy:
      case PieceKind::Boss1:
      case PieceKind::Boss2:
        SetField(o, "OnEnemy", "level", e.level);
        break;
      case PieceKind::Rock:
      case PieceKind::Gate:
        SetField(o, "OnLeverTarget", "numLever", e.numLever);
        SetField(o, "OnLeverTarget", "boomAndWather", e.boomAndWather);
        break;
      case PieceKind::Guard:
        SetField(o, "TrapController", "Interval", *e.interval);
        SetField(o, "TrapController", "MoveDirection", static_cast<int>(*e.moveDirection));
        break;
      default:
        break;
    }
  }

  void Hero(const eng::Vec3& at) {
    Json hero = prototypes_.Make(RuleOf(PieceKind::Hero).templ, names::kHero, at);
    SetField(hero, "Controll", "level", level_.header.hero);
    objects_.push_back(std::move(hero));
    objects_.push_back(prototypes_.Make(names::kPreviewSkin, names::kPreviewSkin, at));
    objects_.push_back(prototypes_.Make(names::kArrow, names::kArrow, eng::Vec3(0, 999, 0)));
  }

  void Add(const std::string& symbol, Json object, std::string path = "") {
    if (path.empty()) path = object.at("name").get<std::string>();
    placed_[symbol].push_back({objects_.size(), path});
    objects_.push_back(std::move(object));
  }

  // The piece that a link symbol names: the validator made sure it stands once.
  std::string PathOf(const std::string& symbol) const {
    return "@" + placed_.at(symbol).front().path;
  }

  void Links() {
    for (const auto& [symbol, list] : placed_) {
      const LegendEntry e = *level_.Lookup(symbol);
      for (const Placed& p : list) {
        Json& o = objects_[p.index];
        if (e.targetLever) SetField(o, "OnLever", "targetLever", PathOf(*e.targetLever));
        if (e.targetLever2) SetField(o, "OnLever", "targetLever2", PathOf(*e.targetLever2));
        if (e.destroyToo) SetField(o, "OnLeverTarget", "destroyToo", PathOf(*e.destroyToo));
      }
    }
    LinkMarks();
  }

  // Each lever and what it works carry the same number on a dark disc at a
  // corner of their cells, so that the link reads without telling colours
  // apart; a target worked by several levers shows all their numbers. An
  // obstacle's mark goes with it when it is worn away; a lever's stands apart,
  // since the throw turns the lever.
  void LinkMarks() {
    int number = 0;
    std::map<std::string, std::string> targets;  // symbol: its levers' numbers
    std::vector<Json> marks;
    for (const auto& [symbol, list] : placed_) {
      const LegendEntry e = *level_.Lookup(symbol);
      if (e.kind != PieceKind::Lever || !e.targetLever) continue;
      const std::string text = std::to_string(++number);
      for (const Placed& lever : list) marks.push_back(LinkMark(text, CellOf(lever)));
      for (const auto& target : {e.targetLever, e.targetLever2}) {
        if (!target) continue;
        std::string& numbers = targets[*target];
        numbers += (numbers.empty() ? "" : " ") + text;
      }
    }
    for (const auto& [target, numbers] : targets) {
      const Placed& p = placed_.at(target).front();
      Json& o = objects_[p.index];
      if (o.contains("position")) {
        o["children"].push_back(LinkMark(numbers, eng::Vec3(0)));
      } else {
        marks.push_back(LinkMark(numbers, CellOf(p)));
      }
    }
    for (Json& mark : marks) objects_.push_back(std::move(mark));
  }

  // Where a placed piece stands: its own position, or its door's in a holder.
  eng::Vec3 CellOf(const Placed& p) const {
    const Json& o = objects_[p.index];
    const Json& at = o.contains("position") ? o["position"] : o["children"][0]["position"];
    return {at[0].get<float>(), at[1].get<float>(), at[2].get<float>()};
  }

  static Json LinkMark(const std::string& text, const eng::Vec3& cell) {
    // Wider for more numbers, its right edge kept inside the cell.
    const float width = 1.2f + 0.8f * static_cast<float>(text.size());
    const eng::Vec3 at = cell + eng::Vec3(2.45f - width / 2, 0.2f, -1.55f);
    return Json{
        {"name", "leverLink"},
        {"position", Json::array({at.x, at.y, at.z})},
        {"rotation", Json::array({90, 0, 0})},
        {"sprite",
         {{"sprite", text.size() > 1 ? "panel" : "circle"},
          {"color", Json::array({0.1, 0.12, 0.18, 0.9})},
          {"size", Json::array({width, 2.0f})},
          {"order", 2}}},
        {"text",
         {{"text", text}, {"color", Json::array({1, 1, 1, 1})}, {"size", 1.5}, {"order", 3}}}};
  }

  Json Board(Json blocks) const {
    Json decor = {{"type", "OnEnvironments"}, {"numDecor", level_.header.decor}};
    for (size_t i = 0; i < kDecor.size(); ++i) decor["decor" + std::to_string(i + 1)] = kDecor[i];
    return Json{
        {"name", "Board"},
        {"behaviours", Json::array({decor})},
        {"children", Json::array({Json{{"name", "Blocks"}, {"children", std::move(blocks)}}})}};
  }

  Json Water() const {
    const eng::Vec3 centre =
        (CellCentre(level_, 0, 0) + CellCentre(level_, level_.Columns() - 1, level_.Rows() - 1)) *
        0.5f;
    return prototypes_.Make("Water", "Water", eng::Vec3(centre.x, kWaterDepth, centre.z));
  }

  const LevelFile& level_;
  const Prototypes& prototypes_;
  Json objects_ = Json::array();
  std::map<std::string, std::vector<Placed>> placed_;
};

eng::GameObject RequireNamed(eng::World& world, const std::string& name) {
  eng::GameObject o = world.Find(name);
  if (!o) throw eng::SceneError(std::string(kBaseScene) + ": no object '" + name + "'");
  return o;
}

// Loads a generated document over the base scene, makes the level timer when
// no earlier scene left one (it outlives scene loads) and hangs `guiObjects`
// under "GUI" with their local placement.
eng::SceneLoader LoadOverBase(eng::World& world, const Json& doc, const std::string& fileName,
                              std::initializer_list<const char*> guiObjects) {
  eng::SceneLoader loader(world);
  loader.LoadDocument(doc, fileName);
  if (!world.Find(names::kForLevelTimer)) {
    eng::GameObject templ = loader.Template(names::kForLevelTimer);
    if (!templ) throw eng::SceneError(std::string(kBaseScene) + ": no template 'forLevelTimer'");
    world.MarkPersistent(world.Spawn(templ));
  }
  for (const char* name : guiObjects) {
    if (eng::GameObject o = world.Find(name)) o.SetParent(RequireNamed(world, names::kGui), false);
  }
  return loader;
}

// A copy of a panel template under "GUI" (or one of its bars), at `local` or
// else at the template's own local position.
void HangOnGui(eng::World& world, const eng::SceneLoader& loader, const std::string& name,
               std::optional<eng::Vec3> local = std::nullopt, const char* holder = names::kGui) {
  eng::GameObject templ = loader.Template(name);
  if (!templ) throw eng::SceneError("templates/panels.json: no panel template '" + name + "'");
  eng::GameObject gui = RequireNamed(world, holder);
  eng::GameObject panel = world.Spawn(templ, gui.Position(), gui.Rotation(), gui);
  panel.SetLocalPosition(local.value_or(templ.LocalPosition()));
  panel.SetLocalRotation(templ.LocalRotation());
}

bool BoardFits(const eng::Mat4& viewProjection, const eng::Vec2& screen, const eng::Vec3& lo,
               const eng::Vec3& hi, const ScreenBand& band, float* midY) {
  float top = 1e9f, bottom = -1e9f;
  bool fits = true;
  for (int i = 0; i < 8; ++i) {
    const eng::Vec3 p(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
    const auto s = eng::ProjectToScreen(viewProjection, p, screen);
    if (!s) return false;
    const eng::Vec2 f = *s / screen;
    top = std::min(top, f.y);
    bottom = std::max(bottom, f.y);
    fits = fits && f.x >= band.left && f.x <= band.right;
  }
  *midY = (top + bottom) * 0.5f;
  return fits && top >= band.top && bottom <= band.bottom;
}

struct Framing {
  float distance, shift;
};

// The smallest distance at which the box from `lo` to `hi` fits in `band`,
// the view shifted along the camera's up axis so the box sits in the middle
// of the band. The search moves a copy of the camera's world matrix.
Framing FitBand(eng::World& world, eng::GameObject camera, const eng::Vec3& lo, const eng::Vec3& hi,
                const ScreenBand& band) {
  const eng::Vec3 centre = (lo + hi) * 0.5f * eng::Vec3(1, 0, 1);
  const eng::Vec3 forward = camera.Forward(), up = camera.Up();
  const eng::Vec2 screen = world.GetInput().screenSize;
  const float tanHalf = eng::HalfHeightTangent(camera.CameraComponent(), screen);
  const float wantedMid = (band.top + band.bottom) / 2;
  eng::Mat4 placed = world.WorldMatrix(*world.Get(camera.Id()));
  float near = 5, far = 600, shift = 0;
  for (int step = 0; step < 40; ++step) {
    const float d = (near + far) / 2;
    float mid = 0;
    bool fits = false;
    for (int i = 0; i < 4; ++i) {
      placed[3] = eng::Vec4(centre - forward * d + up * shift, 1);
      fits = BoardFits(eng::CameraViewProjection(placed, camera.CameraComponent(), screen), screen,
                       lo, hi, band, &mid);
      shift -= (mid - wantedMid) * 2 * d * tanHalf;
    }
    (fits ? far : near) = d;
  }
  return {far, shift};
}

// The smallest side, in pixels, that any cell of a board of `columns` by
// `rows` at the origin shows to a camera placed at `cameraWorld`.
float SmallestCell(const eng::Mat4& cameraWorld, const eng::Camera& lens, const eng::Vec2& screen,
                   int columns, int rows) {
  const eng::Mat4 viewProjection = eng::CameraViewProjection(cameraWorld, lens, screen);
  const float half = kCellSize / 2;
  float smallest = 1e9f;
  for (int c = 0; c < columns; ++c) {
    for (int r = 0; r < rows; ++r) {
      const eng::Vec3 at(kCellSize * static_cast<float>(c), 0, kCellSize * static_cast<float>(r));
      const auto nearLeft =
          eng::ProjectToScreen(viewProjection, at + eng::Vec3(-half, 0, -half), screen);
      const auto nearRight =
          eng::ProjectToScreen(viewProjection, at + eng::Vec3(half, 0, -half), screen);
      const auto farLeft =
          eng::ProjectToScreen(viewProjection, at + eng::Vec3(-half, 0, half), screen);
      if (!nearLeft || !nearRight || !farLeft) return 0;
      smallest = std::min(
          {smallest, glm::distance(*nearLeft, *nearRight), glm::distance(*nearLeft, *farLeft)});
    }
  }
  return smallest;
}

}  // namespace

std::string PieceName(const LevelFile& level, int column, int row) {
  const PieceKind kind = level.Lookup(level.rows[row][column].symbol)->kind;
  if (kind == PieceKind::Boss1 || kind == PieceKind::Boss2 || kind == PieceKind::Exit)
    return RuleOf(kind).templ;
  // Rows are counted from the near edge in names.
  const char* stem = kind == PieceKind::Door ? names::kDoor : RuleOf(kind).templ;
  return CellName(stem, column, level.Rows() - 1 - row);
}

eng::Vec3 CellCentre(const LevelFile& level, int column, int row) {
  return eng::Vec3(kCellSize * static_cast<float>(column), 0,
                   kCellSize * static_cast<float>(level.Rows() - 1 - row));
}

float FitBars(eng::World& world) {
  eng::GameObject camera = world.MainCamera();
  if (!camera) throw eng::SceneError(std::string(kBaseScene) + ": no main camera");
  const eng::Camera& lens = camera.CameraComponent();
  const eng::Vec2 screen = world.GetInput().screenSize;
  // The bars hang in the plane of "GUI" and move out with the view's edges.
  const float depth = RequireNamed(world, names::kGui).LocalPosition().z;
  const float shift = eng::EdgesBeyondNarrowest(lens, screen, depth);
  RequireNamed(world, names::kTopBar).SetLocalPosition(eng::Vec3(0, shift, 0));
  RequireNamed(world, names::kBottomBar)
      .SetLocalPosition(eng::Vec3(0, ArrowsLift(world) - shift, 0));
  if (eng::GameObject arrows = world.Find(names::kAimArrows))
    arrows.SetLocalPosition(eng::Vec3(0, -shift, 0));
  const float seen = depth * eng::HalfHeightTangent(lens, screen);
  return (seen - shift) / seen;
}

float ArrowsLift(eng::World& world) {
  return AccessSettings::Read(world.Prefs()).arrowButtons && world.Find(names::kAimArrows)
             ? kArrowsLift
             : 0.0f;
}

BoardView FrameBoard(eng::World& world, int columns, int rows, bool hint) {
  const float core = FitBars(world);
  eng::GameObject camera = world.MainCamera();
  const eng::Camera& lens = camera.CameraComponent();
  const eng::Vec2 screen = world.GetInput().screenSize;
  // The arrow buttons' row takes its share of the 9:16 part's height (at the
  // plane of "GUI") from the board's band.
  const float coreHeight = 2 * RequireNamed(world, names::kGui).LocalPosition().z *
                           eng::HalfHeightTangent(lens, screen) * core;
  const float lifted = ArrowsLift(world) / coreHeight;
  const bool thin = static_cast<float>(rows) / static_cast<float>(columns) >= kThinDepth;
  struct Framed {
    eng::Vec3 at;      // the camera's place
    float pitch;       // its look down
    eng::Vec3 middle;  // the middle of the cells framed
    float cell;        // the smallest side a cell shows, in pixels
    float bottom;      // the band's lower edge, a fraction of the screen's height
  };
  // Frames `shown` rows of the board's columns from its near edge.
  auto frame = [&](int wide, int shown, bool atHint, bool thinBand) {
    // Deep, narrow boards are seen from higher up, so their far rows do not
    // shrink away.
    const float depth = static_cast<float>(shown) / static_cast<float>(wide);
    const float pitch = std::clamp(kPitch + 4 * (depth - 1.6f), kPitch, kSteepestPitch);
    camera.SetEulerAngles(eng::Vec3(pitch, 0, 0));
    // A small board is framed as if it were kMinFramed wide and deep around
    // its centre: its cells keep the size of a middling board's, and the
    // camera with its interface stays far above the probes.
    const eng::Vec3 centre(kCellSize * static_cast<float>(wide - 1) / 2, 0,
                           kCellSize * static_cast<float>(shown - 1) / 2);
    const eng::Vec3 extent(kCellSize * static_cast<float>(std::max(wide, kMinFramed)) / 2, 0,
                           kCellSize * static_cast<float>(std::max(shown, kMinFramed)) / 2);
    const eng::Vec3 lo = centre - extent;
    const eng::Vec3 hi = centre + extent + eng::Vec3(0, kPieceHeight, 0);
    const ScreenBand band = (atHint ? kBandOverHint : kBand).Lifted(lifted).Spread(core);
    Framing framing = FitBand(world, camera, lo, hi, band);
    float bottom = band.bottom;
    if (!atHint && thinBand) {
      const ScreenBand lower = kMiddleBand.Lifted(lifted).Spread(core);
      const Framing middle = FitBand(world, camera, lo, hi, lower);
      if (middle.distance < framing.distance) {
        framing = middle;
        bottom = lower.bottom;
      }
    }
    const eng::Vec3 at = centre - camera.Forward() * framing.distance + camera.Up() * framing.shift;
    eng::Mat4 placed = world.WorldMatrix(*world.Get(camera.Id()));
    placed[3] = eng::Vec4(at, 1);
    return Framed{at, pitch, centre, SmallestCell(placed, lens, screen, wide, shown), bottom};
  };
  Framed shown = frame(columns, rows, hint, thin);
  BoardView view;
  if (thin) {
    // A thin board shown whole has small cells. Where they would be smaller
    // than those of the first level's board (six by six), the view shows as
    // many rows as keep them that large and follows the hero along the rest.
    const float first = frame(6, 6, false, false).cell;
    if (shown.cell < first) {
      int fit = kMinFramed;
      for (int high = rows - 1; fit < high;) {
        const int mid = (fit + high + 1) / 2;
        if (frame(columns, mid, hint, thin).cell >= first) {
          fit = mid;
        } else {
          high = mid - 1;
        }
      }
      shown = frame(columns, fit, hint, thin);
      view.rowsInView = fit;
      view.fromMiddle = shown.at - shown.middle;
      // Where the band's lower edge meets the floor: on the near rows the view
      // stops with the board's near edge there, the rows in view running down
      // to it.
      eng::Mat4 placed = world.WorldMatrix(*world.Get(camera.Id()));
      placed[3] = eng::Vec4(shown.at, 1);
      const eng::Mat4 back = glm::inverse(eng::CameraViewProjection(placed, lens, screen));
      const float y = 1 - 2 * shown.bottom;
      const eng::Vec4 nearer = back * eng::Vec4(0, y, -1, 1),
                      farther = back * eng::Vec4(0, y, 1, 1);
      const eng::Vec3 from = eng::Vec3(nearer) / nearer.w, to = eng::Vec3(farther) / farther.w;
      const float ground = from.z + (to.z - from.z) * from.y / (from.y - to.y);
      view.nearSlack = std::max(0.0f, -kCellSize / 2 - ground);
      // It opens on the far rows.
      shown.at += eng::Vec3(0, 0, kCellSize * static_cast<float>(rows - fit));
    }
  }
  // The header over the rows beyond the view reaches from the band's top edge
  // up past the screen's.
  const eng::GameObject gui = RequireNamed(world, names::kGui);
  eng::GameObject shade = gui.FindChild("topShade");
  if (!shade) throw eng::SceneError(std::string(kBaseScene) + ": no object 'topShade' on 'GUI'");
  shade.SetActive(view.rowsInView > 0);
  if (view.rowsInView > 0) {
    const float seen = gui.LocalPosition().z * eng::HalfHeightTangent(lens, screen);
    const float edge = seen * (1 - 2 * kBand.Spread(core).top);
    shade.SetLocalPosition({0, edge + seen, shade.LocalPosition().z});
    shade.Raw().sprite->size.y = 2 * seen;
  }
  // The camera moves once, at the end. The countdown display turns with the
  // camera: it keeps its world rotation when it is hung under "GUI".
  camera.SetEulerAngles(eng::Vec3(shown.pitch, 0, 0));
  camera.SetPosition(shown.at);
  RequireNamed(world, names::kLevelTimerObject).SetRotation(camera.Rotation());
  return view;
}

// The levels that hold the rating panel (the level manager shows it once, on
// one of them): those whose number ends in 2, as 2, 12 and 22.
namespace {
bool HoldsRatingPanel(const std::string& sceneName) {
  return !sceneName.empty() && sceneName.back() == '2';
}
}  // namespace

void BuildLevel(eng::World& world, const CheckedLevel& checked) {
  if (!checked.Ok()) throw eng::SceneError(checked.Report());
  const LevelFile& level = checked.file;
  const Prototypes prototypes(world.Content());
  const Json doc = DocumentWriter(level, prototypes).Write();
  const eng::SceneLoader loader = LoadOverBase(world, doc, level.fileName, {names::kText});
  HangOnGui(world, loader, "levelPanel", kLevelPanelAt, names::kTopBar);
  HangOnGui(world, loader, names::kAttention, kAttentionAt, names::kTopBar);
  if (eng::GameObject hint = world.Find(names::kText))
    hint.SetParent(RequireNamed(world, names::kBottomBar), false);
  // A tutorial panel, or else the rating panel, waits above the view until
  // the level manager brings it to its local position zero.
  if (!level.header.tutorial.empty()) {
    HangOnGui(world, loader, level.header.tutorial, eng::Vec3(0, 40, 0));
  } else if (HoldsRatingPanel(world.CurrentScene())) {
    HangOnGui(world, loader, names::kRateIt, eng::Vec3(0, 40, 0));
  }
  RequireNamed(world, names::kHintGiver).Get<HintGiver>()->level = level;
  FrameBoard(world, level.Columns(), level.Rows(), !level.header.hint.empty());
}

void BuildDoneScene(eng::World& world) {
  const Prototypes prototypes(world.Content());
  // A count that nothing lowers: the scene stays until a button leaves it.
  Json done = Label(prototypes, "t_done", "done");
  done["position"] = Json::array({0, 0.5, 0});
  done["text"]["size"] = 0.5;
  const Json water = prototypes.Make("Water", "Water", eng::Vec3(0, kWaterDepth, 0));
  const Json doc = {
      {"include", Json::array({kBaseScene})},
      {"objects", Json::array({Manager(prototypes, -1.5f, 1), done, water, Fitter()})}};
  const eng::SceneLoader loader = LoadOverBase(world, doc, "done", {"t_done"});
  // The game is won: the knight (in the player's skin) and the princess under
  // confetti. Restarting would only bring this scene back, so its button goes.
  HangOnGui(world, loader, "finale");
  const int skin = std::clamp(world.Prefs().GetInt(keys::kCurSkin, 1), 1, 10);
  RequireNamed(world, "knight").Raw().mesh->mesh = "knight" + std::to_string(skin);
  // Nor is there a board to undo a swipe on, to give a hint for or to count
  // the fewest swipes of: what a level's hint giver and result keeper would
  // hide or fill goes too.
  for (const char* name : {names::kRestartButton, names::kHintButton, names::kHintPanel,
                           names::kUndoButton, names::kBestLabel}) {
    RequireNamed(world, name).SetActive(false);
  }
  // Nothing lies beyond the last level to skip to, and nothing to time; level
  // select takes the skip button's corner.
  eng::GameObject skip = RequireNamed(world, names::kSkipLevelButton);
  RequireNamed(world, names::kSelectButton).SetPosition(skip.Position());
  // The button pulses in place under its anchor, so the anchor leaves the view.
  skip.Parent().SetLocalPosition(eng::Vec3(0, 40, 0));
  RequireNamed(world, names::kLevelTimer).SetActive(false);
  FitBars(world);
}

}  // namespace game::levelfile
