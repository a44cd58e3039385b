#pragma once
#include "NotificationScheduler.h"

namespace cardorin {

// A permission request of the sandbox scheduler; its sheet sets the answer.
class SandboxPermissionRequest : public NotificationPermissionRequest {
 public:
  explicit SandboxPermissionRequest(PermissionStatus status) : status_(status) {}
  PermissionStatus Status() const override { return status_; }
  void Answer(bool allowed) {
    status_ = allowed ? PermissionStatus::Allowed : PermissionStatus::Denied;
  }

 private:
  PermissionStatus status_;
};

}  // namespace cardorin
