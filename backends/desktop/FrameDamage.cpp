/*
 * Plans how little of the window a new frame has to draw. Next hands the items of the last frame
 * and the new one to Planned, which strips the equal keys at both ends and looks at the run left
 * between them. That run becomes nothing, an insertion or a region to redraw. Since each list
 * replaces the last, every planned frame must reach the screen, or Forget must be called.
 */
#include "FrameDamage.h"

#include <algorithm>
#include <utility>

namespace cardorin {
namespace {

// Filtering and rounding may touch a pixel beyond the ones a command covers.
constexpr int kMargin = 2;

// Grows `into` to the bounding box of both, which may take in pixels that neither covers.
void Add(SDL_Rect& into, const SDL_Rect& r) {
  if (SDL_RectEmpty(&r)) return;
  if (SDL_RectEmpty(&into)) {
    into = r;
    return;
  }
  SDL_Rect both;
  SDL_UnionRect(&into, &r, &both);
  into = both;
}

// An empty rectangle stays empty, so "nothing to redraw" does not turn into a small square. {10,
// 10, 5, 5} becomes {8, 8, 9, 9}.
SDL_Rect Widened(const SDL_Rect& r) {
  if (SDL_RectEmpty(&r)) return r;
  return {r.x - kMargin, r.y - kMargin, r.w + 2 * kMargin, r.h + 2 * kMargin};
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// Whether the cover of an item from `first` on holds all of `pixels`.
bool UnderCover(const SDL_Rect& pixels, const std::vector<FrameDamage::Item>& items, size_t first) {
  // One cover alone must hold all the pixels; covers that hide them only together do not count,
  // which merely costs some redrawing.
  for (size_t j = first; j < items.size(); ++j)
    if (!SDL_RectEmpty(&items[j].cover) && Contains(items[j].cover, pixels)) return true;
  return false;
}

FrameDamage::Plan Planned(const std::vector<FrameDamage::Item>& shown,
                          const std::vector<FrameDamage::Item>& next) {
  using Plan = FrameDamage::Plan;
  const size_t most = std::min(shown.size(), next.size());
  size_t same = 0;  // at the start
  while (same < most && shown[same].key == next[same].key) ++same;
  // Without this limit a repeated key would count twice: from A A to A A A, `same` is 2 and
  // `sameEnd` must stay 0, leaving item 2 as the added one.
  size_t sameEnd = 0;  // at the end, not reaching into the start's
  while (sameEnd < most - same &&
         shown[shown.size() - 1 - sameEnd].key == next[next.size() - 1 - sameEnd].key)
    ++sameEnd;
  if (same == shown.size() && same == next.size()) return {Plan::Nothing};
  SDL_Rect region{0, 0, 0, 0};
  for (size_t i = same; i < next.size() - sameEnd; ++i) Add(region, next[i].bounds);
  if (same + sameEnd == shown.size()) {  // only added
    const size_t end = next.size() - sameEnd;
    SDL_Rect covered{0, 0, 0, 0};
    for (size_t a = same; a < end; ++a)
      for (size_t k = end; k < next.size(); ++k) {
        // An opaque command draws its cover and nothing more.
        const SDL_Rect& drawn = SDL_RectEmpty(&next[k].cover) ? next[k].bounds : next[k].cover;
        SDL_Rect both;
        if (!SDL_IntersectRect(&next[a].bounds, &drawn, &both)) continue;
        // The added command left these pixels alone, so what the screen shows there still stands.
        if (next[a].aroundCovers && UnderCover(both, next, a + 1)) continue;
        Add(covered, both);
      }
    return {Plan::Insert, same, end, Widened(covered)};
  }
  // The old bounds count too, so that what a removed or moved command left behind is painted over.
  // From A B C to A X C, the region spans B and X.
  for (size_t i = same; i < shown.size() - sameEnd; ++i) Add(region, shown[i].bounds);
  if (SDL_RectEmpty(&region)) return {Plan::Nothing};
  return {Plan::Region, 0, 0, Widened(region)};
}

}  // namespace

FrameDamage::Plan FrameDamage::Next(std::vector<Item> items) {
  const Plan plan = known_ ? Planned(shown_, items) : Plan{};
  shown_ = std::move(items);
  known_ = true;
  return plan;
}

}  // namespace cardorin
