/*
 * Writes the entries in the order they were added and reports any failure through the return
 * value.
 */
#include "Manifest.h"

#include <fstream>
#include <system_error>

namespace artgen {

bool Manifest::Write(const std::filesystem::path& file) const {
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    for (const ManifestEntry& e : entries_) {
      out << e.path << '\t' << e.width << '\t' << e.height << '\t' << e.borders.left << '\t'
          << e.borders.bottom << '\t' << e.borders.right << '\t' << e.borders.top << '\n';
    }
    // Flushing here brings buffered write errors to light before the check, and the scope closes
    // the file before the rename.
    out.flush();
    if (!out) return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, file, error);
  return !error;
}

}  // namespace artgen
