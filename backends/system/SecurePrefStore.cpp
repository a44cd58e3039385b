/*
 * Keeps preferences as sealed text in a SQLite file, with the master key in a file beside it.
 * OpenNow runs once: it loads or creates the key, builds the cipher, then opens the database and
 * checks that the key belongs to it. Setters turn a value into text, seal it under its row id and
 * upsert it; getters go the other way through Raw and fall back to the caller's default. A key or
 * database found damaged is moved aside and replaced, not overwritten.
 */
#include "SecurePrefStore.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

#include "FileIo.h"
#include "StoredFile.h"
#include "StrictDecimal.h"

namespace cardorin {
namespace {

constexpr char kDatabaseName[] = "prefs.sqlite";
constexpr char kKeyName[] = "prefs.key";
// How many stored values are tried on a database without a key check; one that opens with the
// key is enough, so a value edited outside the game does not condemn the rest.
constexpr int kRowsToTry = 16;

// lstat looks at the link itself, so even a link to nothing counts as existing.
bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// Neither the database nor anything SQLite keeps beside it.
bool NothingStoredAt(const std::string& path) {
  if (Exists(path)) return false;
  // A companion left without its database still counts as something stored.
  for (const char* companion : kSqliteCompanions)
    if (Exists(path + companion)) return false;
  return true;
}

// False for an absent file, which lets a new database through to be created.
bool IsEmptyFile(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0;
}

std::string Octal(unsigned mode) {
  char text[16];
  std::snprintf(text, sizeof text, "%04o", mode);
  return text;
}

}  // namespace

// With `openWhenWritten` and nothing on disk, no folder, key or database is made until the first
// setter calls OpenNow. Anything already stored is opened at once, since the getters do not open
// the store themselves.
SecurePrefStore::SecurePrefStore(const std::string& dataDir, Log& log, bool openWhenWritten)
    : dataDir_(dataDir),
      dbPath_(dataDir + "/" + kDatabaseName),
      keyPath_(dataDir + "/" + kKeyName),
      log_(log) {
  if (!openWhenWritten || !NothingStoredAt(dbPath_)) OpenNow();
}

void SecurePrefStore::OpenNow() {
  if (opened_) return;
  // Set before the work, so a failed open is not tried again at every write.
  opened_ = true;
  std::string error;
  // Must come before any other libsodium use. It returns 1 when the library was already started,
  // so only a negative result is a failure.
  if (sodium_init() < 0) {
    log_.Error("Preferences: the cipher library cannot start; nothing will be stored");
    return;
  }
  if (!MakeFolders(dataDir_, error)) log_.Error("Preferences: cannot " + error);
  PrefCipher::Key key{};
  if (LoadOrCreateKey(key)) {
    // The cipher has to exist before OpenDatabase, because CheckKey uses it.
    cipher_ = std::make_unique<PrefCipher>(key);
    OpenDatabase();
  }
  // The cipher holds only the derived subkeys, so the master key is not needed after this.
  sodium_memzero(key.data(), key.size());
}

// Fills `key` from the file, or with a new key if the file is missing, unreadable or of the wrong
// size. A new key cannot open old rows, so in those cases an existing database is moved aside as
// well. False means there is no key that is also on disk.
bool SecurePrefStore::LoadOrCreateKey(PrefCipher::Key& key) {
  StoredFile file(keyPath_);
  if (file.state() == StoredFile::State::Missing) {
    if (Exists(dbPath_)) {
      log_.Warning("Preferences: the key file is missing, so the stored values cannot be read");
      MoveAside(dbPath_);
    }
    return CreateKey(key);
  }
  std::optional<std::vector<uint8_t>> bytes = file.ReadAll();
  if (bytes && bytes->size() == key.size()) {
    std::copy(bytes->begin(), bytes->end(), key.begin());
    sodium_memzero(bytes->data(), bytes->size());
    KeepKeyPrivate(file);
    return true;
  }
  if (bytes) sodium_memzero(bytes->data(), bytes->size());
  // A 31-byte file, for example, is reported as "holds 31 bytes, not 32".
  const std::string why =
      bytes ? "holds " + std::to_string(bytes->size()) + " bytes, not " + std::to_string(key.size())
            : file.problem();
  log_.Warning(std::string("Preferences: the key file is damaged (") + kKeyName + " " + why +
               "), so the stored values cannot be read");
  MoveAside(keyPath_);
  if (Exists(dbPath_)) MoveAside(dbPath_);
  // If the old key file could not be moved it is left alone, and the store stays closed rather
  // than replace it.
  return !Exists(keyPath_) && CreateKey(key);
}

void SecurePrefStore::KeepKeyPrivate(StoredFile& file) {
  const unsigned mode = file.permissions();
  // The mask covers the group and other bits: 0600 gives 0 and is left, while 0640 gives 040 and
  // is narrowed. A failure to narrow is only logged; the key is still used.
  if ((mode & 077) == 0) return;
  std::string error;
  if (file.RestrictToOwner(error))
    log_.Warning(std::string("Preferences: ") + kKeyName + " could be read by others (mode " +
                 Octal(mode) + "); it is narrowed to the owner only (" + Octal(file.permissions()) +
                 ")");
  else
    log_.Error(std::string("Preferences: ") + kKeyName + " could be read by others (mode " +
               Octal(mode) + ") and cannot be narrowed: " + error);
}

bool SecurePrefStore::CreateKey(PrefCipher::Key& key) {
  randombytes_buf(key.data(), key.size());
  std::vector<uint8_t> bytes(key.begin(), key.end());
  std::string error;
  // The key is used only once it is on disk; values sealed with an unsaved key would be lost at
  // the next start.
  const bool written = WriteFileAtomically(keyPath_, bytes, error);
  sodium_memzero(bytes.data(), bytes.size());
  if (!written) log_.Error("Preferences: cannot " + error + "; nothing will be stored");
  return written;
}

void SecurePrefStore::OpenDatabase() {
  std::string error;
  PrefDatabase::OpenResult result = OpenTrusted(error);
  if (result == PrefDatabase::OpenResult::Damaged) {
    log_.Warning("Preferences: the database is damaged (" + error + ")");
    // One retry, at the same path, which is now free. If the move fails the result stays Damaged.
    // An Unavailable database is not moved, as its file may be intact.
    if (MoveAside(dbPath_)) result = OpenTrusted(error);
  }
  if (result != PrefDatabase::OpenResult::Ok)
    log_.Error("Preferences: cannot open the database (" + error + "); nothing will be stored");
}

PrefDatabase::OpenResult SecurePrefStore::OpenTrusted(std::string& error) {
  // The store always holds at least its key check, so an empty file lost everything it had.
  if (IsEmptyFile(dbPath_)) {
    error = std::string(kDatabaseName) + " is empty";
    return PrefDatabase::OpenResult::Damaged;
  }
  PrefDatabase::OpenResult result = db_.Open(dbPath_, error);
  if (result == PrefDatabase::OpenResult::Ok) result = CheckKey(error);
  // Also closes a database that opened well but failed the key check, so nothing is written to it
  // with the wrong key and its file is released before it is moved.
  if (result != PrefDatabase::OpenResult::Ok) db_.Close();
  return result;
}

// Read errors count as Unavailable, so a passing fault does not get the file moved aside. Only a
// key shown not to fit makes it Damaged.
PrefDatabase::OpenResult SecurePrefStore::CheckKey(std::string& error) {
  std::optional<std::vector<uint8_t>> check;
  if (!db_.SelectCheck(check, error)) return PrefDatabase::OpenResult::Unavailable;
  if (check) {
    if (cipher_->OpensKeyCheck(*check)) return PrefDatabase::OpenResult::Ok;
    error = std::string("its values were sealed with another key than ") + kKeyName;
    return PrefDatabase::OpenResult::Damaged;
  }
  // A new database, or one from before the check existed: trust the key when the database is
  // empty or any value it holds opens with it.
  std::vector<PrefDatabase::Row> rows;
  if (!db_.SampleRows(kRowsToTry, rows, error)) return PrefDatabase::OpenResult::Unavailable;
  // One sampled row that opens is enough: with 15 edited rows and one intact the key still fits.
  const bool keyFits = rows.empty() || std::any_of(rows.begin(), rows.end(), [&](const auto& r) {
                         return cipher_->OpensRow(r.id, r.value);
                       });
  if (!keyFits) {
    error = std::string("none of its values opens with ") + kKeyName;
    return PrefDatabase::OpenResult::Damaged;
  }
  // Failing to store the check does not stop the store; the next open finds none and samples the
  // rows again.
  if (!db_.InsertCheck(cipher_->SealKeyCheck(), error))
    log_.Error("Preferences: cannot store the key check (" + error + ")");
  return PrefDatabase::OpenResult::Ok;
}

bool SecurePrefStore::MoveAside(const std::string& path) {
  std::string error;
  const std::optional<std::string> aside = MoveAsideNumbered(path, error);
  if (!aside) {
    log_.Error("Preferences: cannot move " + path + " aside: " + error);
    return false;
  }
  log_.Warning("Preferences: kept the old file as " + *aside + " and started a new one");
  return true;
}

// An absent row, a read error and a blob that does not open all come back as nullopt, so getters
// treat them alike; the last two are logged.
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
  // `second` is true only when the key was not yet in the set, so each key is warned about once
  // however often it is read.
  if (!value && reportedKeys_.insert(key).second)
    log_.Warning("Preferences: the value of \"" + key +
                 "\" fails authentication (changed outside the game); it reads as absent");
  return value;
}

