/*
 * Carries out balance changes as intents stored as JSON in one preference value. Record and
 * Recover both end in Apply, which can repeat an intent because it writes final values and not
 * differences. A single entry is kept, so a new record replaces the one before it.
 */
#include "BalanceJournal.h"

#include <nlohmann/json.hpp>

namespace cardorin {
namespace {

using nlohmann::json;

// Decode rejects an entry with another number, so raising it makes a stored entry unreadable.
constexpr int kVersion = 1;

}  // namespace

BalanceJournal::BalanceJournal(FileSystem& files, PrefStore& prefs, Log& log)
    : cash_(files, prefs, log, 0), prefs_(prefs), log_(log) {}

void BalanceJournal::Record(const std::string& cause, int64_t before, int64_t after,
                            const Keys& keys) {
  const std::optional<Intent> last = Last();
  // Ids count on from the stored entry and start at 1 when there is none or it cannot be read. The
  // callback in Apply tells intents apart by them.
  Intent intent{last ? last->id + 1 : 1, cause, before, after, keys, false};
  if (!prefs_.SetAll({{kKey, Encode(intent)}}))
    log_.Error("Journal: the " + cause + " from " + std::to_string(before) + " to " +
               std::to_string(after) + " could not be recorded; it is applied without a record");
  Apply(std::move(intent));
}

void BalanceJournal::Write(const Keys& keys) {
  prefs_.SetAll(keys);
}

bool BalanceJournal::Recover() {
  const std::optional<Intent> last = Last();
  if (!last || last->done) return false;
  log_.Warning("Journal: the " + last->cause + " #" + std::to_string(last->id) + " from " +
               std::to_string(last->before) + " to " + std::to_string(last->after) +
               " was cut short; it is applied again");
  Apply(*last);
  return true;
}

std::optional<BalanceJournal::Intent> BalanceJournal::Last() {
  const std::optional<std::string> text = prefs_.Raw(kKey);
  if (!text || text->empty()) return std::nullopt;
  std::optional<Intent> intent = Decode(*text);
  if (!intent) log_.Warning("Journal: the last entry cannot be read; it is left alone");
  return intent;
}

void BalanceJournal::Apply(Intent intent) {
  // The keys at once, the cash file off the frame, and the intent marked done only once the
  // file holds the balance: until then a kill means applying it again, which writes the same.
  Keys keys = intent.keys;
  keys.emplace_back(CashStore::kKey, std::to_string(intent.after));
  prefs_.SetAll(keys);
  // The callback holds the store by reference and the intent by value, but not the journal itself.
  // The store has to outlive the file queue.
  PrefStore& prefs = prefs_;
  cash_.QueueFile(intent.after, [&prefs, intent]() mutable {
    // An intent recorded since stands in for this one.
    const std::optional<std::string> text = prefs.Raw(kKey);
    const std::optional<Intent> last = text ? Decode(*text) : std::nullopt;
    if (!last || last->id != intent.id) return;
    intent.done = true;
    prefs.SetAll({{kKey, Encode(intent)}});
  });
}

std::string BalanceJournal::Encode(const Intent& intent) {
  json keys = json::array();
  // A pair becomes an array of two, which keeps the order and repeated keys; a JSON object would
  // lose both.
  for (const auto& [key, value] : intent.keys) keys.push_back({key, value});
  return json{{"v", kVersion},           {"id", intent.id},       {"cause", intent.cause},
              {"before", intent.before}, {"after", intent.after}, {"keys", keys},
              {"done", intent.done}}
      .dump();
}

std::optional<BalanceJournal::Intent> BalanceJournal::Decode(const std::string& text) {
  // Malformed text gives a discarded value instead of an exception, and the object test below
  // turns it away.
  const json j = json::parse(text, nullptr, false);
  try {
    if (!j.is_object() || j.at("v") != kVersion) return std::nullopt;
    Intent intent;
    intent.id = j.at("id").get<int64_t>();
    intent.cause = j.at("cause").get<std::string>();
    intent.before = j.at("before").get<int64_t>();
    intent.after = j.at("after").get<int64_t>();
    intent.done = j.at("done").get<bool>();
    for (const json& pair : j.at("keys"))
      intent.keys.emplace_back(pair.at(0).get<std::string>(), pair.at(1).get<std::string>());
    return intent;
  } catch (const json::exception&) {
    // A missing field or a wrong type ends here, so callers do not get a half-filled intent.
    return std::nullopt;
  }
}

}  // namespace cardorin
