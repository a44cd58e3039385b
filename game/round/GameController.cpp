// The controller's constants and shared tables.
#include "GameController.h"

#include "cardorin/Platform.h"

namespace cardorin {

const std::string GameController::kLeaderboardId = "leaderboard_total_winnings";
const std::string GameController::kAppleId = "1460000000";
const std::string GameController::kReviewUrl =
    "https://play.google.com/store/apps/details?id=com.orbelwick.blackjack.google";

// Ascending face values. The list must stay in step with kChipCount: too many values do not
// compile, and too few leave zeros at the end.
const int GameController::kChipDenominations[kChipCount] = {1,   5,    10,   25,   50,    100,
                                                            500, 1000, 2000, 5000, 10000, 25000};

std::string GameController::CrossPromoUrl() {
  // The path brings its own leading slash, so promoUrl is expected to end without one.
  return GetPlatform().promoUrl + "/cross/?title=" + kProjectId;
}

}  // namespace cardorin
