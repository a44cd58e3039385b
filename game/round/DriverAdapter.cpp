/*
 * Answers the automation driver's text commands by reading the game's public accessors and by
 * stacking its shoe. A state request gathers the round, wallet, settings and bonus time into one
 * JSON string. A shoe request is parsed into card codes, and the round is touched only once every
 * word has proved valid. Failures leave as exceptions carrying the message.
 */
#include "DriverAdapter.h"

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

json HandJson(const Hand& h) {
  return {{"ranks", h.ranks_},  {"scores", h.Scores()},   {"bet", h.Bet()},
          {"depth", h.Depth()}, {"doubled", h.Doubled()}, {"result", ResultTypeName(h.Result())}};
}

// The hundreds are the suit and the remainder the rank: 310 is suit 3, rank 10, while 114 fails on
// rank 14 and 500 on suit 5.
bool IsCardCode(long code) {
  return code / 100 >= 1 && code / 100 <= 4 && code % 100 >= 1 && code % 100 <= 13;
}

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
      used = 0;
    }
    // Catches a word read only in part: "12x" stops after 2 of its 3 characters.
    if (used != word.size() || !IsCardCode(code))
      throw std::runtime_error("shoe takes card codes 101 to 413 (suit x 100 + rank), got \"" +
                               word + "\"");
    codes.push_back(static_cast<int32_t>(code));
  }
  return codes;
}

}  // namespace

std::string DriverStateJson(const GameController& g) {
  json hands = json::array();
  const RoundModel& round = g.round;
  for (const Seat& seat : round.Seats()) hands.push_back(HandJson(seat.hand));
  json dealer = json::array();
  // A reference whose card is gone is left out, so the list can be shorter than the dealer's hand.
  for (const Ref<Card>& c : round.DealerCards())
    if (Card* card = c.get()) dealer.push_back(card->type());
  return json{{"stage", StageName(round.Stage())},
              {"cash", g.wallet.Cash()},
              {"bet", g.wallet.Bet()},
              {"insurance", round.Insurance()},
              {"current_hand", round.Current()},
              {"hands", hands},
              {"dealer", dealer},
              {"shoe", round.shoe().Size()},
              {"isDealing", round.Dealing()},
              {"isPurchasing", g.coinPacks().purchasing()},
              {"isBanner", g.bannerShown()},
              {"isSound", g.settings().sound()},
              {"isMusic", g.settings().music()},
              {"isHints", g.settings().hints()},
              {"book", g.coach ? g.coach->Book() : 0},
              {"bonus_time", ToIsoUtc(g.dailyBonus().due())}}
      .dump();
}

void RegisterDriverCommands(GameController& game) {
  // The handlers hold this reference and test it at each call, so a command that arrives after the
  // controller is gone gets an error instead of reaching into it.
  Ref<GameController> self(&game);
  DriverCommands()["state"] = [self](const std::string&) {
    if (!self) throw std::runtime_error("the game is gone");
    return DriverStateJson(*self);
  };
  DriverCommands()["shoe"] = [self](const std::string& args) {
    const std::vector<int32_t> codes = ParseCodes(args);
    if (!self) throw std::runtime_error("the game is gone");
    self->round.RigShoe(codes);
    return std::string(R"({"ok": true})");
  };
}

}  // namespace cardorin
