// Lays every picture of the sprite manifest out on one sheet over a felt background, for judging
// the art together: each picture at its native size (or a stretched sample for sliced ones).
//   cardorin_contact_sheet RESOURCES_DIR OUTPUT.png [PREFIX]
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Entry {
  std::string path;
  int w = 0, h = 0, left = 0, bottom = 0, right = 0, top = 0;
  bool sliced() const { return left || bottom || right || top; }
};

std::vector<Entry> ReadManifest(const std::string& root, const std::string& prefix) {
  std::vector<Entry> entries;
  std::ifstream in(root + "/Images/sprites.tsv");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream f(line);
    Entry e;
    if (std::getline(f, e.path, '\t') &&
        (f >> e.w >> e.h >> e.left >> e.bottom >> e.right >> e.top) && e.path.rfind(prefix, 0) == 0)
      entries.push_back(e);
  }
  return entries;
}

// Draws the source rectangle (sx, sy, sw, sh) of `img` into (dx, dy, dw, dh).
void Blit(cairo_t* cr, cairo_surface_t* img, double sx, double sy, double sw, double sh, double dx,
          double dy, double dw, double dh) {
  if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
  cairo_save(cr);
  cairo_rectangle(cr, dx, dy, dw, dh);
  cairo_clip(cr);
  cairo_translate(cr, dx, dy);
  cairo_scale(cr, dw / sw, dh / sh);
  cairo_set_source_surface(cr, img, -sx, -sy);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
  cairo_paint(cr);
  cairo_restore(cr);
}

// Nine-slice drawing as the engine does it: corners kept, edges and centre stretched.
void NineSlice(cairo_t* cr, cairo_surface_t* img, const Entry& e, double x, double y, double w,
               double h) {
  const double xs[] = {0, double(e.left), double(e.w - e.right), double(e.w)};
  const double ys[] = {0, double(e.top), double(e.h - e.bottom), double(e.h)};
  const double xd[] = {x, x + e.left, x + w - e.right, x + w};
  const double yd[] = {y, y + e.top, y + h - e.bottom, y + h};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      Blit(cr, img, xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j], xd[i], yd[j],
           xd[i + 1] - xd[i], yd[j + 1] - yd[j]);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s RESOURCES_DIR OUTPUT.png [PREFIX]\n", argv[0]);
    return 2;
  }
  const std::string root = argv[1];
  const std::vector<Entry> entries = ReadManifest(root, argc > 3 ? argv[3] : "");
  const int sheetW = 1400, gap = 12;
  // First pass places the cells in rows; the second draws them.
  struct Cell {
    const Entry* e;
    double x, y, w, h;
  };
  std::vector<Cell> cells;
  double x = gap, y = gap, rowH = 0;
  for (const Entry& e : entries) {
    double w = e.w, h = e.h;
    if (e.sliced()) {
      w = std::max(w * 2.2, w + 120.0);
      h = std::max(h * 1.3, double(e.top + e.bottom + 10));
    }
    if (w > sheetW - 2 * gap) {
      const double s = (sheetW - 2 * gap) / w;
      w *= s;
      h *= s;
    }
    if (x + w > sheetW - gap) {
      x = gap;
      y += rowH + gap;
      rowH = 0;
    }
    cells.push_back({&e, x, y, w, h});
    x += w + gap;
    rowH = std::max(rowH, h);
  }
  const int sheetH = static_cast<int>(y + rowH + gap);
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sheetW, sheetH);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 40 / 255.0, 88 / 255.0, 58 / 255.0);
  cairo_paint(cr);
  for (const Cell& c : cells) {
    cairo_surface_t* img =
        cairo_image_surface_create_from_png((root + "/" + c.e->path + ".png").c_str());
    if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) {
      if (c.e->sliced()) {
        NineSlice(cr, img, *c.e, c.x, c.y, c.w, c.h);
      } else {
        Blit(cr, img, 0, 0, c.e->w, c.e->h, c.x, c.y, c.w, c.h);
      }
    }
    cairo_surface_destroy(img);
    cairo_rectangle(cr, c.x - 0.5, c.y - 0.5, c.w + 1, c.h + 1);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  const bool ok = cairo_surface_write_to_png(sheet, argv[2]) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  cairo_surface_destroy(sheet);
  std::printf("%zu pictures on %dx%d\n", entries.size(), sheetW, sheetH);
  return ok ? 0 : 1;
}
