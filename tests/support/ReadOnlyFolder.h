#pragma once
// Makes a folder read-only for this process while in scope: its mode drops to 0500 and, when the
// tests run as root, the capability that lets root write anywhere is lowered for the scope.
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <string>

namespace cardorin::testing {

class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(std::string dir) : dir_(std::move(dir)) {
    ::chmod(dir_.c_str(), 0500);
    if (::geteuid() == 0) lowered_ = SetOverride(false);
  }
  ~ReadOnlyFolder() {
    if (lowered_) SetOverride(true);
    ::chmod(dir_.c_str(), 0700);
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

 private:
  // Raises or lowers CAP_DAC_OVERRIDE in the effective set; it stays permitted, so it comes back.
  static bool SetOverride(bool on) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) != 0) return false;
    const unsigned bit = 1u << CAP_DAC_OVERRIDE;
    data[0].effective = on ? data[0].effective | bit : data[0].effective & ~bit;
    return ::syscall(SYS_capset, &header, data) == 0;
  }

  std::string dir_;
  bool lowered_ = false;
};

}  // namespace cardorin::testing
