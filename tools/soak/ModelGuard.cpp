#include "tools/soak/ModelGuard.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/World.h"
#include "game/board/PieceRules.h"
#include "game/board/RollController.h"
#include "game/hero/Controll.h"
#include "game/level/GameManager.h"
#include "game/level/HintGiver.h"
#include "game/levelfile/LevelValidator.h"
#include "game/scene/SceneNames.h"
#include "tools/solve/Explain.h"
#include "tools/solve/Hints.h"
#include "tools/solve/LevelBoard.h"

namespace soak {
namespace {

uint64_t Bit(int i) { return uint64_t{1} << i; }

const char* EndingWord(Ending e) {
  switch (e) {
    case Ending::Won:
      return "won";
    case Ending::Lost:
      return "lost";
    case Ending::Playing:
      break;
  }
  return "still playing";
}

// One of two words for a bit of the state.
std::string Said(bool set, const char* yes, const char* no) { return set ? yes : no; }

// A defeat clears `win` and runs the same end sequence as a win.
Ending EndingOf(const eng::World& world) {
  const auto* manager = world.FindObjectOfType<game::GameManager>();
  if (!manager) return Ending::Playing;
  const bool over = game::GameManager::IsPhase(manager->numEnemy) || manager->numEnemy < 1;
  if (!over) return Ending::Playing;
  return manager->win ? Ending::Won : Ending::Lost;
}

// Nothing of the swipe is still under way: no slide, no portal jump, no roll.
bool AtRest(const game::Controll& hero, const std::vector<eng::GameObject>& barrels) {
  if (hero.moveTimer < 0 || hero.portalRoutines != 0 || hero.IsAuto) return false;
  for (const eng::GameObject& b : barrels) {
    const auto* roll = b ? b.Get<game::RollController>() : nullptr;
    if (roll && roll->Rolling()) return false;
  }
  return true;
}

}  // namespace

void ModelGuard::SceneLoaded(const eng::World& world, const std::string& contentRoot) {
  rules_.reset();
  barrels_.clear();
  const std::string& scene = world.CurrentScene();
  if (scene.empty() || scene.find_first_not_of("0123456789") != std::string::npos) return;
  const auto checked =
      game::levelfile::CheckLevelFile(contentRoot + "/levels/" + scene + ".txt", scene + ".txt");
  if (!checked.problems.empty()) return;
  std::string error;
  if (auto board = solve::BoardFromLevel(checked.file, error)) rules_.emplace(*board);
  if (rules_) FindBarrels(world);
}

// The padded cell under the object: a barrel that rolls off the board's edge
// falls in the ring of holes around it.
int ModelGuard::CellAt(const eng::GameObject& object) const {
  const solve::Board& b = rules_->GetBoard();
  const eng::Vec3 p = object.Position();
  const int column = static_cast<int>(std::lround(p.x / game::kCellSize));
  const int row = b.rows - 1 - static_cast<int>(std::lround(p.z / game::kCellSize));
  const int pad = solve::Board::kPad;
  if (column < -pad || column >= b.columns + pad || row < -pad || row >= b.rows + pad) return -1;
  return b.CellOf(row, column);
}

std::string ModelGuard::Where(int cell) const {
  if (cell < 0) return "gone";
  const solve::Board& b = rules_->GetBoard();
  return "row " + std::to_string(b.RowOf(cell) + 1) + ", column " +
         std::to_string(b.ColumnOf(cell) + 1);
}

// Each barrel of the board is the object with a RollController standing on
// its cell (a fallen barrel loses its tag). Done as the scene is built, while
// they all stand where the level file put them.
void ModelGuard::FindBarrels(const eng::World& world) {
  const solve::Board& b = rules_->GetBoard();
  barrels_.assign(b.barrels.size(), {});
  for (eng::GameObject o : world.AllObjects()) {
    if (!o.ActiveInHierarchy() || !o.Get<game::RollController>()) continue;
    for (size_t i = 0; i < b.barrels.size(); ++i) {
      if (b.barrels[i] == CellAt(o)) barrels_[i] = o;
    }
  }
}

std::optional<Reading> ModelGuard::Read(const eng::World& world) {
  if (!rules_) return std::nullopt;
  Reading r;
  r.ending = EndingOf(world);
  const eng::GameObject heroObject = world.Find(game::names::kHero);
  const auto* hero = heroObject ? heroObject.Get<game::Controll>() : nullptr;
  if (!hero) {
    // A defeat takes the hero away: only the loss is left to compare.
    if (r.ending != Ending::Lost) return std::nullopt;
    return r;
  }
  if (!AtRest(*hero, barrels_)) return std::nullopt;
  // The board as the game's hint reads it, in the model's terms.
  const eng::GameObject giverObject = world.Find(game::names::kHintGiver);
  const auto* giver = giverObject ? giverObject.Get<game::HintGiver>() : nullptr;
  std::string error;
  const auto state =
      giver ? solve::StateOf(rules_->GetBoard(), giver->ReadBoard(), error) : std::nullopt;
  if (!state) {
    eng::Log::Error("model guard: " + (giver ? error : "no hint giver in the level"));
    return std::nullopt;
  }
  r.state = *state;
  return r;
}

std::string ModelGuard::Compare(const Reading& before, solve::Dir dir, const Reading& after) const {
  const std::string difference = Difference(before, dir, after);
  if (difference.empty()) return "";
  // The board the swipe started from, drawn as a level file's grid.
  const solve::Board board = solve::BoardAt(rules_->GetBoard(), before.state);
  return difference + "; the board before it:\n" + solve::GridOf(solve::WriteLevel(board, {}));
}

std::string ModelGuard::Difference(const Reading& before, solve::Dir dir,
                                   const Reading& after) const {
  const solve::Move m = rules_->Swipe(before.state, dir);
  // Nothing within reach stops an invalid swipe: the board stays as it was.
  const solve::State& want = m.outcome == solve::Outcome::Invalid ? before.state : m.next;
  const Ending ending = m.outcome == solve::Outcome::Won    ? Ending::Won
                        : m.outcome == solve::Outcome::Lost ? Ending::Lost
                                                            : Ending::Playing;
  const std::string swipe = std::string("swipe ") + solve::DirWord(dir) + ": ";
  if (after.ending == Ending::Lost && ending != Ending::Lost &&
      !rules_->GetBoard().guards.empty()) {
    return "";  // the guard's timing is not the model's
  }
  if (after.ending != ending) {
    return swipe + "the model says " + EndingWord(ending) + ", the game " +
           EndingWord(after.ending);
  }
  // The model does not follow a lost hero on: only the loss is compared.
  if (ending == Ending::Lost) return "";
  const solve::State& got = after.state;
  auto differs = [&](const std::string& what, const std::string& model, const std::string& game) {
    return swipe + what + ": the model says " + model + ", the game " + game;
  };
  if (want.hero != got.hero) return differs("the hero's cell", Where(want.hero), Where(got.hero));
  if (want.level != got.level) {
    return differs("the hero's level", std::to_string(want.level), std::to_string(got.level));
  }
  const solve::Board& b = rules_->GetBoard();
  for (size_t i = 0; i < b.pieces.size(); ++i) {
    const auto bit = Bit(static_cast<int>(i));
    const std::string piece =
        std::string(game::RuleOf(b.pieces[i].kind).word) + " at " + Where(b.pieces[i].cell);
    if ((want.removed ^ got.removed) & bit) {
      return differs(piece, Said(want.removed & bit, "gone", "there"),
                     Said(got.removed & bit, "gone", "there"));
    }
    if ((want.thrown ^ got.thrown) & bit) {
      return differs(piece, Said(want.thrown & bit, "thrown", "not thrown"),
                     Said(got.thrown & bit, "thrown", "not thrown"));
    }
    if ((want.rescued ^ got.rescued) & bit) {
      return differs(piece, Said(want.rescued & bit, "saved", "not saved"),
                     Said(got.rescued & bit, "saved", "not saved"));
    }
  }
  for (size_t i = 0; i < b.barrels.size() && i < solve::kMaxBarrels; ++i) {
    const std::string barrel = "the barrel from " + Where(b.barrels[i]);
    if (want.barrel[i] != got.barrel[i]) {
      return differs(barrel, Where(want.barrel[i]), Where(got.barrel[i]));
    }
    if ((want.fallen ^ got.fallen) & (1u << i)) {
      return differs(barrel, Said(want.fallen & (1u << i), "fallen", "standing"),
                     Said(got.fallen & (1u << i), "fallen", "standing"));
    }
  }
  return "";
}

}  // namespace soak
