// The knight hero and his skins. Every skin shares the chunky knight body and has
// its own colours and one detail that tells it apart at a glance.
#include "ModelParts.h"

namespace rookery::render {
namespace {

// A new value needs a case in AddDetail as well as a look that uses it.
enum class Detail { Plume, Cape, Horns, Crown, Wings, WizardHat, Spikes, Flames, Crystals, Halo };

// The looks are filled in by position, so the order of the fields is part of the table in
// AddHeroModels; two colours swapped there would still compile. The accent goes to the detail
// alone.
struct KnightLook {
  glm::vec3 armour, trim, cloth, boots, visor;
  Detail detail;
  glm::vec3 accent;
};

// The boots stand on y = 0 and reach 0.44, the legs run from 0.43 to 1.13, and the torso starts at
// 1.05, so the joints overlap. The details rely on these fixed proportions and are placed by
// absolute height.
void Legs(MeshBuilder& b, const KnightLook& look) {
  for (float side : {-1.0f, 1.0f}) {
    b.Colour(look.boots).Box({side * 0.42f, 0.22f, 0.08f}, {0.6f, 0.44f, 0.8f});
    b.Colour(look.armour * 0.85f).Box({side * 0.42f, 0.78f, 0.0f}, {0.52f, 0.7f, 0.56f});
  }
}

// The torso ends at 1.05 + 1.3 = 2.35, exactly where the helmet begins.
void Torso(MeshBuilder& b, const KnightLook& look) {
  b.Colour(look.armour).Prism({0.0f, 1.05f, 0.0f}, 0.82f, 0.95f, 1.3f, 8, 22.5f);
  b.Colour(look.trim).Prism({0.0f, 1.05f, 0.0f}, 0.9f, 0.9f, 0.22f, 8, 22.5f);
  b.Colour(look.cloth).Box({0.0f, 1.55f, 0.8f}, {0.95f, 1.05f, 0.12f});
  // The emblem's front is at z = 0.87 + 0.03 = 0.9, ahead of the cloth's 0.86; any less and it
  // would sink into the cloth.
  b.Colour(look.trim).Box({0.0f, 1.7f, 0.87f}, {0.32f, 0.32f, 0.06f});
  for (float side : {-1.0f, 1.0f}) {
    b.Colour(look.trim).Sphere({side * 0.98f, 2.28f, 0.0f}, {0.48f, 0.36f, 0.5f}, 3, 8);
    b.Colour(look.armour * 0.9f).Box({side * 1.08f, 1.7f, 0.05f}, {0.42f, 0.85f, 0.46f});
    b.Colour(look.boots).Box({side * 1.1f, 1.2f, 0.12f}, {0.44f, 0.36f, 0.48f});
  }
}

void Helmet(MeshBuilder& b, const KnightLook& look) {
  b.Colour(look.armour).Prism({0.0f, 2.35f, 0.0f}, 0.78f, 0.8f, 0.95f, 8, 22.5f);
  // Uses the armour colour still set from the line above. The dome's middle, at 3.28, lies just
  // under the helmet's rim at 3.3, and its top at 3.83 is what the headgear below is fitted to.
  b.Sphere({0.0f, 3.28f, 0.0f}, {0.8f, 0.55f, 0.8f}, 4, 8);
  b.Colour(look.visor).Box({0.0f, 2.95f, 0.76f}, {1.0f, 0.14f, 0.12f});
  // Runs up to 2.92, into the slit that starts at 2.88, so the two make one T; they share a
  // colour, so the overlap does not show.
  b.Box({0.0f, 2.72f, 0.76f}, {0.14f, 0.4f, 0.12f});
  b.Colour(look.trim).Box({0.0f, 3.3f, 0.42f}, {0.16f, 0.5f, 0.6f});
}

void SwordAndShield(MeshBuilder& b, const KnightLook& look) {
  // The scale comes last, so it enlarges the sword by 1.35 without moving the hand.
  b.PushTranslate({1.22f, 1.25f, 0.35f}).PushRotate(-12.0f, {0, 0, 1}).PushScale(glm::vec3(1.35f));
  SwordParts(b, 2.0f, Hex(0xdfe6ee), Hex(0x8a5a2b));
  b.Pop(3);
  // The turn sends local -Z to -X, the outer side. The cloth panel reaches -0.16 where the rim
  // stops at -0.1, so it is seen on the shield's outside.
  b.PushTranslate({-1.38f, 1.55f, 0.2f}).PushRotate(90.0f, {0, 1, 0});
  b.Colour(look.trim).Extrude(
      {{-0.75f, 0.65f}, {0.75f, 0.65f}, {0.7f, -0.2f}, {0.0f, -0.95f}, {-0.7f, -0.2f}}, -0.1f,
      0.1f);
  b.Colour(look.cloth)
      .Extrude({{-0.55f, 0.5f}, {0.55f, 0.5f}, {0.5f, -0.15f}, {0.0f, -0.72f}, {-0.5f, -0.15f}},
               -0.16f, 0.0f);
  b.Pop(2);
}

void Plume(MeshBuilder& b, const glm::vec3& colour) {
  b.Colour(colour);
  for (int i = 0; i < 5; ++i) {
    const float t = static_cast<float>(i);
    // The square term bends the row into an arc: the heights run 3.85, 3.90, 3.89, 3.82, 3.69 as
    // the balls go back from z = 0.25 to -1.03 and shrink from 0.3 to 0.2.
    b.Sphere({0.0f, 3.85f + 0.08f * t - 0.03f * t * t, 0.25f - 0.32f * t},
             glm::vec3(0.3f - 0.025f * t), 3, 6);
  }
}

// Two sheets 0.06 apart with their corners in opposite order, one seen from behind and one from
// the front, since faces turned away are culled. The bar across the top covers both upper edges.
void Cape(MeshBuilder& b, const glm::vec3& colour) {
  b.Colour(colour);
  b.Quad({-0.95f, 2.3f, -0.7f}, {0.95f, 2.3f, -0.7f}, {1.2f, 0.35f, -1.25f},
         {-1.2f, 0.35f, -1.25f});
  b.Quad({-0.95f, 2.3f, -0.64f}, {-1.2f, 0.35f, -1.19f}, {1.2f, 0.35f, -1.19f},
         {0.95f, 2.3f, -0.64f});
  b.Colour(colour * 0.7f).Box({0.0f, 2.3f, -0.62f}, {1.9f, 0.18f, 0.2f});
}

void Horns(MeshBuilder& b, const glm::vec3& colour) {
  b.Colour(colour);
  for (float side : {-1.0f, 1.0f}) {
    b.PushTranslate({side * 0.7f, 3.2f, 0.0f}).PushRotate(side * -55.0f, {0, 0, 1});
    b.Cone({0.0f, 0.0f, 0.0f}, 0.24f, 0.6f, 6);
    // Pushed on top of the first cone's frame, so the second starts 0.55 along the first, just
    // inside its tip, and turns back by 40 degrees. The horn thus leans 55 degrees out and then
    // 15. The Pop(4) takes off both pairs of pushes.
    b.PushTranslate({0.0f, 0.55f, 0.0f}).PushRotate(side * 40.0f, {0, 0, 1});
    b.Cone({0.0f, 0.0f, 0.0f}, 0.16f, 0.55f, 6);
    b.Pop(4);
  }
}

void Crown(MeshBuilder& b, const glm::vec3& colour) {
  b.Colour(colour).Prism({0.0f, 3.55f, 0.0f}, 0.62f, 0.66f, 0.28f, 8, 22.5f);
  for (int i = 0; i < 8; ++i) {
    const float a = glm::radians(22.5f + 45.0f * static_cast<float>(i));
    // The points start at 3.8, slightly inside the band, which ends at 3.83.
    b.Cone({std::cos(a) * 0.58f, 3.8f, std::sin(a) * 0.58f}, 0.13f, 0.4f, 4);
  }
  b.Colour(Hex(0xd8263b)).Sphere({0.0f, 3.68f, 0.66f}, glm::vec3(0.12f), 2, 4);
}

void Wings(MeshBuilder& b, const glm::vec3& colour) {
  const std::vector<glm::vec2> wing = {{0.0f, 0.0f},  {0.35f, -0.2f}, {0.8f, -0.05f},
                                       {1.2f, 0.3f},  {1.45f, 0.9f},  {1.3f, 1.45f},
                                       {0.85f, 1.1f}, {0.4f, 0.65f},  {0.0f, 0.4f}};
  for (float side : {-1.0f, 1.0f}) {
    // The mirroring is pushed first and so acts last, on the offset and the turn as well: the left
    // wing starts at x = -0.7 with no numbers of its own.
    b.PushScale({side, 1.0f, 1.0f})
        .PushTranslate({0.7f, 2.9f, -0.2f})
        .PushRotate(-25.0f, {0, 1, 0});
    b.Colour(colour).Extrude(wing, -0.08f, 0.08f);
    // Reaches 0.04 behind the wing's back face, so the darker patch shows from behind.
    b.Colour(colour * 0.8f)
        .Extrude({{0.3f, 0.05f}, {0.9f, 0.2f}, {1.1f, 0.7f}, {0.5f, 0.45f}}, -0.12f, -0.06f);
    b.Pop(3);
  }
}

void WizardHat(MeshBuilder& b, const glm::vec3& colour) {
  b.Colour(colour).Cylinder({0.0f, 3.5f, 0.0f}, 1.25f, 0.1f, 10);
  // The cone and its band share this frame and so tip back together, from the top of the flat brim
  // at 3.6. The band stays just wider than the cone: 0.66 against 0.63 at its upper edge.
  b.PushTranslate({0.0f, 3.6f, 0.0f}).PushRotate(-12.0f, {1, 0, 0});
  b.Cone({0.0f, 0.0f, 0.0f}, 0.72f, 1.6f, 10);
  b.Colour(Hex(0xffd84a)).Prism({0.0f, 0.0f, 0.0f}, 0.74f, 0.66f, 0.2f, 10);
  b.Pop(2);
}

void Spikes(MeshBuilder& b, const glm::vec3& colour) {
  b.Colour(colour);
  for (float side : {-1.0f, 1.0f}) {
    for (int i = 0; i < 3; ++i) {
      b.PushTranslate({side * (0.85f + 0.15f * static_cast<float>(i)), 2.5f,
                       -0.3f + 0.3f * static_cast<float>(i)});
      b.PushRotate(side * -25.0f, {0, 0, 1});
      b.Cone({0, 0, 0}, 0.14f, 0.55f, 4);
      b.Pop(2);
    }
  }
  b.Cone({0.0f, 3.75f, 0.0f}, 0.2f, 0.7f, 4);
  b.Colour(Hex(0xff3030));
  // The front of these red eyes is at z = 0.83, a mere 0.01 ahead of the visor slit they lie in,
  // so a thicker slit would hide them.
  b.Box({-0.25f, 2.95f, 0.8f}, {0.2f, 0.1f, 0.06f});
  b.Box({0.25f, 2.95f, 0.8f}, {0.2f, 0.1f, 0.06f});
}

void Flames(MeshBuilder& b, const glm::vec3& colour) {
  for (int i = 0; i < 5; ++i) {
    // Counts from -2 to 2, so the flames are tallest in the middle: 0.6, 0.75, 0.9, 0.75, 0.6 from
    // back to front.
    const float t = static_cast<float>(i) - 2.0f;
    b.Colour(i % 2 ? colour : Hex(0xffd23a));
    b.Cone({0.0f, 3.6f, t * 0.28f}, 0.26f, 0.9f - 0.15f * std::abs(t), 5);
  }
}

void Crystals(MeshBuilder& b, const glm::vec3& colour) {
  b.Colour(colour);
  for (float side : {-1.0f, 1.0f}) {
    for (int i = 0; i < 3; ++i) {
      // Fans the crystals outwards by 15, 35 and 55 degrees from back to front; side mirrors the
      // fan.
      const float lean = side * (-15.0f - 20.0f * static_cast<float>(i));
      b.PushTranslate({side * 0.95f, 2.45f, -0.25f + 0.25f * static_cast<float>(i)})
          .PushRotate(lean, {0, 0, 1});
      b.Prism({0, 0, 0}, 0.14f, 0.0f, 0.7f + 0.2f * static_cast<float>(i % 2), 4);
      b.Pop(2);
    }
  }
  b.Prism({0.0f, 3.7f, 0.0f}, 0.2f, 0.0f, 0.8f, 4);
}

void Halo(MeshBuilder& b, const glm::vec3& colour) {
  b.Colour(colour);
  for (int i = 0; i < 12; ++i) {
    const float a = glm::radians(30.0f * static_cast<float>(i));
    // The blocks keep the same heading all round. Their underside at 4.1 floats 0.27 above the
    // helmet's dome.
    b.Box({std::cos(a) * 0.7f, 4.15f, std::sin(a) * 0.7f}, {0.26f, 0.1f, 0.26f});
  }
}

// There is no default case, which lets a compiler warn about a value left out; such a value would
// add nothing to the knight.
void AddDetail(MeshBuilder& b, const KnightLook& look) {
  switch (look.detail) {
    case Detail::Plume:
      return Plume(b, look.accent);
    case Detail::Cape:
      return Cape(b, look.accent);
    case Detail::Horns:
      return Horns(b, look.accent);
    case Detail::Crown:
      return Crown(b, look.accent);
    case Detail::Wings:
      return Wings(b, look.accent);
    case Detail::WizardHat:
      return WizardHat(b, look.accent);
    case Detail::Spikes:
      return Spikes(b, look.accent);
    case Detail::Flames:
      return Flames(b, look.accent);
    case Detail::Crystals:
      return Crystals(b, look.accent);
    case Detail::Halo:
      return Halo(b, look.accent);
  }
}

// The parts may come in any order, because each sets its own colours and pops what it pushes.
Mesh Knight(const KnightLook& look) {
  MeshBuilder b;
  Legs(b, look);
  Torso(b, look);
  Helmet(b, look);
  SwordAndShield(b, look);
  AddDetail(b, look);
  return b.Build();
}

}  // namespace

void AddHeroModels(ModelTable& table) {
  // The row decides the name: the first, with the plume, becomes knight1 and the tenth, with the
  // halo, knight10. Putting a row in between renames those after it, and the loop's count of 10
  // must follow the number of rows.
  const KnightLook looks[] = {
      {Hex(0xb8c2cc), Hex(0xe9eef2), Hex(0x2f6fd0), Hex(0x4a4f57), Hex(0x1b1e24), Detail::Plume,
       Hex(0xe8323c)},
      {Hex(0xb0303a), Hex(0xe0b040), Hex(0x2a2a30), Hex(0x3a2a24), Hex(0x140c0c), Detail::Cape,
       Hex(0xd8263b)},
      {Hex(0x9a7048), Hex(0xd8c29a), Hex(0x3f7a3a), Hex(0x5a3a22), Hex(0x20160e), Detail::Horns,
       Hex(0xf2ead8)},
      {Hex(0xf0c040), Hex(0xfff1b0), Hex(0x8a2be2), Hex(0x6a4a20), Hex(0x302008), Detail::Crown,
       Hex(0xffd84a)},
      {Hex(0xe8ecf4), Hex(0x9fb8d8), Hex(0x5aa0e8), Hex(0x8a94a8), Hex(0x22304a), Detail::Wings,
       Hex(0xffffff)},
      {Hex(0x5a4a9a), Hex(0xc0a8ff), Hex(0x2d2460), Hex(0x2a2440), Hex(0x0c0820), Detail::WizardHat,
       Hex(0x3a2f8f)},
      {Hex(0x2e3038), Hex(0x6a6e78), Hex(0x7a1018), Hex(0x18181c), Hex(0x000000), Detail::Spikes,
       Hex(0x9aa0aa)},
      {Hex(0xd8602a), Hex(0xffc040), Hex(0x8a1a10), Hex(0x4a2010), Hex(0x200800), Detail::Flames,
       Hex(0xff5a1a)},
      {Hex(0x9ad8f0), Hex(0xe8fbff), Hex(0x2a78b8), Hex(0x5a8ab0), Hex(0x0e2a44), Detail::Crystals,
       Hex(0x7ae8ff)},
      {Hex(0xf4f0e6), Hex(0xe8c25a), Hex(0x3aa070), Hex(0xb89a5a), Hex(0x30281a), Detail::Halo,
       Hex(0xffe070)},
  };
  for (int i = 0; i < 10; ++i) {
    const KnightLook look = looks[i];
    // The look is captured by value because the array is gone once this function returns, while
    // the table may call the function later.
    table["knight" + std::to_string(i + 1)] = [look] { return Knight(look); };
  }
}

}  // namespace rookery::render
