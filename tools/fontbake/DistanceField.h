// Signed distance fields from coverage bitmaps.
//
// stb_truetype's own SDF routine skips cubic curve segments, and the CJK fonts are
// CFF outlines made of cubics, so the baker rasterises each glyph at a higher
// resolution instead and turns the bitmap into a distance field here.
#pragma once

#include <vector>

namespace rookery::fontbake {

struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> pixels;  // row-major, 0 = outside, 255 = inside
};

// Downsamples `coverage` by `factor` into a signed distance field: 128 on the
// outline, larger inside, smaller outside, `spread` output pixels from the outline
// reaching 255 or 0. The bitmap's width and height must be multiples of `factor`.
Bitmap SignedDistanceField(const Bitmap& coverage, int factor, int spread);

}  // namespace rookery::fontbake
