#pragma once
// Whole-file replacement that a crash cannot tear: a reader afterwards finds the old bytes or the
// new ones, never a mixture and never an empty file.
#include <cstdint>
#include <string>
#include <vector>

namespace cardorin {

// Writes a uniquely named temporary file beside `path` (mode 0600), flushes it, renames it over
// `path` and flushes the folder. On failure the temporary file is removed, `path` keeps its old
// content unless only the final folder flush failed, and `error` says which step failed and why.
bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes,
                         std::string& error);

// True for the names WriteFileAtomically gives its temporary files, so that the ones a killed
// process left behind can be swept up.
bool IsAtomicWriteLeftover(const std::string& fileName);

// The folder part of `path` ("." when it has none).
std::string ParentFolder(const std::string& path);

// Flushes a folder's entries (after a rename or a new file in it).
bool SyncFolder(const std::string& folder, std::string& error);

}  // namespace cardorin
