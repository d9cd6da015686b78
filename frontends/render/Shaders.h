// The renderer's GLSL ES 3.00 programs.
#pragma once

#include <string>

#include "frontends/render/Gl.h"

namespace rookery::render {

// Lit, flat-shaded models with a palette material, light fog towards the sky;
// drawn instanced, each copy's matrices in vertex attributes (GpuMesh.h).
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// Shadows, sprites and texts (see FlatBatch.h): soft round shadows on the floor;
// quads, circles, rings and rounded panels with smooth edges; text from the
// signed-distance-field atlas with a thin dark outline.
extern const char* const kFlatVertex;
extern const char* const kFlatFragment;

// Compiles and links a program; throws std::runtime_error with the GL log.
GLuint LinkProgram(const char* vertex, const char* fragment, const std::string& name);

}  // namespace rookery::render
