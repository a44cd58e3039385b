#pragma once
// Whole-file operations on the local file system that a crash cannot tear and that never destroy
// a file by accident. Each reports a failure as false with a readable reason in `error`.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cardorin {

// Writes a uniquely named temporary file beside `path` (mode 0600), flushes it, renames it over
// `path` and flushes the folder: a reader afterwards finds the old bytes or the new ones, never a
// mixture. On failure the temporary file is removed and `path` keeps its old content, unless only
// the final folder flush failed.
// Without `syncFolder` the folder flush is left to the caller (see OrderedWriter).
bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes,
                         std::string& error, bool syncFolder = true);

// True for the names WriteFileAtomically gives its temporary files, so that the ones a killed
// process left behind can be swept up.
bool IsAtomicWriteLeftover(const std::string& fileName);

// Moves `from` to `to` only if nothing is at `to`, then flushes the folder.
bool RenameNoReplace(const std::string& from, const std::string& to, std::string& error);

// The files SQLite keeps beside a database, which belong to it: left behind, they would be
// replayed into the next database of that name.
inline constexpr const char* kSqliteCompanions[] = {"-journal", "-wal", "-shm"};

// Keeps a damaged file out of the way without destroying it: moves `path`, and its SQLite
// companions if any, to the first "<path>.corrupt-<n>" free for all of them. The name it now has,
// or nullopt (and `error`) when it could not be moved.
std::optional<std::string> MoveAsideNumbered(const std::string& path, std::string& error);

// Creates `dir` and its missing parents with mode 0700.
bool MakeFolders(const std::string& dir, std::string& error);

// The folder part of `path` ("." when it has none).
std::string ParentFolder(const std::string& path);

// Flushes a folder's entries (after a rename or a new file in it).
bool SyncFolder(const std::string& folder, std::string& error);

}  // namespace cardorin
