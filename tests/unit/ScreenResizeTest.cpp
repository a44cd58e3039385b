// A screen that changes under a running game (a browser's viewport resized or turned): the run
// lays itself out on it as a run started on that screen does, between rounds, in a round and
// under an open screen.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "DriverAdapter.h"
#include "GameSession.h"
#include "LoopbackServer.h"
#include "PngJpegCodec.h"
#include "WindowGeometry.h"
#include "cardorin/Node.h"
#include "cardorin/Platform.h"
#include "cardorin/PrefStore.h"
#include "cardorin/RuntimeSprite.h"

namespace cardorin {
namespace {

using testing::GameSession;

struct Screen {
  int width, height;
  PixelRect safe;
  float dpi;
};

constexpr Screen kPhone{1080, 1920, {0, 0, 1080, 1920}, 420};
// Taller, with a cut-out above and a home bar below the safe area.
constexpr Screen kNotched{1170, 2532, {0, 102, 1170, 2289}, 460};
// Wider than the design: the layout gains width instead of height.
constexpr Screen kTablet{1536, 2048, {0, 0, 1536, 2048}, 264};

// The table's furniture, where the layout puts it by the screen's metrics.
const char* const kFurniture[] = {
    "Table",
    "TableBottom",
    "TableBottom/TableBottom2",
    "SafeBox",
    "SafeBox/Rule",
    "SafeBox/Deck",
    "SafeBox/Options",
    "SafeBox/Rank",
    "SafeBox/Bonus",
    "Cash",
    "Bet",
    "ButtonBoard",
    "ButtonBoard/Stand Button",
    "ButtonBoard/Hit Button",
    "ButtonBoard/Double Button",
    "ButtonBoard/Split Button",
    "ChipBoard",
    "ChipBoard/ChipBoard Panel",
    "ChipBoard/ChipBoard Panel/Chip#0",
    "DealBoard",
};

GameSession::Adjust On(const Screen& s) {
  return GameSession::OnScreen(s.width, s.height, s.safe, s.dpi);
}

void Resize(GameSession& s, const Screen& to) {
  s.host().ResizeScreen(to.width, to.height, to.safe, to.dpi);
  s.Frames(1);
}

// One line per node: its world position, size and scale, to a hundredth of a unit.
std::string Geometry(GameSession& s, const std::string& base, const char* const* paths, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) {
    const std::string path = base + "/" + paths[i];
    Node* node = s.Find(path);
    if (!node) {
      out += path + " missing\n";
      continue;
    }
    const Vec2 w = node->WorldPosition();
    char line[256];
    std::snprintf(line, sizeof line, "%s at %.2f,%.2f size %.2f,%.2f scale %.3f\n", path.c_str(),
                  w.x, w.y, node->size.x, node->size.y, node->localScale.x);
    out += line;
  }
  return out;
}

std::string Furniture(GameSession& s) {
  return Geometry(s, "BasePanel", kFurniture, std::size(kFurniture));
}

std::string Stage(GameSession& s) {
  return nlohmann::json::parse(DriverStateJson(s.gc()))["stage"].get<std::string>();
}

// The layout of a run started on `start` and, when `resizedTo` is given, resized to it after
// `before` has run; `after` then runs and says what it saw. The sessions share the platform, so
// each runs on its own to the end.
std::string RunOn(const Screen& start, const Screen* resizedTo,
                  const std::function<void(GameSession&)>& before,
                  const std::function<std::string(GameSession&)>& after) {
  GameSession s({}, "en", On(start));
  before(s);
  if (resizedTo) Resize(s, *resizedTo);
  return after(s);
}

void Idle(GameSession& s) {
  s.Wait(1);
}

// The furniture, and the deal button's point in the screen's pixels as the driver reports it.
std::string TableAndDealPoint(GameSession& s) {
  const Vec2 at = s.host().ScreenPoint(s.Find("BasePanel/DealBoard")->WorldPosition());
  char point[64];
  std::snprintf(point, sizeof point, "deal at %.0f,%.0f pixels\n", at.x, at.y);
  return Furniture(s) + point;
}

TEST(ScreenResizeTest, TheTableIsLaidOutAsOnAStartOnTheNewScreen) {
  struct Case {
    const char* name;
    Screen from, to;
  };
  const Case cases[] = {
      {"phone to notched", kPhone, kNotched},
      {"notched to phone", kNotched, kPhone},
      {"phone to tablet", kPhone, kTablet},
      {"tablet to notched", kTablet, kNotched},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string resized = RunOn(c.from, &c.to, Idle, TableAndDealPoint);
    const std::string started = RunOn(c.to, nullptr, Idle, TableAndDealPoint);
    EXPECT_NE(RunOn(c.from, nullptr, Idle, TableAndDealPoint), started)
        << "the screens lay out alike";
    EXPECT_EQ(resized, started);
  }
}

// A returning player (whom no first round's hints stop) deals a round: dealer 10 and 9, player
// 20. The furniture in the round, then after standing once the table is ready again.
void DealARound(GameSession& s) {
  GetPlatform().prefs().SetInt("PlayCount", 1);
  s.Restart();
  s.Wait(1);
  s.Tap("BasePanel/ChipBoard/ChipBoard Panel/Chip#1");
  s.gc().round.RigShoe({110, 109, 210, 207});
  s.Tap("BasePanel/DealBoard");
  s.Wait(2);
  ASSERT_EQ(Stage(s), "PLAYER_DEAL");
}

std::string InTheRoundAndAfter(GameSession& s) {
  std::string seen = "in the round:\n" + Furniture(s);
  s.Tap("BasePanel/ButtonBoard/Stand Button");
  for (int i = 0; i < 40 && Stage(s) != "READY"; ++i) s.Wait(0.5);
  s.Wait(1);
  return seen + "after it (" + Stage(s) + "):\n" + Furniture(s);
}

TEST(ScreenResizeTest, AResizeInARoundKeepsTheRoundsPlacesAndTheTableAfterIt) {
  EXPECT_EQ(RunOn(kPhone, &kNotched, DealARound, InTheRoundAndAfter),
            RunOn(kNotched, nullptr, DealARound, InTheRoundAndAfter));
}

TEST(ScreenResizeTest, AnOpenScreenAndALoadedBannersRoomFollowTheNewScreen) {
  const auto openOptions = [](GameSession& s) {
    s.Wait(1);
    s.gc().ResizeViews(150, true);  // a banner 150 pixels high loaded
    s.Tap("BasePanel/SafeBox/Options");
    s.Wait(1);
  };
  const auto seen = [](GameSession& s) {
    const char* const popup[] = {"Options", "Options/Popup"};
    char banner[64];
    std::snprintf(banner, sizeof banner, "banner room %.2f\n", s.gc().metrics().bannerHeight());
    return Geometry(s, "BasePanel", popup, 2) + banner + Furniture(s);
  };
  EXPECT_EQ(RunOn(kPhone, &kNotched, openOptions, seen),
            RunOn(kNotched, nullptr, openOptions, seen));
}

// An adaptive banner is made for the screen's width: the resized run loads a new one, which sits
// and moves the cash bar as the first banner of a run started on that screen does.
TEST(ScreenResizeTest, TheBannerIsMadeAgainForTheNewScreen) {
  const auto seen = [](const Screen& start, const Screen* resizedTo) {
    GameSession s({}, "en", On(start), true);
    s.Wait(2);
    if (resizedTo) {
      Resize(s, *resizedTo);
      s.Wait(2);
    }
    const char* const banner[] = {"Banner Ad"};
    char room[64];
    std::snprintf(room, sizeof room, "banner room %.2f\n", s.gc().metrics().bannerHeight());
    return Geometry(s, "SystemPanel", banner, 1) + room + Furniture(s);
  };
  const std::string started = seen(kTablet, nullptr);
  EXPECT_NE(seen(kPhone, nullptr), started);
  EXPECT_EQ(seen(kPhone, &kTablet), started);
}

// The promotion banner follows the screen too: resized under it, it takes the scale and the
// pixels a banner shown on that screen has, its picture made again of the cached JPEG (decoded
// shrunk) off the frame.
TEST(ScreenResizeTest, ThePromotionPictureIsMadeAgainForTheNewScreen) {
  testing::LoopbackServer server;
  RgbaImage flat{2000, 1000, std::vector<uint8_t>(size_t{2000} * 1000 * 4, 180)};
  const Bytes picture = *PngJpegCodec(nullptr).EncodeJpeg(flat);
  server.server().Get("/cross/", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(server.Url() + "/img/promo.jpg|https://example.com/promoted", "text/plain");
  });
  server.server().Get("/img/promo.jpg", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(picture.begin(), picture.end()), "image/jpeg");
  });
  server.Start();
  // Frames with real time between them, for the transfer and the workers, until `done`.
  auto until = [](GameSession& s, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < end) {
      s.Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
  };
  const auto seen = [&](const Screen& start, const Screen* resizedTo) {
    GameSession s({}, "en", [&](Options& o) {
      On(start)(o);
      o.promoUrl = server.Url();
    });
    s.Restart();  // the second start asks for the banner
    const char* const path = "BannerPanel/BlackScreen/Banner";
    EXPECT_TRUE(until(s, [&] { return s.Find(path) != nullptr; }));
    Node* banner = s.Find(path);
    if (!banner) return std::string("no banner");
    if (resizedTo) {
      const std::shared_ptr<Sprite> before = banner->image()->sprite;
      Resize(s, *resizedTo);
      EXPECT_TRUE(until(s, [&] { return banner->image()->sprite != before; }));
    }
    const RgbaImage* pixels = RuntimePixels(*banner->image()->sprite);
    char out[128];
    std::snprintf(out, sizeof out, "size %.0f,%.0f scale %.4f pixels %dx%d", banner->size.x,
                  banner->size.y, banner->localScale.x, pixels ? pixels->width : 0,
                  pixels ? pixels->height : 0);
    return std::string(out);
  };
  const std::string started = seen(kTablet, nullptr);
  EXPECT_NE(seen(kPhone, nullptr), started);
  EXPECT_EQ(seen(kPhone, &kTablet), started);
}

