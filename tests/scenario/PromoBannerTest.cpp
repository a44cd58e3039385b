// The cross-promotion banner against a real promotion server on loopback, started by the test:
// the request, the answer's fields, the picture cache and its extension rule, the banner's
// layout and buttons, the resume check, and what a hostile or broken server hands in.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "DriverProcess.h"
#include "LoopbackServer.h"
#include "PngJpegCodec.h"

using cardorin::Bytes;
using cardorin::PngJpegCodec;
using cardorin::RgbaImage;
using cardorin::scenario::DriverProcess;
using cardorin::testing::LoopbackServer;
using nlohmann::json;

namespace {

constexpr char kStoreLink[] = "market://details?id=com.orbelwick.other";

// Fills every channel, alpha included, with 200. The cast comes before the multiplication so the
// size is computed in size_t; 300 x 200 gives 240000 bytes. The encoder's result is dereferenced
// unchecked, so the dimensions must be ones it can encode.
Bytes Picture(int w, int h, bool jpeg = false) {
  RgbaImage image{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4, 200)};
  PngJpegCodec codec(nullptr);
  return *(jpeg ? codec.EncodeJpeg(image) : codec.EncodePng(image));
}

// A file that can't be opened yields an empty result, which IsPng and IsJpeg both turn down, so a
// missing cache file shows up as a failed expectation.
Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The size test comes first and keeps the indexing in bounds. Only the first four bytes of the PNG
// signature are compared.
bool IsPng(const Bytes& b) {
  return b.size() > 8 && b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G';
}
bool IsJpeg(const Bytes& b) {
  return b.size() > 3 && b[0] == 0xFF && b[1] == 0xD8;
}

// A promotion server whose answer and pictures each test sets; it counts what it was asked.
class PromoServer {
 public:
  PromoServer() {
    auto& s = loopback.server();
    s.Get("/cross/", [this](const httplib::Request& req, httplib::Response& res) {
      // Counted before the lock and before the answer is made, so a test can see that a request
      // arrived even when its handler never returns. For the same reason a count of 1 doesn't yet
      // mean that lastQuery is written.
      ++crossHits;
      std::lock_guard lock(mutex);
      lastQuery = "title=" + req.get_param_value("title") +
                  "&platform=" + req.get_param_value("platform") +
                  "&lang=" + req.get_param_value("lang");
      // Runs with the mutex held, so a crossHandler must not call Answer or Serve: they lock the
      // same non-recursive mutex.
      if (crossHandler) return crossHandler(res);
      res.set_content(answer, "text/plain");
    });
    s.Get(R"(/img/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
      // Requests for unknown names count too, so a total of 0 means that no picture was asked for
      // at all, not just that none was found.
      ++imageHits;
      std::lock_guard lock(mutex);
      auto it = pictures.find(req.matches[1]);
      if (it == pictures.end()) {
        res.status = 404;
        return;
      }
      // JPEG bytes are also sent as image/png, so the content type tells the game nothing about
      // the real format.
      res.set_content(std::string(it->second.begin(), it->second.end()), "image/png");
    });
    // An http address that passes as a picture link but leads on to a file URL, for the test of
    // picture schemes.
    s.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file:///etc/passwd");
    });
    loopback.Start();
  }
  std::string Url() const { return loopback.Url(); }
  std::string Image(const std::string& name) const { return Url() + "/img/" + name; }
  void Answer(const std::string& text) {
    std::lock_guard lock(mutex);
    answer = text;
  }
  void Serve(const std::string& name, Bytes bytes) {
    std::lock_guard lock(mutex);
    pictures[name] = std::move(bytes);
  }

  LoopbackServer loopback;
  std::mutex mutex;
  std::string answer, lastQuery;
  std::map<std::string, Bytes> pictures;
  // While this is empty, the text set by Answer is sent; once set, it takes over the whole
  // response.
  std::function<void(httplib::Response&)> crossHandler;
  // Atomic because server threads increment them while the test thread reads and resets them
  // without the mutex.
  std::atomic<int> crossHits{0}, imageHits{0};
};

