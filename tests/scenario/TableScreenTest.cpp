// The table view as the driver sees it in the running game: its nodes and worked layouts.
#include <gtest/gtest.h>

#include "DriverProcess.h"

using cardorin::scenario::DriverProcess;
using nlohmann::json;

namespace {

void ExpectWorld(const json& node, float x, float y) {
  EXPECT_NEAR(node["world"][0].get<double>(), x, 0.05) << node["path"];
  EXPECT_NEAR(node["world"][1].get<double>(), y, 0.05) << node["path"];
}

TEST(TableScreenTest, WorkedLayoutOnTheDesignScreen) {
  // No banner ad, so the cash bar stays where the view puts it.
  DriverProcess game({"--screen", "640x1136", "--dpi", "160", "--sandbox", "ads=nofill"});
  game.Send("frames 1");
  std::vector<std::string> names;
  const json tree = game.Send("tree BasePanel");
  for (auto& c : tree["children"]) names.push_back(c["name"]);
  const std::vector<std::string> table{"Table", "TableBottom", "SafeBox",   "Bet",
                                       "Cash",  "ButtonBoard", "ChipBoard", "DealBoard"};
  ASSERT_GE(names.size(), table.size());
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 8), table);

  ExpectWorld(game.Send("node BasePanel/SafeBox/Options"), -275, 520);
  ExpectWorld(game.Send("node BasePanel/SafeBox/Rank"), -275, 450);
  ExpectWorld(game.Send("node BasePanel/SafeBox/Bonus"), -275, 380);
  ExpectWorld(game.Send("node BasePanel/SafeBox/Deck"), 270, 538);
  ExpectWorld(game.Send("node BasePanel/Cash"), 0, -430);
  ExpectWorld(game.Send("node BasePanel/ButtonBoard"), 0, -315);
  ExpectWorld(game.Send("node BasePanel/ChipBoard"), 0, -315);
  ExpectWorld(game.Send("node BasePanel/DealBoard"), 240, -160);
  const json bottom = game.Send("node BasePanel/TableBottom");
  EXPECT_EQ(bottom["size"], json::array({640, 268}));
  ExpectWorld(bottom, 0, -434);

  // The tray starts with its left end on the screen's left edge: chips 0 to 7 on the screen.
  for (int i = 0; i < 12; ++i) {
    const json chip =
        game.Send("node BasePanel/ChipBoard/ChipBoard Panel/Chip#" + std::to_string(i));
    EXPECT_NEAR(chip["world"][0].get<double>(), -280 + 80 * i, 0.05) << i;
  }
}

TEST(TableScreenTest, TallScreenLayout) {
  DriverProcess game({"--screen", "1080x2340", "--dpi", "420", "--sandbox", "ads=nofill"});
  game.Send("frames 1");
  const json bottom = game.Send("node BasePanel/TableBottom");
  EXPECT_NEAR(bottom["size"][1].get<double>(), 341.3, 0.05);
  ExpectWorld(bottom, 0, 341.33f / 2 - 1386.67f / 2);  // its bottom edge on the screen's
  ExpectWorld(game.Send("node BasePanel/ButtonBoard"), 0, -367);
  ExpectWorld(game.Send("node BasePanel/ChipBoard"), 0, -367);
}

}  // namespace
