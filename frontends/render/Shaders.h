// The renderer's GLSL ES 3.00 programs.
#pragma once

#include <string>

#include "frontends/render/Gl.h"

namespace rookery::render {

// Lit, flat-shaded models with a palette material, light fog towards the sky.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// Soft round shadows lying on the floor.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// Sprites: coloured quads, circles, rings and rounded panels with smooth edges.
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;
// Text from the signed-distance-field atlas, with a thin dark outline.
extern const char* const kTextVertex;
extern const char* const kTextFragment;

// Compiles and links a program; throws std::runtime_error with the GL log.
GLuint LinkProgram(const char* vertex, const char* fragment, const std::string& name);

}  // namespace rookery::render
