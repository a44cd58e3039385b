#pragma once
// The consent form the stand-in consent service hands out once loaded.
#include "ConsentService.h"

namespace cardorin {

class SandboxConsentService;

class SandboxConsentForm : public ConsentForm {
 public:
  explicit SandboxConsentForm(SandboxConsentService& service) : service_(service) {}
  void Show(FormCompletion onDismissed) override;

 private:
  SandboxConsentService& service_;
};

}  // namespace cardorin
