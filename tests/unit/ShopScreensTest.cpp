#include <gtest/gtest.h>

#include "GameSession.h"

namespace cardorin {
namespace {

TEST(ShopScreens, Opens) {
  testing::GameSession s;
  s.gc().ShowShop(nullptr);
  s.Frames(1);
  EXPECT_NE(s.Find("BasePanel/Shop"), nullptr);
}

}  // namespace
}  // namespace cardorin
