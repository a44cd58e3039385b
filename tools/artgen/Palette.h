#pragma once
// The house colours: casino felt green, gold trim, deep navy, and the ink of the cards.
#include "Rgba.h"

namespace artgen::palette {

constexpr Rgba kGold = Rgba::Hex(0xE8C35A);
constexpr Rgba kGoldLight = Rgba::Hex(0xFFEBA8);
constexpr Rgba kGoldDark = Rgba::Hex(0x9C7424);
constexpr Rgba kNavy = Rgba::Hex(0x1B2A4A);
constexpr Rgba kNavyDeep = Rgba::Hex(0x0F1930);
constexpr Rgba kFelt = Rgba::Hex(0x28583A);
constexpr Rgba kFeltLight = Rgba::Hex(0x2F7A4E);
constexpr Rgba kFeltDark = Rgba::Hex(0x163D27);
constexpr Rgba kCardPaper = Rgba::Hex(0xFCFBF7);
constexpr Rgba kCardEdge = Rgba::Hex(0xB9B6AD);
constexpr Rgba kInkRed = Rgba::Hex(0xD0243A);
constexpr Rgba kInkBlack = Rgba::Hex(0x1D2030);
constexpr Rgba kWhite = Rgba::Hex(0xFFFFFF);
constexpr Rgba kBlack = Rgba::Hex(0x000000);

}  // namespace artgen::palette
