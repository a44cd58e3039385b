#pragma once
// A stand-in service's SQLite file in the data folder. Every statement is prepared with bound
// parameters and committed in the write-ahead log before the call returns (see SqliteFile.h). A
// file that is not a usable database (or anything but a regular file in its place) is moved aside
// as NAME.corrupt and started afresh; with no data folder, when that name is taken, or when the
// file cannot be opened for another reason (a full disk, say), the records live in memory for this
// run only.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "SqliteFile.h"

struct sqlite3;

namespace cardorin {

class FileSystem;
class Log;

class SandboxDatabase {
 public:
  using Value = std::variant<int64_t, std::string>;
  struct Cell {
    std::string text;
    int64_t integer = 0;
  };
  using Row = std::vector<Cell>;

  SandboxDatabase() = default;
  ~SandboxDatabase();
  SandboxDatabase(const SandboxDatabase&) = delete;
  SandboxDatabase& operator=(const SandboxDatabase&) = delete;

  // `schema` runs once after opening (CREATE TABLE IF NOT EXISTS ...).
  void Open(FileSystem* files, const std::string& fileName, const std::string& schema, Log& log);
  // The same, but the file opens at the first statement or at OpenNow, whichever comes first.
  void OpenWhenUsed(FileSystem* files, const std::string& fileName, const std::string& schema,
                    Log& log);
  void OpenNow();
  bool persistent() {
    OpenNow();
    return persistent_;
  }

  // False (with a log line) when the statement fails.
  bool Exec(const std::string& sql, const std::vector<Value>& params = {});
  std::vector<Row> Query(const std::string& sql, const std::vector<Value>& params = {});
  int64_t LastInsertId();

 private:
  SqliteOpenResult OpenFile(const std::string& path, const std::string& schema, std::string& error);
  static bool MoveAside(FileSystem& files, const std::string& path);
  void Close();

  sqlite3* db_ = nullptr;
  Log* log_ = nullptr;
  bool persistent_ = false;
  // Where the records are, until they are opened.
  struct Place {
    FileSystem* files;
    std::string fileName;
    std::string schema;
  };
  std::optional<Place> toOpen_;
};

}  // namespace cardorin
