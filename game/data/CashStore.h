#pragma once
// The balance on disk: the cash file "playerinfo.dat" in the data folder, which is
// authoritative, and its copy under the preference key "Cash", which counts only when the file
// is gone. A cash file that exists but holds no balance is kept aside as
// "playerinfo.dat.corrupt" (never deleted), the balance comes from the key, and a new file is
// written. A balance read from either copy outside 0 ... kMaxCash counts as damage: no balance
// the game makes comes near it, and sums with one that does could overflow.
#include <cstdint>
#include <functional>
#include <string>

#include "cardorin/FileSystem.h"
#include "cardorin/Log.h"
#include "cardorin/PrefStore.h"

namespace cardorin {

class CashStore {
 public:
  static constexpr char kFileName[] = "playerinfo.dat";
  static constexpr char kKey[] = "Cash";
  // The largest balance taken from disk, in hundredths: ten trillion coins.
  static constexpr int64_t kMaxCash = 1'000'000'000'000'000;

  static bool IsPlausible(int64_t cash);

  // `startingCash` is the balance when neither the file nor the key exists.
  CashStore(FileSystem& files, PrefStore& prefs, Log& log, int64_t startingCash);

  // Runs a write when it suits the caller (after the first frame, say), or at once when empty.
  using Later = std::function<void(std::function<void()>)>;
  // The balance of this device, writing both copies when the file had to be made anew (through
  // `later` when given; the store's services must outlast it).
  int64_t Load(const Later& later = nullptr);
  // Updates the key; with `isPersistent` also replaces the file (atomically: a failed write
  // keeps the previous file whole).
  void Save(int64_t cash, bool isPersistent);
  // Replaces the file alone (atomically); false, logged, when it could not.
  bool WriteFile(int64_t cash);
  // The same off the frame (FileSystem::QueueWrite): `written` runs once the file holds `cash`;
  // a failure is logged as WriteFile's.
  void QueueFile(int64_t cash, std::function<void()> written);

  std::string FilePath() const;

 private:
  int64_t Recover(const std::string& path, const std::string& reason);
  // The "Cash" key's balance, or the starting balance when it is absent or implausible.
  int64_t KeyBalance();
  void MoveAside(const std::string& path);

  FileSystem& files_;
  PrefStore& prefs_;
  Log& log_;
  int64_t startingCash_;
};

}  // namespace cardorin
