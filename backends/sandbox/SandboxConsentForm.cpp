/*
 * Passes Show on to the service, which draws the sheet and reports the outcome.
 */
#include "SandboxConsentForm.h"

#include "SandboxConsentService.h"

namespace cardorin {

void SandboxConsentForm::Show(FormCompletion onDismissed) {
  service_.ShowForm("ConsentForm", "This app asks for your consent to use your data",
                    std::move(onDismissed));
}

}  // namespace cardorin