// The game, started on the promotion server with its second start due (OpenCount 2 fetches).
class PromoBannerTest : public ::testing::Test {
 protected:
  // Starts the game, checks that nothing was fetched, then restarts it so that the fetch begins.
  // The caller still has to run frames to see the result. crossHits must be 0 on entry, which is
  // why tests that call this in a loop reset it at the end of each pass.
  std::unique_ptr<DriverProcess> StartTwice(std::vector<std::string> extra = {}) {
    std::vector<std::string> options = {"--clock",    "2026-03-10T12:00:00Z", "--promo-url",
                                        server.Url(), "--http-timeout",       "2"};
    // Extras go after the defaults, so a repeated option such as --http-timeout comes later on the
    // command line than the 2 given here.
    options.insert(options.end(), extra.begin(), extra.end());
    auto game = std::make_unique<DriverProcess>(options);
    EXPECT_EQ(server.crossHits, 0) << "the first start fetches nothing";
    game->Send("restart");
    return game;
  }

  // Runs frames, with real time passing for the transfers, until `done` or the limit.
  static bool RunUntil(DriverProcess& game, const std::function<bool()>& done,
                       std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      // The frame comes before the check, so `done` sees what that frame changed.
      game.Send("frames 1");
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Asked once more after the limit, so a condition met during the last sleep still counts.
    return done();
  }
  static bool BannerShown(DriverProcess& game) {
    return !game.Send("find BlackScreen")["paths"].empty();
  }
  static bool Logged(DriverProcess& game, const std::string& part) {
    const json log = game.Send("log");
    for (const json& line : log["lines"])
      if (line.get<std::string>().find(part) != std::string::npos) return true;
    return false;
  }
  // Lets a fetch that shows nothing run on for a while, so a late banner would be seen.
  static void Settle(DriverProcess& game) {
    // The condition is never true, so RunUntil uses up the full 400 ms.
    RunUntil(
        game, [] { return false; }, std::chrono::milliseconds(400));
  }

  // Owned by the fixture, so it outlives the game, which each test holds as a local.
  PromoServer server;
};

TEST_F(PromoBannerTest, APngIsCachedUnderItsNameAndTheNextStartShowsItWithoutDownloading) {
  server.Serve("promo_1.png", Picture(300, 200));
  // The fields are separated by bars: the picture's address, then the link to open. A third one
  // has no effect.
  server.Answer(server.Image("promo_1.png") + "|" + kStoreLink + "|ignored");
  auto game = StartTwice();
  ASSERT_TRUE(RunUntil(*game, [&] { return BannerShown(*game); }));
  EXPECT_EQ(server.lastQuery, "title=blackjack&platform=android&lang=en");
  EXPECT_EQ(server.imageHits, 1);
  EXPECT_TRUE(IsPng(ReadBytes(game->cacheDir() + "/promo_1.png")));
  EXPECT_EQ(game->Send("state")["isBanner"], true);
  // Compared only up to the minute, since the game's clock moves on while frames run before the
  // banner appears.
  EXPECT_EQ(game->Send("pref Banner")["value"].get<std::string>().substr(0, 17),
            "2026-03-10T12:00:")
      << "the time it was shown";

  game->Send("restart");
  ASSERT_TRUE(RunUntil(*game, [&] { return BannerShown(*game); }));
  EXPECT_EQ(server.crossHits, 2);
  EXPECT_EQ(server.imageHits, 1) << "read from the cache";
  auto banner = game->Send("node BannerPanel/BlackScreen/Banner");
  EXPECT_EQ(banner["size"], json::array({300, 200}));
}

