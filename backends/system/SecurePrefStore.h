#pragma once
// The secure preference store over `prefs.sqlite` in the data folder, enciphered with the key in
// `prefs.key` (owner-only, made on first use, narrowed back if found wider). A value that fails
// authentication reads as absent. A damaged database (not a database, empty, not a regular file,
// sealed with another key) or one whose key is gone is moved aside as `prefs.sqlite.corrupt-<n>`
// (kept, never deleted) and a new one is started. If no database can be had at all, every get
// answers its default and every set is logged as lost.
#include <memory>
#include <set>
#include <string>

#include "PrefCipher.h"
#include "PrefDatabase.h"
#include "StoredFile.h"
#include "cardorin/Log.h"
#include "cardorin/PrefStore.h"

namespace cardorin {

class SecurePrefStore : public PrefStore {
 public:
  // With `openWhenWritten`, a store that has nothing in the data folder yet (no database, none
  // of its companions) is made at its first write or at OpenNow, whichever comes first; until
  // then every value reads as absent, as it would from the new database.
  SecurePrefStore(const std::string& dataDir, Log& log, bool openWhenWritten = false);
  void OpenNow();

  int32_t GetInt(const std::string& key, int32_t def) override;
  int64_t GetLong(const std::string& key, int64_t def) override;
  std::string GetString(const std::string& key, const std::string& def) override;
  void SetInt(const std::string& key, int32_t value) override;
  void SetLong(const std::string& key, int64_t value) override;
  void SetString(const std::string& key, const std::string& value) override;
  bool SetAll(const std::vector<std::pair<std::string, std::string>>& values) override;
  std::optional<std::string> Raw(const std::string& key) override;

  // False when the store runs without a database (see above).
  bool IsAvailable() const { return cipher_ && db_.IsOpen(); }

 private:
  bool LoadOrCreateKey(PrefCipher::Key& key);
  void KeepKeyPrivate(StoredFile& file);
  bool CreateKey(PrefCipher::Key& key);
  void OpenDatabase();
  PrefDatabase::OpenResult OpenTrusted(std::string& error);
  PrefDatabase::OpenResult CheckKey(std::string& error);
  bool MoveAside(const std::string& path);

  std::string dataDir_;
  std::string dbPath_;
  std::string keyPath_;
  bool opened_ = false;
  Log& log_;
  std::unique_ptr<PrefCipher> cipher_;
  PrefDatabase db_;
  std::set<std::string> reportedKeys_;
};

}  // namespace cardorin
