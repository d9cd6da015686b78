/*
 * Turns a high-resolution glyph bitmap into a smaller signed distance field. Two exact distance
 * transforms give, for each source pixel, the squared distance to the nearest inside and the
 * nearest outside pixel. Each transform is a one-dimensional pass over the columns and then over
 * the rows of the same grid. The signed distances are averaged over blocks of source pixels and
 * scaled to bytes.
 */
#include "DistanceField.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rookery::fontbake {
namespace {

// Large but finite: with real infinities the subtraction in `intersection` could give NaN. If a
// bitmap has no feature pixel at all, the huge distances remain and the final clamp turns them
// into 0 or 255.
constexpr double kFar = 1e20;

// One-dimensional squared Euclidean distance transform (Felzenszwalb and
// Huttenlocher): d[q] = min over p of (q - p)^2 + f[p].
void Transform1D(const std::vector<double>& f, std::vector<double>& d) {
  const int n = static_cast<int>(f.size());
  // v holds the positions of the parabolas that form the lower envelope, and z their borders: v[k]
  // is lowest between z[k] and z[k + 1]. Equal values at 0 and 2 meet at 4 / 4 = 1, halfway.
  std::vector<int> v(n);
  std::vector<double> z(n + 1);
  auto intersection = [&f](int q, int p) {
    return ((f[q] + q * q) - (f[p] + p * p)) / (2.0 * (q - p));
  };
  int k = 0;
  // This lower bound stops the search below from stepping k under 0, and the upper one ends the
  // second scan at the last parabola.
  z[0] = -std::numeric_limits<double>::infinity();
  z[1] = std::numeric_limits<double>::infinity();
  for (int q = 1; q < n; ++q) {
    double s = intersection(q, v[k]);
    while (s <= z[k]) s = intersection(q, v[--k]);
    v[++k] = q;
    z[k] = s;
    z[k + 1] = std::numeric_limits<double>::infinity();
  }
  k = 0;
  for (int q = 0; q < n; ++q) {
    while (z[k + 1] < q) ++k;
    const double dq = q - v[k];
    d[q] = dq * dq + f[v[k]];
  }
}

// Squared distance of every pixel to the nearest pixel for which `isFeature` holds.
std::vector<double> SquaredDistances(const Bitmap& bitmap, bool featureInside) {
  const int w = bitmap.width, h = bitmap.height;
  std::vector<double> grid(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < grid.size(); ++i) {
    grid[i] = ((bitmap.pixels[i] >= 128) == featureInside) ? 0.0 : kFar;
  }
  std::vector<double> line, out;
  // The squared distance splits by axis, so the row pass can take the column results as its input.
  // A feature 3 columns and 4 rows away gives 16 in the first pass and 9 + 16 = 25 in the second.
  for (int x = 0; x < w; ++x) {
    line.assign(h, 0);
    out.assign(h, 0);
    for (int y = 0; y < h; ++y) line[y] = grid[static_cast<size_t>(y) * w + x];
    Transform1D(line, out);
    for (int y = 0; y < h; ++y) grid[static_cast<size_t>(y) * w + x] = out[y];
  }
  for (int y = 0; y < h; ++y) {
    line.assign(grid.begin() + static_cast<long>(y) * w,
                grid.begin() + static_cast<long>(y + 1) * w);
    out.assign(w, 0);
    Transform1D(line, out);
    std::copy(out.begin(), out.end(), grid.begin() + static_cast<long>(y) * w);
  }
  return grid;
}

}  // namespace

Bitmap SignedDistanceField(const Bitmap& coverage, int factor, int spread) {
  const std::vector<double> toInside = SquaredDistances(coverage, true);
  const std::vector<double> toOutside = SquaredDistances(coverage, false);
  Bitmap field{coverage.width / factor, coverage.height / factor, {}};
  field.pixels.resize(static_cast<size_t>(field.width) * field.height);
  // Source pixels are the unit here: with factor 4 and spread 8, the 128 steps cover 32 source
  // pixels, 4 steps each.
  const float unitsPerPixel = 128.0f / static_cast<float>(spread * factor);
  for (int y = 0; y < field.height; ++y) {
    for (int x = 0; x < field.width; ++x) {
      double sum = 0;
      for (int sy = 0; sy < factor; ++sy) {
        for (int sx = 0; sx < factor; ++sx) {
          const size_t i = static_cast<size_t>(y * factor + sy) * coverage.width + x * factor + sx;
          // Distances run between pixel centres, while the outline lies halfway between an inside
          // pixel and its outside neighbour. Taking off half a pixel gives +0.5 and -0.5 for such
          // a pair, so the field is balanced around 128.
          sum += coverage.pixels[i] >= 128 ? std::sqrt(toOutside[i]) - 0.5
                                           : 0.5 - std::sqrt(toInside[i]);
        }
      }
      const float distance = static_cast<float>(sum / (factor * factor));
      // The clamp must come before the cast, since 128 + 128 would not fit in a byte.
      field.pixels[static_cast<size_t>(y) * field.width + x] =
          static_cast<unsigned char>(std::clamp(128.0f + distance * unitsPerPixel, 0.0f, 255.0f));
    }
  }
  return field;
}

}  // namespace rookery::fontbake
