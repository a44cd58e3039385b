#pragma once
// A colour with straight (not premultiplied) alpha, each channel 0..1.
#include <cairo.h>

#include <cstdint>

namespace artgen {

struct Rgba {
  double r = 0, g = 0, b = 0, a = 1;

  static constexpr Rgba Hex(std::uint32_t rgb, double alpha = 1) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
  }
  constexpr Rgba WithAlpha(double alpha) const { return {r, g, b, alpha}; }
  // Towards white (amount > 0) or black (amount < 0), keeping alpha.
  constexpr Rgba Shade(double amount) const {
    auto mix = [amount](double c) { return amount > 0 ? c + (1 - c) * amount : c * (1 + amount); };
    return {mix(r), mix(g), mix(b), a};
  }
};

inline void SetColour(cairo_t* cr, Rgba c) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

inline void AddStop(cairo_pattern_t* p, double offset, Rgba c) {
  cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, c.a);
}

}  // namespace artgen
