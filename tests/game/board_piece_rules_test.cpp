// The piece table against itself and the content: each kind has one row with
// its own word and symbol, kinds that share a tag (the game sees tags only)
// share every rule, and each row's template is tagged and has a collider as
// the row says, so a probe meets what the table describes.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/SceneLoader.h"
#include "game/board/PieceRules.h"
#include "game/levelfile/LevelFile.h"

namespace game {
namespace {

using Json = nlohmann::json;

constexpr int kKinds = static_cast<int>(PieceKind::Guard) + 1;

TEST(PieceRules, EveryKindHasOneRowWithItsOwnWordAndSymbol) {
  std::set<std::string> words, symbols;
  for (int k = 0; k < kKinds; ++k) {
    const auto kind = static_cast<PieceKind>(k);
    int rows = 0;
    for (const PieceRule& r : kPieceRules) rows += r.kind == kind ? 1 : 0;
    ASSERT_EQ(rows, 1) << "kind " << k;
    const PieceRule& rule = RuleOf(kind);
    EXPECT_TRUE(words.insert(rule.word).second) << rule.word;
    EXPECT_EQ(levelfile::KindFromWord(rule.word), kind) << rule.word;
    if (*rule.symbol == '\0') continue;
    EXPECT_TRUE(symbols.insert(rule.symbol).second) << rule.symbol;
    const std::string written = kind == PieceKind::Enemy ? "E3" : rule.symbol;
    const auto entry = levelfile::BuiltInSymbol(written);
    ASSERT_TRUE(entry) << written;
    EXPECT_EQ(entry->kind, kind) << written;
  }
  EXPECT_FALSE(levelfile::BuiltInSymbol("E")) << "an enemy's symbol needs its level";
}

TEST(PieceRules, KindsThatShareATagShareItsRules) {
  std::map<std::string, const PieceRule*> first;
  for (const PieceRule& r : kPieceRules) {
    if (*r.tag == '\0') continue;
    const auto [it, fresh] = first.emplace(r.tag, &r);
    if (fresh) continue;
    const PieceRule& o = *it->second;
    EXPECT_TRUE(r.hero == o.hero && r.heroTarget == o.heroTarget && r.heroLoses == o.heroLoses &&
                r.indicator == o.indicator && r.barrel == o.barrel && r.arrival == o.arrival &&
                r.contact == o.contact)
        << r.word << " and " << o.word << " share the tag \"" << r.tag << "\"";
  }
  EXPECT_EQ(RuleOfTag(tags::kWall)->kind, PieceKind::Wall);
  EXPECT_EQ(RuleOfTag("Floor"), nullptr) << "floor is passed over";
  EXPECT_EQ(RuleOfTag(tags::kUntagged), nullptr);
}

TEST(PieceRules, TemplatesCarryTheTagAndColliderOfTheirRow) {
  const std::string file = ROOKERY_SOURCE_DIR "/content/templates/pieces.json";
  const Json doc = eng::ParseJsonText(eng::ReadTextFile(file), file);
  std::map<std::string, Json> templates;
  for (const Json& t : doc.at("templates")) templates[t.at("name")] = t;
  for (const PieceRule& r : kPieceRules) {
    if (*r.templ == '\0') continue;
    ASSERT_TRUE(templates.count(r.templ)) << "no template " << r.templ;
    const Json& t = templates.at(r.templ);
    // A row without a tag stands for a cell the probes see through.
    const bool collider = t.contains("collider") || t.contains("colliders");
    if (*r.tag == '\0') {
      EXPECT_FALSE(collider) << r.templ;
    } else {
      EXPECT_EQ(t.value("tag", std::string(tags::kUntagged)), r.tag) << r.templ;
    }
  }
}

}  // namespace
}  // namespace game
