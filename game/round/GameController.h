#pragma once
// The one controller of the game: the round's operations and the table view's nodes. The round's
// state is the model's (round/RoundModel.h, with its Shoe), the balance the wallet's; the parts it
// owns besides (the screen's metrics and panels, the player's settings, the sounds, the daily
// bonus, the coin packs, the SDK wrappers) are each behind an accessor. Its operations are defined
// in the source file of their subsystem. A round, in the order it is played:
//
//   bets             AddBet, ClearBet, RepeatBet                  round/Betting.cpp
//   deal             Deal, DealCards, card and seat creation      round/Deal.cpp
//   peek, insurance  BuyInsurance, StakeInsurance, DealerCheck,   round/Insurance.cpp
//                    PayInsurance
//   player's turn    CheckStatus and its steps, Hit, Stand,       round/PlayerTurn.cpp
//                    Double, Split, NextHand
//   dealer's turn    StartDealerTurn, DealerTurn                  round/DealerTurn.cpp
//   settlement       SettleOpenHands, GameOver, ShowResults,      round/Settlement.cpp
//                    ClearGame (the table ready for bets)
//   scores           Score, ScoreDealer                           round/Scoring.cpp
//
// The rest:
//
//   round/StartUp.cpp          the two start-up steps, pause and resume
//   round/SoundEffects.cpp     PlaySound, PlayChipSound
//   round/RoundResume.cpp      the round in flight on disk, and the table put back at start
//   round/DriverAdapter.cpp    (outside the controller) the driver's `state` and `shoe`
//   round/Coach.cpp            the strategy coach (a component of its own, made at start-up)
//   screens/UiKit.cpp          the node factories and the cash text
//   screens/TableView.cpp      ComputeScreenMetrics, ResizeViews, CreateGameView,
//                              PlaceGameView, OnScreenResized
//   screens/Dialogs.cpp        ShowConfirm, ShowAlert
//   screens/ShopScreen.cpp     ShowShop, ResultBuyItem
//   screens/RecordsScreen.cpp  ShowRecords
//   screens/OptionsScreen.cpp  ShowOptions, Language
//   data/PlayerData.cpp        LoadCash, the balance label following the wallet
//   data/Rewards.cpp           CollectBonus, CollectReward
//   data/Notifications.cpp     SendNotifications, SendNotification, RequestNotificationPermission
//   services/Purchasing.cpp    InitializePurchasing
//   services/Interstitial.cpp  ShowInterstitial
//   services/Leaderboard.cpp   the silent sign-in, Leaderboard, the score report
//   services/PromoBanner.cpp   FetchPromo, FetchPromoPicture, ShowBanner, the resume check
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "CoinPacks.h"
#include "DailyBonus.h"
#include "GameSounds.h"
#include "Hand.h"
#include "PlayerSettings.h"
#include "RoundModel.h"
#include "RoundRecord.h"
#include "ScreenMetrics.h"
#include "SdkWrappers.h"
#include "Seat.h"
#include "TableLayout.h"
#include "Wallet.h"
#include "cardorin/Component.h"
#include "cardorin/DateTime.h"
#include "cardorin/Image.h"
#include "cardorin/ImageCodec.h"
#include "cardorin/Math.h"
#include "cardorin/Object.h"
#include "cardorin/Resources.h"
#include "cardorin/Sequence.h"
#include "cardorin/Text.h"

namespace cardorin {

class Node;
class Button;
class ActionButtonsView;
class Coach;
class Card;
class SeatView;
class LabeledButton;
enum class PurchaseResult;

using Action = std::function<void()>;
using BoolAction = std::function<void(bool)>;

class GameController : public Component {
 public:
  // The record the cash file holds.
  struct PlayerDataLong {
    int64_t cash = 0;
  };

  // ---- Constants ----
  static const std::string kLeaderboardId;  // configuration: the game-services leaderboard id
  static constexpr const char* kProjectId = "blackjack";
  static constexpr const char* kProjectName = "Cardorin";
  static constexpr const char* kProjectVersion = "1.2.1";
  static const std::string kAppleId;  // configuration: the store's numeric application id
  static constexpr const char* kAppId = "com.orbelwick.blackjack";
  static const std::string kReviewUrl;
  static constexpr const char* kFontRegular = "Fonts/Asap-Regular";
  static constexpr const char* kFontBold = "Fonts/Asap-Bold";
  static constexpr const char* kFontNarrowBold = "Fonts/AsapCondensed-Bold";
  static constexpr int64_t kStartingCash = 100000;
  static constexpr int32_t kAdReward = 2500;
  static constexpr int32_t kDailyBonus = 5000;
  static constexpr int kChipCount = 12;
  static const int kChipDenominations[kChipCount];
  // The cross-promotion endpoint: the configured host (--promo-url) and "/cross/?title=blackjack".
  static std::string CrossPromoUrl();

