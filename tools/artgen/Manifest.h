#pragma once
// The list of every picture drawn, read by the engine for native sizes and nine-slice borders
// without decoding a PNG. One line per picture, tab-separated:
//   path  width  height  left  bottom  right  top
// with the resource path (no ".png") and the four borders in pixels (0: not sliced).
#include <filesystem>
#include <string>
#include <vector>

namespace artgen {

struct Borders {
  int left = 0, bottom = 0, right = 0, top = 0;

  static constexpr Borders All(int b) { return {b, b, b, b}; }
};

struct ManifestEntry {
  std::string path;
  int width = 0;
  int height = 0;
  Borders borders;
};

class Manifest {
 public:
  void Add(ManifestEntry entry) { entries_.push_back(std::move(entry)); }
  const std::vector<ManifestEntry>& entries() const { return entries_; }

  // Written to a temporary file and renamed, so a reader never sees half a list.
  bool Write(const std::filesystem::path& file) const;

 private:
  std::vector<ManifestEntry> entries_;
};

}  // namespace artgen