// The default also stands in for text that does not parse. Both integer types are stored as plain
// decimal text, so the row does not record which setter wrote it.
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
  // A stored empty string reads as the default, so setting "" has the effect of clearing the value
  // for this getter.
  return text && !text->empty() ? *std::move(text) : def;
}

void SecurePrefStore::SetInt(const std::string& key, int32_t value) {
  SetString(key, std::to_string(value));
}

void SecurePrefStore::SetLong(const std::string& key, int64_t value) {
  SetString(key, std::to_string(value));
}

void SecurePrefStore::SetString(const std::string& key, const std::string& value) {
  OpenNow();
  // Stands as the reason when the store is unavailable; a failed Upsert puts its own in its place.
  std::string error = "the store is not open";
  if (IsAvailable()) {
    const PrefCipher::RowId id = cipher_->IdOf(key);
    if (db_.Upsert(id, cipher_->Seal(id, value), error)) return;
  }
  log_.Error("Preferences: \"" + key + "\" was not saved: " + error);
}

// All values are sealed before UpsertAll begins its transaction, so the write lock is not held
// during the encryption. Rows are written in the order given, so for a key listed twice the later
// value stays.
bool SecurePrefStore::SetAll(const std::vector<std::pair<std::string, std::string>>& values) {
  OpenNow();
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
  // Joins the quoted names, so keys a and b are logged as "a", "b".
  for (const auto& [key, value] : values) keys += (keys.empty() ? "\"" : ", \"") + key + "\"";
  log_.Error("Preferences: " + keys + " were not saved: " + error);
  return false;
}

}  // namespace cardorin