TEST_F(PromoBannerTest, TheBannerFitsTheScreenAndItsButtonsOpenOrClose) {
  server.Serve("wide.png", Picture(800, 400));
  server.Answer(server.Image("wide.png") + "|" + kStoreLink);
  auto game = StartTwice();
  ASSERT_TRUE(RunUntil(*game, [&] { return BannerShown(*game); }));

  auto black = game->Send("node BannerPanel/BlackScreen");
  EXPECT_NEAR(black["image"]["color"][3].get<double>(), 0.33333334, 1e-6);
  EXPECT_NEAR(black["size"][0].get<double>(), 640, 1e-3);
  auto banner = game->Send("node BannerPanel/BlackScreen/Banner");
  // The banner is fitted as if it were a tenth wider than its picture: 800 becomes 880 against a
  // screen of 640 units, giving a scale of about 0.727 on both axes.
  EXPECT_NEAR(banner["scale"][0].get<double>(), 640.0 / 880.0, 1e-4);
  EXPECT_NEAR(banner["scale"][1].get<double>(), 640.0 / 880.0, 1e-4);
  auto download = game->Send("node BannerPanel/BlackScreen/Banner/Download");
  EXPECT_EQ(download["position"], json::array({0, -100, 0}));
  EXPECT_EQ(download["size"], json::array({270, 80}));
  auto label = game->Send("node BannerPanel/BlackScreen/Banner/Download/Download Label");
  EXPECT_EQ(label["text"]["text"], "DOWNLOAD");
  EXPECT_EQ(label["text"]["font"], "Fonts/Asap-Bold");
  auto close = game->Send("node BannerPanel/BlackScreen/Banner/BannerClose");
  // Ten units in from the picture's top right corner, measured from its centre before scaling: 800
  // / 2 - 10 = 390 and 400 / 2 - 10 = 190.
  EXPECT_EQ(close["position"], json::array({390, 190, 0}));

  game->Send("tap BannerPanel/BlackScreen/Banner/Download");
  game->Send("frames 1");
  EXPECT_EQ(game->Send("opened")["urls"], json::array({kStoreLink}));
  EXPECT_FALSE(BannerShown(*game));
  EXPECT_EQ(game->Send("state")["isBanner"], false);

  // The next start shows it again from the cache; closing opens nothing.
  game->Send("restart");
  ASSERT_TRUE(RunUntil(*game, [&] { return BannerShown(*game); }));
  game->Send("tap BannerPanel/BlackScreen/Banner/BannerClose");
  game->Send("frames 1");
  EXPECT_FALSE(BannerShown(*game));
  // The list of opened links survives the restart, so the one entry is from the Download tap
  // before it.
  EXPECT_EQ(game->Send("opened")["urls"].size(), 1u);
  bool clicked = false;
  const json sounds = game->Send("sounds");
  for (const json& s : sounds["sounds"]) clicked = clicked || s["clip"] == "Sounds/click";
  EXPECT_TRUE(clicked);
}

// The banner's picture is made at the pixels it covers on the screen, shrunk or grown, so it is
// drawn neither blurred nor stretched.
TEST_F(PromoBannerTest, ThePictureHasThePixelsItIsDrawnAtOnTheScreen) {
  struct Case {
    const char* screen;
    int width, height;
    std::array<int, 2> pixels;
  };
  const Case cases[] = {
      {"640x1136", 2000, 1000, {582, 291}},   // fitted: 640 / 2200 of its size
      {"1080x1920", 2000, 1000, {982, 491}},  // fitted, at 1.6875 pixels a unit
      {"1080x1920", 300, 220, {506, 371}},    // unscaled, grown to those pixels
      {"640x1136", 300, 200, {300, 200}},
  };
  for (const Case& c : cases) {
    const std::string name =
        std::to_string(c.width) + "x" + std::to_string(c.height) + "_" + c.screen + ".png";
    server.Serve(name, Picture(c.width, c.height));
    server.Answer(server.Image(name) + "|" + kStoreLink);
    auto game = StartTwice({"--screen", c.screen});
    ASSERT_TRUE(RunUntil(*game, [&] { return BannerShown(*game); })) << name;
    const json banner = game->Send("node BannerPanel/BlackScreen/Banner");
    // The node keeps the source picture's size in units; only the pixel count below follows the
    // screen. For 300 x 220 at 1.6875 pixels a unit that is 506.25 x 371.25, rounded to 506 x 371.
    EXPECT_EQ(banner["size"], json::array({c.width, c.height})) << name;
    EXPECT_EQ(banner["image"]["pixels"], json(c.pixels)) << name;
    server.crossHits = 0;
  }
}

