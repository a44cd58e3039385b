/*
 * Builds the dealer's total badge at scale 0 and redraws it from the round model as more cards
 * count. Follow compares the model's count with the last one it saw, so a repeated announcement
 * changes nothing on the table.
 */
#include "DealerScoreView.h"

#include <string>
#include <vector>

#include "GameController.h"
#include "Hand.h"
#include "RoundModel.h"
#include "cardorin/Node.h"

namespace cardorin {

DealerScoreView* DealerScoreView::Init() {
  using GC = GameController;
  Node* badge = GC::CreateImage("Score", "Images/common/score_bg_up", {0, 0},
                                Color{0.75f, 0.75f, 0.75f, 0.75f}, ImageType::Sliced);
  badge->SetParent(node());
  badge->localPosition = {0, -110, 0};
  badge->localScale = {0, 0, 0};
  badge_ = badge->AddComponent<Tween>();
  Node* label = GC::CreateLabel("Score Label", GC::kFontBold, "0", 30, Color{1, 1, 1, 1}, {100, 50},
                                TextAnchor::MiddleCenter, 1);
  GC::AddOutline(label, Color{0, 0, 0, 0.5f});
  label->SetParent(badge);
  label->localPosition = {-3, -2, 0};
  label_ = label->text();
  return this;
}

void DealerScoreView::Follow(const RoundModel& round) {
  const size_t counted = round.DealerCounted();
  if (counted <= counted_) {
    // A smaller count is stored too: the badge pops up again only after a fall to 0 between
    // rounds.
    counted_ = counted;
    return;
  }
  if (Tween* badge = badge_.get(); badge && counted_ == 0) {
    if (round.Resuming())
      badge->node()->localScale = {1, 1, 1};
    else
      badge->Popup(0, 1, 1.2f);
  }
  counted_ = counted;
  std::vector<int32_t> ranks = round.DealerRanks();
  // Cards not yet counted are cut off, so the total covers only the counted ones.
  if (ranks.size() > counted) ranks.resize(counted);
  if (Text* label = label_.get()) label->text = std::to_string(ScoreRanks(ranks).back());
}

void DealerScoreView::Hide() {
  // counted_ stays as it is here; the next lower count given to Follow resets it.
  if (Tween* badge = badge_.get()) badge->ScaleTo(0.3f, 0, 0);
}

}  // namespace cardorin
