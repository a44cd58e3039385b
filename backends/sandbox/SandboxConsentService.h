#pragma once
// The user-consent service's test mode. An information update answers after a short delay as
// the `consent` setting says (required, notrequired, or an error); the consent form and the
// privacy-options form are sheets under SystemPanel, answered as `consent_form` says. The
// player's answer is kept in SQLite in the data folder, so a later run finds consent obtained.
#include <memory>
#include <string>

#include "ConsentService.h"
#include "SandboxDatabase.h"
#include "cardorin/Object.h"

namespace cardorin {

class Node;
class AdRequestRecord;
struct SandboxContext;

class SandboxConsentService : public ConsentService {
 public:
  static constexpr float kUpdateDelay = 0.3f;
  static constexpr float kLoadDelay = 0.3f;

  SandboxConsentService(const SandboxContext& context, AdRequestRecord& record);
  ~SandboxConsentService() override;

  void Update(const ConsentRequestParameters& parameters, FormCompletion completion) override;
  bool IsConsentFormAvailable() const override { return formAvailable_; }
  ConsentStatus GetConsentStatus() const override { return status_; }
  PrivacyOptionsRequirementStatus GetPrivacyOptionsRequirementStatus() const override {
    return privacy_;
  }
  void LoadConsentForm(ConsentFormCallback completion) override;
  void ShowPrivacyOptionsForm(FormCompletion onDismissed) override;

  const ConsentRequestParameters& lastRequest() const { return request_; }

  // Shows one of the two forms; the player's answer is stored and reported to `onDismissed`.
  void ShowForm(const std::string& name, const std::string& title, FormCompletion onDismissed);

 private:
  void Learn();
  void Answer(const std::string& choice, FormCompletion onDismissed);
  // Answers as `consent_form` says once `delay` has passed, or keeps waiting while it says ask.
  void AnswerBySetting(float delay, FormCompletion onDismissed);
  std::string StoredChoice();

  const SandboxContext& context_;
  AdRequestRecord& record_;
  SandboxDatabase db_;
  Ref<Node> owner_;
  Ref<Node> sheet_;
  ConsentRequestParameters request_;
  bool formAvailable_ = false;
  ConsentStatus status_ = ConsentStatus::Unknown;
  PrivacyOptionsRequirementStatus privacy_ = PrivacyOptionsRequirementStatus::Unknown;
};

}  // namespace cardorin
