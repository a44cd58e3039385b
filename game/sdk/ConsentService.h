#pragma once
// The phone's user-consent service: it learns whether this user must be asked for consent
// (an information update), loads the consent form and shows it, and later shows the
// privacy-options form where the player can change the answer. The consent answer is kept by
// the service between runs. Every completion arrives later, on the main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cardorin {

struct FormError {
  int errorCode = 0;
  std::string message;
};

using FormCompletion = std::function<void(const std::optional<FormError>& error)>;

// Lets a test device act as if it were in a region.
enum class DebugGeography { Disabled, EEA, NotEEA };

struct ConsentDebugSettings {
  DebugGeography debugGeography = DebugGeography::Disabled;
  std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
  ConsentDebugSettings consentDebugSettings;
};

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
enum class PrivacyOptionsRequirementStatus { Unknown, NotRequired, Required };

class ConsentForm {
 public:
  virtual ~ConsentForm() = default;
  // The completion runs when the player has dismissed the form, or at once with an error.
  virtual void Show(FormCompletion onDismissed) = 0;
};

using ConsentFormCallback =
    std::function<void(std::shared_ptr<ConsentForm> form, const std::optional<FormError>& error)>;

class ConsentService {
 public:
  virtual ~ConsentService() = default;

  virtual void Update(const ConsentRequestParameters& parameters, FormCompletion completion) = 0;
  // What the last successful update learnt.
  virtual bool IsConsentFormAvailable() const = 0;
  virtual ConsentStatus GetConsentStatus() const = 0;
  virtual PrivacyOptionsRequirementStatus GetPrivacyOptionsRequirementStatus() const = 0;

  virtual void LoadConsentForm(ConsentFormCallback completion) = 0;
  virtual void ShowPrivacyOptionsForm(FormCompletion onDismissed) = 0;
};

}  // namespace cardorin
