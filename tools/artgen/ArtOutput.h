#pragma once
// Where the finished pictures go: PNG files under their resource paths, and the manifest.
#include <filesystem>
#include <string>

#include "Canvas.h"
#include "Manifest.h"

namespace artgen {

class ArtOutput {
 public:
  explicit ArtOutput(std::filesystem::path root) : root_(std::move(root)) {}

  // Saves `canvas` as `<root>/<path>.png` and lists it; a failure is remembered for `ok()`.
  void Emit(const std::string& path, const Canvas& canvas, Borders borders = {});
  bool WriteManifest();

  bool ok() const { return failed_.empty(); }
  const std::string& failed() const { return failed_; }
  std::size_t count() const { return manifest_.entries().size(); }

 private:
  std::filesystem::path root_;
  Manifest manifest_;
  std::string failed_;
};

}  // namespace artgen
