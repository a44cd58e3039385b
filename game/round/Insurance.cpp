// Against a dealer ace: the insurance offered, bought and staked beside the bet spot; against an
// ace or a ten, the dealer's peek for a natural, which loses the insurance when there is none;
// and, when the dealer's turn shows the natural, the insurance paid twice its stake.
#include <string>
#include <vector>

#include "Card.h"
#include "ChipScatter.h"
#include "Coins.h"
#include "GameController.h"
#include "cardorin/Node.h"
#include "cardorin/Tween.h"

namespace cardorin {
namespace {

// The children of `node` that carry a tween: the chips of the insurance label.
std::vector<Node*> TweenedChildren(Node* node) {
  std::vector<Node*> out;
  for (Node* child : node->Children())
    if (child->GetComponent<Tween>()) out.push_back(child);
  return out;
}

// Sends every tweened child of `label` off by `change`, each under the label's parent so it keeps
// its place on the screen, and destroys it after `life` seconds.
void SendChipsOff(Node* label, float duration, Vec3 change, float delay, float life) {
  for (Node* chip : TweenedChildren(label)) {
    chip->SetParent(label->parent(), true);
    chip->GetComponent<Tween>()->MoveBy(duration, change, delay);
    Destroy(chip, life);
  }
}

Node* ResultPicture(const std::string& picture, Node* parent, Vec3 position) {
  Node* result = GameController::CreateImage("Result", picture, {0, 0}, ImageType::Sliced);
  result->SetParent(parent);
  result->localPosition = position;
  result->AddComponent<Tween>()->Popup(0, 0.7f, 1);
  return result;
}

}  // namespace

void GameController::BuyInsurance() {
  ShowConfirm("INSURANCE", "You can buy insurance with " + ToCashString(wallet.Bet() / 2, 2) + ".",
              "BUY", "NO", [this](bool buy) {
                if (!buy) {
                  CheckStatus();
                  JournalRound("no insurance");
                  return;
                }
                const int64_t amount = wallet.Bet() / 2;
                if (wallet.Cash() - amount < 0) {
                  ShowConfirm("NOT ENOUGH CHIPS",
                              "You need more chips to buy the insurance. Purchase chips?",
                              "BUY NOW", "NOT NOW", [this](bool shop) {
                                if (shop)
                                  ShowShop([this] { BuyInsurance(); });
                                else
                                  CheckStatus();
                              });
                  return;
                }
                StakeInsurance(amount);
                // Taken before the dealer looks: the peek may lose the insurance at once.
                wallet.Debit("insurance stake", amount, RoundKeys("insurance"));
                CheckStatus();
              });
}

// The insurance label with its chips, beside the bet spot.
void GameController::StakeInsurance(int64_t amount) {
  Node* label = CreateLabel("Insurance", kFontRegular, "Insurance\n" + ToCashString(amount, 2), 30,
                            Color{1, 1, 1, 1}, {160, 80}, TextAnchor::MiddleCenter, 1);
  label->SetParent(basePanel_);
  label->localPosition = {-200, -100, 0};
  round.StakeInsurance(amount, label);
  for (int denomination : ChipsFor(amount)) {
    Node* chip =
        CreateImage(std::to_string(denomination), "Images/chips/" + std::to_string(denomination),
                    {0, 0}, ImageType::Sliced);
    chip->SetParent(label);
    chip->localScale = {0.7f, 0.7f, 0.7f};
    chip->localPosition = ScatterPoint(35) + Vec3{0, -80, 0};
    chip->AddComponent<Tween>();
  }
}

Task GameController::DealerCheck() {
  round.SetDealing(true);
  const std::vector<Ref<Card>>& dealerCards = round.DealerCards();
  Card* hole = dealerCards.size() > 1 ? dealerCards[1].get() : nullptr;
  if (round.Insurance() <= 0) {
    PlaySound(Effect::Check, 0);
    if (hole) hole->Check();
    co_await Seconds(0.5f);
    round.SetDealing(false);
    CheckStatus();
    co_return;
  }
  round.LoseInsurance();  // no natural
  JournalRound("");
  co_await Seconds(0.5f);
  PlaySound(Effect::Check, 0);
  if (hole) hole->Check();
  co_await Seconds(0.5f);
  if (Node* label = round.InsuranceLabel()) {
    SendChipsOff(label, 0.7f, {0, metrics_.size().y, 0}, 0.5f, 0.7f);
    label->AddComponent<Tween>()->FadeOut(0.3f, TweenTarget::Text, 1);
    ResultPicture("Images/common/t_lose", label, {0, 80, 0})
        ->GetComponent<Tween>()
        ->FadeOut(0.3f, TweenTarget::Image, 1);
    co_await Seconds(1.3f);
    if (Node* still = round.InsuranceLabel()) Destroy(still);
  }
  round.SetDealing(false);
  CheckStatus();
}

// The dealer holds a natural and insurance was bought: it pays twice its stake.
Task GameController::PayInsurance() {
  Node* label = round.InsuranceLabel();
  if (!label) co_return;
  PlaySound(Effect::Win, 0);
  Node* result =
      ResultPicture("Images/common/t_win", basePanel_, label->localPosition + Vec3{0, 80, 0});
  co_await Seconds(0.35f);
  if ((label = round.InsuranceLabel())) {
    for (int denomination : ChipsFor(round.Insurance())) {
      Node* chip =
          CreateImage(std::to_string(denomination), "Images/chips/" + std::to_string(denomination),
                      {0, 0}, ImageType::Sliced);
      chip->SetParent(label);
      chip->localScale = {0.7f, 0.7f, 0.7f};
      chip->localPosition = {0, metrics_.size().y, 0};
      chip->AddComponent<Tween>()->MoveTo(0.7f, ScatterPoint(35) + Vec3{0, -60, 0}, 0);
      PlayChipSound(0.7f);  // delayed sounds replace each other: one chip sound in the end
    }
  }
  co_await Seconds(0.8f);
  if ((label = round.InsuranceLabel()))
    SendChipsOff(label, 0.5f, {0, -metrics_.size().y / 2, 0}, 0, 1);
  co_await Seconds(0.5f);
  ShowWinLabel(round.Insurance());
  round.PayInsurance();
  wallet.Credit("insurance", MultiplyCoins(round.Insurance(), 2), RoundKeys(""));
  co_await Seconds(0.5f);
  if (result && result->Alive()) {
    result->GetComponent<Tween>()->FadeOut(0.3f, TweenTarget::Image, 0);
    Destroy(result, 0.3f);
  }
  if ((label = round.InsuranceLabel())) {
    label->AddComponent<Tween>()->FadeOut(0.3f, TweenTarget::Text, 0);
    Destroy(label, 0.3f);
  }
  co_await Seconds(0.5f);
}

}  // namespace cardorin