// A landscape screen (a turned phone, a wide browser window) keeps the game to a portrait band.
TEST(ScreenResizeTest, ALandscapeScreenGetsACentredBandOfTheDesignsShape) {
  struct Case {
    const char* name;
    int width, height;
    PixelRect safe;
    PortraitScreen fitted;
  };
  const Case cases[] = {
      {"portrait, whole", 1170, 2532, {0, 102, 1170, 2289}, {1170, 2532, {0, 102, 1170, 2289}}},
      {"square, whole", 1000, 1000, {0, 0, 1000, 1000}, {1000, 1000, {0, 0, 1000, 1000}}},
      {"landscape", 2532, 1136, {0, 0, 2532, 1136}, {640, 1136, {0, 0, 640, 1136}}},
      // A notch on the left eats into the band only where it reaches it.
      {"notch beside", 2532, 1170, {102, 63, 2328, 1107}, {659, 1170, {0, 63, 659, 1107}}},
      {"notch into", 1400, 1136, {400, 0, 1000, 1136}, {640, 1136, {20, 0, 620, 1136}}},
      {"no safe part", 2000, 1136, {0, 0, 100, 1136}, {640, 1136, {0, 0, 640, 1136}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PortraitScreen got = FitPortrait(c.width, c.height, c.safe);
    EXPECT_EQ(got.width, c.fitted.width);
    EXPECT_EQ(got.height, c.fitted.height);
    EXPECT_FLOAT_EQ(got.safe.x, c.fitted.safe.x);
    EXPECT_FLOAT_EQ(got.safe.y, c.fitted.safe.y);
    EXPECT_FLOAT_EQ(got.safe.width, c.fitted.safe.width);
    EXPECT_FLOAT_EQ(got.safe.height, c.fitted.safe.height);
  }
}

}  // namespace
}  // namespace cardorin
