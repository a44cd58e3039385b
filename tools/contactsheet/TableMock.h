#pragma once
// The table laid out as the views build it on the smallest screen (640 x 1136 layout units, the
// worked layout of the table view), drawn from the generated pictures: one picture while the
// player stakes, one mid-round, one with a dialog open, the shop and the options. For judging the
// art in place.
#include <string>

#include "Drawing.h"
#include "FontSet.h"

namespace review {

enum class Moment { Betting, Playing, Dialog, Shop, Options };

bool WriteTableMock(Pictures& pictures, const artgen::FontSet& fonts, Moment moment,
                    const std::string& file);

}  // namespace review
