// The options screen (music and sound switches, the rating invitation, the privacy options) and
// Language, the two-letter code of the device's language for the promotion request.
#include <cctype>
#include <string>
#include <vector>

#include "BannerAds.h"
#include "GameController.h"
#include "ScreenKit.h"
#include "cardorin/Culture.h"
#include "cardorin/Image.h"
#include "cardorin/Node.h"
#include "cardorin/Platform.h"
#include "cardorin/Text.h"
#include "cardorin/Toggle.h"
#include "cardorin/UrlOpener.h"

namespace cardorin {
namespace {

using GC = GameController;

constexpr ImageType kSliced = ImageType::Sliced;
constexpr Color kSwitchOffPicture{1, 1, 1, 1};
constexpr Color kSwitchOnPicture{0, 0, 0, 0};  // the off picture hides while on
constexpr Color32 kCaptionOn{92, 0, 0, 255};
constexpr Color32 kCaptionOff{64, 0, 0, 128};

Color FromBytes(Color32 c) {
  return Color::FromBytes(c.r, c.g, c.b, c.a);
}

// How a switch shows its state: the off picture, and the caption's words and colour.
void ShowSwitch(Node* sw, Text* caption, const std::string& word, bool on) {
  // The toggle's node itself carries the off picture, so that picture is hidden by colour;
  // switching the node off would take the on picture and the caption, its children, with it.
  if (Image* image = sw->GetComponent<Image>())
    image->color = on ? kSwitchOnPicture : kSwitchOffPicture;
  caption->text = word + (on ? " ON" : " OFF");
  caption->color = FromBytes(on ? kCaptionOn : kCaptionOff);
}

// A switch: "NAME" is the toggle with the off picture, "NAME Toggle" its on picture, and
// "NAME On/Off" its caption. Starts in `on` without calling `changed`.
void BuildSwitch(Node* popup, const std::string& name, const std::string& word, bool on,
                 Vec2 position, std::function<void(Node*, Text*, bool)> changed) {
  Node* sw =
      Place(GC::CreateImage(name, "Images/common/bt_off_", {300, 100}, kSliced), popup, position);
  Node* onPicture = Place(
      GC::CreateImage(name + " Toggle", "Images/common/bt_on_", {300, 100}, kSliced), sw, {0, 0});
  // The caption starts empty because ShowSwitch below writes its words and colour from `on`.
  Node* captionNode = Place(GC::CreateLabel(name + " On/Off", GC::kFontBold, "", 35, kCaptionOn,
                                            {300, 55}, TextAnchor::MiddleCenter, 1),
                            sw, {0, 10});
  Text* caption = captionNode->GetComponent<Text>();
  ShowSwitch(sw, caption, word, on);
  auto* toggle = sw->AddComponent<Toggle>();
  toggle->graphic = onPicture->GetComponent<Image>();
  // Set before the handler is attached and without notice, so opening the screen does not play a
  // click, restart the music or write a setting.
  toggle->SetIsOnWithoutNotify(on);
  // The handler outlives this call, so it holds Refs instead of raw pointers and skips `changed`
  // when the node or its caption is gone.
  Ref<Node> swRef = sw;
  Ref<Text> captionRef = caption;
  toggle->onValueChanged = [swRef, captionRef, changed](bool value) {
    if (swRef && captionRef) changed(swRef.get(), captionRef.get(), value);
  };
}

}  // namespace

void GameController::ShowOptions() {
  const PopupFrame frame = OpenPopup(*this, {.name = "Options", .size = {636, 756}});
  // The button handlers below copy this Ref and test it before destroying the backdrop, which
  // takes the whole screen with it.
  Ref<Node> screen = frame.backdrop;
  Node* popup = frame.panel;
  AddLabel(popup, "Title", ScreenTitle("OPTIONS"), {0, 240}, theme::kScreenTitle);

  BuildSwitch(popup, "Music", "MUSIC", settings_.music(), {0, 140},
              [this](Node* sw, Text* caption, bool on) {
                ShowSwitch(sw, caption, "MUSIC", on);
                // The music starts or stops right here, because Start looks at settings_.music()
                // just once, as the game opens.
                on ? sounds_.PlayMusic() : sounds_.StopMusic();
                settings_.SetMusic(on);
                PlaySound(Effect::Click, 0);
              });
  BuildSwitch(popup, "Sound", "SOUND", settings_.sound(), {0, 50},
              [this](Node* sw, Text* caption, bool on) {
                // The setting changes before the click is played because PlaySound consults it:
                // switching on is heard, switching off is not.
                settings_.SetSound(on);
                ShowSwitch(sw, caption, "SOUND", on);
                PlaySound(Effect::Click, 0);  // silent when sound has just gone off
              });
  BuildSwitch(popup, "Hints", "HINTS", settings_.hints(), {0, -40},
              [this](Node* sw, Text* caption, bool on) {
                ShowSwitch(sw, caption, "HINTS", on);
                settings_.SetHints(on);
                PlaySound(Effect::Click, 0);
              });

  Node* review =
      AddLabel(popup, "Review", "Are you enjoying\n'Cardorin'?\nPlease rate 'Cardorin'!", {0, -135},
               {.size = 30, .box = {440, 200}, .outline = theme::kBodyOutline});
  // Five stars, 50 units apart and centred on 0, are children of the review label, so they move
  // with it.
  for (float x : {100.0f, 50.0f, 0.0f, -50.0f, -100.0f})
    AddOutline(Place(CreateImage("Star", "Images/common/star", {0, 0}, kSliced), review, {x, -80}),
               theme::kBodyOutline);

  // The tap alone marks the game as rated and closes the screen; nothing here learns whether a
  // rating was given.
  Node* rate = Place(CreateButton(
                         "Rate", theme::kBlueButtonPicture, {240, 80},
                         [this, screen] {
                           PlaySound(Effect::Click, 0);
                           GetPlatform().urls().Open(kReviewUrl);
                           settings_.MarkRated();
                           if (screen) Destroy(screen.get());
                         },
                         "", ""),
                     popup, {0, -285});
  AddLabel(rate, "Rate", "RATE NOW", {0, 0}, {.box = {400, 100}});

  // Availability is tested once, while the screen is built, so a form that becomes available later
  // gets its button at the next opening. The handler asks for bannerAds() again at the tap instead
  // of keeping this pointer.
  if (BannerAds* ads = bannerAds(); ads && ads->IsConsentFormAvailable()) {
    Node* privacy = Place(CreateButton(
                              "Privacy Options", "Images/common/bt_gray", {180, 50},
                              [this] {
                                if (BannerAds* ads = bannerAds()) ads->ShowPrivacyOptionsForm();
                              },
                              "", ""),
                          popup, {140, -345});
    AddLabel(privacy, "Privacy Options Label", "Privacy Options", {0, 0},
             {.size = 22, .box = {200, 55}});
  }

  AddCloseButton(popup, {220, 280}, {0, 0}, [this, screen] {
    PlaySound(Effect::Click, 0);
    if (screen) Destroy(screen.get());
  });
}

// Splits the system's code into lower-case parts, settles Chinese by script or region, and matches
// any other language by its first part alone, so "pt_BR" gives "pt". An empty or unlisted language
// gives "en".
std::string GameController::Language() const {
  const std::string id = GetPlatform().culture().SystemLanguage();
  // "pt_BR", "zh_Hant_TW", "zh-TW": the language, then an optional script and region.
  std::vector<std::string> parts(1);
  // `parts` starts with one empty string, so back() is valid from the first character and parts[0]
  // exists even for an empty id.
  for (char ch : id) {
    if (ch == '_' || ch == '-') {
      parts.emplace_back();
    } else {
      // The cast to unsigned char is needed because tolower is undefined for negative values,
      // which a plain char can hold.
      parts.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
  }
  const std::string& language = parts[0];
  if (language == "zh") {
    bool traditional = false;
    bool scriptGiven = false;
    // A four-letter part is taken as the script and outranks the region: "zh_Hans_HK" gives "zh"
    // although "hk" alone would mean traditional, while "zh-TW" has no script and gives "tw". The
    // order of the parts does not matter, since a later script overwrites what a region set.
    for (size_t i = 1; i < parts.size(); ++i) {
      if (parts[i].size() == 4) {
        scriptGiven = true;
        traditional = parts[i] == "hant";
      } else if (!scriptGiven && (parts[i] == "tw" || parts[i] == "hk" || parts[i] == "mo")) {
        traditional = true;
      }
    }
    // Traditional Chinese is reported as "tw", a region's code, so callers must not expect a
    // language code here.
    return traditional ? "tw" : "zh";
  }
  static const char* const kCodes[] = {"ar", "fr", "de", "id", "it", "ja", "ko",
                                       "pt", "ru", "es", "th", "tr", "vi"};
  // `language` is a std::string, so this compares the text and not the pointers.
  for (const char* code : kCodes)
    if (language == code) return code;
  if (language == "in") return "id";  // the older code some systems still report
  return "en";
}

}  // namespace cardorin
