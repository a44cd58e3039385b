#include "FrameDamage.h"

#include <algorithm>
#include <utility>

namespace cardorin {
namespace {

// Filtering and rounding may touch a pixel beyond the ones a command covers.
constexpr int kMargin = 2;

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

SDL_Rect Widened(const SDL_Rect& r) {
  if (SDL_RectEmpty(&r)) return r;
  return {r.x - kMargin, r.y - kMargin, r.w + 2 * kMargin, r.h + 2 * kMargin};
}

FrameDamage::Plan Planned(const std::vector<FrameDamage::Item>& shown,
                          const std::vector<FrameDamage::Item>& next) {
  using Plan = FrameDamage::Plan;
  const size_t most = std::min(shown.size(), next.size());
  size_t same = 0;  // at the start
  while (same < most && shown[same].key == next[same].key) ++same;
  size_t sameEnd = 0;  // at the end, not reaching into the start's
  while (sameEnd < most - same &&
         shown[shown.size() - 1 - sameEnd].key == next[next.size() - 1 - sameEnd].key)
    ++sameEnd;
  if (same == shown.size() && same == next.size()) return {Plan::Nothing};
  SDL_Rect region{0, 0, 0, 0};
  for (size_t i = same; i < next.size() - sameEnd; ++i) Add(region, next[i].bounds);
  if (same + sameEnd == shown.size()) {  // only added
    SDL_Rect after{0, 0, 0, 0}, covered{0, 0, 0, 0};
    for (size_t i = next.size() - sameEnd; i < next.size(); ++i) Add(after, next[i].bounds);
    if (!SDL_IntersectRect(&after, &region, &covered)) covered = {0, 0, 0, 0};
    return {Plan::Insert, same, next.size() - sameEnd, Widened(covered)};
  }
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
