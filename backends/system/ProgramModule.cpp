/*
 * Finds a shared library by name, loads it and returns the address of one symbol in it. A
 * candidate that is absent or fails to load gives way to the next, while one that loads but lacks
 * the symbol ends the search.
 */
#include "ProgramModule.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <vector>

namespace cardorin {
namespace {

std::string ProgramFolder() {
  char path[PATH_MAX];
  // readlink writes no terminator, so one byte is held back for it.
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return {};
  path[n] = '\0';
  return std::filesystem::path(path).parent_path().string();
}

}  // namespace

void* LoadModuleEntry(const std::string& name, const char* entry, std::string& error) {
  const std::string file = "libcardorin_" + name + ".so";
  std::vector<std::string> candidates;
  if (const std::string here = ProgramFolder(); !here.empty())
    candidates.push_back(here + "/" + file);
  candidates.push_back(std::string(CARDORIN_MODULE_DIR) + "/" + file);
  error.clear();
  for (const std::string& candidate : candidates) {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(candidate, ignored)) continue;
    // RTLD_NOW resolves undefined functions at load, so a missing one fails here and not in a
    // later call. RTLD_LOCAL keeps the module's symbols from being used to resolve those of
    // libraries loaded later.
    void* module = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      const char* why = ::dlerror();
      error = why ? why : "cannot load " + candidate;
      continue;
    }
    if (void* address = ::dlsym(module, entry)) return address;
    error = candidate + " has no " + entry;
    return nullptr;
  }
  // Still empty only if no candidate was a regular file; a load failure keeps its own reason.
  if (error.empty()) error = file + " is neither beside the program nor in " + CARDORIN_MODULE_DIR;
  return nullptr;
}

}  // namespace cardorin
