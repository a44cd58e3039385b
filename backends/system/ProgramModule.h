#pragma once
// A part of the program built as a module of its own (libcardorin_NAME.so) and loaded only
// when it is first needed, so the libraries it pulls in (libcurl and its TLS stack, libnotify)
// cost a start nothing until then. Each module names one entry function. The module is looked
// for beside the running program, then in the build folder it was built in; once loaded it stays
// until the process ends.
#include <string>

namespace cardorin {

// The address of `entry` in module `name`, or null with the reason in `error`.
void* LoadModuleEntry(const std::string& name, const char* entry, std::string& error);

}  // namespace cardorin
