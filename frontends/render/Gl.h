// OpenGL ES 3.0 on the desktop, WebGL 2 in the browser: the same header serves both.
#pragma once

#include <GLES3/gl3.h>
