/*
 * Blurs one line at a time: BlurAlpha sends rows and then columns through BoxLine, which differ
 * only in the byte step. SoftShadow paints straight onto the canvas, so it has to run before the
 * shape that should lie on top. The mask lives only for that call.
 */
#include "Shadow.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace artgen {
namespace {

// One running-sum box pass over `count` samples spaced `step` bytes apart.
void BoxLine(std::uint8_t* first, int count, int step, int radius, std::vector<int>& scratch) {
  scratch.resize(count);
  // The sum still needs old values after their places are overwritten, so it reads a copy.
  for (int i = 0; i < count; ++i) scratch[i] = first[i * step];
  const int width = 2 * radius + 1;
  int sum = 0;
  // Samples beyond an end repeat the edge value: for 10, 40, 70 and radius 1 the first sum is 10 +
  // 10 + 40, giving 20.
  for (int i = -radius; i <= radius; ++i) sum += scratch[std::clamp(i, 0, count - 1)];
  for (int i = 0; i < count; ++i) {
    first[i * step] = static_cast<std::uint8_t>((sum + width / 2) / width);
    sum += scratch[std::min(i + radius + 1, count - 1)] - scratch[std::max(i - radius, 0)];
  }
}

}  // namespace

void BlurAlpha(cairo_surface_t* alpha, int radius) {
  if (radius <= 0) return;
  cairo_surface_flush(alpha);
  std::uint8_t* data = cairo_image_surface_get_data(alpha);
  const int w = cairo_image_surface_get_width(alpha);
  const int h = cairo_image_surface_get_height(alpha);
  const int stride = cairo_image_surface_get_stride(alpha);
  std::vector<int> scratch;
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < h; ++y) BoxLine(data + y * stride, w, 1, radius, scratch);
    for (int x = 0; x < w; ++x) BoxLine(data + x, h, stride, radius, scratch);
  }
  cairo_surface_mark_dirty(alpha);
}

void SoftShadow(const Canvas& canvas, const ShapeFn& shape, double dx, double dy, int blur,
                Rgba colour) {
  cairo_surface_t* mask =
      cairo_image_surface_create(CAIRO_FORMAT_A8, canvas.width(), canvas.height());
  cairo_t* m = cairo_create(mask);
  cairo_translate(m, dx, dy);
  shape(m);
  cairo_fill(m);
  cairo_destroy(m);
  // Three passes share the blur, so 9 becomes radius 3 in each.
  BlurAlpha(mask, std::max(1, blur / 3));
  cairo_t* cr = canvas.cr();
  cairo_save(cr);
  // The mask is laid out in pixels from the corner, so the caller's transform must not move it.
  cairo_identity_matrix(cr);
  SetColour(cr, colour);
  cairo_mask_surface(cr, mask, 0, 0);
  cairo_restore(cr);
  cairo_surface_destroy(mask);
}

}  // namespace artgen
