// The driver's view of the round (`state`) and its rigged shoe (`shoe`).
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "Card.h"
#include "Coach.h"
#include "GameController.h"
#include "cardorin/DriverCommands.h"

namespace cardorin {
namespace {

using nlohmann::json;

// Each inner pair starts with a string, so nlohmann builds an object here and not an array.
json HandJson(const Hand& h) {
  return {{"ranks", h.ranks_},  {"scores", h.Scores()},   {"bet", h.Bet()},
          {"depth", h.Depth()}, {"doubled", h.Doubled()}, {"result", ResultTypeName(h.Result())}};
}

// Both parts need a lower bound too: 400 has a valid suit but rank 0, and a negative code fails on
// the suit.
bool IsCardCode(long code) {
  return code / 100 >= 1 && code / 100 <= 4 && code % 100 >= 1 && code % 100 <= 13;
}

// Codes keep the order in which they were typed. Empty or blank input gives an empty list, and the
// first bad word throws, so no partial list is returned.
std::vector<int32_t> ParseCodes(const std::string& args) {
  std::istringstream in(args);
  std::vector<int32_t> codes;
  std::string word;
  while (in >> word) {
    size_t used = 0;
    long code = 0;
    try {
      code = std::stol(word, &used);
    } catch (...) {
      // stol throws on text that is no number or too large for a long. A word read by >> is never
      // empty, so a count of 0 cannot equal its size and the check below rejects it.
      used = 0;
    }
    if (used != word.size() || !IsCardCode(code))
      throw std::runtime_error("shoe takes card codes 101 to 413 (suit x 100 + rank), got \"" +
                               word + "\"");
    codes.push_back(static_cast<int32_t>(code));
  }
  return codes;
}

}  // namespace

std::string GameController::StateJson() const {
  json hands = json::array();
  for (const Hand& h : playerHands) hands.push_back(HandJson(h));
  json dealer = json::array();
  for (const Ref<Card>& c : dealerCards)
    if (Card* card = c.get()) dealer.push_back(card->type());
  // Without a coach, book is reported as 0, so the key is present in every answer.
  return json{{"stage", StageName(roundStage)},
              {"cash", wallet.Cash()},
              {"bet", wallet.Bet()},
              {"insurance", insuranceStake},
              {"current_hand", currentHand},
              {"hands", hands},
              {"dealer", dealer},
              {"shoe", shoeCards.size()},
              {"isDealing", isDealing},
              {"isPurchasing", isPurchasing},
              {"isBanner", isBanner},
              {"isSound", isSound},
              {"isMusic", isMusic},
              {"isHints", isHints},
              {"book", coach ? coach->Book() : 0},
              {"bonus_time", ToIsoUtc(bonusTime)}}
      .dump();
}

void GameController::RigShoe(const std::vector<int32_t>& codes) {
  // Replaces what was rigged before: stacking 102 213 and then 101 leaves only 101, and an empty
  // list clears the rig.
  riggedCards.assign(codes.begin(), codes.end());
}

void GameController::RegisterDriverCommands() {
  // Handlers are stored by name, so registering again replaces the earlier ones.
  DriverCommands()["state"] = [this](const std::string&) { return StateJson(); };
  DriverCommands()["shoe"] = [this](const std::string& args) {
    // Parsing comes first, so a bad code throws before the cards rigged earlier are replaced.
    RigShoe(ParseCodes(args));
    return std::string(R"({"ok": true})");
  };
}

}  // namespace cardorin
