// The controller's constants and shared tables. The screen metrics winSize and safeSize live
// with the rest of the screen layout in screens/ScreenMetrics.cpp.
#include "GameController.h"

#include "cardorin/Platform.h"

namespace cardorin {

const std::string GameController::kLeaderboardId = "leaderboard_total_winnings";
const std::string GameController::kAppleId = "1460000000";
const std::string GameController::kReviewUrl =
    "https://play.google.com/store/apps/details?id=com.orbelwick.blackjack.google";

const int GameController::kChipDenominations[kChipCount] = {1,   5,    10,   25,   50,    100,
                                                            500, 1000, 2000, 5000, 10000, 25000};

std::shared_ptr<Sound> GameController::coinClip;
std::shared_ptr<Sound> GameController::winClip;
std::shared_ptr<Sound> GameController::flipClip;
std::shared_ptr<Sound> GameController::shuffleClip;
std::shared_ptr<Sound> GameController::loseClip;
std::shared_ptr<Sound> GameController::clickClip;
std::shared_ptr<Sound> GameController::blackjackClip;
std::shared_ptr<Sound> GameController::checkClip;
std::shared_ptr<Sound> GameController::chipsClip[3];

std::string GameController::CrossPromoUrl() {
  return GetPlatform().promoUrl + "/cross/?title=" + kProjectId;
}

}  // namespace cardorin
