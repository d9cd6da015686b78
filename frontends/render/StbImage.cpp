// The one translation unit that compiles stb_image, for the font atlas.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include "stb_image.h"
