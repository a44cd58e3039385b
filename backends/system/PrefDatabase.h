#pragma once
// The store's SQLite file: one table of sealed values by row id, and one sealed check value that
// tells whether the key at hand is the one the values were sealed with. Every write (one row, or
// the rows of one UpsertAll) is its own committed transaction in the write-ahead log (see
// SqliteFile.h): once the call returns no kill of the process can undo it or leave it half made,
// and no sync waits on the disk. Only prepared statements with bound parameters touch the data.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace cardorin {

class PrefDatabase {
 public:
  enum class OpenResult {
    Ok,
    Damaged,      // not a database, corrupt, or not ours: the file itself is at fault
    Unavailable,  // busy, out of space, no memory...: the file may well be fine
  };

  PrefDatabase() = default;
  ~PrefDatabase() { Close(); }
  PrefDatabase(const PrefDatabase&) = delete;
  PrefDatabase& operator=(const PrefDatabase&) = delete;

  struct Row {
    std::vector<uint8_t> id;
    std::vector<uint8_t> value;
  };

  // Opens or creates the file (a regular file only, never through a link) and runs a quick
  // integrity check before trusting it.
  OpenResult Open(const std::string& path, std::string& error);
  void Close();
  bool IsOpen() const { return db_ != nullptr; }

  // False on a read error; `value` is nullopt when the row is absent.
  bool Select(std::span<const uint8_t> id, std::optional<std::vector<uint8_t>>& value,
              std::string& error);
  bool Upsert(std::span<const uint8_t> id, std::span<const uint8_t> value, std::string& error);
  // Every row in one transaction; on failure none is written.
  template <typename Id>
  bool UpsertAll(const std::vector<std::pair<Id, std::vector<uint8_t>>>& rows, std::string& error) {
    if (!Begin(error)) return false;
    for (const auto& [id, value] : rows)
      if (!Upsert(id, value, error)) return Rollback();
    return Commit(error);
  }

  // The key check; `value` is nullopt when none is stored yet.
  bool SelectCheck(std::optional<std::vector<uint8_t>>& value, std::string& error);
  // Stores the key check unless one is there already.
  bool InsertCheck(std::span<const uint8_t> value, std::string& error);
  // Up to `limit` stored rows, in no particular order.
  bool SampleRows(int limit, std::vector<Row>& rows, std::string& error);

 private:
  bool Begin(std::string& error);
  bool Commit(std::string& error);
  bool Rollback();
  OpenResult Prepare(std::string& error);
  OpenResult Failed(int code);
  std::string Message(const std::string& doing) const;

  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
};

}  // namespace cardorin
