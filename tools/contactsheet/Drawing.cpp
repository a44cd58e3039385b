/*
 * Reads the tab-separated picture list and draws PNG files through cairo. Pictures parses the list
 * on construction, loads a file when it is first asked for and owns the surface until its own
 * destruction. NineSlice cuts a picture along its borders and hands the nine cells to Blit.
 */
#include "Drawing.h"

#include <fstream>
#include <sstream>

namespace review {

std::vector<Entry> ReadManifest(const std::string& root) {
  std::vector<Entry> entries;
  std::ifstream in(root + "/Images/sprites.tsv");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream f(line);
    Entry e;
    // The path runs up to the first tab and may hold spaces; a row without six readable numbers
    // after it is dropped.
    if (std::getline(f, e.path, '\t') &&
        (f >> e.w >> e.h >> e.left >> e.bottom >> e.right >> e.top))
      entries.push_back(e);
  }
  return entries;
}

void Blit(cairo_t* cr, cairo_surface_t* img, double sx, double sy, double sw, double sh, double dx,
          double dy, double dw, double dh) {
  // Borders of 0 give empty cells, which would divide by zero in the scale below.
  if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
  cairo_save(cr);
  cairo_rectangle(cr, dx, dy, dw, dh);
  cairo_clip(cr);
  cairo_translate(cr, dx, dy);
  cairo_scale(cr, dw / sw, dh / sh);
  cairo_set_source_surface(cr, img, -sx, -sy);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
  // Repeats the edge pixels, so smoothing does not blend a cell's rim with transparency.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_paint(cr);
  cairo_restore(cr);
}

void NineSlice(cairo_t* cr, cairo_surface_t* img, const Entry& e, double x, double y, double w,
               double h) {
  // With borders of 20, a picture 100 wide drawn 200 wide has columns 20, 60, 20 becoming 20, 160,
  // 20.
  const double xs[] = {0, double(e.left), double(e.w - e.right), double(e.w)};
  const double ys[] = {0, double(e.top), double(e.h - e.bottom), double(e.h)};
  const double xd[] = {x, x + e.left, x + w - e.right, x + w};
  const double yd[] = {y, y + e.top, y + h - e.bottom, y + h};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      Blit(cr, img, xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j], xd[i], yd[j],
           xd[i + 1] - xd[i], yd[j + 1] - yd[j]);
}

Pictures::Pictures(std::string root) : root_(std::move(root)), entries_(ReadManifest(root_)) {}

Pictures::~Pictures() {
  for (auto& [path, s] : surfaces_) cairo_surface_destroy(s);
}

const Entry* Pictures::Find(const std::string& path) const {
  for (const Entry& e : entries_)
    if (e.path == path) return &e;
  return nullptr;
}

cairo_surface_t* Pictures::Surface(const std::string& path) {
  if (auto it = surfaces_.find(path); it != surfaces_.end()) return it->second;
  cairo_surface_t* s = cairo_image_surface_create_from_png((root_ + "/" + path + ".png").c_str());
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    s = nullptr;
  }
  // A null is stored too, so a missing file is tried once.
  return surfaces_[path] = s;
}

}  // namespace review
