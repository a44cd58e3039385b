#pragma once
// The balance journal: every change of the balance, together with the preference keys that go
// with it (the bonus time, granted purchases, a round's record and statistics), is one durable
// step that a kill at any moment leaves either not begun or complete.
//
// Durability contract (the one place it is written down):
//   1. Record() writes the intent first: cause, id, the stored balance before and after, and
//      every key the change sets, as one value under the key "Journal", in one transaction of
//      the preference store. Once that commit has returned the change counts as made.
//   2. Then it applies the intent: one transaction sets "Cash" and every key of the intent, and
//      the cash file gets the new balance off the frame (FileSystem::QueueWrite: an atomic
//      replace, synced before its rename, in the order asked). Once the file holds it, the
//      intent is marked done, unless a later intent was recorded meanwhile: that one's balance
//      comes after it in the file's queue and it stands in for this one.
//   3. At start, Recover() runs before anything reads the balance and applies again an intent
//      that is not marked done. Applying writes the same values however often it runs.
// Only step 1 has to be committed before the caller goes on; the run's end waits for the queue.
//
// A change of keys alone (a round's decision, say) needs no intent: Write() sets them in one
// transaction.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "CashStore.h"
#include "cardorin/FileSystem.h"
#include "cardorin/Log.h"
#include "cardorin/PrefStore.h"

namespace cardorin {

class BalanceJournal {
 public:
  using Keys = std::vector<std::pair<std::string, std::string>>;
  static constexpr char kKey[] = "Journal";

  struct Intent {
    int64_t id = 0;
    std::string cause;
    int64_t before = 0;
    int64_t after = 0;
    Keys keys;
    bool done = false;
  };

  BalanceJournal(FileSystem& files, PrefStore& prefs, Log& log);

  // Moves the stored balance from `before` to `after` and sets `keys`, as described above.
  void Record(const std::string& cause, int64_t before, int64_t after, const Keys& keys);
  // Sets `keys` in one transaction.
  void Write(const Keys& keys);
  // Applies an intent left open by a killed run; true when there was one.
  bool Recover();

  // The last intent recorded, done or not; nullopt when none or unreadable.
  std::optional<Intent> Last();

  static std::string Encode(const Intent& intent);
  static std::optional<Intent> Decode(const std::string& text);

 private:
  void Apply(Intent intent);

  CashStore cash_;
  PrefStore& prefs_;
  Log& log_;
};

}  // namespace cardorin
