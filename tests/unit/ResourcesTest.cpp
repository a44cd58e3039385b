// The generated resources as the game loads them: every picture, sound and font it names by
// path exists, and every picture's native size and nine-slice borders suit the way the views
// place and stretch it.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FileResources.h"
#include "GameController.h"
#include "MemoryLog.h"
#include "ResultType.h"
#include "SparkBurst.h"
#include "TempDir.h"

namespace cardorin {
namespace {

class ResourcesTest : public ::testing::Test {
 protected:
  ResourcesTest() : log_(false), resources_(CARDORIN_TEST_RESOURCES, &log_) {}

  // The picture at `path`, failing the test when it is missing.
  std::shared_ptr<Sprite> Picture(const std::string& path) {
    auto sprite = resources_.LoadSprite(path);
    EXPECT_NE(sprite, nullptr) << "no picture " << path;
    return sprite;
  }

  MemoryLog log_;
  FileResources resources_;
};

// Width and height from the PNG file's header, or (0, 0) when it is not a PNG.
std::pair<int, int> PngHeaderSize(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char h[24] = {};
  if (!in.read(reinterpret_cast<char*>(h), sizeof h) || h[1] != 'P' || h[2] != 'N') return {0, 0};
  auto be32 = [&](int at) {
    return static_cast<int>((uint32_t{h[at]} << 24) | (uint32_t{h[at + 1]} << 16) |
                            (uint32_t{h[at + 2]} << 8) | uint32_t{h[at + 3]});
  };
  return {be32(16), be32(20)};
}

std::vector<std::string> CardPaths() {
  std::vector<std::string> paths;
  for (int suit = 1; suit <= 4; ++suit)
    for (int rank = 1; rank <= 13; ++rank)
      paths.push_back(std::string("Images/cards/") + (rank < 10 ? "0" : "") + std::to_string(rank) +
                      "_" + std::to_string(suit));
  paths.push_back("Images/cards/back");
  return paths;
}

TEST_F(ResourcesTest, EveryCardFitsItsSeatAndShowsItsCornerUnderTheNextCard) {
  for (const std::string& path : CardPaths()) {
    auto card = Picture(path);
    if (!card) continue;
    SCOPED_TRACE(path);
    // Cards are drawn at scale 1.1 in a 250 x 180 seat, 30 units apart.
    EXPECT_GT(card->height, card->width);
    EXPECT_LE(card->height * 1.1, 180);
    EXPECT_LE(card->width * 1.1, 125);
    EXPECT_GE(card->width * 1.1, 60) << "the overlap would hide most of the card";
  }
}

TEST_F(ResourcesTest, EveryChipIsRoundAndFitsItsPlaceInTheTray) {
  for (int d : GameController::kChipDenominations) {
    auto chip = Picture("Images/chips/" + std::to_string(d));
    if (!chip) continue;
    SCOPED_TRACE(d);
    EXPECT_EQ(chip->width, chip->height);
    EXPECT_LE(chip->width, 80) << "the tray places chips 80 units apart";
    EXPECT_GE(chip->width, 56);
  }
}

// A stretched picture keeps its corners only when its borders fit in the smallest size the views
// stretch it to.
TEST_F(ResourcesTest, StretchedPicturesKeepTheirCornersAtTheSmallestSizeTheyAreGiven) {
  struct Case {
    const char* path;
    int minWidth, minHeight;  // the smallest size a view gives it
  };
  const Case cases[] = {
      {"Images/common/bt_blue", 90, 60},   // the shop's BUY button
      {"Images/common/bt_gray", 180, 50},  // privacy options
      {"Images/common/bt_on_", 300, 100},  // the option switches
      {"Images/common/bt_off_", 300, 100},
      {"Images/common/popup_bg", 636, 536},  // the confirm dialog
      {"Images/common/info_bg", 420, 72},    // records and shop rows
      {"Images/common/hand_bg", 250, 180},   // a seat
      {"Images/common/coin_bg", 45, 45},     // the cash bar's "+"
      {"Images/common/frame_02", 640, 268},  // the table bottom on the smallest screen
  };
  for (const Case& c : cases) {
    auto sprite = Picture(c.path);
    if (!sprite) continue;
    SCOPED_TRACE(c.path);
    EXPECT_GT(sprite->borderLeft + sprite->borderRight + sprite->borderTop + sprite->borderBottom,
              0)
        << "stretched without nine-slice borders";
    EXPECT_LE(sprite->borderLeft + sprite->borderRight, c.minWidth);
    EXPECT_LE(sprite->borderTop + sprite->borderBottom, c.minHeight);
    EXPECT_LT(sprite->borderLeft + sprite->borderRight, sprite->width);
    EXPECT_LT(sprite->borderTop + sprite->borderBottom, sprite->height);
  }
}

TEST_F(ResourcesTest, NativeSizePicturesFitWhereTheViewsPlaceThem) {
  struct Case {
    const char* path;
    int minWidth, minHeight, maxWidth, maxHeight;
  };
  const Case cases[] = {
      // The round buttons down the left edge: centred 45 units in, 70 apart.
      {"Images/common/bt_option", 40, 40, 90, 70},
      {"Images/common/bt_rank", 40, 40, 90, 70},
      {"Images/common/bt_free", 40, 40, 90, 70},
      {"Images/common/bt_close", 40, 40, 100, 100},
      // Drawn at half size, centred 50 units from the right and 30 from the top.
      {"Images/common/carddeck", 80, 60, 200, 140},
      // The bet spot holds chips scattered up to 50 units from its centre.
      {"Images/common/bet_bg", 120, 120, 220, 220},
      // The cash bar: the amount is right-aligned 186 units right of the centre, the "+" at 225.
      {"Images/common/coin", 372, 50, 494, 110},
      {"Images/common/score_bg", 60, 40, 140, 90},
      {"Images/common/score_bg_up", 60, 40, 140, 90},
      {"Images/common/frame_01", 640, 8, 2400, 80},
      {"Images/common/tt_01", 400, 60, 1280, 240},
      {"Images/common/tt_02", 400, 60, 1280, 240},
      // Five stars 50 units apart.
      {"Images/common/star", 24, 24, 50, 50},
      {"Images/common/coin_stack", 40, 30, 100, 80},
      {"Images/common/video", 30, 24, 80, 60},
      {"Images/common/bt_circle_red", 80, 80, 160, 160},
      {"Images/common/bt_circle_blue", 80, 80, 160, 160},
      {"icon_0", 24, 24, 256, 256},
      {"icon_1", 48, 48, 512, 512},
  };
  for (const Case& c : cases) {
    auto sprite = Picture(c.path);
    if (!sprite) continue;
    SCOPED_TRACE(c.path);
    EXPECT_GE(sprite->width, c.minWidth);
    EXPECT_GE(sprite->height, c.minHeight);
    EXPECT_LE(sprite->width, c.maxWidth);
    EXPECT_LE(sprite->height, c.maxHeight);
  }
}

TEST_F(ResourcesTest, EveryResultHasABadgeThatFitsBetweenSplitSeats) {
  for (ResultType r : {ResultType::BUST, ResultType::LOSE, ResultType::PUSH, ResultType::WIN,
                       ResultType::BLACKJACK}) {
    auto badge = Picture("Images/common/t_" + ResultTypeLower(r));
    if (!badge) continue;
    SCOPED_TRACE(ResultTypeLower(r));
    EXPECT_LE(badge->width, 300) << "split seats sit 300 units apart";
    EXPECT_GE(badge->width, 120);
    EXPECT_GE(badge->height, 40);
    EXPECT_LE(badge->height, 140);
  }
}

TEST_F(ResourcesTest, TheBlackjackEffectIsThere) {
  EXPECT_TRUE(resources_.HasEffect(SparkBurst::kName));
  Picture(SparkBurst::kSparkPicture);
}

// The manifest gives sizes without decoding; a stale one would lay out every view wrongly.
TEST_F(ResourcesTest, TheManifestAgreesWithEveryPictureFile) {
  std::ifstream manifest(std::string(CARDORIN_TEST_RESOURCES) + "/Images/sprites.tsv");
  ASSERT_TRUE(manifest) << "no sprite manifest";
  std::string line;
  int count = 0;
  static const char* const kPng[] = {".png", nullptr};
  while (std::getline(manifest, line)) {
    const std::string path = line.substr(0, line.find('\t'));
    auto sprite = Picture(path);
    if (!sprite) continue;
    const auto [w, h] = PngHeaderSize(resources_.FileOf(path, kPng));
    EXPECT_EQ(w, sprite->width) << path;
    EXPECT_EQ(h, sprite->height) << path;
    ++count;
  }
  EXPECT_GE(count, 53 + 12);
}

TEST(ManifestTest, OnlyLinesWithAPathAndSixNumbersNameAPicture) {
  cardorin::testing::TempDir root;
  std::filesystem::create_directories(root / "Images");
  const std::string manifest =
      "Images/a\t90\t126\t0\t0\t0\t0\n"
      "Images/b\t10 20  +1\t2\t3\t4\r\n"
      "Images/short\t10\t20\t1\t2\t3\n"
      "Images/word\t10\t20\tone\t2\t3\t4\n"
      "Images/huge\t99999999999\t20\t1\t2\t3\t4\n"
      "Images/notab 10 20 1 2 3 4\n"
      "\n"
      "Images/last\t-1\t2\t3\t4\t5\t6";
  cardorin::testing::WriteFile(root / "Images/sprites.tsv",
                               std::vector<uint8_t>(manifest.begin(), manifest.end()));
  MemoryLog log(false);
  FileResources resources(root.path(), &log);
  struct Case {
    const char* path;
    std::vector<int> fields;  // empty: not a picture
  } cases[] = {
      {"Images/a", {90, 126, 0, 0, 0, 0}},
      {"Images/b", {10, 20, 1, 2, 3, 4}},
      {"Images/short", {}},
      {"Images/word", {}},
      {"Images/huge", {}},
      {"Images/notab", {}},
      {"Images/last", {-1, 2, 3, 4, 5, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::shared_ptr<Sprite> s = resources.LoadSprite(c.path);
    if (c.fields.empty()) {
      EXPECT_EQ(s, nullptr);
      continue;
    }
    ASSERT_NE(s, nullptr);
    EXPECT_EQ((std::vector<int>{s->width, s->height, s->borderLeft, s->borderBottom, s->borderRight,
                                s->borderTop}),
              c.fields);
  }
}

TEST_F(ResourcesTest, EverySoundIsThereAndTheMusicIsALongLoop) {
  const char* const effects[] = {"Sounds/click", "Sounds/coin",  "Sounds/chip1",
                                 "Sounds/chip2", "Sounds/chip3", "Sounds/flip",
                                 "Sounds/win",   "Sounds/lose",  "Sounds/blackjack"};
  for (const char* path : effects) {
    auto sound = resources_.LoadSound(path);
    ASSERT_NE(sound, nullptr) << path;
    EXPECT_GT(sound->length, 0.02f) << path;
    EXPECT_LT(sound->length, 3.0f) << path << " is too long for an effect";
  }
  auto music = resources_.LoadSound("Sounds/bgm_1");
  ASSERT_NE(music, nullptr);
  EXPECT_GE(music->length, 30.0f);
  EXPECT_LE(music->length, 120.0f);
  // The music and the longer effects are compressed, the short effects plain PCM.
  static const char* const kSoundExt[] = {".wav", ".ogg", nullptr};
  for (const char* path : {"Sounds/bgm_1", "Sounds/blackjack", "Sounds/click"}) {
    const std::string file = resources_.FileOf(path, kSoundExt);
    const bool isLong = resources_.LoadSound(path)->length > 1;
    EXPECT_EQ(file.substr(file.size() - 4), isLong ? ".ogg" : ".wav") << path;
  }
  EXPECT_LT(std::filesystem::file_size(resources_.FileOf("Sounds/bgm_1", kSoundExt)), 1500000u);
}

TEST_F(ResourcesTest, EveryFontIsThereWithTheFallback) {
  for (const char* path : {GameController::kFontRegular, GameController::kFontBold,
                           GameController::kFontNarrowBold, "Fonts/DejaVuSans"}) {
    EXPECT_NE(resources_.LoadFont(path), nullptr) << path;
  }
}

}  // namespace
}  // namespace cardorin
