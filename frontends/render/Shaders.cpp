/*
 * Holds the GLSL ES 3.00 source of two programs as string constants and turns such a pair into a
 * linked GL program. Each vertex shader fixes its attribute locations with layout qualifiers, so
 * vertex arrays must be laid out to match them, and hands its results to the fragment shader
 * through outputs that must keep the same names and types on both sides. LinkProgram sends both
 * sources through Compile, then links them. GLSL mistakes show up only at run time, as exceptions
 * carrying the driver's log.
 */
#include "Shaders.h"

#include <stdexcept>
#include <vector>

namespace rookery::render {

// The models are faceted (one normal a face), so light worked out at the
// corners is the light of the whole face; only the fog varies across a face, and
// so slowly that the corners' fog blended between them looks the same. The
// fragment shader then only writes the colour it is given, which is what most
// of a frame's pixels cost.
const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColour;
// Per copy drawn: where the model stands and how its normals turn.
layout(location = 3) in mat4 aModel;
layout(location = 7) in mat3 aNormalMatrix;
uniform mat4 uViewProjection;
uniform mat3 uPalette;
uniform vec3 uLight;
uniform vec3 uCamera;
uniform vec3 uFog;
uniform float uEmission;
out vec3 vColour;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vec3 n = normalize(aNormalMatrix * aNormal);
  vec3 base = uPalette * aColour;
  float diffuse = max(dot(n, uLight), 0.0);
  float sky = 0.5 + 0.5 * n.y;
  vec3 lit = mix(base * (0.36 + 0.16 * sky + 0.62 * diffuse), base, uEmission);
  float fog = clamp((distance(world.xyz, uCamera) - 90.0) / 120.0, 0.0, 0.85);
  vColour = mix(lit, uFog, fog);
  gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragment = R"(#version 300 es
precision mediump float;
in vec3 vColour;
uniform float uAlpha;
out vec4 outColour;
void main() { outColour = vec4(vColour, uAlpha); }
)";

// One program for everything flat, so that a run of shadows, sprites and texts
// is one draw. The shape code picks what the fragment shader draws.
const char* const kFlatVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec3 aShape;
uniform mat4 uViewProjection;
out vec2 vLocal;
out vec4 vColour;
flat out int vShape;
flat out vec2 vSize;
void main() {
  vLocal = aLocal;
  vColour = aColour;
  vShape = int(aShape.x + 0.5);
  vSize = aShape.yz;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// What vLocal means depends on the shape: for a shadow the offset from its centre, gone at length
// 1; for text the atlas coordinate; for sprites the offset from the centre in vSize's units.
// Sprite shapes yield a distance d, negative inside, and fwidth(d) makes the soft edge about a
// pixel wide at whatever scale. Unit shapes are therefore measured in vLocal / half_ and scaled
// back by half_. Codes without a branch of their own become plain rectangles. The discard keeps
// nearly clear pixels from writing depth as well as colour.
const char* const kFlatFragment = R"(#version 300 es
precision highp float;
in vec2 vLocal;
in vec4 vColour;
flat in int vShape;
flat in vec2 vSize;
uniform sampler2D uAtlas;
out vec4 outColour;
vec4 Shadow() {
  float r = length(vLocal);
  return vec4(0.0, 0.02, 0.06, 0.38 * (1.0 - smoothstep(0.35, 1.0, r)));
}
vec4 Text() {
  float d = texture(uAtlas, vLocal).r;
  float aa = max(fwidth(d) * 0.75, 0.01);
  float fill = smoothstep(0.5 - aa, 0.5 + aa, d);
  float edge = smoothstep(0.36 - aa, 0.36 + aa, d);
  vec3 outline = vColour.rgb * 0.25;
  return vec4(mix(outline, vColour.rgb, fill), vColour.a * max(fill, edge * 0.6));
}
float Box(vec2 p, vec2 halfSize) {
  vec2 q = abs(p) - halfSize;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0);
}
float Segment(vec2 p, vec2 a, vec2 b, float width) {
  vec2 ab = b - a;
  float t = clamp(dot(p - a, ab) / dot(ab, ab), 0.0, 1.0);
  return length(p - a - t * ab) - width;
}
// A loudspeaker facing right in a unit square (-1..1): the magnet, the cone and
// either two sound waves or, when muted, a cross.
float Speaker(vec2 p, bool muted) {
  float d = Box(p - vec2(-0.5, 0.0), vec2(0.16, 0.2));
  float edge = abs(p.y) - (0.2 + 0.9 * (p.x + 0.34));
  d = min(d, max(max(-0.34 - p.x, p.x - 0.04), edge * 0.74));
  if (muted) {
    d = min(d, Segment(p, vec2(0.26, -0.26), vec2(0.74, 0.26), 0.075));
    return min(d, Segment(p, vec2(0.26, 0.26), vec2(0.74, -0.26), 0.075));
  }
  float angle = abs(atan(p.y, p.x + 0.1));
  for (int i = 1; i <= 2; ++i) {
    float r = 0.3 * float(i);
    float arc = max(abs(length(p + vec2(0.1, 0.0)) - r) - 0.07, (angle - 0.85) * r);
    d = min(d, arc);
  }
  return d;
}
// A padlock in a unit square (-1..1): its body and the shackle over it.
float Lock(vec2 p) {
  float body = Box(p - vec2(0.0, -0.32), vec2(0.5, 0.4)) - 0.12;
  vec2 q = p - vec2(0.0, 0.22);
  float shackle = q.y > 0.0 ? abs(length(q) - 0.36) : abs(abs(q.x) - 0.36);
  return min(body, shackle - 0.11);
}
// A five-pointed star, point up, in a unit square (-1..1).
float Star(vec2 p) {
  const vec2 k1 = vec2(0.809017, -0.587785);
  const vec2 k2 = vec2(-k1.x, k1.y);
  p.x = abs(p.x);
  p -= 2.0 * max(dot(k1, p), 0.0) * k1;
  p -= 2.0 * max(dot(k2, p), 0.0) * k2;
  p.x = abs(p.x);
  p.y -= 0.95;
  vec2 ba = 0.45 * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
  float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, 0.95);
  return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
