// The table view as the driver sees it in the running game: its nodes and worked layouts.
#include <gtest/gtest.h>

#include <cmath>

#include "DriverProcess.h"
#include "TableSession.h"

using cardorin::scenario::DriverProcess;
using cardorin::scenario::TableSession;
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

// The button row's arc: (1 - cos(u x 3.5 / 80 degrees)) x 1000, at most 95.
double ArcHeight(double u) {
  return std::min((1 - std::cos(u * 3.5 / 80 * M_PI / 180)) * 1000, 95.0);
}

// Sends `command`, then runs frames one at a time until the node has moved and then kept still;
// its x before the command and after it and every frame.
std::vector<double> TrackX(TableSession& table, const std::string& path,
                           const std::string& command) {
  std::vector<double> xs{table.Node(path)["position"][0].get<double>()};
  int still = 0;
  bool moved = false;
  for (int frame = 0; frame < 600 && still < 5; ++frame) {
    table.Send(frame == 0 ? command : "frames 1");
    xs.push_back(table.Node(path)["position"][0].get<double>());
    moved = moved || xs.back() != xs.front();
    still = moved && xs.back() == xs[xs.size() - 2] ? still + 1 : 0;
  }
  return xs;
}

TEST(TableScreenTest, ActionButtonsSlideInHalfASecondAndRestOnTheArc) {
  const std::string board = "BasePanel/ButtonBoard/";
  const std::vector<std::string> buttons{"Stand Button", "Hit Button", "Double Button",
                                         "Split Button"};
  const std::vector<double> shown{245, 115, -100, -250};
  for (const char* screen : {"1080x1920", "1536x2048"}) {
    SCOPED_TRACE(screen);
    TableSession table({}, {"--screen", screen});
    table.Send("frames 1");
    const double bx = table.Node("BasePanel/ButtonBoard")["position"][0].get<double>();
    std::vector<double> parked;
    for (const std::string& b : buttons)
      parked.push_back(table.Node(board + b)["position"][0].get<double>());
    auto expectOnArc = [&](const std::vector<double>& xs) {
      for (size_t i = 0; i < buttons.size(); ++i) {
        const json p = table.Node(board + buttons[i])["position"];
        EXPECT_NEAR(p[0].get<double>(), xs[i], 1e-3) << buttons[i];
        EXPECT_NEAR(p[1].get<double>(), ArcHeight(bx + xs[i]), 1e-3) << buttons[i];
        EXPECT_EQ(p[2].get<double>(), 0) << buttons[i];
      }
    };
    // Each slide moves on exactly 30 frames by equal steps.
    auto expectSlide = [&](const std::vector<double>& xs, double from, double to) {
      int moving = 0;
      for (size_t f = 1; f < xs.size(); ++f) {
        if (xs[f] == xs[f - 1]) continue;
        ++moving;
        EXPECT_NEAR(xs[f] - xs[f - 1], (to - from) / 30, 1e-3) << "frame " << f;
      }
      EXPECT_EQ(moving, 30);
      EXPECT_NEAR(xs.back(), to, 1e-3);
    };
    expectOnArc(parked);

    table.Rig({110, 107, 210, 309});  // dealer 10 and 7, player 19
    // A new player's five coins are staked.
    expectSlide(TrackX(table, board + "Stand Button", "tap BasePanel/DealBoard"), parked[0],
                shown[0]);
    expectOnArc(shown);

    ASSERT_TRUE(table.WaitForPlayer());
    // The round ends and the buttons go back.
    expectSlide(TrackX(table, board + "Split Button", "tap " + board + "Stand Button"), shown[3],
                parked[3]);
    expectOnArc(parked);
  }
}

}  // namespace
