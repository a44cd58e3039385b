/*
 * Lays the matching pictures out in rows, then paints them on a sheet sized to fit. Placement is a
 * pass of its own because the sheet's height is known only after the last row.
 */
#include "Sheet.h"

#include <algorithm>
#include <cstdio>

namespace review {

bool WriteSheet(Pictures& pictures, const std::string& prefix, const std::string& file,
                double zoom) {
  // Layout units shrink as zoom grows: zoom 2 gives 700 units, drawn at double scale on 1400
  // pixels.
  const int sheetW = static_cast<int>(1400 / zoom), gap = 12;
  struct Cell {
    const Entry* e;
    double x, y, w, h;
  };
  std::vector<Cell> cells;
  double x = gap, y = gap, rowH = 0;
  for (const Entry& e : pictures.entries()) {
    if (e.path.rfind(prefix, 0) != 0) continue;
    double w = e.w, h = e.h;
    if (e.sliced()) {
      // A sliced picture 50 wide becomes 170 (50 + 120), one 200 wide becomes 440 (200 * 2.2).
      w = std::max(w * 2.2, w + 120.0);
      // Leaves at least 10 units between the top and bottom borders.
      h = std::max(h * 1.3, double(e.top + e.bottom + 10));
    }
    if (w > sheetW - 2 * gap) {
      const double s = (sheetW - 2 * gap) / w;
      w *= s, h *= s;
    }
    // Starts a new row below the tallest picture of the finished one.
    if (x + w > sheetW - gap) x = gap, y += rowH + gap, rowH = 0;
    cells.push_back({&e, x, y, w, h});
    x += w + gap;
    rowH = std::max(rowH, h);
  }
  const int sheetH = static_cast<int>(y + rowH + gap);
  cairo_surface_t* sheet = cairo_image_surface_create(
      CAIRO_FORMAT_ARGB32, static_cast<int>(sheetW * zoom), static_cast<int>(sheetH * zoom));
  cairo_t* cr = cairo_create(sheet);
  cairo_scale(cr, zoom, zoom);
  cairo_set_source_rgb(cr, 40 / 255.0, 88 / 255.0, 58 / 255.0);
  cairo_paint(cr);
  for (const Cell& c : cells) {
    if (cairo_surface_t* img = pictures.Surface(c.e->path)) {
      if (c.e->sliced()) {
        NineSlice(cr, img, *c.e, c.x, c.y, c.w, c.h);
      } else {
        Blit(cr, img, 0, 0, c.e->w, c.e->h, c.x, c.y, c.w, c.h);
      }
    }
    // Half a unit outwards, so the frame runs just around the picture; it is drawn even when the
    // file failed to load.
    cairo_rectangle(cr, c.x - 0.5, c.y - 0.5, c.w + 1, c.h + 1);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  const bool ok = cairo_surface_write_to_png(sheet, file.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  cairo_surface_destroy(sheet);
  std::printf("%zu pictures on %dx%d\n", cells.size(), sheetW, sheetH);
  return ok;
}

}  // namespace review
