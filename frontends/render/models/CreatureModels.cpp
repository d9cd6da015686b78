// The creatures on the board: the enemy's two looks, the two bosses, the
// patrolling guard and the princess.
#include "ModelParts.h"

namespace rookery::render {
namespace {

// Stands with its feet on y = 0 and faces +Z, like the other figures here. Parts are placed by
// absolute coordinates and overlap a little so that no gap shows: the boot spans y 0 to 0.4 and
// the leg 0.35 to 0.95. Changing one part's height therefore means moving its neighbours too.
Mesh Goblin() {
  MeshBuilder b;
  const glm::vec3 skin = Hex(0x6cbf3a), leather = Hex(0x7a4a26);
  for (float side : {-1.0f, 1.0f}) {
    b.Colour(Hex(0x3e2a18)).Box({side * 0.4f, 0.2f, 0.1f}, {0.5f, 0.4f, 0.7f});
    b.Colour(skin * 0.85f).Box({side * 0.4f, 0.65f, 0.0f}, {0.4f, 0.6f, 0.4f});
  }
  b.Colour(leather).Prism({0.0f, 0.85f, 0.0f}, 0.95f, 0.75f, 1.1f, 7);
  b.Colour(Hex(0x4a2e16)).Prism({0.0f, 0.95f, 0.0f}, 0.98f, 0.95f, 0.18f, 7);
  b.Colour(skin);
  for (float side : {-1.0f, 1.0f}) {
    b.Box({side * 0.95f, 1.45f, 0.1f}, {0.36f, 0.9f, 0.36f});
    // The turn about Z is multiplied by side, so both cones lean 75 degrees outwards, and the turn
    // about X tips them back. The cone is built at the origin so that it turns about its own base
    // and is moved to the head afterwards.
    b.PushTranslate({side * 0.7f, 2.55f, 0.0f})
        .PushRotate(side * -75.0f, {0, 0, 1})
        .PushRotate(-15.0f, {1, 0, 0});
    b.Cone({0, 0, 0}, 0.28f, 1.1f, 4);
    // Takes off the three pushes above; one left over would shift all the parts that follow.
    b.Pop(3);
  }
  b.Sphere({0.0f, 2.5f, 0.05f}, {0.8f, 0.7f, 0.75f}, 4, 8);
  b.Colour(skin * 0.8f).Prism({0.0f, 2.35f, 0.7f}, 0.16f, 0.0f, 0.5f, 4);
  // A quarter turn about X takes +Y to +Z, so this cone points forward. Its base at z = 0.7 lies
  // inside the head, whose front is at 0.05 + 0.75 = 0.8.
  b.PushTranslate({0.0f, 2.35f, 0.7f}).PushRotate(90.0f, {1, 0, 0});
  b.Cone({0, 0, 0}, 0.16f, 0.45f, 4);
  b.Pop(2);
  Eyes(b, 2.7f, 0.72f, 0.3f, 0.22f, Hex(0xffe040));
  // Smaller and 0.05 further forward than the pair before, so it shows as a pupil on top of it.
  Eyes(b, 2.7f, 0.77f, 0.3f, 0.09f, Hex(0xc01010));
  // The weapon starts at y = 1.0, where the arm box ends (1.45 - 0.45), and leans forward. The
  // shaft widens from 0.14 to 0.36, so 1.4 up its radius is about 0.29 and the first metal cone,
  // at z = 0.3, sits on its surface.
  b.PushTranslate({1.0f, 1.0f, 0.35f}).PushRotate(20.0f, {1, 0, 0}).Colour(Hex(0x8a5a30));
  b.Prism({0, 0, 0}, 0.14f, 0.36f, 2.0f, 6);
  b.Colour(Hex(0x9aa0a6));
  for (int i = 0; i < 3; ++i)
    b.Cone({0.0f, 1.4f + 0.25f * static_cast<float>(i), 0.3f}, 0.08f, 0.3f, 4);
  b.Pop(2);
  return b.Build();
}

// The bones are a chain of overlapping boxes: leg 0.25 to 1.25, hips 1.15 to 1.45, spine 1.35 to
// 2.45, with the shoulder bar across the top of the spine.
Mesh Skeleton() {
  MeshBuilder b;
  const glm::vec3 bone = Hex(0xeee6d0), shade = Hex(0xbfb49a);
  for (float side : {-1.0f, 1.0f}) {
    b.Colour(shade).Box({side * 0.38f, 0.15f, 0.12f}, {0.4f, 0.3f, 0.6f});
    b.Colour(bone).Box({side * 0.38f, 0.75f, 0.0f}, {0.2f, 1.0f, 0.2f});
    b.Box({side * 1.0f, 1.85f, 0.1f}, {0.18f, 1.0f, 0.18f});
  }
  b.Colour(shade).Box({0.0f, 1.3f, 0.0f}, {0.9f, 0.3f, 0.45f});
  b.Colour(bone).Box({0.0f, 1.9f, -0.15f}, {0.2f, 1.1f, 0.2f});
  for (int i = 0; i < 3; ++i) {
    const float y = 1.75f + 0.28f * static_cast<float>(i);
    // The comparison gives 1 for the lowest rib alone, which is thus 1.0 wide and the other two
    // 1.1.
    b.Colour(i % 2 ? shade : bone)
        .Box({0.0f, y, 0.05f}, {1.1f - 0.1f * static_cast<float>(i == 0), 0.14f, 0.6f});
  }
  b.Colour(bone).Box({0.0f, 2.45f, 0.0f}, {1.5f, 0.22f, 0.45f});
  b.Sphere({0.0f, 3.0f, 0.0f}, {0.62f, 0.6f, 0.62f}, 4, 8);
  b.Box({0.0f, 2.6f, 0.22f}, {0.7f, 0.25f, 0.5f});
  Eyes(b, 3.02f, 0.55f, 0.24f, 0.26f, Hex(0x1a1010));
  Eyes(b, 3.02f, 0.6f, 0.24f, 0.09f, Hex(0xff3020));
  // The height 1.35 is the lower end of the arm box (1.85 - 0.5), which puts the sword in the
  // hand.
  b.PushTranslate({1.02f, 1.35f, 0.35f}).PushRotate(-10.0f, {0, 0, 1});
  SwordParts(b, 1.8f, Hex(0xa86a40), Hex(0x5a4030));
  b.Pop(2);
  // The quarter turn about Y takes local -Z to -X, away from the body. The smaller disc reaches
  // -0.16 against the rim's -0.1, so it stands 0.06 proud on the outer side.
  b.PushTranslate({-1.2f, 1.8f, 0.2f}).PushRotate(90.0f, {0, 1, 0});
  b.Colour(Hex(0x6a6a70)).Extrude(CircleOutline(0.72f, 10), -0.1f, 0.1f);
  b.Colour(Hex(0x7a4a28)).Extrude(CircleOutline(0.58f, 10), -0.16f, 0.0f);
  b.Pop(2);
  return b.Build();
}

Mesh Ogre() {
  MeshBuilder b;
  const glm::vec3 skin = Hex(0x8a6ab0), dark = Hex(0x5a4478);
  for (float side : {-1.0f, 1.0f}) {
    b.Colour(dark).Box({side * 0.9f, 0.5f, 0.0f}, {1.1f, 1.0f, 1.2f});
    b.Colour(Hex(0x3a2a1a)).Box({side * 0.9f, 0.2f, 0.25f}, {1.2f, 0.4f, 1.3f});
  }
  b.Colour(Hex(0x6a4a2a)).Prism({0.0f, 0.9f, 0.0f}, 1.7f, 1.6f, 0.9f, 8);
  b.Colour(skin).Sphere({0.0f, 2.7f, 0.0f}, {1.9f, 1.7f, 1.6f}, 5, 10);
  b.Colour(Hex(0xf0c040)).Prism({0.0f, 1.55f, 0.0f}, 1.85f, 1.85f, 0.35f, 10);
  b.Colour(Hex(0xf4f0e0)).Sphere({0.0f, 1.72f, 1.85f}, glm::vec3(0.35f), 2, 6);
  for (float side : {-1.0f, 1.0f}) {
    b.Colour(skin).Sphere({side * 1.95f, 3.6f, 0.0f}, glm::vec3(0.75f), 3, 8);
    b.Colour(skin * 0.9f).Box({side * 2.25f, 2.4f, 0.3f}, {0.85f, 1.8f, 0.85f});
    b.Colour(Hex(0xf0c040)).Box({side * 2.25f, 2.7f, 0.3f}, {0.95f, 0.3f, 0.95f});
    b.Colour(Hex(0xf4ecd8));
    b.PushTranslate({side * 0.65f, 5.3f, 0.0f}).PushRotate(side * -30.0f, {0, 0, 1});
    b.Cone({0, 0, 0}, 0.3f, 1.2f, 6);
    b.Pop(2);
    // Drawn after the Pop, so this cone stays upright, unlike the horn above, while still using
    // the horn's colour.
    b.Cone({side * 0.35f, 4.45f, 0.95f}, 0.13f, 0.45f, 4);
  }
  b.Colour(skin).Sphere({0.0f, 4.9f, 0.25f}, {0.95f, 0.85f, 0.9f}, 4, 8);
  Eyes(b, 5.05f, 1.08f, 0.32f, 0.22f, Hex(0xffd020));
  b.Colour(dark).Box({0.0f, 5.3f, 1.0f}, {1.1f, 0.16f, 0.2f});
  b.PushTranslate({2.35f, 1.55f, 0.9f}).PushRotate(25.0f, {1, 0, 0}).Colour(Hex(0x7a5030));
  b.Prism({0, 0, 0}, 0.25f, 0.7f, 3.6f, 7);
  b.Colour(Hex(0xb0b4ba));
  for (int i = 0; i < 6; ++i) {
    const float a = glm::radians(60.0f * static_cast<float>(i));
    b.PushTranslate(
        {std::cos(a) * 0.55f, 2.6f + 0.4f * static_cast<float>(i % 2), std::sin(a) * 0.55f});
    b.PushRotate(90.0f, {-std::sin(a), 0.0f, std::cos(a)});
    b.Cone({0, 0, 0}, 0.14f, 0.5f, 4);
    b.Pop(2);
  }
  b.Pop(2);
  return b.Build();
}

// The body is stacked from prisms that meet end to end: the chest runs from y = 1.8 to 4.6 and the
// helmet starts there. The 22.5 degree turn given to them matches the angles of the crown's
// points, so that the crown lines up with the helmet.
Mesh DarkLord() {
  MeshBuilder b;
  const glm::vec3 plate = Hex(0x2a2a36), edge = Hex(0x8a1a2a), gold = Hex(0xf0c040);
  b.Colour(Hex(0xa01828));
  // The cape is two sheets, since a face is culled when seen from behind. This one faces back; the
  // darker one below lists its corners the other way round to face forward, and lies 0.08 in front
  // so that the two do not flicker through each other.
  b.Quad({-1.8f, 4.6f, -1.1f}, {1.8f, 4.6f, -1.1f}, {2.6f, 0.1f, -2.2f}, {-2.6f, 0.1f, -2.2f});
  b.Colour(Hex(0x5a0a14));
  b.Quad({-1.8f, 4.6f, -1.02f}, {-2.6f, 0.1f, -2.12f}, {2.6f, 0.1f, -2.12f}, {1.8f, 4.6f, -1.02f});
  for (float side : {-1.0f, 1.0f}) {
    b.Colour(plate).Box({side * 0.75f, 0.9f, 0.0f}, {0.9f, 1.8f, 1.0f});
    b.Colour(edge).Box({side * 0.75f, 0.25f, 0.15f}, {1.0f, 0.5f, 1.2f});
    b.Colour(plate).Sphere({side * 1.75f, 4.4f, 0.0f}, {0.95f, 0.7f, 0.95f}, 3, 8);
    b.Colour(Hex(0xb0b4ba));
    for (int i = 0; i < 3; ++i) {
      b.PushTranslate({side * (1.6f + 0.3f * static_cast<float>(i)), 4.85f,
                       -0.35f + 0.35f * static_cast<float>(i)});
      b.PushRotate(side * -20.0f, {0, 0, 1});
      b.Cone({0, 0, 0}, 0.18f, 0.8f, 4);
      b.Pop(2);
    }
    b.Colour(plate).Box({side * 1.9f, 3.2f, 0.4f}, {0.75f, 1.9f, 0.8f});
  }
  b.Colour(plate).Prism({0.0f, 1.8f, 0.0f}, 1.3f, 1.7f, 2.8f, 8, 22.5f);
  b.Colour(edge).Box({0.0f, 3.2f, 1.45f}, {0.9f, 1.6f, 0.2f});
  b.Colour(gold).Prism({0.0f, 1.8f, 0.0f}, 1.38f, 1.4f, 0.35f, 8, 22.5f);
  b.Colour(plate).Prism({0.0f, 4.6f, 0.0f}, 0.9f, 0.95f, 1.3f, 8, 22.5f);
  b.Sphere({0.0f, 5.9f, 0.0f}, {0.95f, 0.55f, 0.95f}, 3, 8);
  Eyes(b, 5.25f, 0.92f, 0.3f, 0.2f, Hex(0x40f0ff));
  b.Colour(gold).Prism({0.0f, 6.1f, 0.0f}, 0.8f, 0.86f, 0.3f, 8, 22.5f);
  for (int i = 0; i < 8; ++i) {
    const float a = glm::radians(22.5f + 45.0f * static_cast<float>(i));
    // The points start at 6.4, the top of the gold band (6.1 + 0.3), and alternate between 0.75
    // and 1.1 high.
    b.Cone({std::cos(a) * 0.78f, 6.4f, std::sin(a) * 0.78f}, 0.16f,
           0.75f + 0.35f * static_cast<float>(i % 2), 4);
  }
  // The scale is pushed last, so it doubles the sword but not the offset that puts it in the hand.
  b.PushTranslate({2.1f, 2.2f, 0.9f}).PushRotate(-8.0f, {0, 0, 1}).PushScale(glm::vec3(2.0f));
  SwordParts(b, 2.1f, Hex(0x9a2030), gold);
  b.Pop(3);
  return b.Build();
}

// The patrolling guard: an iron golem with a glowing core, spikes and horns, too
// big and too hard to be beaten.
Mesh Guard() {
  // The glow colour is shared by the core in the chest and the eyes, so changing it here changes
  // both.
  MeshBuilder b;
  const glm::vec3 iron = Hex(0x4a4e5a), dark = Hex(0x30323a), glow = Hex(0xff8a1a);
  for (float side : {-1.0f, 1.0f}) {
    b.Colour(dark).Box({side * 0.75f, 0.55f, 0.0f}, {0.95f, 1.1f, 1.1f});
    b.Colour(iron).Sphere({side * 1.75f, 3.5f, 0.0f}, {0.85f, 0.65f, 0.85f}, 3, 8);
    b.Colour(iron).Box({side * 1.85f, 2.5f, 0.15f}, {0.75f, 1.4f, 0.8f});
    b.Colour(dark).Box({side * 1.95f, 1.5f, 0.35f}, {1.1f, 0.95f, 1.1f});
    b.Colour(Hex(0xb0b4ba));
    for (int i = 0; i < 3; ++i) {
      b.PushTranslate({side * (1.55f + 0.3f * static_cast<float>(i)), 3.95f,
                       -0.3f + 0.3f * static_cast<float>(i)});
      b.PushRotate(side * -20.0f, {0, 0, 1});
      b.Cone({0, 0, 0}, 0.2f, 0.75f, 4);
      b.Pop(2);
    }
    b.Colour(Hex(0xe8e0d0));
    b.PushTranslate({side * 0.55f, 5.0f, 0.1f}).PushRotate(side * -35.0f, {0, 0, 1});
    b.Cone({0, 0, 0}, 0.22f, 0.9f, 6);
    b.Pop(2);
  }
  b.Colour(iron).TaperedBox({0.0f, 2.45f, 0.0f}, {2.8f, 2.7f, 1.9f}, 1.12f);
  b.Colour(dark).Box({0.0f, 1.25f, 0.0f}, {2.9f, 0.35f, 2.0f});
  b.Colour(glow).Sphere({0.0f, 2.55f, 1.02f}, {0.55f, 0.55f, 0.3f}, 3, 8);
  b.Colour(iron).TaperedBox({0.0f, 4.4f, 0.1f}, {1.35f, 1.05f, 1.25f}, 0.85f);
  // The front of this dark band is at z = 0.72 + 0.06 = 0.78, so the eyes at 0.8 show before it.
  b.Colour(dark).Box({0.0f, 4.45f, 0.72f}, {1.0f, 0.3f, 0.12f});
  Eyes(b, 4.45f, 0.8f, 0.28f, 0.2f, glow);
  return b.Build();
}

// A warning ring on the floor around the guard.
Mesh GuardAura() {
  MeshBuilder b;
  // Sixteen is even, so the two colours still alternate where the ring closes. The blocks are 0.8
  // long on a circle of about 13.8, a spacing of 0.86, which leaves narrow gaps.
  for (int i = 0; i < 16; ++i) {
    const float a = glm::radians(22.5f * static_cast<float>(i));
    b.Colour(i % 2 ? Hex(0xff7a10) : Hex(0xffc030));
    // Turning by -a points the block's short side along the radius and its long side along the
    // ring. The block's underside is at 0.06 - 0.05 = 0.01, just clear of the floor so that the
    // two surfaces do not flicker.
    b.PushTranslate({std::cos(a) * 2.2f, 0.06f, std::sin(a) * 2.2f})
        .PushRotate(-glm::degrees(a), {0, 1, 0});
    b.Box({0, 0, 0}, {0.35f, 0.1f, 0.8f});
    b.Pop(2);
  }
  return b.Build();
}

// The skirt reaches the ground, so there are no legs. The white hem is slightly wider than the
// skirt: at y = 0.2 the skirt has narrowed to about 1.17 and the hem only to 1.27.
Mesh Princess() {
  MeshBuilder b;
  const glm::vec3 dress = Hex(0xf27ab8), skin = Hex(0xf8d4b8), hair = Hex(0xf4c84a);
  b.Colour(dress).Prism({0.0f, 0.0f, 0.0f}, 1.25f, 0.5f, 1.8f, 10);
  b.Colour(Hex(0xffffff)).Prism({0.0f, 0.0f, 0.0f}, 1.3f, 1.27f, 0.2f, 10);
  b.Colour(dress * 0.85f).Prism({0.0f, 1.7f, 0.0f}, 0.5f, 0.6f, 0.75f, 8);
  for (float side : {-1.0f, 1.0f}) {
    b.Colour(dress).Sphere({side * 0.62f, 2.35f, 0.0f}, glm::vec3(0.26f), 2, 6);
    b.Colour(skin).Box({side * 0.72f, 1.9f, 0.2f}, {0.2f, 0.7f, 0.2f});
  }
  b.Colour(skin).Sphere({0.0f, 2.95f, 0.0f}, {0.58f, 0.6f, 0.58f}, 4, 8);
  Eyes(b, 3.0f, 0.55f, 0.2f, 0.12f, Hex(0x2a5ab0));
  b.Colour(Hex(0xe05070)).Box({0.0f, 2.72f, 0.55f}, {0.22f, 0.06f, 0.06f});
  // Larger than the head but set up and back: its front is at z = 0.5 against the head's 0.58,
  // which leaves the face free.
  b.Colour(hair).Sphere({0.0f, 3.12f, -0.12f}, {0.66f, 0.58f, 0.62f}, 4, 8);
  b.Box({0.0f, 2.35f, -0.45f}, {0.95f, 1.3f, 0.3f});
  b.Colour(Hex(0xffd84a)).Prism({0.0f, 3.55f, 0.0f}, 0.34f, 0.38f, 0.18f, 8);
  for (int i = 0; i < 5; ++i) {
    // Gives 18, 54, 90, 126 and 162 degrees, where 90 is straight ahead (+Z), so the points stand
    // on the front half of the crown, around the jewel.
    const float a = glm::radians(90.0f + 36.0f * static_cast<float>(i) - 72.0f);
    b.Cone({std::cos(a) * 0.34f, 3.72f, std::sin(a) * 0.34f}, 0.08f, 0.25f, 4);
  }
  b.Colour(Hex(0x40c0ff)).Sphere({0.0f, 3.64f, 0.38f}, glm::vec3(0.08f), 2, 4);
  return b.Build();
}

}  // namespace

// Stores the functions without calling them, so no mesh is built here. The strings are the keys
// the models go by, and must agree with the names used to ask for them.
void AddCreatureModels(ModelTable& table) {
  table["goblin"] = Goblin;
  table["skeleton"] = Skeleton;
  table["boss_ogre"] = Ogre;
  table["boss_lord"] = DarkLord;
  table["guard"] = Guard;
  table["guard_aura"] = GuardAura;
  table["princess"] = Princess;
}

}  // namespace rookery::render
