/*
 * Turns a round's record into JSON text and back, and totals what it has at stake. Encode writes
 * each field under a fixed key and Decode reads the same keys, so the two must change together.
 * Decode gives back a whole record or nullopt, never a partly filled one, and ResumeRound answers
 * nullopt by refunding the separately kept stake.
 */
#include "RoundRecord.h"

#include <nlohmann/json.hpp>

#include "Coins.h"

namespace cardorin {
namespace {

using nlohmann::json;

// Decode accepts this number alone, so raising it turns every record already on disk into a
// refund.
constexpr int kVersion = 1;

// Matches against the same names Encode writes; a new result must join this list or its records
// will not decode.
std::optional<ResultType> ResultNamed(const std::string& name) {
  for (ResultType r : {ResultType::NONE, ResultType::BUST, ResultType::LOSE, ResultType::PUSH,
                       ResultType::WIN, ResultType::BLACKJACK})
    if (name == ResultTypeName(r)) return r;
  return std::nullopt;
}

// The hundreds run 1 to 4 and the rest 1 to 13: 413 passes, while 114 and 400 fail.
bool IsCardCode(int32_t code) {
  return code / 100 >= 1 && code / 100 <= 4 && code % 100 >= 1 && code % 100 <= 13;
}

// An empty list passes; one bad code throws, which Decode catches and so drops the whole record.
std::vector<int32_t> Cards(const json& j) {
  std::vector<int32_t> cards = j.get<std::vector<int32_t>>();
  for (int32_t code : cards)
    if (!IsCardCode(code)) throw std::invalid_argument("not a card code");
  return cards;
}

json ColorJson(Color c) {
  return {c.r, c.g, c.b, c.a};
}

Color ColorOf(const json& j) {
  return {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>(), j.at(3).get<float>()};
}

}  // namespace

int64_t RoundRecord::Stakes() const {
  // A paid insurance has already been credited to the balance, so counting it here would refund it
  // twice.
  int64_t total = insurancePaid ? 0 : insurance;
  // A doubled 500, a plain 500 and an unpaid insurance of 250 make 1750.
  for (const Seat& seat : seats)
    total = AddCoins(total, seat.doubled ? MultiplyCoins(seat.stake, 2) : seat.stake);
  return total;
}

std::string RoundRecord::Encode() const {
  json seatsJson = json::array();
  for (const Seat& s : seats)
    seatsJson.push_back({{"stake", s.stake},
                         {"cards", s.cards},
                         {"depth", s.depth},
                         {"doubled", s.doubled},
                         {"result", ResultTypeName(s.result)},
                         {"position", {s.position.x, s.position.y}},
                         {"score", s.score},
                         {"badge", ColorJson(s.badge)},
                         {"frame", ColorJson(s.frame)}});
  return json{{"v", kVersion},
              {"stage", stage},
              {"current", current},
              {"insurance", insurance},
              {"insurancePaid", insurancePaid},
              {"dealerTurn", dealerTurn},
              {"seats", seatsJson},
              {"dealer", dealer},
              {"shoe", shoe},
              {"rigged", rigged},
              {"decisions", decisions}}
      .dump();
}

std::optional<RoundRecord> RoundRecord::Decode(const std::string& text) {
  // With exceptions off, unparsable or empty text yields a discarded value, which fails the object
  // test below.
  const json j = json::parse(text, nullptr, false);
  try {
    if (!j.is_object() || j.at("v") != kVersion) return std::nullopt;
    RoundRecord r;
    // Any string passes here; ResumeRound matches it to a stage.
    r.stage = j.at("stage").get<std::string>();
    r.current = j.at("current").get<int32_t>();
    r.insurance = j.at("insurance").get<int64_t>();
    r.insurancePaid = j.at("insurancePaid").get<bool>();
    r.dealerTurn = j.at("dealerTurn").get<bool>();
    for (const json& s : j.at("seats")) {
      Seat seat;
      seat.stake = s.at("stake").get<int64_t>();
      seat.cards = Cards(s.at("cards"));
      seat.depth = s.at("depth").get<int32_t>();
      seat.doubled = s.at("doubled").get<bool>();
      const std::optional<ResultType> result = ResultNamed(s.at("result").get<std::string>());
      if (!result || seat.stake <= 0) return std::nullopt;
      seat.result = *result;
      seat.position = {s.at("position").at(0).get<float>(), s.at("position").at(1).get<float>(), 0};
      seat.score = s.at("score").get<std::string>();
      seat.badge = ColorOf(s.at("badge"));
      seat.frame = ColorOf(s.at("frame"));
      r.seats.push_back(std::move(seat));
    }
    r.dealer = Cards(j.at("dealer"));
    r.shoe = Cards(j.at("shoe"));
    r.rigged = Cards(j.at("rigged"));
    r.decisions = j.at("decisions").get<std::vector<std::string>>();
    // RebuildRound reads the first seat's stake unchecked, so an empty seat list must stop here.
    const bool shaped = !r.seats.empty() && r.seats.size() <= 4 && r.dealer.size() >= 2 &&
                        r.current >= 0 && r.current < static_cast<int32_t>(r.seats.size()) &&
                        r.insurance >= 0;
    if (!shaped) return std::nullopt;
    return r;
  } catch (const std::exception&) {
    // A missing key, a wrong type or a short colour array ends here too.
    return std::nullopt;
  }
}

}  // namespace cardorin
