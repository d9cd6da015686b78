#include "game/level/HintGiver.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/World.h"
#include "game/board/OnLever.h"
#include "game/board/PrincessController.h"
#include "game/board/RollController.h"
#include "game/board/TrapController.h"
#include "game/hero/Controll.h"
#include "game/level/GameManager.h"
#include "game/level/LevelResult.h"
#include "game/level/UndoHistory.h"
#include "game/levelfile/LevelBuilder.h"
#include "game/levelfile/LevelScenes.h"
#include "game/scene/SceneNames.h"
#include "game/scene/SceneServices.h"

namespace game {
namespace {

// A hinted swipe starts this soon after its moment or not at all.
constexpr double kPlayWithin = 0.25;
// ... and in the frame that reaches its moment, though the frame times summed
// may fall short of it by a rounding.
constexpr double kPlayEarly = 1.0 / 480;

FileCell CellAt(const levelfile::LevelFile& level, const eng::Vec3& p) {
  const int column = static_cast<int>(std::lround(p.x / kCellSize));
  const int fromNear = static_cast<int>(std::lround(p.z / kCellSize));
  return {column, level.Rows() - 1 - fromNear};
}

// The pieces whose state the hint reads; the rest stay as they were built
// (the hero and the guards are read, or left, apart).
bool ChangesOnTheBoard(PieceKind kind) {
  switch (kind) {
    case PieceKind::Floor:
    case PieceKind::Hole:
    case PieceKind::Wall:
    case PieceKind::Hero:
    case PieceKind::Portal:
    case PieceKind::Exit:
    case PieceKind::Guard:
      return false;
    default:
      return true;
  }
}

}  // namespace

void HintGiver::Describe(eng::TypeInfo<HintGiver>& t) { t.Field("shown", &HintGiver::shown); }

void HintGiver::Start() {
  // The panel waits out of sight; a name finds active objects only.
  panel_ = Find(names::kHintPanel);
  ShowPanel(false);
}

void HintGiver::Press() {
  pressed_ = true;
  pressedInFrame_ = world().FrameCount();
}

void HintGiver::Update() {
  // The hero reads the press's release in its own step: the arrow is shown,
  // and a swipe started, only in a later frame, which he takes as it comes.
  if (pressed_ && world().FrameCount() > pressedInFrame_) {
    pressed_ = false;
    // A hinted swipe on its way (waiting for a guard to pass) goes as it was
    // shown: a press then asks nothing new.
    Controll* hero = RestingHero();
    if (playAt_ < 0 && hero && BarrelsAtRest()) Answer(*hero);
  }
  if (playAt_ >= 0 && Time() >= playAt_ - kPlayEarly && world().FrameCount() > playFrame_) {
    // An undo puts back the scene recorded just before the swipe, this
    // pending play included; by then its moment is long past.
    const bool due = Time() <= playAt_ + kPlayWithin;
    playAt_ = -1;
    Controll* hero = RestingHero();
    if (due && hero && hint_ && ReadBoard() == hintBoard_) {
      hero->PlaySwipe(hint_->heading);
      playOn_ = hint_->playOn;
    }
    hint_.reset();
  } else if (playOn_ && playAt_ < 0) {
    if (Controll* hero = RestingHero(); hero && BarrelsAtRest()) {
      playOn_ = false;
      Answer(*hero, true);
    }
  }
  // Whatever the hero does next, the panel has said what it had to, and the
  // hint shown is spent.
  if (!RestingHero()) {
    if (panel_ && panel_.ActiveSelf()) ShowPanel(false);
    if (playAt_ < 0) hint_.reset();
  }
}

Controll* HintGiver::RestingHero() const {
  const GameManager& manager = LevelManagerOf(world());
  if (manager.numEnemy < 1 || GameManager::IsPhase(manager.numEnemy)) return nullptr;
  eng::GameObject hero = Find(names::kHero);
  Controll* controll = hero ? hero.Get<Controll>() : nullptr;
  return controll && controll->AtRest() ? controll : nullptr;
}

bool HintGiver::BarrelsAtRest() const {
  for (eng::GameObject o : world().AllObjects()) {
    const auto* barrel = o.Get<RollController>();
    if (barrel && barrel->Rolling()) return false;
  }
  return true;
}

void HintGiver::Answer(Controll& hero, bool playOn) {
  HintService* service = HintService::Of(world());
  if (!service) {
    eng::Log::Error("hint: no hint service in this world");
    return;
  }
  const BoardNow now = ReadBoard();
  const std::vector<GuardNow> guards = ReadGuards();
  const HintAnswer answer = service->Next(level, now, guards);
  // The second press plays the swipe shown, timed afresh for the guards; one
  // they have changed since (or a board they now leave no way) is shown first.
  const bool second = hint_ && hint_->kind == HintAnswer::Kind::Swipe && now == hintBoard_ &&
                      answer.heading == hint_->heading;
  const bool play = answer.kind == HintAnswer::Kind::Swipe && (playOn || second);
  hint_ = answer;
  hintBoard_ = now;
  if (play) {
    // The board is recorded for undo at the end of this frame, before the
    // swipe starts.
    hero.ShowPlan(hint_->heading);
    UndoHistory::Of(world()).RecordBeforeSwipe(world());
    playAt_ = Time() + hint_->wait;
    playFrame_ = world().FrameCount();
    return;
  }
  switch (hint_->kind) {
    case HintAnswer::Kind::Swipe: {
      hero.ShowPlan(hint_->heading);
      ++shown;
      const int number = LevelManagerOf(world()).level;
      if (PlayingCustomLevel(world()) || number < 1) break;
      LevelResult result = LevelResult::Read(world().Prefs(), number);
      ++result.hints;
      result.Write(world().Prefs(), number);
      break;
    }
    case HintAnswer::Kind::CannotWin:
      ShowPanel(true);
      break;
    case HintAnswer::Kind::Unknown:
      break;
  }
}

void HintGiver::Forget() {
  hint_.reset();
  playOn_ = false;
  playAt_ = -1;
}

void HintGiver::ShowPanel(bool on) {
  if (panel_) panel_.SetActive(on);
}

std::vector<GuardNow> HintGiver::ReadGuards() const {
  std::vector<GuardNow> guards;
  // The frame before ended this long ago: the guard's routine counts from there.
  const double frameBegan = Time() - DeltaTime();
  for (int r = 0; r < level.Rows(); ++r) {
    for (int c = 0; c < level.Columns(); ++c) {
      const auto entry = level.Lookup(level.rows[r][c].symbol);
      if (!entry || entry->kind != PieceKind::Guard) continue;
      const eng::GameObject o = Find(levelfile::PieceName(level, c, r));
      const auto* guard = o ? o.Get<TrapController>() : nullptr;
      if (!guard) continue;
      const TrapController::Standing s = guard->AsFrameBegan();
      GuardNow g;
      g.start = {c, r};
      g.column = s.position.x / kCellSize;
      g.row = static_cast<float>(level.Rows() - 1) - s.position.z / kCellSize;
      g.walking = s.walking;
      g.outward = s.outward;
      g.movesOnIn = static_cast<float>(s.movesOnAt - frameBegan);
      guards.push_back(g);
    }
  }
  return guards;
}

BoardNow HintGiver::ReadBoard() const {
  BoardNow now;
  if (eng::GameObject hero = Find(names::kHero)) {
    now.hero = CellAt(level, hero.Position());
    if (const Controll* controll = hero.Get<Controll>()) now.heroLevel = controll->level;
  }
  for (int r = 0; r < level.Rows(); ++r) {
    for (int c = 0; c < level.Columns(); ++c) {
      const auto entry = level.Lookup(level.rows[r][c].symbol);
      if (!entry || !ChangesOnTheBoard(entry->kind)) continue;
      const FileCell cell{c, r};
      const eng::GameObject o = Find(levelfile::PieceName(level, c, r));
      switch (entry->kind) {
        case PieceKind::Barrel: {
          BoardNow::Barrel b{cell, cell};
          const auto* roll = o ? o.Get<RollController>() : nullptr;
          b.sunk = !roll;
          if (roll) {
            b.at = CellAt(level, o.Position());
            b.fallen = roll->IsFall;
          }
          now.barrels.push_back(b);
          break;
        }
        case PieceKind::Door: {
          // An open door keeps its leaves and loses its box.
          eng::GameObject door = o ? o.FindChild(names::kDoor) : eng::GameObject{};
          if (!door || door.Colliders().empty()) now.gone.push_back(cell);
          break;
        }
        case PieceKind::Lever:
          // A thrown lever has let its behaviour go.
          if (!o || !o.Get<OnLever>()) now.thrown.push_back(cell);
          break;
        case PieceKind::Princess: {
          const auto* princess = o ? o.Get<PrincessController>() : nullptr;
          if (princess && princess->rescued) now.rescued.push_back(cell);
          break;
        }
        default:
          // Enemies, swords, rocks, gates and traps leave the board.
          if (!o) now.gone.push_back(cell);
          break;
      }
    }
  }
  return now;
}

ROOKERY_BEHAVIOUR(HintGiver);

}  // namespace game