  // ---- Entry points run by the engine ----
  void Awake();           // start-up, first step
  void Start() override;  // start-up, second step
  void OnApplicationPause(bool paused) override;
  // The screen changed size or turned: the metrics are measured again and the table, its
  // furniture and the open screens are laid out on them as at start.
  void OnScreenResized() override;

  // ---- The round, in the order it is played ----
  // Bets: chips onto the bet spot and back, or the last round's stake again.
  void AddBet(int32_t bet);
  void ClearBet();
  void RepeatBet();
  void PlayChipSound(float delay);

  // Deal: the stake is dealt, two cards each.
  void Deal();
  Task DealCards();
  // Card creation: a face-down card drawn from the shoe (or, with a code, that card), at the
  // deck, under a seat or the dealer.
  Card* CreateCard(Node* parent, bool dealer, int32_t code = 0);
  // A seat node under the base panel with its SeatView initialised for `bet`.
  SeatView* CreateSeat(int64_t bet);
  // The dealer's hand node with its hidden score badge, under the base panel.
  void BuildDealerHand();

  // The dealer's peek and the insurance offered against an ace.
  Task DealerCheck();
  void BuyInsurance();
  void StakeInsurance(int64_t amount);
  Task PayInsurance();

  // The player's turn: the hand of each seat in turn. After every dealt card and every answer
  // CheckStatus goes on from the stage: the insurance offered (true when it asks), the dealer's
  // natural or peek (true when it ends the turn or peeks), then the hand in play.
  void CheckStatus();
  bool OfferInsurance(const Card& up);
  bool CheckForNatural(const Card& up, const Card& hole);
  void CheckNewHand();
  void CheckHandAfterCard();
  void Hit();
  void Stand();
  void Double();
  void Split();
  void NextHand();
  // One card for the current hand, animated; Hit and Double.
  void HitCard();
  void PlaceSplitSeats(int32_t c, Vec3 from);
  // True when a hand is being played; otherwise logs that `action` was ignored.
  bool HandInPlay(const char* action) const;
  // The hand in play may be split now.
  bool CanSplit() const;

  // The dealer's turn: animated, or at once while a round is being resumed.
  void StartDealerTurn();
  Task DealerTurn();

  // Settlement: every open hand compared with the dealer's total, paid, shown, the table cleared.
  void SettleOpenHands(int32_t dealerTotal);
  void GameOver();
  int64_t HandWinnings() const;
  Task ShowResults();
  // The rising "+" label of a win at the balance.
  void ShowWinLabel(int64_t amount);
  void ShowBreak();     // the interstitial break after every seventh round
  void AskForRating();  // the store rating prompt
  void ClearGame();

  // Scores, and what every step shares.
  std::vector<int32_t> Score(const std::vector<int32_t>& ranks) const;
  int32_t ScoreDealer(const std::vector<int32_t>& ranks) const;
  // The effect, unless the player has switched sound off.
  void PlaySound(Effect effect, float delay);
  void ShowCash();  // the balance label shows the wallet's balance

  // ---- The round in flight on disk ----
  RoundRecord SnapshotRound() const;
  // The keys holding the round as it stands, after `decision` (none when empty).
  Wallet::Keys RoundKeys(const std::string& decision);
  static Wallet::Keys RoundEndKeys();
  void JournalRound(const std::string& decision);
  // At start: the round a killed run left is put back and goes on, or its stakes are returned.
  void ResumeRound();
  void RebuildRound(const RoundRecord& record);
  // The peek and the dealer's turn without their animations, for a resumed round.
  void PeekAtOnce();
  void FinishDealerTurn();

