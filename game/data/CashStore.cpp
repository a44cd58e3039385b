/*
 * Keeps the balance in two copies and decides at load which one counts. Load passes the file
 * through decoding and the plausibility check; a missing file leads to the key, and a file that
 * fails at any stage goes to Recover, which rewrites both copies from the key's balance. Later
 * changes go through Save, or through WriteFile and QueueFile, which write the same bytes and log
 * a failure in the same words.
 */
#include "CashStore.h"

#include "CashFile.h"

namespace cardorin {
namespace {

constexpr char kAsideSuffix[] = ".corrupt";
// Bounds the number of Exists calls MoveAside makes when many names are taken.
constexpr int kMaxAsideNames = 1000;

}  // namespace

CashStore::CashStore(FileSystem& files, PrefStore& prefs, Log& log, int64_t startingCash)
    : files_(files), prefs_(prefs), log_(log), startingCash_(startingCash) {}

std::string CashStore::FilePath() const {
  return files_.PersistentDataPath() + "/" + kFileName;
}

bool CashStore::IsPlausible(int64_t cash) {
  // Both ends are allowed, so an empty wallet of 0 is a valid balance and not damage.
  return cash >= 0 && cash <= kMaxCash;
}

int64_t CashStore::Load(const Later& later) {
  const std::string path = FilePath();
  if (!files_.Exists(path)) {
    // Written on the writer thread, so a first start does not wait for the disk; a start cut
    // short before the file or the key lands finds no file again and takes the same balance from
    // the key as this one.
    const int64_t cash = KeyBalance();
    // The store is captured by value because the write may run after this object is gone: LoadCash
    // calls Load on a temporary. The copy still refers to the same services. Save is not const,
    // hence `mutable`.
    auto write = [store = *this, cash]() mutable {
      store.Save(cash, false);
      store.QueueFile(cash, nullptr);
    };
    if (later)
      later(std::move(write));
    else
      write();
    return cash;
  }
  const std::optional<Bytes> bytes = files_.ReadAllBytes(path);
  if (!bytes) return Recover(path, "cannot be read");
  std::string error;
  const std::optional<int64_t> cash = DeserializeCashFile(*bytes, &error);
  if (!cash) return Recover(path, "holds no balance (" + error + ")");
  if (!IsPlausible(*cash))
    return Recover(path, "holds the balance " + std::to_string(*cash) + ", outside 0 to " +
                             std::to_string(kMaxCash));
  return *cash;
}

int64_t CashStore::KeyBalance() {
  const int64_t cash = prefs_.GetLong(kKey, startingCash_);
  if (IsPlausible(cash)) return cash;
  log_.Warning(std::string("Cash: the \"") + kKey + "\" key holds the balance " +
               std::to_string(cash) + ", outside 0 to " + std::to_string(kMaxCash) +
               "; the starting balance is used");
  return startingCash_;
}

void CashStore::Save(int64_t cash, bool isPersistent) {
  prefs_.SetLong(kKey, cash);
  if (isPersistent) WriteFile(cash);
}

namespace {

void LogNotWritten(Log& log, int64_t cash) {
  log.Error("Cash: the balance " + std::to_string(cash) +
            " was not written to the cash file; the previous file is unchanged");
}

}  // namespace

bool CashStore::WriteFile(int64_t cash) {
  if (files_.WriteAllBytes(FilePath(), SerializeCashFile(cash))) return true;
  LogNotWritten(log_, cash);
  return false;
}

void CashStore::QueueFile(int64_t cash, std::function<void()> written) {
  // The callback holds the log itself rather than `this`, since the store may no longer exist when
  // the write finishes.
  Log& log = log_;
  files_.QueueWrite(FilePath(), SerializeCashFile(cash),
                    [&log, cash, written = std::move(written)](bool ok) {
                      if (!ok) LogNotWritten(log, cash);
                      if (ok && written) written();
                    });
}

int64_t CashStore::Recover(const std::string& path, const std::string& reason) {
  log_.Warning(std::string("Cash: ") + kFileName + " " + reason +
               "; the balance is taken from the \"Cash\" key");
  // Must come before Save, which writes to this same path and would replace the damaged file
  // before it was kept.
  MoveAside(path);
  const int64_t cash = KeyBalance();
  Save(cash, true);
  return cash;
}

// The first free of "playerinfo.dat.corrupt", "playerinfo.dat.corrupt-2", ...: an older damaged
// file already kept aside is never replaced.
void CashStore::MoveAside(const std::string& path) {
  for (int n = 1; n <= kMaxAsideNames; ++n) {
    std::string aside = path + kAsideSuffix;
    if (n > 1) aside += "-" + std::to_string(n);
    if (files_.Exists(aside)) continue;
    if (files_.Rename(path, aside)) {
      log_.Warning("Cash: kept the damaged file as " + aside);
      return;
    }
    // A failed rename is not tried again under another name; it ends in the same error as running
    // out of names.
    break;
  }
  log_.Error("Cash: could not keep the damaged file aside; it will be replaced");
}

}  // namespace cardorin
