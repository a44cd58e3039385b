/*
 * Plays the consent flow from update to stored answer. Update learns the status from the setting
 * and the database, LoadConsentForm depends on what was learnt, and ShowForm puts up the sheet.
 * The sheet can be answered by a button or by a timed step that reads the setting, and both end in
 * Answer, where `sheet_` decides which came first. Completions run in a later frame than the call
 * that asked for them, by way of steps on the service's own node or on the sheet.
 */
#include "SandboxConsentService.h"

#include "AdRequestRecord.h"
#include "SandboxConsentForm.h"
#include "SandboxDelay.h"
#include "SandboxServices.h"
#include "SandboxSettings.h"
#include "SandboxSheet.h"
#include "cardorin/Node.h"
#include "cardorin/Scene.h"

namespace cardorin {
namespace {

constexpr const char* kFile = "sandbox_consent.db";
constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS answer (choice TEXT NOT NULL);";
constexpr float kAnswerDelay = 0.6f;  // a sheet that answers by itself

const char* GeographyName(DebugGeography g) {
  switch (g) {
    case DebugGeography::EEA:
      return "EEA";
    case DebugGeography::NotEEA:
      return "not EEA";
    case DebugGeography::Disabled:
      break;
  }
  return "disabled";
}

}  // namespace

SandboxConsentService::SandboxConsentService(const SandboxContext& context, AdRequestRecord& record)
    : context_(context), record_(record) {
  // The records wait for their first use, or for the first frame to be drawn.
  db_.OpenWhenUsed(context.files, kFile, kSchema, context.log);
  context.scene.AfterFirstFrame([this] { db_.OpenNow(); });
  Node* owner = Node::Create("Consent Service");
  owner->size = {0, 0};
  owner->SetParent(context.systemPanel);
  owner_ = owner;
}

SandboxConsentService::~SandboxConsentService() = default;

// An empty result means that no answer has been stored yet.
std::string SandboxConsentService::StoredChoice() {
  const auto rows = db_.Query("SELECT choice FROM answer LIMIT 1");
  return rows.empty() || rows[0].empty() ? std::string() : rows[0][0].text;
}

void SandboxConsentService::Update(const ConsentRequestParameters& parameters,
                                   FormCompletion completion) {
  // Kept before the wait because ShowForm prints the geography of the latest request.
  request_ = parameters;
  record_.Add(std::string("consent update, debug geography ") +
              GeographyName(parameters.consentDebugSettings.debugGeography));
  RunLater(owner_.get(), kUpdateDelay, [this, completion] {
    // A failed update leaves the status and the form's availability as they were, so they stay
    // unknown and false if no update has succeeded.
    if (context_.settings.Is("consent", "error")) {
      if (completion)
        completion(FormError{2,
                             "Consent information update failed: the consent server could "
                             "not be reached."});
      return;
    }
    Learn();
    if (completion) completion(std::nullopt);
  });
}

void SandboxConsentService::Learn() {
  const bool required = context_.settings.Is("consent", "required");
  formAvailable_ = required;
  // Any stored choice counts as obtained, \"dismiss\" as much as \"accept\": the status says that
  // the player has answered, not what the answer was.
  status_ = !required                ? ConsentStatus::NotRequired
            : StoredChoice().empty() ? ConsentStatus::Required
                                     : ConsentStatus::Obtained;
  privacy_ = required ? PrivacyOptionsRequirementStatus::Required
                      : PrivacyOptionsRequirementStatus::NotRequired;
}

void SandboxConsentService::LoadConsentForm(ConsentFormCallback completion) {
  record_.Add("consent form load");
  RunLater(owner_.get(), kLoadDelay, [this, completion] {
    if (!completion) return;
    // Availability is checked when the wait ends, so an update that finishes in the meantime
    // counts.
    if (!formAvailable_)
      return completion(nullptr, FormError{1, "No available form can be built."});
    completion(std::make_shared<SandboxConsentForm>(*this), std::nullopt);
  });
}

void SandboxConsentService::ShowPrivacyOptionsForm(FormCompletion onDismissed) {
  // Before the first successful update the requirement is still unknown, and that is refused as
  // well.
  if (privacy_ != PrivacyOptionsRequirementStatus::Required) {
    RunLater(owner_.get(), 0, [onDismissed] {
      if (onDismissed) onDismissed(FormError{5, "Privacy options form is not required."});
    });
    return;
  }
  ShowForm("PrivacyOptionsForm", "Privacy options: change how this app uses your data",
           std::move(onDismissed));
}

void SandboxConsentService::ShowForm(const std::string& name, const std::string& title,
                                     FormCompletion onDismissed) {
  record_.Add("consent show " + name);
  // Only one form can be up at a time, and an open one takes precedence over the setting when the
  // error is chosen.
  if (sheet_ || context_.settings.Is("consent_form", "error")) {
    const FormError error = sheet_ ? FormError{6, "A form is already being shown."}
                                   : FormError{7, "The form could not be presented."};
    RunLater(owner_.get(), 0, [onDismissed, error] {
      if (onDismissed) onDismissed(error);
    });
    return;
  }
  Node* panel = sheet::Open(context_.systemPanel, name, {580, 520});
  // The root is kept rather than the panel, because answering must remove the whole sheet.
  sheet_ = panel->parent();
  sheet::Label(panel, "Form Title", title, 32, {0, 170}, {520, 100});
  sheet::Label(panel, "Form Text",
               std::string("Test form of the sandbox consent service (debug geography: ") +
                   GeographyName(request_.consentDebugSettings.debugGeography) + ")",
               22, {0, 70}, {520, 80}, {0.35f, 0.35f, 0.4f, 1});
  sheet::Button(panel, "Consent Button", "Consent", {0, -60}, {400, 80}, {0.1f, 0.45f, 0.75f, 1},
                [this, onDismissed] { Answer("accept", onDismissed); });
  sheet::Button(panel, "Do Not Consent Button", "Do not consent", {0, -170}, {400, 80},
                {0.45f, 0.45f, 0.5f, 1}, [this, onDismissed] { Answer("dismiss", onDismissed); });
  // The buttons hold their own copies of the callback, so it can be moved away here.
  AnswerBySetting(kAnswerDelay, std::move(onDismissed));
}

void SandboxConsentService::AnswerBySetting(float delay, FormCompletion onDismissed) {
  // The wait belongs to the sheet, so a tap that removes the sheet also ends it.
  RunLater(sheet_.get(), delay, [this, onDismissed] {
    const std::string& how = context_.settings.Get("consent_form");
    if (how == "accept" || how == "dismiss") return Answer(how, onDismissed);
    // Looks again in a later frame for as long as the setting says ask, so changing the setting
    // while the form is up still answers it.
    if (how == "ask") return AnswerBySetting(0, onDismissed);  // the player's turn
    // Any other value closes the form with an error and stores nothing, so the status does not
    // change.
    if (Node* sheet = sheet_.get()) Destroy(sheet);
    sheet_ = nullptr;
    if (onDismissed) onDismissed(FormError{7, "The form could not be presented."});
  });
}

// The first answer wins. A later call finds no sheet and returns before it can store or report
// anything.
void SandboxConsentService::Answer(const std::string& choice, FormCompletion onDismissed) {
  if (Node* sheet = sheet_.get()) {
    Destroy(sheet);
    sheet_ = nullptr;
  } else {
    return;  // answered already
  }
  // Clearing first keeps the table to one row. The two statements commit separately, so a run that
  // ends between them leaves no choice, and a later update that requires consent asks again.
  db_.Exec("DELETE FROM answer");
  db_.Exec("INSERT INTO answer (choice) VALUES (?1)", {choice});
  status_ = ConsentStatus::Obtained;
  // Waits on the service's node, since the sheet is already being destroyed and would take the
  // report with it.
  RunLater(owner_.get(), 0, [onDismissed] {
    if (onDismissed) onDismissed(std::nullopt);
  });
}

}  // namespace cardorin