  // ---- Screens ----
  static Node* CreateImage(const std::string& name, const std::string& file, Vec2 size,
                           ImageType type);
  static Node* CreateImage(const std::string& name, const std::string& file, Vec2 size, Color color,
                           ImageType type);
  static Node* CreateImage(const std::string& name, std::shared_ptr<Sprite> sprite, Vec2 size,
                           ImageType type);
  static Node* CreateImage(const std::string& name, std::shared_ptr<Sprite> sprite, Vec2 size,
                           Color color, ImageType type);
  static Node* CreateButton(const std::string& name, const std::string& file, Vec2 size,
                            Action callback, const std::string& pressed,
                            const std::string& disabled);
  static Node* CreateButton(const std::string& name, std::shared_ptr<Sprite> sprite, Vec2 size,
                            Action callback, std::shared_ptr<Sprite> pressed,
                            std::shared_ptr<Sprite> disabled);
  static Node* CreateLabel(const std::string& name, const std::string& font,
                           const std::string& label, int32_t font_size, Color32 color,
                           Vec2 label_size, TextAnchor anchor, float line_space);
  static Node* CreateLabel(const std::string& name, const std::string& font,
                           const std::string& label, int32_t font_size, Color color,
                           Vec2 label_size, TextAnchor anchor, float line_space);
  static std::string ToCashString(int64_t cash, int32_t position);
  // Adds an outline of that colour to a node's text or image.
  static void AddOutline(Node* node, Color color);
  // Measures the screen, points the view at it and finds the scene's two panels.
  void ComputeScreenMetrics();
  // A banner has loaded: its room is measured and the cash bar sits above it.
  void ResizeViews(float bannerHeight, bool pixel);
  void CreateGameView();
  // Lays the table's nodes out on the current metrics (CreateGameView ends with it).
  void PlaceGameView();
  void ShowConfirm(const std::string& title, const std::string& body, const std::string& ok,
                   const std::string& no, BoolAction callback);
  void ShowAlert(const std::string& title, const std::string& body, const std::string& ok,
                 Action callback, const std::string& icon);
  void ShowShop(Action callback);
  void ResultBuyItem(PurchaseResult result, const std::string& message);
  void ShowRecords();
  void ShowOptions();
  std::string Language() const;

  // ---- Player data and rewards ----
  // Finishes a change of the balance that a kill cut short, then reads the balance.
  void LoadCash();
  // The balance and bet labels follow the wallet from now on.
  void FollowWallet();
  void CollectBonus();
  void CollectReward();
  void SendNotifications();
  void SendNotification(int32_t id, int64_t delaySecond, const std::string& title,
                        const std::string& message);
  void SendNotification(int32_t id, const std::string& fireDate, const std::string& title,
                        const std::string& message);
  Task RequestNotificationPermission();
  void RegisterNotificationChannel();

  // ---- Outside services ----
  Task InitializePurchasing();
  void ShowInterstitial(Action callback);
  void SignInSilently();
  void Leaderboard();
  void ReportScore();
  Task FetchPromo();
  Task FetchPromoPicture(std::string imageUrl, std::string bannerLink);
  // `picture` has the picture's own size, which lays the banner out, and its pixels at the size
  // it is drawn at; they are made again of the file at `cachePath` for another screen.
  void ShowBanner(std::shared_ptr<Sprite> picture, const std::string& bannerLink,
                  const std::string& cachePath);
  void CheckBannerOnResume();

  // ---- What the controller owns besides the round ----
  // The scene's SDK wrappers, handed over before the first start-up step.
  void AttachSdkWrappers(const SdkWrappers& wrappers) { sdk_ = wrappers; }
  BannerAds* bannerAds() const { return sdk_.bannerAds; }
  InterstitialAds* interstitialAds() const { return sdk_.interstitialAds; }
  CoinStore* coinStore() const { return sdk_.coinStore; }
  const ScreenMetrics& metrics() const { return metrics_; }
  // The scene's containers: the table and its screens, and the promotion banner above them.
  Node* basePanel() const { return basePanel_; }
  Node* bannerPanel() const { return bannerPanel_; }
  const PlayerSettings& settings() const { return settings_; }
  const GameSounds& sounds() const { return sounds_; }
  const DailyBonus& dailyBonus() const { return dailyBonus_; }
  CoinPacks& coinPacks() { return coinPacks_; }
  const CoinPacks& coinPacks() const { return coinPacks_; }
  bool bannerShown() const { return bannerShown_; }
  // Where dealt cards come from and the action buttons, as the table view laid them out.
  const TableLayout& table() const { return table_; }

  // ---- The round's fields ----
  // The balance and the stake on the bet spot (during a round, the first hand's stake).
  Wallet wallet;
  // The round on the table: stage, seats, dealer, insurance, shoe.
  RoundModel round;
  Text* cashLabel = nullptr;
  Text* betLabel = nullptr;
  Coach* coach = nullptr;

 private:
  // The promotion banner's buttons both end it so.
  void CloseBanner(Node* screen);

  SdkWrappers sdk_;
  ScreenMetrics metrics_;
  // The height the banner reported when it loaded, for a screen that changes later: in pixels
  // (or layout units).
  std::optional<std::pair<float, bool>> bannerReport_;
  Node* basePanel_ = nullptr;
  Node* bannerPanel_ = nullptr;
  PlayerSettings settings_;
  GameSounds sounds_;
  DailyBonus dailyBonus_;
  CoinPacks coinPacks_;
  bool bannerShown_ = false;
  TableLayout table_;
};

}  // namespace cardorin
