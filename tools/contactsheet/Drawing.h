#pragma once
// What the review tools share: the sprite manifest, pictures drawn the way the engine draws them
// (native size or nine-slice), and labels in the game's fonts.
#include <cairo.h>

#include <map>
#include <string>
#include <vector>

namespace review {

struct Entry {
  std::string path;
  int w = 0, h = 0, left = 0, bottom = 0, right = 0, top = 0;
  bool sliced() const { return left || bottom || right || top; }
};

std::vector<Entry> ReadManifest(const std::string& root);

// Draws the source rectangle (sx, sy, sw, sh) of `img` into (dx, dy, dw, dh).
void Blit(cairo_t* cr, cairo_surface_t* img, double sx, double sy, double sw, double sh, double dx,
          double dy, double dw, double dh);

// Nine-slice drawing: corners kept, edges and centre stretched to (x, y, w, h).
void NineSlice(cairo_t* cr, cairo_surface_t* img, const Entry& e, double x, double y, double w,
               double h);

// The pictures of one resources folder, loaded once each.
class Pictures {
 public:
  explicit Pictures(std::string root);
  ~Pictures();
  const Entry* Find(const std::string& path) const;
  cairo_surface_t* Surface(const std::string& path);  // null when missing
  const std::vector<Entry>& entries() const { return entries_; }
  const std::string& root() const { return root_; }

 private:
  std::string root_;
  std::vector<Entry> entries_;
  std::map<std::string, cairo_surface_t*> surfaces_;
};

}  // namespace review
