// The single translation unit that compiles the stb libraries the tool uses.
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"
#include "stb_rect_pack.h"
#include "stb_truetype.h"