TEST_F(PromoBannerTest, TheCacheFormatFollowsTheNamesLastThreeLettersInAnyCase) {
  struct Case {
    const char* name;
    bool png;
  };
  // The last three letters of shot.jpeg are "peg", which is not "png", so it is cached as JPEG.
  // The upper-case names show that case doesn't matter.
  for (Case c : {Case{"shot.JPG", false}, Case{"shot.PNG", true}, Case{"shot.jpeg", false}}) {
    server.Serve(c.name, Picture(64, 32, !c.png));
    server.Answer(server.Image(c.name) + "|" + kStoreLink);
    auto game = StartTwice();
    ASSERT_TRUE(RunUntil(*game, [&] { return BannerShown(*game); })) << c.name;
    const Bytes cached = ReadBytes(game->cacheDir() + "/" + c.name);
    EXPECT_EQ(IsPng(cached), c.png) << c.name;
    EXPECT_EQ(IsJpeg(cached), !c.png) << c.name;
    server.crossHits = 0;
  }
}

TEST_F(PromoBannerTest, AnswersWithoutAPictureShowNothing) {
  server.Serve("promo_1.png", Picture(100, 100));
  // Among these are an answer with no picture field, one with no link, and one whose picture name,
  // ab, is too short to have a three-letter ending.
  for (const std::string& answer : {"|" + std::string(kStoreLink), server.Image("promo_1.png"),
                                    std::string(""), server.Url() + "/img/ab|" + kStoreLink}) {
    server.Answer(answer);
    auto game = StartTwice();
    // The answer must have been requested before the wait below means anything; otherwise the
    // missing banner could just be a fetch that hadn't started.
    ASSERT_TRUE(RunUntil(*game, [&] { return server.crossHits == 1; })) << answer;
    Settle(*game);
    EXPECT_FALSE(BannerShown(*game)) << answer;
    EXPECT_EQ(server.imageHits, 0) << answer;
    server.crossHits = 0;
  }
}

TEST_F(PromoBannerTest, TheFirstReturnRecordsItsTimeAndOnlyALaterOneFetches) {
  server.Serve("promo_1.png", Picture(100, 100));
  server.Answer(server.Image("promo_1.png") + "|" + kStoreLink);
  // Started once only and not through StartTwice, so the fetches seen here come from the resume
  // check and not from a second start.
  DriverProcess game({"--clock", "2026-03-10T12:00:00Z", "--promo-url", server.Url()});
  game.Send("pause");
  game.Send("resume");
  EXPECT_EQ(game.Send("pref Banner")["value"], "2026-03-10T12:00:00");
  game.Send("clock +14400");  // exactly 4 hours: not yet
  game.Send("pause");
  game.Send("resume");
  Settle(game);
  EXPECT_EQ(server.crossHits, 0);
  // Now 14401 seconds have passed since the recorded time, and the limit of 14400 has to be
  // exceeded, not just reached.
  game.Send("clock +1");
  game.Send("pause");
  game.Send("resume");
  ASSERT_TRUE(RunUntil(game, [&] { return BannerShown(game); }));
  // The recorded time moves on to the new banner: 12:00:00 plus 4:00:01 is 16:00:01, with the last
  // digit left open for seconds that pass during the frames.
  EXPECT_EQ(game.Send("pref Banner")["value"].get<std::string>().substr(0, 18),
            "2026-03-10T16:00:0");

  // A fetch that ends while a banner is up shows no second one over it.
  game.Send("clock +14500");
  game.Send("pause");
  game.Send("resume");
  ASSERT_TRUE(RunUntil(game, [&] { return server.crossHits == 2; }));
  Settle(game);
  EXPECT_EQ(game.Send("find BlackScreen")["paths"].size(), 1u);
}

// ---- What the network hands in is not trusted ----

TEST_F(PromoBannerTest, AGigabyteAnswerIsCutOffAndTheGameGoesOn) {
  server.crossHandler = [](httplib::Response& res) {
    LoopbackServer::StreamZeros(res, size_t{1} << 30, false);
  };
  auto game = StartTwice();
  ASSERT_TRUE(RunUntil(*game, [&] { return Logged(*game, "larger than"); }));
  EXPECT_FALSE(BannerShown(*game));
  EXPECT_EQ(game->Send("state")["stage"], "READY");
}