vec4 Sprite() {
  float half_ = 0.5 * min(vSize.x, vSize.y);
  float d;
  vec3 rgb = vColour.rgb;
  float strength = 1.0;
  if (vShape == 9) {
    // A gold star tinted by the sprite's colour inside a rim that stays gold,
    // so a dim tint reads as an empty star and white as a lit one.
    d = Star(vLocal / half_) * half_;
    float rim = smoothstep(-0.12 * half_, -0.09 * half_, d);
    rgb = mix(vColour.rgb * vec3(1.0, 0.78, 0.2), vec3(1.0, 0.84, 0.35), rim);
  } else if (vShape == 8) {
    d = Lock(vLocal / half_) * half_;
  } else if (vShape == 10) {
    // A band of slanted stripes, a warning by its pattern and not only by its
    // colour: every other stripe a quarter as strong.
    vec2 q = abs(vLocal) - 0.5 * vSize;
    d = max(q.x, q.y);
    strength = mix(0.25, 1.0, step(0.5, fract((vLocal.x + vLocal.y) / (0.9 * half_))));
  } else if (vShape == 4 || vShape == 5) {
    d = Speaker(vLocal / half_, vShape == 5) * half_;
  } else if (vShape == 1) {
    d = length(vLocal / (0.5 * vSize)) - 1.0;
    d *= half_;
  } else if (vShape == 2) {
    float r = length(vLocal / (0.5 * vSize));
    d = (abs(r - 0.86) - 0.14) * half_;
  } else if (vShape == 3) {
    float radius = 0.3 * half_;
    vec2 q = abs(vLocal) - 0.5 * vSize + radius;
    d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
  } else {
    vec2 q = abs(vLocal) - 0.5 * vSize;
    d = max(q.x, q.y);
  }
  float aa = max(fwidth(d), 1e-4);
  return vec4(rgb, strength * vColour.a * (1.0 - smoothstep(-aa, aa, d)));
}
void main() {
  if (vShape == 7) {
    outColour = Shadow();
  } else if (vShape == 6) {
    outColour = Text();
  } else {
    outColour = Sprite();
  }
  if (outColour.a < 0.004) discard;
}
)";

namespace {

// The caller owns the shader returned. `name` goes only into the error message, where it tells
// which stage of which program failed.
GLuint Compile(GLenum type, const char* source, const std::string& name) {
  const GLuint shader = glCreateShader(type);
  // With null for the lengths, GL reads the source up to its terminating zero.
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  // Starts as failure, so a query that writes nothing is taken for a failed compile.
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // Filled with zeros, so the log reads as an empty string if the driver writes none; a longer
    // one is cut to 4095 characters and the terminator.
    std::vector<char> log(4096);
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    throw std::runtime_error("shader " + name + ": " + log.data());
  }
  return shader;
}

}  // namespace

// Needs a current GL context. The program returned belongs to the caller and is not made current
// here.
GLuint LinkProgram(const char* vertex, const char* fragment, const std::string& name) {
  const GLuint program = glCreateProgram();
  // The stage is added to the name, so a failure in "mesh" would read "shader mesh (vertex): " and
  // then the log.
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, name + " (vertex)");
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, name + " (fragment)");
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  // Linking pairs the vertex outputs with the fragment inputs, so a mismatch between two shaders
  // that each compiled appears here, not in Compile.
  glLinkProgram(program);
  // Deleting an attached shader only marks it: GL keeps it until the program goes, so deleting the
  // program later frees both. This stands before the status check so that it is done whether or
  // not the link succeeds.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    std::vector<char> log(4096);
    glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
    throw std::runtime_error("program " + name + ": " + log.data());
  }
  // Uniforms start at zero after a link, so matrices, palette and alpha must be set before
  // drawing; uAtlas then reads texture unit 0 unless told otherwise.
  return program;
}

}  // namespace rookery::render
