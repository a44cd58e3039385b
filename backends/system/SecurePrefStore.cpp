#include "SecurePrefStore.h"

#include <sys/stat.h>

#include "FileIo.h"
#include "StrictDecimal.h"

namespace cardorin {
namespace {

constexpr char kDatabaseName[] = "prefs.sqlite";
constexpr char kKeyName[] = "prefs.key";
// SQLite's companions, which must travel with their database or they would be replayed into
// the new one.
constexpr const char* kCompanions[] = {"-journal", "-wal", "-shm"};
constexpr int kMaxAsideNames = 10000;

bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// The first `<path>.corrupt-<n>` free for the file and all its companions.
std::string AsideName(const std::string& path) {
  for (int n = 1; n < kMaxAsideNames; ++n) {
    const std::string aside = path + ".corrupt-" + std::to_string(n);
    bool free = !Exists(aside);
    for (const char* companion : kCompanions) free = free && !Exists(aside + companion);
    if (free) return aside;
  }
  return {};
}

}  // namespace

SecurePrefStore::SecurePrefStore(const std::string& dataDir, Log& log)
    : dbPath_(dataDir + "/" + kDatabaseName), keyPath_(dataDir + "/" + kKeyName), log_(log) {
  std::string error;
  if (sodium_init() < 0) {
    log_.Error("Preferences: the cipher library cannot start; nothing will be stored");
    return;
  }
  if (!MakeFolders(dataDir, error)) log_.Error("Preferences: cannot " + error);
  PrefCipher::Key key{};
  if (LoadOrCreateKey(key)) {
    cipher_ = std::make_unique<PrefCipher>(key);
    OpenDatabase();
  }
  sodium_memzero(key.data(), key.size());
}

bool SecurePrefStore::LoadOrCreateKey(PrefCipher::Key& key) {
  if (!Exists(keyPath_)) {
    if (Exists(dbPath_)) {
      log_.Warning("Preferences: the key file is missing, so the stored values cannot be read");
      MoveAside(dbPath_);
    }
    return CreateKey(key);
  }
  std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(keyPath_);
  if (bytes && bytes->size() == key.size()) {
    std::copy(bytes->begin(), bytes->end(), key.begin());
    sodium_memzero(bytes->data(), bytes->size());
    return true;
  }
  log_.Warning("Preferences: the key file is damaged, so the stored values cannot be read");
  MoveAside(keyPath_);
  if (Exists(dbPath_)) MoveAside(dbPath_);
  return !Exists(keyPath_) && CreateKey(key);
}

bool SecurePrefStore::CreateKey(PrefCipher::Key& key) {
  randombytes_buf(key.data(), key.size());
  std::vector<uint8_t> bytes(key.begin(), key.end());
  std::string error;
  const bool written = WriteFileAtomically(keyPath_, bytes, error);
  sodium_memzero(bytes.data(), bytes.size());
  if (!written) log_.Error("Preferences: cannot " + error + "; nothing will be stored");
  return written;
}

void SecurePrefStore::OpenDatabase() {
  std::string error;
  PrefDatabase::OpenResult result = db_.Open(dbPath_, error);
  if (result == PrefDatabase::OpenResult::Damaged) {
    log_.Warning("Preferences: the database is damaged (" + error + ")");
    MoveAside(dbPath_);
    if (!Exists(dbPath_)) result = db_.Open(dbPath_, error);
  }
  if (result != PrefDatabase::OpenResult::Ok)
    log_.Error("Preferences: cannot open the database (" + error + "); nothing will be stored");
}

void SecurePrefStore::MoveAside(const std::string& path) {
  const std::string aside = AsideName(path);
  std::string error;
  if (aside.empty() || !RenameNoReplace(path, aside, error)) {
    log_.Error("Preferences: cannot move " + path + " aside: " + error);
    return;
  }
  for (const char* companion : kCompanions)
    if (Exists(path + companion)) RenameNoReplace(path + companion, aside + companion, error);
  log_.Warning("Preferences: kept the old file as " + aside + " and started a new one");
}

std::optional<std::string> SecurePrefStore::Raw(const std::string& key) {
  if (!IsAvailable()) return std::nullopt;
  const PrefCipher::RowId id = cipher_->IdOf(key);
  std::optional<std::vector<uint8_t>> blob;
  std::string error;
  if (!db_.Select(id, blob, error)) {
    log_.Error("Preferences: cannot read \"" + key + "\": " + error);
    return std::nullopt;
  }
  if (!blob) return std::nullopt;
  std::optional<std::string> value = cipher_->Open(id, *blob);
  if (!value && reportedKeys_.insert(key).second)
    log_.Warning("Preferences: the value of \"" + key +
                 "\" fails authentication (changed outside the game); it reads as absent");
  return value;
}

int32_t SecurePrefStore::GetInt(const std::string& key, int32_t def) {
  const std::optional<std::string> text = Raw(key);
  return text ? ParseDecimalInt32(*text).value_or(def) : def;
}

int64_t SecurePrefStore::GetLong(const std::string& key, int64_t def) {
  const std::optional<std::string> text = Raw(key);
  return text ? ParseDecimalInt64(*text).value_or(def) : def;
}

std::string SecurePrefStore::GetString(const std::string& key, const std::string& def) {
  std::optional<std::string> text = Raw(key);
  return text && !text->empty() ? *std::move(text) : def;
}

void SecurePrefStore::SetInt(const std::string& key, int32_t value) {
  SetString(key, std::to_string(value));
}

void SecurePrefStore::SetLong(const std::string& key, int64_t value) {
  SetString(key, std::to_string(value));
}

void SecurePrefStore::SetString(const std::string& key, const std::string& value) {
  std::string error = "the store is not open";
  if (IsAvailable()) {
    const PrefCipher::RowId id = cipher_->IdOf(key);
    if (db_.Upsert(id, cipher_->Seal(id, value), error)) return;
  }
  log_.Error("Preferences: \"" + key + "\" was not saved: " + error);
}

bool SecurePrefStore::SetAll(const std::vector<std::pair<std::string, std::string>>& values) {
  std::string error = "the store is not open";
  if (IsAvailable()) {
    std::vector<std::pair<PrefCipher::RowId, std::vector<uint8_t>>> rows;
    rows.reserve(values.size());
    for (const auto& [key, value] : values) {
      const PrefCipher::RowId id = cipher_->IdOf(key);
      rows.emplace_back(id, cipher_->Seal(id, value));
    }
    if (db_.UpsertAll(rows, error)) return true;
  }
  std::string keys;
  for (const auto& [key, value] : values) keys += (keys.empty() ? "\"" : ", \"") + key + "\"";
  log_.Error("Preferences: " + keys + " were not saved: " + error);
  return false;
}

}  // namespace cardorin