TEST_F(PromoBannerTest, AServerThatNeverAnswersCannotStallTheGame) {
  // Blocks the server thread until the server is stopped, so the request stays open and only the
  // game's own timeout can end it.
  server.crossHandler = [this](httplib::Response&) { server.loopback.HoldUntilStopped(); };
  // One second here, which the log line awaited below reports as 1000 ms.
  auto game = StartTwice({"--http-timeout", "1"});
  ASSERT_TRUE(RunUntil(*game, [&] { return server.crossHits == 1; }));
  // Frames and commands go on while the request hangs.
  EXPECT_TRUE(game->Send("wait 5").contains("time"));
  EXPECT_EQ(game->Send("state")["stage"], "READY");
  ASSERT_TRUE(RunUntil(*game, [&] { return Logged(*game, "within 1000 ms"); }));
  EXPECT_FALSE(BannerShown(*game));
}

TEST_F(PromoBannerTest, PicturesOutsideHttpAreNeverFetchedNorCached) {
  // The first address is plain http and is really requested, but redirects to a file URL; the
  // other two have a scheme that isn't http to begin with.
  for (const std::string& image : {server.Url() + "/to-file", std::string("file:///etc/passwd"),
                                   std::string("ftp://127.0.0.1/promo.png")}) {
    server.Answer(image + "|" + kStoreLink);
    auto game = StartTwice();
    ASSERT_TRUE(RunUntil(*game, [&] { return server.crossHits == 1; })) << image;
    Settle(*game);
    EXPECT_FALSE(BannerShown(*game)) << image;
    // is_empty throws if the folder doesn't exist, so this also relies on the game having created
    // it.
    EXPECT_TRUE(std::filesystem::is_empty(game->cacheDir())) << image;
    server.crossHits = 0;
  }
}

