#pragma once
// Vector maths for the engine and the game: GLM types under short names, and
// Euler angles in degrees with Y up. Yaw 0 looks along +Z, 90 along +X,
// -90 along -X and 180 along -Z; pitch 90 turns the forward axis straight down.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Colour as (red, green, blue, alpha), each 0 to 1.
using Color = glm::vec4;

// Rotation from Euler angles in degrees, applied about Z first, then X, then Y.
Quat QuatFromEuler(const Vec3& degrees);
// The inverse of QuatFromEuler, each angle in [0, 360).
Vec3 EulerFromQuat(const Quat& q);

inline Vec3 Forward(const Quat& q) { return q * Vec3(0, 0, 1); }
inline Vec3 Up(const Quat& q) { return q * Vec3(0, 1, 0); }
inline Vec3 Right(const Quat& q) { return q * Vec3(1, 0, 0); }

// Linear interpolation with t clamped to 0..1.
inline Vec3 LerpClamped(const Vec3& a, const Vec3& b, float t) {
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return a + (b - a) * t;
}

// Moves `from` towards `to` by at most `maxStep` without overshooting.
Vec3 MoveTowards(const Vec3& from, const Vec3& to, float maxStep);

struct Ray {
  Vec3 origin{0};
  Vec3 direction{0, 0, 1};  // unit length
};

}  // namespace eng
