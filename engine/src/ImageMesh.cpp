/*
 * Builds the triangles for an image of a given size, centred on the origin, with y up and v down.
 * AppendImageMesh picks the shape by type: nine stretched parts, repeated tiles, a radial fan or
 * one plain quad. The plain quad is also what the other types fall back to when their own shape
 * does not apply. Points are appended three to a triangle, and what is already in the vector
 * stays.
 */
#include "cardorin/ImageMesh.h"

#include <algorithm>
#include <cmath>

namespace cardorin {
namespace {

constexpr float kPi = 3.14159265358979f;
// Beyond this many tiles a tiled image is drawn stretched instead.
constexpr int kMaxTiles = 1024;

// A rectangle x0..x1, y0..y1 (y up) showing u0..u1, v0..v1 (v down).
void Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
          std::vector<MeshPoint>& out) {
  // Drops empty pieces, such as the edge parts of a sliced image that has no border on that side.
  if (x1 <= x0 || y1 <= y0) return;
  const MeshPoint bl{{x0, y0}, {u0, v1}}, br{{x1, y0}, {u1, v1}};
  const MeshPoint tl{{x0, y1}, {u0, v0}}, tr{{x1, y1}, {u1, v0}};
  out.insert(out.end(), {bl, br, tr, bl, tr, tl});
}

// Where a side's two borders go: kept at their size, or shrunk together when they do not fit.
void Borders(float length, float a, float b, float& outA, float& outB) {
  const float sum = a + b;
  // Borders of 30 and 50 on a side of 40 get a factor of 0.5 and become 15 and 25, leaving no
  // middle. The sum is tested against zero to avoid dividing by it.
  const float k = sum > length && sum > 0 ? length / sum : 1.0f;
  outA = a * k;
  outB = b * k;
}

void Sliced(const Sprite& s, Vec2 size, std::vector<MeshPoint>& out) {
  const float hw = size.x * 0.5f, hh = size.y * 0.5f;
  float l, r, b, t;
  Borders(size.x, static_cast<float>(s.borderLeft), static_cast<float>(s.borderRight), l, r);
  Borders(size.y, static_cast<float>(s.borderBottom), static_cast<float>(s.borderTop), b, t);
  const float sw = static_cast<float>(s.width), sh = static_cast<float>(s.height);
  const float xs[4] = {-hw, -hw + l, hw - r, hw};
  const float ys[4] = {-hh, -hh + b, hh - t, hh};
  // These use the full border sizes even when Borders has shrunk them on screen, so a squeezed
  // corner still shows its whole part of the picture.
  const float us[4] = {0, s.borderLeft / sw, 1 - s.borderRight / sw, 1};
  // Runs from 1 down to 0 because ys goes upward while v goes downward.
  const float vs[4] = {1, 1 - s.borderBottom / sh, s.borderTop / sh, 0};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      Quad(xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j + 1], us[i + 1], vs[j], out);
}

bool Tiled(const Sprite& s, Vec2 size, std::vector<MeshPoint>& out) {
  const float tw = static_cast<float>(s.width), th = static_cast<float>(s.height);
  const float cols = std::ceil(size.x / tw), rows = std::ceil(size.y / th);
  // Decided before anything is appended, so the caller can still add the plain quad after a false.
  if (cols * rows > kMaxTiles) return false;
  const float x0 = -size.x * 0.5f, y0 = -size.y * 0.5f;
  for (float y = 0; y < size.y; y += th) {
    // The last row and column are cut to fit: tiles 32 wide across 80 come out as 32, 32 and 16,
    // the last one showing u from 0 to 0.5.
    const float h = std::min(th, size.y - y);
    for (float x = 0; x < size.x; x += tw) {
      const float w = std::min(tw, size.x - x);
      // A cut tile shows the bottom-left part of the picture.
      Quad(x0 + x, y0 + y, x0 + x + w, y0 + y + h, 0, 1 - h / th, w / tw, 1, out);
    }
  }
  return true;
}

// The point on the rectangle's edge in the direction `angle` (radians, clockwise from up).
Vec2 EdgePoint(float angle, float hw, float hh) {
  const float dx = std::sin(angle), dy = std::cos(angle);
  // A direction almost parallel to an edge never meets it, so a huge distance stands in for the
  // division by nearly zero and the other axis decides.
  const float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
  const float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
  const float t = std::min(tx, ty);
  return {dx * t, dy * t};
}

void Radial(float fill, Vec2 size, std::vector<MeshPoint>& out) {
  const float hw = size.x * 0.5f, hh = size.y * 0.5f;
  auto uvOf = [&](Vec2 p) { return Vec2{p.x / size.x + 0.5f, 0.5f - p.y / size.y}; };
  // The fan starts at the top and turns clockwise, so a fill of 0.25 ends at the middle of the
  // right side.
  const float end = fill * 2 * kPi;
  // The corners, clockwise from the top-right one, split the fan where the edge turns.
  const float corner = std::atan2(hw, hh);
  const float corners[4] = {corner, kPi - corner, kPi + corner, 2 * kPi - corner};
  std::vector<float> angles{0};
  // Each corner already passed becomes a point of the fan, otherwise a triangle would cut across
  // it. On a square, a fill of 0.25 gives the angles 0, 45 and 90 degrees, and so two triangles.
  for (float c : corners)
    if (c < end) angles.push_back(c);
  angles.push_back(end);
  const MeshPoint centre{{0, 0}, {0.5f, 0.5f}};
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    const Vec2 a = EdgePoint(angles[i], hw, hh), b = EdgePoint(angles[i + 1], hw, hh);
    out.insert(out.end(), {centre, {a, uvOf(a)}, {b, uvOf(b)}});
  }
}

}  // namespace

void AppendImageMesh(const Sprite* sprite, ImageType type, float fillAmount, Vec2 size,
                     std::vector<MeshPoint>& out) {
  // Also protects the divisions by size in Radial.
  if (size.x <= 0 || size.y <= 0) return;
  const float hw = size.x * 0.5f, hh = size.y * 0.5f;
  const bool hasBorders =
      sprite && sprite->width > 0 && sprite->height > 0 &&
      (sprite->borderLeft | sprite->borderRight | sprite->borderTop | sprite->borderBottom) != 0;
  switch (type) {
    case ImageType::Sliced:
      if (hasBorders) return Sliced(*sprite, size, out);
      break;
    case ImageType::Tiled:
      if (sprite && sprite->width > 0 && sprite->height > 0 && Tiled(*sprite, size, out)) return;
      break;
    case ImageType::Filled: {
      // An empty fill adds nothing and a full one needs only the plain quad, so Radial sees just
      // the values in between.
      const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
      if (fill <= 0) return;
      if (fill < 1) return Radial(fill, size, out);
      break;
    }
    case ImageType::Simple:
      break;
  }
  Quad(-hw, -hh, hw, hh, 0, 0, 1, 1, out);
}

}  // namespace cardorin