TEST_F(PromoBannerTest, AHugePictureIsRefused) {
  // A PNG header claiming 30000 x 30000 pixels, with a valid start of its data.
  Bytes huge = Picture(1, 1);
  // Width and height as big-endian 32-bit numbers: 0x7530 is 30000. They go at offset 16, after
  // the 8-byte signature, the 4-byte chunk length and the 4-byte type.
  const uint8_t size[8] = {0, 0, 0x75, 0x30, 0, 0, 0x75, 0x30};
  std::copy(size, size + 8, huge.begin() + 16);
  uint32_t crc = 0;
  {  // the IHDR checksum over its type and data
    // The checksum is recomputed so that the header stays valid and the picture is refused for its
    // size, not for a damaged chunk. It covers bytes 12 to 28: the 4 of the type and the 13 of the
    // data.
    crc = 0xFFFFFFFFu;
    for (size_t i = 12; i < 29; ++i) {
      crc ^= huge[i];
      // One bit at a time: 0u - (crc & 1) is all ones when the low bit is set and zero otherwise,
      // so the polynomial is applied only for a set bit.
      for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    crc ^= 0xFFFFFFFFu;
  }
  // PNG stores the checksum high byte first, right after the data, in bytes 29 to 32.
  for (int i = 0; i < 4; ++i) huge[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
  server.Serve("huge.png", huge);
  server.Answer(server.Image("huge.png") + "|" + kStoreLink);
  auto game = StartTwice();
  ASSERT_TRUE(RunUntil(*game, [&] { return Logged(*game, "30000 x 30000"); }));
  Settle(*game);
  EXPECT_FALSE(BannerShown(*game));
  EXPECT_FALSE(std::filesystem::exists(game->cacheDir() + "/huge.png"));
}

TEST_F(PromoBannerTest, ACacheNameThatLeavesTheCacheFolderIsNeverUsed) {
  // The part after the last slash would become the cache file's name: a parent folder, the folder
  // itself, nothing, or a path with a backslash.
  for (const std::string& image : {server.Url() + "/img/..", server.Url() + "/img/.",
                                   server.Url() + "/img/", server.Url() + "/img/..\\secret.png"}) {
    server.Answer(image + "|" + kStoreLink);
    auto game = StartTwice();
    ASSERT_TRUE(RunUntil(*game, [&] { return server.crossHits == 1; })) << image;
    Settle(*game);
    EXPECT_FALSE(BannerShown(*game)) << image;
    // The name is turned down before the download, so the server never sees a picture request.
    EXPECT_EQ(server.imageHits, 0) << image;
    server.crossHits = 0;
  }
}

TEST_F(PromoBannerTest, ACachedFileThatNoLongerDecodesIsFetchedAgain) {
  server.Serve("promo_1.png", Picture(120, 60));
  server.Answer(server.Image("promo_1.png") + "|" + kStoreLink);
  auto game = StartTwice();
  ASSERT_TRUE(RunUntil(*game, [&] { return BannerShown(*game); }));
  // The temporary stream is closed at the end of this statement, so the spoiled file is on disk
  // before the restart reads it.
  std::ofstream(game->cacheDir() + "/promo_1.png", std::ios::trunc) << "not a picture";
  game->Send("restart");
  ASSERT_TRUE(RunUntil(*game, [&] { return BannerShown(*game); }));
  // One download for the first banner and one to replace the spoiled file, which the next check
  // finds rewritten as a PNG.
  EXPECT_EQ(server.imageHits, 2);
  EXPECT_TRUE(IsPng(ReadBytes(game->cacheDir() + "/promo_1.png")));
  EXPECT_TRUE(Logged(*game, "no longer decodes"));
}

TEST_F(PromoBannerTest, OnlyBrowserAndStoreLinksAreShownAndOpened) {
  server.Serve("promo_1.png", Picture(100, 100));
  struct Case {
    std::string link;
    bool opens;
  };
  for (const Case& c :
       {Case{"https://example.com/game", true}, Case{kStoreLink, true},
        Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
        Case{"--help", false}, Case{"itms-apps://itunes.apple.com/x", false}, Case{"", false}}) {
    server.Answer(server.Image("promo_1.png") + "|" + c.link);
    auto game = StartTwice();
    if (c.opens) {
      ASSERT_TRUE(RunUntil(*game, [&] { return BannerShown(*game); })) << c.link;
      // Taps the banner itself, not its Download button; both open the link and close the banner.
      game->Send("tap BannerPanel/BlackScreen/Banner");
      game->Send("frames 1");
      EXPECT_FALSE(BannerShown(*game)) << c.link;
      EXPECT_EQ(game->Send("opened")["urls"], json::array({c.link}));
    } else {
      ASSERT_TRUE(RunUntil(*game, [&] { return Logged(*game, "shows no banner"); })) << c.link;
      Settle(*game);
      EXPECT_FALSE(BannerShown(*game)) << c.link;
      // The link is checked before the picture is fetched, so a refused link costs no download.
      // The check is against 0, so imageHits is reset after each case along with crossHits.
      EXPECT_EQ(server.imageHits, 0) << c.link;
    }
    server.crossHits = 0;
    server.imageHits = 0;
  }
}

TEST_F(PromoBannerTest, WhiteSpaceAroundTheFieldsIsNoPartOfThem) {
  server.Serve("promo_1.png", Picture(100, 100));
  // Spaces, tabs and line ends before, between and after the fields, the last form also with a
  // third field. Each needs exactly two %s, filled with the picture's address and then the link.
  const char* answers[] = {"%s|%s\n", " \t%s \r\n|\r\n %s\r\n", "%s|%s \n|more\n"};
  for (const char* form : answers) {
    char answer[512];
    std::snprintf(answer, sizeof answer, form, server.Image("promo_1.png").c_str(), kStoreLink);
    server.Answer(answer);
    auto game = StartTwice();
    ASSERT_TRUE(RunUntil(*game, [&] { return BannerShown(*game); })) << form;
    // Finding the file under exactly this name shows that no white space got into the cache name.
    EXPECT_TRUE(IsPng(ReadBytes(game->cacheDir() + "/promo_1.png"))) << form;
    game->Send("tap BannerPanel/BlackScreen/Banner/Download");
    EXPECT_EQ(game->Send("opened")["urls"], json::array({kStoreLink})) << form;
    std::filesystem::remove(game->cacheDir() + "/promo_1.png");
    server.crossHits = 0;
  }
}

}  // namespace
